"""Activity 0's fight, and its test scene (assets/scenes/FightTest.json).

At the fountain a thief snatches the friend's bag and runs up the avenue to his hideout;
on the avenue his two henchmen come for the kid, one health bar each on the HUD beside
the kid's own. Punched down (ten punches each: kicks only knock the props about), each
henchman goes; when both are down the thief, cornered, is in range of PULL, which draws
him out: he drops the bag (tagged "Item"), and PICK UP hands it back, which ends the
fight. The figures are the kids' rig in hoodies and masks (characters/rig.py), walking,
punching ("punch"), taking hits ("Hit") and falling ("Dead") in their own controller,
"Henchman"; the kids' fists have "KidJab" (characters/hands.py).

`fight(spots, won)` builds the fight's objects under one root named "Fight", which
stands at the origin of where it is placed (activity 0's root in the gameplay scene,
the scene root in the test scene), so the same paths ("Fight/Gang/Henchman1") reach it
from there. The kid's pull and pick-up switch on Fight/Caught and Fight/Returned
(gameplay/fights.py); what winning does is the host's (`won`).
"""
from .. import places
from ..characters import hands
from ..characters.clips import base_clips
from ..characters.outfits import part
from ..characters.rig import body
from ..characters.states.fights import dead_clip, punch_clip
from ..gameplay import hud, panels
from ..gameplay import scene as gameplay_scene
from ..gameplay.controls import fights as controls
from ..gameplay.hooks import active, call
from ..scene import box_collider, obj
from ..world import fight_props
from ..world.layout import GROUND

# The kid the gang goes for and hits: whichever of the two is in play.
KID = "@player"
TRIGGERS_LAYER = 2  # "Ignore Raycast": the camera and the ground probe pass the volumes
FIST_REST = (0.15, 1.15, 0.3)   # the striking volume before the chest
FIST_OUT = (0.15, 1.2, 1.0)     # and at the end of a punch, where the kid stands
HENCHMAN_CONTROLLER = "Henchman"

LOOKS = {
    "Henchman1": {"skin": (0.85, 0.66, 0.52), "shirt": (0.22, 0.22, 0.25), "legs": (0.16, 0.2, 0.32),
                  "shoes": (0.1, 0.1, 0.1), "accent": (0.75, 0.1, 0.1)},
    "Henchman2": {"skin": (0.62, 0.45, 0.33), "shirt": (0.45, 0.1, 0.12), "legs": (0.2, 0.2, 0.22),
                  "shoes": (0.12, 0.12, 0.12), "accent": (0.9, 0.8, 0.2)},
    "Thief": {"skin": (0.9, 0.72, 0.58), "shirt": (0.12, 0.12, 0.14), "legs": (0.28, 0.28, 0.3),
              "shoes": (0.9, 0.9, 0.9), "accent": (0.95, 0.95, 0.95)},
    "Friend": {"skin": (0.95, 0.8, 0.66), "shirt": (0.3, 0.75, 0.55), "legs": (0.85, 0.7, 0.3),
               "shoes": (0.85, 0.25, 0.5), "accent": (1, 1, 1)},
}
# The HUD, named from the scene's root wherever the fight stands.
BARS, CONTROLS, CROSS_HAIR = "/" + controls.BARS, "/" + controls.CONTROLS, "/" + controls.CROSS_HAIR
BAG_COLOUR = (0.95, 0.4, 0.7)
WHITE, BLACK = (0.97, 0.97, 0.97), (0.05, 0.05, 0.06)


def say(line):
    return call("/GameRoot/DialogueManager", "DialogueManager", "LoadDialogue", line)


def gm(op, arg=None):
    return call("/GameRoot/GameManager", "GameManager", op, arg)


def masked(hood):
    """A hood over the head and a mask across the eyes, eyes showing through."""
    return [part("Hood", "Sphere", (0, 0.2, -0.035), (0.41, 0.4, 0.39), hood),
            part("Mask", "Cube", (0, 0.19, 0.16), (0.31, 0.09, 0.04), BLACK),
            part("EyeL", "Sphere", (-0.07, 0.19, 0.182), (0.045, 0.035, 0.01), WHITE),
            part("EyeR", "Sphere", (0.07, 0.19, 0.182), (0.045, 0.035, 0.01), WHITE)]


def bag(name, at, active_=None):
    return obj(name, at, active=active_, children=[
        part("Body", "Cube", (0, 0, 0), (0.32, 0.26, 0.12), BAG_COLOUR),
        part("Strap", "Cube", (0, 0.17, 0), (0.22, 0.04, 0.03), BLACK)])


