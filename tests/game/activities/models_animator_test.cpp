// The model driver as hooks use it: each operation's effect on the model, a missing
// model or animator skipped, and the bool pulse timed on game time.
#include <gtest/gtest.h>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/activities/ModelsAnimator.h"
#include "game/Register.h"
#include "support/SceneFixture.h"

namespace {

using eng::Animator;
using game::ModelsAnimator;

// The upper layer starts at weight 0, so raising layer 1 to 1 is a visible change, and with two
// layers an index of 7 is past the end.
const char* kController = R"({"parameters":[{"name":"Run","type":"bool"},{"name":"Jump","type":"trigger"}],
  "layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle"},{"name":"Run"}]},
            {"name":"Upper","weight":0,"states":[{"name":"Wave"}]}]})";

// The three drivers cover the cases: "Driver" has a model with an Animator, "Empty" names no
// model, and "Statue" names "Spot", which exists but has no components. "Spot" also serves as the
// target for position and rotation.
struct Driver : testing_support::SceneFixture {
    Driver()
        : SceneFixture(R"({"objects":[
            {"name":"Horse","position":[1,0,0],"components":[{"type":"Animator","controller":"Horse"},
              {"type":"BoxCollider"},{"type":"RigidBody","isKinematic":true}]},
            {"name":"Spot","position":[4,0,7],"rotation":[0,90,0]},
            {"name":"Driver","components":[{"type":"ModelsAnimator","model":"Horse"}]},
            {"name":"Empty","components":[{"type":"ModelsAnimator"}]},
            {"name":"Statue","components":[{"type":"ModelsAnimator","model":"Spot"}]}]})",
                       {.registerTypes = game::registerGame, .loadNow = false}) {
        // Loading is held back by loadNow = false because the Horse's Animator refers to its
        // controller by name, so the source has to be registered before load(). The pointers below
        // are fetched after it, once the objects exist.
        eng::AnimAssets::get()->addControllerSource("Horse", kController);
        eng::AnimAssets::get()->addControllerSource("Pony", R"({"parameters":[{"name":"Trot","type":"bool"}],
          "layers":[{"name":"Base","states":[{"name":"Trot"}]}]})");
        load();
        d = get<ModelsAnimator>("Driver");
        anim = get<Animator>("Horse");
    }
    ModelsAnimator* d = nullptr;
    Animator* anim = nullptr;
};

// The steps share one scene and their order matters: the controller swap comes last because "Run"
// and layer 1 belong to the first controller.
TEST(ModelsAnimator, EachOperationActsOnTheModel) {
    Driver s;
    s.d->Animationtrue("Run");
    EXPECT_TRUE(s.anim->getBool("Run"));
    s.d->Animationfalse("Run");
    EXPECT_FALSE(s.anim->getBool("Run"));

    s.d->LayerWaitSetTrue(1);
    EXPECT_EQ(s.anim->layerWeight(1), 1);
    s.d->LayerWaitSetFalse(1);
    EXPECT_EQ(s.anim->layerWeight(1), 0);
    s.d->LayerWaitSetTrue(7); // no such layer: nothing, and no crash

    // Rotation alone goes first, so x staying at 1 rather than Spot's 4 shows that the position
    // was not copied.
    s.d->SetRotation(s.find("Spot"));
    EXPECT_NEAR(s.find("Horse")->eulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(s.find("Horse")->position().x, 1, 1e-6);
    s.d->SetPositionAndRotation(s.find("Spot"));
    EXPECT_NEAR(glm::distance(s.find("Horse")->position(), eng::Vec3(4, 0, 7)), 0, 1e-5);

    auto* body = s.get<eng::RigidBody>("Horse");
    s.d->PlayerRigidBody();
    EXPECT_FALSE(body->isKinematic());

    // "Trot" is declared in the Pony controller alone, so finding it through the same Animator
    // pointer proves the swap.
    s.d->NewAnimator("Pony");
    EXPECT_TRUE(s.anim->hasParameter("Trot"));
    s.d->NullAnimator();
    EXPECT_EQ(s.anim->controller(), nullptr);
}

TEST(ModelsAnimator, NoModelOrNoAnimatorDoesNothing) {
    Driver s;
    for (const char* path : {"Empty", "Statue"}) {
        auto* d = s.get<ModelsAnimator>(path);
        d->Animationtrue("Run");
        d->AnimationIsTrigger("Jump");
        d->Animtationtruefalse("Run");
        d->NewAnimator("Pony");
        d->NullAnimator();
        d->LayerWaitSetTrue(0);
        d->PlayerRigidBody();
        d->SetPositionAndRotation(nullptr);
        d->SetRotation(nullptr);
    }
    // One second outlasts the half-second pulse, so a timer started by the calls above would run
    // out before the check.
    s.seconds(1);
    EXPECT_FALSE(s.anim->getBool("Run"));
}

// The pulses end at 0.5 s and 0.8 s. The second call neither restarts nor extends the first, so
// "Run" drops at 0.5 s.
TEST(ModelsAnimator, TwoPulsesApartMakeOnePulseEndingHalfASecondAfterTheFirst) {
    Driver s;
    s.d->Animtationtruefalse("Run");
    EXPECT_TRUE(s.anim->getBool("Run")); // at once, inside the call
    s.seconds(0.3);
    s.d->Animtationtruefalse("Run");
    s.seconds(0.1875); // 0.4875 s after the first
    EXPECT_TRUE(s.anim->getBool("Run"));
    s.frames(1); // 0.5 s: the first pulse ends
    EXPECT_FALSE(s.anim->getBool("Run"));
    s.seconds(0.5); // the second's end finds it already false
    EXPECT_FALSE(s.anim->getBool("Run"));
}

TEST(ModelsAnimator, APulseHoldsWhileTimeIsStopped) {
    Driver s;
    s.d->Animtationtruefalse("Run");
    // Frames still run at scale 0 but game time does not advance, so a pulse timed on real time
    // would have ended within these two seconds.
    eng::Time::setTimeScale(0);
    s.seconds(2);
    EXPECT_TRUE(s.anim->getBool("Run"));
    eng::Time::setTimeScale(1);
    s.seconds(0.5);
    EXPECT_FALSE(s.anim->getBool("Run"));
}

} // namespace
