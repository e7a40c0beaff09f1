#include "game/missions/TriggerEvent.h"

#include "engine/physics/Collider.h"

namespace game {

void TriggerEvent::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    eng::SceneObject* flyer = flyingPlayer(other.object());
    // A player that cannot fly is remembered as the object that came in.
    player = flyer ? flyer : &other.object();
    setCancelFly(flyer, true);
    if (eng::Button* b = actionbtn.get()) armed_.arm(*b, this, &TriggerEvent::InvokeFunction);
}

void TriggerEvent::onTriggerExit(eng::Collider& other) {
    if (other.object().compareTag("Player")) disarmButton(actionbtn.get());
}

void TriggerEvent::InvokeFunction() {
    setCancelFly(player.get(), false);
    TriggerEvents();
    hideButton(actionbtn.get());
}

} // namespace game
