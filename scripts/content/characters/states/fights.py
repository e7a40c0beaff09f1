"""The kids' moves in a fight (activity 0): the kick ("SuperKick Prewiew"), the punch
("Punch": played by the PUNCH button, and held while the bool "Punch" is true, the
pull's punch pose), taking a hit ("Hit") and falling ("Dead", where the kid stays).

"Punch" is a bool here; the keyboard punch's trigger of the same name is the fist's own
controller's (characters/hands.py)."""
from ..clips import clip, rest_pose
from ..controller import cond, go, interrupts
from ..rig import HIP_HEIGHT


def kick_clip():
    """The right leg drawn back, then swung up ahead, arms out for balance."""
    return clip(0.8, False, [0, 0.2, 0.42, 0.6, 0.8], rest_pose(5, {
        "LegR": [(0, 0, 0), (35, 0, 4), (-105, 0, 4), (-60, 0, 2), (0, 0, 0)],
        "ShinR": [(0, 0, 0), (70, 0, 0), (5, 0, 0), (30, 0, 0), (0, 0, 0)],
        "LegL": [(0, 0, 0), (-8, 0, 0), (10, 0, 0), (5, 0, 0), (0, 0, 0)],
        "Spine": [(0, 0, 0), (8, 0, 0), (-18, 0, 0), (-8, 0, 0), (0, 0, 0)],
        "ArmL": [(0, 0, -6), (-20, 0, -40), (-30, 0, -60), (-20, 0, -40), (0, 0, -6)],
        "ArmR": [(0, 0, 6), (-20, 0, 40), (-30, 0, 60), (-20, 0, 40), (0, 0, 6)],
        "HipsY": [HIP_HEIGHT, HIP_HEIGHT - 0.04, HIP_HEIGHT, HIP_HEIGHT - 0.02, HIP_HEIGHT]}))


def punch_clip(length=0.5, out=0.1, back=0.3):
    """The right fist straight out at shoulder height, the body turned into it."""
    return clip(length, False, [0, out, back, length], rest_pose(4, {
        "ArmR": [(0, 0, 6), (-88, 0, 4), (-88, 0, 4), (0, 0, 6)],
        "ForearmR": [(-10, 0, 0), (0, 0, 0), (0, 0, 0), (-10, 0, 0)],
        "ArmL": [(0, 0, -6), (-40, 0, -15), (-40, 0, -15), (0, 0, -6)],
        "ForearmL": [(-10, 0, 0), (-90, 0, 0), (-90, 0, 0), (-10, 0, 0)],
        "Spine": [(0, 0, 0), (4, -18, 0), (4, -18, 0), (0, 0, 0)]}))


def dead_clip():
    """Knocked down: back over onto the ground, to lie there."""
    return clip(1.0, False, [0, 0.35, 0.7, 1.0], rest_pose(4, {
        "Hips": [(0, 0, 0), (-40, 0, 0), (-85, 0, 0), (-88, 0, 0)],
        "HipsY": [HIP_HEIGHT, HIP_HEIGHT - 0.3, 0.22, 0.2],
        "LegL": [(0, 0, 0), (-30, 0, -4), (-8, 0, -8), (-6, 0, -8)],
        "LegR": [(0, 0, 0), (-20, 0, 4), (-4, 0, 8), (-4, 0, 8)],
        "ShinL": [(0, 0, 0), (40, 0, 0), (10, 0, 0), (8, 0, 0)],
        "ArmL": [(0, 0, -6), (-60, 0, -40), (-20, 0, -70), (-15, 0, -75)],
        "ArmR": [(0, 0, 6), (-60, 0, 40), (-20, 0, 70), (-15, 0, 75)],
        "Head": [(0, 0, 0), (15, 0, 0), (-10, 20, 0), (-10, 25, 0)]}))


def add(a):
    a.parameter("Punch", "bool")
    a.clip("SuperKick Prewiew", kick_clip())
    a.clip("Punch", punch_clip())
    a.clip("Dead", dead_clip())

    back = [go("Idle", exit_time=1.0, duration=0.15)]
    a.state("SuperKick Prewiew", transitions=interrupts() + back)
    a.state("Punch", transitions=interrupts() + [go("Idle", cond("Punch", "ifNot"), exit_time=1.0, duration=0.12)])
    a.state("Hit", clip="TakeHit", transitions=interrupts() + back)
    a.state("Dead")  # the kid stays down
    punch = go("Punch", cond("Punch", "if"), duration=0.08)
    for state in ("Idle", "Walk", "Run"):
        a.transitions(state, punch, first=True)
