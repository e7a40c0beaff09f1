"""The avenue's loose props for activity 0's fight: crates, bins and cones that a kick
sends flying and GRAB pulls in. Each is its own dynamic body on the props layer (what
the kids' cross-hair looks for), standing along the avenue's kerbs clear of the ways;
the gang's hideout has a dumpster (solid, drawn with the zone)."""
from ..mesh import Mesh, both
from ..scene import box_collider, obj, renderer

PROPS_LAYER = 11  # the kids' GRAB aims at this layer only

# (kind, x, z) in the city's coordinates (world x, world z - 56): the avenue runs along
# x = 0 between the blocks at |x| > 4.
AVENUE_PROPS = [("crate", -3.1, -9.0), ("crate", -3.2, -7.8), ("bin", 3.3, -7.0), ("cone", -3.0, -4.0),
                ("crate", 3.3, -3.0), ("cone", 3.2, -1.2), ("bin", -3.2, 0.0), ("cone", -3.0, 2.5)]
DUMPSTER = (3.3, 11.8)


def cone_mesh():
    cone = Mesh()
    cone.cylinder("orange", (0, 0, 0), 0.24, 0.75, seg=12, radius2=0.04)
    cone.cylinder("white", (0, -0.1, 0), 0.172, 0.1, seg=12, caps=False)
    return cone


CONE = "games/Cone"  # written with the city


def kinds():
    """Mesh names for each kind of prop, with their size and mass."""
    cone = cone_mesh()
    return {
        # Crates and bins stand higher than a kick starts (the kid's middle, 1 m up).
        "crate": {"mesh": "Cube", "materials": [{"color": [0.62, 0.44, 0.26, 1]}], "size": (1.2, 1.2, 1.2),
                  "mass": 90},
        "bin": {"mesh": "Cylinder", "materials": [{"color": [0.2, 0.5, 0.3, 1]}], "size": (0.8, 1.25, 0.8),
                "mass": 60},
        "cone": {"mesh": CONE, "materials": cone.materials(), "size": (0.48, 0.75, 0.48), "mass": 50},
    }


def prop(name, kind, x, z, looks):
    k = looks[kind]
    size = k["size"]
    # The built-in cube is a unit cube and the cylinder 2 high; the cone's own mesh is
    # drawn to size.
    scale = {"Cube": size, "Cylinder": (size[0], size[1] / 2, size[2])}.get(k["mesh"])
    shape = obj("Shape", scale=scale, components=[renderer(k["mesh"], k["materials"])])
    return obj(name, (x, size[1] / 2, z), layer=PROPS_LAYER, components=[
        {"type": "RigidBody", "mass": k["mass"], "drag": 0.3, "angularDrag": 0.5},
        box_collider(size)], children=[shape])


def thief_route():
    """The road from the plaza across the boulevard into the city, walkable for agents
    (the zones' own surfaces stop short of it): the thief runs it to his hideout. In the
    city's coordinates."""
    return obj("ThiefRoute", (0, 0, -41), components=[
        {"type": "NavSurface", "size": [8, 0.2, 18], "center": [0, -0.1, 0], "cellSize": 0.5, "cellHeight": 0.2}])


def build(out, mesh, solids, spots=AVENUE_PROPS):
    """The props as objects (the city's FightProps, with the thief's route), and the
    dumpster into the zone's mesh."""
    if cone_mesh().write(out, "Cone", "games") != CONE:
        raise ValueError("the cone is not where its props look for it")
    looks = kinds()
    dx, dz = DUMPSTER
    both(mesh, solids, "green", (dx, 0.6, dz), (1.0, 1.2, 1.8))
    mesh.box("dark", (dx, 1.25, dz), (1.05, 0.1, 1.85))
    return obj("FightProps", children=[prop("%s%d" % (kind.capitalize(), i), kind, x, z, looks)
                                       for i, (kind, x, z) in enumerate(spots)] + [thief_route()])
