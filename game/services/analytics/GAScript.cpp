#include "game/services/analytics/GAScript.h"

#include "engine/core/Runtime.h"
#include "game/services/analytics/LocalAnalytics.h"

namespace game {

void GAScript::onCreate() {
    if (eng::Runtime* rt = eng::Runtime::current()) client_ = &LocalAnalytics::install(*rt);
    if (!Instance) Instance = this;
}

void GAScript::start() {
    // Every copy stays for the run; only the first is the instance. (Kept from here,
    // not at creation: the scene is still creating the objects after this one then.)
    object().keepAcrossLoads();
    if (!client_) return;
    if (client_->platform() != DevicePlatform::IOS) {
        initializeAnalytics();
        return;
    }
    // Whatever the player answers, analytics starts; the answer only shapes what it may collect.
    eng::Handle<GAScript> self(this);
    client_->requestTrackingAuthorization([self](TrackingStatus) {
        if (GAScript* g = self.get()) g->initializeAnalytics();
    });
}

void GAScript::initializeAnalytics() {
    if (client_) client_->initialize();
}

std::string GAScript::Form(int mode, int level, const std::string& status) {
    return "mode_" + std::to_string(mode) + ":" + "level_" + std::to_string(level) + ":" + status;
}

void GAScript::sendCustom(const std::string& id) {
    if (client_) client_->sendCustomEvent(id);
}

void GAScript::LogLevelStarted(int mode, int level) { sendCustom(Form(mode, level, "started")); }
void GAScript::LogLevelCompleted(int mode, int level) { sendCustom(Form(mode, level, "cleared")); }
void GAScript::LogLevelFailed(int mode, int level) { sendCustom(Form(mode, level, "failed")); }

void GAScript::GA_Event_Call(GA_EventType type, const std::string& eventInfo) {
    if (!client_) return;
    switch (type) {
    case GA_EventType::Start: client_->sendProgressionEvent(ProgressionStatus::Start, eventInfo); return;
    case GA_EventType::Complete: client_->sendProgressionEvent(ProgressionStatus::Complete, eventInfo); return;
    case GA_EventType::Fail: client_->sendProgressionEvent(ProgressionStatus::Fail, eventInfo); return;
    }
    // Any other value sends nothing.
}

} // namespace game
