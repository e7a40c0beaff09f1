"""UI objects as data: rect transforms, texts, buttons, windows and panels on the
1920 x 1080 reference canvas."""
GREEN = (0.2, 0.7, 0.3, 1)
BLUE = (0.2, 0.5, 0.9, 1)
ORANGE = (0.95, 0.55, 0.1, 1)
GREY = (0.45, 0.45, 0.5, 1)
RED = (0.85, 0.25, 0.2, 1)


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full():
    return rect((0, 0), (1, 1))


def ui(name, comps, children=None, active=True):
    o = {"name": name, "layer": "UI"}
    if not active:
        o["active"] = False
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def text(name, s, r, size=40, align="MiddleCenter", color=(1, 1, 1, 1)):
    return ui(name, [r, {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": list(color),
                         "raycastTarget": False}])


def cash_label(label):
    # The label follows the stored balance whatever changes it (a win, a reward, a buy).
    label["components"].append({"type": "CashLabel"})
    return label


def button(name, label, r, clicks, color=ORANGE, active=True, size=40):
    return ui(name, [r, {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": list(color)},
                     {"type": "Button", "onClick": clicks}],
              [text("Label", label, full(), size)], active)


def hold_button(name, label, r, virtual, color, size=40, active=True):
    """Held like a key (VirtualButton) with a button's press tint; no click action."""
    b = button(name, label, r, [], color, active, size)
    b["components"].append({"type": "VirtualButton", "buttonName": virtual})
    return b


def key_button(name, label, r, key, color, size=40):
    """Held like the kit key `key` while a finger is on it; starts hidden."""
    b = button(name, label, r, [], color, active=False, size=size)
    b["components"].append({"type": "KeyButton", "keyCode": key})
    return b


def window(title, body, buttons, size=(1000, 600)):
    """A centred window (fits 4:3: 1440 units wide) with its title, body and buttons."""
    kids = [text("Title", title, rect((0, 1), (1, 1), (0, -70), (0, 100)), 64, color=(1, 0.85, 0.2, 1))]
    kids += body
    kids += buttons
    return [ui("Window", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), size),
                          {"type": "Image", "sprite": "Background", "imageType": "Sliced",
                           "color": [0.12, 0.16, 0.3, 0.96]}], kids)]


def panel(name, title, body, buttons, size=(1000, 600), active=False):
    """A dimmed full screen that catches touches, with a window on it."""
    return ui(name, [full(), {"type": "Image", "color": [0, 0, 0, 0.6]}], window(title, body, buttons, size), active)


def row_buttons(specs, y=60, w=280, h=110, gap=40):
    n = len(specs)
    total = n * w + (n - 1) * gap
    out = []
    for i, (name, label, clicks, color) in enumerate(specs):
        x = -total / 2 + w / 2 + i * (w + gap)
        out.append(button(name, label, rect((0.5, 0), (0.5, 0), (x, y + h / 2), (w, h)), clicks, color))
    return out
