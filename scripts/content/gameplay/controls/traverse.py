"""The controls of getting around town: the rope button (shown by the rope while the
cross-hair rests on a hook) and the cross-hair in the middle of the screen; the Climb
button (kit key W) by the park's grip tower; Let go (Space) for the climbing gloves;
the crawl button by the baby; the health bar of the junkyard's wreck. All start hidden
but the cross-hair."""
from ..ui import BLUE, GREEN, GREY, RED, button, rect, text, ui

BROWN = (0.55, 0.36, 0.2, 1)


def key_button(name, label, r, key, colour, size=40):
    """Held like a key: the kit key while a finger is on it."""
    b = button(name, label, r, [], colour, active=False, size=size)
    b["components"].append({"type": "KeyButton", "keyCode": key})
    return b


def add(h):
    h.controls.append(button("Rope", "ROPE", rect((1, 0), (1, 0), (-650, 170), (190, 190)), [], BROWN, active=False,
                             size=42))
    h.controls.append(key_button("Climb", "CLIMB", rect((1, 0), (1, 0), (-650, 420), (190, 190)), "W", GREEN))
    h.controls.append(key_button("LetGo", "LET GO", rect((1, 0), (1, 0), (-900, 420), (190, 190)), "Space", GREY,
                                 size=36))
    crawl = ui("Crawl", [rect((1, 0), (1, 0), (-900, 170), (190, 190)),
                         {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": list(BLUE)},
                         {"type": "crawlUpandDown", "babyAnim": "World/Home/House/Baby/Model"}],
               [text("Label", "CRAWL", rect((0, 0), (1, 1)), 36)], active=False)
    h.controls.append(crawl)
    # The aiming mark over the middle of the screen: a ring that never takes a touch.
    h.items.append(ui("CrossHair", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (56, 56)),
                                    {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 1], "raycastTarget": False}]))
    h.items.append(ui("WreckHealth", [
        rect((0.5, 1), (0.5, 1), (0, -200), (520, 44)),
        {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.6], "raycastTarget": False},
        {"type": "Slider", "minValue": 0, "maxValue": 2000, "value": 2000, "interactable": False,
         "fillRect": "Canvas/HUD/WreckHealth/Fill"}], [
        ui("Fill", [rect((0, 0), (1, 1), (0, 0), (-8, -8)),
                    {"type": "Image", "color": list(RED), "raycastTarget": False}]),
        text("Label", "OLD CAR", rect((0, 0), (1, 1)), 30)], active=False))
