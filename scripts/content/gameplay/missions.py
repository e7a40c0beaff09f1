"""How the activities (their data in activities/activityN.py) become their prefabs: the
steps the missions lead through and the objects each activity is made of (timer, the
garden door, the slide tower's trap, the ride's end). The cutscenes are in
cutscenes.py.

An activity is a chain of steps. Each step is a trigger volume with a light beacon
and scrolling arrows on the ground that lead to it from the step before along the
walked way; only the current step is switched on. Reaching it (or reaching it and
pressing GO, for the steps marked "press") says its line, switches it off and the
next one on. The last step plays the ending cutscene and completes the activity.
Every activity opens with its starting cutscene, which shows the way; its end brings
up the task panel.
"""
import math

from .. import discover, places
from . import activities as activity_modules
from .hooks import DM, GM, TM, active, call

PLAYER_LAYER_MASK_IGNORE = 2   # triggers sit on "Ignore Raycast": the camera and the ground probe pass them

CUTSCENES = ["Level1StartingTimeLineNew", "Level1EndingTimeLineNew", "Level2StartingTimeLineNew",
             "Level2EndingTimeLineNew", "Level3StartingTimelineNew", "Level3EndingTimelineNew",
             "Level3MissionFailedTimelineNew", "Level4StartingTimelineNew", "Level4EndingTimelineNew",
             "Level5StartingTimelineNEw", "Level5EndingTimelineNew", "Level6StartingTimelineNew",
             "Level6EndingTimelineNew", "Level7StartingTimelineNew", "Level7EndingTimelineNew",
             "Level8StartingTimelineNew", "Level8EndingTimelineNew", "Level9StartingTimelineNew",
             "Level9EndingTimelineNew", "Level10StartingTimelineNew", "Level10LevelFailedTimelineNew"]
START_CUT = [0, 2, 4, 7, 9, 11, 13, 15, 17, 19]
END_CUT = [1, 3, 5, 8, 10, 12, 14, 16, 18, None]   # the water park ends with the slide ride itself

START_SECONDS = 6.0
END_SECONDS = 4.0


def w(zone, x, y, z):
    """A point given in `zone`'s own coordinates, in world space."""
    ox, oy, oz = places.origin(zone)
    return (ox + x, oy + y, oz + z)


def load_activities():
    """The activities from their modules in activities/, in number order, with their
    places looked up in the table."""
    found = {}
    for module in discover.modules(activity_modules):
        name = module.__name__.rsplit(".", 1)[-1]
        if not name.startswith("activity") or not name[len("activity"):].isdigit():
            raise ValueError("gameplay/activities/%s.py: activity modules are named activityN.py" % name)
        found[int(name[len("activity"):])] = module.ACTIVITY
    if sorted(found) != list(range(len(found))):
        raise ValueError("gameplay/activities/ holds activities %s: they are numbered from 0 without gaps" %
                         sorted(found))
    out = []
    for i in range(len(found)):
        a = dict(found[i])
        a["start"], a["look"] = places.at(a["start"]), places.at(a["look"])
        a["steps"] = [dict(s, at=places.at(s["at"])) for s in a["steps"]]
        if "fail" in a:
            a["fail"] = dict(a["fail"], at=places.at(a["fail"]["at"]))
        out.append(a)
    return out


ACTIVITIES = load_activities()
TASKS = [a["task"] for a in ACTIVITIES]


def rounded(v):
    return [round(x, 3) for x in v]


def volume(name, at, size, comps, children=None, active_=True):
    o = {"name": name, "layer": PLAYER_LAYER_MASK_IGNORE, "position": rounded(at),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}] + comps}
    if not active_:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def beacon(size):
    # A column of light over the place to go, seen from across the town.
    return [{"name": "Beacon", "position": [0, 4, 0], "scale": [1.2, 5, 1.2], "components": [
                {"type": "MeshRenderer", "mesh": "Cylinder", "castShadows": False,
                 "materials": [{"color": [1, 0.85, 0.2, 0.35], "mode": "Transparent", "lit": False}]}]},
            {"name": "Ring", "position": [0, -0.95, 0], "scale": [size[0] * 0.1, 1, size[2] * 0.1], "components": [
                {"type": "MeshRenderer", "mesh": "Plane", "castShadows": False,
                 "materials": [{"color": [1, 0.85, 0.2, 0.45], "mode": "Transparent", "lit": False}]}]}]


LEVEL = 0.3          # a leg that rises less than this is walked on the level (arrows lie on it)
ARROW_LONGEST = 10.0  # metres of chevrons on one leg


