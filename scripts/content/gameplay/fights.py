"""What the kids do in a fight (activity 0): the kick and punch controller and the
object interaction on each kid's root, aimed at the kickable props (world/fight_props.py)
and wired to the fight's HUD (controls/fights.py). The thief's pull and the bag's
pick-up switch on the fight's two hand-overs (games/fights.py), so the kid's hooks name
no more than where the fight is (and where, at the kid's feet, the thief lands)."""
from ..characters import hands
from ..world.fight_props import PROPS_LAYER
from .controls.fights import CONTROLS, CROSS_HAIR
from .hooks import active, call

# Where the fight of the gameplay scene is: activity 0's.
GAMEPLAY_FIGHT = "Activities/Activity0/Fight"


def kid_components(kid, fight=GAMEPLAY_FIGHT):
    """The components added to the kid at scene path `kid` (its prefab's root)."""
    part = lambda p: kid + "/" + p  # noqa: E731
    kit = part(hands.KIT)
    return [
        {"type": "KickController", "playerAnimator": part("Model"), "MainObj": kid, "Sound": kit + "/KickSound",
         "PunchCollider": part(hands.PUNCH_BOX), "Particles": kit + "/PowerFx"},
        {"type": "ObjectInteractionController", "playerHand": part(hands.PUNCH_BOX), "lineRenderer": kit + "/Rope",
         "button": CONTROLS + "/Grab", "Characterpull": CONTROLS + "/PullThief", "pickUpButton": CONTROLS + "/PickUp",
         "CrossHair": CROSS_HAIR, "targetLayer": 1 << PROPS_LAYER, "raycastDistance": 25,
         # The props weigh 50 to 90 kg: a pull from a few metres brings them to the hand.
         "interactionForce": 150,
         "animator": part("Model"), "Player": kid, "Sound": kit + "/PullSound",
         # The thief lands at this kid's feet, then the fight's hand-over runs.
         "CharacterEvent": [call(fight + "/Caught", "ModelsAnimator", "SetPositionAndRotation", kit + "/PullSpot"),
                            active(fight + "/Caught", True)],
         "InteractEvent": [active(fight + "/Returned", True)]},
    ]
