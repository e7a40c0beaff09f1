"""The stables: the barn, the horse track, the paddock."""
import math

from ..geometry import sub, yaw_of
from ..mesh import Mesh, Solids, both
from .layout import ZONES, zone_objects, zone_spots
from .props import fence_line


# The horse track: a sand ring of two straights along X joined by half circles, round
# its centre; the ride (games/horse.py) holds the horse to its centre line.
TRACK_CENTRE, TRACK_STRAIGHT, TRACK_RADIUS, TRACK_WIDTH, TRACK_POINTS = (12, 0, 0), 36.0, 12.3, 6.0, 64


def track_line(n=TRACK_POINTS):
    """The track's centre line in the zone, from the west end of the south straight
    eastwards (the way the race runs), `n` points round."""
    return oval(TRACK_CENTRE[0], TRACK_CENTRE[2], TRACK_STRAIGHT, TRACK_RADIUS, n)


def oval(cx, cz, straight, radius, n):
    """Points round a running track: two straights along X joined by half circles."""
    pts = []
    per = n // 4
    for i in range(per):
        pts.append((cx - straight / 2 + straight * i / per, 0, cz - radius))
    for i in range(per):
        a = -math.pi / 2 + math.pi * i / per
        pts.append((cx + straight / 2 + math.cos(a) * radius, 0, cz + math.sin(a) * radius))
    for i in range(per):
        pts.append((cx + straight / 2 - straight * i / per, 0, cz + radius))
    for i in range(per):
        a = math.pi / 2 + math.pi * i / per
        pts.append((cx - straight / 2 + math.cos(a) * radius, 0, cz + math.sin(a) * radius))
    return pts


