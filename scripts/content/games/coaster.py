"""The roller coaster's ride in the amusement park: the car (tagged "RollerCoster") at
the station with its stand-in riders and four viewpoints, the 76 s ride clip that takes
it three times round the track and back, the ride's sound, the ride camera, the end
volume the clip switches on as the car comes home, the "Sound" volumes on the two
hills, the confetti at the end, and the test scene CoasterTest.

RIDE (Canvas/HUD/Controls/Coaster/Ride) seats the riders and puts the ride camera on
(its own calls), and the coaster (RollerCoster on Ride) starts the clip; CAMERA moves
the camera round the viewpoints; the bar follows the ride. The car coming into the end
volume fades the screen and, a second later, ends the ride: the confetti, the riders
off and the walker back on the platform. Ride starts off (it holds the game's time at
normal speed while it is on): switch it on, with the controls, to offer the ride.

The prefab's root is the park's origin and carries the ride's clip player and sound.
Writes prefabs/Coaster.json, animation/clips/CoasterRide.json, models/games/CoasterCar.glb
and scenes/CoasterTest.json."""
import math

from .. import places
from ..gameplay import hud
from ..gameplay.controls import coaster as controls
from ..gameplay.hooks import active, call, gm, prefab_gm
from ..geometry import add, apply, euler, norm, sub
from ..mesh import Mesh
from ..scene import box_collider, obj, renderer
from ..world.amusement import coaster_point
from . import _riders, _testscene

ZONE = "AmusementPark"
PATH = "Games/Coaster"
HUD = "/" + controls.PROGRESS.rsplit("/", 1)[0]
RIDE_SECONDS = controls.RIDE_SECONDS
ARRIVE = 75.0         # the car stops in the station
LAPS = 3
SAMPLES = 256         # track samples a lap
KEY_EVERY = 4         # one key every this many samples
V_LOW, V_HIGH = 4.5, 11.0   # metres a second at the top of the big hill and at the bottom
RAMP_OUT, RAMP_IN = 12.0, 16.0  # metres to speed up from the station, and to brake into it
END_ON_METRES = 14.0  # the end volume switches on this far from the stop
CAR_LIFT = 0.1        # the car rides this far over the rail's middle
HILLS = (0.0, math.pi)  # track parameters of the two hill tops (east, then west)


def car_mesh():
    m = Mesh()
    for k in range(3):
        z = -1.3 + k * 1.3
        m.box("yellow", (0, 0.35, z), (1.3, 0.5, 1.15))
        m.box("dark", (0, 0.55, z + 0.1), (1.1, 0.3, 0.7))
        m.box("red", (0, 0.75, z - 0.45), (1.3, 0.5, 0.15))
    m.box("red", (0, 0.5, 1.95), (1.3, 0.7, 0.2))
    return m


def ride_path():
    """(time, position, Euler rotation) of the car along the ride: off from the station,
    LAPS times round, faster low and slower high, and braking home by ARRIVE."""
    n = LAPS * SAMPLES
    pts = [coaster_point(-math.pi / 2 + 2 * math.pi * k / SAMPLES) for k in range(n + 1)]
    along = [0.0]
    for a, b in zip(pts, pts[1:]):
        along.append(along[-1] + math.dist(a, b))
    total = along[-1]
    low = min(p[1] for p in pts)
    high = max(p[1] for p in pts)

    def speed(k):
        h = (high - pts[k][1]) / (high - low)
        v = V_LOW + (V_HIGH - V_LOW) * h
        ramp = min(1.0, 0.2 + 0.8 * along[k] / RAMP_OUT, 0.15 + 0.85 * (total - along[k]) / RAMP_IN)
        return v * ramp

    times = [0.0]
    for k in range(n):
        times.append(times[-1] + (along[k + 1] - along[k]) * 2 / (speed(k) + speed(k + 1)))
    scale = ARRIVE / times[-1]
    out = []
    for k in range(0, n + 1, KEY_EVERY):
        f = norm(sub(pts[min(k + 1, n)], pts[max(k - 1, 0)]))
        yaw = math.degrees(math.atan2(f[0], f[2]))
        pitch = -math.degrees(math.asin(max(-1.0, min(1.0, f[1]))))
        out.append((times[k] * scale, add(pts[k], (0, CAR_LIFT, 0)), (pitch, yaw, 0)))
    end_on = next(times[k] * scale for k in range(n + 1) if along[k] >= total - END_ON_METRES)
    return out, end_on


