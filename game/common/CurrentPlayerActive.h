#pragma once
// Shows the chosen character: child 0 is the boy, child 1 the girl. It only switches
// the chosen one on; the other stays as authored. In a scene without a gameplay manager
// (which decides the kid in play itself) the shown one becomes the kid in play.
#include "engine/core/Registry.h"
#include "game/common/GameplayHub.h"
#include "game/common/PlayerInPlay.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

class CurrentPlayerActive : public eng::Component {
public:
    void onEnable() override {
        int c = PlayerPrefsManager::CharacterPref();
        if (c != 0 && c != 1) return;
        eng::SceneObject* child = object().child(static_cast<size_t>(c));
        if (!child) return;
        child->setActive(true);
        if (!GameplayHub::get()) PlayerInPlay::set(child);
    }

    static void reflect(eng::Reflect<CurrentPlayerActive>&) {}
};

} // namespace game
