#pragma once
// A stretch of water the player wades through: while the player is inside, the splash
// effect runs and the run button plays its animation.
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

class InsideWater : public eng::Component {
public:
    eng::Handle<eng::SceneObject> RunButton; // carries an animator
    eng::Handle<eng::SceneObject> Particle;  // the splash

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflect<InsideWater>& r) {
        r.field("RunButton", &InsideWater::RunButton).field("Particle", &InsideWater::Particle);
    }

private:
    void showWading(bool on);
};

} // namespace game
