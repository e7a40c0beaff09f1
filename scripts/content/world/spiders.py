"""The city's spiders and the park's footbridge with the townsfolk who walk over it.

A spider is a root on the surface it walks (SpiderMover carries it, SpiderController
keeps it on the surface and turns it), its body a child (SpiderProceduralAnimation
steps its feet) with eight two-segment legs, each a hip, a knee and a tip bone that a
TwoBoneIK bends towards the leg's foot target (a child of the body) and its pole.
Legs 0 to 3 are front left, back right, front right, back left, so cross(f0 - f1,
f2 - f3) points away from the surface. Every spider object is on the "Ignore Raycast"
layer, so the spider's own casts pass it by.

The three in the city: one walks from the plaza's floor up the south wall of a
building by the boulevard and onto its roof (the wall's top edge is rounded, as a
spider cannot walk round a square edge), one walks the underside of the park's
footbridge upside down, and one wanders on the tall tower's east wall. Two townsfolk
walk a loop over the footbridge, keeping to their right, and lean with its crowned
deck (HumanoidController); their PathWalker turns them about their own up axis only.
"""
import math

from ..geometry import add, cross, mul, norm, sub, vec
from ..mesh import Mesh, Solids, material
from ..scene import obj, renderer

IGNORE_RAYCAST = 2

# The spider's build, in its root's frame (the root is on the surface, y its up):
# the body's height, the hips on the body and the feet at rest, by row front to back.
BODY_HEIGHT = 0.32
HIP_Z = (0.16, 0.06, -0.04, -0.13)
FEET = ((0.62, 0.52), (0.72, 0.2), (0.72, -0.16), (0.62, -0.5))  # (out, along) per row
# (side, row) of legs 0..7: legs 0 to 3 span the body's plane.
LEGS = ((-1, 0), (1, 3), (1, 0), (-1, 3), (-1, 1), (1, 1), (-1, 2), (1, 2))
_MESHES = {}


def _meshes():
    """The spider's body and its two leg segments (each 1 long along +Z and 1 across,
    scaled by the leg objects), made once."""
    if not _MESHES:
        body = Mesh()
        body.sphere("dark", (0, 0, 0.08), 1.0, seg=14, rings=10, scale=(0.13, 0.09, 0.15))     # head and thorax
        body.sphere("dark", (0, 0.03, -0.3), 1.0, seg=16, rings=12, scale=(0.17, 0.13, 0.22))  # abdomen
        for z, r in ((-0.24, 0.05), (-0.33, 0.035)):                                         # red marks on its back
            body.sphere("red", (0, 0.155, z), 1.0, seg=8, rings=6, scale=(r, 0.012, r * 1.3))
        for x, y, z in ((-0.035, 0.06, 0.2), (0.035, 0.06, 0.2), (-0.06, 0.045, 0.18), (0.06, 0.045, 0.18)):
            body.sphere("yellow", (x, y, z), 0.018, seg=6, rings=4)                           # eyes
        for x in (-0.03, 0.03):
            body.cylinder("rubber", (x, -0.03, 0.22), 0.018, 0.07, seg=6, rot=(60, 0, 0), radius2=0.004)  # fangs
        _MESHES["SpiderBody"] = body
        for name, r0, r1 in (("SpiderLegUpper", 0.5, 0.42), ("SpiderLegLower", 0.42, 0.12)):
            leg = Mesh()
            leg.cylinder("dark", (0, 0, 0.5), r0, 1.0, seg=8, rot=(90, 0, 0), radius2=r1)
            _MESHES[name] = leg
    return _MESHES


def write_meshes(out):
    for name, m in _meshes().items():
        m.write(out, name)


def _part(name):
    """A renderer of one of the spider's meshes (as write_meshes names it)."""
    return renderer("world/" + name, _meshes()[name].materials())


def _look(d):
    """Euler degrees (pitch, yaw, 0) turning +Z onto direction d."""
    d = norm(d)
    return (math.degrees(math.asin(max(-1.0, min(1.0, -d[1])))), math.degrees(math.atan2(d[0], d[2])), 0)


def _length(v):
    return math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])


