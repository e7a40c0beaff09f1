"""Each kid's ragdoll (assets/prefabs/BoyRagdoll.json, GirlRagdoll.json): the kid's own
shapes on eleven bodies, one a joint of the rig, held by ten joints. The bodies are
siblings under the root, standing where the kid's joints stand when the root is at the
kid's pivot (1 above the feet), so the gameplay manager's ragdoll takes the kid's place
by taking its position and rotation. Its parts are on the players' layer; none is
tagged "Player", so the mission steps and the hurdles never take the falling body for
the kid."""
import copy

from ..scene import obj
from .rig import model

PLAYER_LAYER = 10

# The joint each body hangs from, in the order the bodies are written.
PARENT = {"Hips": None, "Spine": "Hips", "Head": "Spine", "ArmL": "Spine", "ForearmL": "ArmL", "ArmR": "Spine",
          "ForearmR": "ArmR", "LegL": "Hips", "ShinL": "LegL", "LegR": "Hips", "ShinR": "LegR"}

MASS = {"Hips": 8, "Spine": 11, "Head": 4, "ArmL": 2, "ArmR": 2, "ForearmL": 1.5, "ForearmR": 1.5,
        "LegL": 5, "LegR": 5, "ShinL": 4, "ShinR": 4}


def colliders(joint):
    """The body's shapes for physics, in the joint's own space."""
    if joint == "Hips":
        return [{"type": "BoxCollider", "size": [0.3, 0.16, 0.2], "center": [0, 0.02, 0]}]
    if joint == "Spine":
        return [{"type": "BoxCollider", "size": [0.28, 0.48, 0.2], "center": [0, 0.22, 0]}]
    if joint == "Head":
        return [{"type": "SphereCollider", "radius": 0.17, "center": [0, 0.17, 0]}]
    if joint.startswith("Arm"):
        return [{"type": "CapsuleCollider", "radius": 0.06, "height": 0.28, "center": [0, -0.12, 0]}]
    if joint.startswith("Forearm"):
        return [{"type": "CapsuleCollider", "radius": 0.05, "height": 0.34, "center": [0, -0.15, 0]}]
    if joint.startswith("Leg"):
        return [{"type": "CapsuleCollider", "radius": 0.07, "height": 0.42, "center": [0, -0.19, 0]}]
    return [{"type": "CapsuleCollider", "radius": 0.06, "height": 0.4, "center": [0, -0.19, 0]},
            {"type": "BoxCollider", "size": [0.12, 0.08, 0.22], "center": [0, -0.41, 0.04]}]


def joint(name):
    """How the body hangs from its parent; degrees. Elbows bend forward (a negative turn
    about +X takes a hanging forearm forward), knees backward."""
    parent = PARENT[name]
    if parent is None:
        return []
    j = {"connectedBody": parent}
    if name.startswith("Forearm"):
        j.update({"type": "HingeJoint", "axis": [1, 0, 0], "useLimits": True, "minAngle": -130, "maxAngle": 0})
    elif name.startswith("Shin"):
        j.update({"type": "HingeJoint", "axis": [1, 0, 0], "useLimits": True, "minAngle": 0, "maxAngle": 130})
    elif name == "Spine":
        j.update({"type": "ConeTwistJoint", "axis": [0, 1, 0], "swingAxis": [1, 0, 0],
                  "swing1Limit": 35, "swing2Limit": 20, "twistLimit": 20})
    elif name == "Head":
        j.update({"type": "ConeTwistJoint", "axis": [0, 1, 0], "swingAxis": [1, 0, 0],
                  "swing1Limit": 40, "swing2Limit": 30, "twistLimit": 40})
    elif name.startswith("Arm"):
        j.update({"type": "ConeTwistJoint", "axis": [0, -1, 0], "swingAxis": [1, 0, 0],
                  "swing1Limit": 80, "swing2Limit": 70, "twistLimit": 30})
    else:  # the legs at the hips
        j.update({"type": "ConeTwistJoint", "axis": [0, -1, 0], "swingAxis": [1, 0, 0],
                  "swing1Limit": 70, "swing2Limit": 30, "twistLimit": 15})
    return [j]


def figure(who):
    """The kid's figure taken apart: each joint's own shapes (its children that are not
    joints, drawn plainly: the skinned torso as an ordinary mesh) and where the joint
    stands in its parent."""
    shapes, offsets = {}, {}

    def plain(part):
        p = copy.deepcopy(part)
        for c in p.get("components", []):
            if c["type"] == "SkinnedMeshRenderer":
                c["type"] = "MeshRenderer"
        for k in p.get("children", []):
            k.update(plain(k))
        return p

    def walk(o):
        kids = o.get("children", [])
        shapes[o["name"]] = [plain(k) for k in kids if k["name"] not in PARENT]
        offsets[o["name"]] = tuple(o.get("position", (0, 0, 0)))
        for k in kids:
            if k["name"] in PARENT:
                walk(k)

    walk(next(k for k in model(who)["children"] if k["name"] == "Hips"))
    return shapes, offsets


def ragdoll(who):
    shapes, offsets = figure(who)

    def place(name):
        # Where the joint stands from the ragdoll's root (the kid's pivot, 1 above the feet).
        x, y, z = 0.0, -1.0, 0.0
        j = name
        while j is not None:
            ox, oy, oz = offsets[j]
            x, y, z = x + ox, y + oy, z + oz
            j = PARENT[j]
        return (x, y, z)

    bodies = []
    for name in PARENT:
        comps = [{"type": "RigidBody", "mass": MASS[name], "drag": 0.1, "angularDrag": 0.6}] + colliders(name) + \
            joint(name)
        bodies.append(obj(name, place(name), components=comps, children=shapes[name], layer=PLAYER_LAYER))
    return obj(who + "Ragdoll", layer=PLAYER_LAYER, children=bodies)


ABOUT_RAGDOLL = [
    "Generated by scripts/make-world from scripts/content/characters/ragdoll.py; edit that, not this file.",
    "The kid's ragdoll: eleven bodies (Hips, Spine, Head, ArmL|R, ForearmL|R, LegL|R, ShinL|R), siblings under",
    "the root, held by ten joints (hinges at the elbows and knees, cone-twists elsewhere). Put the root at the",
    "kid's pivot (1 above the feet) with the kid's rotation and switch it on: it stands as the kid stood, then falls.",
]


def build(out, who):
    out.json("prefabs/%sRagdoll.json" % who, {"about": ABOUT_RAGDOLL, "root": ragdoll(who)})
