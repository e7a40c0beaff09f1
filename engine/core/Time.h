#pragma once
// Process-wide game time. The runtime advances it once per frame; components read it.
#include <cstdint>

namespace eng {

class Time {
public:
    // Scaled frame time of the current frame (frame time x time scale, capped); inside
    // fixed-step callbacks, the fixed step.
    static float deltaTime() { return inFixed_ ? fixedDelta_ : delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    // The global time scale: 0 holds every scaled wait and every fixed step.
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Fixed physics step in scaled seconds.
    static float fixedDeltaTime() { return fixedDelta_; }
    static void setFixedDeltaTime(float s) { fixedDelta_ = s > 0.0001f ? s : 0.0001f; }
    // The longest frame the game will simulate in one go.
    static float maximumDeltaTime() { return maxDelta_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static int64_t frameCount() { return frame_; }
    // True while fixed-step callbacks run.
    static bool inFixedStep() { return inFixed_; }

    // Audio master volume, process-wide (0..1); the audio service makes it audible.
    static float volume() { return volume_; }
    static void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

    // Runtime only.
    static void reset();
    static void beginFrame(float frameSeconds);
    static void setInFixedStep(bool on) { inFixed_ = on; }

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1, fixedDelta_ = 0.02f,
                        maxDelta_ = 0.3333333f, volume_ = 1;
    static inline double time_ = 0, unscaledTime_ = 0;
    static inline int64_t frame_ = 0;
    static inline bool inFixed_ = false;
};

} // namespace eng
