#pragma once
// How a surface looks: a colour with alpha, an optional texture with its offset and
// scale (the "_MainTex" of the game's data), lit or unlit, opaque or transparent.
//
// Scene data writes a material inline, or names a shared one in assets/materials/:
//   "materials": [ { "color": [1, 0.5, 0, 1], "texture": "stripes.png",
//                    "offset": [0, 0], "scale": [1, 1], "mode": "Transparent" },
//                  "Brick" ]
// A named material is one shared asset; a renderer's material() makes that renderer
// its own copy first, so changing it (a scrolling arrow's offset) touches that
// renderer only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h" // FieldCodec.h needs it complete
#include "engine/core/FieldCodec.h"
#include "engine/render/Texture.h"

namespace eng {

class Material {
public:
    enum class Mode { Opaque, Transparent };

    Material();
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name;  // the asset's name; empty for inline and copied materials
    Vec4 color{1, 1, 1, 1};
    TextureRef mainTexture;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    Mode mode = Mode::Opaque;
    bool lit = true;

    // By the names game data uses: "_Color" (and "_BaseColor"); "_MainTex" (and
    // "_BaseMap"). Other names read as zero and are ignored when set.
    Vec4 getColor(std::string_view property = "_Color") const;
    void setColor(std::string_view property, const Vec4& c);
    void setColor(const Vec4& c) { color = c; }
    Vec2 getTextureOffset(std::string_view property = "_MainTex") const;
    void setTextureOffset(std::string_view property, const Vec2& offset);
    void setTextureOffset(const Vec2& offset) { mainTextureOffset = offset; }

    bool transparent() const { return mode == Mode::Transparent; }
    uint64_t id() const { return id_; }

private:
    uint64_t id_;
};

using MaterialRef = std::shared_ptr<Material>;

// The shared material asset assets/materials/NAME.json, read once.
MaterialRef loadMaterial(std::string_view name, std::string& error);

template <>
struct FieldCodec<MaterialRef> {
    static void read(const nlohmann::json& j, MaterialRef& v, LoadContext& ctx);
    // A shared asset by its name; anything else inline.
    static nlohmann::json write(const MaterialRef& v);
};

} // namespace eng
