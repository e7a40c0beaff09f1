#include "game/flow/LevelSelection.h"

#include "engine/ui/ButtonShine.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/SceneLoading.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/GAScript.h"

namespace game {

namespace {

template <class T> T* entry(const std::vector<eng::Handle<T>>& list, long long i) {
    return i >= 0 && i < static_cast<long long>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

} // namespace

void LevelSelection::start() {
    if (UnlockLevels) PlayerPrefsManager::UnlockedActivityPref(LevelIndex);
    // The stored value is read again on each pass; an unlocked level past the last
    // button stops at the last button.
    for (long long i = 0; i <= PlayerPrefsManager::UnlockedActivityPref(); ++i)
        if (!openLevel(i, true)) break;
}

bool LevelSelection::openLevel(long long i, bool shine) {
    if (i >= static_cast<long long>(LevelButtons.size())) return false;
    if (eng::Button* b = entry(LevelButtons, i)) {
        b->interactable = true;
        if (shine)
            if (eng::ButtonShine* s = b->object().getComponent<eng::ButtonShine>()) s->setEnabled(true);
    }
    eng::setActive(entry(LockImage, i), false);
    return true;
}

void LevelSelection::PlayLevel(int lvl) {
    PlayerPrefsManager::ActivityPref(lvl);
    if (eng::Button* p = Play.get()) p->interactable = true;
    for (size_t i = 0; i < GlowOutline1.size(); ++i) {
        const bool chosen = static_cast<long long>(i) == lvl;
        eng::setActive(GlowOutline1[i], chosen);
        eng::setActive(entry(GlowOutline2, static_cast<long long>(i)), chosen);
    }
    if (GAScript* ga = GAScript::Instance.get()) ga->LogLevelStarted(0, lvl);
}

void LevelSelection::showLoading() { eng::setActive(Loading, true); }

void LevelSelection::PlayGame() {
    if (loadStarted_) return;
    loadStarted_ = true;
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterAds();
    startRoutine(loadScene("GamePlay"));
}

void LevelSelection::BackFun() {
    if (loadStarted_) return;
    loadStarted_ = true;
    showLoading();
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterAds();
    startRoutine(loadScene("MainMenu"));
}

eng::Routine LevelSelection::loadScene(std::string scene) {
    co_await eng::seconds(kAdDelay);
    showLoading();
    co_await eng::seconds(kLoadingDelay);
    std::shared_ptr<eng::SceneLoad> load = startSceneLoad(scene);
    co_await eng::waitUntil(sceneLoadDone(load));
}

void LevelSelection::ShowRewardedAD() {
    // The ad service outlives this screen: the reward holds us by handle and is
    // dropped if the player has left by the time it is earned.
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowRewardedAds(RewardCallback(this, &LevelSelection::UnlockNextLevel));
}

void LevelSelection::UnlockNextLevel() {
    // Nothing is stored and no shine is switched on: the extra level is open for this
    // visit only, and winning it does not raise the unlocked level.
    for (long long i = 1; i <= static_cast<long long>(PlayerPrefsManager::UnlockedActivityPref()) + 1; ++i) {
        if (!openLevel(i, false)) break;
        if (eng::Button* u = LevelUnlock.get()) u->interactable = false;
    }
}

} // namespace game
