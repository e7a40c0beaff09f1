/*
 * Puts the renderer's components into the registry by name and installs the two checks that decide
 * whether a sprite or font name in a scene can be loaded. A check returns true for a usable name;
 * otherwise it returns false with a reason in error.
 */
#include "engine/render/Render.h"

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace eng {

void registerRender(Registry& r) {
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<RenderSettings>("RenderSettings");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<LineRenderer>("LineRenderer");
    r.add<ParticleSystem>("ParticleSystem");

    // UI sprites and fonts are named by plain strings; a name that leads nowhere fails
    // the scene load, like every other missing asset.
    setAssetCheck("sprite", [](const std::string& name, std::string& error) {
        if (loadTexture("sprites", name, error)) return true;
        // The second lookup writes to its own string, so error still holds the reason from
        // sprites/ when both fail.
        std::string second;
        if (loadTexture("textures", name, second)) return true;
        error = "no UI picture '" + name + "' in sprites/ or textures/ (" + error + ")";
        return false;
    });
    setAssetCheck("font", [](const std::string& name, std::string& error) {
        if (Font::named(name, error)) return true;
        if (error.empty()) error = "no font '" + name + "'";
        return false;
    });
}

} // namespace eng
