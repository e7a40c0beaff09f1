#pragma once
// Small value types of the physics service that game code and scene data use:
// layer masks, force modes, body constraints, query options and query hits.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Collider;
class RigidBody;
class SceneObject;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A set of the 32 object layers, one bit per layer. Scene data writes it as a number
// (the bits) or as a list of layer names: "groundLayer": ["Default", "Water"].
struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t b) : bits(b) {}
    static constexpr LayerMask everything() { return LayerMask(~0u); }
    // Every layer except "Ignore Raycast": what a query uses when it is not told.
    static LayerMask defaultRaycast();
    // The layers with these names; an unknown name adds nothing.
    static LayerMask named(std::initializer_list<std::string_view> names);

    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0; }
    constexpr bool operator==(const LayerMask&) const = default;
};

template <> struct FieldCodec<LayerMask> {
    static void read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx);
    static nlohmann::json write(const LayerMask& v) { return v.bits; }
};

// How a force or torque is taken.
//   Force          continuous, in newtons, applied over the next fixed step
//   Acceleration   continuous, mass ignored
//   Impulse        at once, a change of momentum
//   VelocityChange at once, mass ignored
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Axes a body may not move along or turn about. Scene data writes a number or a list
// of names: "constraints": ["FreezePositionY", "FreezeRotation"].
enum class Constraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = (1u << 0) | (1u << 1) | (1u << 2),
    FreezeRotation = (1u << 3) | (1u << 4) | (1u << 5),
    FreezeAll = 0x3fu,
};
constexpr Constraints operator|(Constraints a, Constraints b) {
    return static_cast<Constraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr Constraints operator&(Constraints a, Constraints b) {
    return static_cast<Constraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr Constraints operator~(Constraints a) {
    return static_cast<Constraints>(~static_cast<uint32_t>(a) & static_cast<uint32_t>(Constraints::FreezeAll));
}
// True when every axis of `flags` is in `set`.
constexpr bool hasAll(Constraints set, Constraints flags) { return (set & flags) == flags; }

template <> struct FieldCodec<Constraints> {
    static void read(const nlohmann::json& j, Constraints& v, LoadContext& ctx);
    static nlohmann::json write(const Constraints& v);
};

// What a ray or sphere cast struck. The collider is a handle, so a hit kept across
// frames reads as empty once the collider is gone.
struct RaycastHit {
    Vec3 point{0, 0, 0};  // on the struck surface
    Vec3 normal{0, 0, 0}; // of the struck surface, facing the cast
    float distance = 0;   // along the cast from its origin
    Handle<Collider> collider;

    SceneObject* object() const;  // the struck collider's object, or null
    RigidBody* rigidBody() const; // the body the struck collider belongs to, or null
};

// One point of a collision, as seen by the object that hears about it: the normal
// points from the other collider towards this one.
struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float separation = 0; // negative while the shapes overlap
};

} // namespace eng
