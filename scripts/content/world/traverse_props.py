"""The props of getting around town, drawn into the zones that call them: the rope
hooks on the city's roofs and the rope down the tall tower's back (city.py); the car showroom, its car park, the junkyard and the stunt ramp over
the ditch on the east road (plaza.py); the baby at home (home.py). What carries a game
component lives in the gameplay scene (games/traverse.py): the cars, the wreck, and the
park's grip tower with its Target mark.

Nothing here draws from a zone's random generator, so these props move nothing else.
"""
import math

from .. import places
from ..characters.clips import base_clips
from ..characters.outfits import part
from ..mesh import Mesh, Solids, both
from ..scene import obj, renderer
from .layout import GROUND
from .props import fence_line

# Layers of their own: the rope's aim and the wall lift's aim see only these.
ROPE_HOOK = 13   # the hooks' catch zones (triggers the rope's aim finds)
GRIP_WALL = 14   # walls marked with Target for the wall lift
HOOK_CATCH = 0.8  # m, radius of a hook's catch zone round its ring
TOWER_MAST = 3.2  # m the tower top's hook stands above the roof, so a pull from the plaza clears the edge
EDGE_MAST = 2.5   # m on the other roofs

# The stunt ramp on the east road's north lane (world x along the road).
LANE = (-4.2, -1.2)                   # z from the south edge to the north edge
RAMP = (27.0, 33.0, 1.5)              # foot, top, height
RAMP_TOP_END = 34.0
DITCH = (34.0, 40.0)
DECK = (40.0, 43.5, 0.8)              # the landing deck: start, end, height
DECK_DOWN_END = 45.5


# ---- the city -------------------------------------------------------------------------

def rope_hook(mesh, solids, x, roof, z, mast, name):
    """A mast standing on a roof with a ring on top; its catch zone (a trigger on the
    rope's own layer) round the ring is what the rope's aim finds."""
    top = roof + mast
    mesh.cylinder("metal", (x, roof + mast / 2, z), 0.06, mast, seg=8)
    mesh.box("dark", (x, roof + 0.05, z), (0.5, 0.1, 0.5))
    mesh.cylinder("orange", (x, top, z), 0.28, 0.07, seg=14, rot=(90, 0, 0))
    mesh.sphere("yellow", (x, top + 0.32, z), 0.1, seg=6, rings=4)
    solids.box((x, roof + mast / 2, z), (0.14, mast, 0.14))
    return obj(name, (x, top, z), layer=ROPE_HOOK,
               components=[{"type": "SphereCollider", "radius": HOOK_CATCH, "isTrigger": True}])


def city(out, mesh, solids, blocks):
    """blocks: (cx, cz, w, h, d, is_tower) of every building (zone coordinates). Returns
    the city's extra objects."""
    origin = places.origin("City")
    hooks = []
    others = []
    for cx, cz, w, h, d, tower in blocks:
        if tower:
            # The tower top's hook, 2 m in from the south face, where a pull from the plaza's
            # rope spot clears the roof's edge, and off the middle where climbers come over.
            x, z = cx + 2.5, cz - d / 2 + 2
            places.expect("City/TowerHook", (x + origin[0], h + TOWER_MAST + origin[1], z + origin[2]),
                          "the tower top's rope hook")
            hooks.append(rope_hook(mesh, solids, x, h, z, TOWER_MAST, "TowerTop"))
            tower_rope(mesh, cx, cz, h, d)
        else:
            others.append((cx, cz, w, h, d))
    # Six more on the edges of the roofs nearest the avenues, set in from the edge that
    # faces the middle of the city.
    others.sort(key=lambda b: (abs(b[0]) + abs(b[1]), b[0], b[1]))
    for k, (cx, cz, w, h, d) in enumerate(others[:6]):
        x = cx - math.copysign(w / 2 - 1.2, cx)
        hooks.append(rope_hook(mesh, solids, x, h, cz, EDGE_MAST, "Edge%d" % (k + 1)))
    return [obj("RopeHooks", children=hooks)]


