#pragma once
// The analytics emitter: one custom event when a level starts, is cleared or fails.
// It lives for the whole run; the first instance is the one the screens reach.
//   if (GAScript* ga = GAScript::Instance.get()) ga->LogLevelStarted(0, level);
#include <string>

#include "engine/core/Registry.h"
#include "game/services/analytics/AnalyticsClient.h"

namespace game {

enum class GA_EventType { Start = 0, Complete = 1, Fail = 2 };

class GAScript : public eng::Component {
public:
    static inline eng::Handle<GAScript> Instance;

    void LogLevelStarted(int mode, int level);
    void LogLevelCompleted(int mode, int level);
    void LogLevelFailed(int mode, int level);
    // "mode_" + mode + ":" + "level_" + level + ":" + status, e.g. "mode_0:level_3:started".
    static std::string Form(int mode, int level, const std::string& status);
    // A progression event named `eventInfo`; a type outside the three sends nothing.
    void GA_Event_Call(GA_EventType type, const std::string& eventInfo);

    void onCreate() override;
    void start() override;

    static void reflect(eng::Reflect<GAScript>&) {}

private:
    void initializeAnalytics();
    void sendCustom(const std::string& id);

    AnalyticsClient* client_ = nullptr;
};

} // namespace game
