"""Activity 2: to the fair's darts stall before the countdown runs out, by car: one of
the two in the showroom by the east road, over the ramp that jumps the ditch."""
from ...games.traverse import get_out, open_showroom, showroom

ACTIVITY = {
    "task": "The darts stall at the fair closes soon! Pick a car at the showroom by the road and drive there "
            "before the time runs out.",
    "start": "Roads/EastRoad", "look": "Fairground/DartsStall", "timer": 60,
    "intro": "Hurry! The darts stall closes in one minute. The showroom will lend you a car.",
    "steps": [
        {"name": "Showroom", "at": "Plaza/Showroom", "size": (4, 3, 2.5), "press": True,
         "line": "Pick a car: the arrows show each one, SELECT takes it.", "calls": open_showroom()},
        {"name": "FairGate", "at": "Fairground/Gate", "size": (3, 3, 8), "line": "Welcome to the fair!",
         "calls": get_out()},
        {"name": "Lamps", "at": "Fairground/Lamps", "size": (4, 3, 4), "line": "The darts stall is the red one."},
        {"name": "DartsStall", "at": "Fairground/DartsStall", "size": (4, 3, 2.5), "press": True,
         "line": "Stall keeper: Just in time! Come back for a game of darts."}],
    "outro": "You reached the darts stall in time!",
    "fail": {"cutscene": 6, "at": "Fairground/DartsStall", "line": "Too late! The darts stall has closed."},
    "children": showroom(),
}
