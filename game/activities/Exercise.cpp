/*
 * Advances the workout: each full hold ends in completed(), which moves taskIndex on and schedules
 * either the next announcement or one of the two hooks.
 */
#include "game/activities/Exercise.h"

#include "engine/core/Log.h"

namespace game {

void Exercise::ExercisesBtnDown() {
    if (!finished_) press();
}

void Exercise::nextTask() {
    if (finished_) return;
    showControls();
    if (const std::string* line = entryAt(ExerciseName, taskIndex)) say(*line);
}

void Exercise::completed() {
    // With kExercises at 5, indices 0 to 2 schedule nextTask themselves, 3 moves to 4 but leaves
    // nextTask to others, and 4 finishes.
    if (taskIndex < kExercises - 2) {
        ++taskIndex;
        eng::Log::info(std::to_string(taskIndex));
        fade();
        startRoutine(later(kNextSeconds, &Exercise::nextTask));
    } else if (taskIndex == kExercises - 2) {
        ++taskIndex;
        fade();
        startRoutine(later(kHandOverSeconds, &Exercise::Simplexercise));
    } else {
        finished_ = true;
        fade();
        startRoutine(later(kHandOverSeconds, &Exercise::Machinexercise));
    }
}

} // namespace game
