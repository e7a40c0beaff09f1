#pragma once
// Plays named clips on its object and children: a lift going up, a dart flying, a
// ride's loop. No state machine: one clip at a time.
//
//   { "type": "ClipPlayer", "clip": "LiftUp", "clips": ["LiftUp", "LiftDown"], "playAutomatically": false }
//
// `clip` is the default clip (played by Play() and, when `playAutomatically`, at
// start); `clips` are the others it knows by name. Playing restarts the clip even when
// it is already playing. A clip that does not loop stops on its last frame and the
// pose stays. A cross-fade blends from the pose at the moment of the call to the new
// clip. The clip advances in the late step by the frame time x `speed`; its events
// call operations on this object's components, once per pass. Unknown clip names
// play nothing and are reported once per name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimEvents.h"
#include "engine/anim/AssetRefs.h"
#include "engine/anim/PoseTargets.h"
#include "engine/core/Registry.h"

namespace eng {

class ClipPlayer : public Component {
public:
    AnimClipRef clip;
    std::vector<AnimClipRef> clips;
    bool playAutomatically = true;
    float speed = 1;

    // False (with an error line) when no clip of that name is known here.
    bool play(std::string_view name);
    bool playDefault();
    bool crossFade(std::string_view name, float seconds = 0.3f);
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(std::string_view name) const { return playing_ && playing_->name == name; }
    // The playing clip's time in seconds; 0 when nothing plays.
    float time() const { return playing_ ? time_ : 0; }
    // A clip this player knows, or null.
    const AnimationClip* find(std::string_view name) const;

    void Play() { playDefault(); }
    void PlayClip(std::string name) { play(name); }
    void CrossFade(std::string name) { crossFade(name); }
    void Stop() { stop(); }

    static void reflect(Reflect<ClipPlayer>& r) {
        r.field("clip", &ClipPlayer::clip)
            .field("clips", &ClipPlayer::clips)
            .field("playAutomatically", &ClipPlayer::playAutomatically)
            .field("speed", &ClipPlayer::speed)
            .op("Play", &ClipPlayer::Play)
            .op<std::string>("Play", &ClipPlayer::PlayClip)
            .op<std::string>("CrossFade", &ClipPlayer::CrossFade)
            .op("Stop", &ClipPlayer::Stop);
    }

    void start() override;
    void lateUpdate() override;
    // One step of `dt` seconds (what the late step does).
    void advance(float dt);

private:
    std::shared_ptr<const AnimationClip> lookup(std::string_view name) const;
    bool begin(std::shared_ptr<const AnimationClip> c, float fade);
    void apply();

    std::shared_ptr<const AnimationClip> playing_;
    float time_ = 0;
    bool fresh_ = true;
    float fade_ = 0, fadeLength_ = 0;
    PoseTargets targets_;
    std::vector<int> slots_; // per curve of the playing clip
    std::vector<Vec4> from_; // per curve: the pose a cross-fade starts from
    AnimEventSender sender_;
    std::vector<std::string> reported_;
};

} // namespace eng
