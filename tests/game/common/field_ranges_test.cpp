// Values a scene may not hold: each is a load error naming the file, the object's path
// and the field, and the scene stays as it was. The edges of each range still load.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/Register.h"
#include "support/SceneFixture.h"

namespace {

// Checks that out-of-range component values are refused both when a scene loads and when code
// calls a setter. Each row of the table becomes one test: its component entry is wrapped in a
// small scene, the load has to fail, and the error text is searched for the scene, the object path
// and the field. Separate tests cover a bad prefab override, the edge values that must still load,
// and setters that keep the old value and log the refusal.
struct BadValue {
    const char* name;
    const char* component; // one component entry, put on Things/Thing
    const char* field;     // what the error names
};

class FieldRanges : public ::testing::TestWithParam<BadValue> {};

// The text is pasted as it is between the brackets of the components array, so it can hold several
// entries separated by commas; the edge test below passes six at once.
std::string sceneWith(const std::string& component) {
    return R"({"objects":[{"name":"Things","children":[{"name":"Thing","components":[)" + component + "]}]}]}";
}

TEST_P(FieldRanges, ABadValueFailsTheLoadNamingFileObjectAndField) {
    const BadValue& c = GetParam();
    // A good scene is loaded first, so that the failed load has something to leave in place; the
    // last check looks for its object.
    testing_support::SceneFixture s(R"({"objects":[{"name":"Before"}]})", {.registerTypes = game::registerGame});
    ASSERT_TRUE(s.loaded);
    s.addScene("Bad", sceneWith(c.component));
    eng::LogCapture log;
    EXPECT_FALSE(s.rt.loadSceneNow("Bad"));
    const std::string& e = s.rt.lastLoadError();
    EXPECT_NE(e.find("Bad"), std::string::npos) << e;
    EXPECT_NE(e.find("Things/Thing"), std::string::npos) << e;
    EXPECT_NE(e.find(c.field), std::string::npos) << e;
    // Either wording passes, so a row need not say which of the two messages its field produces.
    EXPECT_TRUE(e.find("out of range") != std::string::npos || e.find("refused") != std::string::npos) << e;
    EXPECT_NE(s.rt.find("Before"), nullptr) << "the scene that was there stays";
}

// The lower limit on mass sits between two tested values: 0.00001 fails here and 0.0001 loads in
// the edge test. The name of each row becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldRanges,
    ::testing::Values(
        BadValue{"ZeroMass", R"({"type":"RigidBody","mass":0})", "RigidBody.mass"},
        BadValue{"NegativeMass", R"({"type":"RigidBody","mass":-2})", "RigidBody.mass"},
        BadValue{"TinyMass", R"({"type":"RigidBody","mass":0.00001})", "RigidBody.mass"},
        BadValue{"HugeMass", R"({"type":"RigidBody","mass":2e6})", "RigidBody.mass"},
        BadValue{"NegativeDrag", R"({"type":"RigidBody","drag":-1})", "RigidBody.drag"},
        BadValue{"NegativeAngularDrag", R"({"type":"RigidBody","angularDrag":-0.5})", "RigidBody.angularDrag"},
        BadValue{"NegativeBoxEdge", R"({"type":"BoxCollider","size":[1,-1,1]})", "BoxCollider.size"},
        BadValue{"HugeBoxEdge", R"({"type":"BoxCollider","size":[1,1,1e9]})", "BoxCollider.size"},
        BadValue{"NegativeSphere", R"({"type":"SphereCollider","radius":-0.5})", "SphereCollider.radius"},
        BadValue{"NegativeCapsuleRadius", R"({"type":"CapsuleCollider","radius":-1})", "CapsuleCollider.radius"},
        BadValue{"NegativeCapsuleHeight", R"({"type":"CapsuleCollider","height":-2})", "CapsuleCollider.height"},
        BadValue{"NegativeTriggerRect", R"({"type":"BoxCollider2D","size":[-10,10]})", "BoxCollider2D.size"},
        BadValue{"NegativeCountdown", R"({"type":"MyTimer","levelTime":-5})", "MyTimer.levelTime"},
        BadValue{"CountdownOverADay", R"({"type":"MyTimer","levelTime":100000})", "MyTimer.levelTime"},
        BadValue{"NegativeInitDelay", R"({"type":"Activity","OnInitDelayTimer":-1})", "Activity.OnInitDelayTimer"},
        BadValue{"NegativeCompleteDelay", R"({"type":"Activity","OnCompleteDelayTimer":-3})",
                 "Activity.OnCompleteDelayTimer"},
        BadValue{"NegativeSceneDelay", R"({"type":"LoadSceneAfterDelay","sceneName":"X","delay":-1})",
                 "LoadSceneAfterDelay.delay"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldRanges, ThePrefabOverrideOfABadValueNamesTheInstance) {
    testing_support::SceneFixture s(R"({"objects":[{"name":"Crates","children":[
        {"prefab":"Crate","name":"Heavy","overrides":[{"component":"RigidBody","fields":{"mass":0}}]}]}]})",
                                    {.registerTypes = game::registerGame, .loadNow = false});
    // The prefab has to be registered before the scene that uses it is loaded, which is why the
    // fixture is told not to load at once. Its own mass of 5 is in range, so the failure comes
    // from the override of 0, and the path checked is the instance's, Crates/Heavy.
    s.addPrefab("Crate", R"({"root":{"name":"Crate","components":[{"type":"RigidBody","mass":5},
        {"type":"BoxCollider"}]}})");
    EXPECT_FALSE(s.rt.loadSceneNow("S"));
    const std::string& e = s.rt.lastLoadError();
    EXPECT_NE(e.find("Crates/Heavy"), std::string::npos) << e;
    EXPECT_NE(e.find("RigidBody.mass"), std::string::npos) << e;
}

