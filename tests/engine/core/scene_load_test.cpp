// Scene files: every mistake names the file, the object path and the name, and a bad
// file never replaces the scene that is running.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/Probe.h"

using namespace eng;
using testing_support::Probe;

namespace {

// Loads small scenes and prefabs, written inline as JSON, into a Runtime and checks either the
// objects that come out or the text left in lastLoadError(). The table-driven part runs each row
// of kBad on a runtime that already holds a good scene, so one pass tests both the message and the
// survival of the old scene. The other tests read results back by path with find() and through the
// fields of Probe components. Probe types have to be registered before a scene that names them is
// loaded, and the journal lives outside the Runtime, so it is cleared before it is checked.
struct BadScene {
    const char* name;
    const char* text;
    std::vector<std::string> mentions; // all must appear in the error
};

class SceneLoadErrors : public ::testing::TestWithParam<BadScene> {};

// The good load comes first and is asserted, since the later checks on "Keep" mean nothing without
// it. Both sources are held in memory, yet the error must still name the bad one as a file,
// "Bad.json".
TEST_P(SceneLoadErrors, NameFilePathAndNameAndKeepThePreviousScene) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("Good", R"({"objects":[{"name":"Keep","components":[{"type":"Probe"}]}]})");
    rt.addSceneSource("Bad", GetParam().text);
    ASSERT_TRUE(rt.loadSceneNow("Good"));
    // Loading "Good" may itself write to the journal. Clearing it here means that any entry found
    // below came from the rejected load.
    testing_support::journal().clear();
    LogCapture log;
    EXPECT_FALSE(rt.loadSceneNow("Bad"));
    EXPECT_EQ(rt.activeScene()->name(), "Good");
    ASSERT_NE(rt.find("Keep"), nullptr);
    // Finding "Keep" is not enough: a load that switched the old scene off before failing would
    // still leave the object there, but inactive.
    EXPECT_TRUE(rt.find("Keep")->activeInHierarchy());
    EXPECT_TRUE(testing_support::journal().empty()) << "a rejected scene ran callbacks";
    const std::string& err = rt.lastLoadError();
    EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
    for (const std::string& m : GetParam().mentions) EXPECT_NE(err.find(m), std::string::npos) << err;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // fail the comparison. ASSERT stops at the first bad character, so a broken message is
    // reported once.
    for (char c : err) ASSERT_GE(static_cast<unsigned char>(c), 0x20) << "a control character in: " << err;
    EXPECT_EQ(log.count("scene load failed"), 1);
}

