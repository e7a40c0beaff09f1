#include "game/missions/TriggerSteps.h"

#include "game/common/GameplayHub.h"
#include "game/movement/FlyBehaviour.h"

namespace game {

bool hasTag(const eng::SceneObject& o, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags)
        if (o.compareTag(t)) return true;
    return false;
}

bool isPlayerTag(const eng::SceneObject& o) { return hasTag(o, {"Player", "PlayerCar", "Horse"}); }

bool hasGameManager() { return GameplayHub::get() != nullptr; }

eng::Button* sharedActionButton() {
    GameplayHub* hub = GameplayHub::get();
    return hub ? hub->ActionButton.get() : nullptr;
}

void ArmedButton::release() {
    eng::Button* b = button_.get();
    button_.reset();
    const int id = id_;
    id_ = 0;
    if (!b || id == 0) return;
    const size_t before = b->onClick.listenerCount();
    b->onClick.removeListener(id);
    // Still this trigger's button: put it away. Armed by another trigger since, it is
    // theirs and stays as they left it.
    if (b->onClick.listenerCount() < before) b->object().setActive(false);
}

void hideButton(eng::Button* b) {
    if (b) b->object().setActive(false);
}

void disarmButton(eng::Button* b) {
    if (!b) return;
    b->object().setActive(false);
    b->onClick.removeAllListeners();
}

eng::SceneObject* flyingPlayer(eng::SceneObject& touched) {
    FlyBehaviour* fly = touched.getComponentInParent<FlyBehaviour>();
    return fly ? &fly->object() : nullptr;
}

void setCancelFly(eng::SceneObject* player, bool on) {
    if (!player) return;
    if (FlyBehaviour* fly = player->getComponent<FlyBehaviour>()) fly->CancelFly = on;
}

} // namespace game
