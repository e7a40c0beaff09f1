"""The ten activities of the gameplay scene: their task texts, the places their
missions lead through, the objects each activity is made of (steps, timer, the
garden door, the slide tower's trap, the ride's end). The cutscenes are in
cutscenes.py.

An activity is a chain of steps. Each step is a trigger volume with a light beacon
and a scrolling arrow on the ground that points to it from the step before; only
the current step is switched on. Reaching it (or reaching it and pressing GO, for
the steps marked "press") says its line, switches it off and the next one on. The
last step plays the ending cutscene and completes the activity. Every activity
opens with its starting cutscene, which shows the way; its end brings up the task
panel.
"""
import math

from .hooks import TM, active, call, gm, say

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

# Zone origins in the world (see scripts/make-world); spots are given in world space here.
ZONE = {"City": (0, 56), "Fairground": (80, -5), "AmusementPark": (82, 62), "WaterPark": (-80, 62),
        "AnimalShelter": (-78, -5), "Home": (-70, -78), "Stables": (66, -80)}


def w(zone, x, y, z):
    ox, oz = ZONE[zone]
    return (ox + x, y, oz + z)


# The activities. "start": where the player stands when the activity begins (facing +Z,
# the way the camera looks); "look": what the starting cutscene flies to; each step:
# name, centre, size of its volume, "press" when GO must be pressed there, the line said
# on reaching it, and extra calls.
ACTIVITIES = [
    {"task": "Meet your friend at the fountain, then head up the avenue into the city.",
     "start": (0, 1, -14), "look": (0, 1, 56),
     "intro": "The city is just up the road. Your friend waits at the fountain!",
     "steps": [
         {"name": "Fountain", "at": (0, 1, -10.3), "size": (5, 3, 2.4),
          "line": "Friend: Hi! Let's go to the city together. Follow the arrows!"},
         {"name": "CityGate", "at": (0, 1, 16.5), "size": (8, 3, 3),
          "line": "Welcome to the city! Walk up the avenue."},
         {"name": "Avenue", "at": (0, 1, 45), "size": (6, 3, 4), "press": True,
          "line": "You made it to the heart of the city!"}],
     "outro": "What a busy city! You are ready for more."},
    {"task": "Get up onto the roof of the tall tower in the city: climb its wall, or tap FLY, look up and go!",
     "start": (0, 1, 12), "look": (10.5, 17, 26.5),
     "intro": "See that tower? The view from its roof is the best in town.",
     "steps": [
         {"name": "TowerFoot", "at": (10.5, 1, 16.5), "size": (5, 3, 4),
          "line": "Walk into the wall to climb it, or tap FLY and fly up to the roof!"},
         {"name": "Roof", "at": (10.5, 17.5, 26.5), "size": (9, 3, 11), "press": True,
          "line": "You are on top of the tower! Tap GO to plant the flag."}],
     "outro": "The whole town is under your feet!"},
    {"task": "The darts stall at the fair closes soon! Get there before the time runs out.",
     "start": (20, 1, -5), "look": w("Fairground", -8, 1, 6.4), "timer": 60,
     "intro": "Hurry! The darts stall closes in one minute.",
     "steps": [
         {"name": "FairGate", "at": (49.5, 1, -5), "size": (3, 3, 8), "line": "Welcome to the fair!"},
         {"name": "Lamps", "at": (60, 1, -1), "size": (4, 3, 4), "line": "The darts stall is the red one."},
         {"name": "DartsStall", "at": w("Fairground", -8, 1, 6.4), "size": (4, 3, 2.5), "press": True,
          "line": "Stall keeper: Just in time! Come back for a game of darts."}],
     "outro": "You reached the darts stall in time!",
     "fail": 6},
    {"task": "Get a ticket at the fair's big tent, then sign up at the shooting gallery.",
     "start": (30, 1, -5), "look": w("Fairground", 9, 1, 6.4),
     "intro": "The shooting gallery is the blue stall. Tickets are sold at the big tent.",
     "steps": [
         {"name": "FairGate", "at": (49.5, 1, -5), "size": (3, 3, 8), "line": "The big tent is on the right."},
         {"name": "Tent", "at": w("Fairground", 8, 1, -2.5), "size": (4, 3, 3), "press": True,
          "line": "Ticket seller: Here is your ticket. Enjoy the gallery!"},
         {"name": "Gallery", "at": w("Fairground", 9, 1, 6.4), "size": (4, 3, 2.5), "press": True,
          "line": "Gallery keeper: Ticket? Great, you are on the list!"}],
     "outro": "Signed up for the shooting gallery!"},
    {"task": "Go home: water the flowers in the garden, then go in for a workout and your homework.",
     "start": (0, 1, -58), "look": w("Home", -12, 1, 6),
     "intro": "Home sweet home. The flowers in the garden look thirsty.",
     "steps": [
         {"name": "HomeGate", "at": (-38, 1, -72), "size": (3, 3, 7), "line": "The flower beds are on the right."},
         {"name": "FlowerBed", "at": w("Home", 6, 1, 12.4), "size": (4, 3, 2.4), "press": True,
          "line": "You water the flowers. Now go inside through the garden door."},
         {"name": "ExerciseRoom", "at": w("Home", -6.2, 1, 7.2), "size": (3, 3, 3),
          "line": "Ten jumping jacks! Now to the office for your homework.",
          "calls": [active("World/Home/House/Roof", False)]},
         {"name": "Office", "at": w("Home", -18.5, 1, 9.0), "size": (3, 3, 3), "press": True,
          "line": "Homework done!"}],
     "door": True,
     "outro": "Flowers watered, workout and homework done!"},
    {"task": "Visit the horse at the stables, then walk through the gate to the start of the track.",
     "start": (0, 1, -58), "look": w("Stables", 10.5, 1, -12.3),
     "intro": "The horses are waiting at the stables. The race track is behind them.",
     "steps": [
         {"name": "StableGate", "at": (18.5, 1, -72), "size": (3, 3, 7), "line": "Your horse is by the water trough."},
         {"name": "Horse", "at": w("Stables", -23, 1, 18 - 2), "size": (4, 3, 4), "press": True,
          "line": "You pat the horse. It follows you to the track!"},
         {"name": "TrackGate", "at": w("Stables", -18.477, 1, 8.337), "size": (3, 3, 4),
          "line": "Through the gate and along the sand to the start line."},
         {"name": "StartLine", "at": w("Stables", 10.5, 1, -12.3), "size": (4, 3, 6), "press": True,
          "line": "Ready at the start line!"}],
     "outro": "You and your horse are ready to race!"},
    {"task": "The animals at the shelter are hungry. Fetch the food and fill their bowls.",
     "start": (-25, 1, -5), "look": w("AnimalShelter", 6, 1, 11),
     "intro": "The animal shelter needs a hand today.",
     "steps": [
         {"name": "ShelterGate", "at": (-50.5, 1, -5), "size": (3, 3, 7), "line": "The food is by the purple bowl."},
         {"name": "Food", "at": w("AnimalShelter", 15.5, 1, 5.5), "size": (3, 3, 3), "press": True,
          "line": "You pick up the food. The kennels are over there."},
         {"name": "Kennels", "at": w("AnimalShelter", 6, 1, 11), "size": (5, 3, 3), "press": True,
          "line": "Yum! Every bowl is full."}],
     "outro": "The animals are happy and full!"},
    {"task": "Go to the amusement park and take a ride on the roller coaster.",
     "start": (82, 1, 16), "look": w("AmusementPark", -2, 2.8, -16.6),
     "intro": "The roller coaster is open! The station is up the stairs.",
     "steps": [
         {"name": "ParkGate", "at": (82, 1, 31), "size": (8, 3, 3), "line": "The station is on the left."},
         {"name": "Stairs", "at": w("AmusementPark", -11.5, 1, -16.2), "size": (3, 3, 3),
          "line": "Up the stairs to the station!"},
         {"name": "Station", "at": w("AmusementPark", -2, 2.8, -16.6), "size": (6, 3, 3), "press": True,
          "line": "All aboard!"}],
     "ride": "coaster",
     "outro": "What a ride!"},
    {"task": "A puppy at the shelter has hurt its paw. Find it and take it to the vet table.",
     "start": (-25, 1, -5), "look": w("AnimalShelter", 6, 1, 9),
     "intro": "Someone heard a puppy crying at the shelter.",
     "steps": [
         {"name": "ShelterGate", "at": (-50.5, 1, -5), "size": (3, 3, 7), "line": "The puppy is near the kennels."},
         {"name": "Puppy", "at": w("AnimalShelter", 6, 1, 9), "size": (5, 3, 3), "press": True,
          "line": "Poor puppy! Carry it gently to the vet table."},
         {"name": "VetTable", "at": w("AnimalShelter", 10, 1, -6), "size": (5, 3, 3), "press": True,
          "line": "Vet: A clean bandage and it will be fine. Well done!"}],
     "outro": "The puppy is wagging its tail again!"},
    {"task": "Go to the water park, climb the slide tower and slide down the big slide. Mind the edge!",
     "start": (-80, 1, 16), "look": w("WaterPark", -20, 9, 14),
     "intro": "The big slide starts at the top of the tower. Careful up there!",
     "steps": [
         {"name": "WaterGate", "at": (-80, 1, 31), "size": (8, 3, 3), "line": "The tower stairs are on the left."},
         {"name": "Stairs", "at": w("WaterPark", -21.4, 1, -4.6), "size": (3, 3, 2.5),
          "line": "Up you go! Do not lean over the edge at the top."},
         {"name": "Top", "at": w("WaterPark", -20, 9, 14), "size": (4.2, 2.5, 4.2), "press": True,
          "line": "Tap GO to slide!"}],
     "ride": "slide", "trap": True,
     "outro": "Splash! What a slide!",
     "fail": 20},
]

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


