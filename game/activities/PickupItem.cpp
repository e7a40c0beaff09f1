/*
 * Pays out a pickup once, hides it, leaves an effect copy in its place and removes the object
 * after a delay.
 */
#include "game/activities/PickupItem.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/activities/ParticlesItem.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

void PickupItem::onTriggerEnter(eng::Collider& other) {
    if (taken_ || !reachesPickups(other.object())) return;
    // Set before paying, so a second collider arriving before the object is destroyed adds no more
    // cash.
    taken_ = true;
    PlayerPrefsManager::AddCash(CoinsCash);
    if (auto* r = object().getComponent<eng::MeshRenderer>()) r->setEnabled(false);
    if (eng::SceneObject* effect = particle.get()) {
        if (eng::Runtime* rt = eng::Runtime::current()) {
            // A copy is shown, so the effect object itself stays unchanged; the copy sits
            // Ydistance above the pickup, unrotated.
            if (eng::SceneObject* copy = rt->instantiate(*effect)) {
                copy->setPosition(object().position() + eng::Vec3(0, Ydistance, 0));
                copy->setRotation(eng::Quat(1, 0, 0, 0));
                copy->setActive(true);
            }
        }
    }
    for (eng::Collider* c : object().getComponents<eng::Collider>()) c->setEnabled(false);
    startRoutine(vanish());
}

eng::Routine PickupItem::vanish() {
    co_await eng::seconds(kGoneSeconds);
    object().destroy();
}

} // namespace game
