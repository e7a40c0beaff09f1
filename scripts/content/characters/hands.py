"""What the kids fight with (activity 0's fight): the hit volumes on the forearms, the
contact sense round the body, the pull's rope, the power effect and the sounds.

  Model/Hips/Spine/ArmR/ForearmR/PunchBox  the punch on the HUD's PUNCH (KickController
                                           arms it for half a second); tag "Hand"
  Model/Hips/Spine/ArmL/ForearmL/HandBox   the keyboard's punch: PunchController with
                                           its own Animator ("KidJab": the "Punch"
                                           trigger, the jab and its end event); tag "Hand"
  Sense                                    a trigger a little wider than the body:
                                           Playerhit notes the enemies that bump in
  FightKit/Rope, PowerFx, KickSound, PullSound, and PullSpot: where a pulled thief
                                           lands, on the ground ahead, facing the kid

The kids' body controller holds "Punch" as a bool (the pull's punch pose) and as the
state the PUNCH button plays; a controller cannot hold a trigger of the same name, so
the keyboard punch's trigger lives in the fist's own small controller (games/fights.py
writes it)."""
from ..scene import box_collider, obj

HAND_TAG = "Hand"
JAB_CONTROLLER = "KidJab"
HAND_BOX = "Model/Hips/Spine/ArmL/ForearmL/HandBox"
PUNCH_BOX = "Model/Hips/Spine/ArmR/ForearmR/PunchBox"
KIT = "FightKit"
HAND_AT = (0, -0.27, 0.01)  # the hand on its forearm


def hit_box(name, size, components=(), centre=(0, -0.06, 0)):
    box = dict(box_collider(size, centre, trigger=True), enabled=False)
    return obj(name, HAND_AT, tag=HAND_TAG, components=[box] + list(components))


def forearm_parts():
    """More objects on each forearm: the hit volumes."""
    return {
        # The punch reaches across the front of the body too, towards the middle.
        "R": [hit_box("PunchBox", (0.55, 0.5, 0.3), centre=(-0.16, -0.08, 0))],
        "L": [hit_box("HandBox", (0.2, 0.36, 0.2), [
            {"type": "Animator", "controller": JAB_CONTROLLER},
            {"type": "PunchController", "Hand": HAND_BOX, "punchCooldown": 0.5}])],
    }


def kit_parts():
    """More objects on the kid's root."""
    sense = obj("Sense", components=[
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.75, "height": 1.8, "center": [0, -0.1, 0]},
        {"type": "Playerhit"}])
    kit = obj(KIT, children=[
        # The pull's rope, from the right hand straight ahead; only its renderer is switched.
        obj("Rope", components=[{"type": "LineRenderer", "enabled": False, "useWorldSpace": False,
                                 "positions": [[0.25, 0.35, 0.3], [0.25, 0.55, 4.0]], "startWidth": 0.06,
                                 "endWidth": 0.03, "startColor": [1, 0.9, 0.3, 1], "endColor": [1, 0.6, 0.1, 1]}]),
        obj("PowerFx", (0, 0.2, 0.45), active=False, components=[
            {"type": "ParticleSystem", "preset": "Heal", "loop": "Loop", "rateScale": 3, "color": [1, 0.85, 0.3, 1]},
            {"type": "MeshRenderer", "mesh": "Sphere", "castShadows": False,
             "materials": [{"color": [1, 0.85, 0.25, 0.35], "mode": "Transparent", "lit": False}]}],
            scale=(0.9, 0.9, 0.9)),
        obj("KickSound", components=[{"type": "AudioSource", "clip": "kick", "playOnAwake": False}]),
        obj("PullSound", components=[{"type": "AudioSource", "clip": "whoosh", "playOnAwake": False}]),
        obj("PullSpot", (0, -1, 1.3), (0, 180, 0)),
    ])
    return [sense, kit]
