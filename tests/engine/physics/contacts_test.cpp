// Trigger and collision callbacks: order across steps, what callbacks may do to the
// contacts still pending, deactivation, layers, bodies made of several colliders.
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace eng;
using physics_test::ContactLog;
using physics_test::countOf;
using physics_test::journal;
using physics_test::PhysicsScene;

namespace {

using Lines = std::vector<std::string>;

// A kinematic "Hand" on a child of "Carrier"; only the carrier is ever moved.
struct CarriedHand {
    SceneObject* carrier;
    SceneObject* hand;
    CarriedHand(PhysicsScene& s, const Vec3& at) {
        carrier = &s.object("Carrier", at);
        hand = &s.box("Hand", at, Vec3(1), 1, false, carrier);
        // Kinematic, so neither gravity nor contacts move the hand and its place comes from the
        // carrier alone.
        hand->getComponent<RigidBody>()->setKinematic(true);
        // The carrier is logged too, so that a callback wrongly sent to the parent would show up
        // in the journal.
        s.log(*carrier);
        s.log(*hand);
    }
};

// What was heard in each step while the carrier is moved to each x in turn.
std::vector<Lines> walk(PhysicsScene& s, SceneObject& carrier, const std::vector<float>& xs) {
    std::vector<Lines> perStep;
    for (float x : xs) {
        // Cleared before the move, so each entry holds the lines of one step and nothing from the
        // setup or the step before.
        journal().clear();
        carrier.setPosition(Vec3(x, 0, 0));
        s.steps(1);
        perStep.push_back(journal());
    }
    return perStep;
}

TEST(PhysicsContacts, KinematicBodyMovedByItsParentEntersStaysAndExits) {
    PhysicsScene s;
    SceneObject& zone = s.box("Zone", Vec3(5, 0, 0), Vec3(2), 0, true); // x 4..6
    s.log(zone);
    CarriedHand h(s, Vec3(0));
    // The hand reaches 0.5 to each side. At 3 its right edge is at 3.5, short of the zone; at 4 it
    // is at 4.5 and enters. At 6 the left edge is at 5.5, still inside, and at 7 it is at 6.5, so
    // the exit comes there.
    std::vector<Lines> heard = walk(s, *h.carrier, {1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<Lines> expected = {
        {},
        {},
        {},
        {"Zone TriggerEnter Hand", "Hand TriggerEnter Zone"}, // the step the parent moved it in
        {"Zone TriggerStay Hand", "Hand TriggerStay Zone"},
        {"Zone TriggerStay Hand", "Hand TriggerStay Zone"},
        {"Zone TriggerExit Hand", "Hand TriggerExit Zone"},
        {},
    };
    EXPECT_EQ(heard, expected); // and the carrier, neither collider nor body, heard nothing
}

TEST(PhysicsContacts, CrossingIntoTheNextVolumeExitsTheFirstBeforeEnteringTheSecond) {
    PhysicsScene s;
    // The second volume joins first, so only the exits-first rule puts its enter last.
    SceneObject& second = s.box("Second", Vec3(7, 0, 0), Vec3(2), 0, true);
    SceneObject& first = s.box("First", Vec3(5, 0, 0), Vec3(2), 0, true);
    s.log(first);
    s.log(second);
    CarriedHand h(s, Vec3(0));
    // First covers x 4..6 and Second 6..8. At 4.6 the hand spans 4.1..5.1, in First only; at 7.4
    // it spans 6.9..7.9, in Second only. One step therefore holds both the exit and the enter.
    std::vector<Lines> heard = walk(s, *h.carrier, {4.6f, 7.4f});
    EXPECT_EQ(heard[1], (Lines{"First TriggerExit Hand", "Hand TriggerExit First", "Second TriggerEnter Hand",
                               "Hand TriggerEnter Second"}));
}

// Along a row of volumes the hand always touches two: every step one volume is left,
// one is entered and one stays, though as many pairs touch as the step before.
TEST(PhysicsContacts, SlidingAlongARowEachStepLeavesOneEntersOneAndStaysInOne) {
    PhysicsScene s;
    // The hand joins the world before the volumes, so its line leads in each pair; in the tests
    // above the zone joins first and leads instead.
    CarriedHand h(s, Vec3(-1, 0, 0));
    for (int i = 0; i < 6; ++i) s.log(s.box("V" + std::to_string(i), Vec3(i * 2.f, 0, 0), Vec3(2), 0, true));
    // Volume i covers 2i-1 to 2i+1, so each odd x puts the hand across the border of two volumes.
    // At 3 it spans 2.5..3.5 and touches V1 and V2. The last move goes back from 9 to 7, to check
    // the other direction.
    std::vector<Lines> heard = walk(s, *h.carrier, {1, 3, 5, 7, 9, 7});
    EXPECT_EQ(heard[0],
              (Lines{"Hand TriggerEnter V0", "V0 TriggerEnter Hand", "Hand TriggerEnter V1", "V1 TriggerEnter Hand"}));
    // At step k the hand stands at 2k+1, touching Vk and the volume after it. For k = 2 that is x
    // = 5: V1 is left, V3 entered and V2 kept. The exact list also fixes the order: exits, then
    // enters, then stays.
    for (int k = 1; k < 5; ++k) {
        std::string left = "V" + std::to_string(k - 1), kept = "V" + std::to_string(k),
                    next = "V" + std::to_string(k + 1);
        EXPECT_EQ(heard[k],
                  (Lines{"Hand TriggerExit " + left, left + " TriggerExit Hand", "Hand TriggerEnter " + next,
                         next + " TriggerEnter Hand", "Hand TriggerStay " + kept, kept + " TriggerStay Hand"}))
            << "step " << k;
    }
    EXPECT_EQ(heard[5], (Lines{"Hand TriggerExit V5", "V5 TriggerExit Hand", "Hand TriggerEnter V3",
                               "V3 TriggerEnter Hand", "Hand TriggerStay V4", "V4 TriggerStay Hand"}));
}

TEST(PhysicsContacts, StayEveryStepWhileRestingEvenAsleep) {
    PhysicsScene s;
    SceneObject& floor = s.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SceneObject& crate = s.box("Crate", Vec3(0, 0.6f, 0), Vec3(1), 1);
    s.log(floor);
    s.log(crate);
    // The crate starts 0.1 above the floor, and these steps let it land and settle, so that the
    // loop below sees nothing but stays.
    s.steps(20);
    ASSERT_EQ(countOf("Crate CollisionEnter Floor"), 1);
    for (int i = 0; i < 200; ++i) {
        journal().clear();
        s.steps(1);
        ASSERT_EQ(journal(), (Lines{"Floor CollisionStay Crate", "Crate CollisionStay Floor"})) << "step " << i;
    }
    // Proves that the loop reached the sleeping state; without this check the stays might all have
    // come from a body that was still awake.
    EXPECT_TRUE(crate.getComponent<RigidBody>()->isSleeping());
}

// Contacts are kept while nobody listens: a listener that comes late, here one that
// only inherits its callbacks, hears the contact going on and then ending.
struct LateLog : ContactLog {};

TEST(PhysicsContacts, ListenerAddedDuringAContactHearsStaysThenTheExit) {
    PhysicsScene s;
    SceneObject& floor = s.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SceneObject& crate = s.box("Crate", Vec3(0, 0.6f, 0), Vec3(1), 1);
    SceneObject& zone = s.box("Zone", Vec3(0, 0.5f, 0), Vec3(3), 0, true);
    s.steps(20);
    // The crate has landed inside the zone by now, but no object has a log, so those enters went
    // unheard.
    EXPECT_TRUE(journal().empty());
    crate.addComponent<LateLog>();
    s.log(zone);
    s.steps(1);
    // The floor has no log yet, so its side of the collision is missing, while crate and zone both
    // report. The late listeners get stays, not a belated enter.
    EXPECT_EQ(journal(), (Lines{"Crate CollisionStay Floor", "Crate TriggerStay Zone", "Zone TriggerStay Crate"}));
    journal().clear();
    floor.addComponent<LateLog>();
    // At y = 10 the crate is clear of both the floor and the zone, whose top is at y = 2. The
    // floor's log, added just before, hears an exit without having heard an enter or a stay.
    crate.setPosition(Vec3(0, 10, 0));
    s.steps(2);
    for (const char* line :
         {"Floor CollisionExit Crate", "Crate CollisionExit Floor", "Zone TriggerExit Crate", "Crate TriggerExit Zone"})
        EXPECT_EQ(countOf(line), 1) << line;
    for (const std::string& line : journal()) EXPECT_EQ(line.find("Enter"), std::string::npos) << line;
}

TEST(PhysicsContacts, CollisionCarriesTheOtherSidePointsAndNormals) {
    PhysicsScene s;
    SceneObject& floor = s.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SceneObject& crate = s.box("Crate", Vec3(2, 0.6f, 3), Vec3(1), 1);
    ContactLog& floorLog = s.log(floor);
    ContactLog& crateLog = s.log(crate);
    s.steps(30);
    ASSERT_GE(crateLog.lastContacts.size(), 3u); // a face resting on a face
    // The crate's bottom face spans x 1.5..2.5 and z 2.5..3.5 at y = 0, so a point may lie up to
    // 0.5 from the centre on either axis; the extra 0.01 is tolerance.
    for (const ContactPoint& p : crateLog.lastContacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3f); // from the floor towards the crate
        EXPECT_NEAR(p.point.y, 0, 0.02f);
        EXPECT_NEAR(p.point.x, 2, 0.51f);
        EXPECT_NEAR(p.point.z, 3, 0.51f);
    }
    // Both sides get the same number of points, but each sees the normals from its own side: up
    // for the crate, down for the floor.
    ASSERT_EQ(floorLog.lastContacts.size(), crateLog.lastContacts.size());
    for (const ContactPoint& p : floorLog.lastContacts) EXPECT_NEAR(p.normal.y, -1, 1e-3f);
    // The floor is a collider without a body, so the crate is told of no other body; the floor is
    // told of the crate's.
    EXPECT_EQ(crateLog.lastOtherBody, nullptr);
    EXPECT_EQ(floorLog.lastOtherBody, crate.getComponent<RigidBody>());

    journal().clear();
    crate.setPosition(Vec3(2, 5, 3));
    s.steps(1);
    EXPECT_EQ(journal(), (Lines{"Floor CollisionExit Crate", "Crate CollisionExit Floor"}));
    // An exit comes with no contact points, so a listener can't look there for where the touch
    // was.
    EXPECT_TRUE(crateLog.lastContacts.empty());
}

// ---- leaving the world ---------------------------------------------------------------

struct LeaveCase {
    const char* name;
    // Both functions take the zone and the ball, so that a case may act on either side; back has
    // to undo what leave did. Plain function pointers mean the lambdas in the table can't capture
    // anything.
    void (*leave)(SceneObject& zone, SceneObject& ball);
    void (*back)(SceneObject& zone, SceneObject& ball);
};

class PhysicsContactsLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(PhysicsContactsLeave, NoExitOnLeavingAndEnterOnComingBack) {
    const LeaveCase& c = GetParam();
    PhysicsScene s;
    SceneObject& zone = s.box("Zone", Vec3(0), Vec3(4), 0, true);
    SceneObject& ball = s.ball("Ball", Vec3(0), 0.5f);
    ball.getComponent<RigidBody>()->setKinematic(true);
    s.log(zone);
    s.log(ball);
    s.steps(3);
    // Three steps give one enter and then two stays, so the contact is well under way before it is
    // broken.
    ASSERT_EQ(countOf("Zone TriggerStay Ball"), 2);
    c.leave(zone, ball);
    journal().clear();
    s.steps(3);
    EXPECT_EQ(journal(), Lines{});
    c.back(zone, ball);
    // The two still overlap, but leaving has ended the old contact, so the first step back brings
    // an enter and not a stay.
    s.steps(1);
    EXPECT_THAT(journal(), ::testing::UnorderedElementsAre("Zone TriggerEnter Ball", "Ball TriggerEnter Zone"));
}

// Each side leaves in two ways. With only a collider disabled, its object and log remain active,
// so the silence there does not come from a listener that was switched off.
const LeaveCase kLeaves[] = {
    {"DeactivateTheEnteringObject", [](SceneObject&, SceneObject& b) { b.setActive(false); },
     [](SceneObject&, SceneObject& b) { b.setActive(true); }},
    {"DisableTheEnteringCollider", [](SceneObject&, SceneObject& b) { b.getComponent<Collider>()->setEnabled(false); },
     [](SceneObject&, SceneObject& b) { b.getComponent<Collider>()->setEnabled(true); }},
    {"DeactivateTheVolume", [](SceneObject& z, SceneObject&) { z.setActive(false); },
     [](SceneObject& z, SceneObject&) { z.setActive(true); }},
    {"DisableTheVolumeCollider", [](SceneObject& z, SceneObject&) { z.getComponent<Collider>()->setEnabled(false); },
     [](SceneObject& z, SceneObject&) { z.getComponent<Collider>()->setEnabled(true); }},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsContactsLeave, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what a callback may do ----------------------------------------------------------

struct ReactCase {
    const char* name;
    ContactLog::React react;
    Lines firstStep;
};

class PhysicsContactsReact : public ::testing::TestWithParam<ReactCase> {};

TEST_P(PhysicsContactsReact, PendingContactsOfTheStepFollowWhatTheCallbackDid) {
    const ReactCase& c = GetParam();
    PhysicsScene s;
    SceneObject& zone = s.box("Zone", Vec3(0), Vec3(4), 0, true);
    // The reaction has to be set before the step, since the zone's first enter is the only one it
    // answers.
    s.log(zone).onFirstEnter = c.react;
    // Both balls sit at the same spot and both are logged, yet the expected lists hold no line
    // between them: the two kinematic bodies make no contact with each other.
    for (const char* name : {"A", "B"}) {
        SceneObject& b = s.ball(name, Vec3(0), 0.5f);
        b.getComponent<RigidBody>()->setKinematic(true);
        s.log(b);
    }
    s.steps(1); // both enter in this step
    // When the zone switches itself off on hearing A, two things are dropped: A's own line about
    // the zone and the whole pair with B.
    EXPECT_EQ(journal(), c.firstStep);
    journal().clear();
    s.steps(3);
    EXPECT_EQ(journal(), Lines{}); // and no exit follows
}

const ReactCase kReacts[] = {
    {"DisableOwnCollider", ContactLog::React::DisableCollider, {"Zone TriggerEnter A"}},
    {"DeactivateOwnObject", ContactLog::React::DeactivateObject, {"Zone TriggerEnter A"}},
    // Destroying waits for the end of the frame: the step's contacts still arrive.
    {"DestroyOwnObject",
     ContactLog::React::DestroyObject,
     {"Zone TriggerEnter A", "A TriggerEnter Zone", "Zone TriggerEnter B", "B TriggerEnter Zone"}},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsContactsReact, ::testing::ValuesIn(kReacts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- who makes contacts --------------------------------------------------------------

struct LayerCase {
    const char* name;
    bool collide;
};

class PhysicsContactsLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(PhysicsContactsLayers, TheMatrixDecidesForSolidsAndTriggers) {
    const LayerCase& c = GetParam();
    PhysicsScene s;
    // Floor and zone share layer 9 and the crate is on layer 8, so this one entry of the matrix
    // decides about both the solid and the trigger.
    s.world().setLayersCollide(8, 9, c.collide);
    SceneObject& floor = s.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SceneObject& zone = s.box("Zone", Vec3(0, 2, 0), Vec3(4, 1, 4), 0, true);
    floor.setLayer(9);
    zone.setLayer(9);
    SceneObject& crate = s.box("Crate", Vec3(0, 4, 0), Vec3(1), 1);
    crate.setLayer(8);
    s.log(crate);
    // The crate falls from y = 4 through the zone at 1.5..2.5 towards the floor's top at 0, so it
    // has to pass the trigger before it can land.
    s.steps(100);
    if (c.collide) {
        // Half the crate's height above the floor: the solid stopped it and the trigger did not.
        EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
        EXPECT_EQ(countOf("Crate TriggerEnter Zone"), 1);
        EXPECT_EQ(countOf("Crate CollisionEnter Floor"), 1);
    } else {
        // With the pair ignored the crate falls through the floor too, and its empty journal shows
        // that it passed the zone unnoticed.
        EXPECT_LT(crate.position().y, -5.f);
        EXPECT_EQ(journal(), Lines{});
    }
}

const LayerCase kLayerCases[] = {{"Collide", true}, {"Ignore", false}};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsContactsLayers, ::testing::ValuesIn(kLayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsContacts, LayersThatCollideAgainMeetWhatTheyAlreadyOverlap) {
    PhysicsScene s;
    s.world().setLayersCollide(8, 9, false);
    SceneObject& zone = s.box("Zone", Vec3(0), Vec3(4), 0, true);
    zone.setLayer(9);
    SceneObject& ball = s.ball("Ball", Vec3(0), 0.5f);
    ball.getComponent<RigidBody>()->setKinematic(true);
    ball.setLayer(8);
    s.log(zone);
    s.steps(3);
    EXPECT_EQ(journal(), Lines{});
    s.world().setLayersCollide(8, 9, true);
    // Nothing has moved since the silent steps, so the enter comes from the change of the matrix
    // alone.
    s.steps(1);
    EXPECT_EQ(journal(), Lines{"Zone TriggerEnter Ball"});
    // The layers are given in the other order than above: the matrix is symmetric, so either order
    // sets the same pair.
    s.world().setLayersCollide(9, 8, false);
    journal().clear();
    s.steps(2);
    EXPECT_EQ(journal(), Lines{"Zone TriggerExit Ball"}); // the matrix ended it: an exit, not a leave
}

TEST(PhysicsContacts, ChildTriggerOfABodyReportsToItselfAndTheBody) {
    PhysicsScene s;
    SceneObject& zone = s.box("Zone", Vec3(1.5f, 0, 0), Vec3(1), 0, true);
    SceneObject& player = s.object("Player", Vec3(0));
    auto* rb = player.addComponent<RigidBody>();
    rb->setUseGravity(false);
    player.addComponent<CapsuleCollider>()->setRadius(0.4f);
    // The fist has no body of its own and belongs to the player's. It spans x 0.75..1.25 and
    // reaches into the zone, which starts at 1, while the player's capsule ends at 0.4. What the
    // player hears can thus only come through the fist.
    SceneObject& fist = s.box("Fist", Vec3(1, 0, 0), Vec3(0.5f), 0, true, &player);
    s.log(zone);
    s.log(player);
    s.log(fist);
    s.steps(1);
    // The zone hears once, naming the fist and not the player, while the other side hears twice:
    // first the collider's object, then the object with the body.
    EXPECT_EQ(journal(), (Lines{"Zone TriggerEnter Fist", "Fist TriggerEnter Zone", "Player TriggerEnter Zone"}));
    EXPECT_EQ(fist.getComponent<Collider>()->attachedBody(), rb);
    // The fist moves with the player, and never touches the player itself.
    journal().clear();
    player.setPosition(Vec3(0, 5, 0));
    s.steps(1);
    EXPECT_EQ(journal(), (Lines{"Zone TriggerExit Fist", "Fist TriggerExit Zone", "Player TriggerExit Zone"}));
}

TEST(PhysicsContacts, SameSceneSameCallbacksInJoiningOrder) {
    auto run = [] {
        PhysicsScene s;
        SceneObject& floor = s.box("Floor", Vec3(0, -0.5f, 0), Vec3(30, 1, 30));
        s.log(floor);
        for (int i = 0; i < 3; ++i) {
            SceneObject& z = s.box("Zone" + std::to_string(i), Vec3(i * 3.f, 2, 0), Vec3(2, 1, 2), 0, true);
            s.log(z);
        }
        for (int i = 0; i < 6; ++i) {
            // Balls i and i + 3 share a zone, 0.7 apart in z; with a radius of 0.3 that leaves a
            // gap of 0.1, so they fall side by side without touching. All start at the same height
            // and so reach the zones in the same step.
            SceneObject& b = s.ball("Ball" + std::to_string(i), Vec3((i % 3) * 3.f, 4, (i / 3) * 0.7f), 0.3f);
            s.log(b);
        }
        s.steps(150);
        // Returned by value, so the first run's lines are kept when the second scene writes its
        // own.
        return journal();
    };
    Lines first = run();
    Lines second = run();
    EXPECT_EQ(first, second);
    ASSERT_GE(first.size(), 12u);
    // All six enter in one step, in the order their colliders joined the world.
    const Lines firstStep = {"Zone0 TriggerEnter Ball0", "Ball0 TriggerEnter Zone0", "Zone0 TriggerEnter Ball3",
                             "Ball3 TriggerEnter Zone0", "Zone1 TriggerEnter Ball1", "Ball1 TriggerEnter Zone1",
                             "Zone1 TriggerEnter Ball4", "Ball4 TriggerEnter Zone1", "Zone2 TriggerEnter Ball2",
                             "Ball2 TriggerEnter Zone2", "Zone2 TriggerEnter Ball5", "Ball5 TriggerEnter Zone2"};
    // Six pairs with two lines each make twelve. Pairs are ordered by zone and then by ball, so
    // Ball3 comes before Ball1 because it shares Zone0.
    EXPECT_EQ(Lines(first.begin(), first.begin() + 12), firstStep);
}

TEST(PhysicsContacts, TimeScaleZeroRunsNoStep) {
    PhysicsScene s;
    SceneObject& floor = s.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SceneObject& crate = s.box("Crate", Vec3(0, 0.55f, 0), Vec3(1), 1);
    SceneObject& ball = s.ball("Ball", Vec3(5, 5, 0), 0.5f);
    s.log(floor);
    // After these steps the crate rests on the floor and the ball is still falling, which the
    // checks after the pause rely on.
    s.steps(30);
    Time::setTimeScale(0);
    journal().clear();
    Vec3 crateAt = crate.position(), ballAt = ball.position();
    // Frames are run here and not steps, since the point is that time passes without a step being
    // made. The positions must then match exactly, with no tolerance.
    for (int i = 0; i < 20; ++i) s.rt.frame(1.0f / 60.0f);
    EXPECT_EQ(journal(), Lines{});
    EXPECT_EQ(ball.position(), ballAt);
    EXPECT_EQ(crate.position(), crateAt);
    Time::setTimeScale(1);
    s.steps(1);
    // The contact outlives the pause: the first step after it brings a stay, not a new enter. Only
    // the floor is logged, hence the single line.
    EXPECT_EQ(journal(), Lines{"Floor CollisionStay Crate"});
    EXPECT_LT(ball.position().y, ballAt.y);
}

} // namespace
