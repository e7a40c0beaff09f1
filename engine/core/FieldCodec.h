#pragma once
// Reading authored field values from scene data and writing them back for the dump.
// Other subsystems add FieldCodec specializations for their own value types.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class SceneObject;
class Component;
class SceneBindings;

// A scene-data error: which file, which object, which name.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string objectPath, std::string name, std::string what);
    const std::string file, objectPath, name, reason;
};

// What a field reader may ask while a scene or prefab is being built.
struct LoadContext {
    std::string file;
    std::string objectPath; // the object whose data is being read
    std::string name;       // the component or field being read
    // Resolves "Root/Child" to an object of the scene being built.
    std::function<SceneObject*(const std::string&)> resolve;
    // The references of the scene being built that are bound at run time ("@player",
    // engine/core/Bindings.h); nullptr where none may be named.
    SceneBindings* bindings = nullptr;

    [[noreturn]] void fail(const std::string& what) const;
    SceneObject* resolveOrFail(const std::string& path) const;
    // A reference that may read null without failing: a bound one ("@player/Hand" on a
    // character without a hand), or one read again after its target went.
    bool lenient(const nlohmann::json& ref) const;
};

int readEnum(const nlohmann::json& j, const std::vector<std::string>& names, LoadContext& ctx);

// Asset names authored as plain strings (UI sprites, fonts) are checked while the
// scene loads by whichever service can find them (the renderer installs the checks);
// without a check for a kind every name passes.
using AssetCheck = std::function<bool(const std::string& name, std::string& error)>;
void setAssetCheck(const std::string& kind, AssetCheck check);
bool checkAsset(const std::string& kind, const std::string& name, std::string& error);

template <class T, class = void>
struct FieldCodec; // no codec: this type cannot be an authored field

template <>
struct FieldCodec<int> {
    static void read(const nlohmann::json& j, int& v, LoadContext& ctx);
    static nlohmann::json write(int v) { return v; }
};
template <>
struct FieldCodec<float> {
    static void read(const nlohmann::json& j, float& v, LoadContext& ctx);
    static nlohmann::json write(float v) { return v; }
};
template <>
struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, bool& v, LoadContext& ctx);
    static nlohmann::json write(bool v) { return v; }
};
template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& v, LoadContext& ctx);
    static nlohmann::json write(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vec2> {
    static void read(const nlohmann::json& j, Vec2& v, LoadContext& ctx);
    static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vec3> {
    static void read(const nlohmann::json& j, Vec3& v, LoadContext& ctx);
    static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};
// Colours are written as [r, g, b] or [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Vec4> {
    static void read(const nlohmann::json& j, Vec4& v, LoadContext& ctx);
    static nlohmann::json write(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};
// Rotations are written as Euler degrees.
template <>
struct FieldCodec<Quat> {
    static void read(const nlohmann::json& j, Quat& v, LoadContext& ctx);
    static nlohmann::json write(const Quat& v);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list");
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], out[i], ctx);
        v = std::move(out);
    }
    static nlohmann::json write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

// std::vector<bool> hands out proxies, not bools.
template <>
struct FieldCodec<std::vector<bool>> {
    static void read(const nlohmann::json& j, std::vector<bool>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list");
        std::vector<bool> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            bool b = false;
            FieldCodec<bool>::read(j[i], b, ctx);
            out[i] = b;
        }
        v = std::move(out);
    }
    static nlohmann::json write(const std::vector<bool>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (bool e : v) a.push_back(e);
        return a;
    }
};

// References to objects and components are written as paths from the scene root, or
// as "@name/path" for one bound at run time (engine/core/Bindings.h).
std::string pathOf(const SceneObject* o);
SceneObject* readObjectRef(const nlohmann::json& j, LoadContext& ctx);
std::string pathOfComponent(const Component* c);

template <>
struct FieldCodec<Handle<SceneObject>> {
    static void read(const nlohmann::json& j, Handle<SceneObject>& v, LoadContext& ctx);
    static nlohmann::json write(const Handle<SceneObject>& v);
};

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
    static void read(const nlohmann::json& j, Handle<T>& v, LoadContext& ctx);
    static nlohmann::json write(const Handle<T>& v) {
        const T* t = v.get();
        if (!t) return nullptr;
        return pathOfComponent(t);
    }
};

// ---- operation arguments ---------------------------------------------------

enum class ArgKind { None, Int, Float, Bool, String, Object, Component };
const char* argKindName(ArgKind k);

struct Arg {
    ArgKind kind = ArgKind::None;
    int32_t i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Handle<SceneObject> object;
    Handle<Component> component;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // For component arguments: finds the argument's component on an object.
    std::function<Component*(SceneObject&)> findArg;
    std::function<void(Object&, const Arg&)> call;
};

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static std::function<Component*(SceneObject&)> finder() { return nullptr; }
    static int get(const Arg& a) { return a.i; }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static std::function<Component*(SceneObject&)> finder() { return nullptr; }
    static float get(const Arg& a) { return a.f; }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static std::function<Component*(SceneObject&)> finder() { return nullptr; }
    static bool get(const Arg& a) { return a.b; }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::function<Component*(SceneObject&)> finder() { return nullptr; }
    static const std::string& get(const Arg& a) { return a.s; }
};
template <>
struct ArgTraits<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static std::function<Component*(SceneObject&)> finder() { return nullptr; }
    static SceneObject* get(const Arg& a) { return a.object.get(); }
};
// Any component class pointer.
template <class T>
struct ArgTraits<T*> {
    static_assert(std::is_base_of_v<Component, T>);
    static constexpr ArgKind kind = ArgKind::Component;
    static std::function<Component*(SceneObject&)> finder();
    static T* get(const Arg& a) { return static_cast<T*>(a.component.get()); }
};

} // namespace eng
