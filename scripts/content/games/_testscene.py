"""A game's test scene around its prefab: the gameplay spine cut down to what a game
needs (the services, the gameplay manager with its panels, the activity sequencer and
ten activities) and a canvas whose HUD holds only this game's controls, at the same
paths as in the gameplay scene, so the prefab's "/Canvas/HUD/..." references resolve
in both. Whichever activity the stored level picks runs `start` when it opens: the
game's hooks that switch on its camera, controls and objects, as the missions will.

Not a game module itself (its name starts with _), so it is not run on its own."""
import json
import os

from ..gameplay import panels
from ..gameplay.hooks import gm
from ..gameplay.hud import Hud
from ..gameplay.ui import full, rect, text, ui


def timer():
    """The HUD's countdown label, as the gameplay HUD has it (Canvas/HUD/Timer/Text)."""
    return ui("Timer", [rect((0.5, 1), (0.5, 1), (0, -90), (300, 110)),
                        {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "color": [0.6, 0.1, 0.1, 0.75]}],
              [text("Text", "1:0", full(), 60, color=(1, 1, 1, 1))], active=False)


def canvas(control_module, more_controls=(), more_items=(), shared_controls=(), dialogue=False):
    h = Hud()
    control_module.add(h)
    hud = ui("HUD", [full(), {"type": "CanvasGroup"}],
             [ui("Controls", [full()], list(shared_controls) + h.controls + list(more_controls)), timer()] +
             h.items + list(more_items))
    return {"name": "Canvas", "layer": "UI",
            "components": [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                            "matchWidthOrHeight": 1}],
            "children": [hud] + ([panels.dialogue()] if dialogue else []) + h.panels + panels.panels() +
                        [panels.fade(), panels.loading()]}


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


SPLASH = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "scenes", "Splash.json")


def ad_screen():
    """The house ads on screen, as the splash scene's ad service carries them for the
    whole game (the ad card with its close button, the banners, "Loading ad..."), put
    under this scene's ad service at Services/Ads/AdOverlay: for a test scene whose runs
    watch a video to its end or close it early by touch. Read from the splash scene, so
    there is one of it."""
    with open(SPLASH) as f:
        splash = json.load(f)
    ads = next(o for o in splash["objects"] if o.get("name") == "AdsManager")
    overlay = next(c for c in ads["children"] if c.get("name") == "AdOverlay")
    return json.loads(json.dumps(overlay).replace('"AdsManager/AdOverlay', '"Services/Ads/AdOverlay'))


def spine(start, manager=None, ads_on_screen=False):
    ads = {"name": "Ads", "components": [{"type": "AdsManager", "EnableTestIds": True, "ShowDebugLogs": True}]}
    if ads_on_screen:
        ads["components"][0]["loadingPanel"] = "Services/Ads/AdOverlay/AdLoading"
        ads["children"] = [ad_screen()]
    services = {"name": "Services", "children": [
        {"name": "Music", "components": [{"type": "AudioSource", "loop": True, "playOnAwake": False},
                                         {"type": "soundHandler", "bgAudio": "Services/Music",
                                          "GamePlaySound": "gameplay_music"}]},
        # The log on, so a test run's dump holds the game's lines.
        ads,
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


def scene(name, objects, start, control_module, more_controls=(), more_items=(), manager=None, shared_controls=(),
          dialogue=False, ads_on_screen=False):
    """The test scene `name`: `objects` (the game's), the spine (the gameplay manager given
    `manager`'s fields as well; the ads on screen when `ads_on_screen`), the canvas (with
    the dialogue box at Canvas/DialogueBox when `dialogue`)."""
    return {"scene": name, "objects": [sun()] + list(objects) + spine(start, manager, ads_on_screen) +
            [canvas(control_module, more_controls, more_items, shared_controls, dialogue)]}
