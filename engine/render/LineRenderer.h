#pragma once
// A line through a list of points (a rope, a guide), drawn as a flat band that turns
// to face the camera, its width and colour blending from the first point to the last.
// Points are in world space, or in the object's space when useWorldSpace is false.
#include <cstdint>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Registry.h"

namespace eng {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Vec4 startColor{1, 1, 1, 1};
    Vec4 endColor{1, 1, 1, 1};
    bool useWorldSpace = true;
    bool loop = false;

    ~LineRenderer() override;
    static const std::vector<LineRenderer*>& all();

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows or shrinks the list (new points at the origin); negative counts read as 0.
    void setPositionCount(int n);
    // False, with nothing changed, when `index` is not a point of the line.
    bool setPosition(int index, const Vec3& p);
    Vec3 getPosition(int index) const;
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    // The points in world space.
    std::vector<Vec3> worldPositions() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<LineRenderer>& r) {
        r.field("positions", &LineRenderer::positions)
            .field("startWidth", &LineRenderer::startWidth)
            .field("endWidth", &LineRenderer::endWidth)
            .field("startColor", &LineRenderer::startColor)
            .field("endColor", &LineRenderer::endColor)
            .field("useWorldSpace", &LineRenderer::useWorldSpace)
            .field("loop", &LineRenderer::loop)
            .op<bool>("SetEnabled", &LineRenderer::setEnabled);
    }

private:
    friend class LiveList<LineRenderer>;
    int32_t liveIndex_ = -1;
    static LiveList<LineRenderer>& live();
};

// The band of a line as triangles: two corners per point, offset across the line and
// across the view direction from `eye`. Appends to `corners` (pairs, in point order).
void lineBand(const std::vector<Vec3>& points, bool loop, float startWidth, float endWidth, const Vec3& eye,
              std::vector<Vec3>& corners);

} // namespace eng
