"""The crossbow a kid shoots with from a stand (the lagoon's pier, the shooting gallery's
counter): the aiming camera at the kid's eye, which a finger on the HUD's CrossBow/Look
area turns, the crossbow under it with the bolt's spawn point, and the view a step back
and up that holds the camera while a bolt flies. FIRE (the HUD's CrossBow/Fire) looses a
bolt (prefabs/Bolt.json, tagged "Box": the gallery's targets answer it) at what the
camera's centre ray meets.

The camera starts switched off: the activity that plays the stand switches AimCamera on
(with the HUD's CrossBow), which makes it the crossbow the bolts report to. Paths are
the placing prefab's own ("Stand/Eye"), so the stand sits in any prefab.

Not a game module itself (its name starts with _): the lagoon writes the crossbow's
model, and every stand shows it."""
from ..geometry import add
from ..mesh import Mesh
from ..scene import obj, renderer

MODEL = "CrossBow"


def mesh():
    m = Mesh()
    m.box("wood", (0, 0, 0.1), (0.08, 0.09, 0.7))
    m.box("wood", (0, -0.09, -0.18), (0.07, 0.16, 0.14))
    m.beam("dark", (-0.35, 0, 0.28), (0, 0, 0.42), (0.04, 0.04))
    m.beam("dark", (0.35, 0, 0.28), (0, 0, 0.42), (0.04, 0.04))
    m.beam("white", (-0.34, 0.01, 0.27), (0, 0.01, 0.05), (0.01, 0.01))
    m.beam("white", (0.34, 0.01, 0.27), (0, 0.01, 0.05), (0.01, 0.01))
    return m


def write_model(out):
    """Writes models/games/CrossBow.glb (once, by the lagoon's module)."""
    mesh().write(out, MODEL, "games")


def look():
    """The crossbow's renderer, for the model write_model wrote."""
    return renderer("games/" + MODEL, mesh().materials())


def stand(at, yaw, eye, shot_view):
    """The stand at `at` (where the kid stands, the placing prefab's space), aiming at `yaw`
    degrees: the Stand with its Eye (`eye` from the stand) and ShotView (`shot_view`),
    and the AimCamera, off."""
    camera = obj("AimCamera", add(at, eye), (0, yaw, 0), active=False, components=[
        {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 400, "depth": 2},
        {"type": "OrbitCamera", "target": "Stand/Eye", "pivotOffset": [0, 0, 0], "camOffset": [0, 0, 0],
         "smooth": 50, "horizontalAimingSpeed": 120, "verticalAimingSpeed": 90, "maxVerticalAngle": 30,
         "minVerticalAngle": -45, "collisionMask": 0},
        {"type": "CameraFollow", "target": "Stand/ShotView", "enabled": False},
        {"type": "RayCastFromCamera", "Bolt": "Bolt", "BoltSpawn": "AimCamera/CrossBow/Spawn",
         "Cross": "/Canvas/HUD/CrossBow/Cross", "FireButton": "/Canvas/HUD/CrossBow/Fire"}], children=[
        obj("CrossBow", (0.22, -0.24, 0.45), components=[look()], children=[obj("Spawn", (0, 0.05, 0.5))])])
    return [obj("Stand", at, children=[obj("Eye", eye, (0, yaw, 0)), obj("ShotView", shot_view)]), camera]
