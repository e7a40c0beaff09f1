/*
 * Lends the shared action button to this door while the player is in the volume. Entry shows the
 * button and binds it to doorcloseopen, and exit unbinds and hides it. The press passes the
 * opposite of doorstate to the animator's bool and then flips doorstate.
 */
#include "game/missions/DoorOpenClose.h"

#include "engine/anim/Animator.h"
#include "game/common/GameplayHub.h"

namespace game {

void DoorOpenClose::start() {
    if (GameplayHub* hub = GameplayHub::get()) actionbtn = hub->ActionButton;
}

void DoorOpenClose::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    eng::Button* b = actionbtn.get();
    if (!b) return;
    b->object().setActive(true);
    // Clears handlers left by earlier users of the shared button, so a press works this door
    // alone, and once.
    b->onClick.removeAllListeners();
    b->addClickListener(this, &DoorOpenClose::doorcloseopen);
}

void DoorOpenClose::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    eng::Button* b = actionbtn.get();
    if (!b) return;
    b->onClick.removeAllListeners();
    b->object().setActive(false);
}

void DoorOpenClose::doorcloseopen() {
    setOpen(!doorstate);
    doorstate = !doorstate;
}

void DoorOpenClose::DoorOpen() { setOpen(true); }
void DoorOpenClose::DoorClose() { setOpen(false); }

void DoorOpenClose::setOpen(bool open) {
    eng::SceneObject* door = Door.get();
    if (!door) return;
    if (auto* a = door->getComponentInChildren<eng::Animator>(true)) a->setBool("Open", open);
}

} // namespace game
