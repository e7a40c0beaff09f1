// What the dump shows beyond authored fields: an animator's states per layer and its
// parameters, a body's velocities, and the world's gravity; none of it can be set by
// scene data or travels with a copy of the object.
#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/anim/AnimAssets.h"
#include "engine/core/Dump.h"
#include "engine/physics/Physics.h"
#include "support/SceneFixture.h"

using nlohmann::json;

namespace {

// One scene holds both an animator and a rigid body, so both modules have to be registered.
void registerForTest(eng::Registry& r) {
    eng::registerAnim(r);
    eng::registerPhysics(r);
}

// Base walks from Idle to Walk over half a second once "Go" is set; Arms waves at half
// weight.
const char* kController = R"({"parameters":[{"name":"Go","type":"bool"},{"name":"Speed","type":"float"},
    {"name":"Mode","type":"int"},{"name":"Hit","type":"trigger"}],
  "layers":[{"name":"Base","default":"Idle","states":[
      {"name":"Idle","transitions":[{"to":"Walk","duration":0.5,"conditions":[{"parameter":"Go","mode":"if"}]}]},
      {"name":"Walk"}]},
    {"name":"Arms","weight":0.5,"default":"Wave","states":[{"name":"Wave"}]}]})";

// Nothing lies under the ball, so it falls freely for as long as a test runs. The rigid body comes
// before the collider because component() below dumps the first component.
const char* kScene = R"({"objects":[
  {"name":"Kid","components":[{"type":"Animator","controller":"Kid"}]},
  {"name":"Ball","position":[0,10,0],"components":[{"type":"RigidBody","mass":2},{"type":"SphereCollider"}]}]})";

struct Dumped : testing_support::SceneFixture {
    // The load is held back until the controller's source has been added, since the scene refers
    // to it by name.
    Dumped() : SceneFixture(kScene, {.registerTypes = registerForTest, .loadNow = false}) {
        eng::AnimAssets::get()->addControllerSource("Kid", kController);
        load();
    }
    // Dumps just the first component of the object, or gives a null value if it has none.
    json component(const std::string& path) {
        const auto& comps = find(path)->components();
        return comps.empty() ? json() : eng::dumpComponent(*comps[0]);
    }
};

TEST(DumpState, AnAnimatorShowsEachLayersStateAndEveryParameter) {
    Dumped s;
    auto* a = s.get<eng::Animator>("Kid");
    a->setBool("Go", true);
    a->setFloat("Speed", 2.5f);
    a->setInteger("Mode", 3);
    // 16 frames are about 0.27 seconds, so the fade is still under way: the layer reports Idle as
    // its state and Walk as the next.
    s.frames(16); // a quarter of a second into the half-second fade
    const json d = s.component("Kid");
    ASSERT_EQ(d["layers"].size(), 2u) << d;
    EXPECT_EQ(d["layers"][0]["name"], "Base");
    EXPECT_EQ(d["layers"][0]["state"], "Idle");
    EXPECT_EQ(d["layers"][0]["next"], "Walk");
    // The whole object is compared, so an extra or missing key fails too. The time is taken from
    // the animator itself, as its value is not what is being tested.
    EXPECT_EQ(d["layers"][1], json({{"name", "Arms"},
                                    {"state", "Wave"},
                                    {"next", ""},
                                    {"normalizedTime", a->normalizedTime(1)},
                                    {"weight", 0.5}}));
    // Parameters come in the order the controller declares them. Hit was not set and is still
    // listed, with false.
    EXPECT_EQ(d["parameters"], json::parse(R"([{"name":"Go","type":"bool","value":true},
        {"name":"Speed","type":"float","value":2.5},{"name":"Mode","type":"int","value":3},
        {"name":"Hit","type":"trigger","value":false}])"));
    // 48 frames in all, 0.8 seconds, which is past the half-second fade. Walk is now the state and
    // next is empty again.
    s.frames(32);
    EXPECT_EQ(s.component("Kid")["layers"][0]["state"], "Walk");
    EXPECT_EQ(s.component("Kid")["layers"][0]["next"], "");
}

TEST(DumpState, ABodyShowsItsVelocitiesAndTheWorldItsGravity) {
    Dumped s;
    // A gravity unlike the usual one shows that the dump reports the current value and not a
    // default.
    eng::Physics::setGravity({0, -5, 0});
    auto* ball = s.get<eng::RigidBody>("Ball");
    ball->setAngularVelocity({0, 2, 0});
    s.seconds(1);
    const json d = s.component("Ball");
    ASSERT_EQ(d["velocity"].size(), 3u);
    // 5 a second for one second gives about -5; the margin covers the fixed steps and any damping.
    EXPECT_NEAR(d["velocity"][1].get<double>(), -5, 0.2) << "a second of falling";
    // Compared exactly: the dump must hold the body's own numbers, without rounding.
    EXPECT_EQ(d["velocity"], json({ball->velocity().x, ball->velocity().y, ball->velocity().z}));
    EXPECT_NEAR(d["angularVelocity"][1].get<double>(), ball->angularVelocity().y, 1e-6);
    EXPECT_EQ(eng::dumpState(s.rt)["physics"]["gravity"], json({0.0, -5.0, 0.0}));
}

TEST(DumpState, WhatABodyIsDoingIsNeitherSetByDataNorCopied) {
    Dumped s;
    // The entry is the object written as scene data. Mass was authored and belongs in it; the
    // velocities are state and do not.
    const json entry = eng::objectEntry(*s.find("Ball"));
    EXPECT_FALSE(entry["components"][0].contains("velocity")) << entry;
    EXPECT_FALSE(entry["components"][0].contains("angularVelocity")) << entry;
    EXPECT_TRUE(entry["components"][0].contains("mass")) << "authored fields are copied";

    s.addScene("Pushed", R"({"objects":[{"name":"B","components":[{"type":"RigidBody","velocity":[1,0,0]}]}]})");
    // Although a dump shows velocity, writing it in a scene is an error that stops the load, not a
    // value that is silently ignored.
    EXPECT_FALSE(s.rt.loadSceneNow("Pushed"));
    EXPECT_NE(s.rt.lastLoadError().find("unknown field 'velocity'"), std::string::npos) << s.rt.lastLoadError();
}

} // namespace
