#pragma once
// An animation clip: keyframed curves for the transforms and activation of an object
// and its children, plus events that call an operation at a clip time.
//
//   { "length": 1.0, "loop": true,
//     "curves": [
//       { "path": "", "property": "position", "keys": [ {"t": 0, "v": [0,0,0]}, {"t": 1, "v": [0,2,0]} ] },
//       { "path": "Door/Hinge", "property": "rotation", "interpolation": "smooth",
//         "keys": [ {"t": 0, "v": [0,0,0]}, {"t": 1, "v": [0,90,0]} ] },
//       { "path": "Lamp", "property": "active", "keys": [ {"t": 0, "v": false}, {"t": 0.5, "v": true} ] } ],
//     "events": [ { "time": 0.5, "function": "PunchAnimationEnd" } ] }
//
// Paths are relative to the object that plays the clip ("" is that object). Rotations
// are Euler degrees, as in scene files. Interpolation is "linear" (default), "step"
// or "smooth" (Catmull-Rom for vectors, eased slerp for rotations); activation always
// steps. The length defaults to the last key or event; a clip with no length counts
// as one frame at 60 per second, so normalized times stay finite.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h" // before FieldCodec.h: completes the handles in Arg

namespace eng {

enum class ClipChannel : uint8_t { Position, Rotation, Scale, Active };
enum class Interpolation : uint8_t { Step, Linear, Smooth };

// Rotations travel as (x, y, z, w) in a Vec4, activation as 0 or 1 in x.
inline Vec4 toVec4(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

struct ClipCurve {
    std::string path;
    ClipChannel channel = ClipChannel::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times; // ascending, at least one
    std::vector<Vec4> values; // one per time

    Vec4 sample(float t) const;
};

struct ClipEvent {
    float time = 0;
    std::string function; // an operation of a component on the playing object
    Arg arg;              // none, int, float, bool or string
};

class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events; // by time

    // The length used for timing: never zero.
    float period() const { return length > kMinLength ? length : kMinLength; }
    // Clip time for a playing time: wrapped when looping, held at the ends otherwise.
    float wrapTime(float t) const;

    // Reads a clip document; null with `error` set when it is malformed.
    static std::shared_ptr<AnimationClip> parse(const std::string& name, const nlohmann::json& doc, std::string& error);

    static constexpr float kMinLength = 1.0f / 60.0f;
};

// Appends the events of `clip` that a playing time moving from `from` to `to` passes:
// each event once per pass of a looping clip, once in all for a clip that does not
// loop. `fresh` counts an event exactly at `from` too (the pass has just begun).
void collectClipEvents(const AnimationClip& clip, float from, float to, bool fresh, std::vector<const ClipEvent*>& out);

// The clip's root curve: the position curve of its own object (path ""), or null.
const ClipCurve* rootPositionCurve(const AnimationClip& clip);

// How far the root curve carries its object while a playing time moves from `from` to
// `to`. A looping clip travels on pass after pass: each whole pass adds its end minus
// its start, so a gallop that ends 5 m ahead of where it began keeps going instead of
// jumping back. A clip that does not loop travels only within its length. Zero
// without a root curve; backwards when `to` is before `from`.
Vec3 rootTravel(const AnimationClip& clip, float from, float to);

} // namespace eng
