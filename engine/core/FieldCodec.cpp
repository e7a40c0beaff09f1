/*
 * Converts authored JSON into typed field values, and some of them back again, failing the load
 * with a LoadError that carries the file, object and field held in the LoadContext. Scalar readers
 * check type and range before assigning, and the vector and rotation readers are built on the
 * float one. Object references take one of three routes: bound names go to the scene's bindings,
 * fields being replayed are resolved leniently, and ordinary paths must resolve or the load fails.
 * Asset checks sit apart in a table keyed by kind.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Bindings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

using nlohmann::json;

LoadError::LoadError(std::string f, std::string p, std::string n, std::string w)
    // One line, whatever the names in the file hold.
    : std::runtime_error(printable(f + ": " + (p.empty() ? std::string("<file>") : p) +
                                   (n.empty() ? std::string() : ": " + n) + ": " + w)),
      file(std::move(f)), objectPath(std::move(p)), name(std::move(n)), reason(std::move(w)) {}

void LoadContext::fail(const std::string& what) const { throw LoadError(file, objectPath, name, what); }

SceneObject* LoadContext::resolveOrFail(const std::string& path) const {
    if (!path.empty() && path.front() == '@')
        fail("'" + path + "' is bound at run time: only object and component reference fields may name it");
    SceneObject* o = resolve ? resolve(path) : nullptr;
    if (!o) fail("no object at path '" + path + "'");
    // Noted only after it resolved, so the bindings can read the same field again later.
    if (bindings) bindings->noteReference(path, o);
    return o;
}

bool LoadContext::lenient(const json& ref) const { return isBoundPath(ref) || (bindings && bindings->replaying()); }

// Gives the index into names, from either the name itself or an integer. With three names, 0 to 2
// pass and 3 fails; a number written as 1.0 is not an integer and fails too. If a name is listed
// twice, the first index wins.
int readEnum(const json& j, const std::vector<std::string>& names, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return static_cast<int>(i);
        ctx.fail("unknown value '" + s + "'");
    }
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v < 0 || v >= static_cast<long long>(names.size())) ctx.fail("value out of range");
        return static_cast<int>(v);
    }
    ctx.fail("expected a name");
}

namespace {
std::map<std::string, AssetCheck>& assetChecks() {
    static auto* m = new std::map<std::string, AssetCheck>();
    return *m;
}
} // namespace

void setAssetCheck(const std::string& kind, AssetCheck check) { assetChecks()[kind] = std::move(check); }

// With no check installed for the kind, the name passes and error is left untouched.
bool checkAsset(const std::string& kind, const std::string& name, std::string& error) {
    auto it = assetChecks().find(kind);
    if (it == assetChecks().end() || !it->second) return true;
    return it->second(name, error);
}

void FieldCodec<int>::read(const json& j, int& v, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.fail("expected an integer");
    long long x = j.is_number_unsigned() ? -1 : j.get<long long>();
    // Unsigned values are compared in their own type first. Converted straight to long long,
    // 18446744073709551615 would become -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        unsigned long long u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            ctx.fail("integer out of range");
        x = static_cast<long long>(u);
    }
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
        ctx.fail("integer out of range");
    v = static_cast<int>(x);
}

void FieldCodec<float>::read(const json& j, float& v, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
    double d = j.get<double>();
    // Tested as a double, because casting a value beyond float's range is undefined. Integers are
    // accepted here as well.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) ctx.fail("number out of range");
    v = static_cast<float>(d);
}

void FieldCodec<bool>::read(const json& j, bool& v, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false");
    v = j.get<bool>();
}

void FieldCodec<std::string>::read(const json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string");
    v = j.get<std::string>();
}

namespace {
// Fills consecutive floats starting at out, so the target type must lay out its components
// contiguously. An element that fails leaves the earlier ones already written.
template <int N>
void readFloats(const json& j, float* out, LoadContext& ctx, int minCount = N) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N)
        ctx.fail("expected a list of " + std::to_string(N) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<float>::read(j[i], out[i], ctx);
}
} // namespace

void FieldCodec<Vec2>::read(const json& j, Vec2& v, LoadContext& ctx) { readFloats<2>(j, &v.x, ctx); }
void FieldCodec<Vec3>::read(const json& j, Vec3& v, LoadContext& ctx) { readFloats<3>(j, &v.x, ctx); }
void FieldCodec<Vec4>::read(const json& j, Vec4& v, LoadContext& ctx) {
    // A three-number colour keeps the default alpha: [1, 0.5, 0] reads as (1, 0.5, 0, 1). Reading
    // into a local leaves v unchanged if an element fails.
    Vec4 c(0, 0, 0, 1);
    readFloats<4>(j, &c.x, ctx, 3);
    v = c;
}
void FieldCodec<Quat>::read(const json& j, Quat& v, LoadContext& ctx) {
    Vec3 e;
    readFloats<3>(j, &e.x, ctx);
    v = eulerDegrees(e);
}
json FieldCodec<Quat>::write(const Quat& v) {
    Vec3 e = toEulerDegrees(v);
    return {e.x, e.y, e.z};
}

std::string pathOf(const SceneObject* o) { return o ? o->path() : std::string(); }

// A null component gives an empty path; otherwise the path is its object's, which does not say
// which component on that object was meant.
std::string pathOfComponent(const Component* c) { return c ? c->object().path() : std::string(); }

SceneObject* readObjectRef(const json& j, LoadContext& ctx) {
    // An authored null is a valid empty reference, unlike a path that finds nothing, which fails
    // in an ordinary load.
    if (j.is_null()) return nullptr;
    if (!j.is_string()) ctx.fail("expected an object path");
    const std::string& path = j.get_ref<const std::string&>();
    // Tested before the replay case, so a bound name goes through the bindings both at load and
    // when its field is read again.
    if (isBoundPath(j)) {
        if (!ctx.bindings) ctx.fail("'" + path + "' is bound at run time, which only a scene's fields can be");
        return ctx.bindings->resolve(path, ctx);
    }
    // Read again for a binding: what is gone since the load reads null, as its handle did.
    if (ctx.bindings && ctx.bindings->replaying()) return ctx.resolve ? ctx.resolve(path) : nullptr;
    return ctx.resolveOrFail(path);
}

void FieldCodec<Handle<SceneObject>>::read(const json& j, Handle<SceneObject>& v, LoadContext& ctx) {
    v = readObjectRef(j, ctx);
}

json FieldCodec<Handle<SceneObject>>::write(const Handle<SceneObject>& v) {
    const SceneObject* o = v.get();
    // A handle whose object is gone is written as null, which reads back as an empty reference.
    if (!o) return nullptr;
    return o->path();
}

const char* argKindName(ArgKind k) {
    switch (k) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
    case ArgKind::Component: return "component";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

} // namespace eng
