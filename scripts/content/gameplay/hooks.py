"""Event hook calls as data: a target object's component and the operation to call."""

GM = "GameRoot/GameManager"
TM = "GameRoot/TimelineManager"
DM = "GameRoot/DialogueManager"


def call(target, comp, op, arg=None):
    c = {"target": target, "component": comp, "call": op}
    if arg is not None:
        c["arg"] = arg
    return c


def gm(op, arg=None):
    return call(GM, "GameManager", op, arg)


def prefab_gm(op, arg=None):
    """gm() from inside a prefab, whose paths start at its own root."""
    return call("/" + GM, "GameManager", op, arg)


def say(line):
    return call(DM, "DialogueManager", "LoadDialogue", line)


def active(path, on):
    return call(path, "SceneObject", "SetActive", on)
