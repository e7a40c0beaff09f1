#pragma once
// What to do when the player has earned an ad's reward: a call on a scene component,
// held by handle. The ad service lives for the whole run and the component does not,
// so once the component is gone the callback is simply missing.
//
//   AdsManager::Instance->ShowRewardedAds(RewardCallback(this, &LevelSelection::UnlockNextLevel));
#include <functional>

#include "engine/core/Component.h"

namespace game {

class RewardCallback {
public:
    RewardCallback() = default;
    template <class T> RewardCallback(T* target, void (T::*method)()) {
        static_assert(std::is_base_of_v<eng::Component, T>);
        if (!target || !method) return;
        eng::Handle<T> h(target);
        target_ = eng::Handle<eng::Component>(h);
        call_ = [h, method] {
            if (T* t = h.get()) (t->*method)();
        };
    }

    // The target is still there.
    bool live() const { return call_ && target_.get() != nullptr; }
    explicit operator bool() const { return live(); }
    // Calls it; false (and nothing happens) when the target is gone or none was given.
    bool invoke() const {
        if (!live()) return false;
        call_();
        return true;
    }
    const eng::Component* target() const { return target_.get(); }

private:
    eng::Handle<eng::Component> target_;
    std::function<void()> call_;
};

} // namespace game
