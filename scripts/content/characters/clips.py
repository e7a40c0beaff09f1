"""The clips both characters play: every joint's rotation (and the hips' height) keyed
over time. `clip` and `rest_pose` are for any module that adds a clip of its own."""
from ..geometry import r3, vec
from .rig import HIP_HEIGHT, JOINTS

# Rotation signs: +X swings a hanging limb backward (so -X is forward), +X on a shin bends
# the knee, -X on a forearm bends the elbow; -Z lifts the left arm out, +Z the right.


def clip(length, loop, times, keys, interpolation="smooth"):
    """keys: joint -> list of Euler triples (or 'HipsY' -> heights), one per time."""
    curves = []
    for joint in JOINTS:
        if joint in keys:
            curves.append({"path": JOINTS[joint], "property": "rotation", "interpolation": interpolation,
                           "keys": [{"t": r3(t), "v": vec(v)} for t, v in zip(times, keys[joint])]})
    if "HipsY" in keys:
        curves.append({"path": "Hips", "property": "position", "interpolation": interpolation,
                       "keys": [{"t": r3(t), "v": [0, r3(y), 0]} for t, y in zip(times, keys["HipsY"])]})
    return {"length": r3(length), "loop": loop, "curves": curves}


def rest_pose(n, overrides=None):
    """Every joint at rest for n keys, then the given joints' keys."""
    keys = {j: [(0, 0, 0)] * n for j in JOINTS}
    keys["HipsY"] = [HIP_HEIGHT] * n
    keys["ArmL"] = [(0, 0, -6)] * n
    keys["ArmR"] = [(0, 0, 6)] * n
    keys["ForearmL"] = [(-10, 0, 0)] * n
    keys["ForearmR"] = [(-10, 0, 0)] * n
    keys.update(overrides or {})
    return keys


def cycle(values):
    return values + [values[0]]


