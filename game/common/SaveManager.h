#pragma once
// The gameplay scene's view of progress: the current activity, and an additive cash
// account. The first live instance is the one everybody reaches.
#include "engine/core/Registry.h"

namespace game {

class SaveManager : public eng::Component {
public:
    static inline eng::Handle<SaveManager> Instance;

    // "CurrentLevel", default 0.
    int Activity() const;
    void Activity(int v);
    // "Cash" read with default 0 (not 500); writing adds the amount to it, as cashAfter
    // says (up to the top of the int range; a negative amount never below 0).
    int Cash() const;
    void Cash(int amount);
    void Init() {}

    void onCreate() override {
        if (Instance) return; // a second copy stays in the scene but is not the one
        Instance = this;
    }

    static void reflect(eng::Reflect<SaveManager>& r) {
        r.op("Init", &SaveManager::Init)
            .op<int>("Activity", &SaveManager::Activity)
            .op<int>("Cash", &SaveManager::Cash);
    }
};

} // namespace game