const BadScene kBad[] = {
    {"MalformedJson", R"({"objects":[{"name":"A",]})", {"malformed JSON"}},
    {"UnknownType",
     R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
     {"A/B", "Nope", "unknown component type"}},
    {"UnknownField",
     R"({"objects":[{"name":"A","components":[{"type":"Probe","speed":3}]}]})",
     {"A", "Probe.speed", "unknown field"}},
    {"WrongKind",
     R"({"objects":[{"name":"A","components":[{"type":"Probe","value":"seven"}]}]})",
     {"A", "Probe.value", "expected an integer"}},
    {"FloatForInt",
     R"({"objects":[{"name":"A","components":[{"type":"Probe","value":1.5}]}]})",
     {"Probe.value", "integer"}},
    {"PathToNothing",
     R"({"objects":[{"name":"A","components":[{"type":"Probe","other":"Missing/Thing"}]}]})",
     {"A", "Probe.other", "Missing/Thing"}},
    {"UnknownOperation",
     R"({"objects":[{"name":"A","components":[{"type":"Probe","onPoke":[{"target":"A","component":"Probe","call":"Fly"}]}]}]})",
     {"A", "Probe.onPoke", "Fly"}},
    {"HookTargetMissing",
     R"({"objects":[{"name":"A","components":[{"type":"Probe","onPoke":[{"target":"Z","component":"Probe","call":"Poke"}]}]}]})",
     {"Probe.onPoke", "'Z'"}},
    {"HookArgumentOfWrongKind",
     R"({"objects":[{"name":"A","components":[{"type":"Probe","onPoke":[{"target":"A","component":"Probe","call":"SetFlag","arg":"yes"}]}]}]})",
     {"Probe.onPoke", "SetFlag"}},
    {"HookTargetLacksComponent",
     R"({"objects":[{"name":"A","components":[{"type":"Probe","onPoke":[{"target":"B","component":"Probe","call":"Poke"}]}]},{"name":"B"}]})",
     {"Probe.onPoke", "B", "no Probe"}},
    {"UnknownObjectKey", R"({"objects":[{"name":"A","colour":"red"}]})", {"A", "colour"}},
    {"MissingName", R"({"objects":[{"components":[]}]})", {"without a name"}},
    {"UnknownLayer", R"({"objects":[{"name":"A","layer":"Clouds"}]})", {"A", "layer", "Clouds"}},
    {"UnknownPrefab", R"({"objects":[{"prefab":"NoSuchThing"}]})", {"NoSuchThing"}},
    {"NoObjectsList", R"({"things":[]})", {"things"}},
    // Written out, not cut short at the NUL or turned into a colour code on a terminal.
    {"ControlCharactersInNames",
     R"({"objects":[{"name":"A\u0000B\u001b[31m","components":[{"type":"Probe","sp\need":3}]}]})",
     {"A\\u0000B\\u001b[31m", "sp\\need"}},
};

// The row's name becomes the last part of the test name, so it must be unique in the table and
// hold only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, SceneLoadErrors, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// No source is added for "Splash", so the load goes to the asset directory given to the
// constructor, and the error must carry the full path tried. A name with path parts gets a message
// of its own instead of one about an unreadable file.
TEST(SceneLoadTest, UnreadableSceneFileIsAnError) {
    Runtime rt("/nonexistent-assets");
    EXPECT_FALSE(rt.loadSceneNow("Splash"));
    EXPECT_NE(rt.lastLoadError().find("/nonexistent-assets/scenes/Splash.json"), std::string::npos);
    EXPECT_FALSE(rt.loadSceneNow("../etc/passwd"));
    EXPECT_NE(rt.lastLoadError().find("bad scene name"), std::string::npos);
}

TEST(SceneLoadTest, ObjectsTransformsAndReferencesBuildAsAuthored) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", R"({"objects":[
        {"name":"Root","tag":"Player","layer":"UI","position":[1,2,3],"rotation":[0,90,0],"scale":[2,2,2],
         "children":[{"name":"Child","position":[0,0,1],"components":[{"type":"Probe","other":"Root","text":"hi"}]},
                     {"name":"Hidden","active":false}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    SceneObject* root = rt.find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    // The layer is authored by name and read back as a number; "UI" is layer 5. Renumbering the
    // layers breaks this line.
    EXPECT_EQ(root->layer(), 5);
    SceneObject* child = rt.find("Root/Child");
    // Rotated 90 degrees about Y and scaled 2: local +Z lands on world +X, twice as far.
    Vec3 p = child->position();
    // Worked through: local (0,0,1) scaled by 2 is (0,0,2), turned about Y it is (2,0,0), and
    // adding the root's (1,2,3) gives (3,2,3). The tolerance takes up rounding in the rotation.
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    Probe* probe = child->getComponent<Probe>();
    // The reference is written on the child but "Root" is looked up from the top of the scene, not
    // below the child.
    EXPECT_EQ(probe->other.get(), root);
    EXPECT_EQ(probe->text, "hi");
    // An inactive object must still be found by path, and it still counts as a child in the next
    // check.
    EXPECT_FALSE(rt.find("Root/Hidden")->activeInHierarchy());
    EXPECT_EQ(root->childCount(), 2u);
}

// Places one prefab twice, with changes on the first instance only, so the second shows whether an
// override or an added component leaked into the shared prefab.
TEST(SceneLoadTest, PrefabsInstantiateWithOverridesAndInnerReferences) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addPrefabSource("Door", R"({"root":{"name":"Door","children":[
        {"name":"Hinge","components":[{"type":"Probe","value":1,"other":""}]}]}})");
    // The override's path starts below the instance's root, so it is "Hinge" and not
    // "FrontDoor/Hinge", whatever the instance is called. The added component's "Door/Hinge" names
    // an object that stands later in the list, so references can only be resolved once the objects
    // they name exist.
    rt.addSceneSource("S", R"({"objects":[
        {"prefab":"Door","name":"FrontDoor","position":[5,0,0],
         "overrides":[{"path":"Hinge","component":"Probe","fields":{"value":9}}],
         "components":[{"type":"Probe","value":3,"other":"Door/Hinge"}]},
        {"prefab":"Door"}]})");
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    SceneObject* front = rt.find("FrontDoor");
    ASSERT_NE(front, nullptr);
    EXPECT_FLOAT_EQ(front->position().x, 5);
    Probe* hinge = rt.find("FrontDoor/Hinge")->getComponent<Probe>();
    EXPECT_EQ(hinge->value, 9);
    EXPECT_EQ(hinge->other.get(), front) << "\"\" inside a prefab is its own root";
    EXPECT_EQ(rt.find("Door/Hinge")->getComponent<Probe>()->value, 1);
    // A component the instance adds to its root: its references are the scene's.
    Probe* added = front->getComponent<Probe>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->value, 3);
    // The first instance was renamed to "FrontDoor", so "Door/Hinge" from the scene's root can
    // only mean the second one.
    EXPECT_EQ(added->other.get(), rt.find("Door/Hinge"));
    EXPECT_EQ(rt.find("Door")->getComponent<Probe>(), nullptr) << "the other instance is as the prefab";

    // The same prefab is spawned after loading, below a parent, which must take effect in the
    // returned object at once: no frame runs before the checks.
    SceneObject* spawned = rt.instantiate("Door", front);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->parent(), front);
    EXPECT_TRUE(spawned->activeInHierarchy());
}

