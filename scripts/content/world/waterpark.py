"""The water park: the pool, the slide tower and its two slides."""
import math

from ..geometry import add, cross, mul, norm, sub
from ..mesh import Mesh, Solids, both
from ..scene import box_collider, obj, renderer
from .layout import WATER, ZONES, zone_objects, zone_spots


POOL_CENTRE, POOL_SIZE, POOL_RIM = (8, 0, 6), (26.0, 16.0), 0.9
TOWER_CENTRE, TOWER_HEIGHT = (-20, 0, 14), 8.0


def slide1_points():
    """Slide 1's pipe through these points (the zone's coordinates), from the tower's
    top east into the pool's west end: the world draws it, its ride follows it."""
    tc, th, pc, pw, rim_h = TOWER_CENTRE, TOWER_HEIGHT, POOL_CENTRE, POOL_SIZE[0], POOL_RIM
    return [(tc[0] + 2.2, th + 0.6, tc[2] - 1.0), (tc[0] + 6, th - 1.5, tc[2] - 2), (tc[0] + 10, th - 4, tc[2] + 2),
            (tc[0] + 14, th - 6.2, tc[2] - 2), (pc[0] - pw / 2 + 1.5, rim_h + 0.9, pc[2] + 1)]


def catmull(points, steps):
    out = []
    pts = [points[0]] + points + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(3)))
    out.append(points[-1])
    return out


def slide(out, name, path, colour):
    """A half-pipe along `path`: inside and outside skins, rims, supports; its own collider."""
    mesh = Mesh()
    col = Solids()
    radius, k = 0.9, 10
    rings = []
    for i, p in enumerate(path):
        a = path[max(0, i - 1)]
        b = path[min(len(path) - 1, i + 1)]
        f = norm(sub(b, a))
        r = norm(cross((0, 1, 0), f))
        u = cross(f, r)
        ring = []
        for j in range(k + 1):
            ang = math.pi * j / k  # 0 at the right rim, pi at the left rim, the bottom between
            d = add(mul(r, math.cos(ang)), mul(u, -math.sin(ang)))
            ring.append((p, d))
        rings.append(ring)
    row = k + 1
    for skin, r_skin, sign_n in ((colour, radius, -1), ("white", radius + 0.08, 1)):
        verts = [add(p, mul(d, r_skin)) for ring in rings for p, d in ring]
        normals = [mul(d, sign_n) for ring in rings for _, d in ring]
        tris = []
        for i in range(len(rings) - 1):
            for j in range(k):
                a = i * row + j
                tris.extend([(a, a + 1, a + row + 1), (a, a + row + 1, a + row)])
        mesh.smooth(skin, verts, normals, tris)
    for i in range(len(rings) - 1):
        for j in range(k):
            (p0, d0), (p1, d1) = rings[i][j], rings[i][j + 1]
            (q0, e0), (q1, e1) = rings[i + 1][j], rings[i + 1][j + 1]
            col.quad(add(p0, mul(d0, radius)), add(p1, mul(d1, radius)), add(q1, mul(e1, radius)),
                     add(q0, mul(e0, radius)))
        for j in (0, k):
            (p0, d0), (q0, e0) = rings[i][j], rings[i + 1][j]
            mesh.beam("white", add(p0, mul(d0, radius + 0.04)), add(q0, mul(e0, radius + 0.04)), (0.16, 0.1))
    for i in range(0, len(path), 6):
        p = path[i]
        if p[1] > 1.5:
            mesh.cylinder("metal", (p[0], (p[1] - radius) / 2, p[2]), 0.12, p[1] - radius, seg=6, caps=False)
    return obj(name, tag="Slide", components=[renderer(mesh.write(out, name), mesh.materials()), col.component()])


