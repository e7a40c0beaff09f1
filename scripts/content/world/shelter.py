"""The animal shelter: the shelter house, kennels, a fenced yard, the vet table."""

from ..mesh import Mesh, Solids, both
from ..scene import box_collider, obj, renderer
from .layout import ZONES, zone_objects, zone_spots
from .props import fence_line, icon_shelter, tree


def kennel_shape():
    """One kennel, its door to -z (the shelter's chores put dirt on the second one)."""
    m = Mesh()
    m.box("wood", (0, 0.6, 0), (1.6, 1.2, 2.0), skip=("-z",))
    m.box("wood", (-0.55, 0.6, -0.98), (0.5, 1.2, 0.04))
    m.box("wood", (0.55, 0.6, -0.98), (0.5, 1.2, 0.04))
    m.box("wood", (0, 1.05, -0.98), (0.6, 0.3, 0.04))
    m.box("dark", (0, 0.45, -0.9), (0.6, 0.9, 0.02))
    m.gable("red", (0, 1.2, 0), 2.2, 1.9, 0.7, rot=(0, 90, 0), gable_colour="wood_light")
    m.box("hay", (0, 0.03, -0.2), (1.4, 0.06, 1.5))
    return m


def kennel_mesh(out):
    m = kennel_shape()
    return m.write(out, "Kennel"), m.materials()


def build(out):
    mesh, solids = Mesh(), Solids()
    # The shelter house (west side), door to the east.
    hc, hw, hd, hh = (-14, 0, 0), 12.0, 14.0, 4.0
    both(mesh, solids, "cream", (hc[0], hh / 2, hc[2]), (hw, hh, hd))
    mesh.gable("roof", (hc[0], hh, hc[2]), hd + 0.6, hw + 0.8, 2.2, rot=(0, 90, 0), gable_colour="cream")
    solids.box((hc[0], hh + 1.0, hc[2]), (hw, 2.0, hd))
    mesh.box("door", (hc[0] + hw / 2 + 0.02, 1.2, hc[2]), (0.04, 2.4, 1.6))
    for z in (-4.5, -2.2, 2.2, 4.5):
        mesh.box("glass", (hc[0] + hw / 2 + 0.02, 2.1, hc[2] + z), (0.04, 1.2, 1.3))
    mesh.box("shelter_pad", (hc[0] + hw / 2 + 0.1, 3.5, hc[2]), (0.1, 0.7, 5.0))
    icon_shelter(mesh, lambda p: (hc[0] + hw / 2 + 0.15, p[1] - 1.2, hc[2] + p[0]), None)
    # Yard fence with a gate towards the road.
    x0, x1, z0, z1 = -6, 22, -18, 18
    fence_line(mesh, solids, (x0, 0, z0), (x1, 0, z0), "wood_light", 1.1)
    fence_line(mesh, solids, (x0, 0, z1), (x1, 0, z1), "wood_light", 1.1)
    fence_line(mesh, solids, (x1, 0, z0), (x1, 0, z1), "wood_light", 1.1, gaps=((0.42, 0.58),))
    fence_line(mesh, solids, (x0, 0, z0), (x0, 0, -hd / 2), "wood_light", 1.1)
    fence_line(mesh, solids, (x0, 0, hd / 2), (x0, 0, z1), "wood_light", 1.1)
    # Kennels along the north fence, each its own object.
    kennel, kmats = kennel_mesh(out)
    kennels = []
    for i in range(4):
        kx = -1 + i * 5.0
        kennels.append(obj("Kennel%d" % (i + 1), (kx, 0, 15.5), (0, 0, 0),
                           components=[renderer(kennel, kmats), box_collider((1.7, 1.9, 2.1), (0, 0.95, 0))]))
        mesh.cylinder("metal", (kx + 1.4, 0.06, 13.5), 0.25, 0.12, seg=12)
        mesh.disc("brown", (kx + 1.4, 13.5), 0.2, 0.125, seg=12)
    # Vet table under a canopy; water trough; a cat tree.
    vx, vz = 10, -10
    both(mesh, solids, "white", (vx, 0.8, vz), (2.0, 0.1, 1.0))
    for sx in (-0.9, 0.9):
        for sz in (-0.4, 0.4):
            mesh.box("metal", (vx + sx, 0.4, vz + sz), (0.08, 0.8, 0.08))
    solids.box((vx, 0.4, vz), (2.0, 0.8, 1.0))
    mesh.box("cyan", (vx, 3.0, vz), (5.0, 0.1, 4.0))
    for sx in (-2.4, 2.4):
        for sz in (-1.9, 1.9):
            both(mesh, solids, "white", (vx + sx, 1.5, vz + sz), (0.1, 3.0, 0.1))
    mesh.box("green", (vx - 2.0, 0.5, vz + 0.0), (0.6, 1.0, 0.6))
    mesh.box("white", (vx - 2.0, 0.8, vz - 0.31), (0.3, 0.3, 0.02))
    both(mesh, solids, "metal", (4, 0.35, -14), (3.0, 0.7, 0.9))
    mesh.flat("water", 2.6, -14.35, 5.4, -13.65, 0.6)
    mesh.cylinder("wood_light", (16, 1.2, 6), 0.15, 2.4, seg=8)
    for y, r in ((0.6, 0.9), (1.4, 0.7), (2.3, 0.5)):
        mesh.cylinder("purple", (16, y, 6), r, 0.15, seg=14)
    solids.box((16, 1.2, 6), (0.4, 2.4, 0.4))
    for x, z in ((0, -6), (18, -16)):
        tree(mesh, solids, x, z, 0.9)
    mesh.flat("grass", x0 + 0.2, z0 + 0.2, x1 - 0.2, z1 - 0.2, 0.02)
    mesh.flat("patio", x0, -3, x1, 3, 0.025)
    spots = zone_spots("AnimalShelter", {"Treatment": (vx, 1, vz - 1.8), "Door": (hc[0] + hw / 2 + 1.5, 1, hc[2])})
    return zone_objects(out, "AnimalShelter", ZONES["AnimalShelter"][0], mesh, solids,
                        [obj("Kennels", children=kennels), spots])