def arrows(frm, to):
    """Strips of chevrons on the ground along the way a player walks from the last place
    to the next one (places.walked: the ways of places.json, which the world keeps clear
    of props), one at the start of each level leg of a way long enough to hold one, each
    pointing and scrolling along its leg. They are children of the next place's volume (so they
    go with that step), placed from there."""
    out = []
    for a, b, on_way in places.walked(frm, to):
        dx, dz = b[0] - a[0], b[2] - a[2]
        d = math.hypot(dx, dz)
        if not on_way or d < 4 or abs(b[1] - a[1]) > LEVEL:
            continue
        length = min(ARROW_LONGEST, d - 3)
        mid = (a[0] + dx / d * (length / 2 + 1), a[1] - 1 + 0.06, a[2] + dz / d * (length / 2 + 1))
        yaw = math.degrees(math.atan2(dx, dz))
        out.append({"name": "Arrow%d" % (len(out) + 1),
                    "position": rounded((mid[0] - to[0], mid[1] - to[1], mid[2] - to[2])),
                    "rotation": [0, round(yaw, 2), 0], "scale": [0.18, 1, round(length / 10, 4)],
                    "components": [{"type": "MeshRenderer", "mesh": "Plane", "castShadows": False,
                                    "materials": [{"color": [1, 1, 1, 0.9], "texture": "arrow.png",
                                                   "scale": [1, round(length / 2, 4)], "mode": "Transparent",
                                                   "lit": False}]},
                                   {"type": "Arrow", "speed": 1}]})
    return out


# The activity is a prefab: its own objects are named from its root ("Steps/Avenue",
# "" for the root itself), the scene's from the scene root ("/GameRoot/GameManager").
def to_scene(path):
    return "/" + path


def gm_(op, arg=None):
    return call(to_scene(GM), "GameManager", op, arg)


def tm_(op, arg=None):
    return call(to_scene(TM), "TimelineManager", op, arg)


def say_(line):
    return call(to_scene(DM), "DialogueManager", "LoadDialogue", line)


def stop_talk_():
    return call(to_scene(DM), "DialogueManager", "StopDialog")


def activity(i):
    """Activity i's prefab root (assets/prefabs/ActivityN.json)."""
    a = ACTIVITIES[i]
    steps = a["steps"]
    objects = []
    prev = a["start"]
    for k, s in enumerate(steps):
        path = "Steps/" + s["name"]
        last = k == len(steps) - 1
        # A step's prompt is said on arriving and goes when the step ends; its line is
        # said on reaching it (for a "press" step, on GO), in the prompt's place.
        hooks = ([say_(s["line"])] if s.get("line") else [stop_talk_()]) + s.get("calls", [])
        if last:
            hooks += finish(i)
        else:
            if a.get("ride_at") == s["name"]:
                hooks += ride(i)
            hooks.append(active("Steps/" + steps[k + 1]["name"], True))
        hooks.append(active(path, False))
        # A fall out of the world from here on puts the player back where this step was reached.
        hooks.append(call("Bounds", "WorldBounds", "SetRespawn", path))
        if s.get("trigger", "WaitTrigger") == "WaitTrigger":
            comps = [{"type": "WaitTrigger", "Interacted": bool(s.get("press")), "TriggerEvents": hooks}]
        else:
            comps = [{"type": s["trigger"], "OnEnter": hooks}]
        if s.get("follow"):
            comps.append({"type": "CameraFollow", "target": s["follow"], "matchRotation": True})
        if s.get("prompt"):
            comps.append({"type": "OnTriggerEnterEvent", "OnEnemyEnter": [say_(s["prompt"])]})
        # A step that moves with something, or that is ridden to ("arrows": False), has no
        # strip on the ground.
        kids = beacon(s["size"]) + ([] if s.get("follow") or not s.get("arrows", True) else arrows(prev, s["at"]))
        o = volume(s["name"], s["at"], s["size"], comps, kids, active_=(k == 0))
        if s.get("invoked"):
            # Reached by what the activity's game calls (WaitTrigger's InvokeFunction), not
            # by walking in: the beacon shows where, the volume has no collider.
            o["components"] = comps
        objects.append(o)
        # After a ride on the way the next step is walked to from where the ride ends.
        prev = RIDE_END[a["ride"]] if a.get("ride_at") == s["name"] else s["at"]
    children = [{"name": "Start", "position": rounded(a["start"])},
                {"name": "Steps", "children": objects}]
    if a.get("timer"):
        timer = {"type": "MyTimer", "timerText": to_scene("Canvas/HUD/Timer/Text"), "levelTime": a["timer"]}
        if "fail" in a:
            # Time up: no step can be reached any more, and the loss is shown before the
            # lose panel opens (at the end of its cutscene).
            timer["OnTimeUp"] = [active("Steps", False), tm_("PlayFromTimelines", a["fail"]["cutscene"])]
        children.append({"name": "Timer", "active": False, "components": [timer]})
    if a.get("door"):
        children.append(garden_door())
    if a.get("trap"):
        # Up on the platform the edge becomes dangerous: standing there arms the trap below.
        # The platform is the step the ride starts from.
        top = next((s for s in steps if s["name"] == a.get("ride_at")), steps[-1])
        children.append(volume("TopArm", top["at"], top["size"], [
            {"type": "OnTriggerEnterEvent", "OnEnemyEnter": [active("Trap", True)]}]))
        children.append(trap(a["fail"]["cutscene"]))
    if a.get("ride"):
        children.append({"name": "RideEnd", "position": rounded(RIDE_END[a["ride"]])})
    if a.get("ride") == "slide":
        children.append({"name": "Ride", "components": [
            {"type": "CutscenePlayer"},
            {"type": "TimelineController", "OverideThisTimeline": "SlideRide",
             "SkipButton": to_scene("Canvas/CutsceneHUD/SkipCutscene")}],
            "children": [{"name": "Line", "active": False, "components": [
                {"type": "Dialogue", "_Dialogue": a["outro"]}]}]})
    children.append(bounds(a))
    children += a.get("children", [])
    on_init = [gm_("Active_Player"), gm_("PlayerPositionAndRotation", "Start"),
               tm_("PlayFromTimelines", START_CUT[i])]
    return {"name": "Activity%d" % i, "components": [
        {"type": "Activity", "Cash": 1000, "OnInitDelayTimer": 1, "OnCompleteDelayTimer": END_SECONDS,
         "OnInit": on_init, "OnComplete": [gm_("ActivityCompleted", 1)], "OnFailed": [gm_("GameOver")]}],
        "children": children}