def tower_rope(mesh, cx, cz, h, d):
    """A knotted rope hanging down the tower's back (north) face from a bracket on the roof."""
    z = cz + d / 2 + 0.25
    mesh.box("metal", (cx, h + 0.15, z - 0.35), (0.3, 0.3, 0.9))
    mesh.cylinder("brown", (cx, h / 2, z), 0.045, h, seg=6)
    for k in range(1, int(h / 1.2)):
        mesh.sphere("brown", (cx, k * 1.2, z), 0.08, seg=6, rings=4)


# ---- cars -----------------------------------------------------------------------------

def car_body(mesh, colour, at=(0, 0, 0), yaw=0.0, wheels=False):
    """A small car round its pivot (0.9 above the road): body, cabin, windows, lights;
    with `wheels` the four wheels too (the drivable cars move their own)."""
    s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))

    def p(x, y, z):
        return (at[0] + x * c + z * s, at[1] + y, at[2] - x * s + z * c)

    rot = (0, yaw, 0)
    mesh.box(colour, p(0, -0.12, 0), (1.8, 0.55, 4.1), rot)
    mesh.box(colour, p(0, 0.38, -0.25), (1.6, 0.5, 2.1), rot)
    mesh.box("glass", p(0, 0.4, 0.83), (1.45, 0.38, 0.04), rot)
    mesh.box("glass", p(0, 0.4, -1.32), (1.45, 0.36, 0.04), rot)
    for sx in (-0.81, 0.81):
        mesh.box("glass", p(sx, 0.4, -0.25), (0.04, 0.36, 1.8), rot)
        mesh.box("lamp", p(sx * 0.85, -0.05, 2.06), (0.3, 0.14, 0.04), rot)
        mesh.box("red", p(sx * 0.85, -0.05, -2.06), (0.3, 0.14, 0.04), rot)
    mesh.box("dark", p(0, -0.32, 2.07), (1.5, 0.12, 0.04), rot)
    if wheels:
        for wx, wz in ((-0.8, 1.3), (0.8, 1.3), (-0.8, -1.3), (0.8, -1.3)):
            wheel(mesh, p(wx, -0.5, wz), yaw)


def wheel(mesh, center, yaw=0.0):
    mesh.cylinder("rubber", center, 0.4, 0.28, seg=12, rot=(0, yaw, 90))
    mesh.cylinder("metal", center, 0.2, 0.3, seg=8, rot=(0, yaw, 90))


# ---- the plaza's east road ------------------------------------------------------------

def east_road(out, mesh, solids):
    """The showroom, its car park, the junkyard and the stunt ramp; returns the
    objects with their own colliders (the ramp's floors)."""
    showroom(mesh, solids)
    junkyard(mesh, solids)
    return [stunt_ramp(out)]


def showroom(mesh, solids):
    # A glass pavilion open to the road, the two cars on turntables; the car park east of it.
    x0, x1, z0, z1, h = 19.0, 29.0, 1.0, 8.0, 3.4
    mesh.flat("tile", x0, z0, x1, z1, 0.03)
    mesh.box("roof_grey", ((x0 + x1) / 2, h, (z0 + z1) / 2), (x1 - x0 + 0.6, 0.25, z1 - z0 + 0.6))
    mesh.box("red", ((x0 + x1) / 2, h + 0.45, z0 - 0.2), (6.0, 0.7, 0.1))
    mesh.box("white", ((x0 + x1) / 2, h + 0.45, z0 - 0.26), (4.6, 0.3, 0.02))
    for x, z in ((x0, z0), (x1, z0), (x0, z1), (x1, z1)):
        both(mesh, solids, "metal", (x, h / 2, z), (0.3, h, 0.3))
    for (a, b) in (((x0, z1), (x1, z1)), ((x0, z0 + 1.5), (x0, z1)), ((x1, z0 + 1.5), (x1, z1))):
        cx, cz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        size = (max(abs(b[0] - a[0]), 0.08), h - 0.2, max(abs(b[1] - a[1]), 0.08))
        mesh.box("glass", (cx, h / 2, cz), size)
        solids.box((cx, h / 2, cz), size)
    for colour, x in (("red", 21.5), ("blue", 26.5)):
        mesh.cylinder("metal", (x, 0.08, 4.5), 2.5, 0.16, seg=24)
        car_body(mesh, colour, (x, 0.9 + 0.16, 4.5), 180, wheels=True)
        solids.box((x, 0.16 + 0.7, 4.5), (1.8, 1.4, 4.1))
    # The car park: two rows of four bays, lines on the tarmac (the parked cars are in
    # the gameplay scene: they are cars).
    mesh.flat("asphalt", 35.5, 1.2, 48.5, 10.6, 0.02)
    for row_z in (1.5, 5.9):
        for k in range(5):
            x = 36.0 + k * 3.0
            mesh.flat("line", x - 0.06, row_z, x + 0.06, row_z + 4.3, 0.03)


