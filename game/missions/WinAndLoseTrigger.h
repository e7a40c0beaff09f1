#pragma once
// A race to a place: the player reaching the volume (on foot, by car or on the horse)
// runs the main channel, and one of the others that can get there first ("AI1", "AI2",
// "Box1", "OtherCar") runs the second one. Both start at once on entry; the action
// button is never armed on entry.
#include "game/missions/StagedTrigger.h"

namespace game {

class WinAndLoseTrigger : public StagedTrigger {
public:
    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<WinAndLoseTrigger>& r) { reflectStaged(r); }
};

} // namespace game
