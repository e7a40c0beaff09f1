"""Activity 9: the water park's slide tower and the big slide, minding the edge; then the
lagoon, where a shark scares the swimmers: the crossbow on the pier stops it. The
changing room by the entrance puts the kids into their swimwear on the way."""
from ... import places
from ...characters.wardrobe import changing_room
from ..hooks import active, call

LAGOON = "/Games/Lagoon"

ACTIVITY = {
    "task": "Go to the water park, climb the slide tower and slide down the big slide (mind the edge!), then "
            "stop the shark in the lagoon with the crossbow on the pier.",
    "start": "Roads/BoulevardWest", "look": "WaterPark/TowerTop",
    "intro": "The big slide starts at the top of the tower. Careful up there!",
    "steps": [
        {"name": "WaterGate", "at": "WaterPark/Entrance", "size": (8, 3, 3), "line": "The tower stairs are on the left."},
        {"name": "Stairs", "at": "WaterPark/StairsFoot", "size": (3, 3, 2.5),
         "line": "Up you go! Do not lean over the edge at the top."},
        {"name": "Top", "at": "WaterPark/TowerTop", "size": (4.2, 2.5, 4.2), "press": True,
         "prompt": "Tap GO to slide!"},
        # After the ride, out of the pool by its ramp and round to the lagoon's pier.
        {"name": "Pier", "at": "Lagoon/CrossBowStand", "size": (2.2, 2.5, 2.2), "press": True,
         "line": "Drag to aim at the shark, then tap FIRE!",
         "calls": [active(LAGOON + "/AimCamera", True), active("/Canvas/HUD/Controls", False),
                   active("/Canvas/HUD/CrossBow", True)]},
        # The bolt striking the shark: this step rides along with it.
        {"name": "Shark", "at": "Lagoon/SharkLurk", "size": (1.3, 1.3, 3.2), "trigger": "boxtrigger",
         "follow": LAGOON + "/Shark", "line": "Got it! The shark swims off and leaves the swimmers alone.",
         "calls": [call(LAGOON + "/Shark", "SharkAI", "Idle"), active("/Canvas/HUD/CrossBow", False)]}],
    # Slide 1 ridden in a ring leaves the tower over its edge: the trap goes off first.
    "games": {"WaterSlide1": {"OnSlide": [active("Trap", False)]}},
    "ride": "slide", "ride_at": "Top", "trap": True,
    "outro": "Splash! Now to the lagoon: take the crossbow on the pier!",
    "fail": {"cutscene": 20, "at": "WaterPark/UnderTheEdge", "line": "Ouch! You fell off the slide tower."},
    "children": [changing_room(places.at("WaterPark/ChangingHut"), {"Boy": "/Players/Boy", "Girl": "/Players/Girl"})],
}
