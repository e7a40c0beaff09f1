"""The main menu, assets/scenes/MainMenu.json, and the dressing stage the kids stand on,
assets/prefabs/MenuStage.json.

Behind the canvas a small lit street holds the stage: under Stage/Kids (which shows
the stored character) one MenuStage per kid, each with a display copy of the kid's
figure (no body, no controls) and its own CharacterCustomization; Stage/Lineup holds
both kids side by side for quick play. On the canvas: the menu itself (Canvas/Menu,
its animator plays "MainMenu" and "MainMenuClose"), the character carousel
(CharacterPanel), the dressing screen (Dressing: "CustomizationPanel",
"CustomizationPanelClose"), quick play (AvatarPanel) and the loading screen.

The camera looks along +Z at the kids, who face it; the kid on show stands left of
the middle of the screen and every panel keeps to the right half."""
import math

from ..characters import outfits, rig, wardrobe
from ..gameplay.hooks import active, call
from ..gameplay.ui import BLUE, GREEN, GREY, ORANGE, button, full, rect, text, ui
from ..mesh import Mesh
from ..scene import obj, renderer

KIDS = ("Boy", "Girl")
# The dressing screen's tabs, by panel index: the row and the operation an item button calls.
TABS = (("Hair", "Active_Selected_Hair"), ("Glasses", "Active_Selected_Glasses"), ("Eyes", "Active_Selected_Eye"),
        ("Diapers", "Active_Selected_Diapers"))
PRICE_FIELDS = ("HairPrize", "GlassesPrize", "EyesPrize", "DiapersPrize")

KID_AT = (-0.9, 0, 0)                     # the kid on show
LINEUP_AT = {"Boy": (-1.6, 0, 0), "Girl": (-0.35, 0, 0)}
FACING = (0, 180, 0)                      # towards the camera
CAMERA_AT, CAMERA_PITCH, FOV = (0, 1.15, -3.4), 5, 50
# The canvas is 720 units high whatever the screen's shape, and so is the camera's view
# (its field of view is vertical): a kid's place on the canvas, from the middle, is the
# same on every screen.
UNITS_PER_METRE = 360 / (-CAMERA_AT[2] * math.tan(math.radians(FOV / 2)))


def canvas_x(x):
    """Canvas units from the middle of the screen to world x on the kids' line."""
    return round((x - CAMERA_AT[0]) * UNITS_PER_METRE)


KID_X = canvas_x(KID_AT[0])

WHITE = (1, 1, 1, 1)
GOLD = (1, 0.85, 0.2, 1)
CARD = [0.12, 0.16, 0.3, 0.88]

STAGE = "Stage/Kids/%sStage"
MENU = "Canvas/Menu"


def stage_of(who):
    return STAGE % who


def dress(op, arg=None):
    """A dressing button calls both stages; the one not on show ignores it."""
    return [call(stage_of(who), "CharacterCustomization", op, arg) for who in KIDS]


def play_state(path, state):
    return call(path, "Animator", "Play", state)


def image(color, sprite="UISprite", sliced=True, raycast=None):
    c = {"type": "Image", "color": list(color), "sprite": sprite}
    if sliced:
        c["imageType"] = "Sliced"
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def card(name, r, children, active_=True):
    return ui(name, [r, image(CARD, "Background", raycast=False)], children, active_)


def cash_bar(name="CashBar"):
    return ui(name, [rect((0.5, 1), (0.5, 1), (0, -60), (300, 70)), image((0, 0, 0, 0.45), raycast=False)], [
        ui("Coin", [rect((0, 0.5), (0, 0.5), (40, 0), (48, 48)), image(GOLD, "Knob", False, False)]),
        text("Cash", "", rect((0, 0), (1, 1), (20, 0), (-60, 0)), 40, color=GOLD)])


def alert(text_):
    return ui("Alert", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (520, 120)), image((0.75, 0.15, 0.15, 0.95), raycast=False)],
              [text("Text", text_, full(), 40)], active=False)


