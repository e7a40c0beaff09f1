#pragma once
// Shows the chosen character: child 0 is the boy, child 1 the girl. It only switches
// the chosen one on; the other stays as authored.
#include "engine/core/Registry.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

class CurrentPlayerActive : public eng::Component {
public:
    void onEnable() override {
        int c = PlayerPrefsManager::CharacterPref();
        if (c != 0 && c != 1) return;
        if (eng::SceneObject* child = object().child(static_cast<size_t>(c))) child->setActive(true);
    }

    static void reflect(eng::Reflect<CurrentPlayerActive>&) {}
};

} // namespace game
