// Aiming at things and pulling them in: the pull's impulse and spin, the action button
// and cross-hair following the aim, the rope's flash, pulls of things that cannot be
// pulled, and the pick-up and thief buttons that follow the kid's trigger contacts.
#include <gtest/gtest.h>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/movement/ObjectInteractionController.h"
#include "support/GameProbes.h"
#include "support/SceneFixture.h"

namespace {

using eng::Vec3;
using game::ObjectInteractionController;

// Positions and impulses come out of float arithmetic, so tests compare them by distance against a
// small tolerance instead of exactly.
float gap(const Vec3& a, const Vec3& b) { return glm::distance(a, b); }

// The impulse is (hand - target) times the strength, so it grows with distance. The spin is the
// cross product of that offset with world up, scaled to the strength whatever the distance. For
// hand (0,1,0) and target (0,1,3) the offset is (0,0,-3): times 10 it gives (0,0,-30), and crossed
// with up it points along +X, giving (10,0,0).
TEST(Pull, ImpulseIsTheWholeOffsetAndTheSpinCrossesItWithUp) {
    struct Case {
        Vec3 hand, target;
        Vec3 impulse, spin;
    };
    // The straight-above and at-the-hand rows make the cross product zero, which has no direction
    // to normalize. The expected spin there is exactly zero, and a NaN would fail the less-than
    // checks below.
    const Case cases[] = {
        {{0, 1, 0}, {0, 1, 3}, {0, 0, -30}, {10, 0, 0}},  // from 3 m
        {{0, 1, 0}, {0, 1, 6}, {0, 0, -60}, {10, 0, 0}},  // from 6 m: twice as hard, same spin
        {{0, 1, 0}, {4, 1, 0}, {-40, 0, 0}, {0, 0, -10}}, // from the side
        {{0, 1, 0}, {0, 5, 0}, {0, -40, 0}, {0, 0, 0}},   // straight above: no spin
        {{1, 2, 3}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}},     // at the hand: nothing
        {{0, 0, 0}, {3, 0, 3}, {-30, 0, -30}, {7.0710678f, 0, -7.0710678f}},
    };
    // The strength is 10 in both calls. In the last row the offset (-3,0,-3) crossed with up is
    // (3,0,-3), whose unit vector times 10 has components of 7.07.
    for (const Case& c : cases) {
        EXPECT_LT(gap(game::pullImpulse(c.hand, c.target, 10), c.impulse), 1e-4f);
        EXPECT_LT(gap(game::pullSpin(c.hand, c.target, 10), c.spin), 1e-4f);
    }
}

// The camera at (0, 1, -10) looks along +Z through the middle of the screen. Crates on
// layer 8 (what the aim looks for) wait off to the side; a wall on layer 8 has no body.
const char* kAimScene = R"({"objects":[
  {"name":"Cam","tag":"MainCamera","position":[0,1,-10],"components":[{"type":"Camera"}]},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Act","active":false,"components":[{"type":"RectTransform","sizeDelta":[100,100]},{"type":"Image"},
       {"type":"Button"}]},
    {"name":"Thief","active":false,"components":[{"type":"RectTransform","sizeDelta":[100,100]},{"type":"Image"},
       {"type":"Button"}]},
    {"name":"PickUp","active":false,"components":[
       {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"anchoredPosition":[100,100],
        "sizeDelta":[100,100]},
       {"type":"Image"},
       {"type":"Button","onClick":[{"target":"Kid","component":"ObjectInteractionController","call":"PickUpObject"}]}]},
    {"name":"Cross","components":[{"type":"RectTransform","sizeDelta":[20,20]},{"type":"Image"}]}]},
  {"name":"Kid","position":[0,0,-5],"components":[
     {"type":"RigidBody","isKinematic":true},{"type":"CapsuleCollider","radius":0.4,"height":1.8,"center":[0,0.9,0]},
     {"type":"ObjectInteractionController","playerHand":"Kid/Hand","lineRenderer":"Kid/Rope","button":"Canvas/Act",
      "Characterpull":"Canvas/Thief","pickUpButton":"Canvas/PickUp","CrossHair":"Canvas/Cross","targetLayer":256,
      "animator":"Kid/Model","Player":"Kid","Sound":"Kid/Sound",
      "CharacterEvent":[{"target":"Log","component":"Probe","call":"SetText","arg":"thief pulled"}],
      "InteractEvent":[{"target":"Log","component":"Probe","call":"SetText","arg":"picked up"}]}],
   "children":[
     {"name":"Hand","position":[0,1,0]},
     {"name":"Model","components":[{"type":"Animator","controller":"Kid"}]},
     {"name":"Rope","components":[{"type":"LineRenderer","enabled":false,"positions":[[0,1,0],[0,1,2]]}]},
     {"name":"Sound","components":[{"type":"AudioSource","clip":"whoosh","playOnAwake":false}]}]},
  {"name":"Crate","layer":8,"position":[20,1,0],"components":[
     {"type":"RigidBody","useGravity":false},{"type":"BoxCollider"}]},
  {"name":"Other","layer":8,"position":[-20,1,4],"components":[
     {"type":"RigidBody","useGravity":false},{"type":"BoxCollider"}]},
  {"name":"Wall","layer":8,"position":[40,1,0],"components":[{"type":"BoxCollider","size":[4,4,1]}]},
  {"name":"Bag","tag":"Item","position":[0,0,30],"components":[{"type":"BoxCollider","isTrigger":true}]},
  {"name":"Robber","tag":"thief","position":[0,0,40],"components":[{"type":"BoxCollider","isTrigger":true}]},
  {"name":"Log","components":[{"type":"Probe"}]}]})";

