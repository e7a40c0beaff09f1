#pragma once
// What the analytics emitter needs from an analytics service: start it (after the
// tracking question on iOS), and send custom and progression events.
#include <functional>
#include <string>

namespace game {

enum class DevicePlatform { Desktop, Android, IOS };
enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };
enum class ProgressionStatus { Start, Complete, Fail };
// "start", "complete", "fail".
const char* progressionName(ProgressionStatus s);
const char* trackingName(TrackingStatus s);

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    // The device the game runs on: the tracking question exists on iOS only.
    virtual DevicePlatform platform() const = 0;
    virtual void initialize() = 0;
    virtual bool initialized() const = 0;
    // Asks the player whether the game may track them; `answered` runs later, on the
    // main thread.
    virtual void requestTrackingAuthorization(std::function<void(TrackingStatus)> answered) = 0;
    virtual void sendCustomEvent(const std::string& id) = 0;
    virtual void sendProgressionEvent(ProgressionStatus status, const std::string& name) = 0;
};

} // namespace game
