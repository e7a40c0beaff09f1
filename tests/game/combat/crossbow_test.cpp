// The crossbow: a miss and a strike (the slow motion, the camera held and let go, the
// bolt gone), a shot at the empty sky flying along the centre ray, a bolt that ends any
// other way giving the speed and the camera back, the fire button, the plain fire
// operation, and missing parts skipped.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/kits/CameraFollow.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/ArrowMover.h"
#include "game/combat/FireCrossBow.h"
#include "game/combat/RayCastFromCamera.h"
#include "game/Register.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

namespace {

using game::ArrowMover;
using game::RayCastFromCamera;

const char* kBolt = R"({"root":{"name":"Bolt","tag":"Box","components":[{"type":"RigidBody","useGravity":false},
    {"type":"BoxCollider","isTrigger":true,"size":[0.1,0.1,0.8]},{"type":"ArrowMover","speed":20}]}})";

// The camera at (0, 1, 0) looking along +Z; the wall 20 m ahead; the shark (tagged
// "Shark", its hit effect on a child) 8 m ahead, switched on when a test wants it.
std::string range(bool shark, const std::string& more = "") {
    return std::string(R"({"objects":[
      {"name":"AimCamera","position":[0,1,0],"components":[
        {"type":"CameraFollow","target":"ShotView","enabled":false},
        {"type":"RayCastFromCamera","Bolt":"Bolt","BoltSpawn":"Spawn","FireButton":"Canvas/Fire"}]},
      {"name":"ShotView","position":[0,3,-2]},
      {"name":"Spawn","position":[0.3,0.8,0.5]},
      {"name":"Wall","position":[0,1,20],"components":[{"type":"BoxCollider","size":[40,10,1]}]},
      {"name":"Shark","tag":"Shark","active":)") +
           (shark ? "true" : "false") + R"(,"position":[0,1,8],"components":[
        {"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","size":[1,1,3]}],
        "children":[{"name":"Hit","components":[{"type":"ParticleSystem","playOnAwake":false}]}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Fire","components":[{"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"sizeDelta":[200,100]},
          {"type":"Image"},{"type":"Button","onClick":[{"target":"Log","component":"Probe","call":"Poke"}]}]}]},
      {"name":"Log","components":[{"type":"Probe"}]})" +
           more + "]}";
}

void registerAll(eng::Registry& r) {
    game::registerGame(r);
    testing_support::registerProbes();
}

struct Range : testing_support::SceneFixture {
    explicit Range(bool shark = false, const std::string& more = "")
        : SceneFixture(range(shark, more), {.registerTypes = registerAll, .loadNow = false}) {
        addPrefab("Bolt", kBolt);
        load();
        testing_support::journal().clear();
    }
    RayCastFromCamera& cam() { return *get<RayCastFromCamera>("AimCamera"); }
    bool following() { return get<eng::CameraFollow>("AimCamera")->enabled(); }
    eng::SceneObject* bolt() const { return rt.find("Bolt"); }
    // Seconds of game time at the half speed of a flight (twice as many frames).
    void slowSeconds(double s) { seconds(2 * s); }
};

