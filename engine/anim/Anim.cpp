#include "engine/anim/Anim.h"

namespace eng {

void registerAnim(Registry& r) {
    r.add<Animator>("Animator");
    r.add<ClipPlayer>("ClipPlayer");
    r.add<CutscenePlayer>("CutscenePlayer");
    r.add<NavSurface>("NavSurface");
    r.add<NavAgent>("NavAgent");
    r.add<AICharacterControl>("AICharacterControl");
    r.add<CameraFollow>("CameraFollow");
}

} // namespace eng
