#pragma once
// A triangle mesh for level geometry: static, or moving with a kinematic body (a body
// that physics moves cannot carry one). Both faces of a triangle are solid.
// Scene data gives the vertices and, three at a time, their indices:
//   { "type": "MeshCollider", "vertices": [[0,0,0],[4,0,0],[0,0,4]], "triangles": [0,1,2] }
// Triangles with an index out of range are left out with an error line; triangles
// with no area are left out quietly.
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
public:
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);

    ColliderShape shape() const override;

    static void reflect(Reflect<MeshCollider>& r) {
        reflectCommon(r);
        r.field("vertices", &MeshCollider::vertices_).field("triangles", &MeshCollider::triangles_);
    }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
};

} // namespace eng
