#pragma once
// What game code includes for animation, cutscenes and navigation, and the
// registration of their components.
#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/CutscenePlayer.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Registry.h"
#include "engine/kits/BehaviourManager.h"
#include "engine/kits/CameraFollow.h"
#include "engine/kits/CarPhysics.h"
#include "engine/kits/OrbitCamera.h"
#include "engine/kits/WalkBehaviour.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

namespace eng {

// Animator, ClipPlayer, CutscenePlayer, TwoBoneIK, NavSurface, NavAgent, AICharacterControl, and
// the camera-follow kit, CameraFollow, and the third-person controller kit: BehaviourManager,
// OrbitCamera, WalkBehaviour; the car kit, CarPhysics.
void registerAnim(Registry& r);

} // namespace eng
