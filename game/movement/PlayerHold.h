#pragma once
// One movement behaviour taking the player from the others for a while (a building
// climb, a rope pull) and handing it back, the way the wall climb does: it becomes the
// behaviour manager's current one and holds its lock, so walking, jumping and flying
// wait until it lets go.
#include "engine/kits/ControllerBehaviour.h"

namespace game {

// Makes `b` current and takes the lock; a jump in the air (the default behaviour's
// lock) ends. False with no manager, before `b` registered, or while another behaviour
// holds the lock.
bool holdPlayer(eng::ControllerBehaviour& b);
// Gives the lock back and, if `b` is still current, hands the player to the default
// behaviour.
void releasePlayer(eng::ControllerBehaviour& b);

} // namespace game
