"""The water park's controls (all under Canvas/HUD, outside the walking controls of
Canvas/HUD/Controls, whose group the slide fades out during a ride): the slide button,
the ride's LEFT and RIGHT, and the ring shop's screen (its arrows, price, lock, Buy,
Select and the short-of-cash notice). All start hidden; the games show them."""
from ..ui import BLUE, GREEN, GREY, ORANGE, RED, button, full, rect, text, ui

SLIDE_BUTTON = "/Canvas/HUD/SlideButton"
SLIDE_CONTROLS = "/Canvas/HUD/SlideControls"
SHOP = "/Canvas/HUD/RingShop"


def shop():
    arrow = lambda name, label, x: ui(name, [rect((0.5, 0.5), (0.5, 0.5), (x, 0), (160, 160)),
                                            {"type": "Image", "sprite": "UISprite", "imageType": "Sliced",
                                             "color": list(GREY)}, {"type": "Button"}],
                                     [text("Label", label, full(), 72)])
    return ui("RingShop", [full()], [
        arrow("Left", "<", -700), arrow("Right", ">", 700),
        ui("PricePanel", [rect((0.5, 0), (0.5, 0), (0, 330), (360, 110)),
                          {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.6]}],
           [text("Price", "0", full(), 56, color=(1, 0.85, 0.2, 1))]),
        ui("Lock", [rect((0.5, 0.5), (0.5, 0.5), (0, 120), (120, 120)),
                    {"type": "Image", "sprite": "Knob", "color": [0.2, 0.2, 0.25, 0.85], "raycastTarget": False}]),
        button("Buy", "BUY", rect((0.5, 0), (0.5, 0), (-200, 170), (300, 130)), [], GREEN, size=52),
        button("Select", "SELECT", rect((0.5, 0), (0.5, 0), (200, 170), (300, 130)), [], BLUE, size=52),
        ui("Alert", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 160)),
                     {"type": "Image", "sprite": "Background", "imageType": "Sliced", "color": [0.5, 0.1, 0.1, 0.9]}],
           [text("Text", "Not enough cash!", full(), 56)], active=False)], active=False)


def add(h):
    h.items.append(button("SlideButton", "SLIDE", rect((1, 0), (1, 0), (-170, 420), (200, 200)), [], ORANGE,
                          active=False, size=44))
    h.items.append(ui("SlideControls", [full(), {"type": "CanvasGroup"}], [
        button("Left", "LEFT", rect((0, 0), (0, 0), (220, 220), (260, 220)), [], RED, size=48),
        button("Right", "RIGHT", rect((1, 0), (1, 0), (-220, 220), (260, 220)), [], RED, size=48)], active=False))
    h.items.append(shop())
