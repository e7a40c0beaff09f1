"""The home's chores (prefabs/Chores.json, placed at the home's origin), the swimmer of
the underwater hold (prefabs/Swimmer.json, in the water park's pool) and the home's
test scene HomeTest.

The chores, each started by walking into its start volume (the activity switches the
volumes on; the test scene does at once):
- Plants: three potted plants on the garden beds, each watered from its own close-up
  view by holding HOLD TO WATER, water spraying from the kid's hand. A watered plant
  hands control back and lights the trail to the next one, whose volume brings the
  next close-up and, a second later, the button. The third ends the chore
  (`PlantEvent`: Done/Plants).
- Office: homework at the desk, one long hold of HOLD TO TYPE (13.3 s); then the screen
  fades, the kid is gone and `Taskcomplete` (Done/Homework).
- Exercise: five exercises on the mat and the treadmill, one hold each (8 s); after the
  fourth the kid is put on the treadmill (`SimpleExercise`), whose run is the fifth
  (`MachineExercise`: Done/Workout).
- Photo: a camera over the garden with the viewfinder, zoom and shutter (Canvas/Photo);
  the shot closes it (`ScreenShotEvent`: Done/Photo).
Their HOLD buttons, bars and the photo UI are the Canvas's, from gameplay/controls/chores.py.

The swimmer floats still at the pool's surface; while the hold (Canvas/Underwater/Dive)
is held its height is free, and gravity takes it down through the water's strong drag;
let go, it stays at the depth it reached."""
import math

from .. import places
from ..gameplay import hud, panels
from ..gameplay.scene import camera as gameplay_camera, player, services
from ..gameplay.controls import chores as controls
from ..gameplay.hooks import call
from ..gameplay.missions import PLAYER_LAYER_MASK_IGNORE
from ..mesh import Mesh
from ..scene import box_collider, marker, obj, renderer
from . import _testscene

ZONE = "Home"
ROOT = controls.CHORES_ROOT             # the prefab's instance in both scenes
GROUND = 8
HOME_TEST_START = "Home/GardenDoorStep"

PLANT_STANDS = ["Home/ByTheFlowers", "Home/SecondPlant", "Home/ThirdPlant"]   # where the kid waters plant i
PLANT_LINES = ["That one looks better already. Follow the trail to the next plant.",
               "Nice! One more plant, by the bed near the swing."]
EXERCISES = [("JumpingJacks", "Ten jumping jacks!"), ("Squats", "Now some squats."),
             ("PushUps", "Down on the mat for push-ups."), ("SitUps", "And sit-ups!"),
             ("Treadmill", "Last one: a run on the treadmill.")]
ZOOM_START_FOV = 70      # the photo's view with the zoom all the way out
PHOTO_HOOK_SECONDS = 1.0
SWIMMER_AT = (-64, 0.55, 72)   # in the pool, clear of the ways through it
TEST_POND = "Home/ByThePond"   # the test scene's pond is 2 m south of it, off the other routes


def local(name):
    return places.local(name, ZONE)


def at_scene(path):
    return "/" + path


def gm(op, arg=None):
    return call("/GameRoot/GameManager", "GameManager", op, arg)


def say(line):
    return call("/GameRoot/DialogueManager", "DialogueManager", "LoadDialogue", line)


def active(path, on):
    return call(path, "SceneObject", "SetActive", on)


def look_euler(frm, to):
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    return (round(-math.degrees(math.atan2(dy, math.hypot(dx, dz))), 2), round(math.degrees(math.atan2(dx, dz)), 2), 0)


def close_up(name, stand, yaw, side=2.0, back=3.4, height=1.1):
    """A view of the kid at `stand` (facing `yaw`) from behind and beside: a camera that
    starts off and draws over the main one when it is on."""
    f = (math.sin(math.radians(yaw)), 0, math.cos(math.radians(yaw)))
    r = (f[2], 0, -f[0])
    eye = (stand[0] - back * f[0] + side * r[0], stand[1] + height, stand[2] - back * f[2] + side * r[2])
    target = (stand[0] + 0.9 * f[0], stand[1] - 0.3, stand[2] + 0.9 * f[2])
    return obj(name, eye, look_euler(eye, target), active=False,
               components=[{"type": "Camera", "fieldOfView": 55, "depth": 1, "nearClipPlane": 0.1,
                            "farClipPlane": 300}])