def figure(name, look, head, at, yaw=0.0, tag=None, active_=None, components=(), forearms=None, extra=()):
    """One of the rig's figures standing on its feet at `at` (a place's pivot, 1 up)."""
    feet = (at[0], at[1] - 1, at[2])
    return obj(name, feet, (0, yaw, 0), tag=tag, active=active_, components=list(components),
               children=[body(look, head, False, forearms)] + list(extra))


def walker(speed, stop, target):
    """What a figure that chases `target` on the navigation mesh carries."""
    return [{"type": "Animator", "controller": HENCHMAN_CONTROLLER},
            {"type": "RigidBody", "mass": 60, "constraints": ["FreezeRotation"], "angularDrag": 0.05},
            {"type": "CapsuleCollider", "radius": 0.35, "height": 1.7, "center": [0, 0.85, 0]},
            {"type": "NavAgent", "speed": speed, "stoppingDistance": stop, "updatePosition": False,
             "updateRotation": False},
            {"type": "AICharacterControl", "target": target}]


def henchman(n, at, lose):
    name = "Henchman%d" % n
    me = "Fight/Gang/" + name
    bar = BARS + "/" + controls.ENEMY_BARS[n - 1]
    # Each one down opens one of the two gates in front of the cornered thief.
    gate = "Fight/Gate1" if n == 1 else "Fight/Gate1/Gate2"
    fist = obj("Fist", FIST_REST, components=[
        {"type": "RigidBody", "isKinematic": True}, box_collider((0.3, 0.3, 0.3), trigger=True),
        {"type": "EnemyAttack", "PlayerAnimator": KID + "/Model", "enemyanimator": me, "EnemyNavmesh": me,
         "PlayerHealthSlider": BARS + "/" + controls.PLAYER_BAR, "afterevent": lose}])
    return figure(name, LOOKS[name], masked(LOOKS[name]["shirt"]), at, 180, tag="Enemy", components=walker(
        3.2, 1.0, KID) + [
        {"type": "AudioSource", "clip": "hit", "enabled": False},   # its fall, heard when switched on
        {"type": "EnemyScript", "EnemyAnimator": me, "PlayerHealthSlider": bar,
         "afterevent": [active(me, False), active(bar, False), active(gate, True)]}], extra=[fist])


class Spots:
    """Where the fight's people and things are, as places' pivots (1 above the floor)."""

    def __init__(self, friend, lurk, gang, hideout, range_centre, range_size, start_active):
        self.friend, self.lurk, self.gang, self.hideout = friend, lurk, gang, hideout
        self.range_centre, self.range_size = range_centre, range_size  # where PULL reaches him
        self.start_active = start_active  # the test scene starts with the gang out and the thief hiding


def gameplay_spots():
    return Spots(places.at("Plaza/Friend"), places.at("Plaza/ThiefLurk"),
                 [places.at("City/HenchmanWest"), places.at("City/HenchmanEast")], places.at("City/Hideout"),
                 (1.5, 1, 62.5), (7, 3, 11), False)


def start_calls():
    """What starts the fight: the gang comes out, the bars, the cross-hair and the buttons show."""
    return [active("Fight/Gang", True), active(BARS, True), active(CROSS_HAIR, True),
            active(CONTROLS + "/Kick", True), active(CONTROLS + "/Punch", True)]


