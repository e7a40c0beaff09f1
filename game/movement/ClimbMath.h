#pragma once
// The geometry of walking, climbing and camera glides, as plain functions so each rule
// can be checked on its own: the stick's square-to-circle mapping, which surfaces a
// climber can grab, the camera-relative walk direction, the climb velocity over a wall,
// and the shortest turn between two headings.
#include "engine/core/Math.h"

namespace game::climb {

// Stick input outside the unit circle is pulled back onto it, so a diagonal is no
// faster than straight ahead; input inside passes unchanged.
eng::Vec2 squareToCircle(float x, float y);

// A surface faces a character when its normal points back at it within 60 degrees of
// head-on: -(forward . normal) >= 0.5, with a hair of tolerance so a wall authored at
// exactly 60 degrees still counts. Both vectors are unit length.
bool facesSurface(const eng::Vec3& forward, const eng::Vec3& normal);

// The shortest rotation that turns direction `from` onto direction `to` (any lengths
// but zero). Opposite directions turn half a circle about an axis square to `from`.
eng::Quat fromToRotation(const eng::Vec3& from, const eng::Vec3& to);

// Stick input turned into a walk over the ground as the camera sees it: stick up is
// away from the camera, stick right is the camera's right. The result is horizontal
// and as long as the input, however the camera is pitched or rolled.
eng::Vec3 cameraRelativeMove(const eng::Quat& cameraRotation, const eng::Vec2& input);

// The walking turn: `current` blended the fraction `t` toward `target`. Blending two
// exactly opposite directions would never leave the line between them (the character
// would walk backwards forever), so those turn about world up by t x 180 degrees.
eng::Vec3 blendForward(const eng::Vec3& current, const eng::Vec3& target, float t);

struct ClimbStep {
    eng::Vec3 velocity{0, 0, 0};
    // True when the stick was short of the rim (or released): the climb then runs at
    // full speed in the stick's direction, or holds still.
    bool belowFullSpeed = false;
};

// The velocity over a wall: stick right is the character's right, stick up its up. Any
// deflection climbs at `climbSpeed`; none holds the character still.
ClimbStep climbVelocity(const eng::Quat& characterRotation, const eng::Vec2& input, float climbSpeed);

// The signed turn from heading `from` to heading `to` in degrees, the shorter way:
// in (-180, 180], so half a circle counts as +180.
float deltaAngle(float from, float to);

// Each Euler angle moved the fraction `t` of its shorter turn toward the target's.
eng::Vec3 moveAnglesToward(const eng::Vec3& current, const eng::Vec3& target, float t);

// Spherical interpolation of two position vectors about the origin: the direction turns
// by the fraction `t` (clamped to 0..1) of the angle between them and the length moves
// linearly. A zero vector on either side falls back to a straight line.
eng::Vec3 slerpVector(const eng::Vec3& a, const eng::Vec3& b, float t);

} // namespace game::climb
