"""Getting around town, on each kid: the rope pull (its line drawn from the kid's right
hand, its whoosh, the HUD's rope button and cross-hair), the building climb of the
climbing gloves (off until the gloves are put on) and the lift up the grip tower."""
from ...world.traverse_props import GRIP_WALL, ROPE_HOOK

ROPE_COLOUR = [0.55, 0.38, 0.2, 1]


def add(kid):
    me = "Players/" + kid["name"]
    kid["components"] += [
        {"type": "LineRenderer", "enabled": False, "positions": [[0, 0, 0], [0, 0, 0]], "startWidth": 0.05,
         "endWidth": 0.04, "startColor": ROPE_COLOUR, "endColor": ROPE_COLOUR},
        {"type": "AudioSource", "clip": "whoosh", "playOnAwake": False},
        {"type": "RopeManController", "lr": me, "CrossHair": "Canvas/HUD/RopeCrossHair", "rb": me,
         "PlayerHand": me + "/Model/Hips/Spine/ArmR/ForearmR/Hand", "Player": me, "animator": me + "/Model",
         # as far as the camera sees (a finite length, so a saved state reads back the same)
         "raycastDistance": 500, "targetLayer": 1 << ROPE_HOOK, "button": "Canvas/HUD/Controls/Rope", "Sound": me},
        {"type": "ClimbingScript", "enabled": False, "climbSpeed": 5, "detachKey": "Space"},
        {"type": "WallClimbScript", "targetLayer": 1 << GRIP_WALL},
    ]
