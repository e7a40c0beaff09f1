/*
 * Keeps a list of the enabled lines, edits their points by index and turns points into a band of
 * corners facing the eye. A line joins the list in onEnable and leaves it in onDisable or its
 * destructor; all() hands out that list. lineBand expects its points and the eye in one space,
 * which worldPositions provides for world space.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace eng {

LiveList<LineRenderer>& LineRenderer::live() {
    // Never destroyed: components torn down at exit still leave it.
    static auto* list = new LiveList<LineRenderer>();
    return *list;
}
LineRenderer::~LineRenderer() { live().remove(*this); }
void LineRenderer::onEnable() { live().add(*this); }
void LineRenderer::onDisable() { live().remove(*this); }
const std::vector<LineRenderer*>& LineRenderer::all() { return live().items(); }

void LineRenderer::setPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0)), Vec3(0)); }

bool LineRenderer::setPosition(int index, const Vec3& p) {
    if (index < 0 || index >= positionCount()) return false;
    positions[static_cast<size_t>(index)] = p;
    return true;
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return positions[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    glm::mat4 m = object().localToWorld();
    for (const Vec3& p : positions) out.push_back(Vec3(m * glm::vec4(p, 1)));
    return out;
}

void lineBand(const std::vector<Vec3>& pts, bool loop, float startWidth, float endWidth, const Vec3& eye,
              std::vector<Vec3>& corners) {
    const size_t n = pts.size();
    if (n < 2) return;
    // A closed line repeats its first point at the end: 4 points give 5 pairs of corners, and the
    // last pair takes the end width.
    const size_t count = loop ? n + 1 : n;
    for (size_t i = 0; i < count; ++i) {
        const Vec3& p = pts[i % n];
        // Direction along the line at this point: the mean of its two segments.
        Vec3 prev = (i > 0 || loop) ? pts[(i + n - 1) % n] : p;
        Vec3 next = (i + 1 < n || loop) ? pts[(i + 1) % n] : p;
        Vec3 along = next - prev;
        if (glm::length(along) < 1e-9f) along = Vec3(1, 0, 0);
        Vec3 side = glm::cross(along, eye - p);
        float len = glm::length(side);
        side = len > 1e-9f ? side / len : Vec3(0, 1, 0);
        float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        // Width follows the point's number, not the distance: 3 open points from 0.2 to 0.4 get
        // half widths of 0.1, 0.15 and 0.2.
        float half = 0.5f * std::max(0.0f, startWidth + (endWidth - startWidth) * t);
        corners.push_back(p - side * half);
        corners.push_back(p + side * half);
    }
}

} // namespace eng
