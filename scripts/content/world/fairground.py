"""The fairground: the darts stall, the shooting gallery, the big tent, a candy stall, bunting."""
import math

from ..geometry import add, apply, euler, lerp, matmul, mul, norm
from ..mesh import Mesh, Solids, both_m
from ..scene import marker, obj
from .layout import ZONES, zone_objects, zone_spots


# Where the games hang in the stalls, in each stall's space, and in the world: the
# darts board's bull, the middle of the gallery's row of targets.
DARTS_STALL, GALLERY_STALL = (-8, 0, 10), (9, 0, 10)
BOARD_ON_STALL, TARGETS_ON_STALL = (0, 1.8, 1.85), (0, 1.9, 1.6)
DARTS_BOARD = tuple(a + b + c for a, b, c in zip(ZONES["Fairground"][0], DARTS_STALL, BOARD_ON_STALL))
GALLERY_TARGETS = tuple(a + b + c for a, b, c in zip(ZONES["Fairground"][0], GALLERY_STALL, TARGETS_ON_STALL))


def stall(mesh, solids, c, yaw, colours, width=8.0):
    """An open booth facing its local -Z: counter, back and sides, striped awning."""
    m = euler((0, yaw, 0))

    def at(p):
        return add(c, apply(m, p))

    depth, height = 4.0, 3.2
    both_m(mesh, solids, "wood_light", at((0, height / 2, depth / 2)), (width, height, 0.2), m)
    for sx in (-1, 1):
        both_m(mesh, solids, colours[0], at((sx * width / 2, height / 2, 0)), (0.2, height, depth), m)
    both_m(mesh, solids, colours[0], at((0, 0.55, -depth / 2 + 0.2)), (width, 1.1, 0.5), m)
    mesh.box("white", at((0, 1.12, -depth / 2 + 0.2)), (width + 0.1, 0.06, 0.6), m=m)
    mesh.box(colours[0], at((0, height + 0.05, 0)), (width + 0.4, 0.1, depth + 0.2), m=m)
    stripes = 8
    for i in range(stripes):
        x = -width / 2 + (i + 0.5) * width / stripes
        mesh.box(colours[i % 2], at((x, height + 0.4, -depth / 2 - 0.5)), (width / stripes, 0.08, 1.4),
                 m=matmul(m, euler((-25, 0, 0))))
    # A name board over the front.
    mesh.box(colours[1], at((0, height + 1.1, -depth / 2 + 0.1)), (width * 0.6, 0.9, 0.12), m=m)
    return at


