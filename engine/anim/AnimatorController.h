#pragma once
// An animator controller: the parameters, layers, states and transitions an Animator
// runs. Read from assets/animation/controllers/NAME.json:
//
//   { "parameters": [ {"name": "Run", "type": "bool"}, {"name": "Pick", "type": "trigger"},
//                     {"name": "Speed", "type": "float", "default": 1} ],
//     "clips": { "Wave": { ...a clip document... } },          // optional, inline clips
//     "layers": [
//       { "name": "Base", "default": "Idle",
//         "states": [
//           { "name": "Idle", "clip": "Idle",
//             "transitions": [ { "to": "Run", "conditions": [ {"parameter": "Run", "mode": "if"} ],
//                                "duration": 0.25 } ] },
//           { "name": "Run", "clip": "Run", "speedParameter": "Speed" } ],
//         "anyState": [ { "to": "Pick", "conditions": [ {"parameter": "Pick"} ] } ] },
//       { "name": "Arms", "weight": 0, "blending": "override", "mask": ["Body/Arms"], "states": [ ... ] } ] }
//
// Parameter types: bool, int, float, trigger. Condition modes: "if" / "ifNot" (bool;
// a trigger needs none), "greater" / "less" (int, float; with "threshold"), "equals" /
// "notEqual" (int). A transition may also wait for "exitTime" (normalized time of its
// source state); "duration" is in seconds unless "fixedDuration" is false (then in
// source-state lengths); "offset" is where the destination starts (normalized).
// Any-state transitions do not go to the state that is already playing unless
// "toSelf" is true. State clips are looked up in "clips" first, then as clip assets.
// A layer's mask lists object paths; a path covers its descendants too.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace eng {

enum class ParamType : uint8_t { Float, Int, Bool, Trigger };
const char* paramTypeName(ParamType t);

struct AnimatorParameter {
    std::string name;
    int id = 0; // Animator::stringToHash(name)
    ParamType type = ParamType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    int parameter = 0; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = 0; // state index in the same layer
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0;
    bool fixedDuration = true;
    float offset = 0;
    bool toSelf = false; // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // may be null: an empty state, one second long
    float speed = 1;
    int speedParameter = -1; // float parameter multiplying the speed, or -1
    std::vector<AnimatorTransition> transitions;

    float period() const { return clip ? clip->period() : 1.0f; }
    bool loops() const { return clip ? clip->loop : false; }
};

enum class LayerBlending : uint8_t { Override, Additive };

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    LayerBlending blending = LayerBlending::Override;
    std::vector<std::string> mask; // empty: every path
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = -1; // -1 only when the layer has no states

    bool covers(const std::string& path) const;
    int stateIndex(std::string_view name) const;
};

class AnimatorController {
public:
    // Finds a clip asset by name; null with `error` set when there is none.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string&, std::string& error)>;

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int parameterIndex(int id) const;
    int parameterIndex(std::string_view name) const;
    // The first layer holding a state of that name; -1 when none does.
    int layerOfState(std::string_view state) const;

    // Reads and checks a controller document: unknown states, parameters, clips and
    // mismatched condition modes are errors. Null with `error` set.
    static std::shared_ptr<AnimatorController> parse(const std::string& name, const nlohmann::json& doc,
                                                     const ClipSource& clips, std::string& error);

private:
    std::unordered_map<int, int> byId_;
};

// Stable 32-bit hash of a parameter or state name (FNV-1a), for precomputed ids.
int animatorHash(std::string_view name);

} // namespace eng
