"""Darts at the fair's red stall: the numbered board, the rig that sways before it, the
dart with its "Throw" and "Drop" clips, and the test scene DartsTest.

The prefab's root is the stall's space: the bull at its origin, the board's face
towards -z, where the thrower stands. The rig's poses are taken in that space (it is
placed moved, never turned or scaled), so the rest pose 20 m before the bull is the
rig's own position. The board's scoring (`scoringValue`) is measured from the board's
mesh as it is built: ring radii from the corners of each ring's faces, sector
boundaries from the corners of each sector's faces.

Writes prefabs/Darts.json, prefabs/Dart.json, models/games/DartBoard.glb and Dart.glb,
animation/clips/Throw.json and Drop.json, scenes/DartsTest.json."""
import math

from ..gameplay.controls import darts as controls
from ..gameplay.hooks import active, call, gm
from ..mesh import Mesh
from ..scene import box_collider, obj, renderer
from ..world.fairground import DARTS_BOARD
from . import _testscene

# Clockwise from straight up, as the thrower sees the board.
SECTORS = [20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5]
# A pub board's ring radii in millimetres (the double ring 170 out), scaled so that the
# double ring ends 0.5 m out; the numbers run round it to the edge, 0.65 m out.
MM = 0.5 / 170.0
BULL, OUTER_BULL, TREBLE_IN, TREBLE_OUT, DOUBLE_IN, DOUBLE_OUT = (6.35 * MM, 15.9 * MM, 99 * MM, 107 * MM,
                                                                  162 * MM, 170 * MM)
EDGE = 0.65
FACE_Z = -0.03  # the board's face, 3 cm before the backboard at z 0
STEPS = 4       # segments of each sector's arc
BACKBOARD = (2.6, 2.0, 0.04)
PIXEL = 0.017   # the numbers' pixel
FONT = {  # 3 x 5 pixels, rows top down
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111",
}

RIG_DISTANCE = 20.0
# The rig's camera: narrow, so that the 1.3 m board fills the view from 20 m.
FIELD_OF_VIEW = 4.2
SWAY_SPEED = 0.9     # radians per second
SWAY_DISTANCE = 0.4  # the crosshair circles 0.4 m round the bull: in the singles, 20 at the top
TRANSITION = 0.6

PATH = "Games/Darts"  # where both scenes put the stall
HUD = "/Canvas/HUD/Controls/Darts"


def at(r, deg, z=FACE_Z):
    a = math.radians(deg)
    return (r * math.sin(a), r * math.cos(a), z)


class Board:
    """The board's mesh, with each face noted as (what, sector) for the measuring."""

    def __init__(self):
        self.mesh = Mesh()
        self.faces = []

    def quad(self, what, colour, corners, n=(0, 0, -1)):
        self.mesh.quad(colour, corners[0], corners[1], corners[2], corners[3], n)
        self.faces.append((what, corners))

    def tri(self, what, colour, corners, n=(0, 0, -1)):
        self.mesh.tri(colour, corners[0], corners[1], corners[2], n)
        self.faces.append((what, corners))


def board_mesh():
    b = Board()
    for k, number in enumerate(SECTORS):
        single = "dark" if k % 2 == 0 else "cream"
        ring = "red" if k % 2 == 0 else "green"
        bands = (("single", OUTER_BULL, TREBLE_IN, single), ("treble", TREBLE_IN, TREBLE_OUT, ring),
                 ("single", TREBLE_OUT, DOUBLE_IN, single), ("double", DOUBLE_IN, DOUBLE_OUT, ring))
        for s in range(STEPS):
            d0 = -9 + 18 * k + 18.0 * s / STEPS
            d1 = -9 + 18 * k + 18.0 * (s + 1) / STEPS
            for what, r0, r1, colour in bands:
                b.quad((what, number), colour, [at(r0, d0), at(r1, d0), at(r1, d1), at(r0, d1)])
            b.quad(("numbers", number), "dark", [at(DOUBLE_OUT, d0), at(EDGE, d0), at(EDGE, d1), at(DOUBLE_OUT, d1)])
            b.quad(("rim", number), "dark", [at(EDGE, d0), at(EDGE, d0, 0), at(EDGE, d1, 0), at(EDGE, d1)],
                   n=at(1, (d0 + d1) / 2, 0))
    seg = 20 * STEPS
    for i in range(seg):
        d0, d1 = 360.0 * i / seg, 360.0 * (i + 1) / seg
        b.quad(("outer_bull", 25), "green", [at(BULL, d0), at(OUTER_BULL, d0), at(OUTER_BULL, d1), at(BULL, d1)])
        b.tri(("bull", 25), "red", [at(0, 0), at(BULL, d0), at(BULL, d1)])
    for k, number in enumerate(SECTORS):
        numerals(b.mesh, str(number), at((DOUBLE_OUT + EDGE) / 2, 18 * k, FACE_Z - 0.002))
    # The cork behind, which catches what misses the board.
    b.mesh.box("brown", (0, 0, BACKBOARD[2] / 2), BACKBOARD)
    return b