def sound_button(clicks, corner=(0, 0)):
    at = (90 if corner[0] == 0 else -90, 90 if corner[1] == 0 else -90)
    return ui("SoundBadge", [rect(corner, corner, at, (120, 120)),
                             image((1, 1, 1, 0.9), "Knob", False, False)], [
        ui("Sound", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (84, 84)), image((0.2, 0.3, 0.5, 1), "SoundOn", False),
                     {"type": "Button", "onClick": clicks}])])


# ---- the canvas ---------------------------------------------------------------------

def menu():
    """The menu's own buttons, in a column on the right."""
    right = lambda y, h=100: rect((1, 0.5), (1, 0.5), (-260, y), (380, h))  # noqa: E731
    mm = lambda op: [call("MainMenu", "MainMenu", op)]  # noqa: E731
    small = lambda x: rect((0, 0), (0, 0), (x, 70), (200, 70))  # noqa: E731
    return ui("Menu", [full(), {"type": "Animator", "controller": "MainMenuPanel"}], [
        text("TitleShadow", "Town Play", rect((1, 1), (1, 1), (-335, -95), (620, 140)), 96, color=(0.15, 0.25, 0.45, 0.6)),
        text("Title", "Town Play", rect((1, 1), (1, 1), (-340, -90), (620, 140)), 96),
        button("Play", "PLAY", right(140, 110), mm("Play"), ORANGE, size=64),
        # The character screen opens over the stage; the menu's own Customization
        # operation is kept for nothing to call.
        button("Character", "Character", right(20, 90), [play_state(MENU, "MainMenuClose"),
                                                         active("Canvas/CharacterPanel", True)], BLUE),
        button("DressUp", "Dress Up", right(-85, 90), dress("Open_Customization"), (0.6, 0.35, 0.85, 1)),
        button("QuickPlay", "Quick Play", right(-190, 90), [
            play_state(MENU, "MainMenuClose"), active("Canvas/AvatarPanel", True), active("Stage/Kids", False),
            active("Stage/Lineup", True)], GREEN),
        sound_button(mm("AudioButtonFunction")),
        button("Privacy", "Privacy", small(270), mm("PrivacyPolicy"), (0.4, 0.4, 0.5, 1), size=30),
        button("RateUs", "Rate Us", small(490), mm("RateUs"), (0.4, 0.4, 0.5, 1), size=30),
        button("MoreGames", "More Games", small(710), mm("MoreGames"), (0.4, 0.4, 0.5, 1), size=30),
    ])


