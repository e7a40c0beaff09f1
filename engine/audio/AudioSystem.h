#pragma once
// The audio service. Once a frame it moves every playing source on by the real frame
// time and tells the device what plays (clip, position, gain with the master volume,
// pitch, loop, pause). The device mixes on its own thread; headless runs use a device
// that mixes only when asked (tests pull samples from it), so state and mixing are
// the same code with or without a sound card.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace eng {

// One source as the device should play it.
struct VoiceState {
    uint64_t key = 0;       // the source, by its handle slot and generation
    uint32_t playCount = 0; // a new play starts the voice again
    ClipRef clip;
    float time = 0; // where a new voice starts, seconds
    float gain = 1; // source volume x master volume (0 when muted)
    float pitch = 1;
    bool loop = false;
    bool paused = false;
};

// Mixes the voices it was last given into stereo float frames.
class Mixer {
public:
    explicit Mixer(int sampleRate) : rate_(sampleRate) {}
    // Voices not in the list stop; new ones (or new plays) start at their time.
    void submit(const std::vector<VoiceState>& voices);
    // Adds `frames` stereo frames into `out` (which the caller cleared).
    void mix(float* out, int frames);
    int sampleRate() const { return rate_; }
    size_t voiceCount();

private:
    struct Voice {
        VoiceState state;
        double cursor = 0; // in clip frames
        bool done = false;
    };
    std::mutex mutex_;
    std::unordered_map<uint64_t, Voice> voices_;
    int rate_;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void submit(const std::vector<VoiceState>& voices) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual const char* name() const = 0;
};

// No sound card: nothing is heard; tests pull what would be.
class HeadlessAudioDevice : public AudioDevice {
public:
    explicit HeadlessAudioDevice(int sampleRate = 48000) : mixer_(sampleRate) {}
    void submit(const std::vector<VoiceState>& voices) override { mixer_.submit(voices); }
    void setPaused(bool paused) override { paused_ = paused; }
    const char* name() const override { return "headless"; }
    // `frames` stereo frames of what would be heard now (silence while paused).
    std::vector<float> pull(int frames);
    Mixer& mixer() { return mixer_; }

private:
    Mixer mixer_;
    bool paused_ = false;
};

// The sound card through SDL2. nullptr, with the reason, when there is none.
std::unique_ptr<AudioDevice> openSdlAudio(std::string& error);

class AudioSystem : public Service {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    static AudioSystem* find();

    AudioDevice& device() { return *device_; }
    // The game went to the background (or came back): sound pauses, clips hold still.
    // A frame's start sets it when AppFocus has changed.
    void setAppPaused(bool paused);
    bool appPaused() const { return appPaused_; }

    // Clips move on at the start of a frame; the device hears the frame's changes at
    // its end.
    void beginFrame() override;
    void endFrame() override { sync(); }
    // Tells the device now (tests call it between frames).
    void sync();

private:
    std::unique_ptr<AudioDevice> device_;
    bool appPaused_ = false;
    bool foreground_ = true; // AppFocus as last followed
    std::vector<VoiceState> voices_;
};

} // namespace eng
