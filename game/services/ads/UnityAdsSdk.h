#pragma once
// What the ad service needs from the Unity Ads side: initialisation with a game id,
// placements loaded and shown by id, and one banner. Listener callbacks may run on
// any thread; the ad service queues their effects for the main thread.
#include <functional>
#include <string>

#include "game/services/ads/AdTypes.h"

namespace game::unityads {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Timeout
};
enum class ShowCompletionState { Skipped, Completed, Unknown };

const char* errorName(InitializationError e);
const char* errorName(LoadError e);
const char* errorName(ShowError e);

struct InitializationListener {
    std::function<void()> complete;
    std::function<void(InitializationError, std::string)> failed;
};
struct LoadListener {
    std::function<void(std::string)> loaded;
    std::function<void(std::string, LoadError, std::string)> failed;
};
struct ShowListener {
    std::function<void(std::string, ShowError, std::string)> failed;
    std::function<void(std::string)> started, clicked;
    std::function<void(std::string, ShowCompletionState)> completed;
};
struct BannerOptions {
    std::function<void()> shown, hidden;
};

class UnityAdsSdk {
public:
    virtual ~UnityAdsSdk() = default;
    virtual void initialize(const std::string& gameId, bool testMode, InitializationListener listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void load(const std::string& placementId, LoadListener listener) = 0;
    virtual void show(const std::string& placementId, ShowListener listener) = 0;
    virtual void setBannerPosition(UnityBannerPosition position) = 0;
    virtual void showBanner(const std::string& placementId, BannerOptions options) = 0;
    // Hides the banner; with `destroy` false it can be shown again without a reload.
    virtual void hideBanner(bool destroy) = 0;
};

} // namespace game::unityads