def character_panel():
    cs = lambda op: [call("Canvas/CharacterPanel", "CharacterSelection", op)]  # noqa: E731
    at_kid = lambda dx, y, size: rect((0.5, 0.5), (0.5, 0.5), (KID_X + dx, y), size)  # noqa: E731
    side = lambda y, h=90: rect((0.5, 0.5), (0.5, 0.5), (0, y), (360, h))  # noqa: E731
    panel = ui("CharacterPanel", [full()], [
        # Under the kid, clear of the card on any screen.
        button("Left", "<", at_kid(-95, -270, (110, 90)), cs("Previous"), GREY, size=64),
        button("Right", ">", at_kid(95, -270, (110, 90)), cs("Next"), GREY, size=64),
        ui("Lock", [at_kid(0, 40, (110, 110)), image(WHITE, "Lock", False, False)]),
        card("Card", rect((1, 0.5), (1, 0.5), (-260, -10), (440, 620)), [
            text("Title", "CHOOSE YOUR KID", rect((0, 1), (1, 1), (0, -130), (0, 60)), 38, color=GOLD),
            cash_bar(),
            ui("PricePanel", [side(110, 80), image((0, 0, 0, 0.35), raycast=False)], [
                text("Label", "PRICE", rect((0, 0), (0.45, 1), (0, 0), (0, 0)), 34),
                text("Price", "", rect((0.45, 0), (1, 1), (0, 0), (0, 0)), 44, color=GOLD)], active=False),
            button("Buy", "BUY", side(10), cs("Buy"), GREEN, active=False),
            button("Play", "PLAY", side(-95, 100), cs("Play"), ORANGE, size=56),
            button("MoreCash", "+20 CASH", side(-195, 70), cs("MoreCash"), (0.85, 0.65, 0.1, 1), size=32),
            button("Back", "BACK", side(-270, 60), cs("BackLevel"), GREY, size=32),
        ]),
        alert("NOT ENOUGH CASH"),
    ], active=False)
    panel["components"].append({
        "type": "CharacterSelection", "characters": [stage_of(who) for who in KIDS],
        "prices": [outfits.CHARACTER_PRICES[who] for who in KIDS],
        "Cash": "Canvas/CharacterPanel/Card/CashBar/Cash", "Price": "Canvas/CharacterPanel/Card/PricePanel/Price",
        "lockImg": "Canvas/CharacterPanel/Lock", "buyBtn": "Canvas/CharacterPanel/Card/Buy",
        "PlayBtn": "Canvas/CharacterPanel/Card/Play", "MoreCahBtn": "Canvas/CharacterPanel/Card/MoreCash",
        "Left": "Canvas/CharacterPanel/Left", "Right": "Canvas/CharacterPanel/Right",
        "PricePnl": "Canvas/CharacterPanel/Card/PricePanel", "loading": "Canvas/Loading",
        "AlertPanel": "Canvas/CharacterPanel/Alert"})
    # The lock is the picture itself, switched off while the kid is owned.
    panel["children"][2]["components"][1]["enabled"] = False
    return panel


def dressing_panel():
    side = lambda x, y, w, h: rect((0.5, 0.5), (0.5, 0.5), (x, y), (w, h))  # noqa: E731
    tabs = [button("Tab" + kind, kind.upper(), side(-150 + 100 * i, 110, 96, 64),
                   dress("Active_Selected_Customization_Panel", i), BLUE, size=22)
            for i, (kind, _) in enumerate(TABS)]
    panels = []
    for i, (kind, op) in enumerate(TABS):
        items = [button("Item%d" % n, "%s %d" % (kind.upper(), n + 1), side(0, 25 - 82 * n, 320, 70), dress(op, n),
                        (0.55, 0.4, 0.8, 1), size=32) for n in range(len(outfits.PRICES[kind]))]
        panels.append(ui("Panel%d" % i, [full()], items, active=i == 0))
    card_ = card("Card", rect((1, 0.5), (1, 0.5), (-260, -10), (440, 620)), [
        text("Title", "DRESS UP", rect((0, 1), (1, 1), (0, -130), (0, 60)), 38, color=GOLD),
        cash_bar()] + tabs + panels + [
        ui("Lock", [side(-165, -220, 56, 56), image(WHITE, "Lock", False, False)], active=False),
        ui("Tag", [side(-60, -220, 130, 64), image((0, 0, 0, 0.35), raycast=False)], [
            text("Prize", "", full(), 38, color=GOLD)], active=False),
        button("Buy", "BUY", side(100, -220, 170, 64), dress("BuyThings"), GREEN, active=False, size=32),
        button("Select", "WEAR", side(0, -278, 200, 48), dress("SelectThings"), ORANGE, size=30),
    ])
    return ui("Dressing", [full(), {"type": "Animator", "controller": "CustomizationPanel"}], [
        card_,
        button("Back", "BACK", rect((0, 1), (0, 1), (120, -70), (180, 80)), dress("Close_Customization"), GREY,
               active=False),
        alert("NOT ENOUGH CASH"),
    ], active=False)