def volume(name, at, size, hooks, active_=True):
    """A volume that runs `hooks` when the kid walks in."""
    return obj(name, at, layer=PLAYER_LAYER_MASK_IGNORE, active=active_, components=[
        box_collider(size, trigger=True), {"type": "WaitTrigger", "TriggerEvents": hooks}])


def yaw_to(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])), 2)


# ---- what each chore's end does ----

# `at`: where the prefab's paths start ("" inside it, "Games/Chores/" from a scene's
# override of its instance).

def plants_done(at=""):
    return [active(at + "Done/Plants", True), say("All the plants are watered. Well done!")]


def office_done(at=""):
    return [active(at + "Done/Homework", True), say("Homework done!")]


def workout_done(at=""):
    return [gm("PlayerControlON", at + "Exercise/MachineCamera"), active(at + "Done/Workout", True),
            say("Workout done! You feel great.")]


def photo_done(at=""):
    return [active(at + "Photo/Camera", False), gm("CnavasGroupAlphaON"), active(at + "Done/Photo", True),
            say("What a nice photo!")]


# ---- the plants ----

def plant_mesh():
    m = Mesh()
    m.cylinder("orange", (0, 0.2, 0), 0.26, 0.4, seg=12, radius2=0.2)
    m.cylinder("brown", (0, 0.39, 0), 0.24, 0.02, seg=12)
    m.cylinder("leaf", (0, 0.6, 0), 0.03, 0.45, seg=5, caps=False)
    for k, (dx, dz) in enumerate(((0.18, 0), (-0.16, 0.08), (0, -0.18), (0.05, 0.17))):
        m.sphere("leaf" if k % 2 else "leaf2", (dx, 0.78 + 0.05 * k, dz), 0.2, seg=8, rings=5)
    for dx, dz in ((0.1, 0.12), (-0.14, -0.08), (0.16, -0.1)):
        m.sphere("pink", (dx, 1.0, dz), 0.08, seg=6, rings=4)
    return m


def trail(name, frm, to):
    """Glowing dots on the ground from one stand to the next, switched on when the way opens."""
    dx, dz = to[0] - frm[0], to[2] - frm[2]
    n = max(2, int(math.hypot(dx, dz) / 1.5))
    dots = [obj("Dot%d" % k, (frm[0] + dx * k / n, 0.03, frm[2] + dz * k / n), scale=(0.35, 0.02, 0.35),
                components=[{"type": "MeshRenderer", "mesh": "Cylinder", "castShadows": False,
                             "materials": [{"color": [1, 0.85, 0.2, 1]}]}]) for k in range(1, n)]
    return obj(name, active=False, children=dots)


def plants(out):
    m = plant_mesh()
    mesh_name, mats = m.write(out, "ChorePlant", "games"), m.materials()
    stands = [local(s) for s in PLANT_STANDS]
    kids = []
    for i, s in enumerate(stands):
        facing = 180 if i == 2 else 0
        f = (0, 0, -1) if i == 2 else (0, 0, 1)
        pot = (s[0], 0.24, s[2] + 1.6 * f[2])
        kids.append(obj("Plant%d" % i, pot, components=[renderer(mesh_name, mats), box_collider((0.5, 1.1, 0.5),
                                                                                                  (0, 0.55, 0))],
                        children=[]))
        kids.append(marker("Stand%d" % i, s, facing))
        kids.append(close_up("Camera%d" % i, s, facing))
    # Entry i of the ways leads from plant i to plant i + 1.
    for i in range(2):
        nxt = "Plants/Way%d" % i
        kids.append(volume("Way%d" % i, stands[i + 1], (2, 3, 2), [
            gm("PlayerControlOff", "Plants/Camera%d" % (i + 1)), gm("PlayerPositionAndRotation", "Plants/Stand%d" % (i + 1)),
            call("Plants/Chore", "PlantWatering", "nexttaskWait", 1.0),
            active("Plants/Trail%d" % i, False), active(nxt, False)], active_=False))
        kids.append(trail("Trail%d" % i, stands[i], stands[i + 1]))
    kids.append(volume("Start", stands[0], (2, 3, 2), [
        gm("PlayerControlOff", "Plants/Camera0"), gm("PlayerPositionAndRotation", "Plants/Stand0"),
        say("The flowers are thirsty. Hold the button to water them."),
        active("Plants/Chore", True), active("Plants/Start", False)], active_=False))
    # The hose's water: a narrow jet from the kid's right hand, ahead and down onto the
    # plant, on while a plant is being watered. Spray keeps to the kid (and its facing);
    # Jet, tilted forward under it, is the effect.
    kids.append(obj("Spray", components=[{"type": "CameraFollow", "target": "@player", "matchRotation": True}],
                    children=[obj("Jet", (0.3, 0.25, 0.4), (115, 0, 0), active=False, components=[
                        {"type": "ParticleSystem", "preset": "Heal", "playOnAwake": False, "loop": "Loop",
                         "rateScale": 3, "sizeScale": 0.3, "speedScale": 1.3, "color": [0.3, 0.7, 1.6, 1]}])]))
    kids.append(obj("Chore", active=False, components=[{
        "type": "PlantWatering", "Animation": "Watering", "Dialogue": PLANT_LINES,
        "Slider": at_scene(controls.progress_path("Plants")), "ActionBtn": at_scene(controls.hold_path("Plants")),
        "Triggers": ["Plants/Way0", "Plants/Way1"], "Trails": ["Plants/Trail0", "Plants/Trail1"],
        "Cameras": ["Plants/Camera0", "Plants/Camera1", "Plants/Camera2"], "WaterParticle": "Plants/Spray/Jet",
        "PlantEvent": plants_done()}]))
    return obj("Plants", children=kids)


