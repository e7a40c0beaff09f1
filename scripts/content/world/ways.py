"""The build's check that no solid prop stands on a way of places.json: the line a
player walks along a level leg of a way (from 0.4 m above the feet, a step it takes
without noticing, up to its head) goes through no box of any zone's props. Passing
close by a prop is fine (the player slides along it); standing in the way is not.
Legs that climb (onto a roof, up stairs or a ramp) are left to the end-to-end routes,
and so are climbable walls, which are there to be climbed."""
import math

from .. import places
from ..geometry import dot, sub

RADIUS = 0.0     # the line itself: a prop it goes into stands in the way
STEP = 0.4       # what the player steps up onto without noticing
HEAD = 0.8       # above the pivot
SAMPLE = 0.25    # metres between the points tested along a leg


def _distance_to_box(p, center, size, m):
    d = sub(p, center)
    # m's columns are the box's axes in world space.
    local = [m[0][k] * d[0] + m[1][k] * d[1] + m[2][k] * d[2] for k in range(3)]
    out = [max(0.0, abs(local[k]) - size[k] / 2) for k in range(3)]
    return math.sqrt(dot(out, out))


def check(props):
    """props: (zone, origin, Solids) of every zone. Raises naming the first blocked leg."""
    boxes = []
    for zone, origin, solids in props:
        for c, size, m in solids.boxes:
            world = (c[0] + origin[0], c[1] + origin[1], c[2] + origin[2])
            reach = math.sqrt(dot(size, size)) / 2
            boxes.append((zone, world, size, m, reach))
    for a_name, b_name in places.legs():
        a, b = places.at(a_name), places.at(b_name)
        if abs(a[1] - b[1]) > 0.05:
            continue
        length = math.hypot(b[0] - a[0], b[2] - a[2])
        lo = (min(a[0], b[0]), min(a[2], b[2]))
        hi = (max(a[0], b[0]), max(a[2], b[2]))
        near = [bx for bx in boxes if lo[0] - bx[4] - RADIUS <= bx[1][0] <= hi[0] + bx[4] + RADIUS and
                lo[1] - bx[4] - RADIUS <= bx[1][2] <= hi[1] + bx[4] + RADIUS]
        n = max(1, int(length / SAMPLE))
        feet = a[1] - 1
        heights = [feet + STEP + RADIUS + k * 0.25 for k in range(int((1 + HEAD - STEP - 2 * RADIUS) / 0.25) + 1)]
        for i in range(n + 1):
            t = i / n
            x, z = a[0] + (b[0] - a[0]) * t, a[2] + (b[2] - a[2]) * t
            for y in heights:
                for zone, c, size, m, _ in near:
                    if _distance_to_box((x, y, z), c, size, m) <= RADIUS:
                        raise ValueError("the way from %s to %s runs into a solid prop of %s at %s (size %s): move "
                                         "the prop or the way in places.json" %
                                         (a_name, b_name, zone, [round(v, 2) for v in c], [round(v, 2) for v in size]))
