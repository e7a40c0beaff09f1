"""The ball run in the amusement park, north of the coaster: a lane along +x (the
course direction) with low walls to steer round and bars at head height to duck
under, the pushed ball with its rider (a stand-in tagged "Player" with a capsule),
the finish, a short practice lane beside the start, and the test scene BallRunTest.

The ball (tagged "Box") is pushed by `BallMovement` on Run/Push; LEFT and RIGHT hold
it towards +z and -z, JUMP makes the rider's capsule short for a second. Each wall
and bar carries a `Player_hit`: the rider running into a bar costs a heart, the ball
touching a wall's volume loses at once, and the third heart loses. A loss switches
the pushes and the finish off; the finish switches the pushes off. Run and Practice
start off: switch them on, with Canvas/HUD/Controls/BallRun, to play.

The prefab's root is the lane's start, on the ground. Writes prefabs/BallRun.json,
models/games/BallRunLane.glb, BallRunPractice.glb, BallRunRider.glb and
BallRunRiderDucked.glb, scenes/BallRunTest.json."""
from ..gameplay.controls import ballrun as controls
from ..gameplay.hooks import GM, active, call, gm
from ..mesh import Mesh, Solids
from ..scene import box_collider, obj, renderer
from ..world.amusement import BALL_RUN
from . import _testscene

LENGTH, WIDTH = 58.0, 5.5
FLOOR_TOP = 0.02
START_X = 2.0
BALL = 0.45
WALL_H, RAIL_H = 0.6, 0.3
# The course: low walls leaving a way past on one side (+1: the +z side is open), and
# bars whose underside is above a ducking rider and below a standing one.
WALLS = [("Wall1", 10.0, +1), ("Wall2", 22.0, -1), ("Wall3", 34.0, +1)]
WALL_GAP = 2.0        # the open side's width
BARS = [("Bar1", 16.0), ("Bar2", 28.0), ("Bar3", 40.0)]
BAR_LOW, BAR_HIGH = 2.3, 2.6
FINISH_X, END_X = 50.0, 56.0
# The rider stands on the ball: a capsule 1.8 high, its middle 1.35 over the ball's.
RIDER_UP, RIDER_HEIGHT, RIDER_RADIUS = 1.35, 1.8, 0.3
# Pushes, as a 60 Hz frame adds them: forward speed_force x 0.02 N (about 4.5 m/s on the lane), steering 7 N.
SPEED_FORCE, STEER = 290, 7
DRAG = 1.0
HIT_TIME = 0.5
PRACTICE_Z, PRACTICE_LENGTH, PRACTICE_WIDTH = -5.0, 14.0, 3.0

PATH = "Games/BallRun"
HEARTS = ["/Canvas/HUD/Controls/BallRun/Hearts/Heart%d" % i for i in range(3)]


def wall_span(side):
    """The wall's z from and to: across the lane but for the open side's gap."""
    return (-WIDTH / 2, WIDTH / 2 - WALL_GAP) if side > 0 else (-WIDTH / 2 + WALL_GAP, WIDTH / 2)