// Pick is a trigger that can interrupt any state. Punch is a bool that no transition reads, so
// setting it leaves the current state alone and tests must look at the bool itself.
const char* kKidController = R"({"parameters":[{"name":"Pick","type":"trigger"},{"name":"Punch","type":"bool"}],
  "layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle"},{"name":"Pick"},{"name":"Punch"}],
    "anyState":[{"to":"Pick","conditions":[{"parameter":"Pick"}]}]}]})";

struct Aim : testing_support::SceneFixture {
    Aim() : SceneFixture(kAimScene, {.registerTypes = testing_support::registerGameAndProbes, .loadNow = false}) {
        // The scene's Animator asks for the controller "Kid" by name, so the source is registered
        // before load(); that is why the base is told not to load at once.
        eng::AnimAssets::get()->addControllerSource("Kid", kKidController);
        load();
        oic = get<ObjectInteractionController>("Kid");
        // The journal is reached through a free function and is not a member of this fixture, so
        // it is emptied here to keep lines from earlier tests or from loading out of the counts.
        testing_support::journal().clear();
    }
    // Moves a thing and runs one frame, so that the aim has seen the new place before the test
    // goes on. Use setPosition alone when that frame must not happen.
    void put(const std::string& path, Vec3 at) {
        find(path)->setPosition(at);
        frames(1);
    }
    Vec3 tint() { return Vec3(get<eng::Image>("Canvas/Cross")->color); }
    bool rope() { return get<eng::LineRenderer>("Kid/Rope")->enabled(); }
    // Counts exact matches since the constructor cleared the journal, so a test can tell one
    // firing from several.
    int heard(const std::string& what) {
        int n = 0;
        for (const std::string& l : testing_support::journal()) n += l == "Log.SetText " + what;
        return n;
    }
    // Counts only listeners added by code. The PickUpObject call written in the scene is held
    // apart, in calls().
    size_t pickListeners() { return get<eng::Button>("Canvas/PickUp")->onClick.listenerCount(); }
    ObjectInteractionController* oic = nullptr;
};

TEST(ObjectInteraction, TheButtonAndTintFollowTheAimAndKeepTheFirstThing) {
    Aim s;
    s.frames(1);
    EXPECT_FALSE(s.active("Canvas/Act"));
    s.put("Crate", {0, 1, 0});
    EXPECT_TRUE(s.active("Canvas/Act"));
    EXPECT_EQ(s.tint(), Vec3(1, 0, 0));
    EXPECT_EQ(s.oic->interactableObject.get(), s.find("Crate"));
    // The ray runs along +Z at height 1 and the crate is one unit deep, so its near face is at z =
    // 0 - 0.5.
    EXPECT_LT(gap(s.oic->targetPosition, {0, 1, -0.5f}), 1e-3f);

    // Straight from one onto the other with no miss between: the point follows, the
    // thing to pull stays the first.
    s.find("Crate")->setPosition({20, 1, 0});
    // The crate was moved without a frame, so this single frame sees the aim already on the other
    // crate. Using put for both would give a frame with an empty aim and release the first one.
    s.put("Other", {0, 1, 4});
    EXPECT_TRUE(s.active("Canvas/Act"));
    EXPECT_LT(gap(s.oic->targetPosition, {0, 1, 3.5f}), 1e-3f);
    EXPECT_EQ(s.oic->interactableObject.get(), s.find("Crate"));

    s.put("Other", {-20, 1, 4});
    EXPECT_FALSE(s.active("Canvas/Act"));
    EXPECT_EQ(s.tint(), Vec3(1, 1, 1));
    s.put("Other", {0, 1, 4}); // after a miss the next thing is taken
    EXPECT_EQ(s.oic->interactableObject.get(), s.find("Other"));
}

