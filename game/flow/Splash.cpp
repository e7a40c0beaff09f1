/*
 * Queues the delayed menu load before anything else, then keeps the screen awake and requests the
 * ad only if an ads manager exists.
 */
#include "game/flow/Splash.h"

#include "engine/platform/Application.h"
#include "game/flow/SceneLoading.h"
#include "game/services/ads/AdsManager.h"

namespace game {

void Splash::start() {
    startRoutine(loadScene());
    eng::Application::setSleepTimeout(eng::SleepTimeout::NeverSleep);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowAppOpenAd();
}

eng::Routine Splash::loadScene() {
    co_await eng::seconds(kShowSeconds);
    std::shared_ptr<eng::SceneLoad> load = startSceneLoad("MainMenu");
    // With no runtime the load is null, which counts as done, so this wait still ends.
    co_await eng::waitUntil(sceneLoadDone(load));
}

} // namespace game
