#pragma once
// Detour polygon flags of our meshes.
namespace eng {
inline constexpr unsigned short kNavWalkFlag = 1;
} // namespace eng
