// Root motion: a clip's root travel (its own position curve) carries the object the way
// it faces, pass after pass of a looping clip, faded across transitions, through a
// kinematic body, a dynamic body or the bare transform; and nothing moves while the
// game is stopped.
#include <cmath>

#include "anim_test_support.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

using namespace eng;
using anim_test::AnimScene;
using anim_test::kDt;

namespace {

// A run that travels 3 m along +Z in each 0.5 s pass (6 m/s), and a hop that climbs
// 1 m and comes down 2 m ahead over 1 s; Idle has no root curve.
std::string gaits() {
    return R"({"parameters":[{"name":"Run","type":"bool"}],
      "clips":{
        "Run":{"loop":true,"length":0.5,"curves":[{"path":"","property":"position",
               "keys":[{"t":0,"v":[0,0,0]},{"t":0.5,"v":[0,0,3]}]}]},
        "Hop":{"length":1,"curves":[{"path":"","property":"position",
               "keys":[{"t":0,"v":[0,0,0]},{"t":0.5,"v":[0,1,1]},{"t":1,"v":[0,0,2]}]}]},
        "Idle":{"loop":true,"length":1,"curves":[{"path":"Leg","property":"rotation",
               "keys":[{"t":0,"v":[0,0,0]},{"t":1,"v":[10,0,0]}]}]}},
      "layers":[{"name":"Base","default":"Idle","states":[
        {"name":"Idle","clip":"Idle","transitions":[{"to":"Run","conditions":[{"parameter":"Run","mode":"if"}],
                                                     "duration":0.25}]},
        {"name":"Run","clip":"Run","transitions":[{"to":"Idle","conditions":[{"parameter":"Run","mode":"ifNot"}],
                                                   "duration":0.25}]},
        {"name":"Hop","clip":"Hop"}]}]})";
}

struct Rider : AnimScene {
    Animator* anim = nullptr;
    SceneObject* horse = nullptr;
    // `body`: the components after the Animator ("" for none); facing +X (yaw 90).
    explicit Rider(const std::string& body, bool rootMotion = true) {
        registerPhysics(Registry::instance());
        controller("Horse", gaits());
        const std::string animator = std::string(R"({"type":"Animator","controller":"Horse","applyRootMotion":)") +
                                     (rootMotion ? "true" : "false") + "}";
        EXPECT_TRUE(load(R"([{"name":"Horse","position":[10,0,0],"rotation":[0,90,0],"components":[)" + animator +
                         body + R"(],"children":[{"name":"Leg"}]}])"))
            << rt.lastLoadError();
        anim = get<Animator>("Horse");
        horse = at("Horse");
        frames(1);
    }
    ~Rider() { Time::setTimeScale(1); }
    float seconds(float s) {
        frames(static_cast<int>(std::lround(s / kDt)));
        return s;
    }
};

TEST(RootTravel, CountsWholePassesOfALoopAndHoldsAClipThatEnds) {
    std::string error;
    auto run = AnimationClip::parse("Run", nlohmann::json::parse(R"({"loop":true,"length":0.5,"curves":[
      {"path":"","property":"position","keys":[{"t":0,"v":[0,0,0]},{"t":0.5,"v":[0,0,3]}]}]})"),
                                    error);
    auto hop = AnimationClip::parse("Hop", nlohmann::json::parse(R"({"length":1,"curves":[
      {"path":"","property":"position","keys":[{"t":0,"v":[0,0,0]},{"t":0.5,"v":[0,1,1]},{"t":1,"v":[0,0,2]}]}]})"),
                                    error);
    auto arm = AnimationClip::parse("Arm", nlohmann::json::parse(R"({"length":1,"curves":[
      {"path":"Arm","property":"position","keys":[{"t":0,"v":[0,0,0]},{"t":1,"v":[0,0,5]}]}]})"),
                                    error);
    ASSERT_TRUE(run && hop && arm) << error;
    struct Case {
        const AnimationClip* clip;
        float from, to;
        Vec3 travel;
    };
    const Case cases[] = {
        {run.get(), 0, 0.25f, {0, 0, 1.5f}},    // within a pass
        {run.get(), 0.4f, 0.6f, {0, 0, 1.2f}},  // across the wrap: no jump back
        {run.get(), 0.1f, 2.1f, {0, 0, 12}},    // four whole passes
        {run.get(), 0.6f, 0.4f, {0, 0, -1.2f}}, // backwards
        {hop.get(), 0, 0.5f, {0, 1, 1}},        // the lift
        {hop.get(), 0.5f, 3, {0, -1, 1}},       // down, then held at the end
        {hop.get(), 2, 3, {0, 0, 0}},           // past the end: still
        {arm.get(), 0, 1, {0, 0, 0}},           // a child's curve is not root travel
    };
    for (const Case& c : cases) {
        const Vec3 t = rootTravel(*c.clip, c.from, c.to);
        EXPECT_LT(glm::distance(t, c.travel), 1e-4f) << c.clip->name << " " << c.from << ".." << c.to;
    }
}

