"""The gameplay HUD. The touch controls are all under Canvas/HUD/Controls (cutscenes
hide it): the look area over the right part of the screen under everything else, the
stick bottom-left, the buttons bottom-right. Corner-anchored, so they keep their places
at 4:3, 16:9 and 21:9. Above them: pause, sound, info, the timer and the cash bar.

A game adds its own controls from its own module in gameplay/controls/ (see that
folder's __init__.py), so no game edits this file."""
from .. import discover
from . import controls as control_modules
from .hooks import active, gm
from .ui import BLUE, GREEN, GREY, ORANGE, button, cash_label, full, hold_button, rect, text, ui


class Hud:
    """What the modules in gameplay/controls/ add to: `controls` (under HUD/Controls,
    hidden while a cutscene plays), `items` (under HUD, after the cash bar) and `panels`
    (on the canvas beside the HUD, over it: a game's panel that stays while the HUD is
    faded out)."""

    def __init__(self):
        self.controls = []
        self.items = []
        self.panels = []


def look_area():
    return ui("LookArea", [rect((0.3, 0), (1, 1)), {"type": "Image", "color": [0, 0, 0, 0]},
                           {"type": "TouchLookArea", "fullDeflectionSpeed": 2000}])


def joystick():
    return ui("Joystick", [rect((0, 0), (0, 0), (250, 250), (300, 300)),
                           {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 0.25]},
                           {"type": "Joystick", "movementRange": 110, "handle": "Canvas/HUD/Controls/Joystick/Knob"}], [
        ui("Knob", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (140, 140)),
                    {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 0.7], "raycastTarget": False}])])


def shared_controls():
    """The controls every activity has: the look area, the stick, JUMP, FLY, and GO and
    DOOR (hidden until a step or a door offers them)."""
    return [
        look_area(),
        joystick(),
        hold_button("Jump", "JUMP", rect((1, 0), (1, 0), (-170, 170), (220, 220)), "Jump", ORANGE, 44),
        hold_button("Fly", "FLY", rect((1, 0), (1, 0), (-420, 140), (170, 170)), "Fly", BLUE, 40),
        button("Action", "GO", rect((1, 0), (1, 0), (-170, 420), (200, 200)), [], GREEN, active=False),
        button("Door", "DOOR", rect((1, 0), (1, 0), (-420, 380), (170, 170)), [], BLUE, active=False)]


def walker_controls(on, canvas="Canvas"):
    """Hook calls that show or hide the controls that move the walker (the stick, JUMP,
    FLY), as a ride does while the kid is off their feet; `canvas` is "/Canvas" from
    inside a prefab."""
    return [active("%s/HUD/Controls/%s" % (canvas, name), on) for name in ("Joystick", "Jump", "Fly")]


def cash_bar():
    """The balance, top right; its label follows the stored cash."""
    return ui("CashBar", [rect((1, 1), (1, 1), (-200, -90), (320, 100)),
                          {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.55]}], [
        ui("Icon", [rect((0, 0.5), (0, 0.5), (55, 0), (70, 70)),
                    {"type": "Image", "sprite": "Knob", "color": [1, 0.8, 0.1, 1], "raycastTarget": False}]),
        cash_label(text("Cash", "0", rect((0, 0), (1, 1), (45, 0), (-110, 0)), 48, "MiddleLeft",
                        (1, 0.9, 0.3, 1)))])


def build(modules=None, panels=None):
    """Canvas/HUD with the shared controls and every module's additions (or only those of
    `modules`, for a game's test scene that has none of the other games); the modules'
    panels are added to the list `panels` when one is given."""
    h = Hud()
    for module in modules if modules is not None else discover.modules(control_modules):
        module.add(h)
    names = [o["name"] for o in h.controls]
    shared = ["LookArea", "Joystick", "Jump", "Fly", "Action", "Door"]
    for n in names:
        if n in shared or names.count(n) > 1:
            raise ValueError("HUD control %s is added twice" % n)
    if panels is not None:
        panels.extend(h.panels)
    # Its group is the walking controls, which a water slide fades out while the kid rides.
    controls = ui("Controls", [full(), {"type": "CanvasGroup"}], shared_controls() + h.controls)
    return ui("HUD", [full(), {"type": "CanvasGroup"}], [
        controls,
        button("Pause", "II", rect((0, 1), (0, 1), (100, -90), (120, 120)), [gm("Pause")], GREY, size=56),
        # Its image is the speaker, on or off (set by the game manager from the stored choice).
        button("Sound", "", rect((0, 1), (0, 1), (250, -90), (120, 120)), [gm("AudioButtonFunction")],
               (0.15, 0.2, 0.35, 1)),
        button("Info", "i", rect((0, 1), (0, 1), (400, -90), (120, 120)), [gm("infoshow")], BLUE, size=56),
        ui("Timer", [rect((0.5, 1), (0.5, 1), (0, -90), (300, 110)),
                     {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0.6, 0.1, 0.1, 0.75]}], [
            text("Text", "1:0", full(), 60, color=(1, 1, 1, 1))], active=False),
        cash_bar(),
    ] + h.items)
