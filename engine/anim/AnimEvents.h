#pragma once
// Animation events call an operation by name on the components of the playing object:
// every component whose registered type has an operation of that name taking the
// event's argument gets the call, in component order. An event nobody receives is one
// error line per player and name, not one per pass.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/SceneObject.h"

namespace eng {

class AnimEventSender {
public:
    // Calls each event in order; stops early when `object` goes away underneath.
    void send(SceneObject& object, const std::vector<const ClipEvent*>& events);

private:
    std::vector<std::string> reported_;
};

} // namespace eng