TEST(RootMotion, CarriesTheObjectTheWayItFacesThroughAKinematicBody) {
    Rider r(R"(,{"type":"BoxCollider"},{"type":"RigidBody","isKinematic":true})");
    r.anim->setBool("Run", true);
    r.seconds(0.25f); // the fade into Run
    const Vec3 before = r.horse->position();
    r.seconds(1.0f);
    const Vec3 moved = r.horse->position() - before;
    EXPECT_NEAR(moved.x, 6.0f, 0.15f) << "6 m/s along its facing (+X)";
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_EQ(r.horse->localPosition(), r.horse->position()) << "the root curve is not written as a pose";

    // Facing -Z now: it goes that way.
    r.horse->setEulerAngles(Vec3(0, 180, 0));
    const Vec3 turned = r.horse->position();
    r.seconds(0.5f);
    EXPECT_NEAR(r.horse->position().z - turned.z, -3.0f, 0.1f);
    EXPECT_NEAR(r.horse->position().x - turned.x, 0.0f, 1e-3f);

    // Let go: it slows over the fade and stops.
    r.anim->setBool("Run", false);
    r.seconds(0.5f);
    const Vec3 stopped = r.horse->position();
    r.seconds(1.0f);
    EXPECT_LT(glm::distance(r.horse->position(), stopped), 1e-5f);
}

TEST(RootMotion, AJumpLiftsAndLandsAheadAndAStoppedGameHoldsIt) {
    Rider r("");
    r.anim->play("Hop");
    r.frames(1);
    Time::setTimeScale(0);
    const Vec3 held = r.horse->position();
    r.seconds(1.0f);
    EXPECT_EQ(r.horse->position(), held) << "time scale 0: no travel";
    Time::setTimeScale(1);
    r.seconds(0.5f - kDt);
    EXPECT_NEAR(r.horse->position().y, 1.0f, 0.05f) << "at the top";
    r.seconds(1.0f);
    EXPECT_NEAR(r.horse->position().y, 0.0f, 1e-4f) << "back on the ground";
    EXPECT_NEAR(r.horse->position().x, 12.0f, 1e-3f) << "2 m ahead along +X";
}

TEST(RootMotion, ADynamicBodyGetsTheSpeedAndKeepsItsFall) {
    Rider r(R"(,{"type":"BoxCollider"},{"type":"RigidBody","useGravity":true})");
    auto* body = r.get<RigidBody>("Horse");
    r.anim->setBool("Run", true);
    r.seconds(0.5f);
    EXPECT_NEAR(body->velocity().x, 6.0f, 0.05f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-3f);
    EXPECT_LT(body->velocity().y, -1.0f) << "gravity still pulls";
    const float x = r.horse->position().x;
    r.seconds(0.5f);
    EXPECT_NEAR(r.horse->position().x - x, 3.0f, 0.2f);
    r.anim->setBool("Run", false);
    r.seconds(0.5f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f) << "stopped across the ground when the run ends";
}

TEST(RootMotion, WithoutItTheRootCurveIsAPoseAsBefore) {
    Rider r("", false);
    r.anim->play("Hop");
    r.seconds(0.5f);
    EXPECT_NEAR(r.horse->localPosition().y, 1.0f, 0.05f);
    EXPECT_NEAR(r.horse->localPosition().z, 1.0f, 0.05f) << "the clip's own axes, not its facing";
    EXPECT_NEAR(r.horse->localPosition().x, 0.0f, 1e-4f) << "the curve replaces the position";
    EXPECT_NEAR(r.anim->rootTravel().z, 2.0f * kDt, 0.01f) << "the travel is still reported";
}

} // namespace