def base_clips(who):
    """The clips of the base states, by name."""
    girl = who == "Girl"
    swing = 0.8 if girl else 1.0
    c = {}
    t5 = [0, 0.25, 0.5, 0.75, 1.0]

    # Idle: breathing and a little sway.
    c["Idle"] = clip(2.0, True, [0, 1, 2], rest_pose(3, {
        "Spine": [(0, 0, 0), (2, 0, 1 if girl else 0), (0, 0, 0)],
        "Head": [(0, 0, 0), (-2, 4 if girl else -3, 2 if girl else 0), (0, 0, 0)],
        "ArmL": [(0, 0, -6), (2, 0, -9), (0, 0, -6)], "ArmR": [(0, 0, 6), (2, 0, 9), (0, 0, 6)],
        "HipsY": [HIP_HEIGHT, HIP_HEIGHT - 0.008, HIP_HEIGHT]}))

    def gait(length, leg, knee, arm, elbow, lean, bob, low):
        times = [length * t for t in t5]
        leg_l = [-leg, 0, leg, 0, -leg]
        leg_r = [leg, 0, -leg, 0, leg]
        knee_l = [5, 8, 15, knee, 5]
        knee_r = [15, knee, 5, 8, 15]
        arm_l = [arm * swing, 0, -arm * swing, 0, arm * swing]
        arm_r = [-arm * swing, 0, arm * swing, 0, -arm * swing]
        return clip(length, True, times, rest_pose(5, {
            "LegL": [(v, 0, 0) for v in leg_l], "LegR": [(v, 0, 0) for v in leg_r],
            "ShinL": [(v, 0, 0) for v in knee_l], "ShinR": [(v, 0, 0) for v in knee_r],
            "ArmL": [(v, 0, -7) for v in arm_l], "ArmR": [(v, 0, 7) for v in arm_r],
            "ForearmL": [(-elbow, 0, 0)] * 5, "ForearmR": [(-elbow, 0, 0)] * 5,
            "Spine": [(lean, -4, 0), (lean, 0, 0), (lean, 4, 0), (lean, 0, 0), (lean, -4, 0)],
            "Hips": [(0, 5, 0), (0, 0, 0), (0, -5, 0), (0, 0, 0), (0, 5, 0)],
            "HipsY": [low, low + bob, low, low + bob, low]}))

    c["Walk"] = gait(1.0, 25, 45, 22, 15, 3, 0.025, HIP_HEIGHT - 0.01)
    c["Run"] = gait(0.62, 45, 85, 45, 75, 12, 0.05, HIP_HEIGHT - 0.04)

    # Jump: crouch, push off with the arms up, tuck.
    c["Jump"] = clip(0.6, False, [0, 0.12, 0.3, 0.6], rest_pose(4, {
        "HipsY": [HIP_HEIGHT - 0.12, HIP_HEIGHT, HIP_HEIGHT, HIP_HEIGHT - 0.02],
        "LegL": [(-35, 0, 0), (5, 0, 0), (-30, 0, -4), (-40, 0, -4)],
        "LegR": [(-35, 0, 0), (5, 0, 0), (-20, 0, 4), (-35, 0, 4)],
        "ShinL": [(60, 0, 0), (5, 0, 0), (50, 0, 0), (60, 0, 0)],
        "ShinR": [(60, 0, 0), (5, 0, 0), (30, 0, 0), (55, 0, 0)],
        "ArmL": [(30, 0, -10), (-160, 0, -15), (-140, 0, -40), (-60, 0, -60)],
        "ArmR": [(30, 0, 10), (-160, 0, 15), (-140, 0, 40), (-60, 0, 60)],
        "Spine": [(25, 0, 0), (-5, 0, 0), (5, 0, 0), (10, 0, 0)]}))

    # Fall: arms up and waving, legs kicking.
    c["Fall"] = clip(0.8, True, [0, 0.4, 0.8], rest_pose(3, {
        "ArmL": [(-20, 0, -120), (-20, 0, -140), (-20, 0, -120)],
        "ArmR": [(-20, 0, 140), (-20, 0, 120), (-20, 0, 140)],
        "ForearmL": [(-20, 0, 0), (-5, 0, 0), (-20, 0, 0)], "ForearmR": [(-5, 0, 0), (-20, 0, 0), (-5, 0, 0)],
        "LegL": [(-25, 0, -5), (5, 0, -5), (-25, 0, -5)], "LegR": [(5, 0, 5), (-25, 0, 5), (5, 0, 5)],
        "ShinL": [(30, 0, 0), (45, 0, 0), (30, 0, 0)], "ShinR": [(45, 0, 0), (30, 0, 0), (45, 0, 0)],
        "Spine": [(-8, 0, 0)] * 3, "Head": [(-10, 0, 0)] * 3}))

    # Free fall: spread out, limbs fluttering.
    c["FreeFall"] = clip(1.0, True, [0, 0.5, 1.0], rest_pose(3, {
        "ArmL": [(0, 0, -85), (10, 0, -95), (0, 0, -85)], "ArmR": [(0, 0, 85), (10, 0, 95), (0, 0, 85)],
        "ForearmL": [(0, 0, -15)] * 3, "ForearmR": [(0, 0, 15)] * 3,
        "LegL": [(10, 0, -25), (20, 0, -30), (10, 0, -25)], "LegR": [(20, 0, 25), (10, 0, 30), (20, 0, 25)],
        "ShinL": [(30, 0, 0)] * 3, "ShinR": [(30, 0, 0)] * 3, "Head": [(-20, 0, 0)] * 3}))

    # Land: the knees give, then stand up.
    c["Land"] = clip(0.35, False, [0, 0.12, 0.35], rest_pose(3, {
        "HipsY": [HIP_HEIGHT - 0.05, HIP_HEIGHT - 0.16, HIP_HEIGHT],
        "LegL": [(-20, 0, -4), (-45, 0, -4), (0, 0, 0)], "LegR": [(-20, 0, 4), (-45, 0, 4), (0, 0, 0)],
        "ShinL": [(30, 0, 0), (75, 0, 0), (0, 0, 0)], "ShinR": [(30, 0, 0), (75, 0, 0), (0, 0, 0)],
        "Spine": [(10, 0, 0), (25, 0, 0), (0, 0, 0)],
        "ArmL": [(-30, 0, -30), (-40, 0, -25), (0, 0, -6)], "ArmR": [(-30, 0, 30), (-40, 0, 25), (0, 0, 6)]}))

    # Climb: hands reach up in turn, knees come up in turn.
    c["Climb"] = clip(1.0, True, [0, 0.5, 1.0], rest_pose(3, {
        "ArmL": [(-165, 0, -15), (-115, 0, -20), (-165, 0, -15)],
        "ArmR": [(-115, 0, 20), (-165, 0, 15), (-115, 0, 20)],
        "ForearmL": [(-10, 0, 0), (-60, 0, 0), (-10, 0, 0)], "ForearmR": [(-60, 0, 0), (-10, 0, 0), (-60, 0, 0)],
        "LegL": [(-10, 0, -8), (-55, 0, -8), (-10, 0, -8)], "LegR": [(-55, 0, 8), (-10, 0, 8), (-55, 0, 8)],
        "ShinL": [(20, 0, 0), (80, 0, 0), (20, 0, 0)], "ShinR": [(80, 0, 0), (20, 0, 0), (80, 0, 0)],
        "Head": [(-15, 0, 0)] * 3, "HipsY": [HIP_HEIGHT, HIP_HEIGHT + 0.03, HIP_HEIGHT]}))

    # Hanging on the wall, still.
    c["ClimbIdle"] = clip(2.0, True, [0, 1, 2], rest_pose(3, {
        "ArmL": [(-145, 0, -18), (-148, 0, -18), (-145, 0, -18)],
        "ArmR": [(-145, 0, 18), (-148, 0, 18), (-145, 0, 18)],
        "ForearmL": [(-35, 0, 0)] * 3, "ForearmR": [(-35, 0, 0)] * 3,
        "LegL": [(-30, 0, -8)] * 3, "LegR": [(-20, 0, 8)] * 3,
        "ShinL": [(50, 0, 0)] * 3, "ShinR": [(40, 0, 0)] * 3, "Head": [(-20, 0, 0)] * 3}))

    # Fly: the body tipped forward from the hips, one fist ahead, legs trailing.
    c["Fly"] = clip(1.2, True, [0, 0.6, 1.2], rest_pose(3, {
        "Hips": [(62, 0, 0), (66, 0, 2), (62, 0, 0)],
        "ArmR": [(-165, 0, 5), (-160, 0, 5), (-165, 0, 5)],
        "ArmL": [(15, 0, -12), (20, 0, -15), (15, 0, -12)],
        "ForearmR": [(0, 0, 0)] * 3, "ForearmL": [(-10, 0, 0)] * 3,
        "Spine": [(5, 0, 0)] * 3, "Head": [(-50, 0, 0)] * 3,
        "LegL": [(20, 0, -3), (25, 0, -3), (20, 0, -3)], "LegR": [(15, 0, 3), (10, 0, 3), (15, 0, 3)],
        "ShinL": [(20, 0, 0)] * 3, "ShinR": [(35, 0, 0)] * 3,
        "HipsY": [HIP_HEIGHT, HIP_HEIGHT + 0.04, HIP_HEIGHT]}))

    # Crawl on hands and knees.
    low = 0.5
    c["Crawl"] = clip(1.2, True, [0, 0.6, 1.2], rest_pose(3, {
        "HipsY": [low, low + 0.02, low],
        "Spine": [(78, 0, 0)] * 3, "Head": [(-60, 0, 0)] * 3,
        "ArmL": [(-95, 0, -5), (-70, 0, -5), (-95, 0, -5)], "ArmR": [(-70, 0, 5), (-95, 0, 5), (-70, 0, 5)],
        "ForearmL": [(0, 0, 0)] * 3, "ForearmR": [(0, 0, 0)] * 3,
        "LegL": [(-10, 0, -4), (12, 0, -4), (-10, 0, -4)], "LegR": [(12, 0, 4), (-10, 0, 4), (12, 0, 4)],
        "ShinL": [(90, 0, 0)] * 3, "ShinR": [(90, 0, 0)] * 3}))

    # Pick something up from the ground.
    c["Pick"] = clip(1.0, False, [0, 0.4, 0.6, 1.0], rest_pose(4, {
        "HipsY": [HIP_HEIGHT, HIP_HEIGHT - 0.2, HIP_HEIGHT - 0.2, HIP_HEIGHT],
        "Spine": [(0, 0, 0), (45, 0, 0), (45, 0, 0), (0, 0, 0)],
        "LegL": [(0, 0, 0), (-50, 0, -5), (-50, 0, -5), (0, 0, 0)], "LegR": [(0, 0, 0), (-50, 0, 5), (-50, 0, 5), (0, 0, 0)],
        "ShinL": [(0, 0, 0), (80, 0, 0), (80, 0, 0), (0, 0, 0)], "ShinR": [(0, 0, 0), (80, 0, 0), (80, 0, 0), (0, 0, 0)],
        "ArmR": [(0, 0, 6), (-70, 0, 10), (-60, 0, 10), (0, 0, 6)],
        "ArmL": [(0, 0, -6), (-40, 0, -10), (-40, 0, -10), (0, 0, -6)]}))

    # Take a hit: thrown back, then recover.
    c["TakeHit"] = clip(0.6, False, [0, 0.12, 0.6], rest_pose(3, {
        "Spine": [(0, 0, 0), (-20, 8, 0), (0, 0, 0)], "Head": [(0, 0, 0), (-20, -10, 0), (0, 0, 0)],
        "ArmL": [(0, 0, -6), (-30, 0, -45), (0, 0, -6)], "ArmR": [(0, 0, 6), (-30, 0, 45), (0, 0, 6)],
        "HipsY": [HIP_HEIGHT, HIP_HEIGHT - 0.05, HIP_HEIGHT]}))
    return c

