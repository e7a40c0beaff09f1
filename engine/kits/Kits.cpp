/*
 * Registers each kit component class under the type name that authored objects refer to.
 */
#include "engine/kits/Kits.h"

namespace eng {

void registerKits(Registry& r) {
    r.add<CameraFollow>("CameraFollow");
    r.add<CarPhysics>("CarPhysics");
    r.add<BehaviourManager>("BehaviourManager");
    r.add<OrbitCamera>("OrbitCamera");
    r.add<WalkBehaviour>("WalkBehaviour");
}

} // namespace eng
