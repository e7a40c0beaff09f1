"""The roller coaster's controls (Canvas/HUD/Controls/Coaster, hidden until the ride is
offered): RIDE and CAMERA on the left above the stick (the right side is full of the
other games' buttons; no two buttons of the HUD overlap, shown or not) and the ride's progress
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
        button("Ride", "RIDE", rect((0, 0), (0, 0), (135, 790), (210, 150)), seat, GREEN, size=52),
        button("Camera", "CAMERA", rect((0, 0), (0, 0), (335, 790), (160, 150)), [], BLUE, size=40),
        progress()], active=False))
