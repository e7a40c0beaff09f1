/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved float samples and shares the result
 * as a read-only clip. Scene loading comes in through the field codec, which calls loadClip; that
 * finds the file, picks a decoder by its first four bytes rather than its extension, and keeps
 * each success in a cache. Both decoders return false with a reason in error, and write to the
 * clip only after the format has passed their checks. The cache is a static map without a lock, so
 * calls to loadClip must not overlap.
 */
#include "engine/audio/AudioClip.h"

#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/core/Assets.h"

namespace eng {

namespace {

// The bytes are promoted to int before the shift. The top one is made unsigned first, because 128
// or more shifted by 24 does not fit a signed int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr int kMaxRate = 384000;

} // namespace

bool decodeWav(const std::vector<unsigned char>& b, AudioClip& out, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // A chunk is a four-byte tag, a four-byte size and a body. Asking for eight bytes here also
    // keeps b.size() - body from wrapping below zero.
    while (pos + 8 <= b.size()) {
        const unsigned char* chunk = b.data() + pos;
        const size_t size = le32(chunk + 4);
        const size_t body = pos + 8;
        if (size > b.size() - body) {
            // A cut-short file: keep what is there of the data, refuse anything else.
            if (std::memcmp(chunk, "data", 4) != 0) break;
        }
        const size_t avail = std::min(size, b.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            format = le16(b.data() + body);
            channels = le16(b.data() + body + 2);
            rate = static_cast<int>(le32(b.data() + body + 4));
            bits = le16(b.data() + body + 14);
            if (format == 0xFFFE && avail >= 26) format = le16(b.data() + body + 24); // extensible: the sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b.data() + body;
            dataSize = avail;
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
        // Each pass moves on by at least the eight header bytes, so the loop ends even on empty
        // chunks.
        pos = body + avail + (avail & 1);
    }
    if (!format || !data) {
        error = "a WAV file without its format or data";
        return false;
    }
    // A rate too large for an int came out of the cast negative, so the test for rate <= 0 refuses
    // it as well.
    if (channels < 1 || channels > 2 || rate <= 0 || rate > kMaxRate) {
        error = "a WAV file with " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                " Hz (mono or stereo only)";
        return false;
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) {
        error = "a WAV encoding other than PCM or 32-bit float";
        return false;
    }
    const size_t bytesPer = static_cast<size_t>(bits / 8);
    // Keeps whole frames only: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are used.
    const size_t count = dataSize / bytesPer / static_cast<size_t>(channels) * static_cast<size_t>(channels);
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = data + i * bytesPer;
        float v = 0;
        if (flt) {
            uint32_t bitsOf = le32(p);
            float f;
            std::memcpy(&f, &bitsOf, sizeof f);
            v = f == f ? f : 0.0f; // NaN reads as silence
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes
            // about 0.992.
            v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<int16_t>(le16(p)) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go to the top of the word, and the signed shift back down spreads
            // the sign: FF FF FF becomes -1, not 16777215.
            int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            v = static_cast<float>(s) / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<int32_t>(le32(p))) / 2147483648.0f;
        }
        // The divisors above already keep the integer formats in range; it is float data that may
        // need the clamp.
        out.samples[i] = v < -1 ? -1 : (v > 1 ? 1 : v);
    }
    out.channels = channels;
    out.sampleRate = rate;
    return true;
}

bool decodeOgg(const std::vector<unsigned char>& b, AudioClip& out, std::string& error) {
    // stb_vorbis takes the length as an int, so a larger file is refused before the cast.
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0 || b.size() > static_cast<size_t>(INT32_MAX)) {
        error = "not an Ogg file";
        return false;
    }
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    // The result counts samples per channel, hence the product below. The decoder allocates pcm
    // with malloc, so each way out after a successful decode has to free it.
    int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    if (channels < 1 || channels > 2 || rate <= 0 || rate > kMaxRate) {
        std::free(pcm);
        error = "an Ogg stream with " + std::to_string(channels) + " channels (mono or stereo only)";
        return false;
    }
    const size_t n = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) out.samples[i] = pcm[i] / 32768.0f;
    std::free(pcm);
    out.channels = channels;
    out.sampleRate = rate;
    return true;
}

ClipRef loadClip(std::string_view name, std::string& error) {
    if (!isSafeAssetName(name)) {
        error = "bad clip name '" + std::string(name) + "'";
        return nullptr;
    }
    std::string path;
    std::vector<unsigned char> bytes;
    // findAsset fills path even when it finds nothing, so the message can name the first file it
    // tried.
    if (!findAsset("audio", name, {".ogg", ".wav"}, path) || !readWholeFile(path, bytes)) {
        error = "cannot read the clip file '" + path + "'";
        return nullptr;
    }
    // Keyed by the resolved path, so a name with and without its extension shares one clip, which
    // keeps the name it was first asked by. Failures are not stored, and a later call tries the
    // file again.
    static std::map<std::string, ClipRef> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!(ogg ? decodeOgg(bytes, *clip, error) : decodeWav(bytes, *clip, error))) {
        error = path + ": " + error;
        return nullptr;
    }
    clip->name = std::string(name);
    cache[path] = clip;
    return clip;
}

void FieldCodec<ClipRef>::read(const nlohmann::json& j, ClipRef& v, LoadContext& ctx) {
    // Null stands for no clip and is not an error; write gives it for an empty reference.
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a clip file name");
    std::string error;
    ClipRef c = loadClip(j.get<std::string>(), error);
    if (!c) ctx.fail(error);
    v = std::move(c);
}

nlohmann::json FieldCodec<ClipRef>::write(const ClipRef& v) {
    if (!v) return nullptr;
    return v->name;
}

} // namespace eng
