#pragma once
// A cutscene: tracks of timed content played by a CutscenePlayer. Read from
// assets/cutscenes/NAME.json:
//
//   { "duration": 12,                                   // optional: the end of the last item
//     "tracks": [
//       { "type": "activation", "target": "Cutscenes/Intro/Camera", "spans": [ {"start": 0, "end": 12} ],
//         "after": "revert" },
//       { "type": "animation", "target": "Cutscenes/Intro/Boy",
//         "items": [ {"start": 0, "clip": "BoyWalkIn", "duration": 4, "speed": 1} ] },
//       { "type": "animator", "target": "Player", "onSkip": "fire",
//         "keys": [ {"time": 1, "setBool": "Run", "value": true}, {"time": 2, "setTrigger": "Pick"},
//                   {"time": 3, "setFloat": "Speed", "value": 0.5}, {"time": 3, "setInteger": "State", "value": 2},
//                   {"time": 4, "resetTrigger": "Pick"}, {"time": 5, "play": "Idle"} ] },
//       { "type": "audio", "target": "Cutscenes/Intro/Music", "spans": [ {"start": 0, "end": 10} ] },
//       { "type": "hook", "events": [ {"time": 11.9, "onSkip": "fire",
//           "calls": [ {"target": "GameRoot/GameManager", "component": "GameManager", "call": "PlayerControlON",
//                       "arg": "Cameras/Main"} ] } ] } ] }
//
// Targets are object paths of the scene that references the cutscene, resolved when
// it loads; an unknown target, clip, or animator parameter or state is a load error.
//
// Activation: the target is active while the playing position is inside one of its
// spans (start included, end excluded, except a span ending at the duration, which
// holds its last frame); "after" says what happens when the cutscene stops: "revert"
// (default: back to how it was before playing), "active", "inactive" or "leave".
// Animation: the latest item that has started poses the target (clip paths relative
// to it), held at its last frame once it is over. Audio: a component of type
// "component" (default "AudioSource") on the target gets the no-argument operation
// "play" (default "Play") when the position enters a span and "stop" ("Stop") when it
// leaves one. Animator keys and hook events happen when the position passes them.
// When the position is moved by hand (setTime), keys and events jumped over happen
// only when their "onSkip" says "fire" (default "skip"; a track may set the default
// for its keys); moving back re-arms those after the new position.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Hook.h"

namespace eng {

enum class CutsceneTrackType : uint8_t { Activation, Animation, Animator, Audio, Hook };
enum class AfterPlayback : uint8_t { Revert, Active, Inactive, Leave };

struct CutsceneSpan {
    double start = 0, end = 0;
};

struct CutsceneAnimItem {
    double start = 0, duration = 0;
    float speed = 1;
    std::shared_ptr<const AnimationClip> clip;
};

struct AnimatorKey {
    enum class Op : uint8_t { SetBool, SetInteger, SetFloat, SetTrigger, ResetTrigger, Play };
    double time = 0;
    Op op = Op::SetBool;
    std::string name;
    bool b = false;
    int i = 0;
    float f = 0;
    bool fireOnSkip = false;
};

struct CutsceneEvent {
    double time = 0;
    nlohmann::json calls; // a hook's calls, resolved when a scene binds the cutscene
    bool fireOnSkip = false;
};

struct CutsceneTrack {
    CutsceneTrackType type = CutsceneTrackType::Activation;
    std::string target;              // empty for hook tracks
    std::vector<CutsceneSpan> spans; // activation, audio
    AfterPlayback after = AfterPlayback::Revert;
    std::vector<CutsceneAnimItem> items;                                     // animation, by start
    std::vector<AnimatorKey> keys;                                           // animator, by time
    std::vector<CutsceneEvent> events;                                       // hook, by time
    std::string component = "AudioSource", playOp = "Play", stopOp = "Stop"; // audio
};

class CutsceneAsset {
public:
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string&, std::string& error)>;

    std::string name;
    double duration = 0;
    std::vector<CutsceneTrack> tracks;

    // Null with `error` set when the document is malformed or names an unknown clip.
    static std::shared_ptr<CutsceneAsset> parse(const std::string& name, const nlohmann::json& doc,
                                                const ClipSource& clips, std::string& error);
};

// A cutscene bound to the objects of one scene: what a player plays.
struct CutsceneBinding {
    std::shared_ptr<const CutsceneAsset> asset;
    std::vector<Handle<SceneObject>> targets; // per track
    std::vector<std::vector<Hook>> hooks;     // per track, per event (hook tracks)
    std::vector<Handle<Component>> audio;     // per track (audio tracks)
    std::vector<OpInfo> audioPlay, audioStop; // per track (audio tracks)
};

// Scene data names a cutscene by asset name: { "type": "CutscenePlayer", "cutscene": "Intro" }.
struct CutsceneRef {
    std::shared_ptr<const CutsceneBinding> binding;
    const CutsceneAsset* asset() const { return binding ? binding->asset.get() : nullptr; }
    const std::string& name() const;
    explicit operator bool() const { return asset() != nullptr; }
};

// Binds an asset to the scene being loaded; throws LoadError through `ctx`.
std::shared_ptr<const CutsceneBinding> bindCutscene(std::shared_ptr<const CutsceneAsset> asset, LoadContext& ctx);

template <> struct FieldCodec<CutsceneRef> {
    static void read(const nlohmann::json& j, CutsceneRef& v, LoadContext& ctx);
    static nlohmann::json write(const CutsceneRef& v);
};

} // namespace eng
