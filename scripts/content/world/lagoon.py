"""The lagoon north of the water park: deep water in a stone basin, a sandy beach along
its south side where kids wade (the deep water beyond is fenced off by a line of buoys
nobody gets past), and a pier out over the deep water from the basin's south-east,
reached by a ramp from the gateway, with the crossbow stand at its end. The bed of
the deep water is the zone's navigation floor: the shark of games/lagoon.py swims on
it, round the pier's posts.

Heights: the basin's rim and the pier's deck 1.6 above the ground, the water 1.4, the
beach from 1.6 at the rim down to 0.85 at the buoys (0.55 of water over it there), the
bed the ground. Zone coordinates; the zone's origin is places.json's."""
import math

from .. import places
from ..mesh import Mesh, Solids
from ..scene import obj
from .layout import ZONES, zone_objects, zone_spots

RIM = 1.6
WATER_Y = 1.4
BEACH_LOW = 0.85
INNER = (-25.2, -5.2, 25.2, 11.2)  # x0, z0, x1, z1: inside the walls
BUOYS_Z = 0.0                      # the beach ends here; the deep water begins
PIER_X, PIER_W = 14.0, 2.4
PIER_END = 10.6
WALL = 0.8


def beach_height(z):
    """The beach's floor at z (from the rim down to the buoys)."""
    z0 = INNER[1]
    f = min(1.0, max(0.0, (z - z0) / (BUOYS_Z - z0)))
    return RIM + (BEACH_LOW - RIM) * f


