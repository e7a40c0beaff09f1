#include "engine/anim/Anim.h"

namespace eng {

void registerAnim(Registry& r) {
    r.add<Animator>("Animator");
    r.add<ClipPlayer>("ClipPlayer");
    r.add<CutscenePlayer>("CutscenePlayer");
    r.add<TwoBoneIK>("TwoBoneIK");
    r.add<NavSurface>("NavSurface");
    r.add<NavAgent>("NavAgent");
    r.add<AICharacterControl>("AICharacterControl");
    r.add<CameraFollow>("CameraFollow");
    r.add<CarPhysics>("CarPhysics");
    r.add<BehaviourManager>("BehaviourManager");
    r.add<OrbitCamera>("OrbitCamera");
    r.add<WalkBehaviour>("WalkBehaviour");
}

} // namespace eng