def avatar_panel():
    av = lambda op: [call("Canvas/AvatarPanel", "AvatarSelection", op)]  # noqa: E731
    under = lambda who: rect((0.5, 0), (0.5, 0), (canvas_x(LINEUP_AT[who][0]), 80), (180, 90))  # noqa: E731
    side = lambda y, h=100: rect((1, 0.5), (1, 0.5), (-260, y), (380, h))  # noqa: E731
    panel = ui("AvatarPanel", [full()], [
        text("Title", "QUICK PLAY", rect((1, 1), (1, 1), (-260, -110), (520, 100)), 64, color=GOLD),
        text("Hint", "Pick a kid, then play", rect((1, 1), (1, 1), (-260, -185), (520, 60)), 32),
        button("Boy", "BOY", under("Boy"), av("SelectBoy"), BLUE),
        button("Girl", "GIRL", under("Girl"), av("SelectGirl"), (0.9, 0.4, 0.6, 1)),
        button("Continue", "CONTINUE", side(0, 120), av("Select"), ORANGE, size=52),
        button("Back", "BACK", side(-130, 80), av("Back"), GREY),
        sound_button(av("AudioButtonFunction"), (0, 1)),
    ], active=False)
    cont = panel["children"][4]
    cont["components"][2]["interactable"] = False
    cont["components"].append({"type": "Animator", "controller": "ContinueButton", "enabled": False})
    panel["components"].append({
        "type": "AvatarSelection", "loading": "Canvas/Loading", "Boy": "Stage/Lineup/Boy", "Girl": "Stage/Lineup/Girl",
        "Continue": "Canvas/AvatarPanel/Continue", "AudioButton": "Canvas/AvatarPanel/SoundBadge/Sound"})
    return panel


def loading():
    return ui("Loading", [full(), image((0.16, 0.22, 0.42, 1), None, False),
                          {"type": "Animator", "controller": "LoadingPanel"},
                          {"type": "LoadingText", "info": "Canvas/Loading/Tip"}], [
        text("Title", "Loading...", rect((0.5, 0.5), (0.5, 0.5), (0, 90), (800, 100)), 64),
        ui("Bar", [rect((0.5, 0.5), (0.5, 0.5), (0, -10), (640, 40)), image((0.1, 0.14, 0.28, 1), raycast=False)], [
            ui("Fill", [rect((0, 0), (0, 1), (4, 0), (632, -8), pivot=(0, 0.5)), image(GOLD, raycast=False)])]),
        text("Tip", "", rect((0.5, 0.5), (0.5, 0.5), (0, -150), (900, 190)), 30, "UpperCenter", (0.92, 0.94, 1, 1)),
    ], active=False)


def canvas():
    return {"name": "Canvas", "layer": "UI",
            "components": [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                            "matchWidthOrHeight": 1}],
            "children": [menu(), character_panel(), dressing_panel(), avatar_panel(), loading()]}


# ---- the stage ----------------------------------------------------------------------

def street(out):
    """The street behind the kids: grass, a pavement, three houses and some trees."""
    m = Mesh()
    m.box("grass", (0, -0.05, 6), (30, 0.1, 24))
    m.box("sidewalk", (0, 0.005, 1.2), (30, 0.02, 3.2))
    for x, wall in ((-4.2, "cream"), (0.2, "b3"), (4.6, "pink")):
        m.box(wall, (x, 1.6, 7), (3.4, 3.2, 3))
        m.gable("roof" if wall != "b3" else "roof_grey", (x, 3.2, 7), 3.8, 3.4, 1.2, gable_colour=wall)
        m.box("door", (x, 0.75, 5.48), (0.9, 1.5, 0.05))
        for wx in (-0.9, 0.9):
            m.box("glass", (x + wx, 2.2, 5.48), (0.7, 0.7, 0.05))
    for x, z in ((-7.5, 5), (-2.2, 4.4), (2.4, 4.6), (7.2, 5.2)):
        m.cylinder("trunk", (x, 0.6, z), 0.15, 1.2, seg=10)
        m.sphere("leaf", (x, 1.8, z), 0.9)
    return obj("Street", components=[renderer(m.write(out, "MenuStreet", "menus"), m.materials())])


