// Sound: clips decoded from WAV, what an audio source plays through the frames, and
// what a headless device would let the player hear (master volume, pause, loops).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../render/render_test_support.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Dump.h"
#include "engine/core/Time.h"

namespace {

using eng::AudioSource;

// A RIFF/WAVE file of `frames` frames of a constant value, in the given encoding.
std::string wav(int format, int bits, int channels, int rate, int frames, double value) {
    std::string data;
    // Samples are interleaved by channel. They all hold the same value, so a stereo file needs no
    // separate handling.
    for (int i = 0; i < frames * channels; ++i) {
        if (format == 3) {
            float f = static_cast<float>(value);
            data.append(reinterpret_cast<const char*>(&f), 4);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128. A value of 0.5 gives 191.5,
            // which rounds to 192, 64 above the middle.
            data.push_back(static_cast<char>(static_cast<int>(std::lround(128 + value * 127))));
        } else {
            // The 64-bit type matters for 32-bit samples, where 1 << 31 would not fit an int. At
            // 16 bits, 0.5 becomes 0.5 * 32767, rounded to 16384.
            const long long full = 1LL << (bits - 1);
            long long v = std::llround(value * static_cast<double>(full - 1));
            // Low byte first, as WAV wants: 16384 is written as 00 40. With fewer than 8 bits the
            // loop does not run and the data chunk stays empty.
            for (int b = 0; b < bits / 8; ++b) data.push_back(static_cast<char>((v >> (8 * b)) & 0xff));
        }
    }
    // These copy the number's bytes as they lie in memory, so the headers come out right on a
    // little-endian host.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the size written before the chunk.
    // For 16-bit mono at 48000 Hz the byte rate is 96000 and a frame takes 2 bytes.
    std::string fmt = u16(static_cast<uint16_t>(format)) + u16(static_cast<uint16_t>(channels)) + u32(rate) +
                      u32(rate * channels * bits / 8) + u16(static_cast<uint16_t>(channels * bits / 8)) +
                      u16(static_cast<uint16_t>(bits));
    // The small LIST chunk before the samples makes the decoder step over a chunk by its size; one
    // that expected data right after the format would fail here. Samples start at byte 56 of the
    // finished file.
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "LIST" + u32(4) + "info" + "data" +
                       u32(static_cast<uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

std::vector<unsigned char> bytes(const std::string& s) { return {s.begin(), s.end()}; }

struct WavCase {
    const char* name;
    int format, bits, channels;
};

class WavFormats : public ::testing::TestWithParam<WavCase> {};

// The same checks run for each encoding, so the caller of decodeWav gets floats without having to
// know how the file stored them.
TEST_P(WavFormats, DecodeToTheSameSamples) {
    const auto& c = GetParam();
    eng::AudioClip clip;
    std::string error;
    ASSERT_TRUE(eng::decodeWav(bytes(wav(c.format, c.bits, c.channels, 22050, 100, 0.5)), clip, error)) << error;
    EXPECT_EQ(clip.channels, c.channels);
    EXPECT_EQ(clip.sampleRate, 22050);
    // Frames, not samples: a stereo clip holds 200 samples here and still has 100 frames.
    EXPECT_EQ(clip.frames(), 100u);
    EXPECT_NEAR(clip.length(), 100.0f / 22050, 1e-6f);
    // One step of an 8-bit sample is about 0.008, so 0.01 leaves room for the coarsest encoding.
    for (float s : clip.samples) EXPECT_NEAR(s, 0.5f, 0.01f) << c.name;
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Encodings, WavFormats,
                         ::testing::Values(WavCase{"Pcm8", 1, 8, 1}, WavCase{"Pcm16", 1, 16, 1},
                                           WavCase{"Pcm24Stereo", 1, 24, 2}, WavCase{"Pcm32", 1, 32, 1},
                                           WavCase{"Float", 3, 32, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavFormats, RefuseWhatTheyCannotPlayAndKeepWhatACutFileHolds) {
    eng::AudioClip clip;
    std::string error;
    // The buffer ends after the first four bytes, before even a size.
    EXPECT_FALSE(eng::decodeWav(bytes("RIFF"), clip, error));
    EXPECT_FALSE(eng::decodeWav(bytes(wav(1, 16, 6, 48000, 10, 0)), clip, error));
    EXPECT_NE(error.find("6 channels"), std::string::npos);
    EXPECT_FALSE(eng::decodeWav(bytes(wav(2, 4, 1, 48000, 10, 0)), clip, error)); // ADPCM
    EXPECT_FALSE(eng::decodeOgg(bytes("OggS and then nothing"), clip, error));
    std::string cut = wav(1, 16, 1, 8000, 100, 0.25);
    cut.resize(cut.size() - 101); // the data chunk says 200 bytes, 99 are there
    ASSERT_TRUE(eng::decodeWav(bytes(cut), clip, error)) << error;
    // 99 bytes are 49 whole 16-bit samples and one odd byte, which is dropped.
    EXPECT_EQ(clip.frames(), 49u);
}

// A scene with one audio source on a one-second clip of constant 0.5.
struct AudioScene {
    // Declared before the scene, so it exists when the scene is built and is destroyed after it.
    render_test::AssetDir dir{"audio"};
    std::unique_ptr<render_test::Scene> scene;
    // Not owned: the audio system added to the runtime holds the device, so this pointer is good
    // for as long as the scene is.
    eng::HeadlessAudioDevice* device = nullptr;

    // The extra fields are pasted in after the clip's name, so they must be empty or begin with a
    // comma, as in ,"loop":true.
    explicit AudioScene(const std::string& fields) {
        dir.write("audio/tone.wav", wav(1, 16, 1, 48000, 48000, 0.5));
        scene = std::make_unique<render_test::Scene>(
            R"({"objects":[{"name":"Music","components":[{"type":"AudioSource","clip":"tone")" + fields + "}]}]}",
            dir.root.string());
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is reported and building goes on.
        EXPECT_TRUE(scene->loaded) << scene->rt.lastLoadError();
        auto dev = std::make_unique<eng::HeadlessAudioDevice>(48000);
        // Taken before the move below, after which dev is empty. The audio system joins once the
        // scene is loaded, so a source that plays on enable has already begun without it.
        device = dev.get();
        scene->rt.addService(std::make_unique<eng::AudioSystem>(std::move(dev)));
    }
    AudioSource* source() { return scene->get<AudioSource>("Music"); }
    void frames(int n) { scene->frames(n); }
    // The loudest sample of the next 480 frames the player would hear.
    float heard() {
        // At 48000 Hz this is 10 ms of sound. The clip is constant, so its peak is simply the
        // product of the volumes and 0.5.
        std::vector<float> out = device->pull(480);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

TEST(AudioSource, PlaysOnEnableAndItsStateFollowsPlayPauseAndStop) {
    AudioScene a("");
    AudioSource* s = a.source();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying()); // play on enable is the default
    a.frames(30);
    EXPECT_NEAR(s->time, 30 * render_test::kDt, 1e-4f);
    EXPECT_NEAR(a.heard(), 0.5f, 0.01f);

    s->Pause();
    a.frames(30);
    // A paused source still counts as playing in its field; isPlaying() is the one that turns
    // false.
    EXPECT_TRUE(s->playing);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time, 30 * render_test::kDt, 1e-4f); // held where it was
    EXPECT_EQ(a.heard(), 0.0f);

    s->UnPause();
    a.frames(6);
    // 30 frames before the pause and 6 after it. Neither the paused frames nor the sound pulled by
    // heard() moved the time.
    EXPECT_NEAR(s->time, 36 * render_test::kDt, 1e-4f);
    EXPECT_GT(a.heard(), 0.4f);

    s->Stop();
    a.frames(1);
    EXPECT_FALSE(s->playing);
    EXPECT_EQ(s->time, 0.0f);
    EXPECT_EQ(a.heard(), 0.0f);
    // Silence alone could also come from a voice kept at zero volume, so the mixer is checked to
    // hold none.
    EXPECT_EQ(a.device->mixer().voiceCount(), 0u);
}

TEST(AudioSource, AClipThatIsNotLoopedEndsAndALoopGoesRound) {
    AudioScene once("");
    once.frames(61); // past the one-second clip
    EXPECT_FALSE(once.source()->playing);
    AudioScene looped(R"(,"loop":true)");
    // 90 frames are 1.5 seconds: one full round of the clip and half of the next, so the time
    // reads 0.5 and not 1.5.
    looped.frames(90);
    EXPECT_TRUE(looped.source()->isPlaying());
    EXPECT_NEAR(looped.source()->time, 0.5f, 1e-3f);
    EXPECT_GT(looped.heard(), 0.4f);
}

TEST(AudioSource, TheMasterVolumeAndTheSourceVolumeScaleWhatIsHeard) {
    AudioScene a(R"(,"volume":0.5)");
    a.frames(1);
    // 0.5 in the clip times 0.5 on the source gives 0.25; halving the master volume as well gives
    // 0.125.
    EXPECT_NEAR(a.heard(), 0.25f, 0.01f);
    eng::Time::setVolume(0.5f);
    a.frames(1);
    EXPECT_NEAR(a.heard(), 0.125f, 0.01f);
    eng::Time::setVolume(0);
    a.frames(1);
    EXPECT_EQ(a.heard(), 0.0f);
    EXPECT_TRUE(a.source()->isPlaying()); // silence is not a stop
    // The master volume goes back to full first, so that the silence below can come from mute
    // alone.
    eng::Time::setVolume(1);
    a.source()->mute = true;
    a.frames(1);
    EXPECT_EQ(a.heard(), 0.0f);
}

TEST(AudioSource, DisabledSourcesStopAndRefuseToPlayAndTheBackgroundHoldsEverything) {
    AudioScene a(R"(,"playOnAwake":false)");
    AudioSource* s = a.source();
    EXPECT_FALSE(s->playing);
    s->Play();
    a.frames(10);
    s->object().setActive(false);
    // Deactivating the object stops the source at once, with no frame in between, and Play is
    // refused while it is inactive.
    EXPECT_FALSE(s->playing);
    s->Play();
    EXPECT_FALSE(s->playing);
    s->object().setActive(true);
    // Play on awake is off, so the source is started by hand. It begins again from zero, which is
    // why the time below is 10 frames and not 20.
    s->Play();
    a.frames(10);
    auto* audio = a.scene->rt.service<eng::AudioSystem>();
    audio->setAppPaused(true);
    // Time stands still for these frames although the source itself was not paused.
    a.frames(30);
    EXPECT_NEAR(s->time, 10 * render_test::kDt, 1e-4f);
    EXPECT_EQ(a.heard(), 0.0f);
    audio->setAppPaused(false);
    a.frames(1);
    EXPECT_GT(a.heard(), 0.4f);
    // A new clip stops the old one.
    s->setClip(nullptr);
    EXPECT_FALSE(s->playing);
}

TEST(AudioSource, TheDumpShowsWhatPlays) {
    AudioScene a(R"(,"loop":true)");
    a.frames(12);
    nlohmann::json d = eng::dumpState(a.scene->rt);
    const nlohmann::json* src = nullptr;
    // src points into d, so d has to stay alive and unchanged while it is used. It stays null if
    // no object has that path.
    for (const auto& o : d["objects"])
        if (o["path"] == "Music") src = &o["components"][0];
    ASSERT_NE(src, nullptr);
    EXPECT_EQ((*src)["type"], "AudioSource");
    EXPECT_EQ((*src)["clip"], "tone");
    EXPECT_EQ((*src)["playing"], true);
    EXPECT_EQ((*src)["paused"], false);
    // 12 frames at 60 a second.
    EXPECT_NEAR((*src)["time"].get<double>(), 0.2, 1e-4);
}

TEST(GameClips, EveryClipTheScriptMakesLoadsAndTheMusicLoopsAreLong) {
    render_test::registerAll();
    eng::Runtime rt; // the game's own asset folder
    int clips = 0;
    for (const auto& f : std::filesystem::directory_iterator(std::string(TOWNPLAY_DEFAULT_ASSETS) + "/audio")) {
        if (f.path().extension() != ".wav") continue;
        std::string error;
        eng::ClipRef c = eng::loadClip(f.path().filename().string(), error);
        ASSERT_NE(c, nullptr) << error;
        EXPECT_GT(c->length(), 0.04f) << f.path();
        // Music is recognised by its file name alone; such a clip has to pass the longer limit as
        // well.
        if (f.path().stem().string().find("music") != std::string::npos) {
            EXPECT_GT(c->length(), 5.0f);
        }
        ++clips;
    }
    // Without this, a folder with no WAV files would pass, since the loop would have checked
    // nothing.
    EXPECT_GE(clips, 20);
}

} // namespace
