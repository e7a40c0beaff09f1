"""The world's layout: its layers, the zones and roads, and a zone's root object."""
import math
import random

from .. import places
from ..mesh import material
from ..scene import box_collider, marker, obj, renderer

# Layers (numbers: a prefab cannot name layers).
GROUND, CLIMBABLE, WATER, DEFAULT = 8, 9, 4, 0

# Navigation build settings of every zone's NavSurface (the agent is the default one).
NAV_SETTINGS = {"cellSize": 0.5, "cellHeight": 0.2}

HALF = 120.0  # the ground runs from -HALF to HALF on X and Z
# The zones' pads (their ground colour); where the zones stand is in places.json.
PADS = {"City": "city_pad", "Fairground": "fair_pad", "AmusementPark": "amuse_pad", "WaterPark": "water_pad",
        "AnimalShelter": "shelter_pad", "Home": "home_lawn", "Stables": "stable_pad", "Lagoon": "sand"}
# name: (origin, half extents, pad colour, entrance (from the origin), entrance facing (yaw)), in table order.
ZONES = {name: (tuple(z["origin"]), tuple(z["half"]), PADS[name], tuple(z["entrance"]), z["facing"])
         for name, z in places.zones().items() if "half" in z}
ROADS = [  # x0, z0, x1, z1 (world)
    (-52, -9, 52, -1),       # east-west road through the plaza, shelter to fairground
    (-4, -9, 4, 19),         # the plaza up to the city
    (-84, 12, 86, 20),       # the boulevard along the city's south side
    (-84, 20, -76, 32),      # into the water park
    (78, 20, 86, 32),        # into the amusement park
    (-4, -72, 4, -9),        # south from the plaza
    (-40, -76, 20, -68),     # to the home and the stables
]


# Every zone's solid props as the world is built: (zone, origin, Solids), for the check
# that none stands on a way.
PROPS = []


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
        PROPS.append((name, origin, solids))
    if walk is not None and not walk.empty():
        children.append(obj("Floors", layer=GROUND, components=[walk.component()]))
    children.extend(extra)
    return obj(name, origin, (0, yaw, 0), components=components, children=children)


def zone_rng(zone):
    """The zone's own random generator, seeded from its name: adding a random prop to one
    zone moves nothing in another."""
    return random.Random("world/" + zone)


# How far random props keep from the places and the ways between them: the player's
# radius and half a metre more.
CLEARANCE = 0.8


def _segment_hits_box(a, b, lo, hi):
    """Whether the 2D segment a-b (x, z) meets the rectangle lo..hi."""
    t0, t1 = 0.0, 1.0
    for k in (0, 1):
        d = b[k] - a[k]
        if abs(d) < 1e-12:
            if a[k] < lo[k] or a[k] > hi[k]:
                return False
            continue
        u0, u1 = (lo[k] - a[k]) / d, (hi[k] - a[k]) / d
        if u0 > u1:
            u0, u1 = u1, u0
        t0, t1 = max(t0, u0), min(t1, u1)
        if t0 > t1:
            return False
    return True


def keep_clear(zone):
    """A test for random props of `zone`: clear(center, size) (an upright box in the
    zone's coordinates) is true when the box keeps CLEARANCE from every place and every
    way of places.json at heights the player is at there (pivot 1 below the head's
    0.8 above it)."""
    o = places.origin(zone)
    points = [places.at(n) for n in places.table()["places"]]
    legs = [(places.at(a), places.at(b)) for a, b in places.legs()]

    def clear(center, size):
        c = (center[0] + o[0], center[1] + o[1], center[2] + o[2])
        lo = (c[0] - size[0] / 2 - CLEARANCE, c[2] - size[2] / 2 - CLEARANCE)
        hi = (c[0] + size[0] / 2 + CLEARANCE, c[2] + size[2] / 2 + CLEARANCE)
        y0, y1 = c[1] - size[1] / 2, c[1] + size[1] / 2

        def at_height(ya, yb):
            return y0 < max(ya, yb) + 0.8 and y1 > min(ya, yb) - 1.0

        for p in points:
            if at_height(p[1], p[1]) and lo[0] <= p[0] <= hi[0] and lo[1] <= p[2] <= hi[1]:
                return False
        for a, b in legs:
            if at_height(a[1], b[1]) and _segment_hits_box((a[0], a[2]), (b[0], b[2]), lo, hi):
                return False
        return True

    return clear


def zone_spots(zone, follow=None):
    """The zone's Spots: an empty for each of its places marked "spot" in places.json.
    `follow` gives where the zone's geometry puts the spots that stand by a prop (in the
    zone's coordinates); the table must agree, so moving the prop means moving the place."""
    o = places.origin(zone)
    for name, p in (follow or {}).items():
        places.expect(zone + "/" + name, (p[0] + o[0], p[1] + o[1], p[2] + o[2]), "its prop")
    return obj("Spots", children=[marker(name, p, yaw) for name, p, yaw in places.spots(zone)])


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

