"""How the boy and the girl look: their colours and the four outfit rows the dressing
screen sells: on the head Hair0..Hair2 (Hair0 shown), Glasses0..Glasses2 (none shown)
and Eyes0..Eyes2 (Eyes0 shown); on the hips Diapers0..Diapers2 (Diapers0 shown). A new
item is one more object in its row, named like its kind, and one more price in PRICES.
The swimwear the water park's changing hut puts on is here too."""
from ..scene import obj, renderer

LOOKS = {
    "Boy": {"skin": (0.96, 0.78, 0.62), "hair": (0.30, 0.18, 0.10), "shirt": (0.20, 0.50, 0.90),
            "legs": (0.20, 0.26, 0.45), "shoes": (0.90, 0.30, 0.20), "accent": (0.95, 0.85, 0.25)},
    "Girl": {"skin": (0.93, 0.74, 0.60), "hair": (0.55, 0.30, 0.12), "shirt": (0.95, 0.40, 0.62),
             "legs": (0.97, 0.97, 0.97), "shoes": (0.55, 0.30, 0.80), "accent": (0.98, 0.85, 0.20)},
}
DARK = (0.08, 0.08, 0.10)

# The rows by the dressing screen's tab order: (kind, folder under Model, items).
ROWS = (("Hair", "Hips/Spine/Head", 3), ("Glasses", "Hips/Spine/Head", 3), ("Eyes", "Hips/Spine/Head", 3),
        ("Diapers", "Hips", 3))
# What the character screen asks for each kid, by carousel order: the boy is free and
# a fresh install's 500 buys the girl.
CHARACTER_PRICES = {"Boy": 0, "Girl": 300}
# Item prices by row; item 0 of each row comes free. A fresh install's 500 buys any
# one item but not the dearest two together.
PRICES = {"Hair": [0, 100, 200], "Glasses": [0, 150, 300], "Eyes": [0, 250, 400], "Diapers": [0, 120, 350]}
# What the changing hut swaps: the torso's and the sleeves' shirt for a swimsuit, the
# pelvis for swim trunks (or a swimsuit), goggles on, the badge (and the girl's skirt) off.
SWIM = {"Boy": (0.1, 0.65, 0.75), "Girl": (0.95, 0.55, 0.15)}


def row_paths(kind):
    """The paths of a row's items below Model."""
    for name, folder, count in ROWS:
        if name == kind:
            return ["%s/%s%d" % (folder, kind, i) for i in range(count)]
    raise ValueError("no outfit row %s" % kind)


def colour(c):
    return [{"color": [c[0], c[1], c[2], 1]}]


def part(name, mesh, pos, scale, c, rot=None, active=None):
    """One shape of the figure: a built-in mesh in one colour."""
    return obj(name, pos, rot, scale=scale, components=[renderer(mesh, colour(c))], active=active)


