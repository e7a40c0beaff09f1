#pragma once
// Our analytics service: every event the game sends is written to the local outbox and
// listed for this run's dump. While the internet is reachable, an uploader (when one is
// set) is handed the waiting events each frame, oldest first, and those it takes leave
// the outbox. The tracking question is answered by a setting, on the main thread at the
// next frame, as a real prompt would answer some time after it was asked.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/services/analytics/AnalyticsClient.h"
#include "game/services/analytics/AnalyticsOutbox.h"

namespace game {

// Takes waiting events to the analytics backend; true once it has them all.
using AnalyticsUploader = std::function<bool(const std::vector<AnalyticsEvent>& events)>;

class LocalAnalytics : public eng::Service, public AnalyticsClient {
public:
    // Events handed to the uploader at a time.
    static constexpr size_t kUploadBatch = 50;

    struct Setup {
        std::string outboxPath; // empty: memory only
        DevicePlatform platform = DevicePlatform::Desktop;
        TrackingStatus trackingAnswer = TrackingStatus::Authorized;
        AnalyticsUploader uploader{}; // none: events wait in the outbox
    };

    explicit LocalAnalytics(Setup setup);

    // The runtime's service; added the first time it is asked for, with its outbox
    // next to the preference file (in memory when the preferences are).
    static LocalAnalytics& install(eng::Runtime& rt);
    // "<folder>/<prefs name>.analytics.sqlite" for a preference file, else empty.
    static std::string outboxPathForPrefs();

    DevicePlatform devicePlatform;
    TrackingStatus trackingAnswer;

    DevicePlatform platform() const override { return devicePlatform; }
    void initialize() override;
    bool initialized() const override { return initialized_; }
    void requestTrackingAuthorization(std::function<void(TrackingStatus)> answered) override;
    void sendCustomEvent(const std::string& id) override;
    void sendProgressionEvent(ProgressionStatus status, const std::string& name) override;

    // Events sent during this run, in order.
    const std::vector<AnalyticsEvent>& sent() const { return sent_; }
    AnalyticsOutbox& outbox() { return *outbox_; }
    int initializeCalls() const { return initializeCalls_; }
    int trackingRequests() const { return trackingRequests_; }
    std::optional<TrackingStatus> trackingStatus() const { return trackingStatus_; }

    // Answers the tracking question asked since the last frame; hands waiting events
    // to the uploader.
    void beginFrame() override;

private:
    void send(AnalyticsEvent e);
    void upload();

    AnalyticsUploader uploader_;
    std::unique_ptr<AnalyticsOutbox> outbox_;
    std::vector<AnalyticsEvent> sent_;
    std::vector<std::function<void(TrackingStatus)>> waiting_;
    std::optional<TrackingStatus> trackingStatus_;
    bool initialized_ = false;
    int initializeCalls_ = 0, trackingRequests_ = 0;
};

} // namespace game