def arrow(frm, to):
    # A strip of chevrons on the ground from the last place towards the next one. It is
    # a child of the next one's volume (so it goes with that step), placed from there.
    dx, dz = to[0] - frm[0], to[2] - frm[2]
    d = math.hypot(dx, dz)
    if d < 4:
        return None
    length = min(10.0, d - 3)
    mid = (frm[0] + dx / d * (length / 2 + 1), 0.06 + (frm[1] - 1 if frm[1] > 1.5 else 0), frm[2] + dz / d * (length / 2 + 1))
    yaw = math.degrees(math.atan2(dx, dz))
    return {"name": "Arrow", "position": rounded((mid[0] - to[0], mid[1] - to[1], mid[2] - to[2])), "rotation": [0, round(yaw, 2), 0], "scale": [0.18, 1, length / 10],
            "components": [{"type": "MeshRenderer", "mesh": "Plane", "castShadows": False,
                            "materials": [{"color": [1, 1, 1, 0.9], "texture": "arrow.png", "scale": [1, length / 2],
                                           "mode": "Transparent", "lit": False}]},
                           {"type": "Arrow", "speed": 1}]}


def activity(i):
    a = ACTIVITIES[i]
    root = "Activities/Activity%d" % i
    steps = a["steps"]
    objects = []
    prev = a["start"]
    for k, s in enumerate(steps):
        path = "%s/Steps/%s" % (root, s["name"])
        last = k == len(steps) - 1
        hooks = [say(s["line"])] + s.get("calls", [])
        if last:
            hooks += finish(i)
        else:
            hooks.append(active("%s/Steps/%s" % (root, steps[k + 1]["name"]), True))
        hooks.append(active(path, False))
        trig = {"type": "WaitTrigger", "Interacted": bool(s.get("press")), "TriggerEvents": hooks}
        kids = beacon(s["size"])
        ar = arrow(prev, s["at"])
        o = volume(s["name"], s["at"], s["size"], [trig], kids, active_=(k == 0))
        if ar:
            o["children"].append(ar)
        objects.append(o)
        prev = s["at"]
    children = [{"name": "Start", "position": rounded(a["start"])},
                {"name": "Steps", "children": objects}]
    if a.get("timer"):
        children.append({"name": "Timer", "active": False, "components": [
            {"type": "MyTimer", "timerText": "Canvas/HUD/Timer/Text", "levelTime": a["timer"]}]})
    if a.get("door"):
        children.append(garden_door(root))
    if a.get("trap"):
        # Up on the platform the edge becomes dangerous: standing there arms the trap below.
        top = steps[-1]
        children.append(volume("TopArm", top["at"], top["size"], [
            {"type": "OnTriggerEnterEvent", "OnEnemyEnter": [active(root + "/Trap", True)]}]))
        children.append(trap(root))
    if a.get("ride"):
        children.append({"name": "RideEnd", "position": rounded(RIDE_END[a["ride"]])})
    if a.get("ride") == "slide":
        children.append({"name": "Ride", "components": [
            {"type": "CutscenePlayer"},
            {"type": "TimelineController", "OverideThisTimeline": "SlideRide",
             "SkipButton": "Canvas/CutsceneHUD/SkipCutscene"}],
            "children": [{"name": "Line", "active": False, "components": [
                {"type": "Dialogue", "_Dialogue": a["outro"]}]}]})
    on_init = [gm("Active_Player"), gm("PlayerPositionAndRotation", root + "/Start"),
               call(TM, "TimelineManager", "PlayFromTimelines", START_CUT[i])]
    return {"name": "Activity%d" % i, "components": [
        {"type": "Activity", "Cash": 1000, "OnInitDelayTimer": 1, "OnCompleteDelayTimer": END_SECONDS,
         "OnInit": on_init, "OnComplete": [gm("ActivityCompleted", 1)], "OnFailed": [gm("GameOver")]}],
        "children": children}


