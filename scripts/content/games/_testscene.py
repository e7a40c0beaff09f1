"""A game's test scene around its prefab: the gameplay spine cut down to what a game
needs (the services, the gameplay manager with its panels, the activity sequencer and
ten activities) and a canvas whose HUD holds only this game's controls, at the same
paths as in the gameplay scene, so the prefab's "/Canvas/HUD/..." references resolve
in both. Whichever activity the stored level picks runs `start` when it opens: the
game's hooks that switch on its camera, controls and objects, as the missions will.

Not a game module itself (its name starts with _), so it is not run on its own."""
from ..gameplay import panels
from ..gameplay.hooks import gm
from ..gameplay.hud import Hud
from ..gameplay.ui import full, rect, text, ui


def timer():
    """The HUD's countdown label, as the gameplay HUD has it (Canvas/HUD/Timer/Text)."""
    return ui("Timer", [rect((0.5, 1), (0.5, 1), (0, -90), (300, 110)),
                        {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0.6, 0.1, 0.1, 0.75]}],
              [text("Text", "1:0", full(), 60, color=(1, 1, 1, 1))], active=False)


def canvas(control_module, more_controls=(), more_items=(), shared_controls=()):
    h = Hud()
    control_module.add(h)
    hud = ui("HUD", [full(), {"type": "CanvasGroup"}],
             [ui("Controls", [full()], list(shared_controls) + h.controls + list(more_controls)), timer()] +
             h.items + list(more_items))
    return {"name": "Canvas", "layer": "UI",
            "components": [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                            "matchWidthOrHeight": 1}],
            "children": [hud] + h.panels + panels.panels() + [panels.fade(), panels.loading()]}


# What the gameplay manager is given in a test scene with the kids in it (`walking`):
# the kids, GO and the cash label, at their gameplay paths.
WALKING_MANAGER = {"Boy": "Players/Boy", "Girl": "Players/Girl", "ActivePlayer": "Players/Boy",
                   "ActionButton": "Canvas/HUD/Controls/Action", "GamePlayEarnings": "Canvas/HUD/CashBar/Cash"}


def walking(at, yaw=0.0):
    """The kids (the chosen one shown by the activity's start), standing at `at` facing
    `yaw`, with the gameplay scene's main camera following them, and the HUD's shared
    controls (the stick, JUMP, FLY, GO; under the game's, as in the gameplay scene) and
    cash bar: for a test scene played on foot. Returns (objects, shared_controls, more_items).
    The kids come without their fight's kit: there is no fight here for it to name."""
    from ..gameplay import fights, hud
    from ..gameplay.scene import camera, player
    fight_kit = {c["type"] for c in fights.kid_components("Players/Boy")}
    kids = []
    for who in ("Boy", "Girl"):
        kid = player(who)
        kid["components"] = [c for c in kid["components"] if c["type"] not in fight_kit]
        kid["position"] = list(at)
        if yaw:
            kid["rotation"] = [0, yaw, 0]
        kids.append(kid)
    return ([camera(), {"name": "Players", "children": kids}], hud.shared_controls(), [hud.cash_bar()])


def spine(start, manager=None):
    services = {"name": "Services", "children": [
        {"name": "Music", "components": [{"type": "AudioSource", "loop": True, "playOnAwake": False},
                                         {"type": "soundHandler", "bgAudio": "Services/Music",
                                          "GamePlaySound": "gameplay_music"}]},
        # The log on, so a test run's dump holds the game's lines.
        {"name": "Ads", "components": [{"type": "AdsManager", "EnableTestIds": True, "ShowDebugLogs": True}]},
        {"name": "Analytics", "components": [{"type": "GAScript"}]}]}
    game_root = {"name": "GameRoot", "children": [
        {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
        {"name": "GameManager", "components": [
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "GameManager", "TaskPanel": "Canvas/TaskPanel", "LevelFailPanel": "Canvas/LevelFailPanel",
             "LevelCompletePanel": "Canvas/LevelCompletePanel", "PausePanel": "Canvas/PausePanel",
             "loading": "Canvas/Loading", "skipPanel": "Canvas/SkipPanel", "Fade": "Canvas/Fade",
             "ObjectivePanel": "Canvas/ObjectivePanel", "CutsceneSkipPanel": "Canvas/CutsceneSkipPanel",
             "RewardPanel": "Canvas/RewardPanel", "LevelTaskText": "Canvas/TaskPanel/Window/TaskText",
             "audioSource": "GameRoot/GameManager", **(manager or {})}]},
        {"name": "ActivityManager", "components": [{"type": "ActivityManager", "Activities": "Activities"}]}]}
    activities = {"name": "Activities", "children": [
        {"name": "Activity%d" % i, "components": [{"type": "Activity", "OnInit": start,
                                                    "OnComplete": [gm("ActivityCompleted", 1)],
                                                    "OnFailed": [gm("GameOver")]}]} for i in range(10)]}
    return [services, game_root, activities]


def sun():
    return {"name": "Sun", "rotation": [48, -35, 0],
            "components": [{"type": "Light", "color": [1, 0.96, 0.88, 1], "intensity": 1.05}]}


def ground(size=120):
    return {"name": "Ground", "layer": 8, "position": [0, -0.5, 0], "scale": [size, 1, size], "components": [
        {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"color": [0.36, 0.6, 0.27, 1]}]},
        {"type": "BoxCollider", "size": [1, 1, 1]}]}


def scene(name, objects, start, control_module, more_controls=(), more_items=(), manager=None, shared_controls=()):
    """The test scene `name`: `objects` (the game's), the spine (the gameplay manager given
    `manager`'s fields as well), the canvas."""
    return {"scene": name, "objects": [sun()] + list(objects) + spine(start, manager) +
            [canvas(control_module, more_controls, more_items, shared_controls)]}
