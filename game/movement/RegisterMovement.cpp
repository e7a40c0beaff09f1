/*
 * Hands the registry one component class after another, each under a text name spelled exactly
 * like the class. The class is a template argument and the name a separate string, so only the
 * spelling here ties the two together. The function keeps no state and works only on the registry
 * passed in.
 */
#include "game/movement/RegisterMovement.h"

#include "game/movement/AnimationCheck.h"
#include "game/movement/CamLerp.h"
#include "game/movement/CarControl.h"
#include "game/movement/CarController.h"
#include "game/movement/CarHealth.h"
#include "game/movement/CarPullController.h"
#include "game/movement/ClimbBehaviour.h"
#include "game/movement/ClimbingScript.h"
#include "game/movement/FallingDown.h"
#include "game/movement/FallingGirlBoy.h"
#include "game/movement/FlyBehaviour.h"
#include "game/movement/FlyBehaviour1.h"
#include "game/movement/HumanoidController.h"
#include "game/movement/InsideWater.h"
#include "game/movement/KickController.h"
#include "game/movement/NearbyControls.h"
#include "game/movement/ObjectInteractionController.h"
#include "game/movement/PathWalker.h"
#include "game/movement/PlayerClimbing3.h"
#include "game/movement/PunchController.h"
#include "game/movement/RopeClimbing.h"
#include "game/movement/RopeManController.h"
#include "game/movement/RotateHelper.h"
#include "game/movement/Target.h"
#include "game/movement/WallClimbScript.h"
#include "game/movement/WorldBounds.h"
#include "game/movement/ZoomInOut.h"
#include "game/movement/cameraMove.h"
#include "game/movement/crawlUpandDown.h"

namespace game {

void registerMovement(eng::Registry& r) {
    // The trailing 1 is part of the name: this class and FlyBehaviour are registered as two
    // separate types.
    r.add<FlyBehaviour1>("FlyBehaviour1");
    r.add<FlyBehaviour>("FlyBehaviour");
    r.add<ClimbBehaviour>("ClimbBehaviour");
    r.add<AnimationCheck>("AnimationCheck");
    r.add<FallingDown>("FallingDown");
    r.add<FallingGirlBoy>("FallingGirlBoy");
    r.add<PlayerClimbing3>("PlayerClimbing3");
    // Case matters in these strings: cameraMove and crawlUpandDown start with a small letter, as
    // their classes do.
    r.add<cameraMove>("cameraMove");
    r.add<CamLerp>("CamLerp");
    r.add<ZoomInOut>("ZoomInOut");
    r.add<RotateHelper>("RotateHelper");
    r.add<InsideWater>("InsideWater");
    r.add<KickController>("KickController");
    // An entry with "type": "PunchController" names its component by this text, so respelling it
    // here means changing such entries too.
    r.add<PunchController>("PunchController");
    r.add<ObjectInteractionController>("ObjectInteractionController");
    r.add<WorldBounds>("WorldBounds");
    r.add<HumanoidController>("HumanoidController");
    r.add<PathWalker>("PathWalker");
    // building, wall and rope climbs, the rope pull, the baby's crawl button
    r.add<ClimbingScript>("ClimbingScript");
    r.add<WallClimbScript>("WallClimbScript");
    r.add<Target>("Target");
    r.add<RopeClimbing>("RopeClimbing");
    r.add<crawlUpandDown>("crawlUpandDown");
    r.add<RopeManController>("RopeManController");
    r.add<NearbyControls>("NearbyControls");
    // the cars
    r.add<CarControl>("CarControl");
    // registerVehicles lists the same four car classes under the same names, so a renamed or added
    // car type has to be changed in both functions.
    r.add<CarController>("CarController");
    r.add<CarHealth>("CarHealth");
    r.add<CarPullController>("CarPullController");
}

} // namespace game
