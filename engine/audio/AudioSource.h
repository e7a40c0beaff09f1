#pragma once
// Plays a clip: play, stop, pause and resume, loop, volume and pitch, and play on
// enable. What it plays is part of its reflected state (playing, paused, time), so
// the runner's dump shows it; headless runs keep that state exactly as a run with a
// sound card would. Disabling the component stops it. Sounds are not placed in space:
// every source is heard at its own volume times the master volume (Time::volume()).
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/LiveList.h"
#include "engine/core/Registry.h"

namespace eng {

class AudioSource : public Component {
public:
    ClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    // What plays now.
    bool playing = false; // started and not stopped (paused or not)
    bool paused = false;
    float time = 0;       // seconds into the clip

    ~AudioSource() override;
    static const std::vector<AudioSource*>& all();

    // From the start, even when already playing; nothing without a clip, or while
    // the component is disabled or its object inactive.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing && !paused; }

    // A new clip stops what played.
    void setClip(ClipRef c);
    void SetVolume(float v) { volume = v < 0 ? 0 : (v > 1 ? 1 : v); }

    // Counts the plays: the audio device restarts its voice when this changes.
    uint32_t playCount() const { return playCount_; }
    // Moves `time` on by `seconds` of real time; ends a clip that is not looping.
    void advance(float seconds);

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<AudioSource>& r) {
        r.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("pitch", &AudioSource::pitch)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("mute", &AudioSource::mute)
            .field("playing", &AudioSource::playing)
            .field("paused", &AudioSource::paused)
            .field("time", &AudioSource::time)
            .op("Play", &AudioSource::Play)
            .op("Stop", &AudioSource::Stop)
            .op("Pause", &AudioSource::Pause)
            .op("UnPause", &AudioSource::UnPause)
            .op<float>("SetVolume", &AudioSource::SetVolume)
            .op<bool>("SetEnabled", &AudioSource::setEnabled);
    }

private:
    friend class LiveList<AudioSource>;
    uint32_t playCount_ = 0;
    int32_t liveIndex_ = -1;
    static LiveList<AudioSource>& live();
};

} // namespace eng
