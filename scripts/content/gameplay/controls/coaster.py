"""The roller coaster's controls (Canvas/HUD/Controls/Coaster, hidden until the ride is
offered): RIDE and CAMERA along the top of the button area (above the fight's row, under
the timer; no two buttons of the HUD overlap, shown or not) and the ride's progress
bar along the bottom, 0 to 76 seconds. RIDE's own calls seat the riders, put the ride
camera on and send the walker (and its stick, JUMP and FLY) away; the ride (games/coaster.py) binds RIDE and CAMERA
to the coaster from its code and fills the bar."""
from .. import hud
from ..hooks import active, gm
from ..ui import BLUE, GREEN, button, full, rect, ui

COASTER = "Games/Coaster"
PROGRESS = "Canvas/HUD/Controls/Coaster/Progress"
RIDE_SECONDS = 76


def progress():
    return ui("Progress", [rect((0.5, 0), (0.5, 0), (0, 70), (900, 36)),
                           {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.55]},
                           {"type": "Slider", "minValue": 0, "maxValue": RIDE_SECONDS, "interactable": False,
                            "fillRect": PROGRESS + "/Fill"}], [
        ui("Fill", [rect((0, 0), (0, 1)), {"type": "Image", "sprite": "UISprite", "imageType": "Sliced",
                                           "color": [1, 0.8, 0.15, 1], "raycastTarget": False}])])


def add(h):
    seat = [active(COASTER + "/RideCamera", True), active(COASTER + "/Car/Riders", True),
            gm("playerActive", False)] + hud.walker_controls(False)
    h.controls.append(ui("Coaster", [full()], [
        button("Ride", "RIDE", rect((1, 0), (1, 0), (-650, 835), (220, 140)), seat, GREEN, size=52),
        button("Camera", "CAMERA", rect((1, 0), (1, 0), (-900, 835), (200, 140)), [], BLUE, size=40),
        progress()], active=False))
