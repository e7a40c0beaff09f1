// Timed routines: scaled waits, frames, fixed steps, conditions, stopping.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/Probe.h"

using namespace eng;

namespace {

// Starts routines on itself and records on which frame they got where.
class Waiter : public Component {
public:
    // Most routines push the frame number they have reached. The exceptions are fixedThenFrame,
    // which pushes 1 or 0, and deactivateSelf and destroySelf, which push negative markers that no
    // frame count can match.
    std::vector<int64_t> marks;
    // Shared by every count() routine made from this component, whichever component runs it.
    int steps = 0;
    bool flag = false;

    Routine waitSeconds(float s) {
        marks.push_back(Time::frameCount());
        co_await seconds(s);
        marks.push_back(Time::frameCount());
    }
    // Counts before it waits, so the first step falls inside the start call. The last step is also
    // followed by a wait: count(3) reaches 3 steps on the second frame after the start but ends on
    // the third.
    Routine count(int n) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            co_await nextFrame();
        }
    }
    Routine waitFlag() {
        // The condition reads the member through `this`, so a test can set the flag from outside
        // between frames.
        co_await waitUntil([this] { return flag; });
        marks.push_back(Time::frameCount());
    }
    Routine fixedThenFrame() {
        co_await nextFixedStep();
        marks.push_back(Time::inFixedStep() ? 1 : 0);
    }
    Routine realWait(float s) {
        co_await realSeconds(s);
        marks.push_back(Time::frameCount());
    }
    Routine deactivateSelf() {
        co_await nextFrame();
        object().setActive(false);
        marks.push_back(-1); // still runs to the next wait
        co_await nextFrame();
        marks.push_back(-2); // never
    }
    // Marks the frame, waits `s` seconds (none when 0), marks, waits a frame, marks.
    Routine secondsThenFrame(float s) {
        marks.push_back(Time::frameCount());
        // With 0 there is no wait at all, so the first two marks carry the same frame number.
        if (s > 0) co_await seconds(s);
        marks.push_back(Time::frameCount());
        co_await nextFrame();
        marks.push_back(Time::frameCount());
    }
    bool startInUpdate = false;
    void update() override {
        if (startInUpdate) {
            // Cleared before the start so that later updates do not start a second routine.
            startInUpdate = false;
            startRoutine(secondsThenFrame(0));
        }
    }
    Routine destroySelf() {
        co_await nextFrame();
        // Destroying the object does not cut the routine off here; it runs on to the next wait and
        // must not come back from it.
        object().destroy();
        co_await nextFrame();
        marks.push_back(-3);
    }
};

struct World {
    Runtime rt;
    Waiter* w = nullptr;
    World() {
        // Must come before the load, because the scene text names the component by this string.
        Registry::instance().add<Waiter>("Waiter");
        rt.addSceneSource("S", R"({"objects":[{"name":"W","components":[{"type":"Waiter"}]}]})");
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(rt.loadSceneNow("S"));
        w = rt.find("W")->getComponent<Waiter>();
    }
    // Frames until the waiter has `n` marks; -1 if it never gets there.
    int framesUntilMarks(size_t n, int limit, float dt = 1.0f / 60.0f) {
        // Marks are checked after each frame, so the smallest result is 1.
        for (int f = 1; f <= limit; ++f) {
            rt.frame(dt);
            if (w->marks.size() >= n) return f;
        }
        return -1;
    }
};

struct ScaledWaitCase {
    float timeScale;
    float wait;
    int expectedFrames; // -1: never within the limit
};

class ScaledWait : public ::testing::TestWithParam<ScaledWaitCase> {};

TEST_P(ScaledWait, EndsOnFirstFrameReachingTheDuration) {
    World world;
    Time::setTimeScale(GetParam().timeScale);
    world.w->startRoutine(world.w->waitSeconds(GetParam().wait));
    ASSERT_EQ(world.w->marks.size(), 1u); // the first step ran inside the start call
    EXPECT_EQ(world.framesUntilMarks(2, 200), GetParam().expectedFrames);
}

// Expected frames are wait * 60 / timeScale: 0.1 s at scale 0.25 gives 0.1 * 60 / 0.25 = 24. At
// scale 0 scaled time stands still, so the 200-frame limit runs out and gives -1. A wait of 0
// still costs one frame.
INSTANTIATE_TEST_SUITE_P(Table, ScaledWait,
                         ::testing::Values(ScaledWaitCase{1.0f, 0.1f, 6}, ScaledWaitCase{1.0f, 1.0f, 60},
                                           ScaledWaitCase{0.25f, 0.1f, 24}, ScaledWaitCase{0.0f, 0.1f, -1},
                                           ScaledWaitCase{1.0f, 0.0f, 1}));

TEST(RoutineTest, RealSecondsRunThroughPause) {
    World world;
    Time::setTimeScale(0);
    world.w->startRoutine(world.w->realWait(0.1f));
    // Real time ignores the zero scale: 0.1 s at 1/60 s a frame is 6 frames.
    EXPECT_EQ(world.framesUntilMarks(1, 100), 6);
}

TEST(RoutineTest, ManyInstancesOfOneRoutineRunSideBySide) {
    World world;
    for (int i = 0; i < 50; ++i) world.w->startRoutine(world.w->count(3));
    EXPECT_EQ(world.w->steps, 50);
    EXPECT_EQ(world.w->runningRoutines(), 50);
    // Frames 1 and 2 add 50 steps each to the 50 from the start calls. Frame 3 only resumes the
    // routines past their last wait, so they end.
    testing_support::run(world.rt, 3);
    EXPECT_EQ(world.w->steps, 150);
    EXPECT_EQ(world.w->runningRoutines(), 0);
    EXPECT_EQ(world.rt.scheduler().liveCount(), 0u);
}

