#pragma once
// The ad service's configuration vocabulary: which networks, which one first, which
// id sets. The enum values are what the scene data stores.
#include <string>
#include <vector>

// FieldCodec needs the complete SceneObject for its handle codecs.
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

namespace game {

enum class Platform { Android = 0, IOS = 1 };
enum class SDKs { None = 0, Unity = 1, Admob = 2, Both = 3 };
enum class Priority { None = 0, Admob = 1, Unity = 2 };

// Names as the scene data writes them (index = stored value).
const std::vector<std::string>& platformNames();
const std::vector<std::string>& sdkNames();
const std::vector<std::string>& priorityNames();
// "Admob", "Unity", "None"; "?" for a value outside the list.
std::string priorityName(Priority p);

// One AdMob ad unit per format.
struct AdmobIds {
    std::string BannerID, InterID, RewardedID, AppOpenID, NativeID;
};

// One Unity Ads placement per format.
struct PlacementIDs {
    std::string BannerPlacementID, InterPlacementID, RewardedPlacementID;
};

// Where a Unity Ads banner is anchored.
enum class UnityBannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };
const std::vector<std::string>& unityBannerPositionNames();
std::string positionName(UnityBannerPosition p);

// Surrounding blanks, tabs and line breaks removed (ids pasted into the editor).
std::string trimmed(const std::string& s);

} // namespace game

namespace eng {

// Written in scene data as an object with the record's field names; a missing name
// keeps its default, an unknown one is a load error.
template <> struct FieldCodec<game::AdmobIds> {
    static void read(const nlohmann::json& j, game::AdmobIds& v, LoadContext& ctx);
    static nlohmann::json write(const game::AdmobIds& v);
};
template <> struct FieldCodec<game::PlacementIDs> {
    static void read(const nlohmann::json& j, game::PlacementIDs& v, LoadContext& ctx);
    static nlohmann::json write(const game::PlacementIDs& v);
};

} // namespace eng
