"""The rope pull's pose and the getting-up from a crawl, on both characters.

  IsMoving  bool  true while the rope pulls the player (the rope controller sets it)
  Stand     bool  true gets a crawling character back up (the crawl button sets it)
  "ropeAnim 0"    played by name a tenth of a second after a rope is fired: both arms
                  up the rope, legs trailing; back to the ground states when the pull ends.
"""
from ..clips import clip, rest_pose
from ..controller import cond, go, interrupts


def add(a):
    a.parameter("IsMoving", "bool")
    a.parameter("Stand", "bool")
    a.clip("ropeAnim 0", clip(0.8, True, [0, 0.4, 0.8], rest_pose(3, {
        "ArmR": [(-170, 0, 8), (-165, 0, 8), (-170, 0, 8)],
        "ArmL": [(-150, 0, -10), (-156, 0, -10), (-150, 0, -10)],
        "ForearmR": [(-5, 0, 0)] * 3, "ForearmL": [(-15, 0, 0)] * 3,
        "Head": [(-25, 0, 0)] * 3, "Spine": [(-8, 0, 0)] * 3,
        "LegL": [(12, 0, -3), (18, 0, -3), (12, 0, -3)], "LegR": [(20, 0, 3), (14, 0, 3), (20, 0, 3)],
        "ShinL": [(25, 0, 0)] * 3, "ShinR": [(35, 0, 0)] * 3})))
    a.state("ropeAnim 0", transitions=interrupts() + [
        go("Fall", cond("IsMoving", "ifNot"), cond("Grounded", "ifNot"), duration=0.2),
        go("Idle", cond("IsMoving", "ifNot"), duration=0.2)])
    a.transitions("Crawl", go("Idle", cond("Stand", "if"), duration=0.3), first=True)
