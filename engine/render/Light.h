#pragma once
// The sun and the sky. The first enabled directional light lights the world along its
// object's forward axis and casts the shadows; further lights are not drawn. Without
// any light the world is lit by a default sun from above the camera's shoulder, so a
// scene always reads.
#include <cstdint>

#include "engine/core/LiveList.h"
#include "engine/core/Registry.h"

namespace eng {

class Light : public Component {
public:
    enum class Shadows { None, Hard, Soft };

    Vec4 color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    Shadows shadows = Shadows::Soft;
    float shadowStrength = 0.75f; // 0: no darkening, 1: only the ambient light remains

    ~Light() override;
    // The light that draws: the first enabled one, or nullptr.
    static Light* sun();

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<Light>& r) {
        r.field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .enumField("shadows", &Light::shadows, {"None", "Hard", "Soft"})
            .field("shadowStrength", &Light::shadowStrength)
            .op<bool>("SetEnabled", &Light::setEnabled);
    }

private:
    friend class LiveList<Light>;
    int32_t liveIndex_ = -1;
    static LiveList<Light>& live();
};

// What the sky and ambient light look like this frame.
struct SkyLook {
    Vec4 skyColor{0.36f, 0.58f, 0.88f, 1};     // overhead
    Vec4 horizonColor{0.78f, 0.87f, 0.96f, 1}; // at the horizon
    Vec4 groundColor{0.42f, 0.40f, 0.37f, 1};  // below the horizon
    Vec4 ambientSkyColor{0.50f, 0.56f, 0.66f, 1};
    Vec4 ambientGroundColor{0.30f, 0.27f, 0.24f, 1};
    float shadowDistance = 60; // world units from the camera that get shadows
};

// The scene's sky gradient and ambient light (a hemisphere: sky colour from above,
// ground colour from below). The first enabled one counts; without one, defaults.
class RenderSettings : public Component {
public:
    Vec4 skyColor = SkyLook().skyColor;
    Vec4 horizonColor = SkyLook().horizonColor;
    Vec4 groundColor = SkyLook().groundColor;
    Vec4 ambientSkyColor = SkyLook().ambientSkyColor;
    Vec4 ambientGroundColor = SkyLook().ambientGroundColor;
    float shadowDistance = SkyLook().shadowDistance;

    ~RenderSettings() override;
    static SkyLook current();

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<RenderSettings>& r) {
        r.field("skyColor", &RenderSettings::skyColor)
            .field("horizonColor", &RenderSettings::horizonColor)
            .field("groundColor", &RenderSettings::groundColor)
            .field("ambientSkyColor", &RenderSettings::ambientSkyColor)
            .field("ambientGroundColor", &RenderSettings::ambientGroundColor)
            .field("shadowDistance", &RenderSettings::shadowDistance);
    }

private:
    friend class LiveList<RenderSettings>;
    int32_t liveIndex_ = -1;
    static LiveList<RenderSettings>& live();
};

} // namespace eng
