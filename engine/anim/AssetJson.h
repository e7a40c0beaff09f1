#pragma once
// Small strict readers for the animation and cutscene asset files: every key must be
// known, every number finite, so a typo in an asset is an error instead of a silent
// default. Problems are thrown as AssetError with a readable place ("state 'Idle'").
#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h" // before FieldCodec.h: completes the handles in Arg

namespace eng::assetjson {

struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& what) { throw AssetError(what); }

inline void onlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, const std::string& where) {
    if (!j.is_object()) fail(where + ": expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            if (it.key() == k) known = true;
        if (!known) fail(where + ": unknown key '" + it.key() + "'");
    }
}

inline const nlohmann::json* find(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

float number(const nlohmann::json& j, const std::string& where);
float number(const nlohmann::json& j, const char* key, float fallback, const std::string& where);
int integer(const nlohmann::json& j, const std::string& where);
bool boolean(const nlohmann::json& j, const char* key, bool fallback, const std::string& where);
std::string string(const nlohmann::json& j, const char* key, const std::string& where); // required
std::string string(const nlohmann::json& j, const char* key, const std::string& fallback, const std::string& where);
Vec3 vec3(const nlohmann::json& j, const std::string& where);
// An event or key argument: none, int, float, bool or string.
Arg arg(const nlohmann::json* j, const std::string& where);

} // namespace eng::assetjson
