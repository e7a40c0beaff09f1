"""The water park's ride and shop: a slide ridden in a ring or boat, and the shop that
sells them. Writes prefabs/WaterSlide.json (the ride of one slide), prefabs/RingShop.json
(the showroom by the entrance), their meshes and scenes/WaterParkTest.json.

The ride: the boarding volume at the top (`PlayerSlide`) offers SLIDE; the kid is seated
in the tube, and the second press lets the sliding body go. The body is held on the
slide's curve (`PathHold`), carrying the tube and its seven lane anchors across the
trough; LEFT and RIGHT and the "SlideMove" volumes move the tube between them
(`TubeController`); `SlideRing` shows the ring, duck ring or boat bought in the shop.
The coins and the pool's arrival volume (`SlideEnd`) belong to the ride's group, which
the start switches on, so a kid walking or riding the slide another way never arrives.
Past the curve's end the body falls free into the pool; the arrival stops it there."""
import math

from ..gameplay import hud, panels
from ..gameplay.scene import camera as gameplay_camera, player, services
from ..gameplay.controls import waterpark as controls
from ..gameplay.hooks import active, call, gm
from .. import places
from ..mesh import Mesh
from ..scene import box_collider, obj, renderer
from ..world import waterpark as park
from . import _testscene

MODELS = ("Ring", "DuckRing", "Boat")
PRICES = [300, 300, 600]
LANES = 7
LANE_SPACING = 0.22
PIPE_RADIUS = 0.9
RIDE_DROP = 0.55     # the body rides this far below the pipe's middle, in the trough
RIDE_FRICTION = 0.05
SELECT_EVENT_TIME = 1.0
COIN_CASH = 10       # each coin on the way down
DIALOGUE = "Hold on tight! Tap SLIDE to go, LEFT and RIGHT to steer."
# The test scene's slide, from its top (the prefab's root): down and round into the pool.
TEST_PIPE = [(0, 0, 0), (0, -1.2, 5), (1.5, -2.6, 11), (0, -3.6, 17), (-1.2, -4.1, 22), (0, -4.4, 26.5)]
TEST_TOP = (0, 5.6, 20)


def ring_mesh(kind):
    m = Mesh()
    if kind == "Ring":
        m.cylinder("red", (0, 0, 0), 0.55, 0.22, seg=20)
        m.cylinder("white", (0, 0.005, 0), 0.56, 0.1, seg=20)
    elif kind == "DuckRing":
        m.cylinder("yellow", (0, 0, 0), 0.55, 0.22, seg=20)
        m.sphere("yellow", (0, 0.3, 0.5), 0.2)
        m.box("orange", (0, 0.28, 0.72), (0.12, 0.06, 0.16))
    else:
        m.box("blue", (0, 0, 0), (1.0, 0.3, 1.6))
        m.box("white", (0, 0.2, 0), (1.04, 0.1, 1.64))
    return m


def model_meshes(out):
    """The three models' meshes, written once: (mesh name, materials) by model."""
    meshes = {}
    for kind in MODELS:
        m = ring_mesh(kind)
        meshes[kind] = (m.write(out, "Slide" + kind, "games"), m.materials())
    return meshes


def model_objects(meshes, active_index=None):
    return [obj(kind, active=(i == active_index), components=[renderer(*meshes[kind])])
            for i, kind in enumerate(MODELS)]


def lane_anchor(i):
    x = (i - (LANES - 1) / 2) * LANE_SPACING
    # Up the trough's side a little, tilted with it.
    y = PIPE_RADIUS - (PIPE_RADIUS ** 2 - x * x) ** 0.5
    roll = -57.2958 * (x / PIPE_RADIUS)
    return obj("Lane%d" % i, (x, y, 0), (0, 0, roll))


def water_flow(out, name, mesh_name, x0, z0, x1, z1, y, speed):
    """Flowing water over a rectangle at height y."""
    m = Mesh()
    m.flat("water", x0, z0, x1, z1, y)
    return obj(name, components=[renderer(m.write(out, mesh_name, "games"), m.materials(), shadows=False),
                                 {"type": "WaterFlow", "speed": speed}])


def flat_direction(a, b):
    """The level direction from a to b."""
    dx, dz = b[0] - a[0], b[2] - a[2]
    d = math.hypot(dx, dz)
    return (dx / d, 0, dz / d)