# ---- the office and the workout ----

def office():
    stand = local("Home/Office")
    return obj("Office", children=[
        marker("Seat", stand, 0),
        close_up("Camera", stand, 0, side=-1.6, back=2.6, height=1.0),
        volume("Start", stand, (2, 3, 2), [
            gm("PlayerControlOff", "Office/Camera"), gm("PlayerPositionAndRotation", "Office/Seat"),
            say("Homework time. Hold the button to type."), active("Office/Chore", True),
            active("Office/Start", False)], active_=False),
        obj("Chore", active=False, components=[{
            "type": "OfficeWork", "AnimationBool": "Typing", "WorkSlider": at_scene(controls.progress_path("Office")),
            "ActionBtn": at_scene(controls.hold_path("Office")),
            "Taskcomplete": office_done()}])])


def exercise():
    mat = local("Home/OnTheMat")
    belt = local("Home/Treadmill")
    return obj("Exercise", children=[
        marker("Mat", mat, 90),
        marker("Belt", belt, 180),
        close_up("Camera", mat, 90, side=-2.0, back=2.4, height=0.8),
        close_up("MachineCamera", belt, 180, side=-2.2, back=-2.6, height=0.9),
        volume("Start", mat, (2, 3, 1.6), [
            gm("PlayerControlOff", "Exercise/Camera"), gm("PlayerPositionAndRotation", "Exercise/Mat"),
            active("Exercise/Chore", True), active("Exercise/Start", False)], active_=False),
        obj("Chore", active=False, components=[{
            "type": "Exercise", "AnimationBool": [b for b, _ in EXERCISES], "ExerciseName": [l for _, l in EXERCISES],
            "ExerciseSlider": at_scene(controls.progress_path("Exercise")),
            "ActionBtn": at_scene(controls.hold_path("Exercise")),
            # On to the machine: the kid on the belt, its view, and the last exercise.
            "SimpleExercise": [active("Exercise/Camera", False), active("Exercise/MachineCamera", True),
                               gm("PlayerPositionAndRotation", "Exercise/Belt"),
                               call("Exercise/Chore", "Exercise", "nextTask")],
            "MachineExercise": workout_done()}])])


# ---- the photo ----

def photo_camera(view_at, target):
    """The photo's view from `view_at` towards `target`, zoomed all the way out; off until
    the photo is taken."""
    return obj("Camera", view_at, look_euler(view_at, target), active=False,
               components=[{"type": "Camera", "fieldOfView": ZOOM_START_FOV, "depth": 1, "nearClipPlane": 0.1,
                            "farClipPlane": 300}])


