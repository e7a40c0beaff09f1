"""The horse ride at the stables: the horse in the paddock with the offer volume round
it, the panel camera that shows it, the ride's start on the track, the rein that holds
the ridden horse to the track's centre line, the course's checkpoints and coins, and
the test scene StablesTest.

The horse (tagged "Horse": body, neck, head, four legs, tail, saddle) plays the "Horse"
controller: Eating (where it waits), Idle, Run while the bool "Run" holds (a gallop
whose clip carries it 5 m a stride: root motion) and "Gallop Jump" (played by name: a
leap of 7.5 m that lifts it 1.6 m), with a hoof event at each footfall calling its
HorseFootSound. Its stand-in rider (Horse/Rider: the boy and the girl seated, the
chosen one shown by CurrentPlayerActive) appears when the ride is bought.

The offer (HorseRiding on Offer) binds GO, the panel's BACK and SELECT, RUN and JUMP.
Bought, it runs: the fade at once; a second later the walker and its stick, JUMP and
FLY hidden, the horse on the start line with its camera, rein and course, and the rider
shown as the ride is paid; a second after that RUN and JUMP. Whatever ends the ride
brings the walker and its controls back. Offer starts off: switch it on to offer the
ride.

The prefab's root is the stables' origin. Writes prefabs/HorseRide.json, Coin.json,
animation/controllers/Horse.json, models/games/Horse*.glb and Coin.glb, and
scenes/StablesTest.json."""
import math

from .. import places
from ..gameplay import hud
from ..gameplay.controls import horse as controls
from ..gameplay.controls.hazards import hearts
from ..gameplay.hooks import active, call, gm, prefab_gm
from ..mesh import Mesh
from ..scene import box_collider, obj, renderer
from ..world.stables import TRACK_WIDTH, track_line
from . import _riders, _testscene

ZONE = "Stables"
PATH = "Games/HorseRide"
HUD = "/Canvas/HUD/Controls/Horse"
PANEL = "/" + controls.PANEL
WINDOW = "/" + controls.WINDOW

BROWN, DARK, SADDLE, BLAZE = (0.55, 0.35, 0.2), (0.2, 0.13, 0.08), (0.75, 0.16, 0.14), (0.95, 0.93, 0.88)
STRIDE, STRIDE_SECONDS = 5.0, 0.6     # a gallop stride: 8.3 m/s
# The leap clears a race hurdle (1.1 m, its knock volume 1.3 m) with the horse's whole
# body for a JUMP tapped anywhere in about a fifth of a second before it.
JUMP_LENGTH, JUMP_HEIGHT, JUMP_SECONDS = 7.5, 1.6, 0.9
HIP = 1.0                             # the legs' joints above the ground
SADDLE_TOP = 1.7
EVENT_MID, EVENT_WAIT = 1.0, 1.0      # the opening's two waits
COIN_CASH = 10
# The race's hurdles (zone x, z): two on the south straight, the start's 9.5 m ahead and
# the last 10.5 m before the finish, and two on the north straight.
HURDLES = [(19.5, -12.3), (21.0, 12.3), (3.0, 12.3), (0.0, -12.3)]


def at(name):
    return places.local(name, ZONE)


def part(name, mesh, pos, scale, colour, rot=None):
    return obj(name, pos, rot, scale=scale, components=[renderer(mesh, [{"color": list(colour) + [1]}])])


