/*
 * Turns asset names in scene data into shared assets and writes them back as names. Both read
 * methods treat null as no asset, ask AnimAssets for anything else, and report problems through
 * ctx.fail, which must not return because the lines after it use the value just tested. A
 * controller is also checked against the expectations collected in its reference before it is
 * stored.
 */
#include "engine/anim/AssetRefs.h"

#include "engine/anim/AnimAssets.h"

namespace eng {

using nlohmann::json;

std::string checkExpectation(const AnimatorController& c, const ControllerExpectation& e) {
    if (e.isState) {
        if (c.layerOfState(e.name) < 0)
            return e.who + " plays unknown state '" + e.name + "' of controller '" + c.name + "'";
        return {};
    }
    int i = c.parameterIndex(e.name);
    if (i < 0) return e.who + " sets unknown parameter '" + e.name + "' of controller '" + c.name + "'";
    ParamType t = c.parameters[static_cast<size_t>(i)].type;
    // The types must match exactly: an Int key on a Float parameter is an error, not a conversion.
    if (t != e.type)
        return e.who + " sets parameter '" + e.name + "' as a " + paramTypeName(e.type) + " but controller '" + c.name +
               "' has it as a " + paramTypeName(t);
    return {};
}

void FieldCodec<AnimatorControllerRef>::read(const json& j, AnimatorControllerRef& v, LoadContext& ctx) {
    // Set before the null test, so a controller authored as null still counts as read.
    v.read = true;
    if (j.is_null()) {
        v.asset = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a controller name");
    const std::string name = j.get<std::string>();
    AnimAssets* assets = AnimAssets::get();
    if (!assets) ctx.fail("no runtime to load controller '" + name + "'");
    std::string error;
    auto c = assets->controller(name, error);
    if (!c) ctx.fail("controller '" + name + "': " + error);
    // Expectations are cleared and the asset stored only after all of them hold, so a failure
    // leaves the reference's old asset in place.
    for (const ControllerExpectation& e : v.expected) {
        std::string wrong = checkExpectation(*c, e);
        if (!wrong.empty()) ctx.fail(wrong);
    }
    v.expected.clear();
    v.asset = std::move(c);
}

json FieldCodec<AnimatorControllerRef>::write(const AnimatorControllerRef& v) {
    if (!v.asset) return nullptr;
    return v.asset->name;
}

const std::string& AnimClipRef::name() const {
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return asset ? asset->name : none;
}

void FieldCodec<AnimClipRef>::read(const json& j, AnimClipRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.asset = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a clip name");
    const std::string name = j.get<std::string>();
    AnimAssets* assets = AnimAssets::get();
    if (!assets) ctx.fail("no runtime to load clip '" + name + "'");
    std::string error;
    auto c = assets->clip(name, error);
    if (!c) ctx.fail("clip '" + name + "': " + error);
    v.asset = std::move(c);
}

json FieldCodec<AnimClipRef>::write(const AnimClipRef& v) {
    if (!v.asset) return nullptr;
    return v.asset->name;
}

} // namespace eng
