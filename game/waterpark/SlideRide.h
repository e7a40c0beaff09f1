#pragma once
// What boarding and arriving share: the kid who rides (the gameplay manager's
// ActivePlayer at that moment, else the authored one), the slide's interface group in
// the cutscene manager's fade groups, and the kid's body and animator.
#include "engine/anim/AssetRefs.h"
#include "engine/core/SceneObject.h"

namespace game::slide {

// Entry 2 of TimelineManager's fade groups: the walking controls.
inline constexpr int kWalkingControlsGroup = 2;

// The gameplay manager's ActivePlayer when there is one, else `authored`.
eng::SceneObject* rider(eng::SceneObject* authored);
// Sets the alpha of the walking controls' group; skipped when there is none.
void setWalkingControlsAlpha(float alpha);
// The rider's body: gravity and kinematic as given (skipped without a body).
void setBody(eng::SceneObject& kid, bool gravity, bool kinematic);
// Gives the rider's animator `controller` (skipped without one or without an animator).
void setAnimator(eng::SceneObject& kid, const eng::AnimatorControllerRef& controller);

} // namespace game::slide