def horse_body():
    """The horse's pieces, facing +Z, standing on its origin; the joints the clips turn
    (Neck, Neck/Head, the legs, Tail) are objects of their own."""

    def leg(name, x, z):
        return obj(name, (x, HIP, z), children=[
            part("Leg", "Capsule", (0, -0.46, 0), (0.17, 0.46, 0.17), BROWN),
            part("Hoof", "Cylinder", (0, -0.95, 0), (0.2, 0.05, 0.2), DARK)])

    head = obj("Head", (0, 0.78, 0.42), children=[
        part("Skull", "Capsule", (0, -0.08, 0.24), (0.3, 0.34, 0.32), BROWN, rot=(100, 0, 0)),
        part("Blaze", "Cube", (0, 0.02, 0.42), (0.08, 0.3, 0.03), BLAZE, rot=(100, 0, 0)),
        part("EyeL", "Sphere", (-0.15, 0.04, 0.18), (0.06, 0.06, 0.06), DARK),
        part("EyeR", "Sphere", (0.15, 0.04, 0.18), (0.06, 0.06, 0.06), DARK),
        part("EarL", "Capsule", (-0.09, 0.2, 0.02), (0.06, 0.1, 0.05), BROWN, rot=(-10, 0, -12)),
        part("EarR", "Capsule", (0.09, 0.2, 0.02), (0.06, 0.1, 0.05), BROWN, rot=(-10, 0, 12))])
    neck = obj("Neck", (0, 1.45, 0.72), children=[
        part("NeckPart", "Capsule", (0, 0.38, 0.2), (0.3, 0.42, 0.4), BROWN, rot=(30, 0, 0)),
        part("Mane", "Cube", (0, 0.45, 0.02), (0.07, 0.8, 0.14), DARK, rot=(30, 0, 0)),
        head])
    tail = obj("Tail", (0, 1.45, -0.95), children=[
        part("TailPart", "Capsule", (0, -0.36, -0.12), (0.13, 0.38, 0.13), DARK, rot=(-20, 0, 0))])
    return [
        part("Body", "Capsule", (0, 1.25, 0), (0.74, 0.95, 0.8), BROWN, rot=(90, 0, 0)),
        part("Saddle", "Cube", (0, SADDLE_TOP - 0.04, -0.05), (0.82, 0.08, 0.62), SADDLE),
        part("Blanket", "Cube", (0, SADDLE_TOP - 0.14, -0.05), (0.86, 0.22, 0.74), (0.95, 0.85, 0.3)),
        neck, tail,
        leg("LegFL", -0.22, 0.68), leg("LegFR", 0.22, 0.68), leg("LegBL", -0.22, -0.68), leg("LegBR", 0.22, -0.68)]


# ---- the controller and its clips ----------------------------------------------------

def key(t, v):
    return {"t": round(t, 4), "v": [round(x, 3) + 0.0 for x in v]}


def rotation(path, times, values, interpolation="smooth"):
    return {"path": path, "property": "rotation", "interpolation": interpolation,
            "keys": [key(t, v) for t, v in zip(times, values)]}


def gallop():
    """A stride: the legs fall hind left, hind right, fore left, fore right; the root
    travels STRIDE along +Z; a hoof sound at each fall."""
    n = 8
    times = [STRIDE_SECONDS * k / n for k in range(n + 1)]
    phases = {"LegBL": 0.0, "LegBR": 0.12, "LegFL": 0.45, "LegFR": 0.57}
    curves = [{"path": "", "property": "position", "keys": [key(0, (0, 0, 0)), key(STRIDE_SECONDS, (0, 0, STRIDE))]}]
    for leg, phase in phases.items():
        curves.append(rotation(leg, times, [(-38 * math.cos(2 * math.pi * (k / n - phase)), 0, 0)
                                            for k in range(n + 1)]))
    curves.append(rotation("Neck", times, [(22 + 8 * math.sin(2 * math.pi * k / n), 0, 0) for k in range(n + 1)]))
    curves.append(rotation("Tail", times, [(-45 + 6 * math.sin(2 * math.pi * k / n), 0, 0) for k in range(n + 1)]))
    # A foot falls when its leg swings back through the upright.
    events = [{"time": round(STRIDE_SECONDS * ((phase + 0.25) % 1.0), 4), "function": "SoundPlay"}
              for phase in sorted(phases.values())]
    return {"length": STRIDE_SECONDS, "loop": True, "curves": curves, "events": sorted(events, key=lambda e: e["time"])}


