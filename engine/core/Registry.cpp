/*
 * Answers lookups over what components registered: fields and operations by name within a type,
 * types by name or by C++ type. Misses come back as nullptr or false, so callers decide how to
 * report them. The range helpers serve the checks that run as scene data loads.
 */
#include "engine/core/Registry.h"

#include <array>
#include <charconv>
#include <cmath>

namespace eng {

// Recurses into nested lists, so one bad element at any depth refuses the whole value.
bool numbersWithin(const nlohmann::json& value, double lo, double hi) {
    if (value.is_array()) {
        for (const nlohmann::json& v : value)
            if (!numbersWithin(v, lo, hi)) return false;
        // An empty list fails, so a ranged vector field cannot be authored as [].
        return !value.empty();
    }
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    if (!std::isfinite(v)) return false;
    // A float field holds the bounds as floats too: 0.0001 authored is 0.0001f.
    if (value.is_number_float())
        return static_cast<float>(v) >= static_cast<float>(lo) && static_cast<float>(v) <= static_cast<float>(hi);
    return v >= lo && v <= hi;
}

std::string rangeText(double lo, double hi) {
    auto text = [](double v) {
        // to_chars writes no terminator, so the string is cut at the end pointer it returns.
        std::array<char, 32> buf{};
        auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
        return ec == std::errc() ? std::string(buf.data(), end) : std::to_string(v);
    };
    return "from " + text(lo) + " to " + text(hi);
}

// First match wins: a field declared before base() hides the copied base field of the same name.
const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(const std::string& n, ArgKind arg) const {
    for (const OpInfo& o : ops)
        if (o.name == n && o.arg == arg) return &o;
    return nullptr;
}

// True while op() gives nullptr means the name exists but takes another kind of argument.
bool TypeInfo::hasOp(const std::string& n) const {
    for (const OpInfo& o : ops)
        if (o.name == n) return true;
    return false;
}

Registry& Registry::instance() {
    static Registry r;
    return r;
}

Registry::Registry() {
    // Kept outside types_, with add and find left empty, so lookups by name do not return this
    // entry.
    objectType_.name = "SceneObject";
    objectType_.ops.push_back(OpInfo{"SetActive", ArgKind::Bool, nullptr,
                                     [](Object& o, const Arg& a) { static_cast<SceneObject&>(o).setActive(a.b); }});
    objectType_.ops.push_back(OpInfo{"Destroy", ArgKind::None, nullptr,
                                     [](Object& o, const Arg&) { static_cast<SceneObject&>(o).destroy(); }});
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

// Matches the exact type only; a class derived from a registered one needs its own entry.
const TypeInfo* Registry::find(const std::type_index& t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, t] : types_) out.push_back(n);
    return out;
}

} // namespace eng
