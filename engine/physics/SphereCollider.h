#pragma once
// A ball of `radius` (scaled by the object's largest scale), centred on `center`.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    ColliderShape shape() const override;

    static void reflect(Reflect<SphereCollider>& r) {
        reflectCommon(r);
        r.field("radius", &SphereCollider::radius_).range(0, kMaxExtent);
    }

private:
    float radius_ = 0.5f;
};

} // namespace eng
