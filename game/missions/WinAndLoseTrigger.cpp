#include "game/missions/WinAndLoseTrigger.h"

#include "engine/physics/Collider.h"

namespace game {

void WinAndLoseTrigger::onTriggerEnter(eng::Collider& other) {
    takeSharedButton();
    const eng::SceneObject& o = other.object();
    if (isPlayerTag(o)) startRoutine(stages(0));
    // The others that can get there before the player.
    if (hasTag(o, {"AI1", "AI2", "Box1", "OtherCar"})) startRoutine(stages(1));
}

} // namespace game