def finish(i):
    a = ACTIVITIES[i]
    root = "Activities/Activity%d" % i
    out = []
    if a.get("timer"):
        out += [call(root + "/Timer", "MyTimer", "boolenbabled", False), active("Canvas/HUD/Timer", False)]
    if a.get("trap"):
        out.append(active(root + "/Trap", False))
    if END_CUT[i] is not None:
        out.append(call(TM, "TimelineManager", "PlayFromTimelines", END_CUT[i]))
        out.append(call(root, "Activity", "ActivityComplete", END_SECONDS))
    else:
        # The slide: the ride is the ending, on the activity's own cutscene player.
        out.append(call(root + "/Ride", "TimelineController", "PlayThisTimeline", root + "/Ride"))
        out.append(call(root, "Activity", "ActivityComplete", SLIDE_SECONDS))
    return out


def garden_door(root):
    # The house's garden door (the east wall's opening, 2.4 m wide): GO opens and closes it.
    hx, hz = -73.0, -72.0
    return {"name": "GardenDoor", "position": [hx, 0, hz], "components": [
                {"type": "Animator", "controller": "Door"}],
            "children": [
                {"name": "Hinge", "position": [0, 0, -1.2], "children": [
                    {"name": "Leaf", "position": [0, 1.1, 1.2], "scale": [0.12, 2.2, 2.4], "components": [
                        {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"color": [0.55, 0.33, 0.18, 1]}]},
                        {"type": "BoxCollider"}]}]},
                volume("Volume", (2.0, 1, 0), (4.0, 3, 3.6),
                       [{"type": "DoorOpenClose", "Door": root + "/GardenDoor"}])]}


