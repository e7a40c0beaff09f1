"""The game's own parts of a kid, which the rig leaves out (the engine does not know
them, and the engine's tests load the kids' prefabs); the scene that places a kid adds
them, a prefab instance giving its parts components through "add" overrides:

- `dress(path)`: GamePlayCustomizationActive for the figure (the Model) at `path`: it
  puts on the outfit the dressing screen stored;
- `changes(who)`: the overrides that give a kid's prefab its swappers: ChangeClothes on
  the skinned torso, ChangeMaterial on the pelvis and both sleeves, each offering the
  kid's own colour (material 0) and its swimwear (material 1);
- `changing_room(at, kids)`: the water park's changing room: walking in puts the
  swimwear on the kids at the paths `kids` (goggles on, swimsuit on, badge and skirt
  off, bare arms)."""
from .outfits import LOOKS, ROWS, SWIM, row_paths

ROW_FIELDS = ("Hairs", "Glasses", "Eyes", "Diapers")  # the components' fields, by row
WORN = 1                                              # the swimwear's material


def rows(path):
    """The four outfit rows of the figure at `path`, by field name."""
    return {field: [path + "/" + p for p in row_paths(kind)] for field, (kind, _, _) in zip(ROW_FIELDS, ROWS)}


def dress(path):
    return dict({"type": "GamePlayCustomizationActive"}, **rows(path))


def colour(c):
    return {"color": [c[0], c[1], c[2], 1]}


def swappers(who):
    """(part below the kid's root, swapper, own colour, swimwear colour) of each part."""
    look = LOOKS[who]
    pelvis = look["shirt"] if who == "Girl" else look["legs"]
    return [("Model/Hips/Spine/Torso", "ChangeClothes", look["shirt"], SWIM[who]),
            ("Model/Hips/Pelvis", "ChangeMaterial", pelvis, SWIM[who]),
            ("Model/Hips/Spine/ArmL/Sleeve", "ChangeMaterial", look["shirt"], look["skin"]),
            ("Model/Hips/Spine/ArmR/Sleeve", "ChangeMaterial", look["shirt"], look["skin"])]


def changes(who):
    return [{"path": part, "component": kind, "add": True,
             "fields": {"material": [colour(own), colour(swim)], "MaterialOIndex": 0}}
            for part, kind, own, swim in swappers(who)]


def changing_room(at, kids, path="ChangingRoom"):
    """A trigger volume at `at` (world space); `kids` maps each kid's name to its path,
    `path` is where the room itself is (from the root of the prefab it is in)."""
    # Here, not at the top: the activities (which place the room) load while the
    # gameplay package is being imported.
    from ..gameplay.hooks import call
    clicks = [call(path, "Clothes", "ClothesActiveFalse")]
    put_on, take_off = [], []
    for who, kid in kids.items():
        for part, kind, _, _ in swappers(who):
            if kind == "ChangeClothes":
                # Kept on through the kid being switched off and on (cutscenes do).
                clicks.append(call(kid + "/" + part, kind, "boolset", True))
            clicks.append(call(kid + "/" + part, kind, "MaterialOutfit", WORN))
        put_on.append(kid + "/Model/Hips/Spine/Head/Goggles")
        take_off.append(kid + "/Model/Hips/Spine/Badge")
        if who == "Girl":
            take_off.append(kid + "/Model/Hips/Skirt")
    return {"name": path.rsplit("/", 1)[-1], "layer": 2, "position": [round(x, 3) for x in at], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.8, 2.4, 1.8]},
        {"type": "Clothes", "ClothesActive": put_on, "ClothesFalse": take_off},
        {"type": "OnTriggerEnterEvent", "OnEnemyEnter": clicks}]}
