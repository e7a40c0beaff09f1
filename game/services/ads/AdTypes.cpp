/*
 * Holds the name tables for the ad enums, turns enum values into text, and reads and writes the
 * two id records as JSON. Both record readers fill a copy through readRecord(), which matches each
 * JSON key to a member, and then move the copy into place.
 */
#include "game/services/ads/AdTypes.h"

#include <utility>

namespace game {

const std::vector<std::string>& platformNames() {
    // The order must follow the enum, because the index is the stored value.
    static const std::vector<std::string> n = {"Android", "IOS"};
    return n;
}
const std::vector<std::string>& sdkNames() {
    static const std::vector<std::string> n = {"None", "Unity", "Admob", "Both"};
    return n;
}
const std::vector<std::string>& priorityNames() {
    // Admob is 1 and Unity 2 here, the reverse of sdkNames(), so the two tables can't be swapped.
    static const std::vector<std::string> n = {"None", "Admob", "Unity"};
    return n;
}
const std::vector<std::string>& unityBannerPositionNames() {
    static const std::vector<std::string> n = {"TopLeft",      "TopCenter",   "TopRight", "BottomLeft",
                                               "BottomCenter", "BottomRight", "Center"};
    return n;
}

std::string priorityName(Priority p) {
    int i = static_cast<int>(p);
    const auto& n = priorityNames();
    // The range check keeps a bad stored number from indexing past the table: 2 gives "Unity", 3
    // gives "?".
    return i >= 0 && i < static_cast<int>(n.size()) ? n[static_cast<size_t>(i)] : std::string("?");
}

std::string positionName(UnityBannerPosition p) {
    int i = static_cast<int>(p);
    const auto& n = unityBannerPositionNames();
    return i >= 0 && i < static_cast<int>(n.size()) ? n[static_cast<size_t>(i)] : std::string("?");
}

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\f\v";
    size_t b = s.find_first_not_of(blanks);
    // Text made only of blanks has no first character to keep, so the result is empty.
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(blanks);
    // Both ends are inclusive, hence the + 1: for " ab " b is 1 and e is 2, so two characters are
    // kept.
    return s.substr(b, e - b + 1);
}

} // namespace game

namespace eng {

namespace {
using Member = std::pair<const char*, std::string*>;

void readRecord(const nlohmann::json& j, const std::vector<Member>& members, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object of ids");
    for (const auto& [key, value] : j.items()) {
        // Looked up afresh for each key, so a match from the previous key can't carry over.
        std::string* target = nullptr;
        for (const Member& m : members)
            if (key == m.first) target = m.second;
        // The line below dereferences `target`, so this relies on fail() not returning.
        if (!target) ctx.fail("unknown id '" + key + "'");
        FieldCodec<std::string>::read(value, *target, ctx);
    }
}
} // namespace

void FieldCodec<game::AdmobIds>::read(const nlohmann::json& j, game::AdmobIds& v, LoadContext& ctx) {
    // Starting from the current values is what lets a missing name keep its default. The member
    // pointers below point into this copy, so it must outlive the readRecord() call.
    game::AdmobIds out = v;
    readRecord(j,
               {{"BannerID", &out.BannerID},
                {"InterID", &out.InterID},
                {"RewardedID", &out.RewardedID},
                {"AppOpenID", &out.AppOpenID},
                {"NativeID", &out.NativeID}},
               ctx);
    v = std::move(out);
}

nlohmann::json FieldCodec<game::AdmobIds>::write(const game::AdmobIds& v) {
    // These keys must stay the same as those in read(), or written data would fail to load as
    // unknown ids.
    return {{"BannerID", v.BannerID},
            {"InterID", v.InterID},
            {"RewardedID", v.RewardedID},
            {"AppOpenID", v.AppOpenID},
            {"NativeID", v.NativeID}};
}

void FieldCodec<game::PlacementIDs>::read(const nlohmann::json& j, game::PlacementIDs& v, LoadContext& ctx) {
    game::PlacementIDs out = v;
    readRecord(j,
               {{"BannerPlacementID", &out.BannerPlacementID},
                {"InterPlacementID", &out.InterPlacementID},
                {"RewardedPlacementID", &out.RewardedPlacementID}},
               ctx);
    v = std::move(out);
}

nlohmann::json FieldCodec<game::PlacementIDs>::write(const game::PlacementIDs& v) {
    // Same rule as for the AdMob record: each key here needs its match in read().
    return {{"BannerPlacementID", v.BannerPlacementID},
            {"InterPlacementID", v.InterPlacementID},
            {"RewardedPlacementID", v.RewardedPlacementID}};
}

} // namespace eng