def build(out):
    mesh, solids, walk = Mesh(), Solids(), Solids()
    x0, z0, x1, z1 = INNER
    # The basin's walls, walkable on top.
    for c, size in (((0, RIM / 2, z0 - WALL / 2), (x1 - x0 + 2 * WALL, RIM, WALL)),
                    ((0, RIM / 2, z1 + WALL / 2), (x1 - x0 + 2 * WALL, RIM, WALL)),
                    ((x0 - WALL / 2, RIM / 2, (z0 + z1) / 2), (WALL, RIM, z1 - z0)),
                    ((x1 + WALL / 2, RIM / 2, (z0 + z1) / 2), (WALL, RIM, z1 - z0))):
        mesh.box("rock", c, size)
        walk.box(c, size)
    # The bed and the water over it.
    mesh.flat("sand_wet", x0, z0, x1, z1, 0.02)
    mesh.flat("water", x0, z0, x1, z1, WATER_Y)
    # The beach: a slab sloping from the rim down to the buoys, filled below.
    a, b = (0, beach_height(z0) - 0.1, z0), (0, BEACH_LOW - 0.1, BUOYS_Z)
    mesh.beam("sand", a, b, (x1 - x0, 0.2))
    walk.beam(a, b, (x1 - x0, 0.2))
    mesh.box("sand_wet", (0, BEACH_LOW / 2, BUOYS_Z - 0.15), (x1 - x0, BEACH_LOW, 0.3))
    # The buoys and the net under them that keeps waders off the deep water; the gap is the pier's.
    gap = (PIER_X - PIER_W / 2 - 0.1, PIER_X + PIER_W / 2 + 0.1)
    for lo, hi in ((x0, gap[0]), (gap[1], x1)):
        solids.box(((lo + hi) / 2, BEACH_LOW + 1.1, BUOYS_Z + 0.1), (hi - lo, 2.2, 0.2))
    x = x0 + 1.0
    k = 0
    while x < x1 - 0.5:
        if not gap[0] - 0.3 < x < gap[1] + 0.3:
            mesh.sphere("red" if k % 2 == 0 else "white", (x, WATER_Y + 0.05, BUOYS_Z + 0.1), 0.22, seg=8, rings=5)
            k += 1
        x += 1.5
    mesh.beam("white", (x0, WATER_Y + 0.05, BUOYS_Z + 0.1), (gap[0], WATER_Y + 0.05, BUOYS_Z + 0.1), (0.04, 0.04))
    mesh.beam("white", (gap[1], WATER_Y + 0.05, BUOYS_Z + 0.1), (x1, WATER_Y + 0.05, BUOYS_Z + 0.1), (0.04, 0.04))
    # The pier: a ramp up from the gateway onto its deck, the deck out over the deep water,
    # posts down to the bed (the shark swims round them), railings beyond the beach.
    ramp_z0 = -12.0
    ra, rb = (PIER_X, -0.1, ramp_z0), (PIER_X, RIM - 0.1, z0 - WALL)
    mesh.beam("wood", ra, rb, (PIER_W, 0.2))
    walk.beam(ra, rb, (PIER_W, 0.2))
    deck = (PIER_X, RIM - 0.1, (z0 - WALL + PIER_END) / 2)
    deck_size = (PIER_W, 0.2, PIER_END - (z0 - WALL))
    mesh.box("wood_light", deck, deck_size)
    walk.box(deck, deck_size)
    for z in range(1, int(PIER_END) + 1, 3):
        for px in (PIER_X - PIER_W / 2 + 0.15, PIER_X + PIER_W / 2 - 0.15):
            mesh.box("wood", (px, (RIM - 0.2) / 2, z), (0.3, RIM - 0.2, 0.3))
            solids.box((px, (RIM - 0.2) / 2, z), (0.3, RIM - 0.2, 0.3))
    for px in (PIER_X - PIER_W / 2 + 0.05, PIER_X + PIER_W / 2 - 0.05):
        rail = (px, RIM + 0.5, (BUOYS_Z + PIER_END) / 2)
        mesh.box("white", (px, RIM + 0.95, rail[2]), (0.08, 0.08, PIER_END - BUOYS_Z))
        solids.box(rail, (0.1, 1.0, PIER_END - BUOYS_Z))
        for z in range(int(BUOYS_Z), int(PIER_END) + 1, 2):
            mesh.box("white", (px, RIM + 0.5, z), (0.08, 1.0, 0.08))
    end = (PIER_X, RIM + 0.5, PIER_END - 0.05)
    mesh.box("white", (PIER_X, RIM + 0.95, end[2]), (PIER_W, 0.08, 0.08))
    solids.box(end, (PIER_W, 1.0, 0.1))
    # The crossbow stand at the pier's end: a post and a cradle, the kid in front of it.
    stand = places.local("Lagoon/CrossBowStand", "Lagoon")
    sx, sz = stand[0], stand[2] + 1.0
    mesh.box("dark", (sx, RIM + 0.55, sz), (0.18, 1.1, 0.18))
    mesh.box("wood", (sx, RIM + 1.15, sz), (0.5, 0.12, 0.3))
    solids.box((sx, RIM + 0.6, sz), (0.3, 1.2, 0.3))
    # Rocks and a palm or two round the basin, clear of the way in.
    for rx, rz, r in ((-27.5, -7.5, 1.2), (27.0, 12.0, 1.0), (-27.0, 12.3, 0.9), (5.0, -7.6, 0.8), (-12.0, -7.8, 1.0)):
        mesh.sphere("rock", (rx, r * 0.5, rz), r, seg=8, rings=5, scale=(1.2, 0.8, 1.0))
        solids.box((rx, r * 0.4, rz), (r * 2.2, r * 0.8, r * 1.8))
    for px, pz in ((-20.0, -9.0), (24.0, -9.5)):
        for s_ in range(5):
            mesh.cylinder("trunk", (px + 0.08 * s_, 0.5 + s_, pz), 0.22 - 0.02 * s_, 1.0, seg=8)
        solids.box((px, 2.5, pz), (0.5, 5.0, 0.5))
        for j in range(6):
            ang = 2 * math.pi * j / 6
            mesh.beam("leaf2", (px + 0.3, 5, pz), (px + 0.3 + math.cos(ang) * 2.4, 4.2, pz + math.sin(ang) * 2.4),
                      (0.7, 0.08))
    spots = zone_spots("Lagoon", {"CrossBowStand": stand})
    nav = ((x1 - x0) / 2 - 0.4, (z1 - (BUOYS_Z + 0.4)) / 2), (0, (z1 + BUOYS_Z + 0.4) / 2)
    return zone_objects(out, "Lagoon", ZONES["Lagoon"][0], mesh, solids, [spots], walk=walk, nav=nav)
