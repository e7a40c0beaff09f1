#include "engine/render/Light.h"

namespace eng {

LiveList<Light>& Light::live() {
    // Never destroyed: components torn down at exit still leave it.
    static auto* list = new LiveList<Light>();
    return *list;
}
Light::~Light() { live().remove(*this); }
void Light::onEnable() { live().add(*this); }
void Light::onDisable() { live().remove(*this); }
Light* Light::sun() {
    const auto& all = live().items();
    return all.empty() ? nullptr : all.front();
}

LiveList<RenderSettings>& RenderSettings::live() {
    // Never destroyed: components torn down at exit still leave it.
    static auto* list = new LiveList<RenderSettings>();
    return *list;
}
RenderSettings::~RenderSettings() { live().remove(*this); }
void RenderSettings::onEnable() { live().add(*this); }
void RenderSettings::onDisable() { live().remove(*this); }
SkyLook RenderSettings::current() {
    const auto& all = live().items();
    if (all.empty()) return SkyLook();
    const RenderSettings& s = *all.front();
    return {s.skyColor, s.horizonColor, s.groundColor, s.ambientSkyColor, s.ambientGroundColor, s.shadowDistance};
}

} // namespace eng
