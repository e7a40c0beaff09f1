#pragma once
// Pieces shared by the trigger volumes that advance a mission: which tags count as the
// player, the shared action button as one trigger holds it, and the player's flight
// cancel switch.
#include <initializer_list>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

bool hasTag(const eng::SceneObject& o, std::initializer_list<std::string_view> tags);
// The player on foot ("Player"), in its car ("PlayerCar") or on the horse ("Horse").
bool isPlayerTag(const eng::SceneObject& o);

// The gameplay manager's action button; null when there is no manager or no button.
eng::Button* sharedActionButton();
// Whether a gameplay manager is live in the scene.
bool hasGameManager();

// One trigger's hold on an action button. Arming shows the button and makes the
// trigger's handler the only code handler on it, so whoever armed it last answers the
// press. Releasing (the trigger switched off or gone) takes back only this trigger's
// own handler, and hides the button only if that handler was still the live one.
class ArmedButton {
public:
    template <class T> void arm(eng::Button& b, T* owner, void (T::*method)()) {
        b.object().setActive(true);
        b.onClick.removeAllListeners();
        button_ = &b;
        id_ = b.addClickListener(owner, method);
    }
    void release();

private:
    eng::Handle<eng::Button> button_;
    int id_ = 0;
};

void hideButton(eng::Button* b);
// Hides the button and clears every code handler on it.
void disarmButton(eng::Button* b);

// The object that carries the player's flight component, the collider's own object or
// one above it; null when the player cannot fly.
eng::SceneObject* flyingPlayer(eng::SceneObject& touched);
// Sets or clears the flight-cancel switch of the player's flight component: while it
// is set, a flight in progress ends at once. A player without one is left alone.
void setCancelFly(eng::SceneObject* player, bool on);

} // namespace game
