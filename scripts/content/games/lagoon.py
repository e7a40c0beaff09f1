"""The lagoon's shark and the crossbow on its pier (assets/prefabs/Lagoon.json, placed in
the gameplay scene at the Lagoon zone's origin), the crossbow's bolt (assets/prefabs/
Bolt.json) and the shark's controller (assets/animation/controllers/Shark.json).

The shark swims one lap of the deep water (markers M0..M3, each with the waypoint that
sets its speed and switches on the next), then heads for the spot by the pier where it
lurks (Lurk: the waypoint that leads there has it stop 4 m short). Anyone within 6 m of
it (a kid wading off the beach) is bitten: the HUD's red overlay, the kid's "TakeHit".
A crossbow hit calls its Idle (activity 9's last step does), and it swims its lap again.

The crossbow: the aiming camera at the stand (switched on by activity 9's step at the
pier's end) turns with a finger on the HUD's CrossBow/Look area, FIRE looses a bolt
(tagged "Box", as the shooting gallery's targets want), and while the bolt flies the
camera is held at the stand's ShotView, a step back and up. The world's part of the
lagoon (the basin, the beach, the pier, the stand's post) is world/lagoon.py."""
from .. import places
from ..geometry import add, vec
from ..mesh import Mesh
from ..scene import obj, renderer

ZONE = "Lagoon"
SHARK_SIZE = (0.9, 0.9, 2.8)
LAP = ["SharkM0", "SharkM1", "SharkM2", "SharkM3"]
# Each waypoint's speeds: the shark's agent speed and its animation speed from there.
SPEEDS = [(3.0, 1.0), (2.5, 0.8), (3.5, 1.2), (4.0, 1.5)]
EYE = (-0.6, 0.6, -0.2)  # from the kid's pivot at the stand: a step ahead of the kid, at eye height
AIM_YAW = -110.0  # the stand looks over the deep water, west
SHOT_VIEW = (2.35, 1.75, 1.05)  # from the stand: behind the kid's shoulder, up


def local(name):
    return places.local("%s/%s" % (ZONE, name), ZONE)


def shark_model(out):
    body = Mesh()
    body.sphere("shark", (0, 0, 0), 1.0, seg=16, rings=10, scale=(0.45, 0.42, 1.4))
    body.sphere("belly", (0, -0.1, 0.15), 1.0, seg=14, rings=8, scale=(0.38, 0.3, 1.15))
    body.beam("shark", (0, 0.3, 0.35), (0, 1.0, -0.25), (0.08, 0.5))       # the dorsal fin
    body.beam("shark", (0, 1.0, -0.25), (0, 0.36, -0.55), (0.08, 0.3))
    for s in (-1, 1):
        body.beam("shark", (s * 0.3, -0.2, 0.5), (s * 0.95, -0.42, 0.1), (0.35, 0.06))  # pectoral fins
        body.sphere("dark", (s * 0.27, 0.1, 1.05), 0.06, seg=6, rings=4)
    tail = Mesh()
    tail.beam("shark", (0, 0, 0.1), (0, 0.6, -0.55), (0.07, 0.3))
    tail.beam("shark", (0, 0, 0.1), (0, -0.38, -0.42), (0.07, 0.24))
    jaw = Mesh()
    jaw.box("belly", (0, 0, 0.2), (0.5, 0.08, 0.42))
    for k in range(5):
        jaw.box("white", (-0.18 + 0.09 * k, 0.06, 0.38), (0.04, 0.06, 0.03))
    return (renderer(body.write(out, "SharkBody", "games"), body.materials()),
            renderer(tail.write(out, "SharkTail", "games"), tail.materials()),
            renderer(jaw.write(out, "SharkJaw", "games"), jaw.materials()))


def shark_controller():
    def wag(length, tail, jaw=0.0):
        keys = [{"t": 0, "v": [0, 0, 0]}, {"t": length / 4, "v": [0, tail, 0]}, {"t": length / 2, "v": [0, 0, 0]},
                {"t": 3 * length / 4, "v": [0, -tail, 0]}, {"t": length, "v": [0, 0, 0]}]
        curves = [{"path": "Model/Tail", "property": "rotation", "interpolation": "smooth", "keys": keys}]
        if jaw:
            curves.append({"path": "Model/Jaw", "property": "rotation", "interpolation": "smooth", "keys": [
                {"t": 0, "v": [0, 0, 0]}, {"t": length / 2, "v": [jaw, 0, 0]}, {"t": length, "v": [0, 0, 0]}]})
        return {"length": length, "loop": True, "curves": curves}
    return {"parameters": [{"name": "Attack", "type": "bool"}],
            "clips": {"Swim": wag(1.0, 22), "Bite": wag(0.5, 32, 28)},
            "layers": [{"name": "Base", "default": "Swim", "states": [
                {"name": "Swim", "clip": "Swim", "transitions": [
                    {"to": "Bite", "conditions": [{"parameter": "Attack", "mode": "if"}], "duration": 0.1}]},
                {"name": "Bite", "clip": "Bite", "transitions": [
                    {"to": "Swim", "conditions": [{"parameter": "Attack", "mode": "ifNot"}], "duration": 0.2}]}]}]}


