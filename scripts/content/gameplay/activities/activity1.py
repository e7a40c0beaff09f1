"""Activity 1: up onto the roof of the city's tall tower, climbed or flown."""

ACTIVITY = {
    "task": "Get up onto the roof of the tall tower in the city: climb its wall, or tap FLY, look up and go!",
    "start": "Roads/CityRoad", "look": "City/Tower",
    "intro": "See that tower? The view from its roof is the best in town.",
    "steps": [
        {"name": "TowerFoot", "at": "City/TowerFoot", "size": (5, 3, 4),
         "line": "Walk into the wall to climb it, or tap FLY and fly up to the roof!"},
        {"name": "Roof", "at": "City/TowerRoof", "size": (9, 3, 11), "press": True,
         "line": "You are on top of the tower! Tap GO to plant the flag."}],
    "outro": "The whole town is under your feet!",
}
