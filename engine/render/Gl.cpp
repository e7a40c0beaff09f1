/*
 * Fills the GL function pointers by asking the caller's loader for each listed name.
 */
#include "engine/render/Gl.h"

namespace eng::gl {

bool load(ProcLoader loader, const char** missing) {
    bool ok = true;
// Keeps going after a miss, so the other pointers are still filled; only the first absent name is
// reported, and missing may be null.
#define TOWNPLAY_GL_LOAD(type, name)                                                                               \
    name = reinterpret_cast<type>(loader("gl" #name));                                                             \
    if (!name && ok) {                                                                                             \
        ok = false;                                                                                                \
        if (missing) *missing = "gl" #name;                                                                        \
    }
    TOWNPLAY_GL_FUNCTIONS(TOWNPLAY_GL_LOAD)
#undef TOWNPLAY_GL_LOAD
    return ok;
}

} // namespace eng::gl
