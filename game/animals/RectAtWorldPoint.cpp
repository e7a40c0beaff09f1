/*
 * Fits a UI rectangle over a point in the world as a camera sees it. One function projects the
 * point and its size to screen pixels; place then converts that result to the parent's units and
 * writes the size and position.
 */
#include "game/animals/RectAtWorldPoint.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

bool finite(const eng::Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

bool screenRectOf(const eng::Camera& camera, const eng::Vec3& point, const eng::Vec2& size, eng::Rect& out) {
    const eng::Vec3 c = camera.worldToScreenPoint(point);
    // Rejects a point level with or behind the camera; written as a negation, it also rejects NaN.
    if (!(c.z > 0)) return false;
    const eng::SceneObject& eye = camera.object();
    // Half extents along the camera's own axes, so the measured area always faces the camera.
    const eng::Vec3 across = eye.right() * (size.x * 0.5f), up = eye.up() * (size.y * 0.5f);
    const eng::Vec3 l = camera.worldToScreenPoint(point - across), r = camera.worldToScreenPoint(point + across);
    const eng::Vec3 b = camera.worldToScreenPoint(point - up), t = camera.worldToScreenPoint(point + up);
    const eng::Vec2 half(std::fabs(r.x - l.x) * 0.5f, std::fabs(t.y - b.y) * 0.5f);
    const eng::Vec2 centre(c.x, c.y);
    if (!finite(centre) || !finite(half)) return false;
    out = eng::Rect{centre - half, centre + half};
    return true;
}

bool RectAtWorldPoint::place() {
    eng::RectTransform* rt = object().getComponent<eng::RectTransform>();
    const eng::SceneObject* point = target.get();
    const eng::Camera* cam = camera ? camera.get() : eng::Camera::main();
    const eng::SceneObject* parent = object().parent();
    if (!rt || !point || !cam || !parent) return false;
    eng::Rect onScreen;
    if (!screenRectOf(*cam, point->position() + offset, worldSize, onScreen)) return false;
    eng::UiFrame frame;
    // Both scales are divisors below, so zero must stop here.
    if (!eng::uiFrameOf(*parent, frame) || frame.scale.x == 0 || frame.scale.y == 0) return false;

    // The parent's units, where the rectangle's pivot goes.
    const eng::Vec2 wanted = (onScreen.center() - frame.origin) / frame.scale;
    // With the offset zeroed, this finds where the pivot falls from the anchors alone; the
    // remainder is the offset to write. A pivot at 50 with 80 wanted gives 30.
    eng::Anchoring a = rt->anchoring();
    a.anchoredPosition = eng::Vec2(0, 0);
    const eng::Vec2 fromAnchor = eng::placeInParent(frame.local, a).pivotPoint;
    const eng::Vec2 own(object().localScale());
    if (worldSize.x > 0 && worldSize.y > 0 && a.anchorMin == a.anchorMax && own.x != 0 && own.y != 0) {
        // Both scales enlarge the rectangle on screen, so they are divided out: 120 pixels at
        // parent scale 2 and own scale 1.5 need a size of 40.
        const eng::Vec2 size = onScreen.size() / (glm::abs(frame.scale) * glm::abs(own));
        if (finite(size)) {
            rt->sizeDelta = size;
            // A trigger on the rectangle covers what it covers.
            if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setSize(size);
        }
    }
    const eng::Vec2 at = wanted - fromAnchor;
    if (!finite(at)) return false;
    rt->anchoredPosition = at;
    return true;
}

} // namespace game
