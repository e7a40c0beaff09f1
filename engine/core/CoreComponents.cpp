/*
 * Waits inside a routine, then has the current runtime load the scene directly or asynchronously;
 * an empty name or absent runtime ends it quietly.
 */
#include "engine/core/CoreComponents.h"

#include "engine/core/Runtime.h"

namespace eng {

Routine LoadSceneAfterDelay::run(std::string scene, float delay, bool async) {
    co_await seconds(delay);
    Runtime* rt = Runtime::current();
    if (!rt || scene.empty()) co_return;
    if (async)
        rt->loadSceneAsync(scene);
    else
        rt->loadScene(scene);
}

void registerCore(Registry& r) { r.add<LoadSceneAfterDelay>("LoadSceneAfterDelay"); }

} // namespace eng
