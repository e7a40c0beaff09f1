#pragma once
// The level selection: one button per activity, open up to the stored unlocked level,
// with a lock over each closed one and a highlight on the chosen one; Play starts the
// chosen activity, Back returns to the main menu, and a rewarded ad opens one more
// level for this visit.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace game {

class LevelSelection : public eng::Component {
public:
    static constexpr float kAdDelay = 0.5f;      // from the interstitial request to the loading panel
    static constexpr float kLoadingDelay = 1.5f; // from the loading panel to the load

    // When on, the stored unlocked level is set to LevelIndex each time the screen opens.
    bool UnlockLevels = false;
    int LevelIndex = 0;
    eng::Handle<eng::SceneObject> Loading;
    eng::Handle<eng::Button> Play;
    eng::Handle<eng::Button> LevelUnlock;
    std::vector<eng::Handle<eng::Button>> LevelButtons; // index = activity index
    std::vector<eng::Handle<eng::SceneObject>> GlowOutline1, GlowOutline2;
    std::vector<eng::Handle<eng::SceneObject>> LockImage;
    eng::Handle<eng::SceneObject> levels;

    void start() override;

    // Each level button passes its own index.
    void PlayLevel(int lvl);
    // Play and Back; a press after either has started a load is ignored until the
    // scene changes, so two loads never race.
    void PlayGame();
    void BackFun();
    void ShowRewardedAD();
    // The reward: opens the level after the unlocked one for this visit only.
    void UnlockNextLevel();

    static void reflect(eng::Reflect<LevelSelection>& r) {
        r.field("UnlockLevels", &LevelSelection::UnlockLevels)
            .field("LevelIndex", &LevelSelection::LevelIndex)
            .field("Loading", &LevelSelection::Loading)
            .field("Play", &LevelSelection::Play)
            .field("LevelUnlock", &LevelSelection::LevelUnlock)
            .field("LevelButtons", &LevelSelection::LevelButtons)
            .field("GlowOutline1", &LevelSelection::GlowOutline1)
            .field("GlowOutline2", &LevelSelection::GlowOutline2)
            .field("LockImage", &LevelSelection::LockImage)
            .field("levels", &LevelSelection::levels)
            .op<int>("PlayLevel", &LevelSelection::PlayLevel)
            .op("PlayGame", &LevelSelection::PlayGame)
            .op("BackFun", &LevelSelection::BackFun)
            .op("ShowRewardedAD", &LevelSelection::ShowRewardedAD)
            .op("UnlockNextLevel", &LevelSelection::UnlockNextLevel);
    }

private:
    // Opens button i (and its shine, when asked) and hides its lock; false once i is
    // past the last button.
    bool openLevel(long long i, bool shine);
    void showLoading();
    eng::Routine loadScene(std::string scene);

    bool loadStarted_ = false;
};

} // namespace game
