"""The horse ride's controls: RUN (held, left, over the stick) and JUMP (top right, by
the cash bar: the only room on the right clear of every other button of the HUD; usable
only while RUN is held) under
Canvas/HUD/Controls/Horse, hidden until the ride goes live; and the horse's attribute
panel, Canvas/HorsePanel, on the canvas beside the HUD (the HUD fades out while it is
up): three attribute lines, the ride's price, BACK and SELECT. The horse's offer
(games/horse.py) binds them all from its code."""
from ..ui import GREEN, GREY, ORANGE, button, full, rect, text, ui

# What a ride costs: the panel shows it and the offer charges it.
PRICE = 300
ATTRIBUTES = ["Speed: 9 / 10", "Jumping: 7 / 10", "Stamina: 8 / 10"]
PANEL = "Canvas/HorsePanel"
WINDOW = PANEL + "/Window"


def panel():
    lines = [text("Attribute%d" % i, "", rect((0, 1), (1, 1), (0, -190 - 80 * i), (-80, 70)), 44, "MiddleLeft")
             for i in range(3)]
    return ui("HorsePanel", [full()], [
        ui("Window", [rect((1, 0.5), (1, 0.5), (-370, 0), (640, 760)),
                      {"type": "Image", "sprite": "Background", "imageType": "Sliced",
                       "color": [0.12, 0.16, 0.3, 0.94]}],
           [text("Title", "YOUR HORSE", rect((0, 1), (1, 1), (0, -80), (0, 100)), 60, color=(1, 0.85, 0.2, 1))] +
           lines +
           [text("Price", "A ride: %d cash" % PRICE, rect((0, 1), (1, 1), (0, -470), (-80, 80)), 46,
                 color=(1, 0.9, 0.3, 1)),
            button("Back", "BACK", rect((0.5, 0), (0.5, 0), (-150, 110), (240, 110)), [], GREY),
            button("Select", "SELECT", rect((0.5, 0), (0.5, 0), (150, 110), (240, 110)), [], GREEN)])],
        active=False)


def add(h):
    jump = button("Jump", "JUMP", rect((1, 0), (1, 0), (-465, 990), (190, 140)), [], ORANGE, size=48)
    next(c for c in jump["components"] if c["type"] == "Button")["interactable"] = False
    h.controls.append(ui("Horse", [full()], [
        button("Run", "RUN", rect((0, 0), (0, 0), (250, 560), (260, 200)), [], GREEN, size=52),
        jump], active=False))
    h.panels.append(panel())