def _on_layer(o, layer):
    o["layer"] = layer
    for c in o.get("children", []):
        _on_layer(c, layer)
    return o


def spider(name, path, position, rotation, waypoints, speed, wander=0.0, loop_from=0, size=1.0):
    """A spider whose root is the object at `path` (a path as the scene or prefab it
    stands in names objects), on its surface at `position`, turned by `rotation`, walking
    `speed` m/s towards `waypoints` (paths)."""
    s = size
    body = path + "/Body/"
    children = [obj("Shell", scale=(s, s, s), components=[_part("SpiderBody")])]
    targets = []
    for i, (side, row) in enumerate(LEGS):
        hip = (side * 0.09 * s, 0.0, HIP_Z[row] * s)
        foot = (side * FEET[row][0] * s, -BODY_HEIGHT * s, FEET[row][1] * s)
        knee = add(add(hip, mul(sub(foot, hip), 0.4)), (0, 0.32 * s, 0))
        pole = add(hip, (side * 0.3 * s, 0.8 * s, 0))
        upper, lower = sub(knee, hip), sub(foot, knee)
        leg = "Leg%d" % i
        targets.append(body + "Foot%d" % i)
        children += [
            obj("Foot%d" % i, foot),
            obj("Pole%d" % i, pole),
            obj(leg, hip, components=[{"type": "TwoBoneIK", "root": body + leg, "joint": body + leg + "/Knee",
                                       "tip": body + leg + "/Knee/Tip", "target": body + "Foot%d" % i,
                                       "pole": body + "Pole%d" % i}], children=[
                obj("Upper", rotation=_look(upper), scale=(0.05 * s, 0.05 * s, _length(upper)),
                    components=[_part("SpiderLegUpper")]),
                obj("Knee", upper, children=[
                    obj("Joint", scale=(0.055 * s, 0.055 * s, 0.055 * s), components=[renderer("Sphere", [material("red")])]),
                    obj("Lower", rotation=_look(lower), scale=(0.04 * s, 0.04 * s, _length(lower)),
                        components=[_part("SpiderLegLower")]),
                    obj("Tip", lower)])]),
        ]
    legs = obj("Body", (0, BODY_HEIGHT * s, 0), components=[
        {"type": "SpiderProceduralAnimation", "legTargets": targets, "smoothness": 6, "stepHeight": 0.2 * s}],
        children=children)
    mover = {"type": "SpiderMover", "speed": speed, "turnSpeed": 45, "waypoints": waypoints}
    if wander:
        mover["wander"] = wander
    if loop_from:
        mover["loopFrom"] = loop_from
    # The mover before the controller: it carries the root, then the controller measures it.
    return _on_layer(obj(name, position, rotation, components=[mover, {"type": "SpiderController"}],
                         children=[legs]), IGNORE_RAYCAST)


# ---------------------------------------------------------------------------
# A square block with one top edge rounded, so a spider can walk over it
# ---------------------------------------------------------------------------
def rounded_block(size, radius=0.6, segments=8):
    """Vertices and triangles of a w x h x d block standing on its base centre, its top
    edge on the -Z face rounded to `radius`."""
    w, h, d = size
    z0, z1 = -d / 2, d / 2
    profile = [(z1, 0.0), (z0, 0.0), (z0, h - radius)]
    for k in range(1, segments):
        a = (math.pi / 2) * k / segments
        profile.append((z0 + radius - radius * math.cos(a), h - radius + radius * math.sin(a)))
    profile += [(z0 + radius, h), (z1, h)]
    return _prism(profile, -w / 2, w / 2)


def _prism(profile, x0, x1):
    """A convex (z, y) outline drawn out along X from x0 to x1."""
    verts, tris = [], []
    n = len(profile)
    for x in (x0, x1):
        verts += [(x, y, z) for z, y in profile]
    for i in range(1, n - 1):
        tris += [0, i, i + 1, n, n + i + 1, n + i]
    for i in range(n):
        j = (i + 1) % n
        tris += [i, j, n + j, i, n + j, n + i]
    return verts, tris


