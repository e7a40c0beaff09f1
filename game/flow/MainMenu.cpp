/*
 * Sets up the menu's sound picture, banner, music and analytics on opening, then handles its
 * buttons. Play leads through a delayed load to the level selection, and the services are skipped
 * when they have no instance.
 */
#include "game/flow/MainMenu.h"

#include "engine/core/Random.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/SceneLoading.h"
#include "game/flow/soundHandler.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/GAScript.h"

namespace game {

void MainMenu::start() {
    SoundStartCheck();
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBannerAds();
    if (soundHandler* music = soundHandler::instSound.get()) music->MainMenuSoundPlay();
    // Reads the activity before the pick below can replace it, so the event carries the one stored
    // on arrival.
    if (GAScript* ga = GAScript::Instance.get()) ga->LogLevelStarted(0, PlayerPrefsManager::ActivityPref());
    // Once everything is unlocked, each visit picks the activity to replay; the last
    // one is never picked.
    if (PlayerPrefsManager::UnlockedActivityPref() == 9) PlayerPrefsManager::ActivityPref(eng::Random::range(0, 9));
}

void MainMenu::SoundStartCheck() { soundHandler::showSoundState(AudioButton.get()); }

void MainMenu::Play() {
    if (loadStarted_) return;
    // Nothing here clears the flag, so a second press cannot request another ad or load.
    loadStarted_ = true;
    if (eng::SceneObject* loading = Loading.get()) loading->setActive(true);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterAds();
    startRoutine(loadScene("LevelSelection"));
}

eng::Routine MainMenu::loadScene(std::string scene) {
    co_await eng::seconds(kPlayLoadDelay);
    std::shared_ptr<eng::SceneLoad> load = startSceneLoad(scene);
    co_await eng::waitUntil(sceneLoadDone(load));
}

void MainMenu::AudioButtonFunction() {
    // Toggle first, then refresh the picture, or it would show the state before the press.
    if (soundHandler* music = soundHandler::instSound.get()) music->playStop();
    SoundStartCheck();
}

void MainMenu::open(const eng::WebAddress& address) {
    if (!address.empty()) eng::Application::openUrl(address);
}

} // namespace game
