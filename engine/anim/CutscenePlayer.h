#pragma once
// Plays cutscenes (see Cutscene.h for what a cutscene holds).
//
//   { "type": "CutscenePlayer", "cutscene": "Level1Intro", "playOnEnable": false, "wrap": "none" }
//
// play() starts from the beginning, replacing whatever played: the old cutscene is
// stopped first (its activation tracks do what their "after" says). The position
// advances in the per-frame step by the scaled frame time, so a time scale of 0 holds
// it. At the end, wrap "none" stops, "hold" stays on the last frame, "loop" starts
// over (keys and events happen again). Starting and setTime apply the new position at
// once. Deactivating the player's object holds the cutscene where it is; it carries on
// when the object is active again.
//
// Keys and events may start, stop or replace cutscenes on this very player; the rest
// of that step is then dropped. An event at 0 s that starts its own cutscene again
// would never end: past a few nested starts the call is refused with an error line.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Cutscene.h"
#include "engine/anim/PoseTargets.h"
#include "engine/core/Registry.h"

namespace eng {

class CutscenePlayer : public Component {
public:
    enum class Wrap { None, Hold, Loop };

    CutsceneRef cutscene;
    bool playOnEnable = false;
    Wrap wrap = Wrap::None;

    void play();
    void play(const CutsceneRef& c);
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    bool isPlaying() const { return run_ != nullptr; }
    // Which start of a cutscene is playing: a new value at every play(), 0 when
    // nothing plays. Tells "the cutscene I was offered for" from a later one.
    uint32_t runId() const { return isPlaying() ? generation_ : 0; }
    bool isPaused() const { return isPlaying() && paused_; }
    // The playing (or assigned) cutscene's length in seconds; 0 with none.
    double duration() const;
    double time() const { return isPlaying() ? time_ : 0; }
    // Moves the playing position (clamped to 0..duration); nothing plays: no effect.
    void setTime(double t);

    void Play() { play(); }
    void Stop() { stop(); }
    void Pause() { pause(); }
    void Resume() { resume(); }
    void SetTime(float t) { setTime(t); }

    static void reflect(Reflect<CutscenePlayer>& r) {
        r.field("cutscene", &CutscenePlayer::cutscene)
            .field("playOnEnable", &CutscenePlayer::playOnEnable)
            .enumField("wrap", &CutscenePlayer::wrap, {"none", "hold", "loop"})
            .op("Play", &CutscenePlayer::Play)
            .op("Stop", &CutscenePlayer::Stop)
            .op("Pause", &CutscenePlayer::Pause)
            .op("Resume", &CutscenePlayer::Resume)
            .op<float>("SetTime", &CutscenePlayer::SetTime);
    }

    void onEnable() override;
    void update() override;
    // One step of `dt` seconds (what the per-frame step does).
    void advance(double dt);

private:
    struct Run {
        std::shared_ptr<const CutsceneBinding> binding;
        std::vector<uint8_t> before;                      // activation tracks: activeSelf before playing
        std::vector<std::vector<uint8_t>> inside;         // audio tracks: per span, playing now
        std::vector<PoseTargets> poses;                   // animation tracks
        std::vector<std::vector<std::vector<int>>> slots; // animation tracks: per item, per curve
    };
    struct Due {
        double time;
        size_t track, index;
    };

    void finish();
    // Applies the state tracks at `t`; false when a side effect replaced the run.
    bool evaluate(double t);
    // Keys and events in (from, to] (and at `from` when `fromIncluded`); on a seek only
    // those marked to fire. False when one of them replaced the run.
    bool fire(double from, double to, bool fromIncluded, bool seek);

    std::shared_ptr<Run> run_; // shared: a step holds on to it while callbacks may replace it
    double time_ = 0;
    bool paused_ = false;
    uint32_t generation_ = 0; // changes whenever a run starts or stops
    int firing_ = 0;          // keys and events being dispatched, nested
};

} // namespace eng
