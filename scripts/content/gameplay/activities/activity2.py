"""Activity 2: to the fair's red stall before its countdown runs out, by car (one of the
two in the showroom by the east road, over the ramp that jumps the ditch), then six
darts at its board (games/darts.py). Reaching the stall stops the clock; 60 points or
more wins the prize, fewer (or the time running out on the way) is the stall closing
(cutscene 6) and the lose panel."""
from ...games import darts
from ...games.traverse import get_out, open_showroom, showroom
from ..hooks import active, call
from ..stalls import hint, later, walking

STEP = "Steps/Darts"
BEAT = 1.5  # seconds to see the sixth dart land before the game's end is shown
LOST_CUTSCENE = 6

ACTIVITY = {
    "task": "The darts stall at the fair closes soon! Pick a car at the showroom by the road, drive there before "
            "the time runs out, then score 60 points or more with six darts.",
    "start": "Roads/EastRoad", "look": "Fairground/DartsStall", "timer": 60,
    "intro": "Hurry! The darts stall closes in one minute: the showroom will lend you a car. Score 60 with six "
             "darts to win its prize!",
    "steps": [
        {"name": "Showroom", "at": "Plaza/Showroom", "size": (4, 3, 2.5), "press": True,
         "line": "Pick a car: the arrows show each one, SELECT takes it.", "calls": open_showroom()},
        {"name": "FairGate", "at": "Fairground/Gate", "size": (3, 3, 8), "line": "Welcome to the fair!",
         "calls": get_out()},
        {"name": "Lamps", "at": "Fairground/Lamps", "size": (4, 3, 4), "line": "The darts stall is the red one."},
        # GO at the counter stops the clock and hands the kid the darts.
        {"name": "DartsStall", "at": "Fairground/DartsStall", "size": (4, 3, 2.5), "press": True,
         "line": "Stall keeper: Just in time! Six darts, 60 points wins. THROW to aim, and THROW again as the "
                 "cross sweeps over the number you want.",
         "calls": [call("Timer", "MyTimer", "boolenbabled", False), active("/Canvas/HUD/Timer", False),
                   hint("THROW to aim, THROW as the cross is on a number, THROW to come back. 60 points wins!")] +
                  walking(False) + darts.play_calls()},
        # Reached when the sixth dart makes 60 or more (the darts' win, through Won).
        {"name": "Darts", "at": "Fairground/DartsPrize", "size": (2, 3, 2), "invoked": True,
         "line": "Stall keeper: What a throw! The big prize is yours.",
         "calls": [active("Timer", False)] + darts.put_away_calls() + walking(True)}],
    "outro": "You won the prize at the darts stall!",
    "fail": {"cutscene": LOST_CUTSCENE, "at": "Fairground/DartsStall",
             "line": "The darts stall has closed. No prize today!"},
    # The game ends once: its sixth dart hides THROW, whichever way it went.
    "games": {"Darts": {"win": [active(darts.THROW, False), call("Won", "WaitTrigger", "InvokeFunction")],
                        "lose": [active(darts.THROW, False), call("Lost", "WaitTrigger", "InvokeFunction")]}},
    "children": showroom() + [
        later("Won", BEAT, [call(STEP, "WaitTrigger", "InvokeFunction")]),
        # Under 60: the countdown and the steps go (nothing can win it now), the stall closes.
        later("Lost", BEAT, [active("Timer", False), active("Steps", False)] + darts.put_away_calls() +
              walking(True) + [call("/GameRoot/TimelineManager", "TimelineManager", "PlayFromTimelines",
                                    LOST_CUTSCENE)]),
    ],
}
