#pragma once
// A scene holding the ad service over simulated networks, on the shared scene fixture,
// stepped with a fixed frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppFocus.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/services/RegisterServices.h"
#include "game/services/ads/AdNetworks.h"
#include "game/services/ads/AdsManager.h"
#include "support/SceneFixture.h"

namespace ads_test {

constexpr float kDt = 1.0f / 60.0f;

// A screen's reward: counts how often it was granted.
class RewardTarget : public eng::Component {
public:
    int granted = 0;
    void Grant() { ++granted; }
};

inline void registerAll(eng::Registry& r = eng::Registry::instance()) {
    eng::registerCore(r);
    game::registerServices(r);
    r.add<RewardTarget>("RewardTarget");
}

inline void frames(eng::Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.frame(kDt);
}
inline void runFor(eng::Runtime& rt, float seconds) { frames(rt, static_cast<int>(seconds / kDt + 0.5f)); }

inline std::vector<std::string> texts(const eng::LogCapture& log) {
    std::vector<std::string> out;
    for (const eng::LogLine& l : log.lines()) out.push_back(l.text);
    return out;
}

// A scene with the ad service (test ids, log on) and a screen that can earn rewards.
inline std::string adsScene(const std::string& fields, const std::string& more = "") {
    return R"({"objects":[{"name":"Ads","components":[{"type":"AdsManager","ShowDebugLogs":true,)"
           R"("EnableTestIds":true,"UnityID_Adroid":"house-game",)" +
           fields + R"(}]},{"name":"Screen","components":[{"type":"RewardTarget"}]})" + more + "]}";
}

// The ad service over simulated networks that answer at once (no load delay); loaded,
// with no frame run yet.
struct AdsWorld : testing_support::SceneFixture {
    game::AdNetworks* net = nullptr;
    game::AdsManager* ads = nullptr;

    explicit AdsWorld(const std::string& fields, game::AdNetworks::Setup setup = fastSetup(),
                      const std::string& moreObjects = "")
        : SceneFixture(
              adsScene(fields, moreObjects),
              {.registerTypes = registerAll, .dt = kDt, .sceneName = "Menu", .loadNow = false, .firstFrames = 0}) {
        net = rt.addService(std::make_unique<game::AdNetworks>(setup));
        load();
        ads = game::AdsManager::Instance.get();
    }
    ~AdsWorld() {
        eng::Log::setEnabled(true);
        eng::Application::setInternetReachability(eng::Reachability::ViaLocalAreaNetwork);
        eng::AppFocus::reset();
    }

    static game::AdNetworks::Setup fastSetup() {
        game::AdNetworks::Setup s;
        s.loadDelay = 0;
        return s;
    }
    game::SimulatedAdmob& admob() { return *net->simulatedAdmob(); }
    game::SimulatedUnityAds& unity() { return *net->simulatedUnity(); }
    RewardTarget* target() {
        eng::SceneObject* o = rt.find("Screen");
        return o ? o->getComponent<RewardTarget>() : nullptr;
    }
    // Start-up, initialisation and the first loads.
    void settle() { ads_test::frames(rt, 10); }
    // The network of the full-screen ad on screen, or "".
    std::string showing() const {
        const auto& s = net->screen().showing();
        return s ? s->network + " " + game::formatName(s->format) : std::string();
    }
};

} // namespace ads_test
