"""Draws the game's UI icons into assets/sprites/ as PNG files.

Every icon is white on a transparent background, so the scenes tint it with the
Image colour. Shapes are described as point tests and drawn with 4 x 4 samples a
pixel for smooth edges; the same script always writes the same files.
Run it again after changing an icon: scripts/make-sprites
"""
import math

SAMPLES = 4


def render(out, name, size, inside, soft=None, folder="sprites"):
    """inside(x, y) -> bool on the unit square (y down); soft(x, y) -> alpha 0..1 instead.
    Into sprites/ (UI pictures) or textures/ (pictures drawn in the world)."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            if soft:
                a = soft((px + 0.5) / size, (py + 0.5) / size)
            else:
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        x = (px + (sx + 0.5) / SAMPLES) / size
                        y = (py + (sy + 0.5) / SAMPLES) / size
                        hits += 1 if inside(x, y) else 0
                a = hits / (SAMPLES * SAMPLES)
            row += [255, 255, 255, int(round(255 * max(0.0, min(1.0, a))))]
        rows.append(row)
    out.png("%s/%s.png" % (folder, name), size, size, rows)


def box(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def rounded_box(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return box(x, y, x0, y0, x1, y1) and (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(x, y, cx, cy, r0, r1):
    d = math.hypot(x - cx, y - cy)
    return r0 <= d <= r1


def speaker(x, y):
    # A box and a cone opening to the right.
    if box(x, y, 0.14, 0.38, 0.32, 0.62):
        return True
    if 0.30 <= x <= 0.52:
        half = 0.12 + (x - 0.30) / 0.22 * 0.24
        return abs(y - 0.5) <= half
    return False


def sound_on(x, y):
    if speaker(x, y):
        return True
    angle = math.degrees(math.atan2(y - 0.5, x - 0.50))
    if abs(angle) > 50:
        return False
    return ring(x, y, 0.50, 0.5, 0.12, 0.18) or ring(x, y, 0.50, 0.5, 0.25, 0.31)


def sound_off(x, y):
    if speaker(x, y):
        return True
    # A cross to the right of the cone.
    u, v = x - 0.75, y - 0.5
    if abs(u) > 0.15 or abs(v) > 0.15:
        return False
    return abs(u - v) <= 0.045 or abs(u + v) <= 0.045


def padlock(x, y):
    body = rounded_box(x, y, 0.20, 0.44, 0.80, 0.90, 0.07)
    keyhole = math.hypot(x - 0.5, y - 0.62) <= 0.06 or box(x, y, 0.47, 0.62, 0.53, 0.76)
    if body:
        return not keyhole
    # The shackle: a half ring above the body with straight legs down to it.
    if y <= 0.30:
        return ring(x, y, 0.5, 0.30, 0.14, 0.22)
    return box(x, y, 0.28, 0.30, 0.36, 0.46) or box(x, y, 0.64, 0.30, 0.72, 0.46)


def play_arrow(x, y):
    if x < 0.30 or x > 0.78:
        return False
    half = 0.30 * (0.78 - x) / 0.48
    return abs(y - 0.5) <= half


def back_arrow(x, y):
    if box(x, y, 0.40, 0.42, 0.80, 0.58):
        return True
    if 0.18 <= x <= 0.46:
        half = 0.30 * (x - 0.18) / 0.28
        return abs(y - 0.5) <= half
    return False


def star(x, y):
    u, v = x - 0.5, 0.52 - y
    r = math.hypot(u, v)
    a = math.atan2(v, u) - math.pi / 2
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = 0.20 + 0.26 * abs(1 - 2 * k) ** 1.6
    return r <= edge


def glow(x, y):
    # A soft halo that fades out towards the edges, for the selection highlight.
    u = abs(x - 0.5) * 2
    v = abs(y - 0.5) * 2
    d = max(u, v)
    return max(0.0, 1.0 - d) ** 1.5


def heart(x, y):
    # Two round lobes over a point.
    if (x - 0.33) ** 2 + (y - 0.36) ** 2 <= 0.04 or (x - 0.67) ** 2 + (y - 0.36) ** 2 <= 0.04:
        return True
    return 0.36 <= y <= 0.86 and abs(x - 0.5) <= (0.86 - y) * 0.7


def cross_hair(x, y):
    # A ring with four ticks and a dot in the middle.
    d = math.hypot(x - 0.5, y - 0.5)
    if 0.30 <= d <= 0.36 or d <= 0.045:
        return True
    return (abs(x - 0.5) <= 0.025 and 0.1 <= abs(y - 0.5) <= 0.26) or \
        (abs(y - 0.5) <= 0.025 and 0.1 <= abs(x - 0.5) <= 0.26)


# ---- the animal shelter's pictures: the dog, its bowl, the brush and the vet's tools ----

def dog_face(x, y):
    # A round head with floppy ears and a muzzle; eyes and nose left out.
    head = (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.30 ** 2
    ears = any((x - cx) ** 2 / 0.012 + (y - 0.52) ** 2 / 0.05 <= 1 for cx in (0.2, 0.8))
    muzzle = (x - 0.5) ** 2 / 0.03 + (y - 0.72) ** 2 / 0.015 <= 1
    eyes = any((x - cx) ** 2 + (y - 0.43) ** 2 <= 0.035 ** 2 for cx in (0.39, 0.61))
    nose = (x - 0.5) ** 2 / 0.004 + (y - 0.62) ** 2 / 0.002 <= 1
    return (head or ears or muzzle) and not eyes and not nose


def bowl(x, y):
    # A bowl heaped with food, seen from the side.
    food = (x - 0.5) ** 2 / 0.10 + (y - 0.52) ** 2 / 0.02 <= 1 and y <= 0.56
    body = 0.56 <= y <= 0.80 and abs(x - 0.5) <= 0.36 - (y - 0.56) * 0.5
    return food or body


def brush(x, y):
    # A scrubbing brush: a handle over a block with bristles.
    handle = rounded_box(x, y, 0.30, 0.18, 0.70, 0.36, 0.08) and not rounded_box(x, y, 0.38, 0.23, 0.62, 0.31, 0.03)
    block = rounded_box(x, y, 0.16, 0.36, 0.84, 0.56, 0.05)
    bristles = 0.56 <= y <= 0.80 and 0.18 <= x <= 0.82 and int((x - 0.18) / 0.05) % 2 == 0
    return handle or block or bristles


def ice_pack(x, y):
    # A soft pack with a cap, and a snowflake cut out of it.
    pack = rounded_box(x, y, 0.18, 0.28, 0.82, 0.86, 0.14)
    cap = rounded_box(x, y, 0.40, 0.14, 0.60, 0.30, 0.03)
    u, v = x - 0.5, y - 0.57
    flake = math.hypot(u, v) <= 0.2 and min(abs(u), abs(v), abs(u - v) / 1.4, abs(u + v) / 1.4) <= 0.025
    return (pack or cap) and not flake


def cotton(x, y):
    # A round pad with a puffy edge.
    a = math.atan2(y - 0.5, x - 0.5)
    return math.hypot(x - 0.5, y - 0.5) <= 0.34 + 0.025 * math.cos(8 * a)


def cotton_soaked(x, y):
    # The pad with a drop of ointment soaked into it.
    drop = (x - 0.5) ** 2 + (y - 0.56) ** 2 <= 0.13 ** 2 or (abs(x - 0.5) <= (y - 0.28) * 0.5 and 0.28 <= y <= 0.5)
    return cotton(x, y) and not drop or ((x - 0.5) ** 2 + (y - 0.56) ** 2 <= 0.08 ** 2)


def bandage(x, y):
    # A rolled bandage with its loose end.
    roll = (x - 0.38) ** 2 + (y - 0.5) ** 2 <= 0.26 ** 2 and (x - 0.38) ** 2 + (y - 0.5) ** 2 >= 0.07 ** 2
    tail = box(x, y, 0.38, 0.58, 0.88, 0.76)
    return roll or tail


def ointment(x, y):
    # A soft dab of ointment, thicker in the middle.
    d = math.hypot(x - 0.5, y - 0.5) * 2
    return max(0.0, 1.0 - d) ** 0.6


def jar(x, y):
    # The ointment jar: a lid over a round body.
    lid = rounded_box(x, y, 0.26, 0.16, 0.74, 0.30, 0.04)
    body = rounded_box(x, y, 0.20, 0.32, 0.80, 0.86, 0.12)
    label = box(x, y, 0.30, 0.50, 0.70, 0.68)
    return lid or (body and not label)


def build(out):
    render(out, "SoundOn", 128, sound_on)
    render(out, "SoundOff", 128, sound_off)
    render(out, "Lock", 128, padlock)
    render(out, "PlayIcon", 128, play_arrow)
    render(out, "BackIcon", 128, back_arrow)
    render(out, "Star", 128, star)
    render(out, "Glow", 64, None, soft=glow)
    render(out, "Heart", 128, heart)
    render(out, "CrossHair", 128, cross_hair)
    for name, shape in (("Dog", dog_face), ("Bowl", bowl), ("Brush", brush), ("IcePack", ice_pack),
                        ("Cotton", cotton), ("CottonSoaked", cotton_soaked), ("Bandage", bandage), ("Jar", jar)):
        render(out, name, 128, shape)
    # Dabbed on the hurt dog in the world (a SpriteRenderer), so a texture.
    render(out, "Ointment", 64, None, soft=ointment, folder="textures")
