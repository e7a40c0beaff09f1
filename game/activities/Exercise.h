#pragma once
// The workout: five exercises, each one hold of the exercise room's HOLD button (8 s of
// game time) while the kid does it, each announced by its line. The first comes up 2 s
// after the chore starts. Exercises 0 to 2 full: the fade, and the next one comes up
// 1.5 s later. Exercise 3 full: the fade and, 1 s later, `SimpleExercise` (the scene
// takes the kid to the machine, whose arrival calls nextTask for the last one).
// Exercise 4 full: the fade and, 1 s later, `MachineExercise`; the workout is over and
// presses do nothing more.
//
// An exercise missing from `AnimationBool` or `ExerciseName` plays no bool or says no line.
#include <string>
#include <vector>

#include "game/activities/HoldToFill.h"

namespace game {

class Exercise : public HoldToFill {
public:
    std::vector<std::string> AnimationBool; // the kid's bool per exercise
    std::vector<std::string> ExerciseName;  // the line announcing exercise i
    int taskIndex = 0;                      // the current exercise, 0 to 4
    eng::Handle<eng::Slider> ExerciseSlider;
    eng::Hook SimpleExercise;
    eng::Hook MachineExercise;

    static constexpr float kFillRate = 0.125f;
    static constexpr float kStartSeconds = 2.0f;    // from the start to the first exercise
    static constexpr float kNextSeconds = 1.5f;     // from one exercise done to the next
    static constexpr float kHandOverSeconds = 1.0f; // from the last two to their hooks
    static constexpr int kExercises = 5;

    Exercise() : HoldToFill(kFillRate) {}

    void ExercisesBtnDown();
    void ExercisesBtnUp() { release(); }
    // The slider and the button on show, and the current exercise's line.
    void nextTask();
    void Simplexercise() { SimpleExercise(); }
    void Machinexercise() { MachineExercise(); }

    // All five done.
    bool finished() const { return finished_; }

    void start() override { startRoutine(later(kStartSeconds, &Exercise::nextTask)); }

    static void reflect(eng::Reflect<Exercise>& r) {
        r.field("AnimationBool", &Exercise::AnimationBool)
            .field("ExerciseName", &Exercise::ExerciseName)
            .field("taskIndex", &Exercise::taskIndex)
            .range(0, kExercises - 1)
            .field("ExerciseSlider", &Exercise::ExerciseSlider);
        reflectHold(r);
        r.hook("SimpleExercise", &Exercise::SimpleExercise)
            .hook("MachineExercise", &Exercise::MachineExercise)
            .state("finished", [](const Exercise& e) { return e.finished_; })
            .op("ExercisesBtnDown", &Exercise::ExercisesBtnDown)
            .op("ExercisesBtnUp", &Exercise::ExercisesBtnUp)
            .op("nextTask", &Exercise::nextTask)
            .op("Simplexercise", &Exercise::Simplexercise)
            .op("Machinexercise", &Exercise::Machinexercise);
    }

protected:
    eng::Slider* progressSlider() const override { return ExerciseSlider.get(); }
    const std::string* animationBool() const override { return entryAt(AnimationBool, taskIndex); }
    void completed() override;

private:
    bool finished_ = false;
};

} // namespace game
