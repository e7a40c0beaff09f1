"""The animal shelter's chores in 3D, and the test scene ShelterTest.

- Pen: the panda's pen in the yard's south-west corner, a water barrel and a feeder
  that fill ("WaterBarrel", "FoodFeeder"), the panda (a ModelsAnimator; "Eating"), the
  feeding camera with its two views, the splash after each fill, the cheer at the end;
  FeedingHorsePanda runs it from the HUD's Water and Food buttons.
- Kennel: see-through dirt over the second kennel's front, the kennel's camera, the
  dust while scrubbing and the sparkle when clean. The brush is on the HUD.
- Vet: the Dalmatian lying on the vet table under a fixed camera, with its wounds on
  the head, the back and the front leg, the ointment on each (faded in), the heal
  effect with heal.wav, the touch glow and the bandage.
The UI of all of it is gameplay/controls/shelter.py (Canvas/HUD/Shelter).

The prefab's root is the shelter zone's origin (the zone is not turned), so every
position here is in the zone's own coordinates (world/shelter.py). Nothing in it is
solid: the yard's ways stay as they are. Each chore's camera starts off; a chore starts
by switching on its camera and its screen. Writes prefabs/Shelter.json, the meshes in
models/games/, the controllers WaterBarrel, FoodFeeder and Panda, and
scenes/ShelterTest.json."""
from .. import places
from ..gameplay.controls import shelter as ui_shelter
from ..gameplay.hooks import active, call, gm
from ..gameplay.ui import GREY, button, rect, text, ui
from ..mesh import Mesh
from ..scene import obj, renderer
from ..world.shelter import kennel_shape
from . import _testscene

PEN = (-1.5, 0, -12.5)          # the pen's middle
KENNEL = (4, 0, 15.5)           # the second kennel along the north fence
VET = (10, 0.85, -10)           # the vet table's top
FILL = 2.0                      # seconds a barrel or feeder takes to fill (the chore's first wait)


def transparent(materials):
    return [dict(m, mode="Transparent") for m in materials]


def part(out, name, draw, transparent_=False, **kw):
    m = Mesh()
    draw(m)
    mats = m.materials()
    return obj(name, components=[renderer(m.write(out, "Shelter" + name, "games"),
                                          transparent(mats) if transparent_ else mats)], **kw)


# ---- the panda's pen -----------------------------------------------------------------

def fill_controller(state, path, low, high):
    """Idle at `low`; `state` raises `path` to `high` over the fill and keeps it there."""
    def clip(a, b, length):
        return {"length": length, "curves": [{"path": path, "property": "position", "interpolation": "smooth",
                                              "keys": [{"t": 0, "v": list(a)}, {"t": length, "v": list(b)}]}]}
    return {"parameters": [], "clips": {"Empty": clip(low, low, 0.5), state: clip(low, high, FILL)},
            "layers": [{"name": "Base", "default": "Empty",
                        "states": [{"name": "Empty", "clip": "Empty"}, {"name": state, "clip": state}]}]}


