"""The gameplay scene, assets/scenes/GamePlay.json: the cameras, the world, both
players, the cutscene objects, the ten activities, the services, the managers and the
canvas."""
from ..characters import wardrobe
from . import fights, hud, kids as kid_modules, missions, panels
from .. import discover, games
from .hooks import TM

# The players sit on their own layer so the ground probe and the camera's collision ray
# never meet their own capsule.
PLAYER_LAYER = 10
GROUND_MASK = (1 << 8) | (1 << 9) | 1   # walkable floors, climbable buildings, solid props
SPAWN = [0, 1, -14]                      # World/PlayerSpawn


def player(prefab, fight=fights.GAMEPLAY_FIGHT):
    """A character prefab at the world's spawn with the third-person kit (walk, run,
    jump), flight and climbing, driven by the one main camera, and its fight's kicks,
    punches and pulls (`fight`: where the fight is)."""
    return {"prefab": prefab, "name": prefab, "active": False, "layer": PLAYER_LAYER, "position": SPAWN,
            "overrides": wardrobe.changes(prefab),
            "components": [
                {"type": "BehaviourManager", "orbitCamera": "Main Camera", "turnSmoothing": 0.2,
                 # the pivot is 1 above the feet
                 "groundCheckOffset": [0, -1, 0], "groundCheckRadius": 0.25, "groundCheckDistance": 0.2,
                 "groundMask": GROUND_MASK},
                {"type": "WalkBehaviour", "moveSpeed": 5, "sprintSpeed": 8, "jumpHeight": 1.3},
                {"type": "FlyBehaviour", "flySpeed": 4, "flyDrag": 40},
                # grabs only "Climbable"-tagged objects on layer 9 (buildings, climbing walls)
                {"type": "ClimbBehaviour", "climbSpeed": 2.5, "climbableLayers": 1 << 9, "climbableTag": "Climbable"},
                # the outfit the dressing screen stored
                wardrobe.dress("Players/%s/Model" % prefab)]
            + fights.kid_components("Players/" + prefab, fight)}


def kid_in_play(prefab):
    """A player of the gameplay scene: `player` and what the modules in kids/ add."""
    kid = player(prefab)
    for module in discover.modules(kid_modules):
        module.add(kid)
    return kid


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -19], "components": [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 500},
        {"type": "OrbitCamera", "pivotOffset": [0, 0.9, 0], "camOffset": [0, 0.9, -5.2], "smooth": 8,
         "horizontalAimingSpeed": 360, "verticalAimingSpeed": 240, "maxVerticalAngle": 35, "minVerticalAngle": -50,
         "collisionMask": GROUND_MASK},
        # Glides the camera to a view a mover sets (the crash view of a deadly hurdle);
        # with none set, the orbit camera has it.
        {"type": "cameraMove", "trasitionSpeed": 1.5}]}


def services():
    return {"name": "Services", "children": [
        {"name": "Music", "components": [
            {"type": "AudioSource", "loop": True, "playOnAwake": False},
            {"type": "soundHandler", "On": "SoundOn", "Off": "SoundOff", "bgAudio": "Services/Music",
             "MainMenuSound": "menu_music", "LevelSelectionSound": "level_select_music",
             "GamePlaySound": "gameplay_music"}]},
        # As the splash has it: started here directly (the runner), the log stays on the same.
        {"name": "Ads", "components": [{"type": "AdsManager", "EnableTestIds": True, "ShowDebugLogs": True}]},
        {"name": "Analytics", "components": [{"type": "GAScript"}]}]}


def game_root():
    return {"name": "GameRoot", "children": [
        {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
        {"name": "GameManager", "components": [
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "GameManager",
             "TaskPanel": "Canvas/TaskPanel", "LevelFailPanel": "Canvas/LevelFailPanel",
             "LevelCompletePanel": "Canvas/LevelCompletePanel",
             "PausePanel": "Canvas/PausePanel", "loading": "Canvas/Loading", "skipPanel": "Canvas/SkipPanel",
             "Fade": "Canvas/Fade",
             "ObjectivePanel": "Canvas/ObjectivePanel", "CutsceneSkipPanel": "Canvas/CutsceneSkipPanel",
             "RewardPanel": "Canvas/RewardPanel",
             "Boy": "Players/Boy", "Girl": "Players/Girl", "ActivePlayer": "Players/Boy",
             "playerRagdoll": "Ragdolls",
             "LevelTasks": missions.TASKS,
             "AudioButton": "Canvas/HUD/Sound", "HorseJumpButton": "Canvas/HUD/Controls/Jump",
             "ActionButton": "Canvas/HUD/Controls/Action",
             "DoorButton": "Canvas/HUD/Controls/Door", "LevelTaskText": "Canvas/TaskPanel/Window/TaskText",
             "GamePlayEarnings": "Canvas/HUD/CashBar/Cash", "audioSource": "GameRoot/GameManager",
             "Quest": "pickup",
             # The shooting gallery's tally and clock (written by the gallery's hooks).
             "ArcheryScore": "Canvas/HUD/Controls/Gallery/Score/Text", "sgt": "Games/Gallery/Clock"}]},
        {"name": "ActivityManager", "components": [{"type": "ActivityManager", "Activities": "Activities"}]},
        {"name": "TimelineManager", "components": [
            {"type": "CutscenePlayer"},
            {"type": "TimelineManager", "CutsceneCamera": "Cameras/CutsceneCamera",
             # 0 the HUD, 1 a slide's steering, 2 the walking controls (a slide fades them).
             "Fade": ["Canvas/HUD", "Canvas/HUD/SlideControls", "Canvas/HUD/Controls"], "playableDirector": TM, "Custscens": missions.CUTSCENES,
             "AllCutscenesAssets": "Cutscenes",
             "CutscenesShowObject": ["Canvas/CutsceneHUD"], "CutscenesHideObjects": ["Canvas/HUD/Controls"]}]},
        {"name": "DialogueManager", "components": [
            {"type": "DialogueManager", "Dialogue": "Canvas/DialogueBox/Text", "DialoguePanel": "Canvas/DialogueBox"}]},
    ]}


def canvas():
    game_panels = []
    the_hud = hud.build(panels=game_panels)
    return {"name": "Canvas", "layer": "UI",
            "components": [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                            "matchWidthOrHeight": 1}],
            "children": [the_hud, panels.cutscene_hud(), panels.dialogue()] + game_panels + panels.panels() +
            [panels.fade(), panels.loading()]}


def scene(cutscene_objects, activities):
    return {"scene": "GamePlay", "objects": [
        camera(),
        {"name": "Cameras", "children": [{"name": "CutsceneCamera", "active": False, "position": [6, 4, -12],
                                          "rotation": [15, -25, 0], "components": [{"type": "Camera", "depth": 1}]}]},
        {"prefab": "World"},
        {"name": "Players", "components": [{"type": "CurrentPlayerActive"}],
         "children": [kid_in_play("Boy"), kid_in_play("Girl")]},
        # The kid's ragdoll, shown in the kid's place by a deadly hurdle: the chosen one.
        {"name": "Ragdolls", "active": False, "layer": PLAYER_LAYER, "components": [{"type": "CurrentPlayerActive"}],
         "children": [{"prefab": "BoyRagdoll", "name": "Boy", "active": False},
                      {"prefab": "GirlRagdoll", "name": "Girl", "active": False}]},
        {"name": "Cutscenes", "children": cutscene_objects},
        {"name": "Activities", "children": activities},
        # The games that stand in the world (games/*.py), idle until an activity starts them.
        {"name": "Games", "children": games.placed()},
        services(),
        game_root(),
        canvas(),
    ]}
