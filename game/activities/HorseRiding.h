#pragma once
// The horse's offer and ride, on the trigger volume round the horse. The player walking
// in brings up the shared GO button; GO opens the horse's attribute panel, seen through
// its own camera (`Cm`, gliding to `CameraView`) with the gameplay controls faded out.
// BACK closes it; SELECT buys a ride for `ridePrice` when the stored cash covers it
// (else the gameplay manager's reward panel opens) and runs the ride's opening:
//
//   TriggerEvents            at once (GO goes away)
//   MidEvent                 `eventmidwait` s later; the ride is paid and `HorseModel` shown
//   WaitEvent                `eventwait` s after that: RUN and JUMP are live and the
//                            offer's volumes (`Trigger`) go off
//
// RUN held sets the horse's "Run" (through the ModelsAnimator on `Horse`) and makes
// JUMP usable; letting go clears both. JUMP plays "Gallop Jump" on the horse's
// Animator. The horse moves only by its clips (root motion); what holds it to the
// track is the scene's business (TrackRein).
//
// A ride is bought once: the first accepted SELECT takes SELECT's handlers away, and
// the payment itself checks the cash again, so the stored cash never goes below 0.
// Every reference may be missing; what needs it is skipped.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class HorseRiding : public eng::Component {
public:
    eng::Hook TriggerEvents;            // the ride is bought
    eng::Hook MidEvent;                 // eventmidwait s later
    eng::Hook WaitEvent;                // eventwait s after that: the controls go live
    eng::Handle<eng::Button> actionbtn; // the gameplay manager's GO, taken at start
    eng::Handle<eng::Button> BackButton;
    eng::Handle<eng::Button> SelectButton;
    eng::Handle<eng::Button> Run;
    eng::Handle<eng::Button> Jump;
    float eventwait = 0;
    float eventmidwait = 0;
    bool Interacted = true;
    eng::Handle<eng::Camera> Cm; // carries a cameraMove
    eng::Handle<eng::SceneObject> CameraView;
    std::vector<eng::Handle<eng::Text>> HorseAttributes;
    std::vector<std::string> horeseattribute;
    eng::Handle<eng::SceneObject> HorseAttributePanel;
    eng::Handle<eng::CanvasGroup> Controls;
    eng::Handle<eng::SceneObject> Horse; // its ModelsAnimator and Animator
    eng::Handle<eng::SceneObject> HorseModel;
    std::vector<eng::Handle<eng::SceneObject>> Trigger;
    int ridePrice = 0;
    eng::ClipRef horsebgSound; // authored, not played

    // Attribute texts written into the panel's labels.
    static constexpr int kAttributeLines = 3;

    // SELECT: buys the ride when the stored cash covers the price, else the reward panel.
    void InvokeFunction();
    void NotEnoughCash();
    // Closes the panel and pays: `HorseModel` shown, the price taken, the balance shown.
    // With the cash short of the price by now, the reward panel instead. True when paid.
    bool SelectHorse();
    void SelectHorseOp() { SelectHorse(); }
    void CurrentHorseFalse(); // the panel and its camera off, the controls back
    void CurrentHorse();      // the panel and its camera on, the controls faded out
    void RunAddEventListner();
    void RunOn();
    void RunOff();
    void jump();
    // The purchase sequence.
    void invokefunction() { startRoutine(purchase()); }

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflect<HorseRiding>& r);

private:
    eng::Routine purchase();
    void setControls(bool on);
    bool bought_ = false; // a purchase has started: the offer is not made again
};

} // namespace game
