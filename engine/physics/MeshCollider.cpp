/*
 * Keeps a triangle mesh and describes it to physics as a shape that borrows its arrays.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/PhysicsInternal.h"

namespace eng {

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    shapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // Pointers to the members, so the shape must not outlive this collider.
    s.vertices = &vertices_;
    s.triangles = &triangles_;
    return s;
}

} // namespace eng
