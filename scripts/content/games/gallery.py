"""The shooting gallery at the fair's blue stall: a row of five targets that come up
one at a time, the trough they drop into, the clock, and the test scene GalleryTest.

A bolt (any body tagged "Box": the crossbow's, or the test scene's) entering a target's
volume (`boxtrigger`) lets the target fall; it is tagged "Box1", so the trough's slot
under it (`box1trigger`) raises the next target and writes the tally at once, and
clears the fallen one a second later. The clock is a `ShootingGameTimer` on the HUD's
Timer label, whose end only fades, with a `MyTimer` of the same length for the loss;
the last target hit stops both. The shooter's crossbow (games/_crossbow.py) stands at
the stall's counter, off until the activity that plays the gallery switches it on.

The prefab's root is the middle of the row, facing the shooter at -z. Writes
prefabs/Gallery.json, models/games/GalleryTarget.glb and GalleryTrough.glb,
scenes/GalleryTest.json."""
from .. import places
from ..gameplay.controls import gallery as controls
from ..gameplay.controls import hazards
from ..gameplay.hooks import active, call, gm
from ..gameplay.ui import BLUE, button, full, rect, ui
from ..mesh import Mesh
from ..scene import box_collider, obj, renderer
from ..world.fairground import GALLERY_TARGETS
from . import _crossbow, _testscene

TARGETS = controls.TARGETS
SPACING = 1.2
TROUGH_Y = -1.5        # the slots' middle, below the row
CLEAR_AFTER = 1.0      # seconds a fallen target lies in the trough
SHOOTING_TIME = 60     # the gameplay scene's round
TEST_TIME = 30         # the test scene's
PATH = "Games/Gallery"
SCORE = "/Canvas/HUD/Controls/Gallery/Score/Text"


def x_of(i):
    return (i - (TARGETS - 1) / 2) * SPACING


def target_mesh():
    m = Mesh()
    for r, col, t in ((0.3, "white", 0.06), (0.22, "red", 0.07), (0.14, "white", 0.08), (0.07, "red", 0.09)):
        m.cylinder(col, (0, 0, -t / 2 + 0.03), r, t, seg=20, rot=(90, 0, 0))
    m.box("wood", (0, -0.42, 0.02), (0.08, 0.3, 0.04))
    return m


def trough_mesh():
    m = Mesh()
    w = TARGETS * SPACING + 0.4
    m.box("wood", (0, TROUGH_Y - 0.45, 0), (w, 0.1, 1.0))
    for z in (-0.5, 0.5):
        m.box("wood_light", (0, TROUGH_Y - 0.25, z), (w, 0.5, 0.06))
    return m


def target(i, mesh_name, materials):
    return obj("Target%d" % i, (x_of(i), 0, 0), tag="Box1", active=(i == 0), components=[
        renderer(mesh_name, materials),
        box_collider((0.6, 0.6, 0.1)),
        # Held up until hit; it then falls straight into its slot.
        {"type": "RigidBody", "isKinematic": True,
         "constraints": ["FreezePositionX", "FreezePositionZ", "FreezeRotation"]}], children=[
        obj("Hit", components=[box_collider((0.8, 0.8, 0.4), trigger=True),
                               {"type": "boxtrigger", "OnEnter": hit_calls(i)}])])


def hit_calls(i):
    """What a bolt in target i's volume does: the target falls. The last one also stops
    both clocks, at once: the round is won as it is hit, and the time left while it
    falls into the trough can no longer lose it."""
    me = "Targets/Target%d" % i
    calls = [call(me, "RigidBody", "SetKinematic", False), active(me + "/Hit", False)]
    if i + 1 == TARGETS:
        calls += [call("Clock", timer, "boolenbabled", False) for timer in ("ShootingGameTimer", "MyTimer")]
    return calls


def slot_calls(i, prefix=""):
    """What slot i does when its target lands: the next target up, the tally."""
    calls = []
    if i + 1 < TARGETS:
        calls.append(active(prefix + "Targets/Target%d" % (i + 1), True))
    calls.append(call(SCORE, "Text", "SetText", "%d/%d" % (i + 1, TARGETS)))
    return calls


def slot(i):
    return obj("Slot%d" % i, (x_of(i), TROUGH_Y, 0), components=[
        box_collider((SPACING - 0.1, 0.6, 0.9), trigger=True),
        {"type": "box1trigger", "time": CLEAR_AFTER, "OnEnter": slot_calls(i),
         "after": [active("Targets/Target%d" % i, False)]}])


def gallery(out):
    t = target_mesh()
    t_name, t_mats = t.write(out, "GalleryTarget", "games"), t.materials()
    trough = trough_mesh()
    return obj("Gallery", children=[
        obj("Targets", children=[target(i, t_name, t_mats) for i in range(TARGETS)]),
        obj("Trough", components=[renderer(trough.write(out, "GalleryTrough", "games"), trough.materials()),
                                  box_collider((TARGETS * SPACING + 0.4, 0.1, 1.0), (0, TROUGH_Y - 0.45, 0))],
            children=[slot(i) for i in range(TARGETS)]),
        obj("Clock", active=False, components=[
            {"type": "ShootingGameTimer", "timerText": "/Canvas/HUD/Timer/Text", "ShootingTime": SHOOTING_TIME},
            {"type": "MyTimer", "levelTime": SHOOTING_TIME}])] + crossbow())


