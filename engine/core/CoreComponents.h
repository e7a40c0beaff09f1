#pragma once
// Small engine components that scene data can use directly.
#include <string>

#include "engine/core/Registry.h"

namespace eng {

// Loads another scene some seconds after it starts (a title card that moves on by
// itself), immediately or in the background.
class LoadSceneAfterDelay : public Component {
public:
    std::string sceneName;
    float delay = 0;
    bool async = true;

    void start() override { startRoutine(run(sceneName, delay, async)); }

    static void reflect(Reflect<LoadSceneAfterDelay>& r) {
        r.field("sceneName", &LoadSceneAfterDelay::sceneName)
            .field("delay", &LoadSceneAfterDelay::delay)
            .range(0, kLongestWait)
            .field("async", &LoadSceneAfterDelay::async);
    }

private:
    static Routine run(std::string scene, float delay, bool async);
};

} // namespace eng
