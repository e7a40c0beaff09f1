#pragma once
// Decides which activity of the gameplay scene is live: the child of `Activities`
// whose index is the stored current level. The first live instance is the one.
#include <vector>

#include "engine/core/Registry.h"
#include "game/common/SaveManager.h"

namespace game {

class ActivityManager : public eng::Component {
public:
    static inline eng::Handle<ActivityManager> Instance;

    eng::Handle<eng::SceneObject> Activities;           // container; child i is activity i
    std::vector<eng::Handle<eng::SceneObject>> Activity; // filled by GetActivites
    eng::Handle<SaveManager> saveManager;

    void onCreate() override {
        if (!Instance) Instance = this;
    }

    void Init();
    void GetRefferences() { saveManager = SaveManager::Instance; }
    void GetActivites();
    // Switches every activity off, then the stored current one on (none when the
    // stored index is out of range).
    void NextActivity();
    // Stores the current level + 1 (or `i`) for the next load of the gameplay scene.
    void NexActivityUnlock();
    void NexActivityUnlock(int i);

    static void reflect(eng::Reflect<ActivityManager>& r) {
        r.field("Activities", &ActivityManager::Activities)
            .field("Activity", &ActivityManager::Activity)
            .field("saveManager", &ActivityManager::saveManager)
            .op("Init", &ActivityManager::Init)
            .op("GetRefferences", &ActivityManager::GetRefferences)
            .op("GetActivites", &ActivityManager::GetActivites)
            .op("NextActivity", &ActivityManager::NextActivity)
            .op("NexActivityUnlock", &ActivityManager::NexActivityUnlock)
            .op<int>("NexActivityUnlock", &ActivityManager::NexActivityUnlock);
    }
};

} // namespace game
