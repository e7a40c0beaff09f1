"""Getting around town in the gameplay scene: the cars, the tow, the wreck, the controls
shown by the grip tower, the baby, the tow truck and the junkyard (prefabs/Traverse.json, in the scene whatever
the activity), and what activities 1 and 2 add: the climbing gloves and the rope down
the tower's back (activity 1), the two-car showroom, its cars, the ramp's landing point
and getting out at the fair (activity 2). The rope-climb cutscene is
cutscenes/TowerRope.json. The static props (hooks, ramp, showroom, junkyard, baby) are
the world's: world/traverse_props.py.

Paths inside a prefab are its own ("Cars/Car1"); those from "/" are the scene's.
"""
from .. import places
from ..characters.rig import model as figure
from ..gameplay.hooks import DM, GM, TM, active, call
from ..gameplay.ui import BLUE, GREEN, button, rect, text, ui
from ..mesh import Mesh
from ..scene import box_collider, obj, renderer
from ..world.traverse_props import GRIP_WALL, car_body

def placed():
    """Traverse.json stands in the gameplay scene whatever the activity."""
    return [{"prefab": "Traverse"}]


CAR_COLOURS = ("red", "blue", "green", "yellow", "white", "purple", "orange", "cyan")
PARKED = [(37.5 + 3.0 * (k % 4), 3.6 if k < 4 else 8.0, 0 if k < 4 else 180, CAR_COLOURS[(k + 2) % 8])
          for k in range(8)]  # x, z, yaw, colour of the eight cars in the car park by the fair road
ROPE_CLIMB_SECONDS = 4.0
UI_LAYER = 5  # a prefab cannot name layers


def g(path):
    return "/" + path


def gm(op, arg=None):
    return call(g(GM), "GameManager", op, arg)


def say(line):
    return call(g(DM), "DialogueManager", "LoadDialogue", line)


# The games' own meshes: each drawn once for its materials (what the scene data names)
# and once more to be written.
def car_model(colour):
    m = Mesh()
    car_body(m, colour)
    return m


def scrap_model():
    m = Mesh()
    car_body(m, "brown", (0, -0.25, 0))
    m.box("rubber", (0.8, -0.75, 1.3), (0.3, 0.3, 0.8))
    m.box("metal", (-0.3, 0.7, -0.4), (1.2, 0.06, 1.4), (0, 0, 12))
    return m


def pile_model():
    m = Mesh()
    for k, (x, z, sc, colour) in enumerate(((0, 0, 1.0, "brown"), (0.7, 0.5, 0.7, "metal"), (-0.6, -0.6, 0.8, "dark"),
                                            (0.3, -0.9, 0.5, "rubber"))):
        m.box(colour, (x, 0.3 * sc, z), (1.2 * sc, 0.6 * sc, 1.5 * sc), (0, 25 * k, 8 * k))
    return m


def gloves_model():
    m = Mesh()
    for sx in (-0.13, 0.13):
        m.box("orange", (sx, 0.05, 0), (0.18, 0.08, 0.26))
        for f in range(4):
            m.box("orange", (sx - 0.06 + f * 0.04, 0.05, 0.17), (0.03, 0.05, 0.09))
    return m


GRIP_SIZE = (3.0, 6.0, 3.0)


def grip_model():
    """The park's grip tower: orange, covered in holds on the face the player climbs (-X)."""
    m = Mesh()
    m.box("orange", (0, 0, 0), GRIP_SIZE)
    m.box("dark", (0, GRIP_SIZE[1] / 2 + 0.04, 0), (GRIP_SIZE[0] + 0.1, 0.08, GRIP_SIZE[2] + 0.1))
    for k in range(24):
        y = -GRIP_SIZE[1] / 2 + 0.5 + (k * 0.23) % 5.2
        z = -1.2 + (k * 0.37) % 2.4
        m.sphere(["red", "yellow", "blue", "green"][k % 4], (-GRIP_SIZE[0] / 2 - 0.03, y, z), 0.11, seg=6, rings=4,
                 scale=(0.6, 0.8, 1.2))
    return m


MODELS = {"Car" + c.capitalize(): (lambda c=c: car_model(c)) for c in CAR_COLOURS}
MODELS.update({"CarScrap": scrap_model, "ScrapPile": pile_model, "Gloves": gloves_model, "GripTower": grip_model})


