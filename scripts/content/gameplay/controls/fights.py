"""The fight's HUD (activity 0): KICK and PUNCH send the kit's keys K and P; GRAB pulls
what the cross-hair is on, PULL draws the thief in, PICK UP takes what the kid stands
at (each shown by the kid's object interaction while it applies); the health bars of
the kid and of the two henchmen, and the cross-hair, shown while the fight is on.

Both kids sit in the gameplay scene, so the buttons call both; the kid out of play
does nothing."""
from ..hooks import call
from ..ui import BLUE, GREEN, ORANGE, RED, button, key_button, rect, text, ui

KIDS = ("Players/Boy", "Players/Girl")
BARS = "Canvas/HUD/FightBars"
CONTROLS = "Canvas/HUD/Controls"
CROSS_HAIR = "Canvas/HUD/CrossHair"
PLAYER_BAR, ENEMY_BARS = "PlayerBar", ("Henchman1Bar", "Henchman2Bar")
PLAYER_HEALTH, ENEMY_HEALTH = 5000, 2000


def on_kids(component, op, kids=KIDS):
    return [call(k, component, op) for k in kids]


def controls(kids=KIDS):
    """The fight's buttons, all hidden at first, above the shared ones and the other games'
    (no two buttons of the HUD overlap, shown or not)."""
    return [
        key_button("Punch", "PUNCH", rect((1, 0), (1, 0), (-700, 650), (220, 200)), "P", RED, 38),
        key_button("Kick", "KICK", rect((1, 0), (1, 0), (-930, 650), (180, 180)), "K", ORANGE, 38),
        button("Grab", "GRAB", rect((1, 0), (1, 0), (-420, 830), (160, 160)),
               on_kids("ObjectInteractionController", "PressButton", kids) +
               on_kids("ObjectInteractionController", "StartPunchAnimation", kids), BLUE, active=False, size=34),
        button("PullThief", "PULL", rect((1, 0), (1, 0), (-170, 660), (200, 200)),
               on_kids("KickController", "EnableEffect", kids), BLUE, active=False, size=40),
        button("PickUp", "PICK UP", rect((1, 0), (1, 0), (-420, 620), (200, 170)),
               on_kids("ObjectInteractionController", "PickUpObject", kids), GREEN, active=False, size=34),
    ]


def bar(name, label, y, most, color):
    path = BARS + "/" + name
    return ui(name, [rect((0.5, 1), (0.5, 1), (0, y), (520, 44)),
                     {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.55],
                      "raycastTarget": False},
                     {"type": "Slider", "interactable": False, "fillRect": path + "/Fill", "minValue": 0,
                      "maxValue": most, "value": most}], [
        ui("Fill", [rect((0, 0), (1, 1)), {"type": "Image", "color": list(color), "raycastTarget": False}]),
        text("Label", label, rect((0, 0), (0, 1), (-90, 0), (170, 0)), 30, "MiddleRight")])


def items():
    """The bars and the cross-hair, under Canvas/HUD, hidden until the fight."""
    return [
        ui("FightBars", [rect((0, 0), (1, 1))], [
            bar(PLAYER_BAR, "YOU", -210, PLAYER_HEALTH, (0.25, 0.85, 0.35, 1)),
            bar(ENEMY_BARS[0], "GANG 1", -270, ENEMY_HEALTH, (0.9, 0.25, 0.2, 1)),
            bar(ENEMY_BARS[1], "GANG 2", -330, ENEMY_HEALTH, (0.9, 0.25, 0.2, 1))], active=False),
        ui("CrossHair", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (36, 36)),
                         {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 1], "raycastTarget": False}],
           active=False),
    ]


def add(h):
    h.controls.extend(controls())
    h.items.extend(items())