def along(p, direction, distance, up):
    return (p[0] + direction[0] * distance, p[1] + up, p[2] + direction[2] * distance)


def slide_water(out, name, pipe):
    """The water running down the trough: a ribbon along the pipe's bottom that flows."""
    path = park.catmull(list(pipe), 10)
    m = Mesh()
    for i in range(len(path) - 1):
        a, b = path[i], path[i + 1]
        d = flat_direction(a, b)
        side = (d[2] * 0.35, 0, -d[0] * 0.35)
        y = -PIPE_RADIUS + 0.04
        m.quad("water", (a[0] - side[0], a[1] + y, a[2] - side[2]), (b[0] - side[0], b[1] + y, b[2] - side[2]),
               (b[0] + side[0], b[1] + y, b[2] + side[2]), (a[0] + side[0], a[1] + y, a[2] + side[2]), (0, 1, 0))
    return obj("SlideWater", components=[renderer(m.write(out, name + "Water", "games"), m.materials(), False),
                                         {"type": "WaterFlow", "speed": 1}])


def ride(out, meshes, name, pipe, top=None, main_camera="/Main Camera"):
    """The ride of one slide whose pipe runs through `pipe` (the root at its first point);
    `top`: where its boarding volume stands and its size (else just behind the pipe's
    mouth)."""
    points = [(p[0], p[1] - RIDE_DROP, p[2]) for p in pipe]
    curve = obj("Curve", children=[obj("P%d" % i, p) for i, p in enumerate(points)])
    tube = obj("Tube", components=[
        {"type": "SphereCollider", "radius": 0.5, "isTrigger": True},
        {"type": "TubeController", "_trans": ["Body/Lane%d" % i for i in range(LANES)], "speed": 10,
         "LeftButton": controls.SLIDE_CONTROLS + "/Left", "RightButton": controls.SLIDE_CONTROLS + "/Right"},
        {"type": "SlideRing", "rings": ["Body/Tube/" + k for k in MODELS]}],
        children=[obj("Seat", (0, 0.35, -0.1))] + model_objects(meshes))
    camera = obj("RideCamera", (0, 2.6, -5.5), (16, 0, 0), active=False,
                 components=[{"type": "Camera", "fieldOfView": 65, "depth": 2, "farClipPlane": 400}])
    body = obj("Body", points[0], active=False, components=[
        {"type": "RigidBody", "isKinematic": True, "mass": 60, "constraints": ["FreezeRotation"]},
        {"type": "PathHold", "path": "Curve", "friction": RIDE_FRICTION, "maxSpeed": 14}],
        children=[tube, camera] + [lane_anchor(i) for i in range(LANES)])
    # "SlideMove" volumes across the trough at the bends.
    moves = []
    for i in (2, 4):
        p = pipe[i]
        moves.append(obj("SlideMove%d" % i, p, tag="SlideMove",
                         components=[box_collider((2.4, 2.4, 1.0), trigger=True)]))
    # Coins along the trough, and the pool's arrival, switched on with the ride.
    coins = []
    for i in range(1, len(points) - 1):
        a, b = points[i], points[i + 1]
        for t in (0.0, 0.5):
            p = tuple(a[k] + (b[k] - a[k]) * t for k in range(3))
            coins.append(obj("Coin%d" % len(coins), (p[0], p[1] + 0.6, p[2]), children=[
                obj("Disc", components=[{"type": "MeshRenderer", "mesh": "Cylinder",
                                         "materials": [{"color": [0.98, 0.78, 0.15, 1]}]}],
                    scale=(0.35, 0.04, 0.35), rotation=(90, 0, 0))],
                components=[{"type": "SphereCollider", "radius": 0.6, "isTrigger": True},
                            {"type": "PickupItem", "particle": "Ride/CoinSparkle", "Ydistance": 0.3,
                             "CoinsCash": COIN_CASH}]))
    end, out_dir = points[-1], flat_direction(points[-2], points[-1])
    arrive = obj("End", along(end, out_dir, 1.5, 0.6), components=[
        box_collider((4, 3, 3), trigger=True),
        {"type": "SlideEnd", "primary": main_camera, "Secondary": "Body/RideCamera",
         "SlideControls": controls.SLIDE_CONTROLS, "splash": "Body/Splash", "splash1": "Ride/PoolSplash",
         "EndSlide": [call("Body", "RigidBody", "SetKinematic", True), active("Ride/EndSplash", True)]}])
    splash_at_end = obj("EndSplash", along(end, out_dir, 2.5, 0.4), active=False, components=[
        {"type": "ParticleSystem", "preset": "Splash", "playOnAwake": True, "loop": "Loop", "rateScale": 2}])
    pool_splash = obj("PoolSplash", (end[0], end[1] + 0.3, end[2]), components=[
        {"type": "ParticleSystem", "preset": "Splash", "playOnAwake": True, "loop": "Loop"}])
    sparkle = obj("CoinSparkle", active=False, components=[
        {"type": "ParticleSystem", "preset": "Coins", "playOnAwake": True, "loop": "Once"}])
    ride_group = obj("Ride", active=False, children=[obj("Coins", children=coins), arrive, splash_at_end,
                                                      pool_splash, sparkle])
    body["children"].append(obj("Splash", (0, 0.2, -0.7), active=False, components=[
        {"type": "ParticleSystem", "preset": "Splash", "playOnAwake": True, "loop": "Loop"}]))
    # The boarding volume stands on the top's floor, just behind the pipe's mouth.
    top_at, top_size = top or (along(pipe[0], flat_direction(pipe[0], pipe[1]), -2.2, 1.45), (3.0, 2.5, 3.4))
    top = obj("Top", top_at, components=[
        box_collider(top_size, trigger=True),
        {"type": "PlayerSlide", "SlideButton": controls.SLIDE_BUTTON, "splash": "Body/Splash",
         "Tube": "Body/Tube", "Coins": "Ride",
         "primary": main_camera, "Secondary": "Body/RideCamera", "SlideControls": controls.SLIDE_CONTROLS,
         "Dialogue": DIALOGUE}])
    return [curve, body, top, ride_group, slide_water(out, name, pipe)] + moves


