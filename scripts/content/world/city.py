"""The city: streets, climbable buildings with their facades and rooftops, the park with the climbing walls."""

from ..mesh import Mesh, Solids, both, material
from . import building_site
from ..scene import box_collider, obj, renderer
from .layout import CLIMBABLE, ZONES, building, keep_clear, zone_objects, zone_rng, zone_spots
from . import fight_props, traverse_props
from .props import bench, lamp_post, tree
from . import spiders


# The block of the tall tower (activity 1 climbs it and lands on its roof): its height
# is set, not drawn, and nothing random stands on its roof's ways.
TOWER = (2, 0)
TOWER_FLOORS = 5


def build(out):
    rng = zone_rng("City")
    clear = keep_clear("City")
    mesh, solids = Mesh(), Solids()
    xs = [(-42, -25), (-17, -4), (4, 17), (25, 42)]
    zs = [(-37, -22), (-14, 14), (22, 37)]
    buildings = []
    blocks = []  # (cx, cz, w, h, d, is the tower) of each building, for the rope hooks
    colours = ["b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8"]
    colour_of, tower = {}, None
    park = (2, 1)  # this block is a small park with the climbing walls
    n = 0
    for ix, (x0, x1) in enumerate(xs):
        for iz, (z0, z1) in enumerate(zs):
            mesh.flat("sidewalk", x0, z0, x1, z1, 0.015)
            if (ix, iz) == park:
                continue
            w, d = x1 - x0 - 3, z1 - z0 - 3
            # Split the long blocks in two buildings with a roof-hop gap between them.
            if d > 20:
                parts = [((x0 + x1) / 2, z0 + 1.5 + (d - 2) / 4, w, (d - 2) / 2),
                         ((x0 + x1) / 2, z1 - 1.5 - (d - 2) / 4, w, (d - 2) / 2)]
            elif w > 14:
                parts = [(x0 + 1.5 + (w - 2) / 4, (z0 + z1) / 2, (w - 2) / 2, d),
                         (x1 - 1.5 - (w - 2) / 4, (z0 + z1) / 2, (w - 2) / 2, d)]
            else:
                parts = [((x0 + x1) / 2, (z0 + z1) / 2, w, d)]
            for cx, cz, bw, bd in parts:
                n += 1
                floors = rng.randint(3, 9)
                if (ix, iz) == TOWER:
                    floors = TOWER_FLOORS
                h = floors * 3.0 + 1.0
                colour = colours[rng.randrange(len(colours))]
                name = "Building%d" % n
                buildings.append(building(name, (cx, cz), (bw, h, bd), colour))
                colour_of[name] = colour
                blocks.append((cx, cz, bw, h, bd, (ix, iz) == TOWER))
                if (ix, iz) == TOWER:
                    tower = buildings[-1]
                # The wall spider's building has a rounded top edge of its own instead.
                facade(mesh, rng, (cx, cz), (bw, h, bd), floors, coping=name != spiders.WALL_BUILDING)
                rooftop(mesh, solids, rng, (cx, cz), (bw, h, bd), clear)
    # The park block: lawn, trees and the climbing walls.
    px0, px1 = xs[park[0]]
    pz0, pz1 = zs[park[1]]
    mesh.flat("grass", px0 + 0.5, pz0 + 0.5, px1 - 0.5, pz1 - 0.5, 0.02)
    for tx, tz in ((px0 + 2.5, pz0 + 3), (px1 - 2.5, pz0 + 3), (px0 + 2.5, pz1 - 3)):
        tree(mesh, solids, tx, tz, 0.8)
    walls = []
    holds = ["red", "yellow", "blue", "green", "orange", "purple"]
    for name, (cx, cz, w, h, yaw) in (("ClimbWall", ((px0 + px1) / 2, pz0 + 10, 9, 8, 0)),
                                      ("ClimbWallLow", ((px0 + px1) / 2 + 1, pz1 - 6, 6, 4, 0))):
        walls.append(obj(name, (cx, h / 2, cz), (0, yaw, 0), tag="Climbable", layer=CLIMBABLE, scale=(w, h, 0.6),
                         components=[renderer("Cube", [material("stone")]), box_collider((1, 1, 1))]))
        for _ in range(int(w * h / 1.6)):
            hx = cx + rng.uniform(-w / 2 + 0.4, w / 2 - 0.4)
            hy = rng.uniform(0.4, h - 0.3)
            for face in (-1, 1):
                mesh.sphere(holds[rng.randrange(len(holds))], (hx, hy, cz + face * 0.32), 0.14, seg=6, rings=4,
                            scale=(1.2, 0.8, 0.6))
    # Street lamps and benches along the avenues.
    for x in (-21, 0, 21):
        for z in (-30, -6, 6, 30):
            lamp_post(mesh, solids, x + 4.6, z)
    bench(mesh, solids, px0 + 3, pz1 - 9, 90)
    building_site.build(mesh, solids, ZONES["City"][0])
    spots = zone_spots("City", {"ClimbWall": ((px0 + px1) / 2, 1, pz0 + 8)})
    spider_things = spiders.city(out, solids, buildings, colour_of, (px0, px1, pz0, pz1), tower)
    extra = [obj("Buildings", children=buildings + spider_things[:1]), obj("Walls", children=walls), spots,
             fight_props.build(out, mesh, solids)]
    extra += spider_things[1:]
    extra += traverse_props.city(out, mesh, solids, blocks)
    return zone_objects(out, "City", ZONES["City"][0], mesh, solids, extra)


