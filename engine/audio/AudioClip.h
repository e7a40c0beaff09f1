#pragma once
// A sound as decoded samples (float, interleaved, mono or stereo), loaded from WAV
// (PCM 8, 16, 24 or 32 bits, or 32-bit float) or Ogg Vorbis.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h" // FieldCodec.h needs it complete
#include "engine/core/FieldCodec.h"

namespace eng {

class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // frames * channels, in [-1, 1]

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Decoders for bytes in memory. False, with the reason, when the bytes are not a
// sound they can read.
bool decodeWav(const std::vector<unsigned char>& bytes, AudioClip& out, std::string& error);
bool decodeOgg(const std::vector<unsigned char>& bytes, AudioClip& out, std::string& error);

// A clip named by scene data: a file in assets/audio/ (".ogg", then ".wav", tried when
// the name has no extension). Cached per file.
ClipRef loadClip(std::string_view name, std::string& error);

// "clip": "menu_music". A missing or unreadable file is a load error.
template <>
struct FieldCodec<ClipRef> {
    static void read(const nlohmann::json& j, ClipRef& v, LoadContext& ctx);
    static nlohmann::json write(const ClipRef& v);
};

} // namespace eng
