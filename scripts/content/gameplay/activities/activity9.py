"""Activity 9: the water park. A ring from the shop by the entrance (games/waterpark.py:
BUY, then SELECT), up the slide tower minding its edge, and down Slide 1 in the ring
chosen, steering for the coins with LEFT and RIGHT; the ride ends in the pool. Then the
lagoon, where a shark scares the swimmers: the crossbow on the pier stops it. The
changing room by the entrance puts the kids into their swimwear on the way. Falling off
the tower loses."""
from ... import places
from ...characters.wardrobe import changing_room
from ..hooks import active, call
from ..stalls import hint

LAGOON = "/Games/Lagoon"

ACTIVITY = {
    "task": "Go to the water park, get a ring at the ring shop by the entrance, climb the slide tower (mind the "
            "edge!) and ride the big slide in your ring, collecting the coins. Then stop the shark in the lagoon "
            "with the crossbow on the pier.",
    "start": "Roads/BoulevardWest", "look": "WaterPark/TowerTop",
    "intro": "Get a ring at the shop, then ride the big slide from the top of the tower. Careful up there!",
    "steps": [
        {"name": "WaterGate", "at": "WaterPark/Entrance", "size": (8, 3, 3),
         "line": "The ring shop is on the left: tap GO at its booth, BUY a ring and SELECT it.",
         "calls": [hint("Tap GO at the ring shop's booth, BUY a ring, then SELECT it.")]},
        # Reached when the shop closes on the model chosen (its WaitEvent).
        {"name": "Ring", "at": "WaterPark/RingShop", "size": (4, 2.5, 3), "invoked": True,
         "line": "The tower stairs are on the left.", "calls": [hint("Climb the slide tower to the big slide.")]},
        {"name": "Stairs", "at": "WaterPark/StairsFoot", "size": (3, 3, 2.5),
         "line": "Up you go! Do not lean over the edge at the top."},
        {"name": "Top", "at": "WaterPark/TowerTop", "size": (4.2, 2.5, 4.2),
         "line": "Tap SLIDE to sit in your ring, then SLIDE again to go!",
         "calls": [hint("SLIDE to sit in the ring, SLIDE to go; LEFT and RIGHT steer for the coins.")]},
        # Reached when Slide 1's ride lands in the pool (its EndSlide).
        {"name": "Pool", "at": "WaterPark/PoolSide", "size": (4, 3, 4), "invoked": True, "arrows": False,
         "line": "Splash! Now to the lagoon: take the crossbow on the pier!",
         "calls": [hint("Walk round to the lagoon's pier and take the crossbow.")]},
        {"name": "Pier", "at": "Lagoon/CrossBowStand", "size": (2.2, 2.5, 2.2), "press": True,
         "line": "Drag to aim at the shark, then tap FIRE!",
         "calls": [active(LAGOON + "/AimCamera", True), active("/Canvas/HUD/Controls", False),
                   active("/Canvas/HUD/CrossBow", True)]},
        # The bolt striking the shark: this step rides along with it.
        {"name": "Shark", "at": "Lagoon/SharkLurk", "size": (1.3, 1.3, 3.2), "trigger": "boxtrigger",
         "follow": LAGOON + "/Shark", "line": "Got it! The shark swims off and leaves the swimmers alone.",
         "calls": [call(LAGOON + "/Shark", "SharkAI", "Idle"), active("/Canvas/HUD/CrossBow", False)]}],
    "games": {
        "RingShop": {"WaitEvent": [call("Steps/Ring", "WaitTrigger", "InvokeFunction")]},
        # Slide 1 leaves the tower over its edge: the trap goes off first.
        "WaterSlide1": {"OnSlide": [active("Trap", False)],
                        "EndSlide": [call("Steps/Pool", "WaitTrigger", "InvokeFunction")]}},
    "top": "Top", "trap": True,
    "outro": "The shark is gone and the swimmers are safe!",
    "fail": {"cutscene": 20, "at": "WaterPark/UnderTheEdge", "line": "Ouch! You fell off the slide tower."},
    "children": [changing_room(places.at("WaterPark/ChangingHut"), {"Boy": "/Players/Boy", "Girl": "/Players/Girl"})],
}
