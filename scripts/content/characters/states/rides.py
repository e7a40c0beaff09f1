"""The rides' seat: "Ride", the kid sitting astride the horse or in the coaster's car,
hands forward on the reins or the bar, bobbing a little. The stand-in riders play it by
name when they are shown (games/horse.py, games/coaster.py); it has no way out, since
a rider is only ever seated."""
from ..clips import clip, rest_pose
from ..rig import HIP_HEIGHT


def add(a):
    swing = 0.8 if a.who == "Girl" else 1.0
    a.clip("Ride", clip(0.6, True, [0, 0.3, 0.6], rest_pose(3, {
        "HipsY": [HIP_HEIGHT, HIP_HEIGHT + 0.03, HIP_HEIGHT],
        "LegL": [(-70, 0, -24)] * 3, "LegR": [(-70, 0, 24)] * 3,
        "ShinL": [(75, 0, 0)] * 3, "ShinR": [(75, 0, 0)] * 3,
        "Spine": [(8, 0, 0), (4, 0, 0), (8, 0, 0)],
        "Head": [(-6, 0, 0)] * 3,
        "ArmL": [(-50 * swing, 0, -8), (-45 * swing, 0, -8), (-50 * swing, 0, -8)],
        "ArmR": [(-50 * swing, 0, 8), (-45 * swing, 0, 8), (-50 * swing, 0, 8)],
        "ForearmL": [(-40, 0, 0)] * 3, "ForearmR": [(-40, 0, 0)] * 3})))
    a.state("Ride")
