"""The rig both characters share. The root (tag "Player", rigid body, capsule 1.8 high
whose bottom is 1.0 below the pivot, so a 1.02 ground probe from the pivot reaches the
floor) holds Model, the visible figure with the Animator. Joints under Model: Hips,
Hips/Spine, Hips/Spine/Head, Hips/Spine/ArmL|ArmR, .../ForearmL|ForearmR, Hips/LegL|LegR,
.../ShinL|ShinR. The outfit items sit under Head (see outfits.py)."""
from ..scene import obj
from . import hands
from .outfits import LOOKS, head_items, hip_items, part

# Joint name -> its path under Model, for the clips.
JOINTS = {
    "Hips": "Hips", "Spine": "Hips/Spine", "Head": "Hips/Spine/Head",
    "ArmL": "Hips/Spine/ArmL", "ArmR": "Hips/Spine/ArmR",
    "ForearmL": "Hips/Spine/ArmL/ForearmL", "ForearmR": "Hips/Spine/ArmR/ForearmR",
    "LegL": "Hips/LegL", "LegR": "Hips/LegR", "ShinL": "Hips/LegL/ShinL", "ShinR": "Hips/LegR/ShinR",
}
HIP_HEIGHT = 0.88


def body(look, head_parts, girl=False, forearms=None, hip_parts=()):
    """The figure's Hips (HIP_HEIGHT above the feet) dressed in `look` (skin, shirt, legs,
    shoes, accent), with `head_parts` on the head, `forearms` ({"L": [...], "R": [...]})
    more objects on each forearm and `hip_parts` on the hips. The kids wear it under
    Model; other figures of the same rig (the avenue's gang, the friend, the townsfolk)
    stand on it directly."""
    skin, shirt, legs, shoes, accent = (look[k] for k in ("skin", "shirt", "legs", "shoes", "accent"))
    forearms = forearms or {}

    def arm(side):
        s = -1 if side == "L" else 1
        return obj("Arm" + side, (s * 0.22, 0.42, 0), children=[
            part("Sleeve", "Capsule", (0, -0.12, 0), (0.12, 0.13, 0.12), shirt),
            obj("Forearm" + side, (0, -0.27, 0), children=[
                part("Forearm", "Capsule", (0, -0.12, 0), (0.09, 0.13, 0.09), skin),
                part("Hand", "Sphere", (0, -0.27, 0.01), (0.1, 0.11, 0.09), skin),
            ] + forearms.get(side, [])),
        ])

    def leg(side):
        s = -1 if side == "L" else 1
        return obj("Leg" + side, (s * 0.09, -0.03, 0), children=[
            part("Thigh", "Capsule", (0, -0.19, 0), (0.14, 0.2, 0.14), legs if not girl else skin),
            obj("Shin" + side, (0, -0.4, 0), children=[
                part("Shin", "Capsule", (0, -0.18, 0), (0.12, 0.19, 0.12), legs),
                part("Foot", "Cube", (0, -0.41, 0.04), (0.12, 0.08, 0.22), shoes),
            ]),
        ])

    head = obj("Head", (0, 0.5, 0), children=[
        part("Face", "Sphere", (0, 0.17, 0), (0.34, 0.34, 0.32), skin),
        part("Mouth", "Cube", (0, 0.09, 0.155), (0.08, 0.02, 0.02), (0.75, 0.25, 0.25)),
        part("EarL", "Sphere", (-0.17, 0.16, 0), (0.05, 0.08, 0.05), skin),
        part("EarR", "Sphere", (0.17, 0.16, 0), (0.05, 0.08, 0.05), skin),
    ] + head_parts)
    # The torso is the body a change of clothes dresses: a skinned renderer.
    chest = part("Torso", "Capsule", (0, 0.22, 0), (0.36, 0.25, 0.22), shirt)
    chest["components"][0]["type"] = "SkinnedMeshRenderer"
    torso = [chest,
             part("Neck", "Cylinder", (0, 0.46, 0), (0.09, 0.05, 0.09), skin),
             part("Badge", "Cube", (0.07, 0.3, 0.11), (0.07, 0.07, 0.01), accent)]
    hips_parts = [part("Pelvis", "Capsule", (0, 0.02, 0), (0.32, 0.12, 0.2), legs if not girl else shirt)]
    if girl:
        hips_parts.append(part("Skirt", "Cylinder", (0, -0.05, 0), (0.42, 0.1, 0.32), shirt))
    return obj("Hips", (0, HIP_HEIGHT, 0), children=hips_parts + [
        obj("Spine", (0, 0.06, 0), children=torso + [head, arm("L"), arm("R")]),
        leg("L"), leg("R"),
    ] + list(hip_parts))


def model(who, position=(0, 0, 0), forearms=None):
    """The visible figure with its Animator and its outfit rows (the player's Model; the
    menu shows copies of it, and the townsfolk wear it in other colours)."""
    hips = body(LOOKS[who], head_items(who), who == "Girl", forearms, hip_items(who))
    return obj("Model", position, components=[{"type": "Animator", "controller": who}], children=[hips])


def character(who):
    """The kid in play: the figure on a body, with the hands' kit. The game's other parts
    (the stored outfit, the changes of clothes) are added by the scene that places it
    (wardrobe.py)."""
    root = obj(who, (0, 1.0, 0), tag="Player", components=[
        {"type": "RigidBody", "mass": 40, "constraints": ["FreezeRotation"], "angularDrag": 0.05},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, -0.1, 0]},
    ], children=[model(who, (0, -1.0, 0), hands.forearm_parts())] + hands.kit_parts())
    return root