def changing_hut(mesh, solids):
    """The changing hut right of the entrance, its doorway facing west; the room inside
    (the activity's trigger) changes the kids into their swimwear. Returns its middle."""
    c, half, h, t, door = (14, 0, -22), 1.4, 2.4, 0.15, 1.2
    x0, x1, z0, z1 = c[0] - half + t / 2, c[0] + half - t / 2, c[2] - half + t / 2, c[2] + half - t / 2
    for centre, size in (((x1, h / 2, c[2]), (t, h, 2 * half)), ((c[0], h / 2, z0), (2 * half, h, t)),
                         ((c[0], h / 2, z1), (2 * half, h, t))):
        both(mesh, solids, "cyan", centre, size)
    side = (2 * half - door) / 2
    for sz in (-1, 1):
        both(mesh, solids, "cyan", (x0, h / 2, c[2] + sz * (door / 2 + side / 2)), (t, h, side))
    both(mesh, solids, "cyan", (x0, h - 0.2, c[2]), (t, 0.4, door))
    both(mesh, solids, "white", (c[0], h + t / 2, c[2]), (2 * half + 0.4, t, 2 * half + 0.4))
    mesh.box("white", (x0 - 0.09, h - 0.2, c[2]), (0.03, 0.25, 0.9))
    mesh.box("tile", (c[0], 0.02, c[2]), (2 * half - 2 * t, 0.02, 2 * half - 2 * t))
    return c

# The pool: its middle (from the zone's origin), width (x), depth (z) and rim height.
POOL = (POOL_CENTRE, POOL_SIZE[0], POOL_SIZE[1], POOL_RIM)
WATER_LEVEL = POOL[3] - 0.12  # the water's surface over the ground