TEST(ObjectInteraction, APressPullsTheThingToTheHandAndFlashesTheRopeForAFrame) {
    Aim s;
    // The kid now stands on the camera's line, in front of the crate. The aim still gets past it
    // because targetLayer 256 is 1 << 8, which selects layer 8 alone, and the kid's entry sets no
    // layer.
    s.find("Kid")->setPosition({0, 0, -1});
    s.put("Crate", {0, 1, 2.5f});
    // The hand at (0, 1, -1), the aimed point on the crate's near face (0, 1, 2): 3 m,
    // so 30 on 1 kg, spun about +X.
    s.oic->PressButton();
    EXPECT_TRUE(s.rope());
    EXPECT_LT(gap(s.get<eng::RigidBody>("Crate")->velocity(), {0, 0, -30}), 1e-3f);
    const Vec3 spin = s.get<eng::RigidBody>("Crate")->angularVelocity();
    // Only the axis and sign are checked: the offset to the hand is along -Z, and crossed with up
    // that gives +X.
    EXPECT_GT(spin.x, 0);
    EXPECT_NEAR(spin.y, 0, 1e-4);
    EXPECT_NEAR(spin.z, 0, 1e-4);
    EXPECT_TRUE(s.get<eng::AudioSource>("Kid/Sound")->playing);
    s.frames(1);
    EXPECT_FALSE(s.rope());
}

TEST(ObjectInteraction, ThePressTurnsTheKidAboutTheVerticalToFaceThePull) {
    Aim s;
    s.put("Crate", {0, 1, 0});
    // Written after put's frame and used before another one, since the aim sets this point again
    // as frames run.
    s.oic->targetPosition = {5, 6, -5}; // up and to the kid's right
    s.oic->PressButton();
    // From the kid at (0,0,-5) the offset is (5,6,0). Dropping the height leaves +X; keeping it
    // would tip the kid back, with a forward of about (0.64, 0.77, 0).
    EXPECT_LT(gap(s.find("Kid")->forward(), {1, 0, 0}), 1e-4f);
}

TEST(ObjectInteraction, PullsOfThingsThatCannotBePulledMoveNothing) {
    struct Case {
        const char* what;
        bool characterPull;
    };
    for (const Case& c : {Case{"a wall", false}, Case{"a crate since destroyed", false}, Case{"nothing yet", false},
                          Case{"nothing yet", true}}) {
        Aim s;
        const std::string what = c.what;
        if (what == "a wall") {
            s.put("Wall", {0, 1, 0});
            // The aim accepts a collider without a body, so the press below really does meet a
            // target that has nothing to push.
            ASSERT_EQ(s.oic->interactableObject.get(), s.find("Wall"));
        } else if (what == "a crate since destroyed") {
            s.put("Crate", {0, 1, 0});
            s.find("Crate")->destroy();
            s.frames(1);
        }
        if (c.characterPull)
            s.oic->OnPressCharacterPull();
        else
            s.oic->PressButton();
        // The rope flashes on a press even when nothing gets pulled, and it must still go out a
        // frame later.
        EXPECT_EQ(s.rope(), !c.characterPull) << what; // the thief's pull has no rope
        EXPECT_EQ(s.heard("thief pulled"), c.characterPull ? 1 : 0);
        s.frames(1);
        EXPECT_FALSE(s.rope()) << what;
        // In the destroyed case there is no crate left to read. In the others it waits off to the
        // side and must not have moved.
        if (s.rt.find("Crate")) {
            EXPECT_EQ(s.get<eng::RigidBody>("Crate")->velocity(), Vec3(0)) << what;
        }
    }
}

