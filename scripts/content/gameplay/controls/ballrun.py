"""The ball run's controls (Canvas/HUD/Controls/BallRun, hidden until the run starts):
three hearts under the cash, LEFT and RIGHT held to steer (right of the stick), JUMP to
duck the rider under a bar (left of the shared buttons). They steer the practice run as
well."""
from ..hooks import call
from ..ui import BLUE, ORANGE, button, full, rect, text, ui

RUN = "Games/BallRun/Run/Push"
PRACTICE = "Games/BallRun/Practice/Push"


def both(op_run, op_practice=None):
    return [call(RUN, "BallMovement", op_run), call(PRACTICE, "OtherBallMovement", op_practice or op_run)]


def held(name, label, x, press, release):
    return ui(name, [rect((0, 0), (0, 0), (x, 170), (240, 220)),
                     {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": list(BLUE)},
                     {"type": "PointerEvents", "onPointerDown": both(press), "onPointerUp": both(release)}],
              [text("Label", label, full(), 44)])


def add(h):
    hearts = ui("Hearts", [rect((1, 1), (1, 1), (-270, -210), (420, 110))], [
        ui("Heart%d" % i, [rect((0, 0.5), (0, 0.5), (70 + 140 * i, 0), (100, 100)),
                           {"type": "Image", "sprite": "Knob", "color": [0.92, 0.12, 0.2, 1], "raycastTarget": False}])
        for i in range(3)])
    h.controls.append(ui("BallRun", [full()], [
        hearts,
        held("Left", "LEFT", 560, "Left", "Leftf"),
        held("Right", "RIGHT", 840, "right", "rightf"),
        button("Jump", "JUMP", rect((1, 0), (1, 0), (-700, 420), (240, 220)), both("jump"), ORANGE, size=44)],
        active=False))
