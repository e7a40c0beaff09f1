/*
 * Keeps the play state of each source and a list of the enabled ones. The controls only set flags
 * and the position; nothing is heard until the audio service reads them, and its calls to advance
 * move the position on.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

namespace eng {

LiveList<AudioSource>& AudioSource::live() {
    // Never destroyed: components torn down at exit still leave it.
    static auto* list = new LiveList<AudioSource>();
    return *list;
}
AudioSource::~AudioSource() { live().remove(*this); }
const std::vector<AudioSource*>& AudioSource::all() { return live().items(); }

void AudioSource::onEnable() {
    live().add(*this);
    if (playOnAwake) Play();
}

void AudioSource::onDisable() {
    Stop();
    live().remove(*this);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing = true;
    paused = false;
    time = 0;
    ++playCount_;
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    time = 0;
}

void AudioSource::Pause() {
    if (playing) paused = true;
}

void AudioSource::UnPause() { paused = false; }

void AudioSource::setClip(ClipRef c) {
    // Setting the clip it already has leaves it playing.
    if (c == clip) return;
    Stop();
    clip = std::move(c);
}

void AudioSource::advance(float seconds) {
    if (!isPlaying() || !clip || seconds <= 0) return;
    const float length = clip->length();
    // A negative pitch counts as zero, so time never runs backwards. A loop keeps the overshoot:
    // 2.5 s in a 2 s clip becomes 0.5.
    time += seconds * std::max(pitch, 0.0f);
    if (time < length) return;
    if (loop && length > 0)
        time = std::fmod(time, length);
    else
        Stop();
}

} // namespace eng