def facade(mesh, rng, c, size, floors, coping=True):
    """Windows and a door on each face of a block (drawn just off the walls), and a
    coping band round its roof edge."""
    w, h, d = size
    style = rng.randrange(2)
    off = 0.03
    for (nx, nz), along, span in (((0, -1), (1, 0), w), ((0, 1), (1, 0), w), ((-1, 0), (0, 1), d),
                                  ((1, 0), (0, 1), d)):
        base = (c[0] + nx * (w / 2 + off), c[1] + nz * (d / 2 + off))
        n = (nx, 0, nz)
        for f in range(floors):
            y0 = 1.0 + f * 3.0 + 0.9
            y1 = y0 + 1.5
            if f == 0:
                continue
            if style == 0:
                a = (base[0] - along[0] * (span / 2 - 0.8), base[1] - along[1] * (span / 2 - 0.8))
                b = (base[0] + along[0] * (span / 2 - 0.8), base[1] + along[1] * (span / 2 - 0.8))
                mesh.quad("glass", (a[0], y0, a[1]), (b[0], y0, b[1]), (b[0], y1, b[1]), (a[0], y1, a[1]), n)
            else:
                cols = max(1, int(span / 3.2))
                for k in range(cols):
                    t = (k + 0.5) / cols - 0.5
                    mx, mz = base[0] + along[0] * t * span, base[1] + along[1] * t * span
                    a = (mx - along[0] * 0.7, mz - along[1] * 0.7)
                    b = (mx + along[0] * 0.7, mz + along[1] * 0.7)
                    mesh.quad("glass", (a[0], y0, a[1]), (b[0], y0, b[1]), (b[0], y1, b[1]), (a[0], y1, a[1]), n)
        # Ground floor: a door in the middle and a shop window band.
        a = (base[0] - along[0] * 0.8, base[1] - along[1] * 0.8)
        b = (base[0] + along[0] * 0.8, base[1] + along[1] * 0.8)
        mesh.quad("door", (a[0], 0, a[1]), (b[0], 0, b[1]), (b[0], 2.4, b[1]), (a[0], 2.4, a[1]), n)
        for sgn in (-1, 1):
            if span > 6:
                a = (base[0] + along[0] * sgn * 1.4, base[1] + along[1] * sgn * 1.4)
                b = (base[0] + along[0] * sgn * (span / 2 - 0.6), base[1] + along[1] * sgn * (span / 2 - 0.6))
                mesh.quad("glass", (a[0], 0.6, a[1]), (b[0], 0.6, b[1]), (b[0], 2.6, b[1]), (a[0], 2.6, a[1]), n)
    if coping:
        mesh.box("roof_grey", (c[0], h - 0.1, c[1]), (w + 0.3, 0.24, d + 0.3), skip=("-y",))


def rooftop(mesh, solids, rng, c, size, clear):
    """A vent box somewhere on the roof, and a water tower or a stair hut in a corner;
    none of them where `clear` says the player walks."""
    w, h, d = size
    for _ in range(20):
        x = c[0] + rng.uniform(-w / 4, w / 4)
        z = c[1] + rng.uniform(-d / 4, d / 4)
        if clear((x, h + 0.6, z), (2.0, 1.2, 1.4)):
            both(mesh, solids, "metal", (x, h + 0.6, z), (2.0, 1.2, 1.4))
            break
    tower = rng.random() < 0.5
    tx, tz = c[0] - w / 2 + 2, c[1] + d / 2 - 2
    rx, rz = c[0] + w / 2 - 2, c[1] - d / 2 + 2
    if tower and not clear((tx, h + 2.3, tz), (2.0, 4.6, 2.0)):
        return
    if not tower and not clear((rx, h + 1.2, rz), (2.0, 2.4, 2.0)):
        return
    if tower:
        mesh.cylinder("wood", (tx, h + 2.6, tz), 1.0, 2.0, seg=12)
        mesh.cylinder("roof", (tx, h + 3.9, tz), 1.1, 0.6, seg=12, radius2=0.05)
        for sx in (-0.6, 0.6):
            for sz in (-0.6, 0.6):
                mesh.box("dark", (tx + sx, h + 0.8, tz + sz), (0.12, 1.6, 0.12))
        solids.box((tx, h + 2.3, tz), (2.0, 4.6, 2.0))
    else:
        both(mesh, solids, "b6", (rx, h + 1.2, rz), (2.0, 2.4, 2.0))
        mesh.box("door", (rx, h + 1.0, rz - 1.02), (0.9, 2.0, 0.04))
