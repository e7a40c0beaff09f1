"""Two visitors strolling round the amusement park: AI1 round the carousel, AI2 round the
ferris wheel, for ever.

Each visitor (tagged with its own name) walks the park's navigation mesh: a NavAgent
that AICharacterControl steers to its target, and AIPark with its markers. A marker
switched on sends its visitor there (its TimelineEvents start hook points the
visitor's AICharacterControl at it), switches the marker before it off and arms the
waypoint volume beside it; the visitor reaching that waypoint (AiParkPosition) switches
the next marker on and takes the next stretch's speed, and the waypoint goes off until
its marker comes round again. At the start each visitor's own start hook calls its
AIPark's Idle, which switches its first marker on.

The visitors' colliders are triggers on kinematic bodies: they meet the waypoints and
walk through the player rather than push. The prefab's root is the park's origin.
Writes prefabs/ParkVisitors.json and animation/controllers/Visitor.json."""
import math

from .. import places
from ..gameplay.hooks import active, call
from ..scene import obj, renderer

ZONE = "AmusementPark"
# Round what, how far out, how many markers, the speeds of the stretches, the colours
# (shirt, trousers, hair, skin).
WALKS = {
    "AI1": {"centre": (10.0, 6.0), "radius": 8.0, "markers": 6, "speeds": [1.3, 1.5, 1.2, 1.6, 1.4, 1.3],
            "look": ((0.25, 0.65, 0.35), (0.25, 0.25, 0.3), (0.25, 0.15, 0.08), (0.92, 0.74, 0.6))},
    "AI2": {"centre": (-25.0, -20.0), "radius": 7.0, "markers": 4, "speeds": [1.1, 1.4, 1.2, 1.5],
            "look": ((0.62, 0.32, 0.72), (0.2, 0.3, 0.55), (0.85, 0.7, 0.3), (0.78, 0.58, 0.44))},
}
WAYPOINT = (1.6, 2.0, 1.6)
HIP = 0.88


def part(name, mesh, pos, scale, colour, rot=None):
    return obj(name, pos, rot, scale=scale, components=[renderer(mesh, [{"color": list(colour) + [1]}])])


def figure(look):
    shirt, legs, hair, skin = look

    def limb(name, x, y, upper, colour, length):
        return obj(name, (x, y, 0), children=[part(upper, "Capsule", (0, -length / 2, 0), (0.13, length / 2, 0.13),
                                                   colour)])

    return [
        part("Torso", "Capsule", (0, 1.18, 0), (0.38, 0.32, 0.24), shirt),
        part("Head", "Sphere", (0, 1.66, 0), (0.3, 0.32, 0.3), skin),
        part("Hair", "Sphere", (0, 1.74, -0.03), (0.32, 0.2, 0.32), hair),
        part("Nose", "Cube", (0, 1.64, 0.15), (0.05, 0.06, 0.05), skin),
        limb("ArmL", -0.25, 1.42, "Sleeve", shirt, 0.62),
        limb("ArmR", 0.25, 1.42, "Sleeve", shirt, 0.62),
        limb("LegL", -0.1, HIP, "Leg", legs, 0.86),
        limb("LegR", 0.1, HIP, "Leg", legs, 0.86)]


def controller():
    """Idle and Walk, on the walking speed AICharacterControl gives "Forward" (0 to 1)."""
    def swing(path, a, length, phase=0.0):
        n = 4
        return {"path": path, "property": "rotation", "interpolation": "smooth",
                "keys": [{"t": round(length * k / n, 3),
                          "v": [round(a * math.sin(2 * math.pi * (k / n + phase)), 3) + 0.0, 0, 0]}
                         for k in range(n + 1)]}

    walk = {"length": 1.0, "loop": True, "curves": [
        swing("LegL", 28, 1.0), swing("LegR", 28, 1.0, 0.5), swing("ArmL", 20, 1.0, 0.5), swing("ArmR", 20, 1.0)]}
    idle = {"length": 3.0, "loop": True, "curves": [swing("ArmL", 3, 3.0), swing("ArmR", 3, 3.0, 0.5)]}
    return {"parameters": [{"name": "Forward", "type": "float"}],
            "clips": {"VisitorIdle": idle, "VisitorWalk": walk},
            "layers": [{"name": "Base", "default": "Idle", "states": [
                {"name": "Idle", "clip": "VisitorIdle", "transitions": [
                    {"to": "Walk", "conditions": [{"parameter": "Forward", "mode": "greater", "threshold": 0.1}],
                     "duration": 0.2}]},
                {"name": "Walk", "clip": "VisitorWalk", "speedParameter": "Forward", "transitions": [
                    {"to": "Idle", "conditions": [{"parameter": "Forward", "mode": "less", "threshold": 0.05}],
                     "duration": 0.3}]}]}]}


def walk(name, w):
    """The visitor `name`, its markers M0.. round its centre and the waypoints W0.. beside
    them."""
    cx, cz = w["centre"]
    n = w["markers"]
    route = name + "Walk"
    spots = [(round(cx + w["radius"] * math.cos(2 * math.pi * k / n), 3) + 0.0, 0,
              round(cz + w["radius"] * math.sin(2 * math.pi * k / n), 3) + 0.0) for k in range(n)]
    markers, waypoints = [], []
    for k, p in enumerate(spots):
        marker = "%s/M%d" % (route, k)
        markers.append(obj("M%d" % k, p, active=False, components=[{"type": "TimelineEvents", "OnTimelineStart": [
            call(name, "AICharacterControl", "SetTarget", marker),
            active("%s/M%d" % (route, (k - 1) % n), False),
            active("%s/W%d" % (route, k), True)]}]))
        waypoints.append(obj("W%d" % k, (p[0], 1.0, p[2]), active=False, components=[
            {"type": "BoxCollider", "size": list(WAYPOINT), "isTrigger": True},
            {"type": "AiParkPosition", "AiIPark": name, "target": (k + 1) % n, "AI": name,
             "MoveSpeed": w["speeds"][(k + 1) % n]}]))
    # It starts a little way short of its first marker.
    first = spots[0]
    start = (round(first[0] - 2.0, 3) + 0.0, 0, round(first[2] - 2.0, 3) + 0.0)
    visitor = obj(name, start, tag=name, components=[
        {"type": "Animator", "controller": "Visitor"},
        {"type": "NavAgent", "speed": w["speeds"][0], "radius": 0.4, "height": 1.8, "stoppingDistance": 0.2},
        {"type": "AICharacterControl", "turnSpeed": 240},
        {"type": "AIPark", "Target": ["%s/M%d" % (route, k) for k in range(n)]},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "isTrigger": True},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        {"type": "TimelineEvents", "OnTimelineStart": [call(name, "AIPark", "Idle")]}],
        children=figure(w["look"]))
    return [visitor, obj(route, children=markers + waypoints)]


def visitors():
    children = []
    for name, w in WALKS.items():
        children += walk(name, w)
    return obj("ParkVisitors", children=children)


def placed():
    return [{"prefab": "ParkVisitors", "position": list(places.origin(ZONE))}]


def build(out):
    out.json("animation/controllers/Visitor.json", controller())
    out.json("prefabs/ParkVisitors.json", {"about": [
        "The amusement park's two visitors. Generated by scripts/content/games/visitors.py; edit that, not",
        "this file. The root is the park's origin; AI1 walks round the carousel, AI2 round the ferris wheel."],
        "root": visitors()})
