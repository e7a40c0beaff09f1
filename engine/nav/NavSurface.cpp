#include "engine/nav/NavSurface.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace eng {

namespace {

void addCollider(const Collider& c, NavGeometry& out, bool walkable) {
    const ColliderShape shape = c.shape();
    const glm::mat4 toWorld = c.object().localToWorld();
    switch (shape.kind) {
    case ColliderShape::Kind::Box: out.addBox(toWorld, c.center(), shape.size, walkable); break;
    case ColliderShape::Kind::Sphere:
        // Round shapes count as their bounding box: good enough to walk around.
        out.addBox(toWorld, c.center(), Vec3(2 * shape.radius), walkable);
        break;
    case ColliderShape::Kind::Capsule: {
        Vec3 size(2 * shape.radius);
        if (shape.axis >= 0 && shape.axis < 3) size[shape.axis] = std::max(shape.height, 2 * shape.radius);
        out.addBox(toWorld, c.center(), size, walkable);
        break;
    }
    case ColliderShape::Kind::Mesh:
        // As physics has it: a mesh's vertices are where they are, no centre offset.
        if (shape.vertices && shape.triangles) out.addMesh(toWorld, *shape.vertices, *shape.triangles, walkable);
        break;
    }
}

void gatherColliders(const SceneObject& o, NavGeometry& out, bool walkable, bool children) {
    for (const Collider* c : o.getComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger() || c->attachedBody()) continue;
        addCollider(*c, out, walkable);
    }
    if (!children) return;
    for (const auto& child : o.children()) {
        if (!child->activeSelf() || child->getComponent<NavSurface>()) continue; // that one speaks for itself
        gatherColliders(*child, out, walkable, true);
    }
}

} // namespace

void NavSurface::gather(NavGeometry& out) const {
    const glm::mat4 toWorld = object().localToWorld();
    if (size.x > 0 && size.y >= 0 && size.z > 0) out.addBox(toWorld, center, size, walkable);
    if (!vertices.empty()) {
        int dropped = out.addMesh(toWorld, vertices, triangles, walkable);
        if (dropped > 0)
            Log::error("NavSurface on '" + object().path() + "': " + std::to_string(dropped) +
                       " triangles with an index out of range left out");
    }
    if (useColliders) gatherColliders(object(), out, walkable, includeChildren);
}

NavBuildSettings NavSurface::buildSettings() const {
    NavBuildSettings s;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.maxClimb = agentClimb;
    s.maxSlope = agentSlope;
    return s;
}

void NavSurface::onEnable() {
    // The world builds the mesh once the scene has loaded; make sure it exists by then.
    NavWorld::get();
}

} // namespace eng