def numerals(mesh, label, centre):
    """White pixel numerals, upright, centred on `centre`, facing the thrower."""
    columns = len(label) * 4 - 1
    x0 = centre[0] - columns * PIXEL / 2
    y0 = centre[1] + 5 * PIXEL / 2
    z = centre[2]
    for i, ch in enumerate(label):
        rows = FONT[ch]
        for r in range(5):
            for c in range(3):
                if rows[r * 3 + c] == "1":
                    x, y = x0 + (i * 4 + c) * PIXEL, y0 - r * PIXEL
                    mesh.quad("white", (x, y, z), (x, y - PIXEL, z), (x + PIXEL, y - PIXEL, z), (x + PIXEL, y, z),
                              (0, 0, -1))


def clockwise(p):
    """Degrees clockwise from straight up, 0 <= d < 360, as the game measures a dart."""
    return math.degrees(math.atan2(p[0], p[1])) % 360.0


def measure(faces):
    """The scoring read off the board's faces: each ring's inner and outer radius from
    its corners, each sector's clockwise edge from its corners."""
    radii, spans = {}, {}
    for (what, number), corners in faces:
        rs = [math.hypot(c[0], c[1]) for c in corners]
        lo, hi = radii.get(what, (float("inf"), 0.0))
        radii[what] = (min(lo, min(rs)), max(hi, max(rs)))
        if what in ("single", "treble", "double"):
            # Angles unwrapped round the sector's middle, so that 20 does not split at 0.
            mid = 18 * SECTORS.index(number)
            ds = [mid + ((clockwise(c) - mid + 180) % 360 - 180) for c in corners]
            lo, hi = spans.get(number, (float("inf"), -float("inf")))
            spans[number] = (min(lo, min(ds)), max(hi, max(ds)))

    def r(x):
        return round(x, 5) + 0.0

    angles = {}
    for k, number in enumerate(SECTORS):
        angles["angle%d_%d" % (number, SECTORS[(k + 1) % 20])] = r(spans[number][1] % 360.0)
    return {"center": [0, 0, 0],
            "BE2xRadius": r(radii["bull"][1]), "BE1xRadius": r(radii["outer_bull"][1]),
            "min3X": r(radii["treble"][0]), "max3X": r(radii["treble"][1]),
            "min2X": r(radii["double"][0]), "max2X": r(radii["double"][1]),
            "scoringAngles": angles}


def dart_mesh():
    """A dart pointing along +z, its tip 0.35 m ahead of its origin (where it is made)."""
    m = Mesh()
    m.cylinder("metal", (0, 0, 0.33), 0.006, 0.04, seg=6, rot=(90, 0, 0), radius2=0.0)
    m.cylinder("gold", (0, 0, 0.25), 0.014, 0.12, seg=8, rot=(90, 0, 0))
    m.cylinder("dark", (0, 0, 0.12), 0.006, 0.14, seg=6, rot=(90, 0, 0))
    for rot in ((0, 0, 0), (0, 0, 90)):
        m.box("red", (0, 0, 0.05), (0.07, 0.002, 0.08), rot=rot)
    return m


def clips():
    """"Throw": the dart flies in from the thrower's side; "Drop": it falls off the board."""
    throw = {"length": 0.25, "curves": [
        {"path": "Body", "property": "position", "keys": [{"t": 0, "v": [0, 0.3, -6]}, {"t": 0.25, "v": [0, 0, 0]}]}]}
    drop = {"length": 0.7, "curves": [
        {"path": "Body", "property": "position", "interpolation": "smooth",
         "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.7, "v": [0, -1.7, -0.4]}]},
        {"path": "Body", "property": "rotation", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.7, "v": [70, 0, 0]}]}]}
    return throw, drop