def build(out):
    mesh, solids = Mesh(), Solids()
    # The barn (west), open to the east, with stalls inside.
    bc, bw, bd, bh = (-34, 0, -12), 12.0, 22.0, 4.5
    t = 0.3
    for c, size in (((bc[0] - bw / 2, bh / 2, bc[2]), (t, bh, bd)),
                    ((bc[0], bh / 2, bc[2] - bd / 2), (bw, bh, t)),
                    ((bc[0], bh / 2, bc[2] + bd / 2), (bw, bh, t)),
                    ((bc[0] + bw / 2, bh / 2, bc[2] - bd / 2 + 2.5), (t, bh, 5.0)),
                    ((bc[0] + bw / 2, bh / 2, bc[2] + bd / 2 - 2.5), (t, bh, 5.0))):
        both(mesh, solids, "barn", c, size)
    mesh.box("barn", (bc[0] + bw / 2, bh - 0.6, bc[2]), (t, 1.2, bd - 10))
    for z in (-bd / 2 + 1.2, bd / 2 - 1.2):
        mesh.box("white", (bc[0] + bw / 2 + 0.17, bh / 2, bc[2] + z), (0.04, bh, 0.3))
    mesh.gable("roof", (bc[0], bh, bc[2]), bd + 1.0, bw + 1.2, 3.0, rot=(0, 90, 0), gable_colour="barn")
    solids.box((bc[0], bh + 1.0, bc[2]), (bw, 2.0, bd))
    for k in range(5):
        z = bc[2] - bd / 2 + 4.4 * (k + 0.5) + 0.0
        if k:
            both(mesh, solids, "wood", (bc[0] - bw / 2 + 2.0, 0.75, z - 2.2), (4.0, 1.5, 0.15))
        mesh.box("hay", (bc[0] - bw / 2 + 0.9, 0.35, z), (1.2, 0.7, 1.6))
        mesh.box("wood", (bc[0] - bw / 2 + 3.9, 0.5, z), (0.12, 1.0, 3.6))
    mesh.flat("hay", bc[0] - bw / 2, bc[2] - bd / 2, bc[0] + bw / 2, bc[2] + bd / 2, 0.02)
    for x, z in ((-25, -24), (-23, -24), (-24, -22.6), (-38, 14), (-36, 15)):
        mesh.cylinder("hay", (x, 0.6, z), 0.6, 1.2, seg=12, rot=(90, 0, 0))
        solids.box((x, 0.6, z), (1.2, 1.2, 1.2))
    # Track: sand ring, inner and outer rail fences; a gate to the barn side.
    tc, straight, r_mid, width = TRACK_CENTRE, TRACK_STRAIGHT, TRACK_RADIUS, TRACK_WIDTH
    n = TRACK_POINTS
    inner = oval(tc[0], tc[2], straight, r_mid - width / 2, n)
    outer = oval(tc[0], tc[2], straight, r_mid + width / 2, n)
    for i in range(n):
        j = (i + 1) % n
        a, b, c, d = inner[i], outer[i], outer[j], inner[j]
        mesh.quad("track", (a[0], 0.025, a[2]), (b[0], 0.025, b[2]), (c[0], 0.025, c[2]), (d[0], 0.025, d[2]), (0, 1, 0))
    for i in range(n):
        a, b = inner[i], inner[(i + 1) % n]
        mesh.tri("grass", (tc[0], 0.02, tc[2]), (a[0], 0.02, a[2]), (b[0], 0.02, b[2]), (0, 1, 0))
    gate = {52, 53}  # on the west bend, facing the way in
    for ring in (inner, outer):
        for i in range(n):
            if ring is outer and i in gate:
                continue
            a, b = ring[i], ring[(i + 1) % n]
            if i % 2 == 0 or (ring is outer and i - 1 in gate):
                mesh.box("white", (a[0], 0.6, a[2]), (0.14, 1.2, 0.14), (0, yaw_of(sub(b, a)), 0))
            for y in (0.55, 1.05):
                mesh.beam("white", (a[0], y, a[2]), (b[0], y, b[2]), (0.07, 0.12))
            solids.beam((a[0], 0.6, a[2]), (b[0], 0.6, b[2]), (0.14, 1.2))
    # Start line and a judges' box.
    s0, s1 = inner[n // 8], outer[n // 8]
    mesh.quad("white", (s0[0] - 0.3, 0.03, s0[2]), (s1[0] - 0.3, 0.03, s1[2]), (s1[0] + 0.3, 0.03, s1[2]),
              (s0[0] + 0.3, 0.03, s0[2]), (0, 1, 0))
    both(mesh, solids, "wood_light", (tc[0], 1.5, tc[2] - r_mid - width / 2 - 3.5), (5.0, 3.0, 3.0))
    mesh.box("barn", (tc[0], 3.2, tc[2] - r_mid - width / 2 - 3.5), (5.6, 0.4, 3.6))
    # Paddock with a water trough by the barn.
    fence_line(mesh, solids, (-30, 0, 14), (-30, 0, 24), "wood", 1.2)
    fence_line(mesh, solids, (-30, 0, 24), (-16, 0, 24), "wood", 1.2)
    fence_line(mesh, solids, (-16, 0, 24), (-16, 0, 14), "wood", 1.2)
    fence_line(mesh, solids, (-30, 0, 14), (-16, 0, 14), "wood", 1.2, gaps=((0.35, 0.65),))
    both(mesh, solids, "metal", (-23, 0.35, 22.5), (2.5, 0.7, 0.8))
    mesh.flat("water", -24.1, 22.25, -21.9, 22.75, 0.62)
    spots = zone_spots("Stables", {
        "TrackStart": ((s0[0] + s1[0]) / 2 - 1.5, 1, (s0[2] + s1[2]) / 2),
        "Barn": (bc[0] + bw / 2 + 2.5, 1, bc[2]),
        "Gate": ((outer[min(gate)][0] + outer[max(gate) + 1][0]) / 2, 1,
                 (outer[min(gate)][2] + outer[max(gate) + 1][2]) / 2),
    })
    return zone_objects(out, "Stables", ZONES["Stables"][0], mesh, solids, [spots])