def build(out):
    mesh, solids, walk = Mesh(), Solids(), Solids()
    # Pool: rim walls, tiled floor, water surface, the water volume.
    pc, pw, pd, rim_h = POOL_CENTRE, POOL_SIZE[0], POOL_SIZE[1], POOL_RIM
    for sx, sz, w, d in ((0, -1, pw + 1.2, 0.6), (0, 1, pw + 1.2, 0.6), (-1, 0, 0.6, pd), (1, 0, 0.6, pd)):
        c = (pc[0] + sx * (pw / 2 + 0.3), rim_h / 2, pc[2] + sz * (pd / 2 + 0.3))
        mesh.box("tile", c, (w, rim_h, d))
        walk.box(c, (w, rim_h, d))
    mesh.flat("pool_floor", pc[0] - pw / 2, pc[2] - pd / 2, pc[0] + pw / 2, pc[2] + pd / 2, 0.03)
    # The pool's surface is its own object: its texture flows (WaterFlow).
    surface = Mesh()
    surface.flat("water", pc[0] - pw / 2, pc[2] - pd / 2, pc[0] + pw / 2, pc[2] + pd / 2, WATER_LEVEL)
    pool_water = obj("PoolWater", components=[renderer(surface.write(out, "PoolWater"), surface.materials(), False),
                                              {"type": "WaterFlow", "speed": 0.2}])
    for i in range(1, 6):
        x = pc[0] - pw / 2 + i * pw / 6
        mesh.flat("white", x - 0.1, pc[2] - pd / 2 + 0.5, x + 0.1, pc[2] + pd / 2 - 0.5, 0.04)
    # Ramps over the south rim: up outside, down inside.
    rx = pc[0] + 6
    z_rim = pc[2] - pd / 2 - 0.3
    for z0, z1 in ((z_rim - 3.0, z_rim - 0.3), (z_rim + 3.0, z_rim + 0.3)):
        mesh.beam("tile", (rx, 0.0, z0), (rx, rim_h, z1), (2.0, 0.1))
        walk.beam((rx, -0.05, z0), (rx, rim_h - 0.05, z1), (2.0, 0.1))
    water = obj("Water", (pc[0], WATER_LEVEL / 2, pc[2]), tag="Water", layer=WATER,
                components=[box_collider((pw, WATER_LEVEL, pd), trigger=True)])
    # Deck loungers, umbrellas, palms.
    for i in range(5):
        x = pc[0] - 10 + i * 5
        z = pc[2] - pd / 2 - 6
        both(mesh, solids, "white", (x, 0.35, z), (0.8, 0.2, 2.0))
        mesh.box("cyan", (x, 0.55, z + 0.8), (0.8, 0.5, 0.15), rot=(-30, 0, 0))
        mesh.cylinder("white", (x + 1.2, 1.2, z), 0.05, 2.4, seg=6)
        mesh.cylinder(["red", "yellow", "blue", "green", "orange"][i], (x + 1.2, 2.5, z), 1.6, 0.5, seg=12, radius2=0.05)
    for x, z in ((-30, -22), (-30, 22), (28, 22), (28, -22), (28, 0)):
        h = 5.0
        for s in range(5):
            mesh.cylinder("trunk", (x + 0.08 * s, 0.5 + s, z), 0.22 - 0.02 * s, 1.0, seg=8)
        solids.box((x, h / 2, z), (0.5, h, 0.5))
        for j in range(6):
            a = 2 * math.pi * j / 6
            mesh.beam("leaf2", (x + 0.3, h, z), (x + 0.3 + math.cos(a) * 2.4, h - 0.8, z + math.sin(a) * 2.4), (0.7, 0.08))
    # Slide tower with stairs (a ramp underneath for walking).
    tc, th = TOWER_CENTRE, TOWER_HEIGHT
    for sx in (-1.8, 1.8):
        for sz in (-1.8, 1.8):
            both(mesh, solids, "metal", (tc[0] + sx, th / 2, tc[2] + sz), (0.3, th, 0.3))
    mesh.box("slide3", (tc[0], th - 0.15, tc[2]), (4.4, 0.3, 4.4))
    walk.box((tc[0], th - 0.15, tc[2]), (4.4, 0.3, 4.4))
    for sx, sz, w, d in ((0, 1, 4.4, 0.1), (-1, 0, 0.1, 4.4)):
        both(mesh, solids, "white", (tc[0] + sx * 2.2, th + 0.5, tc[2] + sz * 2.2), (w, 1.0, d))
    mesh.cylinder("slide1", (tc[0], th + 3.2, tc[2]), 3.0, 1.2, seg=16, radius2=0.1)
    for sx in (-1.8, 1.8):
        for sz in (-1.8, 1.8):
            mesh.cylinder("white", (tc[0] + sx, th + 1.3, tc[2] + sz), 0.06, 2.6, seg=6)
    stair_x, stair_w = tc[0] - 1.4, 1.6
    z_top, z_bottom = tc[2] - 2.2, tc[2] - 2.2 - th / math.tan(math.radians(26))
    steps = 20
    for i in range(steps):
        z = z_bottom + (z_top - z_bottom) * (i + 0.5) / steps
        y = th * (i + 1) / steps
        mesh.box("wood_light", (stair_x, y - 0.1, z), (stair_w, 0.2, (z_top - z_bottom) / steps + 0.05))
    walk.beam((stair_x, -0.02, z_bottom), (stair_x, th - 0.02, z_top), (stair_w, 0.1))
    for s in (-stair_w / 2 - 0.05, stair_w / 2 + 0.05):
        mesh.beam("white", (stair_x + s, 1.0, z_bottom), (stair_x + s, th + 1.0, z_top), (0.08, 0.08))
        solids.beam((stair_x + s, 1.0, z_bottom), (stair_x + s, th + 1.0, z_top), (0.08, 1.0))
    # Slide 1 bends east into the pool's west end; slide 2 runs south and loops east,
    # clear of the stairs (whose climbers would meet it at head height).
    top1 = slide1_points()[0]
    s1 = catmull(slide1_points(), 10)
    top2 = (tc[0] + 1.2, th + 0.6, tc[2] - 2.2)
    s2 = catmull([top2, (tc[0] + 2.6, th - 1.0, tc[2] - 7), (tc[0] + 6.5, th - 2.6, tc[2] - 12),
                  (tc[0] + 3, th - 4.4, tc[2] - 21), (tc[0] + 10, th - 6.0, tc[2] - 19),
                  (pc[0] - 6, rim_h + 0.9, pc[2] - pd / 2 + 2.5)], 10)
    slides = [slide(out, "Slide1", s1, "slide1"), slide(out, "Slide2", s2, "slide2")]
    mesh.flat("tile", tc[0] - 6, z_bottom - 2, tc[0] + 4, tc[2] + 5, 0.02)
    hut = changing_hut(mesh, solids)
    spots = zone_spots("WaterPark", {
        "ChangingHut": (hut[0], 1, hut[2]),
        "SlideTop1": (top1[0] - 1.0, th + 1.0, top1[2]),
        "SlideTop2": (top2[0], th + 1.0, top2[2] + 1.0),
        "SlideEnd1": (s1[-1][0] + 2, rim_h, s1[-1][2]),
        "SlideEnd2": (s2[-1][0] + 1, rim_h, s2[-1][2] + 2),
        "Pool": (pc[0], 1, pc[2] - pd / 2 - 4),
        "Stairs": (stair_x, 1, z_bottom - 1.5),
    })
    return zone_objects(out, "WaterPark", ZONES["WaterPark"][0], mesh, solids, [water, pool_water] + slides + [spots], walk=walk)