def controller(scoring, **more):
    c = {"type": "DartgameController", "MainMotionSpeed": SWAY_SPEED, "MainMotionDistance": SWAY_DISTANCE,
         "crosshair": HUD + "/Crosshair", "P1ScoreTxt": HUD + "/P1/Text", "P2ScoreTxt": HUD + "/P2/Text",
         "StatusTxt": HUD + "/Status", "ThrowButton": HUD + "/Throw",
         "dartOffset": [0, 0.1, -6], "dartAngle": [1, 0, 0], "dartPre": "Dart", "scoringValue": scoring,
         "transitionTime": TRANSITION}
    c.update(more)
    return c


def stall(out):
    board = board_mesh()
    scoring = measure(board.faces)
    return obj("Darts", children=[
        obj("Board", components=[renderer(board.mesh.write(out, "DartBoard", "games"), board.mesh.materials()),
                                 box_collider((2 * EDGE, 2 * EDGE, -FACE_Z), (0, 0, FACE_Z / 2))]),
        obj("Backboard", components=[box_collider(BACKBOARD, (0, 0, BACKBOARD[2] / 2))]),
        # Its camera is off until the game starts: the rig must then be the only
        # enabled "MainCamera", the crosshair's ray is cast from it.
        obj("Rig", (0, 0, -RIG_DISTANCE), tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": FIELD_OF_VIEW, "nearClipPlane": 1, "farClipPlane": 80,
             "enabled": False},
            controller(scoring)])]), scoring


def placed():
    """The stall in the gameplay scene, on the red stall's back wall, idle until the
    activity that plays it (its "games" entry, gameplay/missions.py) starts it; that
    activity's calls for `win` and `lose` are the game's."""
    from ..gameplay import missions  # the activities name the stall's games

    hooks = missions.game_hooks("Darts", ("win", "lose"))
    instance = {"prefab": "Darts", "position": list(DARTS_BOARD)}
    if hooks:
        instance["overrides"] = [{"path": "Rig", "component": "DartgameController", "fields": hooks}]
    return [instance]


# ---- played in an activity of the gameplay scene (paths from the scene root) ----
RIG_IN_PLAY = "/" + PATH + "/Rig"
THROW = HUD + "/Throw"
MAIN_CAMERA = "/Main Camera"


def play_calls():
    """The game started at the stall: the kid steps up to the line (the rig's camera is
    the kid's eyes from here, so the kid is not in its way), the rig's camera in place of
    the main one (it is the crosshair's "MainCamera"), the crosshair, THROW and the scores."""
    return [call("/GameRoot/GameManager", "GameManager", "playerActive", False),
            call(MAIN_CAMERA, "Camera", "SetEnabled", False), call(RIG_IN_PLAY, "Camera", "SetEnabled", True),
            active(HUD, True), active(THROW, True)]


def put_away_calls():
    """The game put away after its sixth dart: THROW gone (a further game would fire the
    hooks again), the controls and the rig's camera off, the main camera back. The kid
    comes back with the cutscene that follows."""
    return [active(THROW, False), active(HUD, False), call(RIG_IN_PLAY, "Camera", "SetEnabled", False),
            call(MAIN_CAMERA, "Camera", "SetEnabled", True)]


def build(out):
    root, scoring = stall(out)
    out.json("prefabs/Darts.json", {"about": [
        "The darts stall's game. Generated by scripts/content/games/darts.py; edit that, not this file.",
        "The root is the stall's space, the bull at its origin; the rig rests 20 m before it. The rig's camera",
        "starts off: switch it on (and the main camera off) with Canvas/HUD/Controls/Darts to play."],
        "root": root})
    dart = dart_mesh()
    out.json("prefabs/Dart.json", {"root": obj("Dart", components=[
        {"type": "ClipPlayer", "clips": ["Throw", "Drop"], "playAutomatically": False}], children=[
        obj("Body", components=[renderer(dart.write(out, "Dart", "games"), dart.materials())])])})
    throw, drop = clips()
    out.json("animation/clips/Throw.json", throw)
    out.json("animation/clips/Drop.json", drop)

    # The test scene: the stall at the plaza's height, its camera and controls on as the
    # game starts; six darts win (60 or more) or lose through the gameplay manager.
    rig = PATH + "/Rig"
    start = [call(rig, "Camera", "SetEnabled", True), active(HUD[1:], True)]
    stall_instance = {"prefab": "Darts", "position": [0, 1.73, 0], "overrides": [
        {"path": "Rig", "component": "DartgameController",
         "fields": {"win": [gm("ActivityCompleted", 1)], "lose": [gm("GameOver")]}}]}
    games = obj("Games", children=[stall_instance])
    out.json("scenes/DartsTest.json", _testscene.scene("DartsTest", [_testscene.ground(), games], start, controls))
    return scoring
