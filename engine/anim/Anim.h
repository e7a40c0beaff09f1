#pragma once
// What game code includes for animation and cutscenes, and the registration of their
// components: "Animator", "ClipPlayer", "CutscenePlayer", "TwoBoneIK".
#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/CutscenePlayer.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Registry.h"

namespace eng {

void registerAnim(Registry& r);

} // namespace eng