def r(v):
    return [round(x, 3) + 0.0 for x in v]


def ride_clip():
    path, end_on = ride_path()
    keys_p = [{"t": round(t, 3), "v": r(p)} for t, p, _ in path]
    keys_r = [{"t": round(t, 3), "v": r(e)} for t, _, e in path]
    last = path[-1]
    keys_p.append({"t": RIDE_SECONDS, "v": r(last[1])})
    keys_r.append({"t": RIDE_SECONDS, "v": r(last[2])})
    return {"length": RIDE_SECONDS, "curves": [
        {"path": "Car", "property": "position", "keys": keys_p},
        {"path": "Car", "property": "rotation", "keys": keys_r},
        {"path": "EndVolume", "property": "active",
         "keys": [{"t": 0, "v": False}, {"t": round(end_on, 3), "v": True}]}]}


# The viewpoints, in the car's space: behind and above, the front seat, the side, and
# ahead looking back at the riders.
VIEWS = [((0, 3.5, -8.0), (15, 0, 0)), ((0, 1.5, 1.0), (6, 0, 0)), ((6.0, 2.6, 0), (12, -90, 0)),
         ((0, 4.5, 9.0), (20, 180, 0))]


def ending_calls(prefix=""):
    """The ride over (the car home, the screen faded): the confetti, the riders off, the
    ride camera off and the walker back on the platform; `prefix` names the coaster from
    elsewhere than its own root."""
    return [active(prefix + "Celebration", True), active(prefix + "Car/Riders", False),
            active(prefix + "RideCamera", False), prefab_gm("playerActive", True),
            prefab_gm("PlayerPositionAndRotation", prefix + "Exit"), active(HUD, False)] + \
        hud.walker_controls(True, "/Canvas")


def coaster(out):
    path, _ = ride_path()
    _, station, (_, yaw, _) = path[0]
    body = car_mesh()
    car = obj("Car", station, (0, yaw, 0), tag="RollerCoster", components=[
        renderer(body.write(out, "CoasterCar", "games"), body.materials()),
        box_collider((1.3, 1.0, 3.9), (0, 0.5, 0)),
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "RollerCosterTrigger", "happysound": ["happy1", "happy2", "happy3"]}], children=[
        _riders.riders("Riders", "Car/Riders", (0, -0.15, 1.25)),
        obj("Views", children=[obj("View%d" % i, p, e) for i, (p, e) in enumerate(VIEWS)])])
    view0 = add(station, apply(euler((0, yaw, 0)), VIEWS[0][0]))
    exit_spot = places.local("AmusementPark/Platform", ZONE)
    ending = ending_calls()
    hills = [obj("Hill%d" % i, coaster_point(t), tag="Sound", components=[box_collider((4, 4, 4), trigger=True)])
             for i, t in enumerate(HILLS)]
    return obj("Coaster", components=[
        {"type": "ClipPlayer", "clip": "CoasterRide", "playAutomatically": False},
        {"type": "AudioSource", "clip": "coaster_ride", "loop": True, "volume": 0.7, "enabled": False}], children=[
        car,
        # Round the stop, along the station; the ride's clip switches it on as the car
        # comes home, so it never meets the car leaving.
        obj("EndVolume", add(station, (0, 0.9, 0)), (0, yaw, 0), active=False, components=[
            box_collider((3.0, 2.5, 6.0), trigger=True),
            {"type": "RollerCosterTrigger", "RideCompleteEvents": ending}]),
        obj("Hills", children=hills),
        obj("RideCamera", view0, (VIEWS[0][1][0], yaw, 0), active=False, components=[
            {"type": "Camera", "fieldOfView": 65, "depth": 1, "farClipPlane": 400},
            {"type": "cameraMove", "trasitionSpeed": 12, "currentview": "Car/Views/View0"}]),
        obj("Ride", active=False, components=[
            {"type": "RollerCoster", "RollerCosterCamera": "RideCamera",
             "cameraview": ["Car/Views/View%d" % i for i in range(len(VIEWS))],
             "cameraChangeButton": HUD + "/Camera", "RollerCosterButton": HUD + "/Ride",
             "RollercosterAnim": "", "RollerCosterslider": HUD + "/Progress"}]),
        obj("Celebration", add(station, (0, 4.5, 0)), active=False, components=[
            {"type": "ParticleSystem", "preset": "Confetti", "loop": "Loop", "rateScale": 2}]),
        obj("Exit", exit_spot, (0, places.yaw("AmusementPark/CoasterStation"), 0))])


