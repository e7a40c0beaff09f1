#pragma once
// What the renderer needs from whoever made the GL context (the desktop window, or a
// hidden one for benchmarks): GL entry points, the kind of GL, the drawable size, and
// showing a finished frame.
#include "engine/core/Math.h"

namespace eng {

class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;
    virtual void* procAddress(const char* name) = 0;
    // OpenGL ES 3 (true) or desktop OpenGL 3.3 core (false).
    virtual bool isGles() const = 0;
    // Pixels of the drawable surface.
    virtual Vec2 drawableSize() const = 0;
    virtual void present() = 0;
};

} // namespace eng
