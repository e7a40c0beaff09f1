#pragma once
// A capsule along the local X, Y or Z axis: `height` from tip to tip, `radius` round.
// A height below the diameter makes it a ball.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    Axis direction() const { return direction_; }
    void setDirection(Axis a);

    ColliderShape shape() const override;

    static void reflect(Reflect<CapsuleCollider>& r) {
        reflectCommon(r);
        r.field("radius", &CapsuleCollider::radius_)
            .range(0, kMaxExtent)
            .field("height", &CapsuleCollider::height_)
            .range(0, kMaxExtent)
            .enumField("direction", &CapsuleCollider::direction_, {"X", "Y", "Z"})
            .op<float>("SetRadius", &CapsuleCollider::setRadius)
            .op<float>("SetHeight", &CapsuleCollider::setHeight);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis direction_ = Axis::Y;
};

} // namespace eng
