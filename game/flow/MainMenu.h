#pragma once
// The main menu: music, banner and the level-started event when it opens, the sound
// toggle, Play (on to the level selection), and the store and privacy pages.
#include "engine/core/Registry.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"

namespace game {

class MainMenu : public eng::Component {
public:
    static constexpr float kPlayLoadDelay = 2.5f;

    eng::Handle<eng::SceneObject> Loading; // shown while the next scene loads
    eng::Handle<eng::Button> AudioButton;  // its picture shows the sound state
    // The studio's store page (".../store/apps/developer?id=..."), the game's store page
    // (".../store/apps/details?id=...") and the privacy policy (".../privacypolicy").
    // An empty one opens nothing.
    eng::WebAddress MoreGamesURL, RateUsURL, PrivacyPolicyURL;

    void start() override;

    // The sound button's picture from the stored sound choice: 0 on, 1 muted; any
    // other value leaves it as it is.
    void SoundStartCheck();
    // On to the level selection; presses after the first are ignored until the scene
    // changes, so two loads never race.
    void Play();
    void AudioButtonFunction();
    void MoreGames() { open(MoreGamesURL); }
    void RateUs() { open(RateUsURL); }
    void PrivacyPolicy() { open(PrivacyPolicyURL); }
    // The character screen's button; the menu itself has nothing to do for it.
    void Customization() {}

    static void reflect(eng::Reflect<MainMenu>& r) {
        r.field("Loading", &MainMenu::Loading)
            .field("AudioButton", &MainMenu::AudioButton)
            .field("MoreGamesURL", &MainMenu::MoreGamesURL)
            .field("RateUsURL", &MainMenu::RateUsURL)
            .field("PrivacyPolicyURL", &MainMenu::PrivacyPolicyURL)
            .op("SoundStartCheck", &MainMenu::SoundStartCheck)
            .op("Play", &MainMenu::Play)
            .op("AudioButtonFunction", &MainMenu::AudioButtonFunction)
            .op("MoreGames", &MainMenu::MoreGames)
            .op("RateUs", &MainMenu::RateUs)
            .op("PrivacyPolicy", &MainMenu::PrivacyPolicy)
            .op("Customization", &MainMenu::Customization);
    }

private:
    static void open(const eng::WebAddress& address);
    eng::Routine loadScene(std::string scene);

    bool loadStarted_ = false;
};

} // namespace game