def stage_prefab():
    """A podium with confetti above it; the kid and the dressing screen's component are
    the scene's."""
    return {"about": ["Generated by scripts/content/menus/main_menu.py; edit the script, not this file.",
                      "The main menu's dressing stage: the kid stands on Podium; Confetti is the purchase effect."],
            "root": obj("MenuStage", children=[
                obj("Podium", (0, 0.07, 0), scale=(1.1, 0.07, 1.1),
                    components=[renderer("Cylinder", [{"color": [0.95, 0.8, 0.3, 1]}])]),
                obj("Confetti", (0, 2.3, 0), active=False, components=[
                    {"type": "ParticleSystem", "preset": "Confetti", "playOnAwake": True, "loop": "Loop",
                     "rateScale": 2}])])}


def kid_stage(who):
    path = stage_of(who) + "/" + who
    c = {"type": "CharacterCustomization",
         "CustomizationPanel": ["Canvas/Dressing/Card/Panel%d" % i for i in range(len(TABS))],
         "MainMenuUI": MENU, "CharacterCustomizationUI": "Canvas/Dressing", "BackButton": "Canvas/Dressing/Back",
         "Prize": "Canvas/Dressing/Card/Tag/Prize", "Cash": "Canvas/Dressing/Card/CashBar/Cash",
         "PrizeImage": "Canvas/Dressing/Card/Tag", "Lock": "Canvas/Dressing/Card/Lock", "Buy": "Canvas/Dressing/Card/Buy",
         "AlertPanel": "Canvas/Dressing/Alert", "ConfettiParticle": stage_of(who) + "/Confetti"}
    c.update(wardrobe.rows(path))
    for (kind, _), prices in zip(TABS, PRICE_FIELDS):
        c[prices] = outfits.PRICES[kind]
    figure = rig.model(who, (0, 0.14, 0))
    figure["name"] = who
    return {"prefab": "MenuStage", "name": who + "Stage", "active": False, "position": list(KID_AT),
            "rotation": list(FACING), "components": [c], "children": [figure]}


def lineup():
    """Both kids for quick play, each wearing what the store says, as in play."""
    kids = []
    for who in KIDS:
        figure = rig.model(who, LINEUP_AT[who])
        figure["name"] = who
        figure["rotation"] = list(FACING)
        figure["components"].append(wardrobe.dress("Stage/Lineup/" + who))
        kids.append(figure)
    return obj("Lineup", active=False, children=kids)


def scene(out):
    return {"scene": "MainMenu", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": list(CAMERA_AT), "rotation": [CAMERA_PITCH, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": FOV, "nearClipPlane": 0.1, "farClipPlane": 60}]},
        {"name": "Sky", "components": [{"type": "RenderSettings", "skyColor": [0.33, 0.56, 0.9, 1],
                                        "horizonColor": [0.8, 0.88, 0.97, 1], "groundColor": [0.42, 0.52, 0.38, 1],
                                        "ambientSkyColor": [0.6, 0.66, 0.76, 1],
                                        "ambientGroundColor": [0.36, 0.34, 0.28, 1], "shadowDistance": 20}]},
        {"name": "Sun", "rotation": [42, 25, 0], "components": [
            {"type": "Light", "color": [1, 0.96, 0.88, 1], "intensity": 1.1, "shadowStrength": 0.5}]},
        obj("Stage", children=[
            street(out),
            obj("Kids", components=[{"type": "CurrentPlayerActive"}], children=[kid_stage(who) for who in KIDS]),
            lineup()]),
        canvas(),
        {"name": "MainMenu", "components": [{
            "type": "MainMenu", "Loading": "Canvas/Loading", "AudioButton": MENU + "/SoundBadge/Sound",
            "MoreGamesURL": "https://play.townplay-studio.example/store/apps/developer?id=Town+Play+Studio",
            "RateUsURL": "https://play.townplay-studio.example/store/apps/details?id=com.townplaystudio.townplay",
            "PrivacyPolicyURL": "https://townplay-studio.example/privacypolicy"}]},
    ]}


def build(out):
    out.json("prefabs/MenuStage.json", stage_prefab())
    out.json("scenes/MainMenu.json", scene(out))
    return "MainMenu"
