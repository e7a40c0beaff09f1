"""The home's chores, each a looping move the kid keeps up while the chore's HOLD button
is held (its bool true) and leaves for standing when it is let go: typing at the desk,
watering a plant, and the workout's jumping jacks, squats, push-ups, sit-ups and the
treadmill (a run on the spot)."""
from ..clips import clip, cycle, rest_pose
from ..controller import cond, go, interrupts
from ..rig import HIP_HEIGHT

H = HIP_HEIGHT


def typing_clip():
    """Both hands forward on the keys, the fingers' tapping in the forearms."""
    return clip(0.6, True, [0, 0.15, 0.3, 0.45, 0.6], rest_pose(5, {
        "ArmL": cycle([(-35, 0, -10), (-38, 0, -10), (-35, 0, -10), (-33, 0, -10)]),
        "ArmR": cycle([(-35, 0, 10), (-33, 0, 10), (-35, 0, 10), (-38, 0, 10)]),
        "ForearmL": cycle([(-70, 0, 0), (-76, 0, 0), (-70, 0, 0), (-66, 0, 0)]),
        "ForearmR": cycle([(-70, 0, 0), (-66, 0, 0), (-70, 0, 0), (-76, 0, 0)]),
        "Head": [(12, 0, 0)] * 5, "Spine": [(6, 0, 0)] * 5}))


def watering_clip():
    """The right arm out with the hose, swept slowly over the bed."""
    return clip(2.0, True, [0, 1.0, 2.0], rest_pose(3, {
        "ArmR": [(-60, -15, 12), (-60, 15, 12), (-60, -15, 12)],
        "ForearmR": [(-15, 0, 0)] * 3,
        "ArmL": [(0, 0, -10)] * 3,
        "Head": [(15, -8, 0), (15, 8, 0), (15, -8, 0)]}))


def jumping_jacks_clip():
    """Feet apart and arms over the head, then together again, with a hop each way."""
    return clip(0.8, True, [0, 0.2, 0.4, 0.6, 0.8], rest_pose(5, {
        "ArmL": [(0, 0, -6), (0, 0, -90), (0, 0, -165), (0, 0, -90), (0, 0, -6)],
        "ArmR": [(0, 0, 6), (0, 0, 90), (0, 0, 165), (0, 0, 90), (0, 0, 6)],
        "LegL": [(0, 0, 0), (0, 0, -8), (0, 0, -16), (0, 0, -8), (0, 0, 0)],
        "LegR": [(0, 0, 0), (0, 0, 8), (0, 0, 16), (0, 0, 8), (0, 0, 0)],
        "HipsY": [H, H + 0.12, H, H + 0.12, H]}))


def squats_clip():
    """Down with the arms straight ahead, back up."""
    return clip(1.6, True, [0, 0.8, 1.6], rest_pose(3, {
        "HipsY": [H, H - 0.34, H],
        "LegL": [(0, 0, 0), (-85, 0, -6), (0, 0, 0)], "LegR": [(0, 0, 0), (-85, 0, 6), (0, 0, 0)],
        "ShinL": [(0, 0, 0), (100, 0, 0), (0, 0, 0)], "ShinR": [(0, 0, 0), (100, 0, 0), (0, 0, 0)],
        "Spine": [(0, 0, 0), (25, 0, 0), (0, 0, 0)],
        "ArmL": [(-90, 0, -6), (-90, 0, -6), (-90, 0, -6)], "ArmR": [(-90, 0, 6), (-90, 0, 6), (-90, 0, 6)],
        "ForearmL": [(0, 0, 0)] * 3, "ForearmR": [(0, 0, 0)] * 3}))


def push_ups_clip():
    """Face down on the mat on straight arms, the chest lowered and pushed up."""
    return clip(1.4, True, [0, 0.7, 1.4], rest_pose(3, {
        "Hips": [(80, 0, 0)] * 3,
        "HipsY": [0.45, 0.3, 0.45],
        "ArmL": [(-80, 0, -10), (-50, 0, -25), (-80, 0, -10)],
        "ArmR": [(-80, 0, 10), (-50, 0, 25), (-80, 0, 10)],
        "ForearmL": [(0, 0, 0), (-60, 0, 0), (0, 0, 0)], "ForearmR": [(0, 0, 0), (-60, 0, 0), (0, 0, 0)],
        "Head": [(-60, 0, 0)] * 3}))


def sit_ups_clip():
    """On the back with the knees bent, the body curled up to them and down again."""
    return clip(1.6, True, [0, 0.8, 1.6], rest_pose(3, {
        "Hips": [(-80, 0, 0)] * 3,
        "HipsY": [0.2, 0.2, 0.2],
        "LegL": [(-60, 0, 0)] * 3, "LegR": [(-60, 0, 0)] * 3,
        "ShinL": [(100, 0, 0)] * 3, "ShinR": [(100, 0, 0)] * 3,
        "Spine": [(0, 0, 0), (70, 0, 0), (0, 0, 0)],
        "ArmL": [(-150, 0, -20), (-150, 0, -20), (-150, 0, -20)],
        "ArmR": [(-150, 0, 20), (-150, 0, 20), (-150, 0, 20)],
        "ForearmL": [(-120, 0, 0)] * 3, "ForearmR": [(-120, 0, 0)] * 3}))


# (bool and state, its clip): the state plays while the bool is true.
CHORES = [("Typing", typing_clip), ("Watering", watering_clip), ("JumpingJacks", jumping_jacks_clip),
          ("Squats", squats_clip), ("PushUps", push_ups_clip), ("SitUps", sit_ups_clip), ("Treadmill", None)]


def add(a):
    for name, make in CHORES:
        a.parameter(name, "bool")
        if make:
            a.clip(name, make())
        # The treadmill is a run that stays where the belt keeps it.
        a.state(name, clip=None if make else "Run",
                transitions=interrupts() + [go("Idle", cond(name, "ifNot"), duration=0.25)])
        for base in ("Idle", "Walk", "Run"):
            a.transitions(base, go(name, cond(name, "if"), duration=0.2), first=True)
