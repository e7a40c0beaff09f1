/*
 * Carries a ride from offer to riding. Entering the trigger wires the three offer buttons, and an
 * accepted SELECT starts the purchase() routine, which spaces the hooks, the payment and the
 * riding controls over time. Cash is tested once at SELECT and again at payment, because the wait
 * between them leaves room for it to change. The bought_ flag spans that wait and blocks a second
 * offer, and it is taken back only if the payment fails.
 */
#include "game/activities/HorseRiding.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PointerEvents.h"
#include "game/activities/ModelsAnimator.h"
#include "game/common/GameplayHub.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/GameManager.h"
#include "game/movement/cameraMove.h"

namespace game {

namespace {
const char* const kRun = "Run";
const char* const kGallopJump = "Gallop Jump";
const char* const kPlayer = "Player";

void clearHandlers(const eng::Handle<eng::Button>& b) {
    if (eng::Button* x = b.get()) x->onClick.removeAllListeners();
}

void setButtonShown(const eng::Handle<eng::Button>& b, bool on) {
    if (eng::Button* x = b.get()) x->object().setActive(on);
}
} // namespace

// The hub's button replaces an authored actionbtn; without a hub, or with none set on it, the
// authored one stays.
void HorseRiding::start() {
    if (GameplayHub* hub = GameplayHub::get())
        if (hub->ActionButton) actionbtn = hub->ActionButton;
}

// Handlers are removed before each add, so walking in twice still gives one call per press. On the
// shared action button this also drops whatever its previous user had attached.
void HorseRiding::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag(kPlayer) || bought_) return;
    if (eng::Button* b = BackButton.get()) {
        b->onClick.removeAllListeners();
        b->addClickListener(this, &HorseRiding::CurrentHorseFalse);
    }
    if (eng::Button* b = SelectButton.get()) {
        b->onClick.removeAllListeners();
        b->addClickListener(this, &HorseRiding::InvokeFunction);
    }
    if (eng::Button* b = actionbtn.get()) {
        b->object().setActive(true);
        b->onClick.removeAllListeners();
        b->addClickListener(this, &HorseRiding::CurrentHorse);
    }
}

// Not gated on bought_, so the shared button is hidden and released for its next user even after a
// purchase.
void HorseRiding::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag(kPlayer)) return;
    setButtonShown(actionbtn, false);
    clearHandlers(SelectButton);
    clearHandlers(BackButton);
    clearHandlers(actionbtn);
    Interacted = true;
}

// Only checks the price; the money is taken later by SelectHorse(). Cash equal to the price is
// enough: 200 buys a ride at 200, while 199 opens the reward panel.
void HorseRiding::InvokeFunction() {
    if (bought_) return;
    if (PlayerPrefsManager::CashPref() >= ridePrice) {
        // Bought once: a second press of SELECT finds nothing to call.
        clearHandlers(SelectButton);
        // Set before the routine starts, so neither another SELECT nor a new trigger entry can
        // open a second purchase during its waits.
        bought_ = true;
        invokefunction();
    } else {
        NotEnoughCash();
    }
}

void HorseRiding::NotEnoughCash() {
    if (GameManager* gm = GameManager::Instance.get()) gm->VideoRewardPanel();
}

// The panel closes first, so the gameplay controls come back whether or not the payment goes
// through. With 500 in cash and a price of 200, 300 is stored and shown; with 150, nothing is
// taken and the result is false.
bool HorseRiding::SelectHorse() {
    CurrentHorseFalse();
    const int cash = PlayerPrefsManager::CashPref();
    if (cash < ridePrice) {
        NotEnoughCash();
        return false;
    }
    eng::setActive(HorseModel, true);
    const int left = cash - ridePrice;
    PlayerPrefsManager::CashPref(left);
    if (GameplayHub* hub = GameplayHub::get())
        if (eng::Text* label = hub->GamePlayEarnings.get()) label->text = std::to_string(left);
    return true;
}

// The three settings change together, so controls that are faded out also stop taking input.
void HorseRiding::setControls(bool on) {
    if (eng::CanvasGroup* g = Controls.get()) {
        g->alpha = on ? 1.0f : 0.0f;
        g->interactable = on;
        g->blocksRaycasts = on;
    }
}

void HorseRiding::CurrentHorseFalse() {
    eng::setActive(HorseAttributePanel, false);
    if (eng::Camera* c = Cm.get()) c->object().setActive(false);
    setControls(true);
}

void HorseRiding::CurrentHorse() {
    // Entry i of the texts goes to label i, as far as both lists reach.
    for (size_t i = 0; i < static_cast<size_t>(kAttributeLines); ++i) {
        // With two labels and three texts, entries 0 and 1 are written and the third text is
        // ignored.
        if (i >= HorseAttributes.size() || i >= horeseattribute.size()) break;
        if (eng::Text* label = HorseAttributes[i].get()) label->text = horeseattribute[i];
    }
    eng::setActive(HorseAttributePanel, true);
    if (eng::Camera* c = Cm.get()) {
        // The target is given before the camera is switched on, so the mover already has it when
        // it becomes active.
        if (auto* mover = c->object().getComponent<cameraMove>()) mover->currentview = CameraView;
        c->object().setActive(true);
    }
    setControls(false);
}