def lane_mesh():
    m, s = Mesh(), Solids()
    m.box("amuse_pad", (LENGTH / 2, FLOOR_TOP - 0.05, 0), (LENGTH + 2, 0.1, WIDTH + 0.6))
    s.box((LENGTH / 2, FLOOR_TOP - 0.05, 0), (LENGTH + 2, 0.1, WIDTH + 0.6))
    for z in (-1, 1):
        c, size = (LENGTH / 2, FLOOR_TOP + RAIL_H / 2, z * (WIDTH / 2 + 0.15)), (LENGTH + 2, RAIL_H, 0.3)
        m.box("white", c, size)
        s.box(c, size)
    for i in range(8):  # start stripes
        m.box("dark" if i % 2 else "white", (0.6, FLOOR_TOP + 0.005, -WIDTH / 2 + (i + 0.5) * WIDTH / 8),
              (0.4, 0.01, WIDTH / 8))
    for name, x, side in WALLS:
        z0, z1 = wall_span(side)
        c, size = (x, FLOOR_TOP + WALL_H / 2, (z0 + z1) / 2), (0.6, WALL_H, z1 - z0)
        m.box("red", c, size)
        m.box("white", (x, FLOOR_TOP + WALL_H + 0.02, (z0 + z1) / 2), (0.62, 0.04, z1 - z0))
        s.box(c, size)
    for name, x in BARS:
        m.box("yellow", (x, (BAR_LOW + BAR_HIGH) / 2, 0), (0.3, BAR_HIGH - BAR_LOW, WIDTH + 0.6))
        for z in (-1, 1):
            post = (x, BAR_HIGH / 2 + 0.1, z * (WIDTH / 2 + 0.45))
            m.box("metal", post, (0.2, BAR_HIGH + 0.2, 0.2))
            s.box(post, (0.2, BAR_HIGH + 0.2, 0.2))
    # The finish: a chequered band under an arch.
    for i in range(8):
        for j in range(2):
            m.box("dark" if (i + j) % 2 else "white", (FINISH_X - 0.3 + 0.6 * j, FLOOR_TOP + 0.005,
                                                       -WIDTH / 2 + (i + 0.5) * WIDTH / 8), (0.6, 0.01, WIDTH / 8))
    for z in (-1, 1):
        post = (FINISH_X, 1.8, z * (WIDTH / 2 + 0.45))
        m.box("purple", post, (0.3, 3.6, 0.3))
        s.box(post, (0.3, 3.6, 0.3))
    m.box("purple", (FINISH_X, 3.7, 0), (0.4, 0.5, WIDTH + 1.2))
    end = (END_X, FLOOR_TOP + 0.5, 0), (0.6, 1.0, WIDTH)
    m.box("orange", *end)
    s.box(*end)
    return m, s


def practice_mesh():
    m, s = Mesh(), Solids()
    c, size = (PRACTICE_LENGTH / 2, FLOOR_TOP - 0.05, 0), (PRACTICE_LENGTH + 1, 0.1, PRACTICE_WIDTH + 0.6)
    m.box("amuse_pad", c, size)
    s.box(c, size)
    for z in (-1, 1):
        c, size = (PRACTICE_LENGTH / 2, FLOOR_TOP + RAIL_H / 2, z * (PRACTICE_WIDTH / 2 + 0.15)), \
            (PRACTICE_LENGTH + 1, RAIL_H, 0.3)
        m.box("white", c, size)
        s.box(c, size)
    for x, z in ((5.0, -0.6), (9.0, 0.6)):
        c, size = (x, FLOOR_TOP + 0.25, z), (0.5, 0.5, 1.2)
        m.box("red", c, size)
        s.box(c, size)
    c, size = (PRACTICE_LENGTH, FLOOR_TOP + 0.4, 0), (0.5, 0.8, PRACTICE_WIDTH)
    m.box("orange", c, size)
    s.box(c, size)
    return m, s


def rider_meshes():
    """The stand-in rider standing, and ducked to the short capsule."""
    out = []
    for h in (RIDER_HEIGHT, 0.78):
        m = Mesh()
        body = h - 2 * RIDER_RADIUS
        m.cylinder("blue", (0, 0, 0), RIDER_RADIUS * 0.9, max(body, 0.05), seg=12)
        m.sphere("cream", (0, h / 2 - RIDER_RADIUS * 0.9, 0), RIDER_RADIUS * 0.9, seg=12, rings=8)
        m.sphere("blue", (0, -h / 2 + RIDER_RADIUS * 0.9, 0), RIDER_RADIUS * 0.9, seg=12, rings=8)
        out.append(m)
    return out