def fight(spots, won, lose):
    thief_hand = "Fight/Thief/Hips/Spine/ArmR/ForearmR/Loot"
    friend_bag = "Fight/Friend/Hips/Spine/ArmR/ForearmR/Bag"
    hand_bag = {"R": [bag("Bag", (0, -0.4, 0.06))]}
    story = []
    if spots.friend:
        friend = figure("Friend", LOOKS["Friend"], [
            part("Hair", "Sphere", (0, 0.23, -0.04), (0.37, 0.3, 0.36), (0.2, 0.12, 0.08))], spots.friend,
            places.yaw("Plaza/Friend"), forearms=hand_bag,
            components=[{"type": "Animator", "controller": HENCHMAN_CONTROLLER}])
        snatch = obj("SnatchZone", spots.friend, layer=TRIGGERS_LAYER, components=[
            box_collider((2.4, 3, 2.4), trigger=True),
            {"type": "onEnemyTriggerEnter", "OnEnemyEnter": [
                active(friend_bag, False), active(thief_hand, True),
                call("Fight/Thief", "AICharacterControl", "SetTarget", "Fight/Hideout"),
                say("Friend: Hey! He took my bag! Please get it back!"), active("Fight/SnatchZone", False)]}])
        story = [friend, snatch]
    # What he drops when he is pulled out, before him.
    dropped = obj("Bag", (0, 0.3, 0.7), tag="Item", layer=TRIGGERS_LAYER, active=False,
                  components=[box_collider((0.8, 0.8, 0.8), trigger=True)], children=[bag("Look", (0, 0, 0))])
    # The thief waits out of sight until the kid meets the friend, runs at her, and off
    # up the avenue to his hideout once he has the bag.
    thief_at = spots.hideout if spots.start_active else spots.lurk
    thief = figure("Thief", LOOKS["Thief"], masked(BLACK), thief_at, tag="thief",
                   active_=None if spots.start_active else False,
                   forearms={"R": [bag("Loot", (0, -0.4, 0.06), None if spots.start_active else False)]},
                   components=walker(4.5, 0.4, "Fight/Hideout" if spots.start_active else "Fight/Friend"),
                   extra=[dropped])
    # The gates open one per henchman down; with both open the thief is cornered.
    cornered = obj("Cornered", components=[
        {"type": "TimelineEvents", "OnTimelineStart": [say("Thief: My gang! Stay away from me!")]}], children=[
        obj("ThiefRange", spots.range_centre, tag="thief", layer=TRIGGERS_LAYER,
            components=[box_collider(spots.range_size, trigger=True)])])
    gates = obj("Gate1", active=False, children=[obj("Gate2", active=False, children=[cornered])])
    # The kid's pull has put the thief at the kid's feet (ModelsAnimator here); he stays
    # there and drops the bag.
    caught = obj("Caught", active=False, components=[
        {"type": "ModelsAnimator", "model": "Fight/Thief"},
        {"type": "TimelineEvents", "OnTimelineStart": [
            call("Fight/Thief", "AICharacterControl", "SetTarget", "Fight/Thief"),
            call("Fight/Thief", "Animator", "Play", "Hit"),
            active(thief_hand, False), active("Fight/Thief/Bag", True),
            active("Fight/Gate1/Gate2/Cornered/ThiefRange", False), active(CONTROLS + "/PullThief", False),
            say("Thief: Ouch! All right, take your bag!")]}])
    returned = obj("Returned", active=False, components=[
        {"type": "TimelineEvents", "OnTimelineStart": [
            active("Fight/Thief/Bag", False), active(BARS, False), active(CROSS_HAIR, False),
            active(CONTROLS + "/Kick", False), active(CONTROLS + "/Punch", False),
            active(CONTROLS + "/Grab", False)] + won}])
    gang = obj("Gang", active=True if spots.start_active else False,
               children=[henchman(n + 1, at, lose) for n, at in enumerate(spots.gang)])
    return obj("Fight", children=story + [
        thief, obj("Hideout", spots.hideout), gang, gates, caught, returned])


# ---- the controllers ----

def henchman_controller():
    kid = base_clips("Boy")
    punch = punch_clip(0.6, 0.15, 0.35)
    punch["curves"].append({"path": "Fist", "property": "position", "interpolation": "smooth", "keys": [
        {"t": 0, "v": list(FIST_REST)}, {"t": 0.15, "v": list(FIST_OUT)}, {"t": 0.35, "v": list(FIST_OUT)},
        {"t": 0.6, "v": list(FIST_REST)}]})
    back = {"to": "Idle", "exitTime": 1.0, "duration": 0.15}
    return {"parameters": [{"name": "Forward", "type": "float"}],
            "clips": {"Idle": kid["Idle"], "Walk": kid["Walk"], "punch": punch, "Hit": kid["TakeHit"],
                      "Dead": dead_clip()},
            "layers": [{"name": "Base", "default": "Idle", "states": [
                {"name": "Idle", "clip": "Idle", "transitions": [
                    {"to": "Walk", "duration": 0.2,
                     "conditions": [{"parameter": "Forward", "mode": "greater", "threshold": 0.1}]}]},
                {"name": "Walk", "clip": "Walk", "transitions": [
                    {"to": "Idle", "duration": 0.2,
                     "conditions": [{"parameter": "Forward", "mode": "less", "threshold": 0.1}]}]},
                {"name": "punch", "clip": "punch", "transitions": [back]},
                {"name": "Hit", "clip": "Hit", "transitions": [back]},
                {"name": "Dead", "clip": "Dead"}]}]}


