#pragma once
// What game code includes for the kits, and the registration of their components: the
// third-person controller kit ("BehaviourManager", "OrbitCamera", "WalkBehaviour"), the
// car kit ("CarPhysics") and the camera-follow kit ("CameraFollow").
#include "engine/core/Registry.h"
#include "engine/kits/BehaviourManager.h"
#include "engine/kits/CameraFollow.h"
#include "engine/kits/CarPhysics.h"
#include "engine/kits/OrbitCamera.h"
#include "engine/kits/WalkBehaviour.h"

namespace eng {

void registerKits(Registry& r);

} // namespace eng
