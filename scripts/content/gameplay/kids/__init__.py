"""What games add to both kids of the gameplay scene, one module each.

Every module here (not named _*) is run, in name order, for the boy and for the girl:
it defines `add(kid)`, where `kid` is the player's entry in the scene (its "name" is
"Boy" or "Girl", its "components" the list to append to), and adds the components its
game puts on the player:

    def add(kid):
        me = "Players/" + kid["name"]
        kid["components"].append({"type": "Kicker", "hand": me + "/Model/Hips/Spine/ArmR"})

A kid's own objects are named from the scene root, "Players/Boy/...".
"""
