// The order in which components hear about their lives, driven through real scenes.
#include <gtest/gtest.h>

#include "support/Probe.h"

using namespace eng;
using testing_support::journal;
using testing_support::Probe;

namespace {

// Loads small JSON scenes into a fresh Runtime, runs a set number of frames and checks which
// callbacks fired, and in what order. Most checks read a journal of "Object.callback" lines that
// is shared between tests, so a test that compares it clears it just before the step it measures.
// Probe types are registered before a scene that names them is loaded. A table covers what a scene
// and a frame count can express; the single tests cover calls made between frames, such as
// switching scenes or toggling an object.
struct LifecycleCase {
    const char* name;
    const char* objects; // the "objects" list of a scene
    int frames;
    std::vector<std::string> expected;
};

std::string sceneOf(const char* objects) { return std::string("{\"objects\": ") + objects + "}"; }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// The journal is cleared before the load, not after it, because create and enable already run
// inside loadSceneNow. The whole list is compared, so an extra or misplaced callback fails the
// case just as a missing one does.
TEST_P(Lifecycle, CallbacksInOrder) {
    testing_support::registerProbes();
    const LifecycleCase& c = GetParam();
    Runtime rt;
    rt.addSceneSource("S", sceneOf(c.objects));
    journal().clear();
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    testing_support::run(rt, c.frames);
    EXPECT_EQ(journal(), c.expected);
}

// A Probe journals its first update only, which is why the two-frame cases list A.update once.
// When A destroys B during its own update, B still gets its update that frame, then disable and
// destroy. When A deactivates B instead, B.disable follows A.update at once and B.update never
// appears, although B.start already ran.
const LifecycleCase kCases[] = {
    {"CreateEnableThenStartBeforeUpdate",
     R"([{"name":"A","components":[{"type":"Probe"}]},{"name":"B","components":[{"type":"Probe"}]}])",
     1,
     {"A.create", "A.enable", "B.create", "B.enable", "A.start", "B.start", "A.update", "B.update"}},
    {"LoadAloneRunsNoStart", R"([{"name":"A","components":[{"type":"Probe"}]}])", 0, {"A.create", "A.enable"}},
    {"ParentBeforeChildren",
     R"([{"name":"P","components":[{"type":"Probe"}],"children":[{"name":"C","components":[{"type":"Probe"}]}]}])",
     0,
     {"P.create", "P.enable", "C.create", "C.enable"}},
    {"SelfDeactivationWhileCreatedSkipsEnable",
     R"([{"name":"A","components":[{"type":"Probe","deactivateOnCreate":true}]}])", 2, {"A.create"}},
    {"DisabledInEnableNeverStarts",
     R"([{"name":"A","components":[{"type":"Probe","disableOnEnable":true}]}])", 2,
     {"A.create", "A.enable", "A.disable"}},
    {"InactiveObjectsAndDisabledComponentsStayQuiet",
     R"([{"name":"A","active":false,"components":[{"type":"Probe"}]},
         {"name":"B","components":[{"type":"Probe","enabled":false}]}])",
     2,
     {"B.create"}},
    {"DestroyDuringUpdateIsDeferredToFrameEnd",
     R"([{"name":"A","components":[{"type":"Probe","destroyOtherOnUpdate":true,"other":"B"}]},
         {"name":"B","components":[{"type":"Probe"}]}])",
     2,
     {"A.create", "A.enable", "B.create", "B.enable", "A.start", "B.start", "A.update", "B.update", "B.disable",
      "B.destroy"}},
    {"DeactivatedDuringUpdateMissesItsUpdate",
     R"([{"name":"A","components":[{"type":"Probe","deactivateOtherOnUpdate":true,"other":"B"}]},
         {"name":"B","components":[{"type":"Probe"}]}])",
     2,
     {"A.create", "A.enable", "B.create", "B.enable", "A.start", "B.start", "A.update", "B.disable"}},
};

INSTANTIATE_TEST_SUITE_P(Table, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first frame brings start and the first update. Both toggles then journal at once, with no
// frame between them, and the second frame raises the update count to 2 without another start.
TEST(LifecycleTest, ReactivationEnablesWithoutSecondCreateOrStart) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", sceneOf(R"([{"name":"A","components":[{"type":"Probe"}]}])"));
    ASSERT_TRUE(rt.loadSceneNow("S"));
    testing_support::run(rt, 1);
    SceneObject* a = rt.find("A");
    journal().clear();
    a->setActive(false);
    a->setActive(true);
    testing_support::run(rt, 1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.disable", "A.enable"}));
    EXPECT_EQ(a->getComponent<Probe>()->updates, 2);
}

// The scene holds three components, two Quiet and one Probe, yet the update list has a single
// entry.
TEST(LifecycleTest, ComponentsWithoutPerFrameCallbacksAreNotListed) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", sceneOf(R"([{"name":"A","components":[{"type":"Quiet"},{"type":"Quiet"}]},
                                        {"name":"B","components":[{"type":"Probe"}]}])"));
    ASSERT_TRUE(rt.loadSceneNow("S"));
    testing_support::run(rt, 2);
    EXPECT_EQ(rt.updateListSize(), 1u);
}

