// The shared scene fixture, used the way a component's first test uses it: a scene
// from a literal, a tap on a button by its path, time stepped by hand.
#include <gtest/gtest.h>

#include "engine/input/InputKit.h"
#include "engine/ui/Ui.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

namespace {

const char* kScene = R"({"objects":[
  {"name":"P","components":[{"type":"Probe"}]},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Poke","components":[
      {"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"sizeDelta":[200,100]},
      {"type":"Image"},
      {"type":"Button","onClick":[{"target":"P","component":"Probe","call":"SetValue","arg":7}]}]}]}]})";

TEST(SceneFixture, LoadsTapsAndStepsTime) {
    testing_support::SceneFixture s(kScene, {.registerTypes = testing_support::registerUiAndProbes});
    ASSERT_TRUE(s.loaded);
    auto* probe = s.get<testing_support::Probe>("P");
    ASSERT_NE(probe, nullptr);
    const int before = probe->updates;

    s.act("tap Canvas/Poke"); // down in the next frame, up (the click) in the one after
    s.frames(2);
    EXPECT_EQ(probe->value, 7);

    s.seconds(1); // 64 frames of 1/64 s
    EXPECT_EQ(probe->updates, before + 66);
    EXPECT_TRUE(s.active("Canvas/Poke"));
}

TEST(SceneFixture, ABadSceneIsAFailedLoad) {
    testing_support::FixtureOptions o{.registerTypes = testing_support::registerUiAndProbes, .loadNow = false};
    testing_support::SceneFixture s(R"({"objects":[{"name":"X","components":[{"type":"NoSuchThing"}]}]})", o);
    EXPECT_FALSE(s.rt.loadSceneNow("S"));
    EXPECT_NE(s.rt.lastLoadError().find("NoSuchThing"), std::string::npos) << s.rt.lastLoadError();
}

} // namespace

namespace {

// A panel moved after its siblings is drawn over them and takes the touch first.
TEST(SceneObjectOrder, TheLastSiblingIsOnTopForTouches) {
    const std::string panel = R"({"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1]},{"type":"Image"})";
    testing_support::SceneFixture s(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Lose","components":[)" +
                                        panel + R"(]},
        {"name":"Skip","components":[)" +
                                        panel + R"(]},
        {"name":"Fade","components":[)" +
                                        panel + R"(]}]}]})",
                                    {.registerTypes = testing_support::registerUiAndProbes});
    auto top = [&] {
        eng::SceneObject* o = s.ui().raycast(eng::Vec2(640, 360));
        return o ? o->name() : std::string();
    };
    EXPECT_EQ(top(), "Fade");
    s.find("Canvas/Skip")->setAsLastSibling();
    EXPECT_EQ(top(), "Skip");
    EXPECT_EQ(s.find("Canvas/Skip")->siblingIndex(), 2);
    EXPECT_EQ(s.find("Canvas/Fade")->siblingIndex(), 1);
    s.find("Canvas/Skip")->setAsLastSibling(); // already last: nothing moves
    EXPECT_EQ(s.find("Canvas/Lose")->siblingIndex(), 0);
}

} // namespace