def panda_controller():
    def bob(length, head, body):
        return {"length": length, "loop": True, "curves": [
            {"path": "Model/Head", "property": "rotation", "interpolation": "smooth",
             "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": length / 2, "v": [head, 0, 0]}, {"t": length, "v": [0, 0, 0]}]},
            {"path": "Model", "property": "position", "interpolation": "smooth",
             "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": length / 2, "v": [0, body, 0]}, {"t": length, "v": [0, 0, 0]}]}]}
    return {"parameters": [], "clips": {"Idle": bob(3.0, 6, 0.02), "Eating": bob(0.8, 28, -0.03)},
            "layers": [{"name": "Base", "default": "Idle",
                        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Eating", "clip": "Eating"}]}]}


def panda(out):
    def body(m):
        m.sphere("white", (0, 0.55, 0), 0.45, scale=(1, 0.9, 1.25))
        m.sphere("dark", (0, 0.42, 0.05), 0.47, scale=(1.02, 0.35, 0.5))
        for x in (-0.25, 0.25):
            for z in (-0.35, 0.35):
                m.cylinder("dark", (x, 0.15, z), 0.13, 0.3, seg=10)

    def head(m):
        m.sphere("white", (0, 0, 0), 0.3, scale=(1, 0.92, 0.95))
        for x in (-0.2, 0.2):
            m.sphere("dark", (x, 0.24, 0), 0.09)
            m.sphere("dark", (x * 0.55, 0.04, 0.24), 0.07, scale=(1, 1.3, 0.5))
        m.sphere("dark", (0, -0.08, 0.29), 0.04)
    b = part(out, "PandaBody", body)
    h = part(out, "PandaHead", head, position=(0, 0.95, 0.5))
    h["name"] = "Head"
    b["name"] = "Body"
    return obj("Panda", (PEN[0] - 1.2, 0, PEN[2] + 1.2), (0, 150, 0), components=[
        {"type": "Animator", "controller": "Panda"}, {"type": "ModelsAnimator", "model": "Pen/Panda"}],
        children=[obj("Model", children=[b, h])])


def pen(out):
    x, _, z = PEN

    def fence(m):
        w, d = 5.0, 4.0
        for sx in (-1, 1):
            m.box("leaf2", (sx * w / 2, 0.45, 0), (0.08, 0.9, d))
        m.box("leaf2", (0, 0.45, -d / 2), (w, 0.9, 0.08))
        for sx in (-1, 1):
            m.box("leaf2", (sx * (w / 4 + 0.6), 0.45, d / 2), (w / 2 - 1.2, 0.9, 0.08))
        m.flat("grass_dark", -w / 2, -d / 2, w / 2, d / 2, 0.03)
        m.box("leaf2", (-2.2, 1.3, -1.7), (0.08, 2.6, 0.08))
        m.box("leaf2", (-2.2, 2.5, -1.7), (0.5, 0.3, 0.5))

    def barrel(m):
        m.cylinder("wood", (0, 0.5, 0), 0.38, 1.0, seg=16, caps=False)
        m.cylinder("metal", (0, 0.2, 0), 0.39, 0.05, seg=16, caps=False)
        m.cylinder("metal", (0, 0.8, 0), 0.39, 0.05, seg=16, caps=False)
        m.disc("dark", (0, 0), 0.37, 0.02, seg=16)

    def water(m):
        m.disc("water", (0, 0), 0.36, 0, seg=16)

    def feeder(m):
        m.box("wood", (0, 0.2, 0), (1.2, 0.06, 0.5))
        for sx in (-1, 1):
            m.box("wood", (sx * 0.6, 0.3, 0), (0.06, 0.26, 0.5))
        for sz in (-1, 1):
            m.box("wood", (0, 0.3, sz * 0.25), (1.2, 0.26, 0.06))
        for sx in (-0.5, 0.5):
            m.box("wood", (sx, 0.09, 0), (0.08, 0.18, 0.4))

    def food(m):
        m.box("leaf2", (0, 0, 0), (1.05, 0.12, 0.38))
        for i in range(5):
            m.box("leaf", (-0.4 + 0.2 * i, 0.08, 0), (0.06, 0.05, 0.36), rot=(0, 20 * (i - 2), 0))

    barrel_obj = part(out, "Barrel", barrel, position=(x - 1.6, 0, z - 1.3),
                      children=[part(out, "BarrelWater", water, position=(0, 0.1, 0))])
    barrel_obj["children"][0]["name"] = "Water"
    barrel_obj["components"].append({"type": "Animator", "controller": "WaterBarrel"})
    feeder_obj = part(out, "Feeder", feeder, position=(x + 1.0, 0, z - 1.5),
                      children=[part(out, "FeederFood", food, position=(0, 0.2, 0))])
    feeder_obj["children"][0]["name"] = "Food"
    feeder_obj["components"].append({"type": "Animator", "controller": "FoodFeeder"})
    view = (25, 180, 0)
    return obj("Pen", children=[
        part(out, "PenFence", fence, position=PEN),
        barrel_obj, feeder_obj, panda(out),
        obj("EatingSpot", (x + 1.0, 0, z - 0.6), (0, 180, 0)),
        obj("BarrelView", (x - 1.2, 2.3, z + 2.6), view),
        obj("FeederView", (x + 1.0, 2.3, z + 2.4), view),
        obj("Camera", (x - 1.2, 2.3, z + 2.6), view, active=False, components=[
            {"type": "Camera", "fieldOfView": 50, "depth": 2, "nearClipPlane": 0.1, "farClipPlane": 120},
            {"type": "cameraMove", "trasitionSpeed": 1.5, "currentview": "Pen/BarrelView"}]),
        obj("Splash", (x, 1.1, z - 1.4), active=False,
            components=[{"type": "ParticleSystem", "preset": "Splash", "rateScale": 0.6}]),
        obj("Cheer", (x, 1.6, z), active=False, components=[{"type": "ParticleSystem", "preset": "Confetti"},
                                                            {"type": "AudioSource", "clip": "win"}]),
        obj("Feeding", components=[{
            "type": "FeedingHorsePanda", "CM": "Pen/Camera", "NewTargettoCamera": "Pen/FeederView",
            "AnimalEatingPostion": "Pen/EatingSpot", "WaterBarrel": "Pen/Barrel", "FoodFeeder": "Pen/Feeder",
            "Particle": "Pen/Splash", "Water": "/" + ui_shelter.PANDA + "/Water",
            "Food": "/" + ui_shelter.PANDA + "/Food", "Animal": "Pen/Panda",
            "TaskComplete": [active("Pen/Cheer", True), active("/" + ui_shelter.PANDA, False)]}])])


# ---- the kennel's dirt ---------------------------------------------------------------

# Smudges from the middle of the kennel's front (its face is 1.0 in front of the
# kennel's centre): on the front, and on the straw just inside. (centre, size)
SMUDGES = [((-0.5, 0.15, 0), (0.45, 0.35)), ((0.45, -0.25, 0), (0.5, 0.4)),
           ((0.1, 0.45, 0), (0.5, 0.22)), ((0, -0.52, 0.33), (1.0, 0.5))]
DIRT_AT = (0, 0.6, -1.03)


def kennel(out):
    def smudge(i):
        (cx, cy, cz), (w, h) = SMUDGES[i]

        def draw(m):
            if cz > 0:  # lying on the straw
                m.box("brown", (0, 0, 0), (w, 0.01, h))
            else:
                m.box("brown", (0, 0, 0), (w, h, 0.01))
                m.box("brown", (w * 0.35, -h * 0.45, 0), (w * 0.4, h * 0.3, 0.011))
        return part(out, "Dirt%d" % (i + 1), draw, transparent_=True, position=(cx, cy, cz))
    return obj("Kennel", KENNEL, children=[
        obj("Dirt", DIRT_AT, children=[smudge(i) for i in range(len(SMUDGES))]),
        obj("Camera", (0, 1.2, -3.8), (8, 0, 0), active=False, components=[
            {"type": "Camera", "fieldOfView": 50, "depth": 2, "nearClipPlane": 0.1, "farClipPlane": 80}]),
        obj("Dust", (0, 0.6, -1.2), active=False, components=[{"type": "ParticleSystem", "preset": "Dust"}]),
        obj("Sparkle", (0, 0.9, -1.2), active=False, components=[{"type": "ParticleSystem", "preset": "Confetti"},
                                                                 {"type": "AudioSource", "clip": "win"}])])


# ---- the Dalmatian on the vet table --------------------------------------------------

# The wounds, facing the vet camera (-z), from the dog's middle: (centre, size).
WOUNDS = {"Head": ((0.72, 0.45, -0.13), (0.09, 0.07)), "Back": ((-0.12, 0.33, -0.21), (0.16, 0.1)),
          "FrontLeg": ((0.55, 0.08, -0.24), (0.1, 0.07))}
# The bandage round each place: (centre, size).
WRAPS = {"Head": ((0.64, 0.36, 0), (0.1, 0.4, 0.38)), "Back": ((-0.12, 0.22, 0), (0.2, 0.45, 0.44)),
         "FrontLeg": ((0.55, 0.07, -0.16), (0.12, 0.15, 0.16))}


def dalmatian(out):
    def dog(m):
        m.sphere("white", (0, 0.2, 0), 0.22, scale=(2.4, 0.95, 1.0))
        m.sphere("white", (0.66, 0.36, 0), 0.17, scale=(1.05, 1, 0.95))
        m.sphere("white", (0.84, 0.32, 0), 0.09, scale=(1.2, 0.8, 0.9))
        m.sphere("dark", (0.93, 0.34, 0), 0.03)
        for sz in (-1, 1):
            m.sphere("dark", (0.56, 0.42, sz * 0.16), 0.08, scale=(0.7, 1.4, 0.4))
            m.box("white", (0.5, 0.07, sz * 0.16 - 0.0), (0.4, 0.1, 0.1))
            m.box("white", (-0.42, 0.07, sz * 0.14), (0.34, 0.12, 0.12))
        m.cylinder("white", (-0.66, 0.2, 0), 0.03, 0.42, rot=(0, 0, 70))
        for i, (x, y, z) in enumerate(((-0.3, 0.36, -0.1), (0.1, 0.38, 0.08), (-0.45, 0.25, -0.18), (0.25, 0.3, -0.19),
                                       (-0.1, 0.4, 0.1), (0.35, 0.12, 0.2), (0.7, 0.5, 0.05))):
            m.sphere("dark", (x, y, z), 0.045 + 0.01 * (i % 3), scale=(1, 0.6, 1))

    def wound(size):
        def draw(m):
            m.box("red", (0, 0, 0), (size[0], size[1], 0.004))
        return draw

    def wrap(size):
        def draw(m):
            m.box("white", (0, 0, 0), size)
            m.box("pink", (0, 0, 0), (size[0] * 0.3, size[1] + 0.004, size[2] + 0.004))
        return draw

    wounds, ointment, heal, glow, bandages = [], [], [], [], []
    for name in ui_shelter.PLACES:
        at, size = WOUNDS[name]
        w = part(out, "Wound" + name, wound(size), transparent_=True, position=at)
        w["name"] = name
        wounds.append(w)
        front = (at[0], at[1], at[2] - 0.006)
        ointment.append(obj(name, front, scale=(0.2, 0.2, 1), components=[
            {"type": "SpriteRenderer", "sprite": "Ointment", "color": [1, 0.95, 0.7, 0], "pixelsPerUnit": 64}]))
        heal.append(obj(name, front, components=[
            {"type": "ParticleSystem", "preset": "Heal", "playOnAwake": False},
            {"type": "AudioSource", "clip": "heal", "playOnAwake": False}]))
        glow.append(obj(name, front, active=False, components=[
            {"type": "ParticleSystem", "preset": "Heal", "rateScale": 0.4, "sizeScale": 0.5,
             "color": [0.6, 0.9, 1, 1]}]))
        c, s = WRAPS[name]
        b = part(out, "Bandage" + name, wrap(s), position=c, active=False)
        b["name"] = name
        bandages.append(b)
    model = part(out, "Dalmatian", dog)
    model["name"] = "Model"
    return obj("Dalmatian", (0, 0.02, 0), children=[
        model, obj("Wounds", children=wounds), obj("Ointment", children=ointment), obj("Heal", children=heal),
        obj("Glow", children=glow), obj("Bandages", children=bandages)])


def vet(out):
    return obj("Vet", VET, children=[
        dalmatian(out),
        # Straight at the dog's side, a little above it.
        obj("Camera", (0.15, 0.85, -2.3), (16, 0, 0), active=False, components=[
            {"type": "Camera", "fieldOfView": 40, "depth": 2, "nearClipPlane": 0.05, "farClipPlane": 60}])])


def shelter(out):
    return obj("Shelter", children=[pen(out), kennel(out), vet(out)])


def placed():
    """The chores at the shelter in the gameplay scene, idle until the activity that plays
    one starts it (`play_calls`); the panda's end makes that activity's calls for "panda"
    (its "games" entry, gameplay/missions.py). The other chores' ends are on their screens
    (gameplay/controls/shelter.py)."""
    from ..gameplay import missions  # the activities name the chores they play

    instance = {"prefab": "Shelter", "position": list(places.origin("AnimalShelter"))}
    hooks = missions.game_hooks("Shelter", ENDS)
    if hooks.get("panda"):
        instance["overrides"] = [{"path": "Pen/Feeding", "component": "FeedingHorsePanda", "fields": {
            "TaskComplete": [active("/" + ui_shelter.GAME + "/Pen/Cheer", True), active("/" + ui_shelter.PANDA, False)] +
            hooks["panda"]}}]
    return [instance]


# ---- played in an activity of the gameplay scene (paths from the scene root) ----
ENDS = ("feeding", "panda", "kennel", "vet")   # the chores' last hooks an activity gives calls to
CAMERAS = {"panda": ui_shelter.PEN_CAMERA, "kennel": ui_shelter.KENNEL_CAMERA, "vet": ui_shelter.VET_CAMERA}


def play_calls(chore):
    """The chore `chore` (one of ENDS) started: its screen, and its camera in front of the
    player's (the panda's with its Water button)."""
    screen = {"feeding": ui_shelter.FEEDING, "panda": ui_shelter.PANDA, "kennel": ui_shelter.KENNEL,
              "vet": ui_shelter.VET}[chore]
    out = [active("/" + screen, True)]
    if chore in CAMERAS:
        out.append(active("/" + CAMERAS[chore], True))
    if chore == "panda":
        out.append(active("/" + ui_shelter.PANDA + "/Water", True))
    return out


def put_away_calls(chore):
    """The chore done: its camera off, so the player's shows again (each screen hides
    itself, and the panda's camera goes with the panda's end)."""
    return [active("/" + CAMERAS[chore], False)] if chore in ("kennel", "vet") else []


# ---- the test scene ------------------------------------------------------------------

CHORES = {  # button: (its label, the chore it starts)
    "Feed": ("FEED THE DOG", "feeding"), "Panda": ("FEED THE PANDA", "panda"),
    "Kennel": ("CLEAN THE KENNEL", "kennel"), "Vet": ("TREAT THE DOG", "vet"),
}
CHOOSER = ui_shelter.ROOT + "/Chooser"


def chooser():
    buttons = []
    for i, (name, (label, chore)) in enumerate(CHORES.items()):
        buttons.append(button(name, label, rect((0.5, 0.5), (0.5, 0.5), (0, 240 - 160 * i), (620, 130)),
                              [active(CHOOSER, False)] + play_calls(chore), size=44))
    return ui("Chooser", [rect((0, 0), (1, 1)), {"type": "Image", "color": [0.1, 0.14, 0.25, 0.85]}],
              [text("Title", "THE ANIMAL SHELTER", rect((0.5, 1), (0.5, 1), (0, -160), (1200, 120)), 64,
                    color=(1, 0.85, 0.2, 1))] + buttons, active=False)


WIN = [call("Activities/Activity0", "Activity", "ActivityComplete", 1.0)]


class TestHud:
    """The test scene's HUD: the shelter's screens, each chore won through activity 0
    (the one a fresh install plays), and the chooser in front of them."""

    @staticmethod
    def add(h):
        screens = ui_shelter.shelter({"feeding": WIN, "kennel": WIN, "vet": WIN})
        screens["children"].append(chooser())
        h.items.append(screens)
        # The gameplay HUD's pause (its panel restarts), over the chores' screens.
        h.items.append(button("Pause", "II", rect((0, 1), (0, 1), (100, -90), (120, 120)), [gm("Pause")], GREY,
                              size=56))


def stage(out):
    """What the zone has around the chores: the kennel, the vet table and its canopy."""
    k = kennel_shape()
    table = Mesh()
    table.box("white", (0, -0.05, 0), (2.0, 0.1, 1.0))
    for sx in (-0.9, 0.9):
        for sz in (-0.4, 0.4):
            table.box("metal", (sx, -0.45, sz), (0.08, 0.8, 0.08))
    return obj("Stage", children=[
        obj("Kennel", KENNEL, components=[renderer("world/Kennel", k.materials())]),
        obj("VetTable", VET, components=[renderer(table.write(out, "ShelterTestTable", "games"),
                                                  table.materials())])])


def test_scene(out):
    start = [active(CHOOSER, True)]
    origin = places.origin("AnimalShelter")
    camera = obj("Main Camera", (origin[0] + 4, 4, origin[2] - 2), (20, 0, 0), tag="MainCamera",
                 components=[{"type": "Camera", "fieldOfView": 60, "farClipPlane": 300}])
    # The panda's chore is won the same way.
    panda_win = {"path": "Pen/Feeding", "component": "FeedingHorsePanda", "fields": {"TaskComplete": [
        active(ui_shelter.GAME + "/Pen/Cheer", True), active(ui_shelter.PANDA, False)] + WIN}}
    games = obj("Games", children=[{"prefab": "Shelter", "position": list(origin), "overrides": [panda_win]}])
    scene = _testscene.scene("ShelterTest", [camera, _testscene.ground()], start, TestHud, dialogue=True)
    st = stage(out)
    st["position"] = list(origin)
    scene["objects"][2:2] = [games, st]
    for o in scene["objects"]:
        if o["name"] == "GameRoot":
            o["children"].append({"name": "DialogueManager", "components": [
                {"type": "DialogueManager", "Dialogue": "Canvas/DialogueBox/Text",
                 "DialoguePanel": "Canvas/DialogueBox"}]})
    return scene



def build(out):
    out.json("prefabs/Shelter.json", {"about": [
        "The animal shelter's chores. Generated by scripts/content/games/shelter.py; edit that, not this file.",
        "The root is the shelter zone's origin. Every chore's camera starts off; a chore starts with its camera",
        "and its screen under /Canvas/HUD/Shelter (the panda's also with its Water button)."],
        "root": shelter(out)})
    out.json("animation/controllers/WaterBarrel.json", fill_controller("WaterBarrel", "Water", (0, 0.1, 0),
                                                                      (0, 0.85, 0)))
    out.json("animation/controllers/FoodFeeder.json", fill_controller("FoodFeeder", "Food", (0, 0.2, 0),
                                                                     (0, 0.36, 0)))
    out.json("animation/controllers/Panda.json", panda_controller())
    out.json("scenes/ShelterTest.json", test_scene(out))
