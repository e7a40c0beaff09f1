"""The quick-play screen raises the kid the player picks: "Choose" true cheers with
both arms up (and keeps cheering), false goes back to standing."""
from ..clips import clip, rest_pose
from ..controller import cond, go, interrupts


def add(a):
    a.parameter("Choose", "bool")
    a.clip("Cheer", clip(1.0, True, [0, 0.5, 1.0], rest_pose(3, {
        "ArmL": [(0, 0, -150), (0, 0, -165), (0, 0, -150)],
        "ArmR": [(0, 0, 150), (0, 0, 165), (0, 0, 150)],
        "ForearmL": [(-20, 0, 0), (-5, 0, 0), (-20, 0, 0)],
        "ForearmR": [(-20, 0, 0), (-5, 0, 0), (-20, 0, 0)],
        "Head": [(-8, 0, 0), (-12, 0, 0), (-8, 0, 0)],
        "HipsY": [0.88, 0.95, 0.88]})))
    a.state("Cheer", transitions=interrupts() + [go("Idle", cond("Choose", "ifNot"), duration=0.25)])
    a.transitions("Idle", go("Cheer", cond("Choose", "if"), duration=0.2))
