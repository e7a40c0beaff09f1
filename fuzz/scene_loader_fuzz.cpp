// Feeds arbitrary bytes to the scene loader as a scene file. Whatever the bytes, the
// load either succeeds or fails with an error; it never crashes, leaks or hangs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "game/Register.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        eng::Log::setEnabled(false);
        eng::Prefs::use(nullptr);
        game::registerGame(eng::Registry::instance());
        return true;
    }();
    (void)ready;
    static eng::Runtime rt;
    rt.addSceneSource("Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    if (rt.loadSceneNow("Fuzz")) {
        // Run what the scene starts: creation, starts, a few frames.
        for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);
    }
    return 0;
}