TEST(FieldRanges, TheEdgesOfEachRangeLoad) {
    // Zero is allowed for drag, sizes, radii, height and the countdown, but not for mass, whose
    // smallest value here is 0.0001. The delay of 86400 is the number of seconds in a day.
    testing_support::SceneFixture s(sceneWith(R"({"type":"RigidBody","mass":0.0001,"drag":0,"angularDrag":0},
        {"type":"BoxCollider","size":[0,100000,1]},{"type":"SphereCollider","radius":0},
        {"type":"CapsuleCollider","radius":0,"height":0},{"type":"MyTimer","levelTime":0},
        {"type":"LoadSceneAfterDelay","sceneName":"","delay":86400})"),
                                    {.registerTypes = game::registerGame});
    ASSERT_TRUE(s.loaded);
    EXPECT_FLOAT_EQ(s.get<eng::RigidBody>("Things/Thing")->mass(), 0.0001f);
    s.frames(10); // a body with a flat box and an empty sphere still steps
}

TEST(FieldRanges, SettersFromCodeRefuseWhatTheLoadRefuses) {
    testing_support::SceneFixture s(sceneWith(R"({"type":"RigidBody","mass":3},{"type":"BoxCollider"})"),
                                    {.registerTypes = game::registerGame});
    ASSERT_TRUE(s.loaded);
    eng::LogCapture log;
    auto* body = s.get<eng::RigidBody>("Things/Thing");
    auto* box = s.get<eng::BoxCollider>("Things/Thing");
    body->setMass(0);
    body->setMass(5e6f);
    box->setSize({1, 2, 1e9f});
    // A refused call changes nothing: the mass stays at the loaded 3 and the box at its default
    // edges of 1.
    EXPECT_FLOAT_EQ(body->mass(), 3);
    EXPECT_EQ(box->size(), eng::Vec3(1, 1, 1));
    // Two masses and one box size were turned down, and each leaves one log entry.
    EXPECT_EQ(log.count("refused"), 3);
    box->setSize({-2, 1, 1}); // a mirrored box is as big as its edges
    // The load fails on a negative edge, but the setter keeps its magnitude, so -2 is stored as 2.
    EXPECT_EQ(box->size(), eng::Vec3(2, 1, 1));
}

} // namespace