def jump():
    """Gallop Jump: a leap along +Z over a hurdle, forelegs tucked, hind legs stretched."""
    n = 6
    times = [JUMP_SECONDS * k / n for k in range(n + 1)]
    lift = [(0, 4 * JUMP_HEIGHT * (k / n) * (1 - k / n), JUMP_LENGTH * k / n) for k in range(n + 1)]
    return {"length": JUMP_SECONDS, "curves": [
        {"path": "", "property": "position", "keys": [key(t, p) for t, p in zip(times, lift)]},
        rotation("LegFL", [0, 0.2, 0.7, 0.9], [(-20, 0, 0), (-85, 0, 0), (-70, 0, 0), (-20, 0, 0)]),
        rotation("LegFR", [0, 0.2, 0.7, 0.9], [(-15, 0, 0), (-80, 0, 0), (-65, 0, 0), (-15, 0, 0)]),
        rotation("LegBL", [0, 0.2, 0.7, 0.9], [(20, 0, 0), (50, 0, 0), (30, 0, 0), (10, 0, 0)]),
        rotation("LegBR", [0, 0.2, 0.7, 0.9], [(25, 0, 0), (55, 0, 0), (35, 0, 0), (15, 0, 0)]),
        rotation("Neck", [0, 0.45, 0.9], [(10, 0, 0), (-5, 0, 0), (20, 0, 0)]),
        rotation("Tail", [0, 0.45, 0.9], [(-30, 0, 0), (-60, 0, 0), (-40, 0, 0)])],
        "events": [{"time": JUMP_SECONDS, "function": "SoundPlay"}]}


def idle():
    return {"length": 3.0, "loop": True, "curves": [
        rotation("Neck", [0, 1.5, 3], [(0, 0, 0), (4, 6, 0), (0, 0, 0)]),
        rotation("Neck/Head", [0, 1.5, 3], [(0, 0, 0), (6, -4, 0), (0, 0, 0)]),
        rotation("Tail", [0, 0.7, 1.4, 2.1, 3], [(0, 0, 0), (5, 0, 14), (0, 0, 0), (5, 0, -14), (0, 0, 0)])]}


def eating():
    return {"length": 2.4, "loop": True, "curves": [
        rotation("Neck", [0, 1.2, 2.4], [(74, 0, 0), (78, 3, 0), (74, 0, 0)]),
        rotation("Neck/Head", [0, 0.6, 1.2, 1.8, 2.4], [(12, 0, 0), (22, 0, 0), (12, 0, 0), (22, 0, 0), (12, 0, 0)]),
        rotation("Tail", [0, 1.2, 2.4], [(3, 0, 10), (3, 0, -10), (3, 0, 10)])]}


def controller():
    run = {"parameter": "Run", "mode": "if"}
    stop = {"parameter": "Run", "mode": "ifNot"}
    return {"parameters": [{"name": "Run", "type": "bool"}],
            "clips": {"HorseEating": eating(), "HorseIdle": idle(), "HorseRun": gallop(), "HorseJump": jump()},
            "layers": [{"name": "Base", "default": "Eating", "states": [
                {"name": "Eating", "clip": "HorseEating", "transitions": [
                    {"to": "Run", "conditions": [run], "duration": 0.25}]},
                {"name": "Idle", "clip": "HorseIdle", "transitions": [
                    {"to": "Run", "conditions": [run], "duration": 0.2}]},
                {"name": "Run", "clip": "HorseRun", "transitions": [
                    {"to": "Idle", "conditions": [stop], "duration": 0.3}]},
                {"name": "Gallop Jump", "clip": "HorseJump", "transitions": [
                    {"to": "Run", "conditions": [run], "exitTime": 1.0, "duration": 0.1},
                    {"to": "Idle", "exitTime": 1.0, "duration": 0.2}]}]}]}


# ---- the course ----------------------------------------------------------------------

def arch(out, name, colour):
    """A banner across the track on two posts, outside the rails."""
    m = Mesh()
    half = TRACK_WIDTH / 2 + 0.5
    for x in (-half, half):
        m.box("white", (x, 1.8, 0), (0.2, 3.6, 0.2))
    m.box(colour, (0, 3.35, 0), (2 * half, 0.5, 0.08))
    return renderer(m.write(out, name, "games"), m.materials())


