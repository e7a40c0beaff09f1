#pragma once
// Pictures as CPU data (RGBA, 8 bits a channel, the bottom row first), loaded from
// PNG or JPEG files through stb_image, plus the few pictures the engine draws itself.
// The renderer keeps the GPU copies.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h" // FieldCodec.h needs it complete
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace eng {

class Texture {
public:
    Texture();

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4, bottom row first
    // Nine-slice borders in pixels (left, bottom, right, top), for sliced UI images.
    Vec4 border{0, 0, 0, 0};
    bool repeat = true; // wrap at the edges (world textures) or clamp (UI pictures)

    uint64_t id() const { return id_; }
    // RGBA at (x, y), y from the bottom; zero outside.
    Vec4 pixel(int x, int y) const;

private:
    uint64_t id_;
};

using TextureRef = std::shared_ptr<const Texture>;

// Decodes a PNG or JPEG in memory. False, with the reason, when it is not one.
bool decodeImage(const std::vector<unsigned char>& bytes, Texture& out, std::string& error);

// Pictures the engine draws itself, for UI built without art: "UISprite" (a rounded
// panel, sliced), "Background" (a softer rounded panel), "Knob" (a disc), "White".
TextureRef builtinTexture(std::string_view name);

// A picture named by scene data: a built-in name, or a file in assets/<folder>/ (with
// ".png" tried when the name has no extension). Cached per file.
TextureRef loadTexture(std::string_view folder, std::string_view name, std::string& error);

// World textures name a file in assets/textures/: "texture": "bricks.png".
template <>
struct FieldCodec<TextureRef> {
    static void read(const nlohmann::json& j, TextureRef& v, LoadContext& ctx);
    static nlohmann::json write(const TextureRef& v);
};

} // namespace eng
