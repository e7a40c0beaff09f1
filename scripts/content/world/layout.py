"""The world's layout: its layers, the zones and roads, and a zone's root object."""
import math

from ..mesh import material
from ..scene import box_collider, obj, renderer

# Layers (numbers: a prefab cannot name layers).
GROUND, CLIMBABLE, WATER, DEFAULT = 8, 9, 4, 0

# Navigation build settings of every zone's NavSurface (the agent is the default one).
NAV_SETTINGS = {"cellSize": 0.5, "cellHeight": 0.2}

HALF = 120.0  # the ground runs from -HALF to HALF on X and Z
ZONES = {
    #  name:          origin,        half extents, pad colour,     entrance (local), entrance facing (yaw)
    "City":          ((0, 0, 56), (42, 37), "city_pad", (0, -37), 0),
    "Fairground":    ((80, 0, -5), (28, 22), "fair_pad", (-28, 0), 90),
    "AmusementPark": ((82, 0, 62), (34, 30), "amuse_pad", (0, -30), 0),
    "WaterPark":     ((-80, 0, 62), (34, 30), "water_pad", (0, -30), 0),
    "AnimalShelter": ((-78, 0, -5), (26, 22), "shelter_pad", (26, 0), -90),
    "Home":          ((-70, 0, -78), (30, 25), "home_lawn", (30, 6), -90),
    "Stables":       ((66, 0, -80), (46, 28), "stable_pad", (-46, 8), 90),
}
ROADS = [  # x0, z0, x1, z1 (world)
    (-52, -9, 52, -1),       # east-west road through the plaza, shelter to fairground
    (-4, -9, 4, 19),         # the plaza up to the city
    (-84, 12, 86, 20),       # the boulevard along the city's south side
    (-84, 20, -76, 32),      # into the water park
    (78, 20, 86, 32),        # into the amusement park
    (-4, -72, 4, -9),        # south from the plaza
    (-40, -76, 20, -68),     # to the home and the stables
]


def zone_objects(out, name, origin, mesh, solids, extra=(), walk=None, yaw=0.0, nav=None):
    """A zone's root: its merged mesh, its props' collider, the walkable collider, more.

    The zone's ground (half extents and centre `nav`, or the zone's pad) is marked as
    floor for navigation, with everything solid in the zone on it."""
    children = []
    if nav is None and name in ZONES:
        nav = (ZONES[name][1], (0, 0))
    components = []
    if nav is not None:
        (hx, hz), (cx, cz) = nav
        components.append({"type": "NavSurface", "size": [2 * hx, 0.2, 2 * hz], "center": [cx, -0.1, cz],
                           **NAV_SETTINGS})
    if mesh.vertex_count():
        children.append(obj("Mesh", components=[renderer(mesh.write(out, name), mesh.materials())]))
    if not solids.empty():
        children.append(obj("Props", components=[solids.component()]))
    if walk is not None and not walk.empty():
        children.append(obj("Floors", layer=GROUND, components=[walk.component()]))
    children.extend(extra)
    return obj(name, origin, (0, yaw, 0), components=components, children=children)


def building(name, pos, size, colour, yaw=0.0):
    """A climbable block: its own cube, collider, tag and layer; the facade details go in `details`."""
    return obj(name, (pos[0], size[1] / 2, pos[1]), (0, yaw, 0), tag="Climbable", layer=CLIMBABLE,
               scale=size, components=[renderer("Cube", [material(colour)]), box_collider((1, 1, 1))])


def inside_any(x, z, margin):
    """Whether (x, z) is within `margin` of a zone, a road or the plaza."""
    for origin, half, _, _, _ in ZONES.values():
        if abs(x - origin[0]) < half[0] + margin and abs(z - origin[2]) < half[1] + margin:
            return True
    for x0, z0, x1, z1 in ROADS:
        if x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin:
            return True
    return math.hypot(x, z + 5) < 20 + margin