def ball_body(out):
    standing, ducked = rider_meshes()
    ball = Mesh()
    ball.sphere("pink", (0, 0, 0), BALL, seg=16, rings=10)
    ball.sphere("white", (0, 0, 0), BALL * 1.003, seg=16, rings=10, scale=(1, 0.12, 1))
    return obj("Box", (START_X, FLOOR_TOP + BALL, 0), tag="Box", components=[
        renderer(ball.write(out, "BallRunBall", "games"), ball.materials()),
        {"type": "SphereCollider", "radius": BALL},
        {"type": "RigidBody", "mass": 1, "drag": DRAG, "constraints": ["FreezeRotation"]}], children=[
        obj("Rider", (0, RIDER_UP, 0), tag="Player", components=[
            {"type": "CapsuleCollider", "height": RIDER_HEIGHT, "radius": RIDER_RADIUS, "isTrigger": True}],
            children=[
                obj("Standing", components=[renderer(standing.write(out, "BallRunRider", "games"),
                                                     standing.materials())]),
                obj("Ducked", (0, 0, 0), active=False,
                    components=[renderer(ducked.write(out, "BallRunRiderDucked", "games"), ducked.materials())])]),
        # Follows the ball from behind; drawn over the main camera while the run is on.
        obj("Camera", (-8, 4.2, 0), (14, 90, 0), components=[
            {"type": "Camera", "fieldOfView": 55, "depth": 1, "farClipPlane": 300}])])


def hazard(name, x, size, centre_y, z, lose):
    return obj(name, (x, centre_y, z), components=[
        box_collider(size, trigger=True),
        {"type": "Player_hit", "ballmovement": "Run/Push", "time": HIT_TIME, "lose": lose}])


def lose_calls(prefix=""):
    return [active(prefix + "Run/Finish", False), active(prefix + "Run/Push", False)]


def finish_calls(prefix=""):
    return [active(prefix + "Run/Push", False)]


def wall_gap_middle(side):
    """The z of the middle of the way past a wall."""
    return side * (WIDTH / 2 - WALL_GAP / 2)


# A coin in each wall's way past, at the rider's middle: steering round the wall takes it.
COIN_UP = 1.4


def coins():
    return obj("Coins", children=[
        {"prefab": "Coin", "name": "Coin%d" % i, "position": [x, round(FLOOR_TOP + BALL + COIN_UP, 3),
                                                             wall_gap_middle(side)]}
        for i, (_, x, side) in enumerate(WALLS)])


def run(out):
    duck = [active("Run/Box/Rider/Standing", False), active("Run/Box/Rider/Ducked", True)]
    stand = [active("Run/Box/Rider/Standing", True), active("Run/Box/Rider/Ducked", False)]
    hazards = []
    for name, x, side in WALLS:
        z0, z1 = wall_span(side)
        # A little bigger than the wall itself: the ball touches the volume first.
        hazards.append(hazard(name, x, (0.8, WALL_H + 0.2, z1 - z0 + 0.2), FLOOR_TOP + (WALL_H + 0.2) / 2,
                              (z0 + z1) / 2, lose_calls()))
    for name, x in BARS:
        hazards.append(hazard(name, x, (0.3, BAR_HIGH - BAR_LOW, WIDTH), (BAR_LOW + BAR_HIGH) / 2, 0, lose_calls()))
    return obj("Run", active=False, children=[
        obj("Push", components=[{"type": "BallMovement", "box": "Run/Box", "player": "Run/Box/Rider",
                                 "speed_force": SPEED_FORCE, "left_Move": STEER, "right_move": -STEER,
                                 "heart": HEARTS, "jump_button": "/Canvas/HUD/Controls/BallRun/Jump",
                                 "before": duck, "after": stand}]),
        ball_body(out),
        obj("Hazards", children=hazards),
        coins(),
        obj("Finish", (FINISH_X, 1.5, 0), components=[
            box_collider((0.6, 3.0, WIDTH), trigger=True),
            {"type": "OnTriggerEnterEvent", "OnEnemyEnter": finish_calls()}])])


