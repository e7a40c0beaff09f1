/*
 * Loads materials from JSON, shares them by file path and writes them back as a name or as a full
 * object. A scene field goes through FieldCodec, which calls loadMaterial for a name and readInto
 * for an object written in place. Materials loaded by name live in one map, and users of the same
 * file hold the same object, so a change through one is seen by the others. Copies get an id of
 * their own and are not in the map.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <map>

#include "engine/core/Assets.h"

namespace eng {

namespace {
std::atomic<uint64_t> s_nextMaterialId{1};

bool isColorName(std::string_view p) { return p == "_Color" || p == "_BaseColor"; }
bool isMainTexName(std::string_view p) { return p == "_MainTex" || p == "_BaseMap"; }

// The keys of a material object; `ctx` names the file and object for errors.
void readInto(const nlohmann::json& j, Material& m, LoadContext& ctx) {
    // A key that is absent leaves its field as it was in `m`. An unknown key is an error, so a
    // misspelt one does not pass unnoticed.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "color")
            FieldCodec<Vec4>::read(*it, m.color, ctx);
        else if (key == "texture")
            FieldCodec<TextureRef>::read(*it, m.mainTexture, ctx);
        else if (key == "offset")
            FieldCodec<Vec2>::read(*it, m.mainTextureOffset, ctx);
        else if (key == "scale")
            FieldCodec<Vec2>::read(*it, m.mainTextureScale, ctx);
        else if (key == "mode")
            m.mode = static_cast<Material::Mode>(readEnum(*it, {"Opaque", "Transparent"}, ctx));
        else if (key == "lit")
            FieldCodec<bool>::read(*it, m.lit, ctx);
        else if (key != "name")
            ctx.fail("unknown material key '" + key + "'");
    }
}

std::map<std::string, MaterialRef>& sharedMaterials() {
    static std::map<std::string, MaterialRef> cache;
    return cache;
}
} // namespace

Material::Material() : id_(s_nextMaterialId++) {}

// The name is not copied: a copy is no longer the shared asset, and its values must be written out
// in full.
Material::Material(const Material& o)
    : color(o.color), mainTexture(o.mainTexture), mainTextureOffset(o.mainTextureOffset),
      mainTextureScale(o.mainTextureScale), mode(o.mode), lit(o.lit), id_(s_nextMaterialId++) {}

// Only the look is copied. This material keeps its own id and name, so it remains the same object
// to those who hold it.
Material& Material::operator=(const Material& o) {
    if (this != &o) {
        color = o.color;
        mainTexture = o.mainTexture;
        mainTextureOffset = o.mainTextureOffset;
        mainTextureScale = o.mainTextureScale;
        mode = o.mode;
        lit = o.lit;
    }
    return *this;
}

// An unknown name reads as zero, and setColor ignores it without an error.
Vec4 Material::getColor(std::string_view p) const { return isColorName(p) ? color : Vec4(0); }

void Material::setColor(std::string_view p, const Vec4& c) {
    if (isColorName(p)) color = c;
}

Vec2 Material::getTextureOffset(std::string_view p) const {
    return isMainTexName(p) ? mainTextureOffset : Vec2(0);
}

void Material::setTextureOffset(std::string_view p, const Vec2& offset) {
    if (isMainTexName(p)) mainTextureOffset = offset;
}

MaterialRef loadMaterial(std::string_view name, std::string& error) {
    if (!isSafeAssetName(name)) {
        error = "bad material name '" + std::string(name) + "'";
        return nullptr;
    }
    std::string path;
    std::vector<unsigned char> bytes;
    if (!findAsset("materials", name, {".json"}, path) || !readWholeFile(path, bytes, 1u << 20)) {
        error = "cannot read the material file '" + path + "'";
        return nullptr;
    }
    // The map is keyed by the path findAsset found, so the lookup has to come after it.
    auto it = sharedMaterials().find(path);
    if (it != sharedMaterials().end()) return it->second;
    // With exceptions turned off, broken JSON comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = path + ": not a material (a JSON object)";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    LoadContext ctx{path, "", "material", nullptr};
    try {
        readInto(j, *m, ctx);
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    m->name = std::string(name);
    // Stored only once it has been read in full, so a file with an error is not kept and the next
    // call reads it again.
    sharedMaterials()[path] = m;
    return m;
}

void FieldCodec<MaterialRef>::read(const nlohmann::json& j, MaterialRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (j.is_string()) {
        std::string error;
        MaterialRef m = loadMaterial(j.get<std::string>(), error);
        if (!m) ctx.fail(error);
        v = std::move(m);
        return;
    }
    if (!j.is_object()) ctx.fail("expected a material name or a material object");
    // A material written in place belongs to this field alone: it gets no name and does not enter
    // the shared map.
    auto m = std::make_shared<Material>();
    readInto(j, *m, ctx);
    v = std::move(m);
}

nlohmann::json FieldCodec<MaterialRef>::write(const MaterialRef& v) {
    if (!v) return nullptr;
    // The name alone is not enough; the pointer must also be the one in the map, or a later load
    // by name would bring back different values.
    if (!v->name.empty()) {
        // Still the shared asset: refer to it by name.
        for (const auto& [path, shared] : sharedMaterials())
            if (shared == v) return v->name;
    }
    nlohmann::json j;
    j["color"] = FieldCodec<Vec4>::write(v->color);
    if (v->mainTexture) j["texture"] = v->mainTexture->name;
    j["offset"] = FieldCodec<Vec2>::write(v->mainTextureOffset);
    j["scale"] = FieldCodec<Vec2>::write(v->mainTextureScale);
    j["mode"] = v->transparent() ? "Transparent" : "Opaque";
    j["lit"] = v->lit;
    return j;
}

} // namespace eng