def model(name):
    """A MeshRenderer of one of the games' meshes."""
    return renderer("games/" + name, MODELS[name]().materials())


def at(place):
    return list(places.at(place))


# ---- cars -----------------------------------------------------------------------------

def car(name, colour, position, yaw, path, tag="Car", drive=None, active_=True):
    """A car of the car kit on four wheels. `path` is its own path (for its wheels);
    `drive` (a dict) makes it one the player drives: the stick, the flight over the
    ramp to drive["target"], its horn and its chase camera."""
    wheels = []
    for key, wname, x, z in (("wheelFrontLeft", "WheelFL", -0.8, 1.3), ("wheelFrontRight", "WheelFR", 0.8, 1.3),
                             ("wheelRearLeft", "WheelRL", -0.8, -1.3), ("wheelRearRight", "WheelRR", 0.8, -1.3)):
        wheels.append((key, obj(wname, (x, -0.5, z), children=[
            obj("Tyre", rotation=(0, 0, 90), scale=(0.8, 0.14, 0.8),
                components=[renderer("Cylinder", [{"color": [0.12, 0.12, 0.12, 1]}])])])))
    kit = {"type": "CarPhysics", "wheelBase": 2.6, "track": 1.6, "wheelRadius": 0.4, "topSpeed": 60,
           "engineRunning": drive is None}
    for key, w in wheels:
        kit[key] = path + "/" + w["name"]
    comps = [{"type": "RigidBody", "mass": 1200, "angularDrag": 0.3}, box_collider((1.8, 0.8, 4.2)), kit]
    children = [obj("Body", components=[model("Car" + colour.capitalize())])] + [w for _, w in wheels]
    if drive:
        comps += [{"type": "CarControl"},
                  {"type": "CarController", "speed": 10, "target": drive["target"]},
                  {"type": "AudioSource", "clip": "horn", "playOnAwake": False}]
        children.append(obj("ChaseCam", (0, 2.3, -7.0), (10, 0, 0), components=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.2, "farClipPlane": 400, "depth": 0.5}]))
    return obj(name, position, (0, yaw, 0), components=comps, children=children, tag=tag, active=active_)


# ---- the scene's own part -------------------------------------------------------------

def nearby(name, center, size, controls):
    return obj(name, center, layer=2, components=[box_collider(size, trigger=True),
                                                  {"type": "NearbyControls", "Controls": [g(c) for c in controls]}])


def wreck():
    """The junkyard's old car: every time the player barges into it its health bar (the
    HUD's, shown in the yard) drops by 200, it smokes from half, and when the bar is empty
    the car falls apart into scrap."""
    spot = (23.0, 0.0, -16.5)
    return obj("Junkyard", children=[
        obj("Wreck", (spot[0], 0.9, spot[2]), (4, 28, 0), components=[
            box_collider((1.8, 1.4, 4.1), (0, -0.2, 0)),
            box_collider((2.6, 2.0, 4.9), (0, -0.2, 0), trigger=True),
            {"type": "AudioSource", "clip": "hit", "playOnAwake": False},
            {"type": "CarHealth", "CarHealthSlider": g("Canvas/HUD/WreckHealth"), "Smoke": "Junkyard/Smoke",
             "afterCompletion": [
                 active("Junkyard/Wreck", False), active("Junkyard/Scrap", True),
                 active(g("Canvas/HUD/WreckHealth"), False),
                 say("Crunch! That old car is nothing but scrap now.")]}],
            children=[obj("Body", components=[model("CarScrap")])]),
        obj("Smoke", (spot[0], 1.6, spot[2] + 1.2), active=False, components=[
            {"type": "ParticleSystem", "preset": "Smoke", "playOnAwake": True, "loop": "Loop"}]),
        obj("Scrap", (spot[0], 0, spot[2]), active=False, components=[
            model("ScrapPile"), box_collider((2.6, 1.0, 3.0), (0, 0.5, 0))]),
    ])


def grip_tower():
    """The park's grip tower, 5 m east of where the player stands to climb it: its west
    face is marked for the wall lift (Target, on the lift's own layer, not climbable); its
    top is flat to stand on."""
    spot = at("City/GripWall")
    return obj("GripTower", (spot[0] + 5.0, GRIP_SIZE[1] / 2, spot[2]), layer=GRIP_WALL, components=[
        model("GripTower"), box_collider(GRIP_SIZE), {"type": "Target"}])