def practice(out):
    m, s = practice_mesh()
    ball = Mesh()
    ball.sphere("cyan", (0, 0, 0), 0.35, seg=14, rings=8)
    return obj("Practice", (0, 0, PRACTICE_Z), active=False, children=[
        obj("Lane", components=[renderer(m.write(out, "BallRunPractice", "games"), m.materials()), s.component()]),
        obj("Push", components=[{"type": "OtherBallMovement", "box": "Practice/Box", "speed_force": 250,
                                 "left_Move": STEER, "right_move": -STEER}]),
        obj("Box", (1.5, FLOOR_TOP + 0.35, 0), tag="Box", components=[
            renderer(ball.write(out, "BallRunPracticeBall", "games"), ball.materials()),
            {"type": "SphereCollider", "radius": 0.35},
            {"type": "RigidBody", "mass": 1, "drag": DRAG, "constraints": ["FreezeRotation"]}])])


def ball_run(out):
    m, s = lane_mesh()
    return obj("BallRun", children=[
        obj("Lane", components=[renderer(m.write(out, "BallRunLane", "games"), m.materials()), s.component()]),
        run(out), practice(out)])


HOOKS = ("finished", "lost")


def placed():
    """The lane in the gameplay scene, north of the coaster, idle until the activity that
    plays it (its "games" entry, gameplay/missions.py) starts it; that activity's calls
    for `finished` are made as the rider crosses the finish, those for `lost` as the run
    is lost (the third heart or the ball on a wall)."""
    from ..gameplay import missions  # the activities name the games they play

    hooks = missions.game_hooks("BallRun", HOOKS)
    instance = {"prefab": "BallRun", "position": list(BALL_RUN)}
    prefix = "/" + PATH + "/"
    overrides = []
    if hooks.get("lost"):
        overrides += [{"path": "Run/Hazards/" + name, "component": "Player_hit",
                       "fields": {"lose": lose_calls(prefix) + hooks["lost"]}} for name in hazard_names()]
    if hooks.get("finished"):
        overrides.append({"path": "Run/Finish", "component": "OnTriggerEnterEvent",
                          "fields": {"OnEnemyEnter": finish_calls(prefix) + hooks["finished"]}})
    if overrides:
        instance["overrides"] = overrides
    return [instance]


def hazard_names():
    return [w[0] for w in WALLS] + [b[0] for b in BARS]


# ---- played in an activity of the gameplay scene (paths from the scene root) ----
IN_PLAY = "/" + PATH
CONTROLS = "/Canvas/HUD/Controls/BallRun"


def play_calls():
    """The run started: the kid steps off (the ball's rider stands in, the ball's camera
    draws over the main one), the pushes, the hazards, the coins and the controls on."""
    return [call("/" + GM, "GameManager", "playerActive", False), active(IN_PLAY + "/Run", True),
            active(CONTROLS, True)]


def put_away_calls(exit_to):
    """The run over: its controls and the run (with its camera) off, the kid back at
    `exit_to`."""
    return [active(CONTROLS, False), active(IN_PLAY + "/Run", False),
            call("/" + GM, "GameManager", "playerActive", True),
            call("/" + GM, "GameManager", "PlayerPositionAndRotation", exit_to)]


def test_scene():
    prefix = PATH + "/"
    overrides = [{"path": "Run/Hazards/" + name, "component": "Player_hit",
                  "fields": {"lose": lose_calls(prefix) + [gm("GameOver")]}}
                 for name in hazard_names()]
    overrides.append({"path": "Run/Finish", "component": "OnTriggerEnterEvent",
                      "fields": {"OnEnemyEnter": finish_calls(prefix) + [gm("ActivityCompleted", 1)]}})
    games = obj("Games", children=[{"prefab": "BallRun", "overrides": overrides}])
    start = [active(prefix + "Run", True), active(prefix + "Practice", True),
             active("Canvas/HUD/Controls/BallRun", True)]
    return _testscene.scene("BallRunTest", [_testscene.ground(), games], start, controls)


def build(out):
    out.json("prefabs/BallRun.json", {"about": [
        "The ball run's game. Generated by scripts/content/games/ballrun.py; edit that, not this file.",
        "The root is the lane's start on the ground, the course along +x. Run and Practice start off: switch",
        "them on, with Canvas/HUD/Controls/BallRun, to play."],
        "root": ball_run(out)})
    out.json("scenes/BallRunTest.json", test_scene())
