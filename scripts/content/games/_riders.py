"""The rides' stand-in riders: the boy and the girl seated (the "Ride" state), under one
object whose CurrentPlayerActive shows the chosen one when it is switched on. Each plays
"Ride" as it is shown. Not a game module itself (its name starts with _)."""
from ..characters.rig import character
from ..gameplay.hooks import call
from ..scene import obj


def riders(name, path, position):
    """The riders' object `name` at `position`, whose path in its prefab is `path`; hidden."""
    kids = []
    for who in ("Boy", "Girl"):
        model = character(who)["children"][0]
        model["name"] = who
        model.pop("position", None)  # its feet at the seat's origin, not a walker's pivot below
        model["active"] = False
        model["components"].append({"type": "TimelineEvents", "OnTimelineStart": [
            call(path + "/" + who, "Animator", "Play", "Ride")]})
        kids.append(model)
    return obj(name, position, active=False, components=[{"type": "CurrentPlayerActive"}], children=kids)