TEST(LifecycleTest, AddComponentAtRunTimeOnActiveObject) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", sceneOf(R"([{"name":"A"}])"));
    ASSERT_TRUE(rt.loadSceneNow("S"));
    journal().clear();
    // Create and enable run before addComponent returns; start waits for the next frame, which
    // also delivers the first update.
    Probe* p = rt.find("A")->addComponent<Probe>();
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.create", "A.enable"}));
    testing_support::run(rt, 1);
    EXPECT_TRUE(p->started());
    EXPECT_EQ(p->updates, 1);
}

TEST(LifecycleTest, SceneSwitchDisablesAndDestroysOldAndKeepsSurvivors) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("One", sceneOf(R"([{"name":"Old","components":[{"type":"Probe"}]},
                                           {"name":"Keeper","components":[{"type":"Probe"}]}])"));
    rt.addSceneSource("Two", sceneOf(R"([{"name":"New","components":[{"type":"Probe"}]}])"));
    ASSERT_TRUE(rt.loadSceneNow("One"));
    testing_support::run(rt, 1);
    SceneObject* keeper = rt.find("Keeper");
    keeper->keepAcrossLoads();
    // A handle turns false once its object is destroyed, whereas a raw pointer would dangle after
    // the second load.
    Handle<SceneObject> old = rt.find("Old");
    journal().clear();
    ASSERT_TRUE(rt.loadSceneNow("Two"));
    // The old scene is torn down before the new one is created. No Keeper line appears, so the
    // survivor is neither disabled nor enabled again by the switch.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Old.disable", "Old.destroy", "New.create", "New.enable"}));
    EXPECT_FALSE(old);
    ASSERT_EQ(rt.find("Keeper"), keeper);
    EXPECT_TRUE(keeper->activeInHierarchy());
    EXPECT_EQ(rt.activeScene()->name(), "Two");
}

TEST(LifecycleTest, ParentDeactivationReachesActiveDescendantsOnly) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", sceneOf(R"([{"name":"P","children":[
        {"name":"On","components":[{"type":"Probe"}]},
        {"name":"Off","active":false,"components":[{"type":"Probe"}]}]}])"));
    ASSERT_TRUE(rt.loadSceneNow("S"));
    journal().clear();
    rt.find("P")->setActive(false);
    // Off was inactive from the start and so never enabled, which leaves it nothing to disable.
    EXPECT_EQ(journal(), (std::vector<std::string>{"On.disable"}));
    EXPECT_FALSE(rt.find("P/Off")->activeInHierarchy());
    // Deactivating the parent changes only the effective state of a child; the child's own flag
    // stays set.
    EXPECT_TRUE(rt.find("P/On")->activeSelf());
}

} // namespace

namespace {

// Moves its own object out of the scene while being created.
class Leaver : public Component {
public:
    // This runs while the load is still working through the objects, so the list being walked
    // loses an entry. A walk by plain index would then step over the object that moves up into the
    // gap.
    void onCreate() override { object().keepAcrossLoads(); }
};

TEST(LifecycleTest, LeavingTheSceneWhileCreatedSkipsNoNeighbour) {
    testing_support::registerProbes();
    Registry::instance().add<Leaver>("Leaver");
    Runtime rt;
    rt.addSceneSource("S", sceneOf(R"([{"name":"Service","components":[{"type":"Leaver"}]},
        {"name":"Next","components":[{"type":"Probe"}]},
        {"name":"Parent","children":[{"name":"Kid","components":[{"type":"Leaver"}]},
                                      {"name":"Sibling","components":[{"type":"Probe"}]}]}])"));
    journal().clear();
    ASSERT_TRUE(rt.loadSceneNow("S"));
    // Next and Sibling each directly follow a Leaver, one among the root objects and one among the
    // children of Parent, so both levels are covered. Leaver journals nothing itself.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Next.create", "Next.enable", "Sibling.create", "Sibling.enable"}));
    EXPECT_TRUE(rt.persistentScene().find("Service") != nullptr);
    EXPECT_TRUE(rt.persistentScene().find("Kid") != nullptr);
}

} // namespace
