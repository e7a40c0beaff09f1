/*
 * Carries the state of the sources to the output as mixed stereo samples. At a frame's start
 * beginFrame moves the sources on; at its end sync lists the playing ones and submits them to the
 * device, whose Mixer merges the list into its voices. With a sound card, SDL calls mix from its
 * own thread, so submit and mix take the same mutex. A source's time only places a new voice; from
 * then on the mixer's cursor runs by itself.
 */
#include "engine/audio/AudioSystem.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/AppFocus.h"
#include "engine/core/Time.h"

namespace eng {

// ---- mixing ----

void Mixer::submit(const std::vector<VoiceState>& voices) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Voices are carried over into a fresh map, so those the list no longer names are dropped by
    // the swap.
    std::unordered_map<uint64_t, Voice> next;
    next.reserve(voices.size());
    for (const VoiceState& s : voices) {
        // mix relies on this: it dereferences the clip unchecked and takes fmod by its frame
        // count.
        if (!s.clip || s.clip->frames() == 0) continue;
        auto it = voices_.find(s.key);
        Voice v;
        // Copying the voice also keeps its done flag, so one that has run out does not start again
        // while its source still counts as playing.
        if (it != voices_.end() && it->second.state.playCount == s.playCount && it->second.state.clip == s.clip) {
            v = it->second; // still the same play: keep the device's own position
        } else {
            // Seconds to clip frames: 0.5 s at 44100 Hz is frame 22050.
            v.cursor = static_cast<double>(std::max(s.time, 0.0f)) * s.clip->sampleRate;
        }
        // Taken anew for kept voices too, which is how gain, pitch, loop and pause change during a
        // play.
        v.state = s;
        next[s.key] = std::move(v);
    }
    voices_.swap(next);
}

void Mixer::mix(float* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [key, v] : voices_) {
        const AudioClip& c = *v.state.clip;
        if (v.done || v.state.paused || v.state.gain <= 0) continue;
        const size_t n = c.frames();
        // Clip frames per output frame, which also converts the rate: a 44100 Hz clip at pitch 1
        // on a 48000 Hz device moves 0.91875 at a time.
        const double step = static_cast<double>(c.sampleRate) / rate_ * std::max(v.state.pitch, 0.0f);
        const float gain = v.state.gain;
        for (int f = 0; f < frames; ++f) {
            if (v.cursor >= static_cast<double>(n)) {
                if (!v.state.loop) {
                    v.done = true;
                    break;
                }
                // fmod keeps the fraction, so the loop has no jump, and copes with a step longer
                // than the whole clip.
                v.cursor = std::fmod(v.cursor, static_cast<double>(n));
            }
            // Linear between neighbouring frames (the next one wraps on a loop).
            const size_t i = static_cast<size_t>(v.cursor);
            // Without a loop the last frame is its own neighbour, so nothing is read past the end.
            const size_t j = i + 1 < n ? i + 1 : (v.state.loop ? 0 : i);
            // A cursor of 10.25 takes three quarters of frame 10 and one quarter of frame 11.
            const float t = static_cast<float>(v.cursor - static_cast<double>(i));
            float l, r;
            if (c.channels == 2) {
                l = c.samples[2 * i] + (c.samples[2 * j] - c.samples[2 * i]) * t;
                r = c.samples[2 * i + 1] + (c.samples[2 * j + 1] - c.samples[2 * i + 1]) * t;
            } else {
                l = r = c.samples[i] + (c.samples[j] - c.samples[i]) * t;
            }
            out[2 * f] += l * gain;
            out[2 * f + 1] += r * gain;
            v.cursor += step;
        }
    }
    // Clamped only after the sum, since two voices at 0.8 together reach 1.6.
    for (int f = 0; f < 2 * frames; ++f) out[f] = std::clamp(out[f], -1.0f, 1.0f);
}

size_t Mixer::voiceCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

std::vector<float> HeadlessAudioDevice::pull(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    // While paused the mixer is not called, so the cursors stay where they are.
    if (!paused_ && frames > 0) mixer_.mix(out.data(), frames);
    return out;
}

// ---- the sound card ----

namespace {

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        // Closing the device ends the callbacks, and the mixer they use is destroyed only after
        // this body. The two members record how far open got, so a failed open is undone
        // correctly.
        if (id_) SDL_CloseAudioDevice(id_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        initialised_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::callback;
        want.userdata = this;
        // Only the rate may differ from what was asked. Samples stay stereo floats, as mix writes
        // them, and the mixer takes the rate actually given.
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!id_) {
            error = SDL_GetError();
            return false;
        }
        mixer_ = std::make_unique<Mixer>(have.freq);
        // SDL opens a device paused, so the mixer is in place before the sound starts.
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }

    void submit(const std::vector<VoiceState>& voices) override { mixer_->submit(voices); }
    void setPaused(bool paused) override {
        if (id_) SDL_PauseAudioDevice(id_, paused ? 1 : 0);
    }
    const char* name() const override { return "sdl"; }

private:
    static void callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        // mix adds to what the buffer holds, so it has to start as silence. A stereo frame is 8
        // bytes: a len of 8192 is 1024 frames.
        std::fill(stream, stream + len, Uint8(0));
        if (self->mixer_)
            self->mixer_->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
    }

    SDL_AudioDeviceID id_ = 0;
    bool initialised_ = false;
    std::unique_ptr<Mixer> mixer_;
};

} // namespace

std::unique_ptr<AudioDevice> openSdlAudio(std::string& error) {
    auto d = std::make_unique<SdlAudioDevice>();
    if (!d->open(error)) return nullptr;
    return d;
}

// ---- the service ----

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    // The other methods use device_ unchecked, so it must not stay null.
    if (!device_) device_ = std::make_unique<HeadlessAudioDevice>();
}

AudioSystem::~AudioSystem() {
    // An empty list makes the device drop its voices.
    voices_.clear();
    device_->submit(voices_);
}

AudioSystem* AudioSystem::find() {
    Runtime* rt = Runtime::current();
    return rt ? rt->service<AudioSystem>() : nullptr;
}

void AudioSystem::setAppPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    device_->setPaused(paused);
}

void AudioSystem::beginFrame() {
    // Sound follows the foreground when it changes, whether the window or an input
    // script moved it (the input step that applies a scripted "focus" runs first).
    if (AppFocus::foreground() != foreground_) {
        foreground_ = AppFocus::foreground();
        setAppPaused(!foreground_);
    }
    // Time stands still while the device is paused, so both go on from the same place.
    if (!appPaused_)
        for (AudioSource* s : AudioSource::all()) s->advance(Time::unscaledDeltaTime());
}

void AudioSystem::sync() {
    voices_.clear();
    const float master = Time::volume();
    for (AudioSource* s : AudioSource::all()) {
        // A paused source is still listed: left out, it would lose its voice and the cursor with
        // it.
        if (!s->playing || !s->clip) continue;
        VoiceState v;
        // Slot in the upper half, generation in the lower: a slot used again under a new
        // generation does not inherit the old voice.
        v.key = (static_cast<uint64_t>(s->slotIndex()) << 32) | s->slotGeneration();
        v.playCount = s->playCount();
        v.clip = s->clip;
        v.time = s->time;
        v.gain = s->mute ? 0.0f : std::clamp(s->volume, 0.0f, 1.0f) * master;
        v.pitch = s->pitch;
        v.loop = s->loop;
        v.paused = s->paused;
        voices_.push_back(std::move(v));
    }
    device_->submit(voices_);
}

} // namespace eng
