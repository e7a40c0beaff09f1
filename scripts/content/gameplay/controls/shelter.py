"""The animal shelter's screens (Canvas/HUD/Shelter, each hidden until its chore starts):

- Feeding: the dog's picture (tagged "Dog") and its bowl of food, dragged onto the dog.
- Panda: the water and food buttons of the panda's pen (its camera and the rest are in
  the Shelter prefab, games/shelter.py).
- Kennel: the brush, its slider and the dirt area (tagged "Dust"), a rectangle kept over
  the kennel's dirt as the kennel's camera shows it.
- Vet: the three hurt places over the Dalmatian's wounds (kept there through the vet
  camera), the tool tray (ice pack, cotton pad soaked on the ointment jar, bandage) and
  the soaking slider.

The chores' ends are each game's last hooks; `shelter(ends)` adds the scene's own calls
to them (the test scene's win; the activities' in the gameplay scene)."""
from ..hooks import active, call, say
from ..ui import full, rect, text, ui

ROOT = "Canvas/HUD/Shelter"
GAME = "Games/Shelter"            # where the prefab is placed, in both scenes
PLACES = ("Head", "Back", "FrontLeg")
FEEDING, PANDA, KENNEL, VET = (ROOT + "/" + n for n in ("Feeding", "Panda", "Kennel", "Vet"))
VET_CAMERA = GAME + "/Vet/Camera"
KENNEL_CAMERA = GAME + "/Kennel/Camera"
PEN_CAMERA = GAME + "/Pen/Camera"
DIRT = [GAME + "/Kennel/Dirt/Dirt%d" % i for i in range(1, 5)]
# Where each tool sits in the tray (bottom middle), canvas units from the screen's centre.
TRAY_Y = -400
TRAY = {"Ice": (-330, TRAY_Y), "Pad": (-110, TRAY_Y), "Cotton": (-110, TRAY_Y), "Bandage": (110, TRAY_Y),
        "Jar": (330, TRAY_Y)}
FOOD_AT, DOG_AT = (-450, -180), (330, 40)
BRUSH_AT = (-600, -330)
TOOL = 150          # a tool's picture and trigger, canvas units
STEP = 0.02         # the physics step the chores' speeds are set for


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def picture(sprite, color=(1, 1, 1, 1), ray=True):
    c = {"type": "Image", "sprite": sprite, "color": list(color)}
    if sprite == "UISprite":
        c["imageType"] = "Sliced"
    if not ray:
        c["raycastTarget"] = False
    return c


def trigger(size):
    return {"type": "BoxCollider2D", "size": list(size)}


def title(s):
    return ui("Title", [rect((0.5, 1), (0.5, 1), (0, -200), (1100, 90)),
                        picture("UISprite", (0, 0, 0, 0.55), ray=False)],
              [text("Text", s, full(), 50, color=(1, 0.92, 0.4, 1))])


def slot(name, pos):
    return ui(name, [centred(pos, (TOOL, TOOL))])


def slider(name, pos, path, active_=True):
    return ui(name, [centred(pos, (640, 40)), picture("UISprite", (0, 0, 0, 0.55), ray=False),
                     {"type": "Slider", "interactable": False, "fillRect": path + "/Fill", "minValue": 0,
                      "maxValue": 1, "value": 0}],
              [ui("Fill", [rect((0, 0), (1, 1)), picture("UISprite", (0.3, 0.85, 0.4, 1), ray=False)])],
              active=active_)


def dragged(name, sprite, pos, component, color=(1, 1, 1, 1), tag=None, active_=True, more=()):
    """A tool in its slot: picture, see-through group, trigger, and its component."""
    o = ui(name, [centred(pos, (TOOL, TOOL)), picture(sprite, color), {"type": "CanvasGroup"},
                  trigger((TOOL * 0.8, TOOL * 0.8))] + list(more) + [component], active=active_)
    if tag:
        o["tag"] = tag
    return o


