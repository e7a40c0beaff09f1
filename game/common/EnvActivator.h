#pragma once
// Switches on the listed parts of the world when it is created.
#include <vector>

#include "engine/core/Registry.h"

namespace game {

class EnvActivator : public eng::Component {
public:
    std::vector<eng::Handle<eng::SceneObject>> Env;

    void onCreate() override {
        for (auto& e : Env)
            if (e) e->setActive(true);
    }

    static void reflect(eng::Reflect<EnvActivator>& r) { r.field("Env", &EnvActivator::Env); }
};

} // namespace game