def placed():
    """The coaster in the gameplay scene at the park's origin; the car waits at the
    station, the ride off until the activity that plays it (its "games" entry,
    gameplay/missions.py) offers it; that activity's calls for `ended` follow the ride's
    own end."""
    from ..gameplay import missions  # the activities name the games they play

    hooks = missions.game_hooks("Coaster", ("ended",))
    instance = {"prefab": "Coaster", "position": list(places.origin(ZONE))}
    if hooks:
        instance["overrides"] = [{"path": "EndVolume", "component": "RollerCosterTrigger",
                                  "fields": {"RideCompleteEvents": ending_calls(IN_PLAY + "/") + hooks["ended"]}}]
    return [instance]


# ---- played in an activity of the gameplay scene (paths from the scene root) ----
IN_PLAY = "/" + PATH


def offer_calls():
    """The ride offered at the station: the coaster's controller, RIDE, CAMERA and the bar."""
    return [active(IN_PLAY + "/Ride", True), active(HUD, True)]


def put_away_calls():
    """After the ride: the controller off (it holds the game's time at normal speed while
    it is on) and the ride's sound stopped."""
    return [active(IN_PLAY + "/Ride", False), call(IN_PLAY, "AudioSource", "Stop")]


def test_scene():
    """The park in the world with the kid on the station's platform and the ride offered;
    the ride's end wins."""
    world_objects, shared, items = _testscene.walking(places.at("AmusementPark/Platform"),
                                                      places.yaw("AmusementPark/CoasterStation"))
    games = obj("Games", children=[
        {"prefab": "Coaster", "position": list(places.origin(ZONE)), "overrides": [
            {"path": "EndVolume", "component": "RollerCosterTrigger", "fields": {"RideCompleteEvents":
                ending_calls(IN_PLAY + "/") + [gm("ActivityCompleted", 2)]}}]},
        {"prefab": "ParkVisitors", "position": list(places.origin(ZONE))}])
    start = [gm("Active_Player"), active(PATH + "/Ride", True), active(HUD[1:], True)]
    return _testscene.scene("CoasterTest", [{"prefab": "World"}] + world_objects + [games], start, controls,
                            shared_controls=shared, more_items=items, manager=_testscene.WALKING_MANAGER)


def build(out):
    out.json("animation/clips/CoasterRide.json", ride_clip())
    out.json("prefabs/Coaster.json", {"about": [
        "The roller coaster's ride. Generated by scripts/content/games/coaster.py; edit that, not this file.",
        "The root is the amusement park's origin and plays the ride (clip CoasterRide, %d s) with its sound."
        % RIDE_SECONDS,
        "Ride (the coaster's controller) starts off: switch it on, with Canvas/HUD/Controls/Coaster, to offer",
        "the ride."],
        "root": coaster(out)})
    out.json("scenes/CoasterTest.json", test_scene())
