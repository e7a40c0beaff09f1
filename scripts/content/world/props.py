"""Props every zone may use: trees, lamps, benches, fences, the zone gateways and their icons."""
import math

from ..geometry import add, apply, dot, euler, lerp, matmul, sub, yaw_of


def tree(mesh, solids, x, z, scale=1.0, kind=0):
    h = 2.4 * scale
    mesh.cylinder("trunk", (x, h / 2, z), 0.22 * scale, h, seg=7, caps=False)
    solids.box((x, h / 2, z), (0.45 * scale, h, 0.45 * scale))
    if kind == 0:
        mesh.sphere("leaf", (x, h + 1.0 * scale, z), 1.6 * scale, seg=8, rings=6)
        mesh.sphere("leaf2", (x + 0.7 * scale, h + 0.5 * scale, z + 0.4 * scale), 1.0 * scale, seg=6, rings=4)
    else:
        mesh.cylinder("leaf", (x, h + 1.4 * scale, z), 1.5 * scale, 3.2 * scale, seg=8, radius2=0.0)
        mesh.cylinder("leaf2", (x, h + 0.4 * scale, z), 1.8 * scale, 1.6 * scale, seg=8, radius2=0.9 * scale)


def lamp_post(mesh, solids, x, z, h=4.0):
    mesh.cylinder("dark", (x, h / 2, z), 0.08, h, seg=8)
    mesh.sphere("lamp", (x, h + 0.15, z), 0.28, seg=8, rings=6)
    solids.box((x, h / 2, z), (0.2, h, 0.2))


def bench(mesh, solids, x, z, yaw):
    m = euler((0, yaw, 0))
    for off, size, colour in (((0, 0.45, 0), (1.8, 0.08, 0.5), "wood"), ((0, 0.8, 0.22), (1.8, 0.4, 0.06), "wood"),
                              ((-0.8, 0.22, 0), (0.08, 0.45, 0.45), "dark"), ((0.8, 0.22, 0), (0.08, 0.45, 0.45), "dark")):
        c = add((x, 0, z), apply(m, off))
        mesh.box(colour, c, size, m=m)
    solids.box(add((x, 0, z), apply(m, (0, 0.45, 0.05))), (1.8, 0.9, 0.6), m=m)


def fence_line(mesh, solids, a, b, colour="white", height=1.0, post_every=2.0, gaps=(), collide=True):
    """Posts and two rails from a to b (ground points); `gaps` are (t0, t1) parts left open."""
    length = math.sqrt(dot(sub(b, a), sub(b, a)))
    n = max(1, int(round(length / post_every)))
    for i in range(n + 1):
        t = i / n
        if any(g0 < t < g1 for g0, g1 in gaps):
            continue
        p = lerp(a, b, t)
        mesh.box(colour, (p[0], height / 2, p[2]), (0.12, height, 0.12), (0, yaw_of(sub(b, a)), 0))
    spans = []
    t = 0.0
    for g0, g1 in sorted(gaps) + [(1.0, 1.0)]:
        if g0 > t:
            spans.append((t, g0))
        t = max(t, g1)
    for t0, t1 in spans:
        pa, pb = lerp(a, b, t0), lerp(a, b, t1)
        for y in (height * 0.45, height * 0.85):
            mesh.beam(colour, (pa[0], y, pa[2]), (pb[0], y, pb[2]), (0.06, 0.1))
        if collide:
            solids.beam((pa[0], height / 2, pa[2]), (pb[0], height / 2, pb[2]), (0.12, height))


def sign(mesh, solids, x, z, yaw, colour, icon):
    """A zone's gateway over its way in: two posts, a board in the zone's colour, a shape on top."""
    m = euler((0, yaw, 0))

    def at(p):
        return add((x, 0, z), apply(m, p))

    for sx in (-5.2, 5.2):
        mesh.box(colour, at((sx, 2.6, 0)), (0.5, 5.2, 0.5), m=m)
        mesh.box("white", at((sx, 5.3, 0)), (0.7, 0.2, 0.7), m=m)
        solids.box(at((sx, 2.6, 0)), (0.5, 5.2, 0.5), m=m)
    mesh.box(colour, at((0, 5.2, 0)), (11.0, 1.2, 0.3), m=m)
    for side in (-0.16, 0.16):
        mesh.box("white", at((0, 5.2, side)), (9.6, 0.16, 0.02), m=m)
    icon(mesh, lambda p: at((p[0], p[1] + 2.2, p[2])), m)