# The tow: the truck's front tied by a rope (a distance joint that only pulls) to the
# front of the car parked nose to nose with it. HOOK (key T) puts the boom's aim on the
# car, the HOOK button's lamp turning red; TOW (key M) held with it pushes the truck
# away from the car, and once the rope is taut the truck drags the car behind it.
TOW_ROPE = 3.0      # m of rope between the two fronts
TOW_FORCE = 5000.0  # N: both cars' engine braking (1500 N each) and a slow tow on top
NOSE = 2.1          # m from a car's middle to its front
TOWED = "Parked4"   # the car across from the truck


def tow_truck(x, z, yaw, colour):
    """The car park's tow truck: a car with the pull of CarPullController, its aim from the
    boom at its front at the car parked opposite, and the rope to that car."""
    truck = car("TowTruck", colour, (x, 0.9, z), yaw, "CarPark/TowTruck")
    truck["components"] += [
        {"type": "CarPullController", "raycastSource": "CarPark/TowTruck/Boom",
         "crosshairImage": g("Canvas/HUD/Controls/Hook/Lamp"), "pullButton": "T", "moveButton": "M",
         "pullForce": TOW_FORCE},
        {"type": "DistanceJoint", "connectedBody": "CarPark/" + TOWED, "anchor": [0, 0, NOSE],
         "connectedAnchor": [0, 0, NOSE], "distance": TOW_ROPE, "maxDistanceOnly": True}]
    # The boom low at the front, level with the other car's body, so its aim finds it.
    truck["children"].append(obj("Boom", (0, 0.1, NOSE + 0.1), components=[
        renderer("Cube", [{"color": [0.2, 0.2, 0.22, 1]}])], scale=(0.15, 0.15, 0.3)))
    return truck


def traverse_root():
    cars = [car("Parked%d" % (k + 1), colour, (x, 0.9, z), yaw, "CarPark/Parked%d" % (k + 1))
            for k, (x, z, yaw, colour) in enumerate(PARKED[:-1])]
    cars.append(tow_truck(*PARKED[-1]))
    return obj("Traverse", children=[
        obj("CarPark", children=cars),
        wreck(),
        grip_tower(),
        obj("Nearby", children=[
            # The grip tower's west face: tall, so the button stays up all the way to the top.
            nearby("GripTower", (12.5, 6, 57), (5, 14, 6), ["Canvas/HUD/Controls/Climb"]),
            nearby("Baby", (-84.3, 1.2, -71.8), (4, 2.6, 4), ["Canvas/HUD/Controls/Crawl"]),
            # Round the tow truck and the car it tows, and along the way it drags it.
            nearby("TowTruck", (PARKED[-1][0] + 2.5, 1.5, PARKED[-1][1] + 2.5), (5, 3, 22),
                   ["Canvas/HUD/Controls/Hook", "Canvas/HUD/Controls/Tow"]),
            nearby("Junkyard", (23, 1.5, -17), (10, 3, 8), ["Canvas/HUD/WreckHealth"])]),
    ])


# ---- activity 1: the gloves and the rope down the tower's back ------------------------

def gloves():
    """An optional step: climbing gloves on a crate by the road. GO puts them on: the
    kid's climb switches from the wall climb to the building climb (sticks to any
    building, the whole world weightless while it holds), and Let go shows."""
    p = at("City/Gloves")
    crate = (p[0] + 0.6, 0.3, p[2] + 1.4)
    switch = []
    for who in ("Boy", "Girl"):
        switch += [call(g("Players/" + who), "ClimbBehaviour", "SetEnabled", False),
                   call(g("Players/" + who), "ClimbingScript", "SetEnabled", True)]
    return [
        obj("GlovesCrate", crate, components=[renderer("Cube", [{"color": [0.62, 0.44, 0.26, 1]}]),
                                              box_collider((1, 1, 1))], scale=(0.7, 0.6, 0.6)),
        obj("Gloves", p, layer=2, components=[
            box_collider((2.4, 3, 3.2), trigger=True),
            {"type": "WaitTrigger", "Interacted": True, "TriggerEvents": [
                say("Sticky climbing gloves! Walk into any building to climb it, tap LET GO to drop."),
                active(g("Canvas/HUD/Controls/LetGo"), True)] + switch + [active("Gloves", False)]}],
            children=[obj("Pair", (0.6, -0.38, 1.4), components=[model("Gloves")])]),
    ]