def junkyard(mesh, solids):
    """A fenced yard south of the road with its gate to the road: piles of scrap and tyres;
    the wreck the player may hit is in the gameplay scene."""
    x0, x1, z0, z1 = 18.0, 28.0, -21.0, -13.0
    mesh.flat("dark", x0, z0, x1, z1, 0.02)
    fence_line(mesh, solids, (x0, 0, z1), (x1, 0, z1), "metal", 1.8, gaps=((0.4, 0.65),))
    fence_line(mesh, solids, (x0, 0, z0), (x1, 0, z0), "metal", 1.8)
    fence_line(mesh, solids, (x0, 0, z0), (x0, 0, z1), "metal", 1.8)
    fence_line(mesh, solids, (x1, 0, z0), (x1, 0, z1), "metal", 1.8)
    for cx, cz, size, colour in ((20.0, -19.5, (2.2, 1.1, 1.6), "brown"), (26.3, -19.3, (1.8, 0.8, 2.2), "metal"),
                                 (20.2, -15.0, (1.4, 0.6, 1.4), "rubber")):
        both(mesh, solids, colour, (cx, size[1] / 2, cz), size, (0, 17, 0))
    for k in range(5):
        mesh.cylinder("rubber", (26.4, 0.15 + k * 0.3, -15.2), 0.45, 0.28, seg=12)
    solids.box((26.4, 0.75, -15.2), (0.9, 1.5, 0.9))


def stunt_ramp(out):
    """On the east road's north lane: a ramp up to 1.5 m, the ditch, and a lower landing
    deck that runs back down to the road before the fair's gate. Walkable floors (layer
    Ground); the road's south lane stays clear for walkers."""
    m, s = Mesh(), Solids()
    za, zb = LANE
    foot, top, hr = RAMP
    d0, d1, hd = DECK

    def slab(colour, xa, ya, xb, yb):
        # A slope or a flat from (xa, ya) to (xb, yb) along x, across the lane, down to the ground.
        m.quad(colour, (xa, ya, za), (xb, yb, za), (xb, yb, zb), (xa, ya, zb), (0, 1, 0))
        for z, nz in ((za, -1), (zb, 1)):
            m.quad("stone", (xa, 0, z), (xb, 0, z), (xb, yb, z), (xa, ya, z), (0, 0, nz))
        s.quad((xa, ya, za), (xb, yb, za), (xb, yb, zb), (xa, ya, zb))
        for z in (za, zb):
            s.quad((xa, 0, z), (xb, 0, z), (xb, yb, z), (xa, ya, z))

    slab("asphalt", foot, 0.0, top, hr)
    slab("asphalt", top, hr, RAMP_TOP_END, hr)
    slab("asphalt", d0, hd, d1, hd)
    slab("asphalt", d1, hd, DECK_DOWN_END, 0.0)
    # The two faces that drop into the ditch.
    for x, y, nx in ((RAMP_TOP_END, hr, 1), (d0, hd, -1)):
        m.quad("stone", (x, 0, za), (x, y, za), (x, y, zb), (x, 0, zb), (nx, 0, 0))
        s.quad((x, 0, za), (x, y, za), (x, y, zb), (x, 0, zb))
    # The ditch: mud and water between the two, striped warning boards at its ends.
    m.flat("brown", DITCH[0], za, DITCH[1], zb, 0.03)
    m.flat("cyan", DITCH[0] + 0.8, za + 0.4, DITCH[1] - 0.8, zb - 0.4, 0.05)
    for x in (RAMP_TOP_END - 0.2, d0 + 0.2):
        for k in range(4):
            z = za + 0.3 + k * (zb - za - 0.6) / 3
            m.box("yellow" if k % 2 == 0 else "dark", (x, (hr if x < d0 else hd) + 0.25, z), (0.1, 0.5, 0.5))
    for k in range(6):
        z = za + (zb - za) * (k + 0.5) / 6
        m.flat("line" if k % 2 == 0 else "red", top - 0.3, z - 0.2, top, z + 0.2, hr + 0.01)
    return obj("StuntRamp", layer=GROUND, components=[renderer(m.write(out, "StuntRamp"), m.materials()),
                                                     s.component()])


