"""The home's chores, the photo and the underwater hold: UI that stays on while a chore's
close-up view (or the photo) hides the HUD, so it goes on the canvas itself (`h.panels`),
not in the HUD's controls.

- Canvas/<Chore>Chore/Progress and .../Hold, per chore (Office, Plants, Exercise): the
  progress bar and the chore's own HOLD button, hidden until the chore shows them. Each
  chore's are a panel of their own: one chore runs at a time, in the same place. A
  finger down on HOLD starts the chore's work and lifting it stops it (pointer down and
  up), so the shared GO button, which doors and steps also use, never fills a chore.
- Canvas/Photo (hidden until a photo is taken): the viewfinder with its zoom slider
  (up zooms in) and the shutter, and the white flash.
- Canvas/Underwater/Dive (hidden until the swim): held, the swimmer may rise and sink."""
from ..hooks import call
from ..ui import BLUE, GREEN, ORANGE, full, rect, text, ui

CHORES_ROOT = "Games/Chores"
# chore -> (its component, press, release)
CHORES = {"Office": ("OfficeWork", "WorkBtnDown", "WorkBtnUp"),
          "Plants": ("PlantWatering", "PlantBtnDown", "PlantBtnUp"),
          "Exercise": ("Exercise", "ExercisesBtnDown", "ExercisesBtnUp")}
LABELS = {"Office": "HOLD TO TYPE", "Plants": "HOLD TO WATER", "Exercise": "HOLD TO EXERCISE"}
ZOOM_MOST = 50          # the zoom slider's top: that many degrees narrower than its bottom
PHOTO_PATH = "Canvas/Photo"
DIVE_PATH = "Canvas/Underwater/Dive"


def chore_path(name):
    """The object carrying chore `name`'s component."""
    return "%s/%s/Chore" % (CHORES_ROOT, name)


def panel_name(name):
    return name + "Chore"


def progress_path(name):
    return "Canvas/%s/Progress" % panel_name(name)


def hold_path(name):
    return "Canvas/%s/Hold" % panel_name(name)


def progress(name):
    path = progress_path(name)
    return ui("Progress", [rect((0.5, 0), (0.5, 0), (0, 110), (760, 50)),
                           {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.6],
                            "raycastTarget": False},
                           {"type": "Slider", "interactable": False, "fillRect": path + "/Fill", "minValue": 0,
                            "maxValue": 1, "value": 0}], [
        ui("Fill", [full(), {"type": "Image", "color": [0.3, 0.75, 1, 1], "raycastTarget": False}])],
        active=False)


def hold(name):
    comp, press, release = CHORES[name]
    return ui("Hold", [rect((1, 0), (1, 0), (-260, 260), (320, 320)),
                       {"type": "Image", "sprite": "Knob", "color": list(GREEN)},
                       {"type": "Button", "onClick": []},
                       {"type": "PointerEvents", "onPointerDown": [call(chore_path(name), comp, press)],
                        "onPointerUp": [call(chore_path(name), comp, release)]}],
              [text("Label", LABELS[name], rect((0, 0), (1, 1), (0, 0), (-60, 0)), 40)], active=False)


def chores():
    return [ui(panel_name(name), [full()], [progress(name), hold(name)]) for name in CHORES]


def corner(name, amin, pos):
    """One corner of the viewfinder's frame: an L of two white bars."""
    white = {"type": "Image", "color": [1, 1, 1, 0.85], "raycastTarget": False}
    return ui(name, [rect(amin, amin, pos, (110, 110))], [
        ui("Across", [rect((0, amin[1]), (1, amin[1]), (0, 0), (0, 10)), dict(white)]),
        ui("Down", [rect((amin[0], 0), (amin[0], 1), (0, 0), (10, 0)), dict(white)])])


def photo():
    zoom = PHOTO_PATH + "/Viewfinder/Zoom"
    viewfinder = ui("Viewfinder", [full()], [
        corner("TopLeft", (0, 1), (140, -140)), corner("TopRight", (1, 1), (-140, -140)),
        corner("BottomLeft", (0, 0), (140, 140)), corner("BottomRight", (1, 0), (-140, 140)),
        ui("Centre", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (40, 40)),
                      {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 0.6], "raycastTarget": False}]),
        ui("Zoom", [rect((1, 0.5), (1, 0.5), (-200, 0), (90, 620)),
                    {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.45]},
                    {"type": "Slider", "direction": "BottomToTop", "fillRect": zoom + "/Fill",
                     "handleRect": zoom + "/Handle", "minValue": 0, "maxValue": ZOOM_MOST, "value": 0}], [
            ui("Fill", [full(), {"type": "Image", "color": [1, 1, 1, 0.35], "raycastTarget": False}]),
            ui("Handle", [rect((0.5, 0), (0.5, 0), (0, 0), (130, 70)),
                          {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 0.95], "raycastTarget": False}]),
            text("Plus", "+", rect((0.5, 1), (0.5, 1), (0, 50), (90, 80)), 64),
            text("Minus", "-", rect((0.5, 0), (0.5, 0), (0, -50), (90, 80)), 64)]),
        ui("Shutter", [rect((0.5, 0), (0.5, 0), (0, 170), (210, 210)),
                       {"type": "Image", "sprite": "Knob", "color": list(ORANGE)},
                       {"type": "Button", "onClick": []}],
           [text("Label", "SNAP", full(), 44)])])
    flash = ui("Flash", [full(), {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False}], active=False)
    return ui("Photo", [full()], [viewfinder, flash], active=False)


def underwater():
    return ui("Underwater", [full()], [
        ui("Dive", [rect((0, 0.5), (0, 0.5), (150, 120), (100, 420)),
                    {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": list(BLUE[:3]) + [0.5]},
                    {"type": "Slider", "direction": "BottomToTop", "handleRect": DIVE_PATH + "/Handle",
                     "minValue": 0, "maxValue": 1, "value": 0},
                    {"type": "DragDrop", "UnderWaterPlayer": "Games/Swimmer"}], [
            ui("Handle", [rect((0.5, 0), (0.5, 0), (0, 0), (150, 90)),
                          {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 0.95], "raycastTarget": False}]),
            text("Label", "HOLD TO SWIM", rect((0.5, 1), (0.5, 1), (60, 45), (360, 60)), 34)])], active=False)


def add(h):
    h.panels.extend(chores() + [photo(), underwater()])
