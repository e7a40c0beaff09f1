// win_player FILE: plays wins on the store at FILE until killed, for the kill test of a win.
// Each round the player picks the newest unlocked activity, the gameplay scene loads, the
// mission's last hook pays the activity (ActivityComplete), the win panel shows a second
// later, and Next moves on; after the last activity a new player starts with a fresh
// balance. It prints "won <unlocked level>" once the panel is up. Any error line from the
// game ends the program before it acknowledges anything more.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/Register.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/Activity.h"
#include "game/flow/GameManager.h"

namespace {

constexpr float kDt = 1.0f / 64.0f;

// The gameplay manager with its win panel, and the ten activities, each of which opens
// the win panel a second after it is paid, as the shipped missions do.
std::string scene() {
    std::string activities;
    for (int i = 0; i < 10; ++i)
        activities += std::string(i ? "," : "") + R"({"name":"A)" + std::to_string(i) +
                      R"(","components":[{"type":"Activity","OnComplete":[
                        {"target":"Game","component":"GameManager","call":"ActivityCompleted","arg":1}]}]})";
    return R"({"objects":[
      {"name":"Game","components":[{"type":"GameManager","LevelCompletePanel":"UI/Win","loading":"UI/Loading"}]},
      {"name":"Activities","components":[{"type":"ActivityManager","Activities":"Activities"}],"children":[)" +
           activities + R"(]},
      {"name":"UI","children":[{"name":"Win","active":false},{"name":"Loading","active":false}]}]})";
}

void say(const std::string& line) {
    const std::string out = line + "\n";
    if (::write(STDOUT_FILENO, out.data(), out.size()) != static_cast<ssize_t>(out.size())) std::_Exit(4);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: win_player FILE\n");
        return 2;
    }
    eng::Log::addSink([](const eng::LogLine& line) {
        if (line.level != eng::LogLevel::Error) return;
        std::fprintf(stderr, "win_player: %s\n", line.text.c_str());
        std::_Exit(3);
    });
    eng::Prefs::use(std::make_unique<eng::SqlitePrefs>(argv[1]));
    game::registerGame(eng::Registry::instance());
    eng::Runtime rt;
    rt.addSceneSource("GamePlay", scene());
    using game::PlayerPrefsManager;
    for (;;) {
        const int unlocked = PlayerPrefsManager::UnlockedActivityPref();
        if (unlocked >= 9) {
            // The last activity unlocks nothing: a new player, in one write as well.
            eng::Prefs::setInts({{game::keys::Cash, 500}, {game::keys::UnlockedLevel, 0}});
            continue;
        }
        PlayerPrefsManager::ActivityPref(unlocked);
        if (!rt.loadSceneNow("GamePlay")) {
            std::fprintf(stderr, "win_player: %s\n", rt.lastLoadError().c_str());
            return 3;
        }
        rt.frame(kDt);
        eng::SceneObject* activity = rt.find("Activities/A" + std::to_string(unlocked));
        eng::SceneObject* panel = rt.find("UI/Win");
        if (!activity || !activity->activeInHierarchy() || !panel) {
            std::fprintf(stderr, "win_player: activity %d is not being played\n", unlocked);
            return 3;
        }
        activity->getComponent<game::Activity>()->ActivityComplete();
        for (int i = 0; i < 200 && !panel->activeSelf(); ++i) rt.frame(kDt);
        if (!panel->activeSelf()) {
            std::fprintf(stderr, "win_player: the win panel did not show\n");
            return 3;
        }
        say("won " + std::to_string(PlayerPrefsManager::UnlockedActivityPref()));
        if (game::GameManager* gm = game::GameManager::Instance.get()) gm->Next();
    }
}
