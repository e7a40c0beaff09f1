"""The darts controls (Canvas/HUD/Controls/Darts, hidden until the game starts): the
crosshair in the middle of the screen with the stall's line under it, THROW left of the
shared buttons, both players' scores at the right under the dialogue box."""
from ..hooks import call
from ..ui import RED, button, full, rect, text, ui

RIG = "Games/Darts/Rig"


def score(name, x, shade, colour):
    """A player's points (its Text is what the game writes), with the player's name."""
    return ui(name, [rect((1, 1), (1, 1), (x, -430), (300, 100)),
                     {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, shade]}], [
        text("Name", name, rect((0, 0), (0, 1), (45, 0), (80, 0)), 36, color=colour),
        text("Text", "0", rect((0, 0), (1, 1), (40, 0), (-80, 0)), 56, color=colour)])


def add(h):
    h.controls.append(ui("Darts", [full()], [
        ui("Crosshair", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (72, 72)),
                         {"type": "Image", "sprite": "Knob", "color": [1, 0.95, 0.25, 0.8], "raycastTarget": False}]),
        button("Throw", "THROW", rect((1, 0), (1, 0), (-700, 170), (240, 220)),
               [call(RIG, "DartgameController", "buttonPress")], RED, size=44),
        score("P1", -520, 0.55, (1, 0.9, 0.3, 1)),
        score("P2", -200, 0.35, (0.8, 0.8, 0.8, 1)),
        text("Status", "Press THROW to aim, again to throw.", rect((0.5, 0.5), (0.5, 0.5), (0, -160), (900, 70)), 36)],
        active=False))
