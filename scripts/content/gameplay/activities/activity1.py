"""Activity 1: up onto the roof of the city's tall tower: climbed, flown, roped up from
the plaza, or up the rope at its back; climbing gloves on a crate by the road are
there to take."""
from ...games.traverse import gloves, tower_rope

ACTIVITY = {
    "task": "Get up onto the roof of the tall tower in the city: climb its wall, tap FLY, shoot your ROPE at the "
            "hook on its top, or climb the rope round the back!",
    "start": "Roads/CityRoad", "look": "City/Tower",
    "intro": "See that tower? The view from its roof is the best in town.",
    "steps": [
        {"name": "TowerFoot", "at": "City/TowerFoot", "size": (5, 3, 4),
         "line": "Walk into the wall to climb it, tap FLY, aim your rope at the hook up top from the plaza, "
                 "or take the rope round the back!"},
        {"name": "Roof", "at": "City/TowerRoof", "size": (9, 3, 11), "press": True,
         "line": "You are on top of the tower! Tap GO to plant the flag."}],
    "outro": "The whole town is under your feet!",
    # Not steps: the gloves may be taken on the way, the rope at the back used any time.
    "children": gloves() + [tower_rope()],
}
