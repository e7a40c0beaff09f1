#pragma once
// Authored references to animation assets, written in scene data by asset name:
//   { "type": "Animator", "controller": "Boy" }
//   { "type": "ClipPlayer", "clip": "LiftUp", "clips": ["LiftUp", "LiftDown"] }
// A missing or broken asset is a load error naming the asset.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/FieldCodec.h"

namespace eng {

// Something else in the scene relies on a controller having a parameter or a state
// (a cutscene's animator keys). When the controller is read later in the same load
// the expectation is checked then.
struct ControllerExpectation {
    std::string who;  // "cutscene 'Intro'"
    std::string name; // the parameter or state
    bool isState = false;
    ParamType type = ParamType::Bool;
};
// Empty when `c` meets it, else what is wrong.
std::string checkExpectation(const AnimatorController& c, const ControllerExpectation& e);

struct AnimatorControllerRef {
    std::shared_ptr<const AnimatorController> asset;
    std::vector<ControllerExpectation> expected;
    bool read = false; // set by the scene data
};

struct AnimClipRef {
    std::shared_ptr<const AnimationClip> asset;
    const std::string& name() const;
};

template <> struct FieldCodec<AnimatorControllerRef> {
    static void read(const nlohmann::json& j, AnimatorControllerRef& v, LoadContext& ctx);
    static nlohmann::json write(const AnimatorControllerRef& v);
};

template <> struct FieldCodec<AnimClipRef> {
    static void read(const nlohmann::json& j, AnimClipRef& v, LoadContext& ctx);
    static nlohmann::json write(const AnimClipRef& v);
};

} // namespace eng
