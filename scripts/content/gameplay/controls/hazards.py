"""The hazards' parts of the HUD: the red damage overlay (shown by a deadly hurdle or the
shark's bite; it fades out by itself), the three hearts of a horse race (hidden until a
race shows them) and the crossbow's aiming screen (the cross-hair, FIRE and the area a
finger turns the aim with; shown while the player aims)."""
from ..ui import RED, button, full, rect, ui


def damage():
    return ui("Damage", [full(), {"type": "Image", "color": [0.75, 0.0, 0.0, 0.55], "raycastTarget": False},
                         {"type": "CanvasGroup", "blocksRaycasts": False, "interactable": False},
                         {"type": "BloodImage"}], active=False)


def hearts():
    kids = [ui("Heart%d" % (i + 1), [rect((0.5, 1), (0.5, 1), ((i - 1) * 110, -200), (96, 96)),
                                     {"type": "Image", "sprite": "Heart", "color": [0.9, 0.15, 0.2, 1],
                                      "raycastTarget": False}]) for i in range(3)]
    return ui("Hearts", [full()], kids, active=False)


def crossbow():
    return ui("CrossBow", [full()], [
        ui("Look", [full(), {"type": "Image", "color": [0, 0, 0, 0]},
                    {"type": "TouchLookArea", "fullDeflectionSpeed": 2000}]),
        ui("Cross", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (120, 120)),
                     {"type": "Image", "sprite": "CrossHair", "color": [1, 1, 1, 0.9], "raycastTarget": False}]),
        # Above the action buttons, in reach of the right thumb.
        button("Fire", "FIRE", rect((1, 0), (1, 0), (-190, 880), (220, 220)), [], RED, size=52),
    ], active=False)


def add(h):
    h.items.extend([crossbow(), hearts(), damage()])
