#pragma once
// A view into the world. Every enabled camera on an active object draws, in order of
// depth (then the order they were enabled), each clearing as its clear flags say; the
// main camera is the first enabled one on an object tagged "MainCamera".
//
// Screen points are in pixels with the origin at the bottom-left of the screen, like
// the UI's; the screen size is the UI's (the window's, or 1280 x 720 headless).
#include <cstdint>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Registry.h"

namespace eng {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1}; // unit length
    Vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool orthographic = false;
    float orthographicSize = 5; // half the view's height, world units
    int cullingMask = -1;       // layer bits drawn; -1 draws every layer

    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Enabled cameras on active objects in drawing order.
    static std::vector<Camera*> allCameras();

    // Pixels of the screen this camera draws to.
    static Vec2 screenSize();
    float aspect() const;

    // World to camera space (x right, y up, z forward) and camera space to GL clip space.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    // The ray from the camera through the screen pixel (x, y); the point's z is ignored.
    Ray screenPointToRay(Vec2 pixel) const;
    Ray screenPointToRay(Vec3 pixel) const { return screenPointToRay(Vec2(pixel)); }
    // Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
    Ray viewportPointToRay(Vec2 viewport) const;
    // (pixel x, pixel y, distance in front of the camera); z < 0 is behind it.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // The world point at pixel (x, y) and z units in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& pixelAndDepth) const;

    void SetFieldOfView(float degrees) { fieldOfView = degrees; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<Camera>& r) {
        r.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClipPlane", &Camera::nearClipPlane)
            .field("farClipPlane", &Camera::farClipPlane)
            .field("depth", &Camera::depth)
            .enumField("clearFlags", &Camera::clearFlags, {"Skybox", "SolidColor", "Depth", "Nothing"})
            .field("backgroundColor", &Camera::backgroundColor)
            .field("orthographic", &Camera::orthographic)
            .field("orthographicSize", &Camera::orthographicSize)
            .field("cullingMask", &Camera::cullingMask)
            .op<float>("SetFieldOfView", &Camera::SetFieldOfView)
            .op<bool>("SetEnabled", &Camera::setEnabled);
    }

private:
    friend class LiveList<Camera>;
    int32_t liveIndex_ = -1;
    static LiveList<Camera>& live();
};

} // namespace eng
