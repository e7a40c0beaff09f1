/*
 * Records events in the outbox as they are sent and works through them once per frame from
 * beginFrame(). Sending does not depend on initialize(); only uploading waits for it, so earlier
 * events are kept and go out later. Tracking callbacks queue in waiting_ and are answered together
 * on the next frame.
 */
#include "game/services/analytics/LocalAnalytics.h"

#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/Application.h"

namespace game {

// These words are stored as the status of progression events, and rows from earlier runs may still
// hold them, so changing one mixes old and new names in the outbox.
const char* progressionName(ProgressionStatus s) {
    switch (s) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    }
    return "?";
}

const char* trackingName(TrackingStatus s) {
    switch (s) {
    case TrackingStatus::NotDetermined: return "not determined";
    case TrackingStatus::Restricted: return "restricted";
    case TrackingStatus::Denied: return "denied";
    case TrackingStatus::Authorized: return "authorized";
    }
    return "?";
}

LocalAnalytics::LocalAnalytics(Setup setup)
    : devicePlatform(setup.platform), trackingAnswer(setup.trackingAnswer), uploader_(std::move(setup.uploader)),
      outbox_(std::make_unique<AnalyticsOutbox>(setup.outboxPath)) {}

// Another kind of preference backend makes the cast null and gives an empty path, as does one
// without a file. "saves/prefs.sqlite" becomes "saves/prefs.analytics.sqlite".
std::string LocalAnalytics::outboxPathForPrefs() {
    auto* sql = dynamic_cast<eng::SqlitePrefs*>(&eng::Prefs::backend());
    if (!sql || !sql->persistent()) return {};
    std::filesystem::path p(sql->path());
    p.replace_filename(p.stem().string() + ".analytics.sqlite");
    return p.string();
}

// Anything but an iPhone build is treated as Android, desktop included. No uploader is set here,
// so events stay in the outbox.
LocalAnalytics& LocalAnalytics::install(eng::Runtime& rt) {
    if (LocalAnalytics* a = rt.service<LocalAnalytics>()) return *a;
    Setup s;
    s.outboxPath = outboxPathForPrefs();
    // The store build the game was made for: the tracking question exists on iOS only.
    s.platform = eng::Application::storePlatform() == eng::RuntimePlatform::IPhone ? DevicePlatform::IOS
                                                                                   : DevicePlatform::Android;
    return *rt.addService(std::make_unique<LocalAnalytics>(s));
}

void LocalAnalytics::initialize() {
    ++initializeCalls_;
    initialized_ = true;
}

// An empty callback is counted but not queued, so on its own it leaves trackingStatus() unset.
void LocalAnalytics::requestTrackingAuthorization(std::function<void(TrackingStatus)> answered) {
    ++trackingRequests_;
    eng::Log::info("Analytics: asking the player for tracking authorisation");
    if (answered) waiting_.push_back(std::move(answered));
}

void LocalAnalytics::beginFrame() {
    // Comes before the early return so that it runs every frame. Analytics started by an answer
    // below first uploads on the next frame.
    upload();
    if (waiting_.empty()) return;
    std::vector<std::function<void(TrackingStatus)>> batch;
    // A callback may ask again, which would grow waiting_ during the loop; after the swap that
    // request waits for the next frame.
    batch.swap(waiting_);
    trackingStatus_ = trackingAnswer;
    eng::Log::info(std::string("Analytics: tracking ") + trackingName(trackingAnswer));
    for (auto& answered : batch) answered(trackingAnswer);
}

// Sends at most one batch per call: 120 waiting events need three frames, 50, 50 and 20. If the
// uploader returns false nothing is removed, and the next frame starts again from the oldest.
void LocalAnalytics::upload() {
    if (!uploader_ || !initialized_ || eng::Application::internetReachability() == eng::Reachability::NotReachable)
        return;
    const std::vector<WaitingEvent> batch = outbox_->oldest(kUploadBatch);
    if (batch.empty()) return;
    std::vector<AnalyticsEvent> events;
    for (const WaitingEvent& w : batch) events.push_back(w.event);
    if (uploader_(events)) outbox_->delivered(batch);
}

// The outbox copies first, since the move empties `e`. sent_ is not trimmed, so it can list events
// the outbox has already dropped.
void LocalAnalytics::send(AnalyticsEvent e) {
    outbox_->append(e);
    sent_.push_back(std::move(e));
}

void LocalAnalytics::sendCustomEvent(const std::string& id) { send({"custom", id, ""}); }

void LocalAnalytics::sendProgressionEvent(ProgressionStatus status, const std::string& name) {
    send({"progression", name, progressionName(status)});
}

} // namespace game
