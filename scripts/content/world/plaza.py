"""The plaza: fountain, bus stop, the signpost, benches and lamps."""

from ..geometry import add, apply, euler, norm, yaw_of
from ..mesh import Mesh, Solids, both
from .layout import ZONES, zone_objects, zone_spots
from . import traverse_props
from .props import bench, lamp_post


def build(out):
    mesh, solids = Mesh(), Solids()
    mesh.disc("plaza", (0, -5), 16, 0.025, seg=40)
    mesh.ring("stone", (0, -5), 16, 16.8, 0.03, seg=40)
    # Fountain.
    mesh.cylinder("stone", (0, 0.35, -5), 4.0, 0.7, seg=28)
    mesh.disc("water", (0, -5), 3.6, 0.72, seg=28)
    mesh.cylinder("stone", (0, 1.4, -5), 0.5, 2.8, seg=12)
    mesh.cylinder("stone", (0, 2.6, -5), 1.4, 0.25, seg=16)
    mesh.sphere("water", (0, 3.1, -5), 0.6, seg=10, rings=6)
    solids.box((0, 0.35, -5), (7.4, 0.7, 7.4))
    solids.box((0, 0.35, -5), (7.4, 0.7, 7.4), rot=(0, 45, 0))
    # Signpost with one board per zone, each pointing to its zone in its colour.
    mesh.cylinder("wood", (9, 2.2, -14), 0.15, 4.4, seg=8)
    solids.box((9, 2.2, -14), (0.35, 4.4, 0.35))
    for i, (origin, _, pad, _, _) in enumerate(ZONES.values()):
        d = norm((origin[0] - 9, 0, origin[2] + 14))
        yaw = yaw_of(d)
        m = euler((0, yaw - 90, 0))
        mesh.box(pad, add((9, 4.0 - 0.42 * i, -14), apply(m, (0.9, 0, 0))), (1.7, 0.34, 0.06), m=m)
        mesh.box(pad, add((9, 4.0 - 0.42 * i, -14), apply(m, (1.85, 0, 0))), (0.3, 0.22, 0.06), m=m)
    for x, z, yaw in ((-7, -14, 180), (7, 4, 0), (-7, 4, 0)):
        bench(mesh, solids, x, z, yaw)
    for x, z in ((-14, 6), (14, 6), (-14, -16), (14, -16)):
        lamp_post(mesh, solids, x, z)
    # Bus stop shelter on the boulevard.
    bx, bz = 16, 9
    mesh.box("metal", (bx, 2.5, bz), (5, 0.15, 2.2))
    mesh.box("glass", (bx, 1.25, bz - 1.0), (5, 2.4, 0.06))
    for sx in (-2.4, 2.4):
        both(mesh, solids, "metal", (bx + sx, 1.25, bz - 1.0), (0.12, 2.5, 0.12))
    both(mesh, solids, "wood", (bx, 0.45, bz - 0.6), (3.6, 0.1, 0.5))
    mesh.cylinder("dark", (bx - 3.4, 1.5, bz + 0.8), 0.06, 3.0, seg=6)
    mesh.box("yellow", (bx - 3.4, 3.0, bz + 0.8), (0.7, 0.7, 0.06))
    solids.box((bx, 1.25, bz - 1.0), (5, 2.5, 0.1))
    spots = zone_spots("Plaza", {"BusStop": (bx, 1, bz + 1.5)})
    extra = traverse_props.east_road(out, mesh, solids)
    return zone_objects(out, "Plaza", (0, 0, 0), mesh, solids, [spots] + extra, nav=((17, 17), (0, -5)))
