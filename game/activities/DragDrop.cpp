/*
 * Frees a body's vertical movement for the length of a press, then restores the constraints saved
 * in onCreate through a single delayed routine.
 */
#include "game/activities/DragDrop.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Slider.h"

namespace game {

eng::RigidBody* DragDrop::body() const {
    eng::SceneObject* swimmer = UnderWaterPlayer.get();
    return swimmer ? swimmer->getComponent<eng::RigidBody>() : nullptr;
}

void DragDrop::onCreate() {
    if (eng::RigidBody* b = body()) originalConstrains = b->constraints();
}

void DragDrop::onPointerDown(const eng::PointerEvent&) {
    // Pressed again before the restore: the swimmer stays free.
    stopRoutine(restore_);
    restore_ = {};
    eng::RigidBody* b = body();
    if (!b) return;
    // Clears one flag and keeps the others.
    b->setConstraints(b->constraints() & ~eng::Constraints::FreezePositionY);
    // A sleeping body would not react to its new freedom until something else woke it.
    b->wakeUp();
}

void DragDrop::onPointerUp(const eng::PointerEvent&) {
    stopRoutine(restore_);
    restore_ = startRoutine(wait());
}

eng::Routine DragDrop::wait() {
    co_await eng::seconds(kRestoreSeconds);
    if (eng::Slider* slider = object().getComponent<eng::Slider>()) slider->setValue(0);
    // Looked up again, as the swimmer may have gone during the wait.
    if (eng::RigidBody* b = body()) b->setConstraints(originalConstrains);
}

} // namespace game