def round_south_top_edge(out, building, colour, folder="world"):
    """Takes the collider and the cube off a building made by layout.building and puts
    a block of its size with its south top edge rounded in their place, drawn in its
    colour, on an object beside it (tagged and layered as the building is). Returns
    that object."""
    (x, _, z), (w, h, d) = building["position"], building["scale"]
    building["components"] = [c for c in building["components"]
                              if c["type"] not in ("BoxCollider", "MeshRenderer")]
    verts, tris = rounded_block((w, h, d))
    look = Mesh()
    centre = (0, h / 2, 0)
    for i in range(0, len(tris), 3):
        a, b, c = (verts[k] for k in tris[i:i + 3])
        n = norm(cross(sub(b, a), sub(c, a)))
        mid = mul(add(add(a, b), c), 1 / 3)
        if n[0] * (mid[0] - centre[0]) + n[1] * (mid[1] - centre[1]) + n[2] * (mid[2] - centre[2]) < 0:
            n = mul(n, -1)  # outward
        look.tri(colour, a, b, c, n)
    name = building["name"] + "Shell"
    return obj(name, (x, 0, z), tag=building.get("tag"), layer=building.get("layer"), components=[
        renderer(look.write(out, name, folder), look.materials()),
        {"type": "MeshCollider", "vertices": [vec(v) for v in verts], "triangles": tris}])


# ---------------------------------------------------------------------------
# The footbridge: a humped deck, crowned across, on a brook
# ---------------------------------------------------------------------------
class Footbridge:
    """Spans along X, `half_length` either side of its centre, `half_width` across;
    its deck rises by `rise` at the middle and is crowned by `crown` across its width."""

    def __init__(self, centre, half_length=4.2, half_width=1.4, rise=1.2, crown=0.22, thickness=0.4):
        self.centre, self.half_length, self.half_width = centre, half_length, half_width
        self.rise, self.crown, self.thickness = rise, crown, thickness

    def hump(self, x):
        u = (x - self.centre[0]) / self.half_length
        return self.centre[1] + 0.05 + self.rise * (1 - u * u)

    def top(self, x, z):
        v = (z - self.centre[2]) / self.half_width
        return self.hump(x) + self.crown * (1 - v * v)

    def underside(self, x):
        return self.hump(x) - self.thickness

    def build(self, out, name):
        nx, nz = 22, 6
        cx, _, cz = self.centre
        xs = [cx - self.half_length + 2 * self.half_length * i / nx for i in range(nx + 1)]
        zs = [cz - self.half_width + 2 * self.half_width * k / nz for k in range(nz + 1)]
        top = [[(x, self.top(x, z), z) for z in zs] for x in xs]
        under = [[(x, self.underside(x), z) for z in zs] for x in xs]
        mesh, deck = Mesh(), Solids()
        for i in range(nx):
            for k in range(nz):
                a, b, c, e = top[i][k], top[i + 1][k], top[i + 1][k + 1], top[i][k + 1]
                mesh.quad("wood", a, e, c, b, norm(cross(sub(e, a), sub(b, a))))
                deck.quad(a, e, c, b)
                a, b, c, e = under[i][k], under[i + 1][k], under[i + 1][k + 1], under[i][k + 1]
                mesh.quad("stone", a, b, c, e, norm(cross(sub(b, a), sub(e, a))))
                deck.quad(a, b, c, e)
            for k, out_z in ((0, -1), (nz, 1)):  # the deck's two long sides
                a, b = top[i][k], top[i + 1][k]
                c, e = under[i + 1][k], under[i][k]
                mesh.quad("stone", a, b, c, e, (0, 0, out_z))
                deck.quad(a, b, c, e)
        rails = Solids()
        for k, side in ((0, -1), (nz, 1)):
            for i in range(0, nx + 1, 2):  # posts
                x, y, z = top[i][k]
                mesh.box("wood_light", (x, y + 0.5, z - side * 0.06), (0.1, 1.0, 0.1))
            for i in range(nx):  # the handrail follows the hump
                a, b = top[i][k], top[i + 1][k]
                a, b = add(a, (0, 1.0, -side * 0.06)), add(b, (0, 1.0, -side * 0.06))
                mesh.beam("wood_light", a, b, (0.08, 0.08))
                rails.beam(add(a, (0, -0.45, 0)), add(b, (0, -0.45, 0)), (0.1, 1.0))
        # The pond under it.
        mesh.flat("water", cx - 1.6, cz - 1.9, cx + 1.6, cz + 2.3, 0.03)
        return obj(name, children=[
            obj("Deck", layer=8, components=[renderer(mesh.write(out, name), mesh.materials()), deck.component()]),
            obj("Rails", components=[rails.component()])])