def tower_rope():
    """The rope down the tower's back: GO at its foot takes control away, plays the climb
    (a cutscene of the kid in play going up the rope) and puts the player on the roof."""
    foot = at("City/TowerBack")
    climber = obj("Climber", (foot[0], 0, foot[2] - 0.6), (0, 180, 0), active=False, components=[
        {"type": "FallingGirlBoy", "Boy": "TowerRope/Climber/Boy", "Girl": "TowerRope/Climber/Girl"}],
        children=[obj(who, active=False, children=[figure(who)]) for who in ("Boy", "Girl")])
    return obj("TowerRope", components=[
        {"type": "CutscenePlayer"},
        {"type": "TimelineController", "OverideThisTimeline": "TowerRope",
         "SkipButton": g("Canvas/CutsceneHUD/SkipCutscene")},
        {"type": "RopeClimbing", "palyer": "@player", "eventmidwait": ROPE_CLIMB_SECONDS, "eventwait": 0.3,
         "TriggerEvents": [gm("PlayerControlOff", g("Cameras/CutsceneCamera")),
                           call("TowerRope", "TimelineController", "PlayThisTimeline", "TowerRope")],
         "MidEvent": [gm("PlayerPositionAndRotation", "TowerRope/Top"),
                      say("Up the rope and onto the roof!")],
         "WaitEvent": [gm("PlayerControlON", g("Cameras/CutsceneCamera"))]}], children=[
        obj("Foot", foot, layer=2, components=[
            box_collider((3, 3, 2.4), trigger=True),
            {"type": "WaitTrigger", "Interacted": True,
             "TriggerEvents": [call("TowerRope", "RopeClimbing", "InvokeFunction")]}]),
        obj("Top", at("City/TowerRopeTop"), (0, 180, 0)),
        climber])


def rope_climb_cutscene(activity=1):
    """The climb up the tower's back: the kid in play hand over hand up the rope, the
    camera rising beside it."""
    # Here, not at the top: the activities (which the cutscenes read) use this module.
    from ..gameplay.cutscenes import cam_track, mode_hooks
    root = "Activities/Activity%d/TowerRope/Climber" % activity
    foot = at("City/TowerBack")
    d = ROPE_CLIMB_SECONDS
    top_y = places.at("City/TowerRopeTop")[1] - 2.2
    look0 = (foot[0], 2.0, foot[2] - 0.6)
    look1 = (foot[0], top_y + 1.5, foot[2] - 0.6)
    keys = [(0, (foot[0] + 5, 2.5, foot[2] + 7), look0), (d, (foot[0] + 5, top_y + 4, foot[2] + 7), look1)]
    climb = {"type": "animation", "target": root, "items": [{"start": 0, "clip": {"length": d, "curves": [
        {"path": "", "property": "position", "interpolation": "linear", "keys": [
            {"t": 0, "v": [foot[0], 0, round(foot[2] - 0.6, 3)]},
            {"t": d, "v": [foot[0], round(top_y, 3), round(foot[2] - 0.6, 3)]}]}]}}]}
    hooks = mode_hooks(d, [])
    hooks["events"][0]["calls"] += [call(root + "/%s/Model" % who, "Animator", "Play", "Climb") for who in
                                    ("Boy", "Girl")]
    return {"duration": d, "tracks": [
        {"type": "activation", "target": root, "spans": [{"start": 0, "end": d}], "after": "inactive"},
        cam_track(keys), climb, hooks]}


# ---- activity 2: the showroom and the drive -------------------------------------------

