#pragma once
// The screen the game draws on, in pixels: the window's drawable size, or 1280 x 720
// in headless runs. Game code asks this for screen-centre rays ("width div 2").
#include "engine/core/Math.h"

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    static Vec2 size();
};

} // namespace eng
