#pragma once
// A box, `size` long on its local axes (scaled by the object), centred on `center`.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    // Negative lengths count as their size; non-finite ones and ones longer than
    // kMaxExtent are refused. Scene data must give lengths from 0 to kMaxExtent.
    void setSize(const Vec3& s);

    ColliderShape shape() const override;

    static void reflect(Reflect<BoxCollider>& r) {
        reflectCommon(r);
        r.field("size", &BoxCollider::size_).range(0, kMaxExtent);
    }

private:
    Vec3 size_{1, 1, 1};
};

} // namespace eng
