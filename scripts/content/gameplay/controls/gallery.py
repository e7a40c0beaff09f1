"""The shooting gallery's tally (Canvas/HUD/Controls/Gallery, hidden until the game
starts): targets down out of the row's five, at the right under the dialogue box and
the crossbow's FIRE. Its clock is the HUD's Timer."""
from ..ui import full, rect, text, ui

TARGETS = 5


def add(h):
    h.controls.append(ui("Gallery", [full()], [
        ui("Score", [rect((1, 1), (1, 1), (-200, -430), (300, 100)),
                     {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.55]}],
           [text("Text", "0/%d" % TARGETS, full(), 56, color=(1, 0.9, 0.3, 1))])], active=False))