# The shooter's crossbow at the stall's counter, where the kid stands (the stall's Stand
# place), aimed at the middle target: the eye a step ahead of the kid, the shot's view
# over the kid's right shoulder.
SHOOTER = "Fairground/GalleryStall"
EYE = (0, 0.6, 0.6)
SHOT_VIEW = (0.7, 1.2, -1.4)


def crossbow():
    at = tuple(round(a - b, 3) for a, b in zip(places.at(SHOOTER), GALLERY_TARGETS))
    return _crossbow.stand(at, 0, EYE, SHOT_VIEW)


def placed():
    """The row of targets in the gameplay scene, on the blue stall's back wall, idle until
    the activity that plays it (its "games" entry, gameplay/missions.py) starts it; that
    activity's calls for `won` are made when the last target lands."""
    from ..gameplay import missions  # the activities name the stall's games

    hooks = missions.game_hooks("Gallery", ("won",))
    instance = {"prefab": "Gallery", "position": list(GALLERY_TARGETS)}
    if hooks:
        last = TARGETS - 1
        instance["overrides"] = [{"path": "Trough/Slot%d" % last, "component": "box1trigger",
                                  "fields": {"OnEnter": slot_calls(last, "/" + PATH + "/") + hooks["won"]}}]
    return [instance]


# ---- played in an activity of the gameplay scene (paths from the scene root) ----
IN_PLAY = "/" + PATH
CROSSBOW_HUD = "/Canvas/HUD/CrossBow"


def play_calls():
    """The round started at the counter: the kid at the shooter's place facing the row,
    the crossbow's camera and its HUD (the look area, the cross, FIRE), the clock with
    its label and the tally."""
    return [call("/GameRoot/GameManager", "GameManager", "PlayerPositionAndRotation", IN_PLAY + "/Stand"),
            active(IN_PLAY + "/AimCamera", True), active(CROSSBOW_HUD, True), active(IN_PLAY + "/Clock", True),
            active("/Canvas/HUD/Timer", True), active("/Canvas/HUD/Controls/Gallery", True)]


def put_away_calls():
    """The round over: the crossbow's camera and HUD, the clock's label and the tally put away."""
    return [active(CROSSBOW_HUD, False), active(IN_PLAY + "/AimCamera", False), active("/Canvas/HUD/Timer", False),
            active("/Canvas/HUD/Controls/Gallery", False)]


def test_scene():
    """The gallery with a stand-in for the crossbow: a bolt held over each target, and a
    FIRE button per target (the one of the target that is up shows) that drops it."""
    launcher = "Games/Launcher"
    bolts = [obj("Bolt%d" % i, (x_of(i), 1.7 + 1.1, 0), tag="Box", components=[
        {"type": "MeshRenderer", "mesh": "Sphere", "materials": [{"color": [0.2, 0.2, 0.22, 1]}]},
        {"type": "SphereCollider", "radius": 0.5}, {"type": "RigidBody", "isKinematic": True}],
        scale=(0.16, 0.16, 0.16)) for i in range(TARGETS)]
    fires = [button("Fire%d" % i, "FIRE", rect((1, 0), (1, 0), (-170, 170), (240, 220)),
                    [call(launcher + "/Bolt%d" % i, "RigidBody", "SetKinematic", False),
                     active("Canvas/HUD/Controls/Launcher/Fire%d" % i, False)], BLUE, active=(i == 0), size=44)
             for i in range(TARGETS)]
    clock = PATH + "/Clock"
    overrides = [{"path": "Clock", "component": c, "fields": {f: TEST_TIME}}
                 for c, f in (("ShootingGameTimer", "ShootingTime"), ("MyTimer", "levelTime"))]
    for i in range(TARGETS):
        more = [active("Canvas/HUD/Controls/Launcher/Fire%d" % (i + 1), True)] if i + 1 < TARGETS else [
            gm("ActivityCompleted", 1)]
        overrides.append({"path": "Trough/Slot%d" % i, "component": "box1trigger",
                          "fields": {"OnEnter": slot_calls(i, PATH + "/") + more}})
    games = obj("Games", children=[
        {"prefab": "Gallery", "position": [0, 1.7, 0], "overrides": overrides},
        obj("Launcher", children=bolts)])
    camera = obj("Main Camera", (0, 2.1, -7), (4, 0, 0), tag="MainCamera",
                 components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 200}])
    start = [active(clock, True), active("Canvas/HUD/Timer", True), active("Canvas/HUD/Controls/Gallery", True)]
    launch = ui("Launcher", [full()], fires)
    # The crossbow's HUD is there for the stand's references; the launcher plays.
    return _testscene.scene("GalleryTest", [camera, _testscene.ground(), games], start, controls,
                            more_controls=[launch], more_items=[hazards.crossbow()])


def build(out):
    out.json("prefabs/Gallery.json", {"about": [
        "The shooting gallery's game. Generated by scripts/content/games/gallery.py; edit that, not this file.",
        "The root is the middle of the row of targets, facing the shooter at -z. Clock starts off: switch it on,",
        "with Canvas/HUD/Timer and Canvas/HUD/Controls/Gallery, to play."],
        "root": gallery(out)})
    out.json("scenes/GalleryTest.json", test_scene())