def hair_styles(who):
    look = LOOKS[who]
    hair, accent = look["hair"], look["accent"]
    if who == "Girl":
        hair0 = [part("Cap", "Sphere", (0, 0.23, -0.04), (0.37, 0.3, 0.36), hair),
                 part("Back", "Sphere", (0, 0.1, -0.09), (0.36, 0.34, 0.26), hair),
                 part("Ponytail", "Capsule", (0, 0.05, -0.22), (0.12, 0.16, 0.12), hair, rot=(-20, 0, 0)),
                 part("Bow", "Cube", (0, 0.23, -0.18), (0.18, 0.08, 0.05), accent)]
        hair1 = [part("Cap", "Sphere", (0, 0.23, -0.04), (0.37, 0.3, 0.36), hair),
                 part("BunL", "Sphere", (-0.17, 0.3, -0.02), (0.12, 0.12, 0.12), hair),
                 part("BunR", "Sphere", (0.17, 0.3, -0.02), (0.12, 0.12, 0.12), hair)]
        hair2 = [part("Cap", "Sphere", (0, 0.23, -0.04), (0.38, 0.31, 0.37), (0.95, 0.80, 0.35)),
                 part("Long", "Capsule", (0, -0.02, -0.12), (0.34, 0.2, 0.16), (0.95, 0.80, 0.35))]
    else:
        hair0 = [part("Cap", "Sphere", (0, 0.25, -0.03), (0.36, 0.22, 0.36), hair),
                 part("Fringe", "Cube", (0, 0.28, 0.13), (0.26, 0.06, 0.08), hair, rot=(-20, 0, 0))]
        hair1 = [part("Cap", "Sphere", (0, 0.25, -0.03), (0.36, 0.22, 0.36), (0.10, 0.08, 0.08)),
                 part("Spike", "Capsule", (0, 0.33, 0.02), (0.08, 0.08, 0.16), (0.10, 0.08, 0.08), rot=(-60, 0, 0))]
        hair2 = [part("Crown", "Sphere", (0, 0.24, -0.01), (0.37, 0.22, 0.37), (0.85, 0.15, 0.15)),
                 part("Peak", "Cube", (0, 0.24, 0.19), (0.26, 0.03, 0.16), (0.85, 0.15, 0.15))]
    return hair0, hair1, hair2


def glasses(name, c, active):
    return obj(name, active=active, children=[
        part("LensL", "Cylinder", (-0.07, 0.19, 0.165), (0.09, 0.01, 0.09), c, rot=(90, 0, 0)),
        part("LensR", "Cylinder", (0.07, 0.19, 0.165), (0.09, 0.01, 0.09), c, rot=(90, 0, 0)),
        part("Bridge", "Cube", (0, 0.2, 0.17), (0.06, 0.015, 0.015), c),
    ])


def eyes(name, c, size, active):
    return obj(name, active=active, children=[
        part("EyeL", "Sphere", (-0.07, 0.19, 0.15), (size, size * 1.2, size * 0.6), c),
        part("EyeR", "Sphere", (0.07, 0.19, 0.15), (size, size * 1.2, size * 0.6), c),
    ])


def head_items(who):
    """The outfit items under Head, in order."""
    hair0, hair1, hair2 = hair_styles(who)
    return [
        obj("Hair0", children=hair0),
        obj("Hair1", active=False, children=hair1),
        obj("Hair2", active=False, children=hair2),
        glasses("Glasses0", DARK, False),
        glasses("Glasses1", (0.85, 0.2, 0.5), False),
        glasses("Glasses2", (0.95, 0.75, 0.1), False),
        eyes("Eyes0", DARK, 0.05, None),
        eyes("Eyes1", (0.15, 0.35, 0.75), 0.055, False),
        eyes("Eyes2", (0.2, 0.6, 0.3), 0.06, False),
        obj("Goggles", active=False, children=[
            part("Strap", "Cylinder", (0, 0.25, -0.01), (0.37, 0.02, 0.37), SWIM[who]),
            part("LensL", "Sphere", (-0.07, 0.25, 0.16), (0.08, 0.06, 0.04), (0.6, 0.85, 0.95)),
            part("LensR", "Sphere", (0.07, 0.25, 0.16), (0.08, 0.06, 0.04), (0.6, 0.85, 0.95))]),
    ]


def diapers(name, c, band, active):
    """Padded shorts over the pelvis, with a waistband."""
    return obj(name, active=active, children=[
        part("Pad", "Capsule", (0, -0.02, 0), (0.35, 0.13, 0.23), c),
        part("Band", "Cylinder", (0, 0.06, 0), (0.35, 0.02, 0.23), band),
    ])


def hip_items(who):
    """The diapers row under Hips, in order."""
    return [
        diapers("Diapers0", (0.97, 0.97, 0.97), (0.55, 0.75, 0.95), None),
        diapers("Diapers1", (0.6, 0.8, 0.98), (0.97, 0.97, 0.97), False),
        diapers("Diapers2", (0.98, 0.85, 0.3), (0.9, 0.4, 0.3), False),
    ]
