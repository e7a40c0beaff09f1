/*
 * Turns single JSON values into checked C++ values for the asset parsers. The readers that take a
 * key look it up with find and then check the value's type; the others check the value they are
 * handed. Every failure goes through fail, which throws, so a caller gets a valid value or an
 * AssetError and never a half-read one. The place text is passed down and extended with the key,
 * so a message points at the exact spot.
 */
#include "engine/anim/AssetJson.h"

#include <cmath>
#include <limits>

namespace eng::assetjson {

using nlohmann::json;

float number(const json& j, const std::string& where) {
    if (!j.is_number()) fail(where + ": expected a number");
    double d = j.get<double>();
    // Checked as a double before the cast: 1e39 is a fine double, but converting it to float would
    // be undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail(where + ": number out of range");
    return static_cast<float>(d);
}

float number(const json& j, const char* key, float fallback, const std::string& where) {
    const json* v = find(j, key);
    // Only an absent key gives the fallback; a key written as null is found and fails as not a
    // number.
    return v ? number(*v, where + "." + key) : fallback;
}

int integer(const json& j, const std::string& where) {
    if (!j.is_number_integer()) fail(where + ": expected an integer");
    // Unsigned values are compared as unsigned, since 18446744073709551615 read as a long long
    // would become -1 and pass the signed test below.
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            fail(where + ": integer out of range");
        return static_cast<int>(j.get<unsigned long long>());
    }
    long long v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail(where + ": integer out of range");
    return static_cast<int>(v);
}

bool boolean(const json& j, const char* key, bool fallback, const std::string& where) {
    const json* v = find(j, key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(where + "." + key + ": expected true or false");
    return v->get<bool>();
}

std::string string(const json& j, const char* key, const std::string& where) {
    const json* v = find(j, key);
    if (!v) fail(where + ": missing \"" + key + "\"");
    if (!v->is_string()) fail(where + "." + key + ": expected a string");
    return v->get<std::string>();
}

std::string string(const json& j, const char* key, const std::string& fallback, const std::string& where) {
    const json* v = find(j, key);
    if (!v) return fallback;
    if (!v->is_string()) fail(where + "." + key + ": expected a string");
    return v->get<std::string>();
}

Vec3 vec3(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 3) fail(where + ": expected a list of 3 numbers");
    return Vec3(number(j[0], where), number(j[1], where), number(j[2], where));
}

Arg arg(const json* j, const std::string& where) {
    Arg a;
    if (!j || j->is_null()) return a;
    if (j->is_boolean()) {
        a.kind = ArgKind::Bool;
        a.b = j->get<bool>();
    } else if (j->is_number_integer()) {
        // Tested before is_number, which is also true for integers. Both fields are filled, so 2
        // gives i = 2 and f = 2.0.
        a.kind = ArgKind::Int;
        a.i = integer(*j, where);
        a.f = static_cast<float>(a.i);
    } else if (j->is_number()) {
        a.kind = ArgKind::Float;
        a.f = number(*j, where);
    } else if (j->is_string()) {
        a.kind = ArgKind::String;
        a.s = j->get<std::string>();
    } else {
        fail(where + ": an argument is a number, true/false or a string");
    }
    return a;
}

} // namespace eng::assetjson
