"""The cutscenes of the activities: each opening flies the camera from the player to
what the activity is about and back; each ending circles the last step with confetti;
the rides follow the roller coaster's track and the big slide; two short ones show a
loss. Written to assets/cutscenes/<name>.json, their objects under Cutscenes/<name> in
the gameplay scene."""
import math

from .hooks import TM, active, call, gm
from .. import places
from .missions import (ACTIVITIES, CUTSCENES, END_CUT, END_SECONDS, SLIDE_SECONDS, START_CUT, START_SECONDS, rounded,
                       w)


def look_euler(frm, to):
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]




def cam_track(keys):
    pos = [{"t": t, "v": rounded(p)} for t, p, _ in keys]
    rot = [{"t": t, "v": look_euler(p, l)} for t, p, l in keys]
    return {"type": "animation", "target": "Cameras/CutsceneCamera", "items": [{"start": 0, "clip": {
        "length": keys[-1][0], "curves": [
            {"path": "", "property": "position", "interpolation": "smooth", "keys": pos},
            {"path": "", "property": "rotation", "interpolation": "smooth", "keys": rot}]}}]}


def line_track(target, start, end):
    # The dialogue line object is shown (and so says its line) from start to end.
    return {"type": "activation", "target": target, "spans": [{"start": start, "end": end}]}


def line_object(name, text):
    return {"name": name, "active": False, "components": [{"type": "Dialogue", "_Dialogue": text}]}


def mode_hooks(d, end_calls):
    return {"type": "hook", "events": [
        {"time": 0, "calls": [call(TM, "TimelineManager", "isTimeLine", True)]},
        {"time": round(d - 0.05, 3), "onSkip": "fire",
         "calls": [call(TM, "TimelineManager", "isTimeLine", False)] + end_calls}]}


def start_cutscene(i):
    a = ACTIVITIES[i]
    s, look = a["start"], a["look"]
    d = START_SECONDS
    high = (s[0], s[1] + 14, s[2] - 12)
    near = (look[0] + (s[0] - look[0]) * 0.25, look[1] + 8, look[2] + (s[2] - look[2]) * 0.25 - 6)
    back = (s[0], s[1] + 3, s[2] - 6)
    keys = [(0, high, s), (2.6, near, look), (4.2, near, look), (d, back, (s[0], s[1] + 1, s[2] + 6))]
    end = [gm("LevelTask")]
    if a.get("timer"):
        end += [active("Canvas/HUD/Timer", True), active("Activities/Activity%d/Timer" % i, True)]
    name = CUTSCENES[START_CUT[i]]
    tracks = [cam_track(keys),
              line_track("Cutscenes/%s/Line" % name, 0.3, d - 0.3),
              mode_hooks(d, end)]
    return name, {"duration": d, "tracks": tracks}, [line_object("Line", a["intro"])]


def end_cutscene(i):
    a = ACTIVITIES[i]
    at = a["steps"][-1]["at"]
    d = END_SECONDS
    keys = []
    for n in range(5):
        ang = math.radians(200 + n * 40)
        p = (at[0] + 7 * math.sin(ang), at[1] + 3 + n * 0.4, at[2] + 7 * math.cos(ang))
        keys.append((d * n / 4, p, at))
    name = CUTSCENES[END_CUT[i]]
    tracks = [cam_track(keys),
              line_track("Cutscenes/%s/Line" % name, 0.2, d - 0.2),
              {"type": "activation", "target": "Cutscenes/%s/Confetti" % name, "spans": [{"start": 0, "end": d}]},
              mode_hooks(d, [])]
    objs = [line_object("Line", a["outro"]), confetti(at)]
    return name, {"duration": d, "tracks": tracks}, objs


def confetti(at):
    return {"name": "Confetti", "active": False, "position": rounded((at[0], at[1] + 2, at[2])), "components": [
        {"type": "ParticleSystem", "preset": "Confetti", "playOnAwake": True, "loop": "Loop", "rateScale": 2}]}


def ride_cutscene(kind, i):
    # The ride itself: the camera rides along the coaster's track or down the slide.
    a = ACTIVITIES[i]
    pts = RIDES[kind]()
    d = SLIDE_SECONDS if kind == "slide" else END_SECONDS + 2
    keys = []
    n = len(pts)
    for k, p in enumerate(pts):
        ahead = pts[min(k + 1, n - 1)] if k < n - 1 else (2 * p[0] - pts[k - 1][0], p[1], 2 * p[2] - pts[k - 1][2])
        keys.append((round(d * k / (n - 1), 3), p, ahead))
    if END_CUT[i] is None:
        name, line = "SlideRide", "Activities/Activity%d/Ride/Line" % i
    else:
        name = CUTSCENES[END_CUT[i]]
        line = "Cutscenes/%s/Line" % name
    tracks = [cam_track(keys),
              line_track(line, d - 2.2, d - 0.1),
              mode_hooks(d, [gm("PlayerPositionAndRotation", "Activities/Activity%d/RideEnd" % i)])]
    return name, {"duration": d, "tracks": tracks}, [line_object("Line", a["outro"])]