// Each call adds another PointerEvents with its own listeners to RUN, whereas JUMP's handlers are
// replaced. The purchase calls this once, after payment.
void HorseRiding::RunAddEventListner() {
    if (eng::Button* run = Run.get()) {
        auto* events = run->object().addComponent<eng::PointerEvents>();
        // The listeners hold a handle and test it on each event, so they do not rely on a raw
        // pointer to this component staying valid.
        eng::Handle<HorseRiding> self(this);
        events->pointerDown.addListener(this, [self] {
            if (HorseRiding* h = self.get()) h->RunOn();
        });
        events->pointerUp.addListener(this, [self] {
            if (HorseRiding* h = self.get()) h->RunOff();
        });
    }
    if (eng::Button* j = Jump.get()) {
        j->onClick.removeAllListeners();
        j->addClickListener(this, &HorseRiding::jump);
    }
}

void HorseRiding::RunOn() {
    if (auto* driver = Horse ? Horse->getComponent<ModelsAnimator>() : nullptr) driver->Animationtrue(kRun);
    if (eng::Button* j = Jump.get()) j->interactable = true;
}

void HorseRiding::RunOff() {
    if (auto* driver = Horse ? Horse->getComponent<ModelsAnimator>() : nullptr) driver->Animationfalse(kRun);
    if (eng::Button* j = Jump.get()) j->interactable = false;
}

void HorseRiding::jump() {
    if (auto* anim = Horse ? Horse->getComponent<eng::Animator>() : nullptr) anim->play(kGallopJump);
}

// The order matters: the offer button goes before the first wait, so it cannot reopen the panel
// meanwhile, and the riding controls are wired only after the payment has succeeded.
eng::Routine HorseRiding::purchase() {
    TriggerEvents();
    setButtonShown(actionbtn, false);
    co_await eng::seconds(eventmidwait);
    MidEvent();
    // TriggerEvents and MidEvent have already fired by now; a refusal holds back only WaitEvent
    // and what follows it. SELECT's handler is gone too, so the player has to enter the trigger
    // again to get the offer.
    if (!SelectHorse()) {
        // The cash went below the price since SELECT: no ride; the offer stands again.
        bought_ = false;
        co_return;
    }
    co_await eng::seconds(eventwait);
    WaitEvent();
    RunAddEventListner();
    // Kept last: if one of these objects carries this component, no step of the routine is left to
    // be cut off.
    for (const eng::Handle<eng::SceneObject>& t : Trigger) eng::setActive(t, false);
}

// The SelectHorse operation is bound to SelectHorseOp, which drops the bool result.
void HorseRiding::reflect(eng::Reflect<HorseRiding>& r) {
    r.hook("TriggerEvents", &HorseRiding::TriggerEvents)
        .hook("MidEvent", &HorseRiding::MidEvent)
        .hook("WaitEvent", &HorseRiding::WaitEvent)
        .field("actionbtn", &HorseRiding::actionbtn)
        .field("BackButton", &HorseRiding::BackButton)
        .field("SelectButton", &HorseRiding::SelectButton)
        .field("Run", &HorseRiding::Run)
        .field("Jump", &HorseRiding::Jump)
        .field("eventwait", &HorseRiding::eventwait)
        .field("eventmidwait", &HorseRiding::eventmidwait)
        .field("Interacted", &HorseRiding::Interacted)
        .field("Cm", &HorseRiding::Cm)
        .field("CameraView", &HorseRiding::CameraView)
        .field("HorseAttributes", &HorseRiding::HorseAttributes)
        .field("horeseattribute", &HorseRiding::horeseattribute)
        .field("HorseAttributePanel", &HorseRiding::HorseAttributePanel)
        .field("Controls", &HorseRiding::Controls)
        .field("Horse", &HorseRiding::Horse)
        .field("HorseModel", &HorseRiding::HorseModel)
        .field("Trigger", &HorseRiding::Trigger)
        .field("ridePrice", &HorseRiding::ridePrice)
        .field("horsebgSound", &HorseRiding::horsebgSound)
        .op("InvokeFunction", &HorseRiding::InvokeFunction)
        .op("NotEnoughCash", &HorseRiding::NotEnoughCash)
        .op("SelectHorse", &HorseRiding::SelectHorseOp)
        .op("CurrentHorseFalse", &HorseRiding::CurrentHorseFalse)
        .op("CurrentHorse", &HorseRiding::CurrentHorse)
        .op("RunAddEventListner", &HorseRiding::RunAddEventListner)
        .op("RunOn", &HorseRiding::RunOn)
        .op("RunOff", &HorseRiding::RunOff)
        .op("jump", &HorseRiding::jump)
        .op("invokefunction", &HorseRiding::invokefunction);
}

} // namespace game
