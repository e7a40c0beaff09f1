/*
 * Runs a shop around chIndex, the model on display. The arrows move the index, and the show
 * methods then redraw the view, price, lock and arrows from it. Ownership and the chosen model
 * live in the stored preferences, so a purchase is written there first and the display reads it
 * back. Confetti, the cash notice and the select hooks run as timed routines beside the browsing.
 */
#include "game/waterpark/SlideRingsAndBoatSelection.h"

#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "game/common/GameplayHub.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

namespace {

// Gives nullptr for an index outside the list, so the views, confetti and models may differ in
// number; a missing entry is skipped by the callers.
template <class T> T* at(const std::vector<eng::Handle<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

eng::Button* buttonOn(const eng::Handle<eng::SceneObject>& o) {
    eng::SceneObject* s = o.get();
    return s ? s->getComponent<eng::Button>() : nullptr;
}

} // namespace

bool SlideRingsAndBoatSelection::owned(int index) { return eng::Prefs::getInt(familyKey(keys::Rings, index), 0) == 1; }

void SlideRingsAndBoatSelection::onEnable() {
    // Clears the listeners first because this runs on every enable; otherwise one press of Buy or
    // an arrow would act several times.
    auto bind = [this](eng::Button* b, void (SlideRingsAndBoatSelection::*op)()) {
        if (!b) return;
        b->onClick.removeAllListeners();
        b->addClickListener(this, op);
    };
    bind(buyBtn.get(), &SlideRingsAndBoatSelection::Buy);
    bind(SelectBtn.get(), &SlideRingsAndBoatSelection::Selected);
    bind(buttonOn(Left), &SlideRingsAndBoatSelection::Previous);
    bind(buttonOn(Right), &SlideRingsAndBoatSelection::Next);
}

void SlideRingsAndBoatSelection::start() {
    chIndex = 0;
    // Stored explicitly, since showOwnership() writes the choice only for an owned model and model
    // 0 may not be owned.
    PlayerPrefsManager::BoatAndRings(0);
    // Model 0 is shown as it is, owned or not, and the arrows as the list allows.
    showOwnership();
    showPrice();
    showArrows();
    showEarnings();
}

void SlideRingsAndBoatSelection::showOwnership() {
    const bool mine = owned(chIndex);
    if (eng::Image* lock = lockImg.get()) lock->setEnabled(!mine);
    eng::setActive(PricePnl, !mine);
    if (eng::Button* b = buyBtn.get()) b->object().setActive(!mine);
    if (eng::Button* b = SelectBtn.get()) b->interactable = mine;
    // Browsing alone changes the choice: passing an owned model 2 stores 2, and moving on to an
    // unowned model 3 leaves 2 stored.
    if (mine) PlayerPrefsManager::BoatAndRings(chIndex);
}

void SlideRingsAndBoatSelection::showPrice() {
    eng::Text* t = Price.get();
    if (!t) return;
    t->text = chIndex >= 0 && chIndex < static_cast<int>(prices.size()) ? std::to_string(prices[chIndex]) : "";
}

void SlideRingsAndBoatSelection::showView() {
    if (cameraMove* cam = cameraView.get())
        if (eng::SceneObject* view = at(Views, chIndex)) cam->currentview = view;
}

void SlideRingsAndBoatSelection::showArrows() {
    eng::setActive(Left, chIndex > 0);
    eng::setActive(Right, chIndex < last());
}

void SlideRingsAndBoatSelection::showEarnings() {
    if (GameplayHub* hub = GameplayHub::get())
        if (eng::Text* t = hub->GamePlayEarnings.get()) t->text = std::to_string(PlayerPrefsManager::CashPref());
}

void SlideRingsAndBoatSelection::Next() {
    if (chIndex >= last()) return; // the last model: nothing further right
    ++chIndex;
    showView();
    showPrice();
    showOwnership();
    // Switched on each time it is reached, because select() may have switched this model off
    // earlier.
    if (eng::SceneObject* m = at(RingsAndBoat, chIndex)) m->setActive(true);
    showArrows();
}

void SlideRingsAndBoatSelection::Previous() {
    if (chIndex <= 0) return;
    --chIndex;
    showView();
    showOwnership();
    if (eng::SceneObject* m = at(RingsAndBoat, chIndex)) m->setActive(true);
    showPrice();
    showArrows();
    if (chIndex == 0) PlayerPrefsManager::BoatAndRings(0); // back at the first, owned or not
}

// Refuses a model that has no price, is already owned or has a negative price, which would add
// cash. Exact cash is enough: 500 buys a model at 500 and leaves 0, while 499 brings up the
// notice.
void SlideRingsAndBoatSelection::Buy() {
    if (chIndex < 0 || chIndex >= static_cast<int>(prices.size())) return; // no price: not for sale
    if (owned(chIndex)) return;
    const int price = prices[static_cast<size_t>(chIndex)];
    if (price < 0) return;
    const int cash = PlayerPrefsManager::CashPref();
    if (cash < price) {
        startRoutine(ShowAlertPanel());
        return;
    }
    PlayerPrefsManager::CashPref(cash - price);
    PlayerPrefsManager::BoatAndRings(chIndex);
    // Ownership has to be stored before showOwnership(), which reads it back to lift the lock and
    // enable Select.
    eng::Prefs::setInt(familyKey(keys::Rings, chIndex), 1);
    showOwnership();
    showEarnings();
    lightConfetti();
}

void SlideRingsAndBoatSelection::Selected() {
    lightConfetti();
    startRoutine(select());
}

void SlideRingsAndBoatSelection::lightConfetti() {
    if (eng::SceneObject* c = at(Confetti, chIndex)) {
        c->setActive(true);
        // Remembered apart from chIndex so that confettifalse() still finds the right confetti
        // after the player has browsed on.
        litConfetti_ = chIndex;
        startRoutine(confettiOut(chIndex));
    }
}

void SlideRingsAndBoatSelection::confettifalse() {
    if (eng::SceneObject* c = at(Confetti, litConfetti_)) c->setActive(false);
}

// The index is taken by value, because chIndex can change during the wait.
eng::Routine SlideRingsAndBoatSelection::confettiOut(int index) {
    co_await eng::seconds(kConfettiSeconds);
    // The confetti of the model bought or chosen then, whichever is on display now.
    if (eng::SceneObject* c = at(Confetti, index)) c->setActive(false);
}

eng::Routine SlideRingsAndBoatSelection::ShowAlertPanel() {
    eng::setActive(AlertPanel, true);
    co_await eng::seconds(kAlertSeconds);
    eng::setActive(AlertPanel, false);
}

// The two hooks are spaced by eventtime: with 2, SelectEvent fires about 1 second after the press
// and WaitEvent about 3 seconds after it.
eng::Routine SlideRingsAndBoatSelection::select() {
    co_await eng::seconds(kSelectSeconds);
    SelectEvent();
    co_await eng::seconds(eventtime);
    if (eng::SceneObject* m = at(RingsAndBoat, chIndex)) m->setActive(false);
    WaitEvent();
}

} // namespace game
