/*
 * Fills the registry it is given with the component types of the activities. Each type goes in
 * under a string that matches its class name, and the call does nothing else, so it keeps no state
 * of its own.
 */
#include "game/activities/RegisterActivities.h"

#include "game/activities/AIPark.h"
#include "game/activities/AiParkPosition.h"
#include "game/activities/BallMovement.h"
#include "game/activities/CameraPicture.h"
#include "game/activities/DartgameController.h"
#include "game/activities/DragDrop.h"
#include "game/activities/Exercise.h"
#include "game/activities/HorseFootSound.h"
#include "game/activities/HorseRiding.h"
#include "game/activities/ModelsAnimator.h"
#include "game/activities/OfficeWork.h"
#include "game/activities/OtherBallMovement.h"
#include "game/activities/ParticlesItem.h"
#include "game/activities/PickupItem.h"
#include "game/activities/PlantWatering.h"
#include "game/activities/Player_hit.h"
#include "game/activities/RollerCoster.h"
#include "game/activities/RollerCosterTrigger.h"
#include "game/activities/ShootingGameTimer.h"
#include "game/activities/TrackRein.h"
#include "game/activities/box1trigger.h"
#include "game/activities/boxtrigger.h"

namespace game {

// The string is the name scene data uses for a component, as in the "type": "TrackRein" example in
// TrackRein.h. The compiler does not tie it to the class, so renaming a class leaves the data
// working while changing the string breaks it. A new component needs its header included above and
// its own line here.
void registerActivities(eng::Registry& r) {
    r.add<ModelsAnimator>("ModelsAnimator");
    r.add<DartgameController>("DartgameController");
    r.add<ShootingGameTimer>("ShootingGameTimer");
    r.add<boxtrigger>("boxtrigger");
    r.add<box1trigger>("box1trigger");
    r.add<BallMovement>("BallMovement");
    r.add<OtherBallMovement>("OtherBallMovement");
    r.add<Player_hit>("Player_hit");
    r.add<OfficeWork>("OfficeWork");
    r.add<PlantWatering>("PlantWatering");
    r.add<Exercise>("Exercise");
    r.add<CameraPicture>("CameraPicture");
    r.add<DragDrop>("DragDrop");
    r.add<HorseRiding>("HorseRiding");
    r.add<HorseFootSound>("HorseFootSound");
    r.add<TrackRein>("TrackRein");
    r.add<RollerCoster>("RollerCoster");
    r.add<RollerCosterTrigger>("RollerCosterTrigger");
    r.add<AIPark>("AIPark");
    r.add<AiParkPosition>("AiParkPosition");
    r.add<ParticlesItem>("ParticlesItem");
    r.add<PickupItem>("PickupItem");
}

} // namespace game
