#pragma once
// Keeps a UI rectangle over a point of the 3D world as a camera shows it: the dirt of a
// kennel, a wound on the dog. 2D triggers live in screen pixels, so the rectangle a tool
// is rubbed on has to sit where the thing shows, on every screen shape. Each frame the
// rectangle's pivot is put on the screen point of `target` (moved by `offset`, in world
// units) through `camera` (the main camera when none is set), and, when `worldSize` is
// set, its size becomes what that many metres across the camera's right and up measure
// on the screen at that point, and so does the size of a BoxCollider2D on the same
// object (the dirt area, a hurt place). A point behind the camera leaves the rectangle where it
// was.
//
//   { "type": "RectAtWorldPoint", "target": "Games/Shelter/Vet/Dalmatian/Wounds/Head",
//     "camera": "Games/Shelter/Vet/Camera", "worldSize": [0.2, 0.16] }
//
// The rectangle's anchors should meet (anchorMin = anchorMax) for the size to be set;
// stretched ones keep their size.
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"

namespace game {

class RectAtWorldPoint : public eng::Component {
public:
    eng::Handle<eng::SceneObject> target;
    eng::Vec3 offset{0, 0, 0};
    eng::Handle<eng::Camera> camera;
    eng::Vec2 worldSize{0, 0}; // metres; 0 keeps the authored size

    // Puts the rectangle over the point now; false when there is nothing to put it over
    // (no target, camera or canvas, or the point is behind the camera).
    bool place();

    void onEnable() override { place(); }
    void lateUpdate() override { place(); }

    static void reflect(eng::Reflect<RectAtWorldPoint>& r) {
        r.field("target", &RectAtWorldPoint::target)
            .field("offset", &RectAtWorldPoint::offset)
            .field("camera", &RectAtWorldPoint::camera)
            .field("worldSize", &RectAtWorldPoint::worldSize)
            .range(0, 1e4)
            .op("Place", &RectAtWorldPoint::PlaceNow);
    }

private:
    void PlaceNow() { place(); }
};

// Where `size` metres around `point` (across the camera's right and up) show on the
// screen, in pixels. False when the point is behind the camera (or on its plane) or
// the result is not finite.
bool screenRectOf(const eng::Camera& camera, const eng::Vec3& point, const eng::Vec2& size, eng::Rect& out);

} // namespace game