TEST(RoutineTest, StopOneLeavesTheOthers) {
    World world;
    RoutineId a = world.w->startRoutine(world.w->count(10));
    world.w->startRoutine(world.w->count(10));
    world.w->stopRoutine(a);
    testing_support::run(world.rt, 2);
    // Two steps came from the start calls, including the stopped routine's, and two from the
    // survivor over two frames.
    EXPECT_EQ(world.w->steps, 2 + 2);
    world.w->stopAllRoutines();
    testing_support::run(world.rt, 2);
    EXPECT_EQ(world.w->steps, 4);
}

TEST(RoutineTest, ConditionIsTestedOncePerFrame) {
    World world;
    world.w->startRoutine(world.w->waitFlag());
    testing_support::run(world.rt, 3);
    EXPECT_TRUE(world.w->marks.empty());
    world.w->flag = true;
    world.rt.frame(1.0f / 60);
    ASSERT_EQ(world.w->marks.size(), 1u);
    // The flag was set between frames 3 and 4, so frame 4 is the first to see it.
    EXPECT_EQ(world.w->marks[0], 4);
}

TEST(RoutineTest, NextFixedStepResumesInsideTheFixedStep) {
    World world;
    world.w->startRoutine(world.w->fixedThenFrame());
    world.rt.frame(0.02f);
    ASSERT_EQ(world.w->marks.size(), 1u);
    EXPECT_EQ(world.w->marks[0], 1);
}

TEST(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    World world;
    world.w->startRoutine(world.w->count(100));
    world.rt.find("W")->setActive(false);
    testing_support::run(world.rt, 3);
    EXPECT_EQ(world.w->steps, 1);
    // No live routine remains, so it was dropped and not just paused.
    EXPECT_EQ(world.rt.scheduler().liveCount(), 0u);
}

TEST(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    World world;
    world.w->startRoutine(world.w->count(100));
    world.w->setEnabled(false);
    testing_support::run(world.rt, 3);
    // One step in the start call plus one for each of the three frames: disabling, unlike
    // deactivating, stops nothing.
    EXPECT_EQ(world.w->steps, 4);
}

TEST(RoutineTest, RoutineMayDeactivateItsOwnObject) {
    World world;
    world.w->startRoutine(world.w->deactivateSelf());
    testing_support::run(world.rt, 4);
    EXPECT_EQ(world.w->marks, (std::vector<int64_t>{-1}));
    EXPECT_EQ(world.rt.scheduler().liveCount(), 0u);
}

TEST(RoutineTest, RoutineMayDestroyItsOwnObject) {
    World world;
    // A handle tests false once its object is destroyed, so it can still be asked afterwards.
    Handle<SceneObject> obj = world.rt.find("W");
    world.w->startRoutine(world.w->destroySelf());
    testing_support::run(world.rt, 4);
    EXPECT_FALSE(obj);
    EXPECT_EQ(world.rt.scheduler().liveCount(), 0u);
}

TEST(RoutineTest, UnstartedRoutineCanBeStartedOnAnotherComponent) {
    World world;
    SceneObject& other = world.rt.activeScene()->createObject("Other");
    Waiter* host = other.addComponent<Waiter>();
    Routine r = world.w->count(5); // made by one component, not started
    // Calling the routine function runs none of its body; the first step waits for startRoutine.
    EXPECT_EQ(world.w->steps, 0);
    host->startRoutine(std::move(r));
    // The body still counts on the component that made it, although another one hosts it.
    EXPECT_EQ(world.w->steps, 1);
    other.setActive(false); // the host owns it now
    testing_support::run(world.rt, 3);
    EXPECT_EQ(world.w->steps, 1);
}

TEST(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    World world;
    // Must exist before the refused start so that it catches the message.
    LogCapture log;
    world.rt.find("W")->setActive(false);
    RoutineId id = world.w->startRoutine(world.w->count(3));
    EXPECT_FALSE(world.rt.scheduler().running(id));
    // Not even the first step, which normally runs inside the start call, took place.
    EXPECT_EQ(world.w->steps, 0);
    EXPECT_TRUE(log.contains("routine not started"));
}

// One frame means the next frame, wherever the wait was queued: in an update, or by
// a routine that a timed wait just resumed.
TEST(RoutineTest, AFrameWaitAlwaysEndsOnTheNextFrame) {
    {
        World world;
        world.rt.frame(1.0f / 60);
        world.w->startInUpdate = true;
        testing_support::run(world.rt, 2);
        ASSERT_EQ(world.w->marks.size(), 3u);
        // The update on frame 2 starts the routine, giving marks 2, 2 and 3.
        EXPECT_EQ(world.w->marks[2], world.w->marks[1] + 1);
    }
    {
        World world;
        world.w->startRoutine(world.w->secondsThenFrame(0.05f));
        testing_support::run(world.rt, 5);
        ASSERT_EQ(world.w->marks.size(), 3u);
        // 0.05 s at 1/60 s a frame ends on frame 3. The frame wait queued there must not end
        // within that same frame, so the last mark is 4.
        EXPECT_EQ(world.w->marks[1], 3);
        EXPECT_EQ(world.w->marks[2], 4);
    }
}

} // namespace
