/*
 * Ties the component names that scene data uses to the animation classes.
 */
#include "engine/anim/Anim.h"

namespace eng {

void registerAnim(Registry& r) {
    r.add<Animator>("Animator");
    r.add<ClipPlayer>("ClipPlayer");
    r.add<CutscenePlayer>("CutscenePlayer");
    r.add<TwoBoneIK>("TwoBoneIK");
}

} // namespace eng