def coaster_points():
    out = []
    ox, _, oz = places.origin("AmusementPark")
    for k in range(25):
        t = 2 * math.pi * k / 24 - math.pi / 2
        u = t + math.pi / 2
        x, z = 27 * math.cos(t), 4 + 18 * math.sin(t)
        y = 2.2 + 4 * (1 - math.cos(2 * u)) / 2 + 6 * max(0.0, math.sin(u)) ** 2
        out.append((ox + x, y + 1.6, oz + z))
    return out


def slide_points():
    # Down the big slide from the tower's top to the pool (a gentle spiral, as the slide runs).
    top = w("WaterPark", -18.8, 10, 13)
    end = w("WaterPark", -1.5, 2, 7)
    out = []
    for k in range(13):
        f = k / 12
        swing = math.sin(f * math.pi) * 8
        out.append((top[0] + (end[0] - top[0]) * f, top[1] + (end[1] - top[1]) * f, top[2] + (end[2] - top[2]) * f - swing))
    return out


RIDES = {"coaster": coaster_points, "slide": slide_points}
# Where the rider steps off: back on the station's platform, or by the pool.


def slide_ride():
    """The water park's slide ride, an extra cutscene asset of its own."""
    i = next(k for k, a in enumerate(ACTIVITIES) if a.get("ride") == "slide")
    return ride_cutscene("slide", i)[1]


def faller(root, at, drop):
    """The kid in play falling `drop` metres onto the spot `at` (a place's pivot, 1 up),
    at `root`/Faller:
    the boy or the girl, whichever was chosen, a body under gravity whose own ground
    probe plays the free fall while it is in the air and the landing when it touches down.
    On the ignore-raycast layer, so the probe sees the ground and not the body itself."""
    from ..characters.rig import model

    def body(who):
        m = model(who)
        m["layer"] = 2
        m["components"] += [
            {"type": "RigidBody", "mass": 40, "constraints": ["FreezeRotation"]},
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.8, 0]},
            # Free-falling (a state the kid's own controller never leaves by itself) from
            # the edge to the ground, then the landing, from which the kid stands up.
            {"type": "AnimationCheck", "fallAnimation": "FreeFall", "groundedAnimation": "Land"}]
        return {"name": who, "active": False, "children": [m]}

    return {"name": "Faller", "position": rounded((at[0], at[1] - 1 + 0.1 + drop, at[2])),
            "components": [{"type": "FallingGirlBoy", "Boy": root + "/Faller/Boy", "Girl": root + "/Faller/Girl"}],
            "children": [body("Boy"), body("Girl")]}


def fail_cutscene(index, at, text, then=(), drop=0):
    """A loss shown: the camera looks at `at` while the line is said (and the kid in
    play falls `drop` metres onto it, when it is a fall); `then` are the calls made at
    its end."""
    d = 3.0
    keys = [(0, (at[0] + 6, at[1] + 5, at[2] - 6), at), (d, (at[0] + 8, at[1] + 7, at[2] - 8), at)]
    name = CUTSCENES[index]
    tracks = [cam_track(keys),
              line_track("Cutscenes/%s/Line" % name, 0.1, d - 0.1),
              mode_hooks(d, list(then))]
    return name, {"duration": d, "tracks": tracks}, [line_object("Line", text)] + (
        [faller("Cutscenes/" + name, at, drop)] if drop else [])


def cutscenes():
    """(name, document, scene objects under Cutscenes/<name>) for all 21, in list order."""
    out = {}
    for i, a in enumerate(ACTIVITIES):
        n, doc, objs = start_cutscene(i)
        out[n] = (doc, objs)
        if a.get("ride") == "coaster":
            n, doc, objs = ride_cutscene("coaster", i)
        elif END_CUT[i] is not None:
            n, doc, objs = end_cutscene(i)
        else:
            continue  # the slide ride plays on the activity's own player (slide_ride)
        out[n] = (doc, objs)
    for a in ACTIVITIES:
        if "fail" in a:
            f = a["fail"]
            # A countdown's loss opens the lose panel when it has been shown (the slide
            # tower's trap opens it itself).
            then = [gm("GameOver")] if a.get("timer") else []
            # The slide tower's fall shows the kid falling from the platform's floor.
            drop = 0 if a.get("timer") else places.at("WaterPark/TowerTop")[1] - 1
            out[CUTSCENES[f["cutscene"]]] = fail_cutscene(f["cutscene"], f["at"], f["line"], then, drop)[1:]
    for n, (doc, objs) in out.items():
        # The cutscene's own objects are under Cutscenes/<name>, shown while it plays.
        doc["tracks"].insert(0, {"type": "activation", "target": "Cutscenes/" + n,
                                 "spans": [{"start": 0, "end": doc["duration"]}], "after": "inactive"})
    return [(n,) + out[n] for n in CUTSCENES]