# ---------------------------------------------------------------------------
# Townsfolk
# ---------------------------------------------------------------------------
def townsperson(name, position, yaw, waypoints, who, colours):
    """A walker with the players' rig and animator, dressed in other colours: its root at
    its feet (where HumanoidController probes from), a kinematic capsule on the
    "Ignore Raycast" layer so the player bumps into it and no cast sees it."""
    from ..characters.outfits import LOOKS
    from ..characters.rig import model as figure
    # The kids' figure without their game kit (hands, rope, effects): townsfolk only walk.
    model = figure(who)
    swap = {tuple(LOOKS[who][k]): colours[k] for k in colours}

    def dress(o):
        for c in o.get("components", []):
            for m in c.get("materials", []):
                key = tuple(m["color"][:3])
                if key in swap:
                    m["color"] = list(swap[key]) + [1]
        for ch in o.get("children", []):
            dress(ch)

    dress(model)
    return _on_layer(obj(name, position, (0, yaw, 0), components=[
        {"type": "PathWalker", "speed": 1.1, "turnSpeed": 150, "reachDistance": 0.5, "waypoints": waypoints},
        {"type": "HumanoidController"},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    ], children=[model]), IGNORE_RAYCAST)


# ---------------------------------------------------------------------------
# The city's share
# ---------------------------------------------------------------------------
def _clearance(boxes, points):
    """How far the nearest of `points` (x, z) keeps from the footprint of any box."""
    best = 99.0
    for x, z in points:
        for (bx, _, bz), (sx, _, sz), _ in boxes:
            dx, dz = max(abs(x - bx) - sx / 2, 0), max(abs(z - bz) - sz / 2, 0)
            best = min(best, math.hypot(dx, dz))
    return best


def _roof_loop(boxes, x0, x1, z0, z1, radius):
    """A loop's centre on the roof x0..x1, z0..z1 (z0 its south edge) that keeps a
    spider well off the roof's edges and as far as can be from its props, with the way
    straight up from the south edge to it."""
    best, where = -1.0, None
    z = z0 + 1.5 + radius
    while z <= z1 - 2.8 + 1e-9:
        x = x0 + 2.8
        while x <= x1 - 2.8 + 1e-9:
            ring = [(x + radius * math.cos(a * math.pi / 8), z + radius * math.sin(a * math.pi / 8)) for a in range(16)]
            way = [(x, z0 + 1.5 + t * (z - radius - z0 - 1.5) / 8) for t in range(9)]
            score = _clearance(boxes, ring + way)
            if score > best + 1e-9:
                best, where = score, (x, z)
            x += 0.5
        z += 0.5
    return where


# The building the wall spider climbs: by the boulevard, west of the road up from the
# plaza, and climbed by no activity.
WALL_BUILDING = "Building5"


