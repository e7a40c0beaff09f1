"""Activity 9: the water park's slide tower and the big slide, minding the edge. The
changing room by the entrance puts the kids into their swimwear on the way."""
from ... import places
from ...characters.wardrobe import changing_room

ACTIVITY = {
    "task": "Go to the water park, climb the slide tower and slide down the big slide. Mind the edge!",
    "start": "Roads/BoulevardWest", "look": "WaterPark/TowerTop",
    "intro": "The big slide starts at the top of the tower. Careful up there!",
    "steps": [
        {"name": "WaterGate", "at": "WaterPark/Entrance", "size": (8, 3, 3), "line": "The tower stairs are on the left."},
        {"name": "Stairs", "at": "WaterPark/StairsFoot", "size": (3, 3, 2.5),
         "line": "Up you go! Do not lean over the edge at the top."},
        {"name": "Top", "at": "WaterPark/TowerTop", "size": (4.2, 2.5, 4.2), "press": True,
         "prompt": "Tap GO to slide!"}],
    "ride": "slide", "trap": True,
    "outro": "Splash! What a slide!",
    "fail": {"cutscene": 20, "at": "WaterPark/UnderTheEdge", "line": "Ouch! You fell off the slide tower."},
    "children": [changing_room(places.at("WaterPark/ChangingHut"), {"Boy": "/Players/Boy", "Girl": "/Players/Girl"})],
}