// An override marked "add" gives an object inside the instance a component the prefab
// does not have, with the scene's references; a plain override still needs the prefab's
// own component, and a bad "add" is a load error.
TEST(SceneLoadTest, AnInstanceAddsComponentsToThePrefabsParts) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addPrefabSource("Kid", R"({"root":{"name":"Kid","children":[{"name":"Body","children":[{"name":"Torso"}]}]}})");
    // "Wardrobe" lies outside the prefab, so the added component's reference resolves only if it
    // is looked up from the scene. The second instance has no overrides and serves as the control.
    rt.addSceneSource("S", R"({"objects":[{"name":"Wardrobe"},
        {"prefab":"Kid","overrides":[{"path":"Body/Torso","component":"Probe","add":true,
                                      "fields":{"value":4,"other":"Wardrobe"}}]},
        {"prefab":"Kid","name":"Other"}]})");
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    Probe* torso = rt.find("Kid/Body/Torso")->getComponent<Probe>();
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->value, 4);
    EXPECT_EQ(torso->other.get(), rt.find("Wardrobe"));
    EXPECT_EQ(rt.find("Other/Body/Torso")->getComponent<Probe>(), nullptr) << "only that instance";

    // The first member is a JSON fragment pasted into a scene, the second a part of the error it
    // must cause. "override" is a keyword only in certain places in C++, so it is a legal member
    // name here.
    struct Case {
        const char* override;
        const char* error;
    };
    // In turn: without "add" the prefab's own part must already have the component; "add" must not
    // be a number; and a path whose last step is missing fails even with "add", which creates
    // components but no objects.
    for (const Case& c : {Case{R"({"path":"Body/Torso","component":"Probe","fields":{}})", "has no Probe"},
                          Case{R"({"path":"Body/Torso","component":"Probe","add":3,"fields":{}})", "Probe.add"},
                          Case{R"({"path":"Body/Nose","component":"Probe","add":true,"fields":{}})", "Body/Nose"}}) {
        SCOPED_TRACE(c.override);
        // Each pass registers the name "Bad" again, and relies on the newest text being the one
        // that loads.
        rt.addSceneSource("Bad", std::string(R"({"objects":[{"prefab":"Kid","overrides":[)") + c.override + "]}]}");
        EXPECT_FALSE(rt.loadSceneNow("Bad"));
        EXPECT_NE(rt.lastLoadError().find(c.error), std::string::npos) << rt.lastLoadError();
    }
}

