"""The water park's controls (under Canvas/HUD, outside the walking controls of
Canvas/HUD/Controls, whose group the slide fades out during a ride): the slide button
(top middle) and the ride's LEFT and RIGHT, bottom left where the stick is, which the
ride fades out.
And the ring shop's screen, a panel of its own (Canvas/RingShop: its arrows, price,
lock, Buy, Select, close and the short-of-cash notice). All start hidden; the games show them."""
from ..hooks import active
from ..ui import BLUE, GREEN, GREY, ORANGE, RED, button, full, rect, text, ui

SLIDE_BUTTON = "/Canvas/HUD/SlideButton"
SLIDE_CONTROLS = "/Canvas/HUD/SlideControls"
SHOP = "/Canvas/RingShop"
SHOP_CAMERA = "/Games/RingShop/ShopCamera"


def shop():
    arrow = lambda name, label, x: ui(name, [rect((0.5, 0.5), (0.5, 0.5), (x, 0), (160, 160)),
                                            {"type": "Image", "sprite": "UISprite", "imageType": "Sliced",
                                             "color": list(GREY)}, {"type": "Button"}],
                                     [text("Label", label, full(), 72)])
    return ui("RingShop", [full()], [
        arrow("Left", "<", -560), arrow("Right", ">", 560),
        ui("PricePanel", [rect((0.5, 0), (0.5, 0), (0, 330), (360, 110)),
                          {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0, 0, 0, 0.6]}],
           [text("Price", "0", full(), 56, color=(1, 0.85, 0.2, 1))]),
        ui("Lock", [rect((0.5, 0.5), (0.5, 0.5), (0, 120), (120, 120)),
                    {"type": "Image", "sprite": "Knob", "color": [0.2, 0.2, 0.25, 0.85], "raycastTarget": False}]),
        button("Buy", "BUY", rect((0.5, 0), (0.5, 0), (-200, 170), (300, 130)), [], GREEN, size=52),
        button("Select", "SELECT", rect((0.5, 0), (0.5, 0), (200, 170), (300, 130)), [], BLUE, size=52),
        # Leaves the shop without choosing (the choice stays what the last owned model made it).
        button("Close", "X", rect((1, 1), (1, 1), (-110, -250), (120, 120)),
               [active(SHOP, False), active(SHOP_CAMERA, False)], GREY, size=56),
        ui("Alert", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 160)),
                     {"type": "Image", "sprite": "Background", "imageType": "Sliced", "color": [0.5, 0.1, 0.1, 0.9]}],
           [text("Text", "Not enough cash!", full(), 56)], active=False)], active=False)


def add(h):
    # Top middle: clear of GO (a slide's top may show both), of the stick's reach and of
    # the games' buttons on both sides.
    h.items.append(button("SlideButton", "SLIDE", rect((0.5, 1), (0.5, 1), (0, -80), (260, 120)), [], ORANGE,
                          active=False, size=44))
    h.items.append(ui("SlideControls", [full(), {"type": "CanvasGroup"}], [
        button("Left", "LEFT", rect((0, 0), (0, 0), (130, 200), (200, 200)), [], RED, size=44),
        button("Right", "RIGHT", rect((0, 0), (0, 0), (330, 200), (180, 200)), [], RED, size=44)], active=False))
    h.panels.append(shop())