def city(out, solids, buildings, colours, park, tower):
    """The spiders, the footbridge and its walkers, for the city's root (paths from the
    World prefab's root). `park` is the park block's (x0, x1, z0, z1) and `tower` the
    tall tower's building, both in the city's coordinates."""
    write_meshes(out)
    base = "City/"
    marks, spiders = [], []

    # The wall spider: from the plaza, up the south wall of the building by the
    # boulevard west of the plaza road, and round its roof, keeping off the roof's props.
    wall = next(b for b in buildings if b["name"] == WALL_BUILDING)
    shell = round_south_top_edge(out, wall, colours[WALL_BUILDING])
    (wx, _, wz), (ww, wh, wd) = wall["position"], wall["scale"]
    face = wz - wd / 2
    on_roof = [b for b in solids.boxes if abs(b[0][0] - wx) < ww / 2 and abs(b[0][2] - wz) < wd / 2 and b[0][1] > wh]
    r = 1.3
    lx, lz = _roof_loop(on_roof, wx - ww / 2, wx + ww / 2, face, wz + wd / 2, r)
    column = lx
    points = [("Up", (column, 8, face)), ("Over", (column, wh, face + 1.5))]
    points += [("Roof%d" % k, (lx + r * math.sin(a), wh, lz - r * math.cos(a)))
               for k, a in enumerate((0, math.pi / 2, math.pi, 3 * math.pi / 2))]
    marks.append(obj("Wall", children=[obj(n, p) for n, p in points]))
    start = (column, 0, -56 + 6.5)  # on the plaza's floor, facing the wall
    spiders.append(spider("Wall", base + "Spiders/Wall", start, (0, 0, 0),
                          [base + "Spiders/Waypoints/Wall/" + n for n, _ in points], 0.9, loop_from=2))

    # The bridge spider: round a narrow loop on the footbridge's underside, upside down.
    # The footbridge stands north of the low climbing wall, clear of where the player
    # comes down off the high one.
    x0, x1, z0, z1 = park
    bridge = Footbridge((x0 + 8, 0, z1 - 3.1))
    bx, _, bz = bridge.centre
    ends = [("SouthWest", (bx - 1.8, bz - 0.35)), ("SouthEast", (bx + 1.8, bz - 0.35)),
            ("NorthEast", (bx + 1.8, bz + 0.35)), ("NorthWest", (bx - 1.8, bz + 0.35))]
    marks.append(obj("Bridge", children=[obj(n, (x, bridge.underside(x), z)) for n, (x, z) in ends]))
    spider_under = spider("Bridge", base + "Spiders/Bridge", (bx - 1, bridge.underside(bx - 1), bz - 0.35),
                          (0, 90, 180), [base + "Spiders/Waypoints/Bridge/" + n for n, _ in ends], 0.6)
    spider_under["components"][0]["turnSpeed"] = 90
    spiders.append(spider_under)

    # The tower spider: round and about on the tower's east wall, well below its roof
    # and away from the south wall the player climbs.
    (tx, _, tz), (tw, th, td) = tower["position"], tower["scale"]
    east = tx + tw / 2
    corners = [("Low", (east, 3, tz - 3)), ("High", (east, th - 5, tz - 3)), ("HighNorth", (east, th - 5, tz + 3)),
               ("LowNorth", (east, 3, tz + 3))]
    marks.append(obj("Tower", children=[obj(n, p) for n, p in corners]))
    spiders.append(spider("Tower", base + "Spiders/Tower", (east, 4, tz), (0, 0, -90),
                          [base + "Spiders/Waypoints/Tower/" + n for n, _ in corners], 0.6, wander=15))

    # Two townsfolk stroll one way round the park's north end: east over the footbridge,
    # down its east side, back west along the low climbing wall's south face and up the
    # west side past the bench.
    loop = [("BridgeWest", (x0 + 1.6, bz - 0.7)), ("BridgeEast", (x1 - 0.8, bz - 0.7)),
            ("SouthEast", (x1 - 0.8, z1 - 7.5)), ("SouthWest", (x0 + 1.6, z1 - 7.5))]
    walk = obj("Walk", children=[obj(n, (x, 0, z)) for n, (x, z) in loop])
    path = [base + "Townsfolk/Walk/" + n for n, _ in loop]
    folk = obj("Townsfolk", children=[
        walk,
        # Walker1 reaches the crest about half a minute into play, just as Walker2 walks
        # the flat along the low wall.
        townsperson("Walker1", (x0 + 3.1, 0, bz - 0.7), 90, path[1:] + path[:1], "Boy",
                    {"shirt": (0.2, 0.62, 0.35), "legs": (0.35, 0.3, 0.25), "shoes": (0.25, 0.2, 0.18)}),
        townsperson("Walker2", (x1 - 0.8, 0, z1 - 7.5), -90, path[3:] + path[:3], "Girl",
                    {"shirt": (0.98, 0.72, 0.25), "legs": (0.3, 0.45, 0.8), "shoes": (0.85, 0.85, 0.9)}),
    ])
    return [shell, obj("Spiders", children=spiders + [obj("Waypoints", children=marks)]),
            bridge.build(out, "Footbridge"), folk]
