#pragma once
// A small gameplay scene: the gameplay manager with its panels, the activity and
// cutscene sequencers, the dialogue box, the music player, the ad service over
// simulated networks and the analytics emitter, on the shared scene fixture. Stepped
// with a fixed frame of 1/64 s, so whole seconds are whole frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimAssets.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/Register.h"
#include "game/flow/GameManager.h"
#include "game/missions/TimelineManager.h"
#include "game/services/ads/AdNetworks.h"
#include "game/services/analytics/LocalAnalytics.h"
#include "support/SceneFixture.h"

namespace gameplay_test {

constexpr float kDt = 1.0f / 64.0f;

// Ten activities; activity i's opening raises "Opened" + i so a test can see it.
inline std::string activities() {
    std::string list;
    for (int i = 0; i < 10; ++i) {
        if (i) list += ",";
        list += R"({"name":"A)" + std::to_string(i) +
                R"(","components":[{"type":"Activity","OnInitDelayTimer":1,"OnComplete":[
                   {"target":"Game","component":"GameManager","call":"ActivityCompleted","arg":2}],
                   "OnFailed":[{"target":"Game","component":"GameManager","call":"GameOver"}]}]})";
    }
    return list;
}

inline std::string tasks() {
    std::string list;
    for (int i = 0; i < 10; ++i) list += std::string(i ? "," : "") + "\"Task " + std::to_string(i) + "\"";
    return list;
}

// `more`: further objects (each with a leading comma); `timeline`: further fields of
// the cutscene sequencer (each with a leading comma).
inline std::string scene(const std::string& more = "", const std::string& timeline = "") {
    return R"({"objects":[
      {"name":"Services","children":[
        {"name":"Music","components":[{"type":"AudioSource","playOnAwake":false},
          {"type":"soundHandler","On":"Knob","Off":"White","bgAudio":"Services/Music","GamePlaySound":"gameplay_music"}]},
        {"name":"Ads","components":[{"type":"AdsManager","EnableTestIds":true,"ShowDebugLogs":true}]},
        {"name":"Analytics","components":[{"type":"GAScript"}]}]},
      {"name":"Save","components":[{"type":"SaveManager"}]},
      {"name":"Game","components":[{"type":"GameManager",
        "TaskPanel":"UI/Task","LevelFailPanel":"UI/Lose","LevelCompletePanel":"UI/Win","PausePanel":"UI/Pause",
        "loading":"UI/Loading","skipPanel":"UI/Skip","Fade":"UI/Fade","ObjectivePanel":"UI/Objective",
        "CutsceneSkipPanel":"UI/CutsceneSkip","RewardPanel":"UI/Reward",
        "player":"Players/Boy","Boy":"Players/Boy","Girl":"Players/Girl","ActivePlayer":"Players/Boy",
        "LevelTasks":[)" +
           tasks() + R"(],
        "AudioButton":"UI/Sound","HorseJumpButton":"UI/Jump","ActionButton":"UI/Action","DoorButton":"UI/Door",
        "LevelTaskText":"UI/Task/Text","GamePlayEarnings":"UI/Cash"}]},
      {"name":"Activities","components":[{"type":"ActivityManager","Activities":"Activities"}],"children":[)" +
           activities() + R"(]},
      {"name":"Timeline","components":[{"type":"CutscenePlayer"},{"type":"TimelineManager",
        "playableDirector":"Timeline","CutsceneCamera":"CutsceneCamera","Fade":["UI/Controls","UI/Other"],
        "CutscenesHideObjects":["UI/Controls","World/Traffic"],"CutscenesShowObject":["World/Crowd"])" +
           timeline + R"(}]},
      {"name":"CutsceneCamera","active":false,"components":[{"type":"Camera"}]},
      {"name":"MissionCamera","active":false,"components":[{"type":"Camera"}]},
      {"name":"Dialogue","components":[{"type":"DialogueManager","Dialogue":"UI/DialogueBox/Text","DialoguePanel":"UI/DialogueBox"}]},
      {"name":"Players","children":[
        {"name":"Boy","components":[{"type":"BoxCollider"},{"type":"RigidBody"}]},
        {"name":"Girl","active":false,"components":[{"type":"BoxCollider"},{"type":"RigidBody"}]}]},
      {"name":"World","children":[{"name":"Traffic"},{"name":"Crowd","active":false},
        {"name":"Spot","position":[4,0,7],"rotation":[0,90,0]}]},
      {"name":"UI","children":[
        {"name":"Task","active":false,"children":[{"name":"Text","components":[{"type":"Text","text":"authored"}]}]},
        {"name":"Lose","active":false},{"name":"Win","active":false},{"name":"Pause","active":false},
        {"name":"Loading","active":false},{"name":"Skip","active":false},{"name":"Fade","active":false},
        {"name":"Objective"},{"name":"CutsceneSkip","active":false},{"name":"Reward","active":false},
        {"name":"Sound","components":[{"type":"Image"},{"type":"Button"}]},
        {"name":"Jump","components":[{"type":"Image"},{"type":"Button"}]},
        {"name":"Action","components":[{"type":"Image"},{"type":"Button"}]},
        {"name":"Door","components":[{"type":"Image"},{"type":"Button"}]},
        {"name":"Cash","components":[{"type":"Text"}]},
        {"name":"Controls","components":[{"type":"CanvasGroup"}]},
        {"name":"Other","components":[{"type":"CanvasGroup"}]},
        {"name":"DialogueBox","active":false,"children":[{"name":"Text","components":[{"type":"Text"}]}]}]})" +
           more + "]}";
}

// Loaded by start(); "MainMenu" is there for the scene loads that leave it.
struct World : testing_support::SceneFixture {
    game::AdNetworks* net = nullptr;
    game::LocalAnalytics* analytics = nullptr;

    explicit World(const std::string& sceneText = scene())
        : SceneFixture(sceneText,
                       {.registerTypes = game::registerGame, .dt = kDt, .sceneName = "GamePlay", .loadNow = false}) {
        game::AdNetworks::Setup setup;
        setup.loadDelay = 0;
        net = rt.addService(std::make_unique<game::AdNetworks>(setup));
        analytics = rt.addService(std::make_unique<game::LocalAnalytics>(game::LocalAnalytics::Setup{}));
        addScene("MainMenu", R"({"objects":[{"name":"Menu"}]})");
    }
    // Loads the scene and runs its first frame (the manager's start).
    bool start() { return load(); }
    game::GameManager& gm() { return *game::GameManager::Instance; }
    eng::SceneObject& at(const char* path) {
        eng::SceneObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const char* path) { return at(path).activeSelf(); }
    // The custom analytics events sent so far.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->sent())
            if (e.kind == "custom") out.push_back(e.id);
        return out;
    }
    // The full-screen ad on screen ("Admob interstitial"), or "".
    std::string showing() const {
        const auto& s = net->screen().showing();
        return s ? s->network + " " + game::formatName(s->format) : std::string();
    }
};

} // namespace gameplay_test
