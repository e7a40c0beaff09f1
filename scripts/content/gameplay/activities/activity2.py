"""Activity 2: to the fair's darts stall before the countdown runs out."""

ACTIVITY = {
    "task": "The darts stall at the fair closes soon! Get there before the time runs out.",
    "start": "Roads/EastRoad", "look": "Fairground/DartsStall", "timer": 60,
    "intro": "Hurry! The darts stall closes in one minute.",
    "steps": [
        {"name": "FairGate", "at": "Fairground/Gate", "size": (3, 3, 8), "line": "Welcome to the fair!"},
        {"name": "Lamps", "at": "Fairground/Lamps", "size": (4, 3, 4), "line": "The darts stall is the red one."},
        {"name": "DartsStall", "at": "Fairground/DartsStall", "size": (4, 3, 2.5), "press": True,
         "line": "Stall keeper: Just in time! Come back for a game of darts."}],
    "outro": "You reached the darts stall in time!",
    "fail": {"cutscene": 6, "at": "Fairground/DartsStall", "line": "Too late! The darts stall has closed."},
}
