#pragma once
// What game code includes for animation, cutscenes and navigation, and the
// registration of their components.
#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/CutscenePlayer.h"
#include "engine/core/Registry.h"
#include "engine/kits/CameraFollow.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

namespace eng {

// Animator, ClipPlayer, CutscenePlayer, NavSurface, NavAgent, AICharacterControl, and
// the camera-follow kit, CameraFollow.
void registerAnim(Registry& r);

} // namespace eng