def checkpoint(name, position, yaw, waiting, passed):
    """Its red banner (`waiting`) gives way to a green one (`passed`) with confetti as the
    horse passes."""
    return obj(name, position, (0, yaw, 0), components=[
        box_collider((TRACK_WIDTH, 3, 1.0), (0, 1.5, 0), trigger=True),
        {"type": "ParticlesItem", "FirstParticle": "Course/%s/Waiting" % name,
         "SecondParticle": "Course/%s/Passed" % name}], children=[
        obj("Waiting", components=[waiting]),
        obj("Passed", active=False, children=[
            obj("Banner", components=[passed]),
            obj("Confetti", (0, 3.2, 0), components=[
                {"type": "ParticleSystem", "preset": "Confetti", "loop": "Once"}])])])


def coin(out):
    """A gold coin standing upright and turning; touched, it pays COIN_CASH and sparkles."""
    m = Mesh()
    m.cylinder("gold", (0, 0, 0), 0.35, 0.07, seg=20)
    m.cylinder("yellow", (0, 0, 0), 0.22, 0.08, seg=16)
    # Turned so that its local Z (the axis RotateHelper spins it about) is world up.
    return obj("Coin", (0, 0, 0), (-90, 0, 0), components=[
        renderer(m.write(out, "Coin", "games"), m.materials()),
        box_collider((0.9, 0.9, 0.9), trigger=True),
        {"type": "RotateHelper", "speed": 3},
        {"type": "PickupItem", "particle": "Sparkle", "Ydistance": 0.6, "CoinsCash": COIN_CASH}], children=[
        obj("Sparkle", active=False, components=[{"type": "ParticleSystem", "preset": "Coins", "loop": "Once"}])])


def course(out):
    """Checkpoints at the two bends and along the back straight; coins along the way from
    the start, at the rider's height. Off until the ride starts."""
    line = track_line()
    banners = arch(out, "HorseCheckpointWaiting", "red"), arch(out, "HorseCheckpointPassed", "green")
    cps = [checkpoint("Checkpoint1", (42.3, 0, 0), 0, *banners), checkpoint("Checkpoint2", (12, 0, 12.3), 90, *banners),
           checkpoint("Checkpoint3", (-18.3, 0, 0), 0, *banners)]
    start = at("Stables/TrackStart")
    coins = [(x, start[2]) for x in (15.0, 18.0, 21.0, 24.0, 27.0)]
    coins += [(p[0], p[2]) for p in line[19:30:3]]  # round the east bend
    coins += [(x, 12.3) for x in (24.0, 18.0, 6.0, 0.0)]
    coin_objs = [{"prefab": "Coin", "name": "Coin%d" % i, "position": [round(x, 3) + 0.0, 1.1, round(z, 3) + 0.0]}
                 for i, (x, z) in enumerate(coins)]
    return obj("Course", active=False, children=cps + [obj("Coins", children=coin_objs), hurdles()] + finish())


def hurdles():
    """The race's hurdles, across the straights (each turned to face the way the race
    runs). They share one count of knocks; the race's hooks are the activity's."""
    return obj("Hurdles", children=[
        {"prefab": "RaceHurdle", "name": "Hurdle%d" % (k + 1), "position": [x, 0, z], "rotation": [0, 90, 0]}
        for k, (x, z) in enumerate(HURDLES)])


def finish():
    """The finish on the start line, armed once the horse has come round the west bend
    (so the start does not end the race): it decides the race from the knocks."""
    start = at("Stables/TrackStart")
    size = (1.0, 3, TRACK_WIDTH)
    line = obj("Finish", (start[0], 1.5, start[2]), active=False, layer=2, components=[
        box_collider(size, trigger=True),
        {"type": "WaitTrigger", "Interacted": False, "TriggerEvents": [
            call("Course/Hurdles/Hurdle1", "PlayerHitWithHurdles", "EndRace"), active("Course/Finish", False)]}])
    arm = obj("FinishArm", (-18.3, 1.5, 0), layer=2, components=[
        box_collider((TRACK_WIDTH, 3, 1.0), trigger=True),
        {"type": "WaitTrigger", "Interacted": False, "TriggerEvents": [
            active("Course/Finish", True), active("Course/FinishArm", False)]}])
    return [line, arm]


