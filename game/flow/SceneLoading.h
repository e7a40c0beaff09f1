#pragma once
// Background scene loads as the screens use them: start the load, then wait a frame
// at a time until it reports done.
//
//   std::shared_ptr<eng::SceneLoad> load = startSceneLoad("MainMenu");
//   co_await eng::waitUntil(sceneLoadDone(load));
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace game {

// Null when there is no runtime to load it.
inline std::shared_ptr<eng::SceneLoad> startSceneLoad(const std::string& scene) {
    eng::Runtime* rt = eng::Runtime::current();
    return rt ? rt->loadSceneAsync(scene) : nullptr;
}

// True once the load is done (or failed); at once when there is none.
inline std::function<bool()> sceneLoadDone(std::shared_ptr<eng::SceneLoad> load) {
    return [load] { return !load || load->done; };
}

} // namespace game
