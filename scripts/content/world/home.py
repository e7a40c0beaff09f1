"""Home: the house (office corner, exercise room, a roof that can be switched off) and its garden."""
import math

from ..geometry import dot, lerp, sub
from ..mesh import Mesh, Solids, both
from ..scene import box_collider, obj, renderer
from .layout import ZONES, zone_objects, zone_spots
from . import traverse_props
from .props import bench, fence_line, tree


# The house: its centre (from the zone's origin), width, depth and wall height; the
# front door's opening along the front wall (as fractions from its west end), and the
# doorway that leaves (x0, x1), the wall's z and the lintel's underside, from the
# zone's origin (games/frontdoor.py hangs the door in it).
HOUSE = ((-12, 0, 6), 18.0, 12.0, 3.2)
FRONT_OPENING = (0.22, 0.22 + 2.4 / HOUSE[1])  # 2.4 m wide, like the garden door
FRONT_DOORWAY = ((HOUSE[0][0] - HOUSE[1] / 2 + FRONT_OPENING[0] * HOUSE[1],
                  HOUSE[0][0] - HOUSE[1] / 2 + FRONT_OPENING[1] * HOUSE[1]), HOUSE[0][2] - HOUSE[2] / 2, HOUSE[3] - 0.8)


def build(out):
    mesh, solids = Mesh(), Solids()
    hc, W, D, H = HOUSE
    t = 0.25

    def wall(x0, z0, x1, z1, openings=(), colour="cream"):
        """A wall from (x0, z0) to (x1, z1) in house space, with door openings (t0, t1) along it."""
        a, b = (hc[0] + x0, 0, hc[2] + z0), (hc[0] + x1, 0, hc[2] + z1)
        length = math.sqrt(dot(sub(b, a), sub(b, a)))
        t_prev = 0.0
        for o0, o1 in sorted(openings) + [(1.0, 1.0)]:
            if o0 > t_prev:
                pa, pb = lerp(a, b, t_prev), lerp(a, b, o0)
                mesh.beam(colour, (pa[0], H / 2, pa[2]), (pb[0], H / 2, pb[2]), (t, H))
                solids.beam((pa[0], H / 2, pa[2]), (pb[0], H / 2, pb[2]), (t, H))
            if o1 < 1.0:
                pa, pb = lerp(a, b, o0), lerp(a, b, o1)
                mesh.beam(colour, (pa[0], H - 0.4, pa[2]), (pb[0], H - 0.4, pb[2]), (t, 0.8))
            t_prev = o1
        return length

    wall(-W / 2, -D / 2, W / 2, -D / 2, openings=(FRONT_OPENING,))    # front (south) with the front door
    wall(-W / 2, D / 2, W / 2, D / 2)                                    # back
    wall(-W / 2, -D / 2, -W / 2, D / 2)                                  # west
    wall(W / 2, -D / 2, W / 2, D / 2, openings=((0.4, 0.6),))           # east: garden door
    wall(0, -D / 2, 0, D / 2, openings=((0.15, 0.3),), colour="white")  # between the two rooms
    # Windows and doors drawn on the outside.
    for x in (-6.5, -1.5, 2.5, 6.5):
        mesh.box("glass", (hc[0] + x, 1.7, hc[2] + D / 2 + 0.14), (1.6, 1.2, 0.03))
    for x in (1.5, 6.5):
        mesh.box("glass", (hc[0] + x, 1.7, hc[2] - D / 2 - 0.14), (1.6, 1.2, 0.03))
    mesh.box("glass", (hc[0] - W / 2 - 0.14, 1.7, hc[2]), (0.03, 1.2, 2.0))
    mesh.flat("wood_light", hc[0] - W / 2, hc[2] - D / 2, hc[0], hc[2] + D / 2, 0.02)
    mesh.flat("tile", hc[0], hc[2] - D / 2, hc[0] + W / 2, hc[2] + D / 2, 0.02)
    # The office corner (north-west of the west room).
    ox, oz = hc[0] - 6.5, hc[2] + 4.6
    both(mesh, solids, "wood", (ox, 0.74, oz), (1.8, 0.06, 0.8))
    for sx in (-0.8, 0.8):
        mesh.box("wood", (ox + sx, 0.37, oz), (0.08, 0.74, 0.7))
    solids.box((ox, 0.37, oz), (1.8, 0.74, 0.8))
    mesh.box("dark", (ox, 1.1, oz + 0.2), (0.9, 0.55, 0.05))
    mesh.box("screen", (ox, 1.1, oz + 0.17), (0.8, 0.46, 0.02))
    mesh.box("dark", (ox, 0.8, oz + 0.2), (0.1, 0.1, 0.1))
    mesh.box("dark", (ox - 0.1, 0.78, oz - 0.15), (0.5, 0.02, 0.18))
    chair = (ox, 0, oz - 0.9)
    mesh.box("blue", (chair[0], 0.48, chair[2]), (0.55, 0.08, 0.55))
    mesh.box("blue", (chair[0], 0.85, chair[2] - 0.26), (0.55, 0.65, 0.06))
    mesh.cylinder("dark", (chair[0], 0.22, chair[2]), 0.04, 0.44, seg=6)
    solids.box((chair[0], 0.45, chair[2]), (0.55, 0.9, 0.55))
    shelf_x = hc[0] - W / 2 + 0.45
    both(mesh, solids, "wood", (shelf_x, 1.0, hc[2] + 2.2), (0.5, 2.0, 1.6))
    book = ["red", "blue", "green", "yellow", "purple", "orange"]
    for row in range(3):
        for k in range(6):
            mesh.box(book[(row + k) % 6], (shelf_x + 0.27, 0.45 + row * 0.6, hc[2] + 1.65 + k * 0.22), (0.05, 0.4, 0.18))
    mesh.flat("purple", hc[0] - 6, hc[2] - 3, hc[0] - 2, hc[2] + 1, 0.03)
    # The sofa against the front wall, east of the front door's swing.
    both(mesh, solids, "green", (hc[0] - 1.25, 0.4, hc[2] - 4.6), (2.0, 0.8, 0.9))
    mesh.box("green", (hc[0] - 1.25, 0.9, hc[2] - 5.0), (2.0, 0.6, 0.2))
    # The exercise room (east room).
    ex = hc[0] + 4.5
    mesh.box("mat", (ex, 0.04, hc[2] + 2.5), (2.0, 0.04, 1.0))
    mesh.box("mat", (ex + 2.6, 0.04, hc[2] + 2.5), (2.0, 0.04, 1.0))
    tx, tz = hc[0] + 7.2, hc[2] - 3.0
    both(mesh, solids, "dark", (tx, 0.15, tz), (0.9, 0.3, 2.0))
    mesh.box("rubber", (tx, 0.31, tz), (0.7, 0.02, 1.8))
    for sx in (-0.42, 0.42):
        mesh.box("metal", (tx + sx, 0.75, tz + 0.9), (0.06, 1.2, 0.06))
    mesh.box("dark", (tx, 1.35, tz + 0.9), (0.9, 0.3, 0.2))
    solids.box((tx, 0.75, tz + 0.9), (0.9, 1.5, 0.2))
    rack_x, rack_z = hc[0] + 1.2, hc[2] + 5.3
    both(mesh, solids, "metal", (rack_x + 1.0, 0.5, rack_z), (2.0, 0.08, 0.5))
    for k in range(5):
        mesh.cylinder("rubber", (rack_x + 0.2 + k * 0.4, 0.62, rack_z), 0.1, 0.18, seg=8, rot=(0, 0, 90))
    for sx in (0.05, 1.95):
        mesh.box("metal", (rack_x + sx, 0.25, rack_z), (0.06, 0.5, 0.4))
    solids.box((rack_x + 1.0, 0.3, rack_z), (2.0, 0.6, 0.5))
    bag = (hc[0] + 7.8, 0, hc[2] + 4.6)
    mesh.cylinder("red", (bag[0], 1.4, bag[2]), 0.3, 1.1, seg=10)
    mesh.box("metal", (bag[0], 2.3, bag[2]), (0.06, 0.7, 0.06))
    mesh.box("metal", (bag[0] + 0.6, 2.65, bag[2]), (1.3, 0.06, 0.06))
    solids.box((bag[0], 1.4, bag[2]), (0.6, 1.1, 0.6))
    mesh.sphere("pink", (hc[0] + 2.0, 0.35, hc[2] - 3.5), 0.35, seg=10, rings=8)
    mesh.box("screen", (hc[0] + 0.16, 1.6, hc[2] + 2.5), (0.02, 1.6, 3.0))   # wall mirror
    # The roof on its own object, so a view inside can switch it off.
    roof = Mesh()
    roof.gable("roof", (0, 0, 0), W + 0.8, D + 1.0, 2.6, gable_colour="cream")
    roof_obj = obj("Roof", (hc[0], H, hc[2]), components=[
        renderer(roof.write(out, "HomeRoof"), roof.materials()), box_collider((W, 1.2, D), (0, 0.6, 0))])
    # The garden to the east and south: fence, lawn, beds, trees, a path.
    gx0, gx1, gz0, gz1 = -28, 28, -23, 23
    mesh.flat("patio", hc[0] - 1.4 + W / 2, hc[2] - 1.2, gx1, hc[2] + 1.2, 0.025)
    mesh.flat("patio", hc[0] - W / 2 + 3.8, gz0, hc[0] - W / 2 + 5.6, hc[2] - D / 2, 0.025)
    fence_line(mesh, solids, (gx0, 0, gz0), (gx1, 0, gz0), "white", 0.9, gaps=((0.19, 0.25),))
    fence_line(mesh, solids, (gx0, 0, gz1), (gx1, 0, gz1), "white", 0.9)
    fence_line(mesh, solids, (gx0, 0, gz0), (gx0, 0, gz1), "white", 0.9)
    fence_line(mesh, solids, (gx1, 0, gz0), (gx1, 0, gz1), "white", 0.9, gaps=((0.55, 0.71),))
    flowers = ["red", "yellow", "pink", "purple", "orange", "white"]
    beds = []
    for bx, bz in ((6, 14), (14, 14), (6, -12), (14, -12)):
        mesh.box("brown", (bx, 0.12, bz), (5.0, 0.24, 1.6))
        solids.box((bx, 0.12, bz), (5.0, 0.24, 1.6))
        for k in range(10):
            fx = bx - 2.2 + (k % 5) * 1.1
            fz = bz - 0.4 + (k // 5) * 0.8
            mesh.cylinder("green", (fx, 0.4, fz), 0.03, 0.35, seg=4, caps=False)
            mesh.sphere(flowers[(k + bx) % len(flowers)], (fx, 0.62, fz), 0.16, seg=6, rings=4)
        beds.append((bx, bz))
    for x, z, s, kind in ((22, 18, 1.0, 0), (22, -6, 0.9, 1), (-24, -18, 1.0, 0), (20, -18, 0.8, 0)):
        tree(mesh, solids, x, z, s, kind)
    bench(mesh, solids, 10, 2.5, 180)
    # A garden shed and a swing.
    both(mesh, solids, "wood", (-22, 1.1, 18), (3.0, 2.2, 2.6))
    mesh.gable("roof", (-22, 2.2, 18), 3.4, 3.0, 1.0)
    mesh.box("door", (-22, 0.9, 16.68), (0.9, 1.8, 0.04))
    for sx in (-1.2, 1.2):
        mesh.beam("red", (2 + sx, 0, -3.2), (2 + sx, 2.6, -2.5), (0.1, 0.1))
        mesh.beam("red", (2 + sx, 0, -1.8), (2 + sx, 2.6, -2.5), (0.1, 0.1))
        solids.box((2 + sx, 1.3, -2.5), (0.2, 2.6, 1.6))
    mesh.box("red", (2, 2.6, -2.5), (2.6, 0.1, 0.1))
    mesh.box("yellow", (2, 0.5, -2.5), (0.6, 0.06, 0.3))
    for sx in (-0.28, 0.28):
        mesh.box("dark", (2 + sx, 1.55, -2.5), (0.02, 2.1, 0.02))
    spots = zone_spots("Home", {
        "FrontDoor": (hc[0] - W / 2 + 4.7, 1, hc[2] - D / 2 - 1.5),
        "Office": (ox, 1, oz - 1.6),
        "Exercise": (ex + 1.3, 1, hc[2] + 1.2),
        "Treadmill": (tx, 1.3, tz - 0.2),
        "FlowerBed": (beds[0][0], 1, beds[0][1] - 1.6),
    })
    house = obj("House", children=[roof_obj, traverse_props.baby(out)])
    return zone_objects(out, "Home", ZONES["Home"][0], mesh, solids, [house, spots])
