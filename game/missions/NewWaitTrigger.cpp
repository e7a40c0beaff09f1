/*
 * Arms a button on entry and runs a two-part step when it is pressed. Entry also sets the
 * flight-cancel switch on a flying player, and either the press or the exit clears it. The hooks
 * run in order, with the wait between them.
 */
#include "game/missions/NewWaitTrigger.h"

#include "engine/physics/Collider.h"

namespace game {

void NewWaitTrigger::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (eng::SceneObject* flyer = flyingPlayer(other.object())) {
        setCancelFly(flyer, true);
        // Remembered so that the press and the exit clear the switch on the same object.
        player = flyer;
    }
    if (eng::Button* b = actionbtn.get()) armed_.arm(*b, this, &NewWaitTrigger::InvokeFunction);
}

void NewWaitTrigger::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    setCancelFly(player.get(), false);
    hideButton(actionbtn.get()); // the press handler stays for the next visit
}

eng::Routine NewWaitTrigger::work() {
    setCancelFly(player.get(), false);
    Beforework();
    hideButton(actionbtn.get());
    co_await eng::seconds(mideventwait);
    afterwork();
}

} // namespace game