def track(line):
    return obj("Track", children=[obj("P%d" % i, (round(p[0], 3) + 0.0, 0, round(p[2], 3) + 0.0))
                                  for i, p in enumerate(line)])


# ---- the prefab ----------------------------------------------------------------------

WAIT_EVENT = [active(HUD, True)]
DISMOUNT = (10.5, 0.1, -7.5)


def offer():
    horse = "Horse"
    spot = at("Stables/Horse")
    return obj("Offer", (spot[0], 1.5, spot[2]), active=False, components=[
        box_collider((6, 3, 7), trigger=True),
        {"type": "HorseRiding",
         "TriggerEvents": [prefab_gm("FadeIn")],
         "MidEvent": [prefab_gm("playerActive", False),
                      call(horse, "ModelsAnimator", "SetPositionAndRotation", "Start"),
                      call(horse, "Animator", "Play", "Idle"),
                      active("Horse/RideCamera", True),
                      call(horse, "TrackRein", "SetEnabled", True),
                      active("Course", True)] + hud.walker_controls(False, "/Canvas"),
         "WaitEvent": WAIT_EVENT,
         "actionbtn": "/Canvas/HUD/Controls/Action",
         "BackButton": WINDOW + "/Back", "SelectButton": WINDOW + "/Select",
         "Run": HUD + "/Run", "Jump": HUD + "/Jump",
         "eventwait": EVENT_WAIT, "eventmidwait": EVENT_MID,
         "Cm": "PanelCamera", "CameraView": "PanelView",
         "HorseAttributes": [WINDOW + "/Attribute%d" % i for i in range(3)],
         "horeseattribute": controls.ATTRIBUTES,
         "HorseAttributePanel": PANEL, "Controls": "/Canvas/HUD",
         "Horse": horse, "HorseModel": "Horse/Rider", "Trigger": ["Offer"],
         "ridePrice": controls.PRICE, "horsebgSound": "hoof1"}])


def horse_ride(out):
    spot = at("Stables/Horse")
    ground = (spot[0], 0, spot[2])
    start = at("Stables/TrackStart")
    line = track_line()
    horse = obj("Horse", ground, (0, 90, 0), tag="Horse", components=[
        {"type": "Animator", "controller": "Horse", "applyRootMotion": True},
        {"type": "ModelsAnimator", "model": "Horse"},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.6},
        {"type": "HorseFootSound", "horseStepSound": ["hoof%d" % i for i in range(1, 6)]},
        box_collider((0.8, 1.6, 2.4), (0, 1.2, 0.1)),
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        {"type": "TrackRein", "track": "Track", "closed": True, "turnSpeed": 180, "pull": 3, "enabled": False}],
        children=horse_body() + [
            _riders.riders("Rider", "Horse/Rider", (0, SADDLE_TOP - 0.8, -0.05)),
            # Behind and above while it runs, drawn over the main camera.
            obj("RideCamera", (0, 3.0, -6.5), (14, 0, 0), active=False, components=[
                {"type": "Camera", "fieldOfView": 60, "depth": 1, "farClipPlane": 400}])])
    return obj("HorseRide", children=[
        horse,
        offer(),
        # The panel's view: the horse from the paddock's north side (the kid comes from
        # the south), turned a little to the right so that the panel leaves it clear.
        obj("PanelCamera", (ground[0] - 1, 5.5, ground[2] + 9), (28, 192, 0), active=False, components=[
            {"type": "Camera", "fieldOfView": 50, "depth": 1, "farClipPlane": 300},
            {"type": "cameraMove", "trasitionSpeed": 2.5}]),
        obj("PanelView", (ground[0] + 0.6, 2.3, ground[2] + 3.9), (14, 200, 0)),
        obj("Start", (start[0], 0, start[2]), (0, places.yaw("Stables/TrackStart"), 0)),
        # Where the kid gets down after the race: on the grass inside the track, by the start.
        obj("Dismount", DISMOUNT, (0, 90, 0)),
        track(line),
        course(out)])


