#pragma once
// Quick play: the player picks the boy or the girl (the pick is raised, the other
// lowered, and stored at once as the current character), then Continue plays the
// stored activity and Back returns to the main menu. The screen carries the music
// button too.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace game {

class AvatarSelection : public eng::Component {
public:
    static constexpr float kLoadDelay = 4.0f; // behind the loading overlay, before the load

    eng::Handle<eng::SceneObject> loading;
    eng::Handle<eng::Animator> Boy, Girl; // the two kids on show; "Choose" raises one
    bool boy = false, girl = false;       // which one is picked
    eng::Handle<eng::Button> Continue;    // its animation is switched on by the first pick
    eng::Handle<eng::Button> AudioButton;

    void start() override;

    void SelectBoy();
    void SelectGirl();
    // Continue and Back; while either has a load under way, both do nothing.
    void Select();
    void Back();
    void AudioButtonFunction();

    static void reflect(eng::Reflect<AvatarSelection>& r) {
        r.field("loading", &AvatarSelection::loading)
            .field("Boy", &AvatarSelection::Boy)
            .field("Girl", &AvatarSelection::Girl)
            .field("boy", &AvatarSelection::boy)
            .field("girl", &AvatarSelection::girl)
            .field("Continue", &AvatarSelection::Continue)
            .field("AudioButton", &AvatarSelection::AudioButton)
            .op("SelectBoy", &AvatarSelection::SelectBoy)
            .op("SelectGirl", &AvatarSelection::SelectGirl)
            .op("Select", &AvatarSelection::Select)
            .op("Back", &AvatarSelection::Back)
            .op("AudioButtonFunction", &AvatarSelection::AudioButtonFunction);
    }

private:
    // `picked` is the kid pressed (its flag and animator), `other` the one not pressed.
    void pick(bool& picked, eng::Animator* pickedKid, bool& other, eng::Animator* otherKid, int character);
    void leaveFor(const std::string& sceneName);
    eng::Routine Loading(std::string sceneName);

    bool loadStarted_ = false;
};

} // namespace game
