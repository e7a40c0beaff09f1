// Particle effects and lines: what plays, for how long, and what code may change.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "render_test_support.h"

namespace {

using eng::ParticleSystem;

// The fields text is spliced in right after the component's type, so it must be empty or begin
// with a comma, as in ,"preset":"Smoke". It is raw JSON, and the caller does the quoting.
std::string effect(const std::string& fields, bool active = true) {
    return std::string(R"({"objects":[{"name":"Fx","active":)") + (active ? "true" : "false") +
           R"(,"position":[0,1,0],"components":[{"type":"ParticleSystem")" + fields + "}]}]}";
}

struct PresetCase {
    const char* preset;
    int burst;           // particles out at once on play
    bool emitsOverTime;  // more arrive while it plays
    bool endsByItself;   // stops playing once its particles are gone
};

class Presets : public ::testing::TestWithParam<PresetCase> {};

// No frame runs between loading and the first count, so the burst has to come out in the enable
// itself. After 30 frames only the presets that emit over time are checked, since a burst may
// already be dying off by then.
TEST_P(Presets, BurstEmitAndEndAsTheirLookSays) {
    render_test::Scene s(effect(std::string(R"(,"preset":")") + GetParam().preset + "\""));
    ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
    ParticleSystem* ps = s.get<ParticleSystem>("Fx");
    EXPECT_TRUE(ps->isPlaying()); // played on enable
    EXPECT_EQ(ps->particleCount(), GetParam().burst);
    s.frames(30);
    if (GetParam().emitsOverTime) {
        EXPECT_GT(ps->particleCount(), GetParam().burst);
    }
    s.frames(60 * 6);
    // Both ways of ending are covered here, 390 frames in. Heal emits and still has to be stopped
    // and empty by now, while Dust and Smoke must still be playing.
    EXPECT_EQ(ps->isPlaying(), !GetParam().endsByItself) << GetParam().preset;
    if (GetParam().endsByItself) {
        EXPECT_EQ(ps->particleCount(), 0);
    }
}

// The preset doubles as the test's name suffix, so each one has to be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Looks, Presets,
                         ::testing::Values(PresetCase{"Splash", 40, false, true},
                                           PresetCase{"Confetti", 90, false, true},
                                           PresetCase{"Coins", 12, false, true},
                                           PresetCase{"Dust", 0, true, false},
                                           PresetCase{"Smoke", 0, true, false},
                                           PresetCase{"Heal", 6, true, true}),
                         [](const auto& info) { return std::string(info.param.preset); });

TEST(Particles, StopLetsTheLivingFinishClearRemovesThemAndEmitAddsUpToTheCap) {
    render_test::Scene s(effect(R"(,"preset":"Smoke","maxParticles":50)"));
    ParticleSystem* ps = s.get<ParticleSystem>("Fx");
    s.frames(60);
    // Taken before Stop so that it can serve as the upper limit one frame later.
    const int out = ps->particleCount();
    ASSERT_GT(out, 0);
    ps->Stop();
    s.frames(1);
    EXPECT_LE(ps->particleCount(), out); // none added, some may have died
    EXPECT_GT(ps->particleCount(), 0);
    // Long enough for the last living particle to die. Only with none left is the system expected
    // to report that it has stopped.
    s.frames(60 * 4);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Emit works on a stopped system too. None are alive here, so of the 500 asked for, 50 fit
    // under maxParticles.
    ps->Emit(500);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(Particles, HoldStillAtTimeScaleZeroAndStopWhenTheirObjectGoes) {
    render_test::Scene s(effect(R"(,"preset":"Confetti")"));
    ParticleSystem* ps = s.get<ParticleSystem>("Fx");
    s.frames(5);
    // A copy, not a reference, so that the frames below cannot change the value it is compared
    // with.
    const eng::Vec3 before = ps->particles().at(0).position;
    // The time scale is static and not part of this scene, so it is set back to 1 before the test
    // goes on.
    eng::Time::setTimeScale(0);
    s.frames(10);
    EXPECT_EQ(ps->particles().at(0).position, before);
    eng::Time::setTimeScale(1);
    // No frame runs after this. Switching the object off must itself remove the particles, stop
    // the play and take the system out of all().
    ps->object().setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ParticleSystem::all().empty());
}

TEST(Particles, TheSameSeedGivesTheSameEffect) {
    // The lambda returns the particles by value, because the scene that owns them is destroyed
    // when it returns. Each run therefore starts from a freshly loaded scene.
    auto run = [] {
        render_test::Scene s(effect(R"(,"preset":"Splash","seed":7)"));
        s.frames(20);
        return s.get<ParticleSystem>("Fx")->particles();
    };
    auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, without a tolerance: the same seed and the same 20 frames must repeat
    // every step of the arithmetic.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
}

TEST(Particles, PlayOnAwakeOffWaitsForPlayFromAHook) {
    // The object is loaded inactive so that its first enable happens below, under the test's
    // control.
    render_test::Scene s(effect(R"(,"preset":"Coins","playOnAwake":false)", false));
    ParticleSystem* ps = s.get<ParticleSystem>("Fx");
    s.at("Fx")->setActive(true);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST(Lines, PointsAreCheckedAndTheBandKeepsItsWidthFacingTheEye) {
    render_test::Scene s(R"({"objects":[{"name":"Rope","position":[0,0,5],"components":[
        {"type":"LineRenderer","positions":[[0,0,0],[4,0,0]],"useWorldSpace":false,"startWidth":0.2,"endWidth":0.6}]}]})");
    ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
    auto* line = s.get<eng::LineRenderer>("Rope");
    // The line has two points, so only the indices 0 and 1 can be written. Reading outside them
    // gives the zero vector instead of failing.
    EXPECT_FALSE(line->setPosition(2, eng::Vec3(1)));
    EXPECT_FALSE(line->setPosition(-1, eng::Vec3(1)));
    EXPECT_EQ(line->getPosition(7), eng::Vec3(0));
    EXPECT_TRUE(line->setPosition(1, eng::Vec3(2, 0, 0)));
    std::vector<eng::Vec3> world = line->worldPositions();
    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[1], eng::Vec3(2, 0, 5)); // local points follow the object
    std::vector<eng::Vec3> corners;
    // The corners come in pairs, 0 and 1 at the first point, 2 and 3 at the last, so each pair's
    // distance is the width at that end.
    eng::lineBand(world, false, 0.2f, 0.6f, eng::Vec3(1, 0, -10), corners);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(glm::length(corners[1] - corners[0]), 0.2f, 1e-5f);
    EXPECT_NEAR(glm::length(corners[3] - corners[2]), 0.6f, 1e-5f);
    // Seen from in front (-Z), the band spreads up and down, not towards the eye.
    EXPECT_NEAR(corners[0].z, 5, 1e-5f);
    // A negative count is taken as zero.
    line->setPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
}

} // namespace