def build(out):
    mesh, solids = Mesh(), Solids()
    # Darts: a board on the back wall, balloons round it.
    dc, dyaw = DARTS_STALL, 0
    at = stall(mesh, solids, dc, dyaw, ("red", "white"))
    # The board itself is the darts game's own (games/darts.py), hung at DARTS_BOARD.
    board_c = at(BOARD_ON_STALL)
    balloon = ["red", "yellow", "blue", "green", "pink", "orange"]
    for i in range(10):
        bx = -3.2 + 0.7 * i
        if abs(bx) < 0.9:
            continue
        mesh.sphere(balloon[i % len(balloon)], at((bx, 2.1 + 0.3 * (i % 2), 1.6)), 0.28, seg=8, rings=6,
                    scale=(1, 1.2, 1))
    darts = obj("Darts", dc, (0, dyaw, 0), children=[
        marker("Stand", at((0, 1, -3.6)), dyaw), marker("Board", board_c, dyaw + 180)])
    # Shooting gallery: rows of targets and a rail of ducks.
    gc, gyaw = GALLERY_STALL, 0
    at = stall(mesh, solids, gc, gyaw, ("blue", "yellow"), width=9.0)
    # The targets are the gallery game's own (games/gallery.py), standing at GALLERY_TARGETS;
    # a rail of ducks runs over them.
    mesh.box("metal", at((0, 2.55, 1.6)), (8.4, 0.08, 0.1), m=euler((0, gyaw, 0)))
    for i in range(7):
        p = at((-3.6 + i * 1.2, 2.75, 1.6))
        mesh.sphere("yellow", p, 0.22, seg=8, rings=6, scale=(1.3, 1, 0.8))
        mesh.sphere("yellow", add(p, (0.2, 0.25, 0)), 0.13, seg=8, rings=6)
        mesh.box("orange", add(p, (0.38, 0.24, 0)), (0.14, 0.05, 0.08))
    gallery = obj("ShootingGallery", gc, (0, gyaw, 0), children=[
        marker("Stand", at((0, 1, -3.6)), gyaw), marker("Targets", at((0, 2.0, 1.75)), gyaw + 180)])
    # A big striped tent, a candy stall, bunting, lamps.
    tc = (8, 0, -10)
    seg = 16
    for i in range(seg):
        a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
        col = "red" if i % 2 else "white"
        r = 6.0
        p0, p1 = (tc[0] + math.cos(a0) * r, 0, tc[2] + math.sin(a0) * r), (tc[0] + math.cos(a1) * r, 0, tc[2] + math.sin(a1) * r)
        q0, q1 = (p0[0], 3.5, p0[2]), (p1[0], 3.5, p1[2])
        nrm = norm((math.cos((a0 + a1) / 2), 0, math.sin((a0 + a1) / 2)))
        if i not in (3, 4):  # the way in faces the aisle
            mesh.quad(col, p0, q0, q1, p1, nrm)
            mesh.quad(col, p1, q1, q0, p0, mul(nrm, -1))
        top = (tc[0], 7.0, tc[2])
        mesh.tri(col, q0, top, q1, norm((nrm[0], 0.8, nrm[2])))
        mesh.tri(col, q1, top, q0, norm((-nrm[0], -0.8, -nrm[2])))
    mesh.cylinder("wood", (tc[0], 3.7, tc[2]), 0.15, 7.4, seg=8)
    mesh.sphere("yellow", (tc[0], 7.5, tc[2]), 0.3, seg=8, rings=6)
    for i in range(seg):
        if i in (3, 4):
            continue
        a = 2 * math.pi * (i + 0.5) / seg
        solids.box((tc[0] + math.cos(a) * 6.0, 1.75, tc[2] + math.sin(a) * 6.0), (0.3, 3.5, 2.4),
                   rot=(0, -math.degrees(a), 0))
    solids.box((tc[0], 3.7, tc[2]), (0.3, 7.4, 0.3))
    at = stall(mesh, solids, (-12, 0, -12), 180, ("pink", "white"), width=5.0)
    for i in range(4):
        mesh.sphere("pink", at((-1.5 + i, 1.6, 0.5)), 0.3, seg=8, rings=6)
        mesh.cylinder("white", at((-1.5 + i, 1.15, 0.5)), 0.04, 0.6, seg=6)
    # The first pole stands aside from the way in through the gate.
    poles = [(-24, 5), (-14, 2), (-2, 2), (12, 2), (24, 0)]
    flag = ["red", "yellow", "blue", "green"]
    for (x, z) in poles:
        mesh.cylinder("dark", (x, 2.5, z), 0.08, 5.0, seg=6)
        solids.box((x, 2.5, z), (0.2, 5.0, 0.2))
        mesh.sphere("lamp", (x, 5.1, z), 0.25, seg=8, rings=6)
    for (x0, z0), (x1, z1) in zip(poles, poles[1:]):
        k = 8
        for i in range(k):
            t0, t1 = i / k, (i + 1) / k
            sag = lambda t: 4.8 - 0.8 * math.sin(math.pi * t)
            p0 = (x0 + (x1 - x0) * t0, sag(t0), z0 + (z1 - z0) * t0)
            p1 = (x0 + (x1 - x0) * t1, sag(t1), z0 + (z1 - z0) * t1)
            mid = lerp(p0, p1, 0.5)
            mesh.tri(flag[i % 4], p0, p1, (mid[0], mid[1] - 0.5, mid[2]), (0, 0, -1))
            mesh.tri(flag[i % 4], p1, p0, (mid[0], mid[1] - 0.5, mid[2]), (0, 0, 1))
    spots = zone_spots("Fairground", {"Tent": (tc[0], 1, tc[2] + 7.5)})
    return zone_objects(out, "Fairground", ZONES["Fairground"][0], mesh, solids, [darts, gallery, spots])