# The world's edges: the hedge runs round the ground from 118 to 120 m out, and nothing
# stands below the lagoon's bed.
BOUNDS_HALF = 117.5
FLOOR_Y = -10


def bounds(a):
    """Keeps the player in the world: held inside the hedge, and below the floor put back
    at the start (then at the last step reached); where falling off loses the activity,
    a fall out of the world plays its fall instead."""
    comp = {"type": "WorldBounds", "min": [-BOUNDS_HALF, -BOUNDS_HALF], "max": [BOUNDS_HALF, BOUNDS_HALF],
            "floorY": FLOOR_Y, "respawn": "Start"}
    if a.get("trap"):
        comp["OnFallenOut"] = [tm_("PlayFromTimelines", a["fail"]["cutscene"])]
    return {"name": "Bounds", "components": [comp]}


def ride(i):
    """The slide ride on the activity's own cutscene player; the trap goes off first."""
    out = [active("Trap", False)] if ACTIVITIES[i].get("trap") else []
    out.append(call("Ride", "TimelineController", "PlayThisTimeline", "Ride"))
    return out


def finish(i):
    a = ACTIVITIES[i]
    out = []
    if a.get("timer"):
        out += [call("Timer", "MyTimer", "boolenbabled", False), active(to_scene("Canvas/HUD/Timer"), False)]
    if a.get("ride_at"):
        # The ride was on the way; the last step ends the activity itself.
        out.append(call("", "Activity", "ActivityComplete", END_SECONDS))
        return out
    if a.get("trap"):
        out.append(active("Trap", False))
    if END_CUT[i] is not None:
        out.append(tm_("PlayFromTimelines", END_CUT[i]))
        out.append(call("", "Activity", "ActivityComplete", END_SECONDS))
    else:
        # The slide: the ride is the ending, on the activity's own cutscene player.
        out += ride(i)[-1:]
        out.append(call("", "Activity", "ActivityComplete", SLIDE_SECONDS))
    return out


def garden_door():
    # The house's garden door (the east wall's opening, 2.4 m wide): GO opens and closes it.
    return {"name": "GardenDoor", "position": rounded(places.at("Home/GardenDoor")), "components": [
                {"type": "Animator", "controller": "Door"}],
            "children": [
                {"name": "Hinge", "position": [0, 0, -1.2], "children": [
                    {"name": "Leaf", "position": [0, 1.1, 1.2], "scale": [0.12, 2.2, 2.4], "components": [
                        {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"color": [0.55, 0.33, 0.18, 1]}]},
                        {"type": "BoxCollider"}]}]},
                volume("Volume", (2.0, 1, 0), (4.0, 3, 3.6),
                       [{"type": "DoorOpenClose", "Door": "GardenDoor"}])]}


# The air round the slide tower's platform (4.4 m square, its floor 8 m up) that a
# player leaving it falls through, from the tower's middle: boxes of (x0, z0, x1, z1),
# out to 16 m on every side, whichever way off (creeping, running or jumping, over an
# open edge or the low wall), and not the stairs' column south-west, where the player
# walks down. From 3.6 m up (over a jump from the ground) to 7.7 m (under the feet of
# a player standing at the edge).
TOWER_AIR = [(2.4, -18, 18, 18), (-16, 2.4, 2.4, 18), (-16, -18, -2.4, 2.4), (-0.4, -18, 2.4, -2.4)]
TOWER_AIR_Y = (3.6, 7.7)