def photo_taker(camera, done):
    """The photo itself on the Canvas's viewfinder, zoom and shutter, through `camera` (a
    path), off until `photo_start`; `done` is what the shot calls."""
    photo_ui = "/" + controls.PHOTO_PATH
    return obj("Chore", active=False, components=[{
        "type": "CameraPicture", "CameraSlider": photo_ui + "/Viewfinder/Zoom", "Camera": camera,
        "CameraBtn": photo_ui + "/Viewfinder/Shutter", "ScreenShotFadePanel": photo_ui + "/Flash",
        "CameraPanel": photo_ui + "/Viewfinder", "ParentPanel": photo_ui,
        "CameraComersionValue": ZOOM_START_FOV, "EventTime": PHOTO_HOOK_SECONDS, "ScreenShotEvent": done}])


def photo_start(camera, taker):
    """The calls that bring up the photo UI, the view and the photo's taker (paths)."""
    return [active("/" + controls.PHOTO_PATH, True), active(camera, True), active(taker, True)]


def photo():
    stand = local("Home/BySwing")
    view_at = (stand[0] + 0.4, 1.9, stand[2] + 0.3)
    target = local("Home/SecondPlant")
    return obj("Photo", children=[
        photo_camera(view_at, (target[0], 0.8, target[2])),
        volume("Start", stand, (2, 3, 2), photo_start("Photo/Camera", "Photo/Chore") + [
            say("Zoom in on the garden and take a photo."), active("Photo/Start", False)], active_=False),
        photo_taker("Photo/Camera", photo_done())])


def done():
    """What each chore's end switches on, for the scene's story to follow."""
    return obj("Done", children=[obj(n, active=False) for n in ("Plants", "Homework", "Workout", "Photo")])


def chores(out):
    return obj("Chores", children=[plants(out), office(), exercise(), photo(), done()])


def swimmer():
    return obj("Swimmer", components=[
        {"type": "MeshRenderer", "mesh": "Capsule", "materials": [{"color": [0.95, 0.45, 0.15, 1]}]},
        {"type": "CapsuleCollider", "radius": 0.2, "height": 0.7, "direction": "Z"},
        {"type": "RigidBody", "mass": 40, "drag": 6, "angularDrag": 2,
         "constraints": ["FreezePositionX", "FreezePositionY", "FreezePositionZ", "FreezeRotation"]}],
        scale=(1, 1, 1))


def placed():
    """The chores at the home and the swimmer in the pool, idle until an activity starts them."""
    return [{"prefab": "Chores", "position": list(places.origin(ZONE))},
            {"prefab": "Swimmer", "position": list(SWIMMER_AT)}]


# ---- the test scene ----

def props():
    """Stand-ins for the house's desk, mats and treadmill (the world draws the real ones)."""
    def box(name, at, size, colour):
        return obj(name, at, scale=size, components=[
            {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"color": list(colour) + [1]}]}])
    office_at = local("Home/Office")
    mat, belt = local("Home/OnTheMat"), local("Home/Treadmill")
    return obj("Props", places.origin(ZONE), children=[
        box("Desk", (office_at[0], 0.37, office_at[2] + 1.6), (1.8, 0.74, 0.8), (0.62, 0.44, 0.26)),
        box("Mat", (mat[0], 0.02, mat[2]), (2.0, 0.04, 1.0), (0.2, 0.55, 0.75)),
        box("Treadmill", (belt[0], 0.15, belt[2]), (0.9, 0.3, 2.0), (0.15, 0.15, 0.17))])


