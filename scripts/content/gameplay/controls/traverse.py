"""The controls of getting around town: the rope button (shown by the rope while the
cross-hair rests on a hook) and the cross-hair in the middle of the screen; the Climb
button (kit key W) by the park's grip tower; Let go (Space) for the climbing gloves;
the crawl button by the baby; Hook (T) and Tow (M) by the car park's tow truck; the
health bar of the junkyard's wreck. All start hidden but the cross-hair."""
from ..ui import BLUE, GREEN, GREY, RED, button, key_button, rect, text, ui

BROWN = (0.55, 0.36, 0.2, 1)
# One column left of the other games' buttons and clear of the stick on a 4:3 screen.
COLUMN_X, SIZE = -935, 160


def spot(y):
    return rect((1, 0), (1, 0), (COLUMN_X, y), (SIZE, SIZE))


def add(h):
    h.controls.append(button("Rope", "ROPE", spot(140), [], BROWN, active=False, size=40))
    h.controls.append(key_button("Climb", "CLIMB", spot(305), "W", GREEN, 36))
    h.controls.append(key_button("LetGo", "LET GO", spot(470), "Space", GREY, 32))
    # The tow truck's two keys, above: HOOK (its lamp red while the boom aims at the car)
    # and TOW, held together.
    hook = key_button("Hook", "HOOK", rect((1, 0), (1, 0), (COLUMN_X, 840), (SIZE, SIZE)), "T", BROWN, 36)
    hook["children"].append(ui("Lamp", [rect((1, 1), (1, 1), (-22, -22), (26, 26)),
                                        {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 1],
                                         "raycastTarget": False}]))
    h.controls.append(hook)
    h.controls.append(key_button("Tow", "TOW", rect((1, 0), (1, 0), (-700, 840), (SIZE, SIZE)), "M", BLUE, 36))
    # Where Climb is: the baby is at home, the grip tower in the city park, so the two
    # never show at once.
    crawl = ui("Crawl", [spot(305),
                         {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": list(BLUE)},
                         {"type": "crawlUpandDown", "babyAnim": "World/Home/House/Baby/Model"}],
               [text("Label", "CRAWL", rect((0, 0), (1, 1)), 36)], active=False)
    h.controls.append(crawl)
    # The aiming mark over the middle of the screen: a ring that never takes a touch.
    h.items.append(ui("RopeCrossHair", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (56, 56)),
                                    {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 1], "raycastTarget": False}]))
    h.items.append(ui("WreckHealth", [
        rect((0.5, 1), (0.5, 1), (0, -200), (520, 44)),
        {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.6], "raycastTarget": False},
        {"type": "Slider", "minValue": 0, "maxValue": 2000, "value": 2000, "interactable": False,
         "fillRect": "Canvas/HUD/WreckHealth/Fill"}], [
        ui("Fill", [rect((0, 0), (1, 1), (0, 0), (-8, -8)),
                    {"type": "Image", "color": list(RED), "raycastTarget": False}]),
        text("Label", "OLD CAR", rect((0, 0), (1, 1)), 30)], active=False))
