/*
 * Keeps the enabled cameras in one shared list and converts between world, viewport and screen
 * positions. The main camera and the depth order are worked out from that list on each call.
 * Picking goes from pixel to viewport to a world ray, and screenToWorldPoint walks along that same
 * ray. The projections are left-handed with depth from -1 to 1, which the ray code relies on.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace eng {

LiveList<Camera>& Camera::live() {
    // Never destroyed: components torn down at exit still leave it.
    static auto* list = new LiveList<Camera>();
    return *list;
}

// Also covers a camera destroyed while still enabled, since the list holds plain pointers.
Camera::~Camera() { live().remove(*this); }
void Camera::onEnable() { live().add(*this); }
void Camera::onDisable() { live().remove(*this); }

Camera* Camera::main() {
    for (Camera* c : live().items())
        if (c->object().compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = live().items();
    // Stable, so cameras of equal depth keep their order in the live list.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Vec2 Camera::screenSize() { return UiSystem::currentScreenSize(); }

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale never reaches the view: only where the camera is and where it looks.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
    return glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
    float n = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near, so the matrix never divides by zero: 0 and 0 become 0.0001 and
    // 0.0011.
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        // The size is half the view's height: 5 shows 10 units from bottom to top.
        float h = std::max(orthographicSize, 1e-4f);
        float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), n, f);
}

Ray Camera::viewportPointToRay(Vec2 v) const {
    glm::mat4 inv = glm::inverse(viewProjection());
    Vec2 ndc = v * 2.0f - 1.0f;
    glm::vec4 nearP = inv * glm::vec4(ndc, -1, 1);
    glm::vec4 farP = inv * glm::vec4(ndc, 1, 1);
    Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
    // From the near plane towards the far plane, as a pick should.
    Ray r;
    r.origin = a;
    Vec3 d = b - a;
    float len = glm::length(d);
    // If both points coincide there is no direction to normalise, so the camera's forward stands
    // in.
    r.direction = len > 1e-12f ? d / len : object().forward();
    return r;
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    Vec2 s = screenSize();
    // A screen without size gives the viewport's centre.
    return viewportPointToRay(Vec2(s.x > 0 ? pixel.x / s.x : 0.5f, s.y > 0 ? pixel.y / s.y : 0.5f));
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    glm::vec4 clip = viewProjection() * glm::vec4(world, 1);
    Vec3 local = Vec3(worldToCameraMatrix() * glm::vec4(world, 1));
    Vec2 s = screenSize();
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    Vec2 ndc = Vec2(clip) / w;
    // z is the distance along the camera's view axis, negative behind it, as screenToWorldPoint
    // expects.
    return Vec3((ndc.x + 1) * 0.5f * s.x, (ndc.y + 1) * 0.5f * s.y, local.z);
}

Vec3 Camera::screenToWorldPoint(const Vec3& p) const {
    Ray r = screenPointToRay(Vec2(p));
    // Along the ray until the point is z in front of the camera.
    float along = glm::dot(r.direction, object().forward());
    Vec3 fromEye = r.origin - object().position();
    float startDepth = glm::dot(fromEye, object().forward());
    if (std::fabs(along) < 1e-9f) return r.origin;
    // With the near plane at 0.3 and z at 10, a central ray moves 9.7; one with along at 0.5 moves
    // 19.4.
    return r.origin + r.direction * ((p.z - startDepth) / along);
}

} // namespace eng
