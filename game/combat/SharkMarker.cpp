/*
 * Turns the activation of one marker into the shark's new heading and arms the waypoint that
 * follows.
 */
#include "game/combat/SharkMarker.h"

#include "engine/nav/AICharacterControl.h"

namespace game {

void SharkMarker::onEnable() {
    SharkAI* shark = sharkAi.get();
    if (!shark) return;
    if (auto* steer = shark->object().getComponent<eng::AICharacterControl>()) steer->target = &object();
    for (const eng::Handle<eng::SceneObject>& h : shark->Target) {
        eng::SceneObject* other = h.get();
        // Skipping itself matters: the list normally holds this marker too.
        if (other && other != &object()) other->setActive(false);
    }
    if (eng::SceneObject* w = waypoint.get()) w->setActive(true);
}

} // namespace game
