#pragma once
// The 32 object layers. A few names are fixed; scene files may name the rest.
#include <string>

namespace eng {

class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static const std::string& name(int layer);
    // -1 when no layer has this name.
    static int index(const std::string& name);
    static bool define(int layer, const std::string& name);
    // Every layer except "Ignore Raycast".
    static unsigned defaultRaycastMask() { return ~(1u << kIgnoreRaycast); }
};

} // namespace eng
