"""The gameplay scene's panels and overlays: the objective and task panels, the offers
(free cash, skipping an activity or a cutscene), pause, win and lose, the dialogue box,
the cutscene HUD, the fade and the loading screen."""
from .hooks import call, gm
from .ui import BLUE, GREEN, GREY, ORANGE, button, full, panel, rect, row_buttons, text, ui


def cutscene_hud():
    return ui("CutsceneHUD", [full()], [
        button("SkipCutscene", "SKIP >>", rect((1, 1), (1, 1), (-180, -90), (280, 110)), [gm("CutsceneOpen")], GREY)],
        active=False)


def dialogue():
    return ui("DialogueBox", [rect((0.5, 1), (0.5, 1), (0, -270), (1100, 200)),
                              {"type": "Image", "sprite": "Background", "imageType": "Sliced", "color": [0, 0, 0, 0.7],
                               "raycastTarget": False}],
              [text("Text", "", rect((0, 0), (1, 1), (0, 0), (-80, -40)), 40, "MiddleLeft")], active=False)


def body():
    """Where a panel's text goes in its window."""
    return rect((0, 0), (1, 1), (0, 40), (-120, -320))


def panels():
    return [
        ui("ObjectivePanel", [rect((0, 1), (0, 1), (330, -330), (560, 300)),
                              {"type": "Image", "sprite": "Background", "imageType": "Sliced",
                               "color": [0.12, 0.16, 0.3, 0.9]}], [
            text("Title", "OBJECTIVE", rect((0, 1), (1, 1), (0, -50), (0, 80)), 44, color=(1, 0.85, 0.2, 1)),
            text("Hint", "Follow the arrows and finish your task.", rect((0, 0), (1, 1), (0, -20), (-60, -140)), 34),
            button("Close", "OK", rect((0.5, 0), (0.5, 0), (0, 55), (180, 80)), [gm("infoclose")], GREEN, size=36)],
           active=False),
        panel("TaskPanel", "YOUR TASK",
              [text("TaskText", "", body(), 48)],
              [button("Close", "OK", rect((0.5, 0), (0.5, 0), (0, 115), (320, 120)), [gm("HideLevelTask")], GREEN)]),
        panel("RewardPanel", "FREE CASH",
              [text("Offer", "Watch a video and get 150 cash!", body(), 44)],
              row_buttons([("Watch", "WATCH", [gm("WatchRewardVideo")], GREEN),
                           ("Close", "NO THANKS", [call("Canvas/RewardPanel", "SceneObject", "SetActive", False)],
                            GREY)])),
        panel("SkipPanel", "SKIP ACTIVITY?",
              [text("Offer", "Move on to the next activity.", body(), 44)],
              row_buttons([("Skip", "SKIP", [gm("LevelSkip")], ORANGE), ("Close", "CANCEL", [gm("SkipClose")], GREY)])),
        panel("CutsceneSkipPanel", "SKIP CUTSCENE?",
              [text("Offer", "Watch a video to skip this cutscene.", body(), 44)],
              row_buttons([("Watch", "WATCH", [gm("CutsceneEnd")], GREEN),
                           ("Close", "CLOSE", [gm("ClosePanelCutscene")], GREY)])),
        panel("PausePanel", "PAUSED", [],
              row_buttons([("Resume", "RESUME", [gm("Resume")], GREEN), ("Restart", "RESTART", [gm("Restart")], ORANGE),
                           ("Menu", "MENU", [gm("Menu")], BLUE)], y=200)),
        panel("LevelCompletePanel", "ACTIVITY COMPLETE!",
              [text("Reward", "+1000 cash", body(), 56, color=(1, 0.85, 0.2, 1))],
              row_buttons([("Next", "NEXT", [gm("Next")], GREEN), ("Menu", "MENU", [gm("Menu")], BLUE)])),
        panel("LevelFailPanel", "ACTIVITY FAILED",
              [text("Hint", "Try again, or skip to the next activity.", body(), 44)],
              row_buttons([("Restart", "RESTART", [gm("Restart")], GREEN), ("Menu", "MENU", [gm("Menu")], BLUE),
                           ("Skip", "SKIP", [gm("SkipOpen")], ORANGE)])),
    ]


def fade():
    return ui("Fade", [full(), {"type": "Image", "color": [0, 0, 0, 1]}], active=False)


def loading():
    return ui("Loading", [full(), {"type": "Image", "color": [0.08, 0.1, 0.2, 1]}], [
        text("Label", "LOADING...", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 160)), 72, color=(1, 0.85, 0.2, 1))],
        active=False)