def trap(fall_cutscene):
    # Round the slide tower's platform: falling off loses. The alarm plays the fall once
    # and goes off: the player, shown again when the cutscene ends, still stands in the
    # volume and would set it off again.
    at = places.at("WaterPark/TowerTop")
    y0, y1 = TOWER_AIR_Y

    def boxes():
        return [{"type": "BoxCollider", "isTrigger": True,
                 "center": rounded(((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)),
                 "size": rounded((x1 - x0, y1 - y0, z1 - z0))} for x0, z0, x1, z1 in TOWER_AIR]

    alarm = {"name": "Alarm", "layer": PLAYER_LAYER_MASK_IGNORE, "components": boxes() + [
        {"type": "OnTriggerEnterEvent",
         "OnEnemyEnter": [tm_("PlayFromTimelines", fall_cutscene), active("Trap/Alarm", False)]}]}
    # The trap stands at the foot of the tower; the activity root is at the origin.
    return {"name": "Trap", "layer": PLAYER_LAYER_MASK_IGNORE, "active": False,
            "position": rounded((at[0], 0, at[2])),
            "components": boxes() + [{"type": "FallingDown"}], "children": [alarm]}


SLIDE_SECONDS = 6.0
# Where the rider steps off: back on the station's platform, or by the pool.
RIDE_END = {"coaster": places.at("AmusementPark/CoasterStation"), "slide": places.at("WaterPark/PoolSide")}


def door_controller():
    def swing(a, b):  # the hinge from yaw a to yaw b; a held pose when a == b
        return {"length": 0.6, "curves": [{"path": "Hinge", "property": "rotation", "interpolation": "smooth",
                                            "keys": [{"t": 0, "v": [0, a, 0]}, {"t": 0.6, "v": [0, b, 0]}]}]}
    return {"parameters": [{"name": "Open", "type": "bool"}],
            "clips": {"Closed": swing(0, 0), "Opening": swing(0, -100), "Open": swing(-100, -100), "Closing": swing(-100, 0)},
            "layers": [{"name": "Base", "default": "Closed", "states": [
                {"name": "Closed", "clip": "Closed", "transitions": [
                    {"to": "Opening", "conditions": [{"parameter": "Open", "mode": "if"}], "duration": 0}]},
                {"name": "Opening", "clip": "Opening", "transitions": [
                    {"to": "Open", "exitTime": 1, "duration": 0}]},
                {"name": "Open", "clip": "Open", "transitions": [
                    {"to": "Closing", "conditions": [{"parameter": "Open", "mode": "ifNot"}], "duration": 0}]},
                {"name": "Closing", "clip": "Closing", "transitions": [
                    {"to": "Closed", "exitTime": 1, "duration": 0}]}]}]}


def arrow_png_rows():
    """64 x 64 white chevrons on a clear background, their points at the top of the
    picture. The renderer's textures put a picture's top row at V = 1, so on the ground
    they point along +V: along the strip's forward, which is where its scrolling runs."""
    rows = []
    for y in range(64):
        row = []
        for x in range(64):
            c = abs(x - 31.5) / 32.0
            v = (y / 64.0 - c * 0.5) % 1.0
            on = v < 0.28 and c < 0.9
            row += [255, 255, 255, 235 if on else 0]
        rows.append(row)
    return rows


# ---- games that stand in the world, played in an activity ----------------------------
# A game placed in the world (games/<game>.py `placed()`, under Games) reports how it went
# through its own hooks; the activity that plays it gives those hooks their calls in its
# "games" entry, {game: {hook: calls}}, written as everything in the activity is (its own
# paths from its root, "/..." from the scene root). The game's module asks for them here
# when it places the game.


def game_hooks(game, hooks):
    """{hook: calls} that the activities give the placed game `game`, their targets from
    the scene root (an object argument is written from the scene root already); `hooks`
    are the game's hooks, and naming another stops the build."""
    out = {}
    for i, a in enumerate(ACTIVITIES):
        for hook, calls in a.get("games", {}).get(game, {}).items():
            if hook not in hooks:
                raise ValueError("activity %d gives %s a hook '%s' it does not have (%s)" %
                                 (i, game, hook, ", ".join(hooks)))
            out.setdefault(hook, []).extend(dict(c, target=in_scene(i, c["target"])) for c in calls)
    return out


def in_scene(i, path):
    """A path written in activity i (its own, or "/..." from the scene root), from the scene root."""
    if path.startswith("/"):
        return path
    root = "/Activities/Activity%d" % i
    return root + "/" + path if path else root