def feeding(ends):
    me = FEEDING
    food = {"type": "FeedingAnimals", "slot": me + "/BowlSlot", "canvas": "Canvas", "EventWait": 1.5, "MidWait": 1.0,
            "Events": [active(me + "/Happy", True), call(me + "/Dog", "AudioSource", "Play")],
            "MidEvents": [say("Yum! The dog ate it all up.")],
            "WaitEvents": [active(me, False)] + ends}
    dog = ui("Dog", [centred(DOG_AT, (460, 460)), picture("Dog", (0.98, 0.9, 0.78, 1)), trigger((380, 380)),
                     {"type": "AudioSource", "clip": "happy1", "playOnAwake": False}])
    dog["tag"] = "Dog"
    return ui("Feeding", [full(), picture("UISprite", (0.12, 0.28, 0.22, 0.92))], [
        title("Drag the food to the dog"),
        dog,
        ui("Happy", [centred((DOG_AT[0] + 170, DOG_AT[1] + 200), (140, 140)), picture("Heart", (1, 0.35, 0.45, 1),
                                                                                     ray=False)], active=False),
        slot("BowlSlot", FOOD_AT),
        dragged("Food", "Bowl", FOOD_AT, food, (0.95, 0.6, 0.25, 1))], active=False)


def panda():
    """The pen's two buttons; FeedingHorsePanda (in the prefab) takes their presses."""
    def big(name, label, y, on):
        # Left of the middle, above the stick: clear of the HUD's buttons on the right.
        return ui(name, [rect((0, 0.5), (0, 0.5), (200, y), (300, 130)),
                         picture("UISprite", (0.2, 0.5, 0.9, 1) if name == "Water" else (0.95, 0.55, 0.1, 1)),
                         {"type": "Button", "onClick": []}],
                  [text("Label", label, full(), 46)], active=on)
    return ui("Panda", [full()], [title("Fill the panda's water, then its food"),
                                  big("Water", "WATER", 150, False), big("Food", "FOOD", -20, False)], active=False)


def kennel(ends):
    me = KENNEL
    brush = {"type": "CleaningAnimalsHouses", "slot": me + "/BrushSlot", "canvas": "Canvas",
             "slidebar": me + "/Bar", "Particles": [GAME + "/Kennel/Dust"], "Dust": DIRT,
             "EventWait": 1.0, "MidWait": 1.0,
             "Events": [say("The kennel is spotless!")],
             "MidEvents": [active(GAME + "/Kennel/Sparkle", True)],
             "WaitEvents": [active(me, False)] + ends}
    area = ui("Dirt", [centred((0, 0), (400, 300)), trigger((400, 300)),
                       {"type": "RectAtWorldPoint", "target": GAME + "/Kennel/Dirt", "camera": KENNEL_CAMERA,
                        "worldSize": [1.5, 1.1]}])
    area["tag"] = "Dust"
    return ui("Kennel", [full()], [
        title("Scrub the kennel clean"),
        slider("Bar", (0, 330), me + "/Bar"),
        area,
        slot("BrushSlot", BRUSH_AT),
        dragged("Brush", "Brush", BRUSH_AT, brush, (0.85, 0.55, 0.3, 1), more=[
            # The rubbing, heard while the brush is on the dirt (switched on and off).
            {"type": "AudioSource", "clip": "rub", "loop": True, "playOnAwake": True, "enabled": False}])],
        active=False)


def place(name):
    dog = GAME + "/Vet/Dalmatian"
    return ui(name, [centred((0, 0), (120, 120)), trigger((120, 120)),
                     {"type": "RectAtWorldPoint", "target": dog + "/Wounds/" + name, "camera": VET_CAMERA,
                      "worldSize": [0.26, 0.22]},
                     {"type": "AnimaHurtTrigger", "HurtPlace": dog + "/Wounds/" + name,
                      "Sperete": dog + "/Ointment/" + name, "HealParticle": dog + "/Heal/" + name,
                      "Particles": dog + "/Glow/" + name}])