def placed():
    """The ride in the gameplay scene at the stables' origin: the horse eating in the
    paddock, the offer off until an activity switches it on. The activity that plays it
    gives the ride's `ready` (RUN and JUMP live: the race is on) and the race's outcomes
    (`Win`, `Second`, `Lose`, `Same`, on every hurdle: whichever decides the race fires
    them) their calls."""
    from ..gameplay import missions  # the activities name the ride's hooks

    ride = missions.game_hooks("HorseRide", ("ready",))
    race = missions.game_hooks("Race", RACE_HOOKS)
    overrides = []
    if ride:
        overrides.append({"path": "Offer", "component": "HorseRiding", "fields": {"WaitEvent": WAIT_EVENT + ride["ready"]}})
    if race:
        overrides += [{"path": "Course/Hurdles/Hurdle%d" % (k + 1), "component": "PlayerHitWithHurdles", "fields": race}
                      for k in range(len(HURDLES))]
    instance = {"prefab": "HorseRide", "position": list(places.origin(ZONE))}
    if overrides:
        instance["overrides"] = overrides
    return [instance]


RACE_HOOKS = ("Win", "Second", "Lose", "Same")
# ---- played in an activity of the gameplay scene (paths from the scene root) ----
IN_PLAY = "/" + PATH
HEARTS = "/Canvas/HUD/Hearts"


def race_calls():
    """The race on: the three hearts shown whole."""
    return [active(HEARTS, True)] + [active("%s/Heart%d" % (HEARTS, k + 1), True) for k in range(3)]


def end_ride_calls():
    """The ride over: the horse reined in and left standing by the track, its camera,
    controls, course and the hearts put away, and the kid back on foot beside the start
    line with the walking controls."""
    horse = IN_PLAY + "/Horse"
    return [call(horse, "ModelsAnimator", "Animationfalse", "Run"),
            call(horse, "TrackRein", "SetEnabled", False),
            active(horse + "/RideCamera", False), active(horse + "/Rider", False),
            active(HUD, False), active(HEARTS, False),
            prefab_gm("playerActive", True), prefab_gm("PlayerPositionAndRotation", IN_PLAY + "/Dismount")] + \
        hud.walker_controls(True, "/Canvas")


def test_scene():
    """The stables in the world with the kid by the horse, the offer on, a coin on the
    path out of the paddock, the race's hearts (hidden, as no race is run here), and the
    ads on screen (the reward panel's video, offered when the cash is short of the ride,
    is watched or closed by touch)."""
    kid = places.at("Stables/HorseSide")
    world_objects, shared, items = _testscene.walking(kid)
    loose = places.at("Stables/PaddockPath")
    games = obj("Games", children=[
        {"prefab": "HorseRide", "position": list(places.origin(ZONE))},
        {"prefab": "Coin", "name": "PathCoin", "position": [loose[0], 1.1, loose[2]]}])
    start = [gm("Active_Player"), active(PATH + "/Offer", True)]
    # The race's hurdles knock hearts off the HUD's row, as in the gameplay scene.
    return _testscene.scene("StablesTest", [{"prefab": "World"}] + world_objects + [games], start, controls,
                            shared_controls=shared, more_items=list(items) + [hearts()],
                            manager=_testscene.WALKING_MANAGER, ads_on_screen=True)


def build(out):
    out.json("prefabs/Coin.json", {"about": [
        "A coin to pick up. Generated by scripts/content/games/horse.py; edit that, not this file.",
        "Touched by the player, the horse or the player's car it pays %d into the stored cash." % COIN_CASH],
        "root": coin(out)})
    out.json("animation/controllers/Horse.json", controller())
    out.json("prefabs/HorseRide.json", {"about": [
        "The horse ride. Generated by scripts/content/games/horse.py; edit that, not this file.",
        "The root is the stables' origin. The horse eats in the paddock; Offer (the ride's offer volume round",
        "it) starts off: switch it on to offer the ride. The ride's controls and panel are",
        "Canvas/HUD/Controls/Horse and Canvas/HorsePanel."],
        "root": horse_ride(out)})
    out.json("scenes/StablesTest.json", test_scene())