def shark(looks):
    body, tail, jaw = looks
    targets = ["Markers/" + m for m in ["M0", "M1", "M2", "M3", "Lurk"]]
    return obj("Shark", local("SharkStart"), (0, 90, 0), tag="Shark", components=[
        {"type": "RigidBody", "isKinematic": True},
        {"type": "BoxCollider", "size": vec(SHARK_SIZE)},
        {"type": "NavAgent", "speed": 3, "acceleration": 6, "angularSpeed": 180, "stoppingDistance": 1,
         "radius": 0.7, "height": 1, "baseOffset": local("SharkStart")[1]},
        {"type": "AICharacterControl", "target": "Markers/M0", "turnSpeed": 150, "forwardParameter": ""},
        {"type": "Animator", "controller": "Shark"},
        {"type": "SharkAI", "Target": targets, "Player": "@player", "BloodImage": "/Canvas/HUD/Damage",
         "blood": "Shark/Hit"}], children=[
        obj("Model", components=[body], children=[
            obj("Tail", (0, 0.05, -1.3), components=[tail]),
            obj("Jaw", (0, -0.16, 0.95), components=[jaw])]),
        obj("Hit", (0, 0.3, 0), components=[
            {"type": "ParticleSystem", "preset": "Splash", "playOnAwake": False, "color": [1, 0.25, 0.25, 1],
             "rateScale": 1.5, "sizeScale": 1.5}])])


def markers():
    out = []
    for i, name in enumerate(LAP):
        out.append(obj("M%d" % i, local(name), active=(i == 0), components=[
            {"type": "SharkMarker", "sharkAi": "Shark", "waypoint": "Waypoints/W%d" % i}]))
    out.append(obj("Lurk", local("SharkLurk"), active=False, components=[{"type": "SharkMarker", "sharkAi": "Shark"}]))
    return obj("Markers", children=out)


def waypoints():
    out = []
    for i, name in enumerate(LAP):
        move, anim = SPEEDS[i]
        out.append(obj("W%d" % i, local(name), active=False, layer=2, components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 3]},
            {"type": "SharkPosition", "sharkAi": "Shark", "target": i + 1, "MoveSpeed": move, "AnimSpeed": anim,
             "PlayerAttack": i == len(LAP) - 1}]))
    return obj("Waypoints", children=out)


def crossbow_mesh(out):
    m = Mesh()
    m.box("wood", (0, 0, 0.1), (0.08, 0.09, 0.7))
    m.box("wood", (0, -0.09, -0.18), (0.07, 0.16, 0.14))
    m.beam("dark", (-0.35, 0, 0.28), (0, 0, 0.42), (0.04, 0.04))
    m.beam("dark", (0.35, 0, 0.28), (0, 0, 0.42), (0.04, 0.04))
    m.beam("white", (-0.34, 0.01, 0.27), (0, 0.01, 0.05), (0.01, 0.01))
    m.beam("white", (0.34, 0.01, 0.27), (0, 0.01, 0.05), (0.01, 0.01))
    return renderer(m.write(out, "CrossBow", "games"), m.materials())


def bolt_mesh(out):
    m = Mesh()
    m.box("wood_light", (0, 0, 0), (0.03, 0.03, 0.7))
    m.cylinder("metal", (0, 0, 0.4), 0.035, 0.12, seg=6, rot=(90, 0, 0), radius2=0.0)
    m.box("red", (0, 0.025, -0.3), (0.01, 0.05, 0.12))
    m.box("red", (0.025, 0, -0.3), (0.05, 0.01, 0.12))
    return renderer(m.write(out, "Bolt", "games"), m.materials())


def stand(out):
    at = local("CrossBowStand")
    eye = obj("Eye", EYE, (0, AIM_YAW, 0))
    view = obj("ShotView", SHOT_VIEW)
    camera = obj("AimCamera", add(at, EYE), (0, AIM_YAW, 0), active=False, components=[
        {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 400, "depth": 2},
        {"type": "OrbitCamera", "target": "Stand/Eye", "pivotOffset": [0, 0, 0], "camOffset": [0, 0, 0],
         "smooth": 50, "horizontalAimingSpeed": 120, "verticalAimingSpeed": 90, "maxVerticalAngle": 30,
         "minVerticalAngle": -45, "collisionMask": 0},
        {"type": "CameraFollow", "target": "Stand/ShotView", "enabled": False},
        {"type": "RayCastFromCamera", "Bolt": "Bolt", "BoltSpawn": "AimCamera/CrossBow/Spawn",
         "Cross": "/Canvas/HUD/CrossBow/Cross", "FireButton": "/Canvas/HUD/CrossBow/Fire"}], children=[
        obj("CrossBow", (0.22, -0.24, 0.45), components=[crossbow_mesh(out)], children=[obj("Spawn", (0, 0.05, 0.5))])])
    return [obj("Stand", at, children=[eye, view]), camera]


def placed():
    return [{"prefab": "Lagoon", "position": list(places.origin(ZONE))}]


def build(out):
    looks = shark_model(out)
    root = obj("Lagoon", children=[shark(looks), markers(), waypoints()] + stand(out))
    out.json("prefabs/Lagoon.json", {"about": [
        "Generated by scripts/make-gameplay from scripts/content/games/lagoon.py; edit that, not this file.",
        "The lagoon's shark (its markers and waypoints) and the crossbow at the pier's end (AimCamera, off until",
        "activity 9 switches it on). Placed at the Lagoon zone's origin; names /Canvas/HUD/... and @player."],
        "root": root})
    out.json("prefabs/Bolt.json", {"about": [
        "Generated by scripts/make-gameplay from scripts/content/games/lagoon.py; edit that, not this file.",
        "The crossbow's bolt, tagged 'Box' (the gallery's targets answer it): it flies along +Z once launched."],
        "root": obj("Bolt", tag="Box", components=[
            bolt_mesh(out),
            {"type": "RigidBody", "mass": 0.1, "useGravity": False, "angularDrag": 0},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.12, 0.12, 0.9]},
            {"type": "ArrowMover", "speed": 30}])})
    out.json("animation/controllers/Shark.json", shark_controller())
