/*
 * Turns a picture name into a shared texture. loadTexture tries the built-in pictures first, then
 * checks the name, reads the file and either returns the cached texture for that path or decodes a
 * new one. The scene codec goes through the same lookup when reading and stores just the name when
 * writing, so a texture's name has to be one that loadTexture can resolve again.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "engine/core/Assets.h"

namespace eng {

namespace {
// Starts at 1, so no texture is given id 0; atomic, so textures constructed on different threads
// still get distinct ids.
std::atomic<uint64_t> s_nextTextureId{1};
constexpr int kMaxSide = 8192;

// A rounded rectangle of `size` pixels with corner radius `radius`, feathered by one
// pixel; `inner` darkens the rim a little so panels read against one another.
std::shared_ptr<Texture> roundedPanel(const char* name, int size, float radius, float rim) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = t->height = size;
    t->pixels.resize(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The nearest point of the rectangle inset by the radius. Along a straight side only
            // one axis differs, while in a corner both do, which rounds it.
            float cx = std::clamp(px, radius, size - radius), cy = std::clamp(py, radius, size - radius);
            float d = std::hypot(px - cx, py - cy);
            // With size 32 and radius 6, corner pixel (0, 0) has d = 7.8 and alpha 0; mid-side
            // pixel (0, 16) has d = 5.5 and alpha 1.
            float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            float edge = std::min({px, py, size - px, size - py});
            // Distances are taken at pixel centres (0.5, 1.5, ...), so a rim of 1.5 darkens just
            // the outermost pixel and a rim of 0 darkens none.
            float shade = edge < rim ? 0.85f : 1.0f;
            uint8_t* p = &t->pixels[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(255 * shade);
            p[3] = static_cast<uint8_t>(255 * alpha);
        }
    // Two pixels beyond the radius keep the whole curve and the rim out of the stretched middle.
    float b = radius + 2;
    t->border = Vec4(b, b, b, b);
    t->repeat = false;
    return t;
}
} // namespace

Texture::Texture() : id_(s_nextTextureId++) {}

Vec4 Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Vec4(0);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    // width, height and pixels are public and set separately, so the buffer may be shorter than
    // the size claims.
    if (i + 3 >= pixels.size()) return Vec4(0);
    return Vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
}

bool decodeImage(const std::vector<unsigned char>& bytes, Texture& out, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "empty or oversized picture";
        return false;
    }
    int w = 0, h = 0, comp = 0;
    // Reads only the header, so an oversized picture is refused before its pixels are allocated.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp) || w <= 0 ||
        h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "not a PNG or JPEG picture of at most 8192 x 8192";
        return false;
    }
    // The files store the top row first, while Texture keeps the bottom row first.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
    if (!data) {
        error = std::string("cannot decode the picture (") + stbi_failure_reason() + ")";
        return false;
    }
    // out is written only from here on, so a failed decode leaves it as it was.
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

TextureRef builtinTexture(std::string_view name) {
    static const TextureRef sprite = roundedPanel("UISprite", 32, 6, 1.5f);
    static const TextureRef background = roundedPanel("Background", 32, 10, 0);
    static const TextureRef knob = [] {
        auto t = roundedPanel("Knob", 64, 32, 0);
        // A radius of half the size makes a disc; its computed borders of 34 a side would overlap
        // in 64 pixels, so it is not sliced.
        t->border = Vec4(0);
        return TextureRef(t);
    }();
    static const TextureRef white = [] {
        auto t = std::make_shared<Texture>();
        t->name = "White";
        t->width = t->height = 1;
        t->pixels = {255, 255, 255, 255};
        return TextureRef(t);
    }();
    if (name == "UISprite") return sprite;
    if (name == "Background") return background;
    if (name == "Knob") return knob;
    if (name == "White") return white;
    return nullptr;
}

TextureRef loadTexture(std::string_view folder, std::string_view name, std::string& error) {
    if (TextureRef b = builtinTexture(name)) return b;
    if (!isSafeAssetName(name)) {
        error = "bad picture name '" + std::string(name) + "'";
        return nullptr;
    }
    std::string path;
    std::vector<unsigned char> bytes;
    if (!findAsset(folder, name, {".png", ".jpg"}, path) || !readWholeFile(path, bytes)) {
        error = "cannot read the picture file '" + path + "'";
        return nullptr;
    }
    // Keyed by the resolved path. Entries stay until exit, and failures are not stored, so a later
    // call tries the file again.
    static std::map<std::string, TextureRef> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto t = std::make_shared<Texture>();
    if (!decodeImage(bytes, *t, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    t->name = std::string(name);
    cache[path] = t;
    return t;
}

void FieldCodec<TextureRef>::read(const nlohmann::json& j, TextureRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a picture file name");
    std::string error;
    TextureRef t = loadTexture("textures", j.get<std::string>(), error);
    if (!t) ctx.fail(error);
    v = std::move(t);
}

nlohmann::json FieldCodec<TextureRef>::write(const TextureRef& v) {
    if (!v) return nullptr;
    return v->name;
}

} // namespace eng