// A prefab reaches the scene it is placed in by paths starting with '/': from its
// fields, its hooks and a prefab nested in it, when the scene loads and when it is
// spawned later; a '/' path to nothing is a load error naming the prefab's file.
TEST(SceneLoadTest, PrefabPathsFromTheSceneRootReachOutOfTheInstance) {
    testing_support::registerProbes();
    testing_support::journal().clear();
    Runtime rt;
    rt.addPrefabSource("Lamp", R"({"root":{"name":"Lamp","components":[
        {"type":"Probe","other":"/GameRoot/Manager","onPoke":[{"target":"/GameRoot/Manager","component":"Probe",
                                                               "call":"SetValue","arg":7}]}]}})");
    // Sign reaches out of the prefab, Own stays within it, and Lamp is a prefab nested in a
    // prefab. Lamp is placed without a name, so it keeps the one from its own root and is found as
    // "Stall0/Lamp".
    rt.addPrefabSource("Stall", R"({"root":{"name":"Stall","children":[
        {"name":"Sign","components":[{"type":"Probe","other":"/GameRoot"}]},
        {"name":"Own","components":[{"type":"Probe","other":"Sign"}]},
        {"prefab":"Lamp"}]}})");
    // The instance sits below "Activities", not at the top, so a '/' path wrongly started from the
    // instance or its parent would miss "GameRoot".
    rt.addSceneSource("S", R"({"objects":[{"name":"GameRoot","children":[
        {"name":"Manager","components":[{"type":"Probe"}]}]},
        {"name":"Activities","children":[{"prefab":"Stall","name":"Stall0"}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    SceneObject* manager = rt.find("GameRoot/Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(rt.find("Activities/Stall0/Sign")->getComponent<Probe>()->other.get(), rt.find("GameRoot"));
    EXPECT_EQ(rt.find("Activities/Stall0/Own")->getComponent<Probe>()->other.get(), rt.find("Activities/Stall0/Sign"))
        << "paths without '/' stay inside the instance";
    Probe* lamp = rt.find("Activities/Stall0/Lamp")->getComponent<Probe>();
    EXPECT_EQ(lamp->other.get(), manager) << "from a prefab nested in the prefab";
    // Firing the hook shows that its target was resolved too, not only the "other" field: the
    // argument 7 must arrive at the manager's Probe.
    lamp->FireHook();
    EXPECT_EQ(manager->getComponent<Probe>()->value, 7);

    SceneObject* spawned = rt.instantiate("Lamp", rt.find("Activities"));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->getComponent<Probe>()->other.get(), manager);

    rt.addPrefabSource("Lost",
                       R"({"root":{"name":"Lost","components":[{"type":"Probe","other":"/GameRoot/Nobody"}]}})");
    // "GameRoot" exists here, so the path fails only at its last step.
    rt.addSceneSource("Bad", R"({"objects":[{"name":"GameRoot"},{"prefab":"Lost"}]})");
    EXPECT_FALSE(rt.loadSceneNow("Bad"));
    EXPECT_NE(rt.lastLoadError().find("Lost.prefab.json"), std::string::npos) << rt.lastLoadError();
    EXPECT_NE(rt.lastLoadError().find("/GameRoot/Nobody"), std::string::npos) << rt.lastLoadError();
}

// Each expansion of "Loop" asks for another one, so the loader must stop at a depth limit and
// report an error instead of recursing without end.
TEST(SceneLoadTest, SelfContainingPrefabIsRefused) {
    Runtime rt;
    rt.addPrefabSource("Loop", R"({"root":{"name":"L","children":[{"prefab":"Loop"}]}})");
    rt.addSceneSource("S", R"({"objects":[{"prefab":"Loop"}]})");
    EXPECT_FALSE(rt.loadSceneNow("S"));
    EXPECT_NE(rt.lastLoadError().find("nested too deeply"), std::string::npos);
}

// Eye refers to the root of its own tree. In the copy that reference must move to the new root; if
// it were carried over unchanged, it would still point at the original Enemy.
TEST(SceneLoadTest, CopyOfALiveObjectPointsIntoItself) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", R"({"objects":[{"name":"Enemy","children":[
        {"name":"Eye","components":[{"type":"Probe","value":4,"other":"Enemy"}]}]},{"name":"Elsewhere"}]})");
    ASSERT_TRUE(rt.loadSceneNow("S"));
    SceneObject* copy = rt.instantiate(*rt.find("Enemy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Enemy(Clone)");
    Probe* eye = copy->find("Eye")->getComponent<Probe>();
    EXPECT_EQ(eye->value, 4);
    EXPECT_EQ(eye->other.get(), copy);
}

// Follows two overlapping loads frame by frame. B is unfinished after one frame, and asking for C
// then must not cancel it: B is done two frames later and C one frame after that. The returned
// handles stay readable throughout.
TEST(SceneLoadTest, AsyncLoadReportsProgressAndSwitchesLater) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("A", R"({"objects":[{"name":"InA"}]})");
    rt.addSceneSource("B", R"({"objects":[{"name":"InB"}]})");
    rt.addSceneSource("C", R"({"objects":[{"name":"InC"}]})");
    ASSERT_TRUE(rt.loadSceneNow("A"));
    auto first = rt.loadSceneAsync("B");
    EXPECT_FALSE(first->done);
    rt.frame(1.0f / 60);
    auto second = rt.loadSceneAsync("C"); // a second load while one runs
    EXPECT_FALSE(first->done);
    EXPECT_GT(first->progress, 0);
    EXPECT_EQ(rt.activeScene()->name(), "A");
    testing_support::run(rt, 2);
    EXPECT_TRUE(first->done);
    EXPECT_FALSE(first->failed);
    testing_support::run(rt, 1);
    EXPECT_TRUE(second->done);
    EXPECT_EQ(rt.activeScene()->name(), "C");
    EXPECT_FLOAT_EQ(second->progress, 1);

    // A name with no source still gives a handle. "done" is set along with "failed", so code
    // waiting for "done" alone does not wait for ever, and scene C stays active.
    auto bad = rt.loadSceneAsync("Missing");
    testing_support::run(rt, 3);
    EXPECT_TRUE(bad->done);
    EXPECT_TRUE(bad->failed);
    EXPECT_EQ(rt.activeScene()->name(), "C");
}

} // namespace
