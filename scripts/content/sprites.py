"""Draws the game's UI icons into assets/sprites/ as PNG files.

Every icon is white on a transparent background, so the scenes tint it with the
Image colour. Shapes are described as point tests and drawn with 4 x 4 samples a
pixel for smooth edges; the same script always writes the same files.
Run it again after changing an icon: scripts/make-sprites
"""
import math

SAMPLES = 4


def render(out, name, size, inside, soft=None):
    """inside(x, y) -> bool on the unit square (y down); soft(x, y) -> alpha 0..1 instead."""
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
    out.png("sprites/%s.png" % name, size, size, rows)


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