def vet_tool(name, sprite, color, tag, events, wait, active_=True, bandages=None):
    me = VET
    c = {"type": "AnimalHurtTreatment", "slot": me + "/" + name + "Slot", "canvas": "Canvas",
         "Help": me + "/Hints/" + name,
         "EventWait": 1.0, "Events": events, "WaitEvents": wait}
    if bandages:
        c["bandage"] = bandages
    return dragged(name, sprite, TRAY[name], c, color, tag=tag, active_=active_)


def vet(ends):
    me = VET
    dog = GAME + "/Vet/Dalmatian"
    pad = {"type": "CottonDragDrop", "slot": me + "/PadSlot", "canvas": "Canvas", "help": me + "/Hints/Pad",
           "sprite": "CottonSoaked", "slidebar": me + "/Soak",
           "events": [active(me + "/Pad", False), active(me + "/Jar", False), active(me + "/Cotton", True),
                      active(me + "/Hints/Cotton", True)]}
    jar = ui("Jar", [centred(TRAY["Jar"], (TOOL, TOOL)), picture("Jar", (0.95, 0.85, 0.55, 1), ray=False),
                     trigger((TOOL * 0.7, TOOL * 0.7))], active=False)
    jar["tag"] = "Sprete"
    # One hint a stage, shown when its tool comes out and hidden at its first drag.
    hints = [("Ice", "Hold the ice pack on each wound"), ("Pad", "Soak the cotton in the ointment jar"),
             ("Cotton", "Dab the ointment on each wound"), ("Bandage", "Lay a bandage on each wound")]
    return ui("Vet", [full()], [
        title("Treat the hurt Dalmatian"),
        ui("Hints", [full()], [dict(text(n, line, rect((0.5, 0), (0.5, 0), (0, 300), (1200, 70)), 40,
                                         color=(0.1, 0.15, 0.35, 1)), **({} if n == "Ice" else {"active": False}))
                               for n, line in hints]),
        ] + [place(n) for n in PLACES] + [
        ui("Tray", [centred((0, TRAY_Y), (920, 200)), picture("UISprite", (0.9, 0.92, 0.95, 0.85), ray=False)]),
        slot("IceSlot", TRAY["Ice"]), slot("PadSlot", TRAY["Pad"]), slot("CottonSlot", TRAY["Cotton"]),
        slot("BandageSlot", TRAY["Bandage"]),
        jar,
        slider("Soak", (0, -250), me + "/Soak", active_=False),
        vet_tool("Ice", "IcePack", (0.55, 0.8, 1, 1), "Ice",
                 [say("The swelling is going down.")],
                 [active(me + "/Ice", False), active(me + "/Pad", True), active(me + "/Jar", True),
                  active(me + "/Hints/Pad", True)]),
        dragged("Pad", "Cotton", TRAY["Pad"], pad, tag=None, active_=False),
        vet_tool("Cotton", "CottonSoaked", (1, 0.95, 0.75, 1), "Sprete", [say("The ointment is on.")],
                 [active(me + "/Cotton", False), active(me + "/Bandage", True), active(me + "/Hints/Bandage", True)],
                 active_=False),
        vet_tool("Bandage", "Bandage", (1, 1, 1, 1), None, [], [active(me, False)] + ends, active_=False,
                 bandages=[dog + "/Bandages/" + n for n in PLACES])], active=False)


def shelter(ends=None):
    """Canvas/HUD/Shelter. `ends` maps "feeding", "kennel" and "vet" to the calls added
    to those chores' last hooks."""
    ends = ends or {}
    return ui("Shelter", [full()], [feeding(ends.get("feeding", [])), panda(), kennel(ends.get("kennel", [])),
                                    vet(ends.get("vet", []))])


def add(h):
    from .. import missions  # the activities that play the chores give their ends

    hooks = missions.game_hooks("Shelter", ("feeding", "panda", "kennel", "vet"))
    h.items.append(shelter(hooks))