TEST(CrossBow, AMissSlowsTheGameUntilTheBoltTimesOutAndTheCameraIsLetGoASecondLater) {
    Range r;
    ASSERT_TRUE(r.cam().aimed());
    EXPECT_NEAR(r.cam().HitLocation.z, 19.5f, 1e-3f) << "the wall's face under the centre ray";
    r.cam().CrossBowFire();
    ASSERT_NE(r.bolt(), nullptr);
    r.frames(1);
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_TRUE(r.following());
    EXPECT_NEAR(glm::length(r.find("AimCamera")->position() - eng::Vec3(0, 3, -2)), 0, 1e-4f) << "held at its target";
    ArrowMover* m = r.bolt()->getComponent<ArrowMover>();
    EXPECT_NEAR(glm::length(m->TargetPosition - eng::Vec3(0, 1, 19.5f)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(m->direction - glm::normalize(eng::Vec3(-0.3f, 0.2f, 19.0f))), 0, 1e-4f);

    r.slowSeconds(0.8);
    EXPECT_EQ(eng::Time::timeScale(), 0.5f) << "1.6 s of real time: still flying";
    EXPECT_NE(r.bolt(), nullptr);
    r.slowSeconds(0.06);
    EXPECT_EQ(eng::Time::timeScale(), 1) << "0.85 s of game time after the shot";
    EXPECT_EQ(r.bolt(), nullptr) << "the bolt is gone";
    EXPECT_TRUE(r.following());
    r.seconds(0.95);
    EXPECT_TRUE(r.following());
    r.seconds(0.1);
    EXPECT_FALSE(r.following()) << "let go 1 s of game time after the timeout";
}

TEST(CrossBow, AStrikeOnTheSharkEndsTheShotAtOnceAndPlaysItsHitEffect) {
    Range r(true);
    r.cam().CrossBowFire();
    r.frames(1);
    ASSERT_EQ(eng::Time::timeScale(), 0.5f);
    int frames = 0;
    while (r.bolt() && frames < 200) {
        r.frames(1);
        ++frames;
    }
    ASSERT_EQ(r.bolt(), nullptr);
    EXPECT_LT(frames, 2 * 64 * 0.5) << "struck well before the timeout";
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_TRUE(r.get<eng::ParticleSystem>("Shark/Hit")->isPlaying());
    // The timeout never comes: something else's time scale is left alone. At that
    // speed, 3 s of real time are 0.9 s of game time.
    eng::Time::setTimeScale(0.3f);
    r.seconds(3);
    EXPECT_EQ(eng::Time::timeScale(), 0.3f);
    EXPECT_TRUE(r.following());
    r.seconds(0.5);
    EXPECT_FALSE(r.following()) << "let go 1 s of game time after the strike";
    eng::Time::setTimeScale(1);
}

// With nothing under the centre ray the bolt flies along it, aiming at the point 1000 m
// out: not at the world's origin before anything was ever struck, nor at the last
// point struck.
TEST(CrossBow, AShotAtTheSkyFliesAlongTheCentreRay) {
    for (bool struckBefore : {false, true}) {
        SCOPED_TRACE(struckBefore);
        Range r;
        eng::SceneObject& cam = *r.find("AimCamera");
        if (!struckBefore) r.find("Wall")->setActive(false);
        r.frames(1);
        EXPECT_EQ(r.cam().aimed(), struckBefore);
        cam.setEulerAngles(eng::Vec3(-40, 20, 0)); // up at the sky
        r.cam().CrossBowFire();
        const eng::Vec3 spawn(0.3f, 0.8f, 0.5f);
        ArrowMover* m = r.bolt()->getComponent<ArrowMover>();
        const eng::Vec3 far = cam.position() + cam.forward() * 1000.0f;
        EXPECT_NEAR(glm::length(m->TargetPosition - far), 0, 1e-2f);
        EXPECT_GT(glm::dot(m->direction, cam.forward()), 0.99999f);
        r.slowSeconds(0.3);
        const eng::Vec3 flown = r.bolt()->position() - spawn;
        EXPECT_NEAR(glm::length(flown), 20 * 0.3f, 0.4f);
        EXPECT_GT(glm::dot(glm::normalize(flown), cam.forward()), 0.9999f) << "ahead of the camera, along its forward";
        EXPECT_GT(std::fabs(glm::dot(r.bolt()->rotation(), cam.rotation())), 0.99999f) << "turned as the camera is";
    }
}

// A bolt that ends before its own time (destroyed, switched off, its scene left) gives
// back the normal speed, unless something else has changed the speed since, and lets
// the camera go at once.
TEST(CrossBow, ABoltEndingAnyOtherWayGivesTheSpeedAndTheCameraBack) {
    enum class End { Destroyed, SwitchedOff, DestroyedAfterAPanelStoppedTime, SceneLeft };
    for (End how : {End::Destroyed, End::SwitchedOff, End::DestroyedAfterAPanelStoppedTime, End::SceneLeft}) {
        SCOPED_TRACE(static_cast<int>(how));
        Range r;
        r.addScene("Next", R"({"objects":[]})");
        r.cam().CrossBowFire();
        r.frames(3);
        ASSERT_EQ(eng::Time::timeScale(), 0.5f);
        switch (how) {
        case End::Destroyed: r.bolt()->destroy(); break;
        case End::SwitchedOff: r.bolt()->setActive(false); break;
        case End::DestroyedAfterAPanelStoppedTime:
            eng::Time::setTimeScale(0);
            r.bolt()->destroy();
            break;
        case End::SceneLeft: r.rt.loadScene("Next"); break;
        }
        r.frames(1);
        EXPECT_EQ(eng::Time::timeScale(), how == End::DestroyedAfterAPanelStoppedTime ? 0.0f : 1.0f);
        if (how != End::SceneLeft) {
            EXPECT_FALSE(r.following());
        }
        eng::Time::setTimeScale(1);
    }
}

TEST(CrossBow, TheFireButtonIsTheCamerasAndKeepsItsAuthoredCalls) {
    Range r;
    int other = 0;
    r.get<eng::Button>("Canvas/Fire")->onClick.addListener([&other] { ++other; });
    // Started again: the button was bound as the camera started, so bind once more by hand.
    r.cam().start();
    r.act("tap Canvas/Fire");
    r.frames(3);
    EXPECT_NE(r.bolt(), nullptr) << "the tap fired";
    EXPECT_EQ(other, 0) << "the other code handler was replaced";
    EXPECT_EQ(testing_support::journal(), std::vector<std::string>{"Log.Poke"}) << "authored calls stay";
}

TEST(CrossBow, ThePlainFireOperationOnlyMakesTheBolt) {
    Range r(false, R"(,{"name":"Stand","components":[{"type":"FireCrossBow","Bolt":"Bolt","BoltSpawn":"Spawn"}]})");
    r.find("Spawn")->setEulerAngles(eng::Vec3(0, 90, 0));
    r.get<game::FireCrossBow>("Stand")->CrossBowFire();
    ASSERT_NE(r.bolt(), nullptr);
    EXPECT_NEAR(glm::length(r.bolt()->position() - eng::Vec3(0.3f, 0.8f, 0.5f)), 0, 1e-5f);
    EXPECT_NEAR(r.bolt()->eulerAngles().y, 90, 1e-3f);
    r.frames(10);
    EXPECT_NEAR(glm::length(r.bolt()->position() - eng::Vec3(0.3f, 0.8f, 0.5f)), 0, 1e-5f) << "not launched";
}

// No aiming camera and no hit effect: the bolt's flight still ends, the strike too.
TEST(CrossBow, AMissingCameraOrHitEffectIsSkipped) {
    Range r(true);
    r.find("Shark/Hit")->destroy();
    r.find("AimCamera")->destroy();
    r.frames(1);
    EXPECT_EQ(RayCastFromCamera::CameraRay.get(), nullptr);
    eng::SceneObject* bolt = r.rt.instantiate("Bolt");
    ASSERT_NE(bolt, nullptr);
    bolt->setPosition(eng::Vec3(0, 1, 1));
    bolt->getComponent<ArrowMover>()->MoveArrow(eng::Vec3(0, 1, 8));
    r.slowSeconds(0.5);
    EXPECT_EQ(r.bolt(), nullptr) << "it struck the shark";
    EXPECT_EQ(eng::Time::timeScale(), 1);

    // Launched at its own position: no direction, it stays.
    eng::SceneObject* still = r.rt.instantiate("Bolt");
    still->getComponent<ArrowMover>()->MoveArrow(still->position());
    EXPECT_EQ(still->getComponent<ArrowMover>()->direction, eng::Vec3(0));
    r.slowSeconds(0.9);
    EXPECT_EQ(r.bolt(), nullptr);
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST(CrossBow, TheNewestAimingCameraIsTheOneBoltsUse) {
    Range r(false, R"(,{"name":"Second","components":[{"type":"CameraFollow","enabled":false},
        {"type":"RayCastFromCamera"}]})");
    EXPECT_EQ(RayCastFromCamera::CameraRay.get(), r.get<RayCastFromCamera>("Second"));
    r.cam().CrossBowFire();
    r.frames(1);
    EXPECT_TRUE(r.get<eng::CameraFollow>("Second")->enabled());
    EXPECT_FALSE(r.following());
}

} // namespace