def showroom_ui():
    """The showroom's own screen, over the HUD while it is open: the arrows and SELECT."""
    def layered(o):
        o["layer"] = UI_LAYER
        for c in o.get("children", []):
            layered(c)
        return o

    nxt = call("Showroom", "MiniCarSelection1", "Next")
    prev = call("Showroom", "MiniCarSelection1", "Previous")
    pick = call("Showroom", "MiniCarSelection1", "Select")
    screen = ui("ShowroomUI", [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize",
                               "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1, "sortingOrder": 1}], [
        text("Title", "CHOOSE YOUR CAR", rect((0.5, 1), (0.5, 1), (0, -90), (900, 110)), 64, color=(1, 0.85, 0.2, 1)),
        button("Left", "<", rect((0, 0.5), (0, 0.5), (130, 0), (170, 170)), [prev], BLUE, size=80),
        button("Right", ">", rect((1, 0.5), (1, 0.5), (-130, 0), (170, 170)), [nxt], BLUE, size=80),
        button("Select", "SELECT", rect((0.5, 0), (0.5, 0), (0, 120), (360, 130)), [pick], GREEN, size=52)],
        active=False)
    return layered(screen)


def showroom():
    """The showroom's objects in activity 2: its camera and the two views, its screen,
    the two cars brought out onto the road, and the ramp's landing point."""
    views = [obj("View%d" % (k + 1), (x, 2.1, -1.5), (14, 0, 0)) for k, x in enumerate((21.5, 26.5))]
    bay1, bay2 = at("Roads/Car1Bay"), at("Roads/Car2Bay")
    drive = {"target": "Landing"}
    cars = [car("Car1", "red", bay1, places.yaw("Roads/Car1Bay"), "Cars/Car1", "PlayerCar", drive, False),
            car("Car2", "blue", bay2, places.yaw("Roads/Car2Bay"), "Cars/Car2", "PlayerCar", drive, False)]
    # The second routine's hooks are what either choice needs; the first's are the red
    # car's own (its engine and its horn).
    selection = {"type": "MiniCarSelection1", "Left": "ShowroomUI/Left", "Right": "ShowroomUI/Right",
                 "p1": "Cars/Car1", "p2": "Cars/Car2", "cameraView": "ShowroomCamera",
                 "Views": ["ShowroomViews/View1", "ShowroomViews/View2"], "time": 1,
                 "before": [call("Cars/Car1", "CarPhysics", "StartEngine")],
                 "after": [call("Cars/Car1", "AudioSource", "Play")],
                 "before1": [active("ShowroomUI", False), active("ShowroomCamera", False), gm("playerActive", False),
                             call("Cars/Car2", "CarPhysics", "StartEngine"),
                             say("Here are the keys! Drive east to the fair.")],
                 "after1": [active(g("Canvas/HUD/Controls"), True),
                            say("Up on the stick to drive. Jump the ramp over the ditch!")]}
    return [
        obj("ShowroomViews", children=views),
        obj("ShowroomCamera", views[0]["position"], views[0]["rotation"], active=False, components=[
            {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.2, "farClipPlane": 300, "depth": 1},
            {"type": "cameraMove", "trasitionSpeed": 3, "currentview": "ShowroomViews/View1"}]),
        showroom_ui(),
        obj("Showroom", components=[selection]),
        obj("Cars", children=cars),
        obj("Landing", at("Roads/RampLanding")),
        obj("CarPark", at("Fairground/CarPark"), (0, 90, 0)),
    ]


def open_showroom():
    """The showroom step's calls: the HUD's controls away, its camera and screen up."""
    return [active(g("Canvas/HUD/Controls"), False), active("ShowroomCamera", True), active("ShowroomUI", True)]


def get_out():
    """At the fair's gate: the car stops where it is and the player steps out beside it."""
    calls = []
    for c in ("Cars/Car1", "Cars/Car2"):
        calls += [call(c, "CarControl", "SetEnabled", False), call(c, "CarPhysics", "SetCurrentSpeed", 0),
                  call(c, "CarPhysics", "StopEngine"), active(c + "/ChaseCam", False)]
    return calls + [gm("playerActive", True), gm("PlayerPositionAndRotation", "CarPark")]


# ---- meshes and files -----------------------------------------------------------------

def build(out):
    for name, make in MODELS.items():
        make().write(out, name, "games")
    out.json("prefabs/Traverse.json", {
        "about": "Getting around town in the gameplay scene. Generated by scripts/make-gameplay from "
                 "scripts/content/games/traverse.py; edit that, not this file.",
        "root": traverse_root()})
    out.json("cutscenes/TowerRope.json", rope_climb_cutscene())