def test_scene():
    """HomeTest: the kid by the garden door on a lawn with the chores ready to walk into
    and the swimmer in a pond (walking up to it brings its hold), the HUD with the stick,
    the chores' buttons, the photo UI and the swimmer's hold, the dialogue box."""
    origin = places.origin(ZONE)
    kids = [player(who) for who in ("Boy", "Girl")]
    for kid in kids:
        kid["position"] = list(places.at(HOME_TEST_START))
        # No fight here: the kid without the fight's kicks and pulls.
        kid["components"] = [c for c in kid["components"]
                             if c["type"] not in ("KickController", "ObjectInteractionController")]
    lawn = obj("Lawn", (origin[0], -0.5, origin[2]), layer=GROUND, scale=(80, 1, 70), components=[
        box_collider((1, 1, 1)), {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"color": [0.45, 0.74, 0.32, 1]}]}])
    root = {"name": "GameRoot", "children": [
        {"name": "GameManager", "components": [
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "GameManager", "TaskPanel": "Canvas/TaskPanel", "LevelFailPanel": "Canvas/LevelFailPanel",
             "LevelCompletePanel": "Canvas/LevelCompletePanel", "PausePanel": "Canvas/PausePanel",
             "loading": "Canvas/Loading", "Fade": "Canvas/Fade", "Boy": "Players/Boy", "Girl": "Players/Girl",
             "ActivePlayer": "Players/Boy", "AudioButton": "Canvas/HUD/Sound",
             "ActionButton": "Canvas/HUD/Controls/Action", "DoorButton": "Canvas/HUD/Controls/Door",
             "GamePlayEarnings": "Canvas/HUD/CashBar/Cash", "audioSource": "GameRoot/GameManager"}]},
        {"name": "TimelineManager", "components": [
            {"type": "CutscenePlayer"},
            {"type": "TimelineManager", "Fade": ["Canvas/HUD"], "playableDirector": "GameRoot/TimelineManager",
             "CutscenesHideObjects": ["Canvas/HUD/Controls"]}]},
        {"name": "DialogueManager", "components": [
            {"type": "DialogueManager", "Dialogue": "Canvas/DialogueBox/Text", "DialoguePanel": "Canvas/DialogueBox"}]}]}
    game_panels = []
    the_hud = hud.build([controls], panels=game_panels)
    canvas = {"name": "Canvas", "layer": "UI",
              "components": [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize",
                              "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}],
              "children": [the_hud] + game_panels + [panels.dialogue()] + panels.panels() +
              [panels.fade(), panels.loading()]}
    starts = [active("%s/%s/Start" % (ROOT, c), True) for c in ("Plants", "Office", "Exercise", "Photo")]
    starter = obj("ChoresStart", components=[{"type": "TimelineEvents", "OnTimelineStart": [
        call("GameRoot/GameManager", "GameManager", "Active_Player")] + starts}])
    # Here each chore, once done, wins the run (in the gameplay scene the activity decides).
    win = [call("/GameRoot/GameManager", "GameManager", "ActivityCompleted", 1)]
    at = ROOT + "/"
    endings = [("Office/Chore", "OfficeWork", "Taskcomplete", office_done(at)),
               ("Plants/Chore", "PlantWatering", "PlantEvent", plants_done(at)),
               ("Exercise/Chore", "Exercise", "MachineExercise", workout_done(at)),
               ("Photo/Chore", "CameraPicture", "ScreenShotEvent", photo_done(at))]
    overrides = [{"path": path, "component": comp, "fields": {hook: calls + win}}
                 for path, comp, hook, calls in endings]
    by_pond = places.at(TEST_POND)
    pond_at = (by_pond[0], 0, by_pond[2] - 2)
    games = obj("Games", children=[{"prefab": "Chores", "position": list(origin), "overrides": overrides},
                                   {"prefab": "Swimmer", "position": [pond_at[0], SWIMMER_AT[1], pond_at[2]]}])
    pond = obj("Pond", (pond_at[0], 0.3, pond_at[2]), scale=(2.4, 0.6, 2.4), components=[
        {"type": "MeshRenderer", "mesh": "Cube", "castShadows": False, "materials": [{"color": [0.3, 0.6, 0.9, 0.6]}]}])
    swim = volume("SwimStart", by_pond, (2, 3, 2), [
        active("Canvas/Underwater", True), say("Hold the slider to let the swimmer dive."), active("SwimStart", False)])
    return {"scene": "HomeTest", "objects": [
        _testscene.sun(), gameplay_camera(), lawn, props(), pond, swim,
        {"name": "Players", "components": [{"type": "CurrentPlayerActive"}], "children": kids},
        games, services(), root, canvas, starter]}


def build(out):
    out.json("prefabs/Chores.json", {"about": [
        "The home's chores. Generated by scripts/content/games/chores.py; edit that, not this file.",
        "Placed at the home's origin. Switch on Plants/Start, Office/Start, Exercise/Start or Photo/Start",
        "to let the kid walk into that chore."], "root": chores(out)})
    out.json("prefabs/Swimmer.json", {"about": [
        "The underwater hold's swimmer. Generated by scripts/content/games/chores.py; edit that, not this file."],
        "root": swimmer()})
    out.json("scenes/HomeTest.json", test_scene())
