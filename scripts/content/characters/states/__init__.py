"""Animator states that game subsystems add to both characters, one module each.

Every module here (not named _*) is run, in name order, after the base states: it
defines `add(a)` and adds what its game needs to the `Animator` `a` (see
characters/controller.py), for the boy and the girl alike (`a.who` says which):

    from ..clips import clip, rest_pose
    from ..controller import cond, go, interrupts

    def add(a):
        a.parameter("Punch", "trigger")
        a.clip("Punch", clip(0.5, False, [0, 0.2, 0.5], rest_pose(3, {"ArmR": [...]})))
        a.state("Punch", transitions=interrupts() + [go("Idle", exit_time=1.0)])
        a.transitions("Idle", go("Punch", cond("Punch")))

A name used twice, a state going to a state that does not exist or a condition on an
undeclared parameter stops the build with a message naming it.
"""