TEST(ObjectInteraction, ItemListenersAddOnEachEntryAndClearOnLeaving) {
    Aim s;
    auto* bag = s.get<eng::Collider>("Bag");
    // The handlers are called directly, with the kid far from the bag, so the count depends on
    // these calls and not on physics contacts.
    s.oic->onTriggerEnter(*bag);
    s.oic->onTriggerEnter(*bag); // entered twice without leaving
    EXPECT_TRUE(s.active("Canvas/PickUp"));
    EXPECT_EQ(s.pickListeners(), 2u);
    s.oic->onTriggerExit(*bag);
    EXPECT_FALSE(s.active("Canvas/PickUp"));
    // One exit removes both listeners, so repeated entries cannot pile up across visits.
    EXPECT_EQ(s.pickListeners(), 0u);
    // The authored PickUpObject call stays on the button.
    EXPECT_EQ(s.get<eng::Button>("Canvas/PickUp")->onClick.calls().size(), 1u);
}

TEST(ObjectInteraction, WalkingToTheBagOffersThePickUpAndTheTapPicksItUpInTheFirstActivityOnly) {
    for (int activity : {0, 3}) {
        Aim s;
        game::PlayerPrefsManager::ActivityPref(activity);
        s.put("Kid", {0, 0, 30});
        s.frames(2); // the physics step that finds the contact
        ASSERT_TRUE(s.active("Canvas/PickUp"));
        ASSERT_EQ(s.pickListeners(), 1u);
        s.act("tap Canvas/PickUp");
        s.frames(3);
        // The pick animation plays in either activity; the checks after it are what differ. In
        // activity 0 the event fires once, the button hides and its listener goes. In activity 3
        // no event fires, and the button and its one listener stay.
        EXPECT_EQ(s.get<eng::Animator>("Kid/Model")->currentState(), "Pick");
        EXPECT_EQ(s.heard("picked up"), activity == 0 ? 1 : 0);
        EXPECT_EQ(s.active("Canvas/PickUp"), activity != 0);
        EXPECT_EQ(s.pickListeners(), activity == 0 ? 0u : 1u);
    }
}

TEST(ObjectInteraction, TheThiefButtonFollowsTheThiefInRange) {
    Aim s;
    s.put("Kid", {0, 0, 40});
    s.frames(2);
    EXPECT_TRUE(s.active("Canvas/Thief"));
    // Both triggers are plain boxes, so the tag alone decides which button is offered.
    EXPECT_FALSE(s.active("Canvas/PickUp"));
    s.put("Kid", {0, 0, -5});
    s.frames(2);
    EXPECT_FALSE(s.active("Canvas/Thief"));
}

TEST(ObjectInteraction, ThePunchPoseBoolHoldsForASecond) {
    Aim s;
    auto* anim = s.get<eng::Animator>("Kid/Model");
    s.oic->StartPunchAnimation();
    EXPECT_TRUE(anim->getBool("Punch"));
    // 0.95 s and then 1.05 s bracket the one-second hold with room for frame rounding.
    s.seconds(0.95);
    EXPECT_TRUE(anim->getBool("Punch"));
    s.seconds(0.1);
    EXPECT_FALSE(anim->getBool("Punch"));
}

TEST(ObjectInteraction, AKidOutOfPlayIgnoresTheHudsCalls) {
    Aim s;
    // Puts a crate in the aim first, so a press that was not ignored would have something to pull.
    s.put("Crate", {0, 1, 0});
    auto* anim = s.get<eng::Animator>("Kid/Model");
    // The first pass deactivates the whole object and the second disables only the component;
    // either one must silence the calls.
    for (bool switchedOff : {false, true}) {
        if (switchedOff)
            s.oic->setEnabled(false);
        else
            s.find("Kid")->setActive(false);
        s.oic->PressButton();
        s.oic->OnPressCharacterPull();
        s.oic->StartPunchAnimation();
        s.oic->PickUpObject();
        s.oic->PlayPickAnimation(nullptr);
        // No frame runs between the calls and these checks, so a rope flash could not have ended
        // unseen.
        EXPECT_EQ(s.get<eng::RigidBody>("Crate")->velocity(), Vec3(0));
        EXPECT_FALSE(s.rope());
        EXPECT_FALSE(anim->getBool("Punch"));
        EXPECT_EQ(s.heard("thief pulled") + s.heard("picked up"), 0);
        // Both switches are restored whichever was used, so the second pass starts with the kid
        // fully in play.
        s.find("Kid")->setActive(true);
        s.oic->setEnabled(true);
    }
}

} // namespace
