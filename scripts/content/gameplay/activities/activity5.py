"""Activity 5: the horse ride at the stables (games/horse.py): GO by the horse in the
paddock shows it, SELECT buys a ride, then one lap of the track, RUN held, with JUMP
over its four hurdles (games/race_hurdles.py), past its checkpoints and through its
coins. Crossing the finish with no hurdle knocked wins the race, with one or two it is
second: either completes the activity. The third hurdle knocked loses it at once."""
from ...games import horse
from ..controls.horse import PRICE
from ..hooks import DM, active, call
from ..stalls import hint, later

BEAT = 1.0  # seconds to see the kid down by the track before the ending


def say(line):
    return call("/" + DM, "DialogueManager", "LoadDialogue", line)

ACTIVITY = {
    "task": "Buy a ride on the horse at the stables, then race it once round the track: hold RUN, and JUMP over "
            "the hurdles. Knock three and the race is lost!",
    "start": "Roads/SouthRoad", "look": "Stables/Horse",
    "intro": "The horses are waiting at the stables. A ride round the race track costs %d cash." % PRICE,
    "steps": [
        # The offer goes up as the kid comes in: GO by the horse shows it, SELECT buys.
        {"name": "StableGate", "at": "Stables/Entrance", "size": (3, 3, 7),
         "line": "Your horse is in the paddock by the water trough. Press GO beside it.",
         "calls": [active("/" + horse.PATH + "/Offer", True),
                   hint("Walk up to the horse and press GO. SELECT buys a ride for %d cash." % PRICE)]},
        # Reached when the ride's controls go live on the start line (the ride's ready).
        {"name": "Horse", "at": "Stables/ByTheHorse", "size": (4, 3, 4), "invoked": True,
         "line": "Stable hand: One lap! Hold RUN to gallop and tap JUMP just before each hurdle.",
         "calls": horse.race_calls() +
                  [hint("Hold RUN, tap JUMP before each hurdle. Three hurdles knocked and the race is lost!")]},
        # Reached at the finish with fewer than three hurdles knocked (the race's Win or Second).
        # The horse is on the track by then: the beacon marks the finish, no arrows lead there.
        {"name": "Race", "at": "Stables/TrackStart", "size": (4, 3, 6), "invoked": True, "arrows": False,
         "line": "Stable hand: What a ride! Your horse loved it."}],
    "outro": "You and your horse finished the race!",
    "games": {
        "HorseRide": {"ready": [call("Steps/Horse", "WaitTrigger", "InvokeFunction")]},
        # The outcome fires 0.75 s after the finish (or the third knock), behind the fade.
        "Race": {"Win": horse.end_ride_calls() + [say("First past the post, and not a hurdle touched!"),
                                                  call("Won", "WaitTrigger", "InvokeFunction")],
                 "Second": horse.end_ride_calls() + [say("Second place! A hurdle or two went down."),
                                                     call("Won", "WaitTrigger", "InvokeFunction")],
                 "Lose": horse.end_ride_calls() + [
                     say("Three hurdles knocked down: the race is lost."),
                     active("Steps", False), call("", "Activity", "ActivityFailed")]}},
    "children": [later("Won", BEAT, [call("Steps/Race", "WaitTrigger", "InvokeFunction")])],
}
