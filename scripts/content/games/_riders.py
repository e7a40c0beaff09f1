"""The rides' stand-in riders: the boy and the girl seated (the "Ride" state), under one
object whose CurrentPlayerActive shows the chosen one when it is switched on. Each plays
"Ride" as it is shown, dressed in the outfit the dressing screen stored. Not a game
module itself (its name starts with _)."""
from ..characters import wardrobe
from ..characters.rig import model as figure_of
from ..gameplay.hooks import call
from ..scene import obj


def riders(name, path, position):
    """The riders' object `name` at `position`, whose path in its prefab is `path`; hidden."""
    kids = []
    for who in ("Boy", "Girl"):
        # The figure alone, its feet at the seat's origin: no body, and no fighting hands.
        model = figure_of(who)
        model["name"] = who
        model["active"] = False
        figure = path + "/" + who
        model["components"].append(wardrobe.dress(figure))
        # Dressed again each time it is shown: the outfit may have changed since.
        model["components"].append({"type": "TimelineEvents", "OnTimelineStart": [
            call(figure, "Animator", "Play", "Ride"),
            call(figure, "GamePlayCustomizationActive", "StartCheck")]})
        kids.append(model)
    return obj(name, position, active=False, components=[{"type": "CurrentPlayerActive"}], children=kids)