def slide1_pipe():
    """The world's Slide 1 from its top, in the zone's coordinates less its first point."""
    points = park.slide1_points()
    return [tuple(p[k] - points[0][k] for k in range(3)) for p in points]


def slide1_top():
    o, p = places.origin("WaterPark"), park.slide1_points()[0]
    return tuple(o[k] + p[k] for k in range(3))


def slide1_boarding():
    """Slide 1 is boarded anywhere on the tower's top (from the pipe's first point)."""
    o, p, t = places.origin("WaterPark"), park.slide1_points()[0], places.at("WaterPark/TowerTop")
    return (tuple(round(t[k] - o[k] - p[k] + (1.05 if k == 1 else 0), 3) for k in range(3)), (4.2, 2.5, 4.2))


def write_slide(out, meshes, name, pipe, top=None):
    out.json("prefabs/%s.json" % name, {"about": [
        "One water slide's ride. Generated by scripts/content/games/waterpark.py; edit that, not this file.",
        "The root is the top of the slide's pipe."], "root": obj(name, children=ride(out, meshes, name, pipe, top))})


def shop(out, meshes, spacing=3.0, camera="ShopCamera"):
    """The showroom: the three models on plinths in a row along +x, a view in front of
    each (-z), confetti over each; the screen is the HUD's RingShop."""
    plinth = Mesh()
    for i in range(len(MODELS)):
        plinth.cylinder("white", (i * spacing, 0.3, 0), 0.9, 0.6, seg=20)
    models = model_objects(meshes, active_index=0)
    for i, m in enumerate(models):
        m["position"] = [i * spacing, 0.85, 0]
    ui = controls.SHOP
    return obj("RingShop", children=[
        obj("Plinths", components=[renderer(plinth.write(out, "RingShopPlinths", "games"), plinth.materials())]),
        obj("Models", children=models),
        obj("Views", children=[obj("View%d" % i, (i * spacing, 2.2, -4.5), (14, 0, 0)) for i in range(len(MODELS))]),
        obj("Confetti", children=[obj("Confetti%d" % i, (i * spacing, 2.5, 0), active=False, components=[
            {"type": "ParticleSystem", "preset": "Confetti", "playOnAwake": True, "loop": "Loop"}])
            for i in range(len(MODELS))]),
        obj(camera, (0, 2.2, -4.5), (14, 0, 0), active=False, components=[
            {"type": "Camera", "fieldOfView": 50, "depth": 2}, {"type": "cameraMove", "trasitionSpeed": 3}]),
        obj("Shop", active=False, components=[{"type": "SlideRingsAndBoatSelection",
                                 "RingsAndBoat": ["Models/" + k for k in MODELS], "Price": ui + "/PricePanel/Price",
                                 "prices": PRICES, "lockImg": ui + "/Lock", "buyBtn": ui + "/Buy",
                                 "SelectBtn": ui + "/Select", "Left": ui + "/Left", "Right": ui + "/Right",
                                 "PricePnl": ui + "/PricePanel", "AlertPanel": ui + "/Alert",
                                 "cameraView": camera, "Views": ["Views/View%d" % i for i in range(len(MODELS))],
                                 "Confetti": ["Confetti/Confetti%d" % i for i in range(len(MODELS))],
                                 "eventtime": SELECT_EVENT_TIME,
                                 "SelectEvent": [call("/GameRoot/DialogueManager", "DialogueManager", "LoadDialogue",
                                                      "Good choice! Now to the slide.")],
                                 # The shop closes: its screen and camera go, the model goes to the tube.
                                 "WaitEvent": [active(ui, False), active(camera, False)]}])])