# ---- the baby at home -----------------------------------------------------------------

def baby(out):
    """The baby on the living room's rug: a small figure on the characters' joints, its
    own animator ("Crawl" and "Stand"); the crawl button by it is the gameplay scene's."""
    skin, suit, cap = (0.96, 0.80, 0.68), (0.98, 0.78, 0.85), (0.60, 0.80, 0.98)

    def arm(side):
        sx = -1 if side == "L" else 1
        return obj("Arm" + side, (sx * 0.22, 0.4, 0), children=[
            part("Sleeve", "Capsule", (0, -0.12, 0), (0.14, 0.14, 0.14), suit),
            obj("Forearm" + side, (0, -0.25, 0), children=[
                part("Hand", "Sphere", (0, -0.16, 0), (0.13, 0.13, 0.13), skin)])])

    def leg(side):
        sx = -1 if side == "L" else 1
        return obj("Leg" + side, (sx * 0.1, -0.03, 0), children=[
            part("Thigh", "Capsule", (0, -0.16, 0), (0.17, 0.18, 0.17), suit),
            obj("Shin" + side, (0, -0.34, 0), children=[
                part("Foot", "Sphere", (0, -0.2, 0.04), (0.15, 0.12, 0.2), suit)])])

    head = obj("Head", (0, 0.5, 0), children=[
        part("Face", "Sphere", (0, 0.2, 0), (0.46, 0.46, 0.44), skin),
        part("Cap", "Sphere", (0, 0.3, -0.03), (0.42, 0.28, 0.42), cap),
        part("Mouth", "Cube", (0, 0.1, 0.215), (0.08, 0.02, 0.02), (0.8, 0.35, 0.4))])
    hips = obj("Hips", (0, 0.88, 0), children=[
        part("Nappy", "Sphere", (0, 0.0, 0), (0.38, 0.24, 0.3), (1, 1, 1)),
        obj("Spine", (0, 0.06, 0), children=[
            part("Belly", "Sphere", (0, 0.2, 0), (0.44, 0.44, 0.36), suit), head, arm("L"), arm("R")]),
        leg("L"), leg("R")])
    model = obj("Model", components=[{"type": "Animator", "controller": "Baby"}], children=[hips])
    at = places.local("Home/Baby", "Home")
    out.json("animation/controllers/Baby.json", baby_controller())
    return obj("Baby", at, (0, places.yaw("Home/Baby"), 0), scale=(0.5, 0.5, 0.5), children=[model])


def baby_controller():
    """Stand (the characters' idle) and Crawl, switched by the two bools."""
    clips = base_clips("Boy")
    return {"parameters": [{"name": "Crawl", "type": "bool"}, {"name": "Stand", "type": "bool", "default": True}],
            "clips": {"Stand": clips["Idle"], "Crawl": clips["Crawl"]},
            "layers": [{"name": "Base", "default": "Stand", "states": [
                {"name": "Stand", "clip": "Stand", "transitions": [
                    {"to": "Crawl", "conditions": [{"parameter": "Crawl", "mode": "if"}], "duration": 0.4}]},
                {"name": "Crawl", "clip": "Crawl", "transitions": [
                    {"to": "Stand", "conditions": [{"parameter": "Stand", "mode": "if"}], "duration": 0.4}]}]}]}
