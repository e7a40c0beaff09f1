"""What an activity does around a game played standing at one of the world's stalls (the
fair's darts and shooting gallery): the controls for getting about put away while the
game's own are up, the objective panel's hint for the game, and a beat between the
game's last move and what comes of it."""
from .hooks import active, call

WALKING = ("Joystick", "LookArea", "Jump", "Fly")


def walking(on):
    """The HUD's controls for getting about (the stick, the look area, JUMP and FLY) shown
    or hidden."""
    return [active("/Canvas/HUD/Controls/" + name, on) for name in WALKING]


def later(name, seconds, calls):
    """An object of the activity that, invoked (its WaitTrigger's InvokeFunction), makes
    `calls` `seconds` of game time later."""
    return {"name": name, "components": [{"type": "WaitTrigger", "eventmidwait": seconds, "MidEvent": calls}]}


def hint(text):
    """The objective panel's hint (the HUD's "i") for what the player does now."""
    return call("/Canvas/ObjectivePanel/Hint", "Text", "SetText", text)
