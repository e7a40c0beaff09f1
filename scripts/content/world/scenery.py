"""The ground, the hedge round the world, the trees between the zones, the zone gateways and markers."""
import math

from ..geometry import apply, euler
from ..mesh import Mesh, Solids, both
from ..scene import box_collider, marker, obj, renderer
from .layout import GROUND, HALF, ROADS, ZONES, inside_any, zone_objects, zone_rng
from .props import ICONS, sign, tree


def world_ground(out):
    mesh = Mesh()
    mesh.flat("grass", -HALF, -HALF, HALF, HALF, 0)
    for origin, half, pad, _, _ in ZONES.values():
        mesh.flat(pad, origin[0] - half[0], origin[2] - half[1], origin[0] + half[0], origin[2] + half[1], 0.01)
    for x0, z0, x1, z1 in ROADS:
        mesh.flat("asphalt", x0, z0, x1, z1, 0.02)
        # Dashes down the middle of the long side.
        if x1 - x0 > z1 - z0:
            zc = (z0 + z1) / 2
            x = x0 + 3
            while x + 2 < x1 - 3:
                if math.hypot(x + 1, zc + 5) > 17.5 and not any(
                        rx0 - 1 < x + 1 < rx1 + 1 and rz0 < zc < rz1 for rx0, rz0, rx1, rz1 in ROADS
                        if (rx1 - rx0) < (rz1 - rz0)):
                    mesh.flat("line", x, zc - 0.12, x + 2, zc + 0.12, 0.03)
                x += 4.5
        else:
            xc = (x0 + x1) / 2
            z = z0 + 3
            while z + 2 < z1 - 3:
                if math.hypot(xc, z + 1 + 5) > 17.5 and not any(
                        rz0 - 1 < z + 1 < rz1 + 1 and rx0 < xc < rx1 for rx0, rz0, rx1, rz1 in ROADS
                        if (rx1 - rx0) > (rz1 - rz0)):
                    mesh.flat("line", xc - 0.12, z, xc + 0.12, z + 2, 0.03)
                z += 4.5
    # The hedge round the edge of the world.
    solids = Solids()
    for c, size in (((0, 1.2, HALF - 1), (2 * HALF, 2.4, 2)), ((0, 1.2, -HALF + 1), (2 * HALF, 2.4, 2)),
                    ((HALF - 1, 1.2, 0), (2, 2.4, 2 * HALF)), ((-HALF + 1, 1.2, 0), (2, 2.4, 2 * HALF))):
        both(mesh, solids, "hedge", c, size)
    ground = obj("Ground", layer=GROUND, components=[
        renderer(mesh.write(out, "Ground"), mesh.materials(), shadows=False),
        box_collider((2 * HALF, 1, 2 * HALF), (0, -0.5, 0))])
    hedge = obj("Hedge", components=[solids.component()])
    return ground, hedge


def build(out):
    rng = zone_rng("Scenery")
    mesh, solids = Mesh(), Solids()
    placed = 0
    while placed < 70:
        x, z = rng.uniform(-HALF + 6, HALF - 6), rng.uniform(-HALF + 6, HALF - 6)
        if inside_any(x, z, 3):
            continue
        tree(mesh, solids, x, z, rng.uniform(0.8, 1.3), rng.randrange(2))
        placed += 1
    markers = []
    for name, (origin, _, pad, (ex, ez), yaw) in ZONES.items():
        m = euler((0, yaw, 0))
        gx, gz = origin[0] + ex, origin[2] + ez
        sign(mesh, solids, gx, gz, yaw, pad, ICONS[name])
        # The marker stands on the way in, just outside the gateway.
        ahead = apply(m, (0, 0, -2.5))
        markers.append(marker(name, (gx + ahead[0], 1, gz + ahead[2]), yaw))
    return zone_objects(out, "Scenery", (0, 0, 0), mesh, solids), obj("Zone", children=markers)
