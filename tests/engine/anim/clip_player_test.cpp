// The clip player: named clips on an object or its children, holding the last frame,
// restarting, cross-fading, playing at start, and its events.
#include "anim_test_support.h"

using namespace eng;
using anim_test::AnimScene;
using anim_test::holdClip;
using anim_test::rampClip;
using testing_support::journal;

namespace {

// Drives a clip player on a small scene and checks what its clips do to an object's position, a
// child's active flag and a shared journal. Dart registers the clips first, loads the scene, then
// steps one frame and empties the journal, so that each test begins from a settled scene. The
// tests start clips by name or at load, step whole frames of 1/60 s and read the result.
struct Dart : AnimScene {
    ClipPlayer* player = nullptr;
    explicit Dart(const std::string& defaultClip = "Throw", bool autoPlay = false) {
        clip("Throw", rampClip(0, 4, 1));
        clip("Drop", holdClip(10));
        clip("Spin", R"({"loop":true,"length":1,"events":[{"time":0.5,"function":"Poke"}],
                         "curves":[{"path":"Tip","property":"active","keys":[{"t":0,"v":true},{"t":0.5,"v":false}]}]})");
        // The player sits on Body, not on Dart, so the lookup through the children has to descend,
        // and the curve path Tip is relative to Body.
        bool ok = load(R"([{"name":"Dart","children":[{"name":"Body","components":[
            {"type":"ClipPlayer","clip":")" +
                       defaultClip + R"(","clips":["Throw","Drop","Spin"],"playAutomatically":)" +
                       (autoPlay ? "true" : "false") + R"(},{"type":"Probe"}],"children":[{"name":"Tip"}]}]}])");
        EXPECT_TRUE(ok) << rt.lastLoadError();
        player = at("Dart")->getComponentInChildren<ClipPlayer>();
        frames(1);
        journal().clear();
    }
    float x() { return at("Dart/Body")->localPosition().x; }
};

TEST(ClipPlayer, PlaysANamedClipFoundInTheChildrenHoldsItsLastFrameAndRestarts) {
    Dart d;
    ASSERT_NE(d.player, nullptr);
    EXPECT_FALSE(d.player->isPlaying());
    EXPECT_FLOAT_EQ(d.x(), 0) << "not played automatically";
    ASSERT_TRUE(d.player->play("Throw"));
    d.frames(30);
    EXPECT_NEAR(d.x(), 2, 1e-3);
    EXPECT_TRUE(d.player->isPlaying("Throw"));
    d.frames(40);
    EXPECT_FLOAT_EQ(d.x(), 4);
    EXPECT_FALSE(d.player->isPlaying()) << "a clip that does not loop stops at its end";
    d.at("Dart/Body")->setLocalPosition(Vec3(3, 0, 0));
    d.frames(5);
    EXPECT_FLOAT_EQ(d.x(), 3) << "a stopped clip writes nothing";
    d.player->play("Throw");
    d.frames(15);
    EXPECT_NEAR(d.x(), 1, 1e-3) << "playing again starts over";

    LogCapture log;
    // Asked twice, reported once: the same wrong name adds one log line, and a failed call leaves
    // the running clip alone.
    EXPECT_FALSE(d.player->play("Thorw"));
    EXPECT_FALSE(d.player->play("Thorw"));
    EXPECT_EQ(log.count("no clip 'Thorw'"), 1);
    EXPECT_TRUE(d.player->isPlaying("Throw"));
}

TEST(ClipPlayer, CrossFadeBlendsFromThePoseAtTheCall) {
    Dart d;
    d.player->play("Throw");
    d.frames(30); // x = 2
    // Throw would reach 3 in 15 more frames, and a blend from the moving clip would give 6.5; the
    // expected 6 needs a start pose frozen at 2.
    ASSERT_TRUE(d.player->crossFade("Drop", 0.5f));
    d.frames(15);
    EXPECT_NEAR(d.x(), 2 + (10 - 2) * 0.5f, 1e-3);
    d.frames(15);
    EXPECT_FLOAT_EQ(d.x(), 10);
}

TEST(ClipPlayer, PlaysItsDefaultClipAtStartAndFiresEventsOncePerPass) {
    Dart d("Spin", true);
    EXPECT_TRUE(d.player->isPlaying("Spin"));
    d.frames(28);
    EXPECT_TRUE(d.at("Dart/Body/Tip")->activeSelf());
    d.frames(2);
    EXPECT_FALSE(d.at("Dart/Body/Tip")->activeSelf());
    d.frames(150); // to 3 s in all
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Body.Poke"), 3);
}

} // namespace