def jab_controller():
    """The keyboard punch on the kid's left fist: the "Punch" trigger jabs the fist out, and
    the jab's end calls PunchController's PunchAnimationEnd."""
    rest = list(hands.HAND_AT)
    out = [rest[0], rest[1], rest[2] + 0.18]
    return {"parameters": [{"name": "Punch", "type": "trigger"}],
            "clips": {"Jab": {"length": 0.4, "curves": [
                {"path": "", "property": "position", "interpolation": "smooth",
                 "keys": [{"t": 0, "v": rest}, {"t": 0.12, "v": out}, {"t": 0.4, "v": rest}]}],
                "events": [{"time": 0.36, "function": "PunchAnimationEnd"}]}},
            "layers": [{"name": "Base", "default": "Ready", "states": [
                {"name": "Ready"},
                {"name": "Punch", "clip": "Jab", "transitions": [{"to": "Ready", "exitTime": 1.0, "duration": 0}]}],
                "anyState": [{"to": "Punch", "conditions": [{"parameter": "Punch"}], "duration": 0}]}]}


# ---- the test scene ----

def test_spots():
    return Spots(None, None, [(-2.5, 1, 14), (2.2, 1, 15.5)], (2, 1, 18), (1.5, 1, 15), (7, 3, 9), True)


# Two crates straight ahead of the kid's start: the near one in the kick's reach, the far
# one under the cross-hair; a bin and a cone to the sides.
TEST_PROPS = [("crate", 0, 3.0), ("crate", 0, 8.0), ("bin", 3.2, 6.0), ("cone", -2.8, 8.0)]


def test_scene(out):
    """FightTest: the kid on a floor with the gang coming, the thief hiding, the props;
    the HUD, the win and lose panels, and the services that hear how it ends."""
    spots = test_spots()
    kids = [gameplay_scene.player(who, fight="Fight") for who in ("Boy", "Girl")]
    for kid in kids:
        kid["position"] = [0, 1, 0]
    floor = obj("Floor", (0, -0.5, 0), layer=GROUND, scale=(60, 1, 60), components=[
        {"type": "NavSurface", "cellSize": 0.5, "cellHeight": 0.2}, box_collider((1, 1, 1)),
        {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"color": [0.5, 0.5, 0.53, 1]}]}])
    looks = fight_props.kinds()
    props = obj("Props", children=[fight_props.prop("%s%d" % (k.capitalize(), i), k, x, z, looks)
                                   for i, (k, x, z) in enumerate(TEST_PROPS)])
    root = {"name": "GameRoot", "children": [
        {"name": "GameManager", "components": [
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "GameManager", "TaskPanel": "Canvas/TaskPanel", "LevelFailPanel": "Canvas/LevelFailPanel",
             "LevelCompletePanel": "Canvas/LevelCompletePanel", "PausePanel": "Canvas/PausePanel",
             "loading": "Canvas/Loading", "Boy": "Players/Boy", "Girl": "Players/Girl", "ActivePlayer": "Players/Boy",
             "AudioButton": "Canvas/HUD/Sound", "ActionButton": "Canvas/HUD/Controls/Action",
             "GamePlayEarnings": "Canvas/HUD/CashBar/Cash", "audioSource": "GameRoot/GameManager"}]},
        {"name": "DialogueManager", "components": [
            {"type": "DialogueManager", "Dialogue": "Canvas/DialogueBox/Text", "DialoguePanel": "Canvas/DialogueBox"}]}]}
    canvas = {"name": "Canvas", "layer": "UI",
              "components": [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize",
                              "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}],
              "children": [hud.build([controls]), panels.dialogue()] + panels.panels() + [panels.loading()]}
    the_fight = fight(spots, [gm("ActivityCompleted", 1)], [gm("GameOver")])
    # The fight is on from the start.
    starter = obj("FightStart", components=[{"type": "TimelineEvents", "OnTimelineStart": start_calls()}])
    out.json("scenes/FightTest.json", {"scene": "FightTest", "objects": [
        gameplay_scene.camera(), floor,
        {"name": "Players", "components": [{"type": "CurrentPlayerActive"}], "children": kids},
        the_fight, props, starter, gameplay_scene.services(), root, canvas]})


def build(out):
    out.json("animation/controllers/%s.json" % HENCHMAN_CONTROLLER, henchman_controller())
    out.json("animation/controllers/%s.json" % hands.JAB_CONTROLLER, jab_controller())
    test_scene(out)
