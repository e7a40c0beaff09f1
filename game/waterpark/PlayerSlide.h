#pragma once
// The top of a slide: a trigger volume that offers the slide button to the player.
// The first press fades, seats the kid in the tube and hands the button over to the
// start; the second lets the slide's body go, with the splash, the steering controls
// and the coins. The kid seated is the one in play when the button is pressed.
#include <string>

#include "engine/anim/AssetRefs.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace game {

class PlayerSlide : public eng::Component {
public:
    eng::Handle<eng::Button> SlideButton;
    eng::Handle<eng::SceneObject> splash;
    eng::Handle<eng::SceneObject> player; // the kid in play, taken at start and again at boarding
    eng::Handle<eng::SceneObject> Tube;   // child 0: the seat; parent: the sliding body
    eng::Handle<eng::SceneObject> Coins;
    eng::AnimatorControllerRef slideanimator;
    eng::Handle<eng::SceneObject> primary, Secondary; // views outside and during a ride
    eng::Handle<eng::SceneObject> SlideControls;
    std::string Dialogue;
    eng::Hook OnSlide; // what letting the slide go also sets off (an activity's own calls)

    static constexpr float kBoardSeconds = 0.8f; // the fade before the kid is seated
    static constexpr const char* kPlayerTag = "Player";

    void slide();
    void startslide();

    void start() override;
    // A kid switched off in the volume (a cutscene taking over) sends no exit: the
    // offer goes with it all the same.
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflect<PlayerSlide>& r) {
        r.field("SlideButton", &PlayerSlide::SlideButton)
            .field("splash", &PlayerSlide::splash)
            .field("player", &PlayerSlide::player)
            .field("Tube", &PlayerSlide::Tube)
            .field("Coins", &PlayerSlide::Coins)
            .field("slideanimator", &PlayerSlide::slideanimator)
            .field("primary", &PlayerSlide::primary)
            .field("Secondary", &PlayerSlide::Secondary)
            .field("SlideControls", &PlayerSlide::SlideControls)
            .field("Dialogue", &PlayerSlide::Dialogue)
            .hook("OnSlide", &PlayerSlide::OnSlide)
            .op("slide", &PlayerSlide::slide)
            .op("startslide", &PlayerSlide::startslide);
    }

private:
    eng::Routine Slide();
    void showButton(bool on);
    void withdraw();
    bool boarding_ = false; // the fade has begun: walking out no longer takes the button away
    bool offered_ = false;
    eng::Handle<eng::SceneObject> visitor_; // the kid the button is offered to
};

} // namespace game