def icon_city(mesh, at, m):
    for off, h, c in ((-0.7, 1.4, "b3"), (0.0, 2.0, "b6"), (0.7, 1.1, "b2")):
        mesh.box(c, at((off, 3.65 + h / 2, 0)), (0.6, h, 0.5), m=m)


def icon_fair(mesh, at, m):
    for r, c in ((0.9, "red"), (0.65, "white"), (0.4, "red"), (0.15, "white")):
        mesh.cylinder(c, at((0, 4.7, -0.05 - (0.9 - r) * 0.1)), r, 0.1, seg=20, m=matmul(m, euler((90, 0, 0))))


def icon_amuse(mesh, at, m):
    for i in range(12):
        a0, a1 = 2 * math.pi * i / 12, 2 * math.pi * (i + 1) / 12
        mesh.beam("purple", at((math.cos(a0) * 0.9, 4.7 + math.sin(a0) * 0.9, 0)),
                  at((math.cos(a1) * 0.9, 4.7 + math.sin(a1) * 0.9, 0)), (0.15, 0.15), up=apply(m, (0, 0, 1)))
        mesh.beam("yellow", at((0, 4.7, 0)), at((math.cos(a0) * 0.9, 4.7 + math.sin(a0) * 0.9, 0)), (0.05, 0.05),
                  up=apply(m, (0, 0, 1)))


def icon_water(mesh, at, m):
    mesh.sphere("blue", at((0, 4.35, 0)), 0.6, seg=12, rings=8)
    mesh.cylinder("blue", at((0, 5.0, 0)), 0.52, 0.9, seg=12, radius2=0.0, m=m)


def icon_shelter(mesh, at, m):
    mesh.sphere("brown", at((0, 4.1, 0)), 0.45, seg=10, rings=6, scale=(1.2, 0.9, 0.5))
    for ox, oy in ((-0.55, 4.75), (-0.2, 5.0), (0.2, 5.0), (0.55, 4.75)):
        mesh.sphere("brown", at((ox, oy, 0)), 0.2, seg=8, rings=6)


def icon_home(mesh, at, m):
    mesh.box("cream", at((0, 4.1, 0)), (1.4, 1.0, 0.5), m=m)
    mesh.box("door", at((0, 3.9, -0.26)), (0.35, 0.6, 0.02), m=m)
    mesh.gable("roof", at((0, 4.6, 0)), 1.7, 0.8, 0.7, rot=(0, yaw_of(apply(m, (0, 0, 1))), 0))


def icon_stables(mesh, at, m):
    pts = [(math.cos(a) * 0.7, 4.7 + math.sin(a) * 0.7, 0) for a in
           [math.radians(-40 + 260 * i / 10) for i in range(11)]]
    for p, q in zip(pts, pts[1:]):
        mesh.beam("gold", at(p), at(q), (0.22, 0.22), up=apply(m, (0, 0, 1)))


def icon_lagoon(mesh, at, m):
    # A shark's fin over a wave.
    for i in range(8):
        x0, x1 = -0.9 + 0.225 * i, -0.9 + 0.225 * (i + 1)
        y0, y1 = 4.0 + 0.12 * math.sin(i * 1.6), 4.0 + 0.12 * math.sin((i + 1) * 1.6)
        mesh.beam("blue", at((x0, y0, 0)), at((x1, y1, 0)), (0.2, 0.2), up=apply(m, (0, 0, 1)))
    mesh.beam("metal", at((-0.3, 4.1, 0)), at((0.15, 5.0, 0)), (0.12, 0.2), up=apply(m, (0, 0, 1)))
    mesh.beam("metal", at((0.15, 5.0, 0)), at((0.4, 4.1, 0)), (0.12, 0.2), up=apply(m, (0, 0, 1)))


ICONS = {"City": icon_city, "Fairground": icon_fair, "AmusementPark": icon_amuse, "WaterPark": icon_water,
         "AnimalShelter": icon_shelter, "Home": icon_home, "Stables": icon_stables, "Lagoon": icon_lagoon}