def open_shop(path="/Games/RingShop"):
    """The calls that open the shop placed at `path`: its screen, camera and showroom."""
    return [active(controls.SHOP, True), active(path + "/ShopCamera", True), active(path + "/Shop", True)]


def write_shop(out, meshes):
    out.json("prefabs/RingShop.json", {"about": [
        "The water park's ring and boat shop. Generated by scripts/content/games/waterpark.py; edit that, not this file.",
        "The root is the first model's plinth; the views look at the row from -z. It opens with Shop, ShopCamera",
        "and /Canvas/HUD/RingShop switched on (open_shop())."], "root": shop(out, meshes)})


def test_scene(out):
    """WaterParkTest: the shop beside the kid's start, a ramp up to the slide's top, the
    slide down into a pool."""
    kids = [player(who) for who in ("Boy", "Girl")]
    for kid in kids:
        kid["position"] = [0, 1, 0]
        # No fight here: the kids walk, jump and ride.
        kid["components"] = [c for c in kid["components"]
                             if c["type"] not in ("KickController", "ObjectInteractionController")]
    pipe_world = [tuple(TEST_TOP[k] + p[k] for k in range(3)) for p in TEST_PIPE]
    slide_obj = park.slide(out, "TestSlide", park.catmull(pipe_world, 10), "slide1")
    top_floor = TEST_TOP[1] - PIPE_RADIUS
    solids = Mesh()
    solids.box("tile", (0, top_floor - 0.15, TEST_TOP[2] - 4), (4, 0.3, 8))
    solids.beam("wood_light", (0, 0, 2), (0, top_floor - 0.02, TEST_TOP[2] - 8), (3, 0.1))
    pool_z, pool_y = pipe_world[-1][2] + 6, 0.8
    solids.flat("pool_floor", -7, pool_z - 7, 7, pool_z + 7, 0.02)
    ground = _testscene.ground(160)
    ground["layer"] = 8
    walkway = obj("Walkway", layer=8, components=[
        renderer(solids.write(out, "WaterParkTestWalkway", "games"), solids.materials()),
        box_collider((4, 0.3, 8), (0, top_floor - 0.15, TEST_TOP[2] - 4))], children=[
        ramp(top_floor, 2, TEST_TOP[2] - 8)])
    water = obj("Water", children=[
        water_flow(out, "PoolWater", "WaterParkTestPool", -7, pool_z - 7, 7, pool_z + 7, pool_y, 0.2)])
    slide = {"prefab": "WaterSlide", "position": list(TEST_TOP)}
    shop_place = {"prefab": "RingShop", "position": [-8, 0, 4]}
    view = gameplay_camera()
    view["position"] = [0, 3, -5]
    root = {"name": "GameRoot", "children": [
        {"name": "GameManager", "components": [
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "GameManager", "TaskPanel": "Canvas/TaskPanel", "LevelFailPanel": "Canvas/LevelFailPanel",
             "LevelCompletePanel": "Canvas/LevelCompletePanel", "PausePanel": "Canvas/PausePanel",
             "loading": "Canvas/Loading", "Fade": "Canvas/Fade", "Boy": "Players/Boy", "Girl": "Players/Girl",
             "ActivePlayer": "Players/Boy", "AudioButton": "Canvas/HUD/Sound",
             "GamePlayEarnings": "Canvas/HUD/CashBar/Cash", "audioSource": "GameRoot/GameManager"}]},
        {"name": "ActivityManager", "components": [{"type": "ActivityManager", "Activities": "Activities"}]},
        {"name": "TimelineManager", "components": [
            {"type": "TimelineManager", "Fade": ["Canvas/HUD", "Canvas/HUD/SlideControls", "Canvas/HUD/Controls"]}]},
        {"name": "DialogueManager", "components": [
            {"type": "DialogueManager", "Dialogue": "Canvas/DialogueBox/Text", "DialoguePanel": "Canvas/DialogueBox"}]}]}
    # Whichever activity opens picks the kid in play (after the ride's parts started) and
    # opens the shop.
    start = [gm("Active_Player")] + open_shop("Games/RingShop")
    activities = {"name": "Activities", "children": [
        {"name": "Activity%d" % i, "components": [{"type": "Activity", "OnInit": start, "OnInitDelayTimer": 0.2,
                                                    "OnComplete": [gm("ActivityCompleted", 1)],
                                                    "OnFailed": [gm("GameOver")]}]} for i in range(10)]}
    game_panels = []
    canvas = {"name": "Canvas", "layer": "UI",
              "components": [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize",
                              "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}],
              "children": [hud.build([controls], game_panels), panels.dialogue()] + game_panels + panels.panels() +
              [panels.fade(), panels.loading()]}
    out.json("scenes/WaterParkTest.json", {"scene": "WaterParkTest", "objects": [
        _testscene.sun(), view, ground, walkway, slide_obj, water,
        {"name": "Players", "components": [{"type": "CurrentPlayerActive"}], "children": kids},
        {"name": "Games", "children": [slide, shop_place]},
        services(), root, activities, canvas]})


def ramp(top, z0, z1):
    """The walkway's ramp from the ground at z0 up to the platform (`top`) at z1."""
    length = math.hypot(top, z1 - z0)
    angle = -math.degrees(math.atan2(top, z1 - z0))
    return obj("Ramp", (0, top / 2 - 0.05, (z0 + z1) / 2), (angle, 0, 0), layer=8,
               components=[box_collider((3, 0.1, length))])


# The shop's row west of the entrance, turned to face into the park, and its booth
# (GO opens it) in front of the middle model; off the ways through the gate.
SHOP_AT = (-20, 0, -27)      # the zone's coordinates
SHOP_SPACING = 3.0


def placed():
    """The world's Slide 1 ride on the tower and the shop by the entrance; idle until used."""
    o = places.origin("WaterPark")
    shop_at = tuple(o[k] + SHOP_AT[k] for k in range(3))
    booth = obj("RingShopBooth", places.at("WaterPark/RingShop"), components=[
        box_collider((4, 2.5, 3), trigger=True),
        {"type": "TriggerEvent", "actionbtn": "/Canvas/HUD/Controls/Action", "TriggerEvents": open_shop()}])
    from ..gameplay import missions  # an activity may give the ride's start calls of its own

    slide1 = {"prefab": "WaterSlide1", "position": [round(x, 3) for x in slide1_top()]}
    hooks = missions.game_hooks("WaterSlide1", ("OnSlide",))
    if hooks:
        slide1["overrides"] = [{"path": "Top", "component": "PlayerSlide", "fields": hooks}]
    return [slide1,
            {"prefab": "RingShop", "position": [round(x, 3) for x in shop_at], "rotation": [0, 180, 0]}, booth]


def build(out):
    meshes = model_meshes(out)
    write_slide(out, meshes, "WaterSlide", TEST_PIPE)
    write_slide(out, meshes, "WaterSlide1", slide1_pipe(), slide1_boarding())
    write_shop(out, meshes)
    test_scene(out)
