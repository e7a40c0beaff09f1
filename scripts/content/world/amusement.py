"""The amusement park: roller coaster and its station, ferris wheel, carousel."""
import math

from ..geometry import add, apply, cross, euler, mul, norm, sub
from ..mesh import Mesh, Solids, both
from ..scene import obj, renderer
from .layout import ZONES, zone_objects, zone_rng, zone_spots
from .props import tree


# The ball run's lane (games/ballrun.py) along the park's north edge, between the coaster
# and the edge of the park, its start at the west end; the course runs along +x.
BALL_RUN_ON_ZONE = (-30, 0, 26.75)
BALL_RUN = tuple(a + b for a, b in zip(ZONES["AmusementPark"][0], BALL_RUN_ON_ZONE))


def coaster_point(t):
    """The rail's middle at track parameter t (the station at -pi/2, once round by 3pi/2),
    in the park's coordinates."""
    u = t + math.pi / 2
    x = 27 * math.cos(t)
    z = 4 + 18 * math.sin(t)
    y = 2.2 + 4 * (1 - math.cos(2 * u)) / 2 + 6 * max(0.0, math.sin(u)) ** 2
    return (x, y, z)


def build(out):
    rng = zone_rng("AmusementPark")
    mesh, solids = Mesh(), Solids()
    track = Mesh()
    track_solids = Solids()
    seg = 128
    pts = [coaster_point(2 * math.pi * i / seg - math.pi / 2) for i in range(seg + 1)]
    for i in range(seg):
        a, b = pts[i], pts[i + 1]
        f = norm(sub(b, a))
        r = norm(cross((0, 1, 0), f))
        for side in (-0.6, 0.6):
            track.beam("red", add(a, mul(r, side)), add(b, mul(r, side)), (0.14, 0.14))
        if i % 2 == 0:
            track.beam("dark", add(a, mul(r, -0.75)), add(a, mul(r, 0.75)), (0.2, 0.1))
        track_solids.beam(a, b, (1.6, 0.3))
        if i % 4 == 0 and a[1] > 1.2:
            track.cylinder("metal", (a[0], (a[1] - 0.1) / 2, a[2]), 0.14, a[1] - 0.1, seg=6, caps=False)
            track_solids.box((a[0], (a[1] - 0.1) / 2, a[2]), (0.3, a[1] - 0.1, 0.3))
    # The station round the lowest point (the south end).
    st = pts[0]
    both(mesh, solids, "wood_light", (st[0], 0.9, st[2] - 2.2), (10, 1.8, 2.6))
    for sx in (-4.6, 4.6):
        for sz in (-3.3, -1.1):
            mesh.cylinder("purple", (st[0] + sx, 2.6, st[2] + sz + 0.0), 0.12, 3.4, seg=8)
    mesh.box("purple", (st[0], 4.4, st[2] - 1.0), (10.6, 0.2, 5.6))
    # Ramp up to the platform from the park side.
    walk = Solids()
    ramp_a, ramp_b = (st[0] - 9.5, 0, st[2] - 2.2), (st[0] - 5.0, 1.8, st[2] - 2.2)
    mesh.beam("wood", (ramp_a[0], 0.0, ramp_a[2]), (ramp_b[0], 1.8, ramp_b[2]), (2.2, 0.12))
    walk.beam((ramp_a[0], -0.06, ramp_a[2]), (ramp_b[0], 1.74, ramp_b[2]), (2.2, 0.12))
    walk.box((st[0], 0.9, st[2] - 2.2), (10, 1.8, 2.6))
    # The car that rides it is the coaster's game (games/coaster.py), waiting at the station.
    coaster = obj("Coaster", children=[
        obj("Track", components=[renderer(track.write(out, "CoasterTrack"), track.materials()), track_solids.component()]),
    ])
    # Ferris wheel: the stand in the park mesh, the turning wheel on its own object.
    wc = (-25, 0, -20)
    hub_h = 11.0
    for sx in (-1.2, 1.2):
        for sz in (-3.5, 3.5):
            mesh.beam("metal", (wc[0] + sx, 0, wc[2] + sz), (wc[0] + sx, hub_h, wc[2]), (0.3, 0.3))
            solids.beam((wc[0] + sx, 0, wc[2] + sz), (wc[0] + sx, hub_h, wc[2]), (0.3, 0.3))
    wheel = Mesh()
    R, n = 9.0, 24
    rim = [(0, math.sin(2 * math.pi * i / n) * R, math.cos(2 * math.pi * i / n) * R) for i in range(n + 1)]
    for sx in (-0.9, 0.9):
        for p, q in zip(rim, rim[1:]):
            wheel.beam("white", (sx, p[1], p[2]), (sx, q[1], q[2]), (0.2, 0.2), up=(1, 0, 0))
        for p in rim[:-1:2]:
            wheel.beam("yellow", (sx, 0, 0), (sx, p[1], p[2]), (0.1, 0.1), up=(1, 0, 0))
    wheel.cylinder("metal", (0, 0, 0), 0.6, 2.8, seg=12, rot=(0, 0, 90))
    cabin_cols = ["red", "blue", "green", "orange", "purple", "cyan"]
    for i, p in enumerate(rim[:-1:3]):
        wheel.box(cabin_cols[i % len(cabin_cols)], (0, p[1] - 1.0, p[2]), (1.4, 1.2, 1.2))
        wheel.box("white", (0, p[1] - 0.3, p[2]), (1.5, 0.12, 1.3))
    ferris = obj("FerrisWheel", (wc[0], hub_h, wc[2]), components=[renderer(wheel.write(out, "FerrisWheel"), wheel.materials())])
    # Carousel in the middle of the loop.
    cc = (10, 0, 6)
    mesh.cylinder("white", (cc[0], 0.25, cc[2]), 5.0, 0.5, seg=28)
    mesh.cylinder("pink", (cc[0], 4.6, cc[2]), 5.4, 1.6, seg=28, radius2=0.4)
    mesh.cylinder("gold", (cc[0], 2.4, cc[2]), 0.4, 4.0, seg=10)
    for i in range(8):
        a = 2 * math.pi * i / 8
        px, pz = cc[0] + math.cos(a) * 3.6, cc[2] + math.sin(a) * 3.6
        mesh.cylinder("gold", (px, 2.2, pz), 0.06, 3.6, seg=6)
        horse_col = ["white", "yellow", "cyan", "pink"][i % 4]
        mesh.box(horse_col, (px, 1.5, pz), (0.35, 0.45, 1.1), rot=(0, -math.degrees(a), 0))
        mesh.box(horse_col, add((px, 1.9, pz), apply(euler((0, -math.degrees(a), 0)), (0, 0, 0.55))), (0.25, 0.5, 0.3),
                 rot=(0, -math.degrees(a), 0))
    solids.box((cc[0], 0.25, cc[2]), (10, 0.5, 10))
    solids.box((cc[0], 0.25, cc[2]), (10, 0.5, 10), rot=(0, 45, 0))
    # Two of them stand clear of the ball run's lane along the north edge.
    for x, z in ((-12, -25), (14, -24), (-30, 10), (30, -10), (31, 17), (-33, 17)):
        tree(mesh, solids, x, z, 0.9, kind=rng.randrange(2))
    spots = zone_spots("AmusementPark", {"CoasterStation": (st[0] - 2, 2.8, st[2] - 2.6),
                                         "FerrisWheel": (wc[0] + 4, 1, wc[2]), "Carousel": (cc[0], 1, cc[2] - 7)})
    return zone_objects(out, "AmusementPark", ZONES["AmusementPark"][0], mesh, solids, [coaster, ferris, spots], walk=walk)