def trap(root):
    # Under the open north-east edge of the slide tower's platform: falling off loses.
    # The alarm plays the fall once and goes off: the player, shown again when the
    # cutscene ends, still stands in the volume and would set it off again.
    at = w("WaterPark", -16.3, 1.2, 15.6)
    size = (4.4, 2.4, 4.4)
    alarm = volume("Alarm", (0, 0, 0), size,
                   [{"type": "OnTriggerEnterEvent",
                     "OnEnemyEnter": [call(TM, "TimelineManager", "PlayFromTimelines", 20),
                                      active(root + "/Trap/Alarm", False)]}])
    # The volume's position is in world space; the activity root is at the origin.
    return volume("Trap", at, size, [{"type": "FallingDown"}], children=[alarm], active_=False)



SLIDE_SECONDS = 6.0
# Where the rider steps off: back on the station's platform, or by the pool.
RIDE_END = {"coaster": w("AmusementPark", -2, 2.8, -16.6), "slide": w("WaterPark", 0.5, 1, 2)}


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
    # 64 x 64 white chevrons pointing along +V on a clear background.
    rows = []
    for y in range(64):
        row = []
        for x in range(64):
            c = abs(x - 31.5) / 32.0
            v = (y / 64.0 + c * 0.5) % 1.0
            on = v < 0.28 and c < 0.9
            row += [255, 255, 255, 235 if on else 0]
        rows.append(row)
    return rows
