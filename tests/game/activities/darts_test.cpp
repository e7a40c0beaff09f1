// Darts: the board's scoring on a standard board, the pose blend, and one game played
// press by press on a small stall (board, rig with its camera, crosshair, dart prefab).
#include <gtest/gtest.h>

#include <cmath>

#include "ActivityTestSupport.h"
#include "engine/anim/AnimAssets.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "game/activities/DartgameController.h"
#include "support/SceneFixture.h"

namespace {

using game::DartgameController;
using Mode = DartgameController::Mode;
using Throw = DartgameController::ThrowNumber;
using testing_support::journal;

// A board of the usual proportions in millimetres, its bull at (1, 0, 5); the 5|20
// boundary at 351 degrees, 20|1 at 9, and so on round by 18.
DartgameController::ScoringValue standardBoard() {
    DartgameController::ScoringValue b;
    b.center = {1, 0, 5};
    b.BE2xRadius = 6.35f;
    b.BE1xRadius = 15.9f;
    b.min3X = 99;
    b.max3X = 107;
    b.min2X = 162;
    b.max2X = 170;
    float* angles[] = {&b.scoringAngles.angle20_1,  &b.scoringAngles.angle1_18, &b.scoringAngles.angle18_4,
                       &b.scoringAngles.angle4_13,  &b.scoringAngles.angle13_6, &b.scoringAngles.angle6_10,
                       &b.scoringAngles.angle10_15, &b.scoringAngles.angle15_2, &b.scoringAngles.angle2_17,
                       &b.scoringAngles.angle17_3,  &b.scoringAngles.angle3_19, &b.scoringAngles.angle19_7,
                       &b.scoringAngles.angle7_16,  &b.scoringAngles.angle16_8, &b.scoringAngles.angle8_11,
                       &b.scoringAngles.angle11_14, &b.scoringAngles.angle14_9, &b.scoringAngles.angle9_12,
                       &b.scoringAngles.angle12_5};
    for (int i = 0; i < 19; ++i) *angles[i] = 9.0f + 18.0f * static_cast<float>(i);
    b.scoringAngles.angle5_20 = 351;
    return b;
}

// The point `r` from the bull at `deg` clockwise from straight up (z is ignored).
eng::Vec3 at(const DartgameController::ScoringValue& b, float r, float deg) {
    const float a = glm::radians(deg);
    return b.center + eng::Vec3(r * std::sin(a), r * std::cos(a), 17);
}

TEST(Darts, DecodeScoreOnAStandardBoard) {
    const auto board = standardBoard();
    struct Case {
        float r, deg;
        int number, multiplier;
    };
    // Straight up keeps dx at 0 and dy at r exactly, so the ring edges are met exactly.
    const Case cases[] = {
        {0, 0, 25, 2},    {6.34f, 0, 25, 2},  {6.35f, 0, 25, 1}, {15.89f, 0, 25, 1}, {15.9f, 0, 20, 1},
        {99, 0, 20, 1},   {103, 0, 20, 3},    {107, 0, 20, 1},   {162, 0, 20, 1},    {166, 0, 20, 2},
        {170, 0, 20, 1},  {170.01f, 0, 0, 1}, {500, 90, 0, 1},   {50, 5, 20, 1},     {50, 355, 20, 1},
        {50, 352, 20, 1}, {50, 340, 5, 1},    {50, 350, 5, 1},   {50, 10, 1, 1},     {103, 90, 6, 3},
        {50, 180, 3, 1},  {166, 270, 11, 2},  {50, 290, 14, 1},  {50, 200, 19, 1},   {50, 315.5f, 12, 1},
    };
    for (const Case& c : cases) {
        const auto s = game::decodeScore(board, at(board, c.r, c.deg));
        EXPECT_EQ(s.Number, c.number) << "r " << c.r << " at " << c.deg;
        EXPECT_EQ(static_cast<int>(s.scoreMultiplier), c.multiplier) << "r " << c.r << " at " << c.deg;
        EXPECT_EQ(s.Points(), c.number * c.multiplier);
    }
}

TEST(Darts, ABoundaryAngleBelongsToTheSectorAfterIt) {
    const auto a = standardBoard().scoringAngles;
    struct Case {
        float deg;
        int number;
    };
    for (const Case& c : {Case{0, 20}, Case{8.999f, 20}, Case{9, 1}, Case{27, 18}, Case{332.99f, 12}, Case{333, 5},
                          Case{350.99f, 5}, Case{351, 20}, Case{359.99f, 20}})
        EXPECT_EQ(game::sectorNumber(c.deg, a), c.number) << c.deg;

    // A board measured with its 5|20 boundary at straight up: every angle from 12|5 on
    // is a 5, as the table reads without the wrap.
    DartgameController::ScoringAngles upright = a;
    upright.angle5_20 = 0;
    upright.angle12_5 = 342;
    EXPECT_EQ(game::sectorNumber(350, upright), 5);
    EXPECT_EQ(game::sectorNumber(341.9f, upright), 12);
}

TEST(Darts, PoseBlendSmoothsAndTakesTheShortWayRound) {
    EXPECT_FLOAT_EQ(DartgameController::smooth(0), 0);
    EXPECT_FLOAT_EQ(DartgameController::smooth(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(DartgameController::smooth(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(DartgameController::smooth(1), 1);

    const DartgameController::posRot from({0, 0, -20}, eng::eulerDegrees({0, 0, 0}));
    // The same turn written with the opposite sign must not swing the long way.
    const DartgameController::posRot to({2, 4, -10}, -eng::eulerDegrees({0, 90, 0}));
    const auto half = game::blendPose(from, to, 0.5f);
    EXPECT_NEAR(glm::distance(half.pos, eng::Vec3(1, 2, -15)), 0, 1e-5);
    EXPECT_NEAR(glm::length(half.rot), 1, 1e-5);
    EXPECT_NEAR(std::abs(glm::dot(half.rot, eng::eulerDegrees({0, 45, 0}))), 1, 1e-5);
    EXPECT_NEAR(glm::distance(game::blendPose(from, to, 3).pos, to.pos), 0, 1e-5) << "clamped to 1";
    EXPECT_NEAR(glm::distance(game::blendPose(from, to, -1).pos, from.pos), 0, 1e-5) << "clamped to 0";
}

// The stall stands at (10, 1, 30); its board is a box at its origin, the rig rests
// 20 m before it. With the sway stopped the crosshair's ray meets the board
// `distance` straight above the bull.
std::string stall(float distance) {
    return R"({"objects":[
      {"name":"Referee","components":[{"type":"Probe"}]},
      {"name":"Stall","position":[10,1,30],"children":[
        {"name":"Board","components":[{"type":"BoxCollider","size":[2,2,0.1]}]},
        {"name":"Rig","components":[{"type":"Camera"},
          {"type":"DartgameController","MainMotionSpeed":0,"MainMotionDistance":)" +
           std::to_string(distance) + R"(,
           "crosshair":"Canvas/Crosshair","P1ScoreTxt":"Canvas/P1","P2ScoreTxt":"Canvas/P2",
           "dartOffset":[0,0.2,-1],"dartAngle":[10,0,0],"dartPre":"Dart","transitionTime":0.5,
           "scoringValue":{"center":[0,0,0],"BE2xRadius":0.02,"BE1xRadius":0.05,"min3X":0.3,"max3X":0.33,
             "min2X":0.48,"max2X":0.51},
           "win":[{"target":"Referee","component":"Probe","call":"SetText","arg":"win"}],
           "lose":[{"target":"Referee","component":"Probe","call":"SetText","arg":"lose"}]}],
         "tag":"MainCamera"}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Crosshair","components":[{"type":"RectTransform","sizeDelta":[40,40]},{"type":"Image"}]},
        {"name":"P1","components":[{"type":"Text"}]},{"name":"P2","components":[{"type":"Text"}]}]}]})";
}

struct Stall : testing_support::SceneFixture {
    DartgameController* c = nullptr;
    explicit Stall(float distance = 0.315f)
        : SceneFixture(stall(distance), {.registerTypes = activity_test::registerWithProbes, .loadNow = false}) {
        eng::AnimAssets::get()->addClipSource("Throw", R"({"length":0.3,"curves":[]})");
        eng::AnimAssets::get()->addClipSource("Drop", R"({"length":0.5,"curves":[]})");
        addPrefab("Dart", R"({"root":{"name":"Dart","children":[{"name":"Body","components":[
            {"type":"ClipPlayer","clips":["Throw","Drop"],"playAutomatically":false}]}]}})");
        load();
        c = get<DartgameController>("Stall/Rig");
        journal().clear();
    }
    void press() {
        c->buttonPress();
        frames(1);
    }
    // Until the camera rests in the requested pose.
    void settle() {
        for (int i = 0; i < 200 && (c->current != c->last || c->current != c->mode); ++i) frames(1);
        ASSERT_EQ(c->current, c->mode);
        ASSERT_EQ(c->last, c->mode);
    }
    // One dart: aim, wait, throw, wait, back, wait.
    void dart() {
        press();
        settle();
        press();
        settle();
        press();
        settle();
    }
    eng::Vec3 rig() const { return rt.find("Stall/Rig")->position(); }
    std::vector<eng::SceneObject*> dartsInPlay() const {
        std::vector<eng::SceneObject*> out;
        for (const auto& ch : rt.find("Stall")->children())
            if (ch->name() == "Dart" && !ch->destroyQueued()) out.push_back(ch.get());
        return out;
    }
};

TEST(Darts, EachDartTakesThreePressesAndPressesDuringAMoveAreLost) {
    Stall s;
    ASSERT_NE(s.c, nullptr);
    EXPECT_NEAR(glm::distance(s.rig(), eng::Vec3(10, 1, 10)), 0, 1e-4) << "rests 20 m before the board";

    s.press(); // aim
    EXPECT_EQ(s.c->mode, Mode::MainMotion);
    s.frames(4);
    EXPECT_GT(s.c->progress, 0);
    s.press(); // mid-move: lost, not kept for later
    EXPECT_FALSE(s.c->ButtonPosh);
    s.settle();
    EXPECT_EQ(s.c->mode, Mode::MainMotion);
    EXPECT_TRUE(s.dartsInPlay().empty());
    EXPECT_NEAR(glm::distance(s.rig(), eng::Vec3(10, 1.315f, 10)), 0, 1e-4) << "the stopped sway's pose";

    s.press(); // throw: treble 20
    EXPECT_EQ(s.c->mode, Mode::Dart);
    EXPECT_EQ(s.c->P1Score, 60);
    EXPECT_EQ(s.c->throwNumber, Throw::t2);
    ASSERT_EQ(s.dartsInPlay().size(), 1u);
    eng::SceneObject* dart = s.dartsInPlay()[0];
    EXPECT_NEAR(glm::distance(dart->position(), eng::Vec3(10, 1.315f, 30 - 0.05f - 0.35f)), 0, 1e-3);
    EXPECT_TRUE(dart->getComponentInChildren<eng::ClipPlayer>()->isPlaying("Throw"));
    EXPECT_EQ(s.c->currentDart.get(), dart);
    s.frames(3);
    s.press(); // mid-move again
    EXPECT_EQ(s.c->mode, Mode::Dart);
    s.settle();
    EXPECT_NEAR(glm::distance(s.rig(), dart->position() + eng::Vec3(0, 0.2f, -1)), 0, 1e-3) << "the dart pose";
    EXPECT_NEAR(s.find("Stall/Rig")->eulerAngles().x, 10, 1e-2);
    s.frames(1);
    EXPECT_EQ(s.get<eng::Text>("Canvas/P1")->text, "60");
    EXPECT_EQ(s.get<eng::Text>("Canvas/P2")->text, "0");

    s.press(); // back to rest
    EXPECT_EQ(s.c->mode, Mode::Main);
    s.settle();
    EXPECT_NEAR(glm::distance(s.rig(), eng::Vec3(10, 1, 10)), 0, 1e-4);
    EXPECT_EQ(s.dartsInPlay().size(), 1u) << "darts stay on the board until the game is over";
}

TEST(Darts, AMissedThrowUsesNoDart) {
    Stall s(5); // the sway's pose looks past the board
    s.press();
    s.settle();
    s.press();
    EXPECT_EQ(s.c->mode, Mode::MainMotion);
    EXPECT_EQ(s.c->throwNumber, Throw::t1);
    EXPECT_TRUE(s.c->darts.empty());
    EXPECT_EQ(s.c->P1Score, 0);
}

TEST(Darts, TheSixthDartEndsTheGameAndTheDartsDropAtTheNextReturn) {
    struct Case {
        int before;
        const char* hook;
        bool logged;
    };
    // Five single 20s, then the total set to 40 or 39 before the sixth, another
    // single 20: 60 wins, 59 loses.
    for (const Case& c : {Case{40, "win", true}, Case{39, "lose", false}}) {
        Stall s(0.4f); // single 20
        eng::LogCapture log;
        for (int i = 0; i < 5; ++i) s.dart();
        EXPECT_EQ(s.c->throwNumber, Throw::t6);
        EXPECT_TRUE(journal().empty()) << "no verdict before the sixth";
        EXPECT_EQ(s.c->P1Score, 100);
        s.c->P1Score = c.before;
        s.press();
        s.settle();
        s.press();
        EXPECT_EQ(s.c->P1Score, c.before + 20);
        EXPECT_EQ(s.c->throwNumber, Throw::t1);
        EXPECT_TRUE(s.c->P1Turn);
        ASSERT_EQ(journal().size(), 1u);
        EXPECT_EQ(journal()[0], std::string("Referee.SetText ") + c.hook);
        EXPECT_EQ(log.contains("You win"), c.logged);
        EXPECT_EQ(s.dartsInPlay().size(), 6u);

        s.settle();
        s.press(); // the return after the game: every dart drops
        EXPECT_TRUE(s.c->darts.empty());
        for (eng::SceneObject* d : s.dartsInPlay())
            EXPECT_TRUE(d->getComponentInChildren<eng::ClipPlayer>()->isPlaying("Drop"));
        s.seconds(0.95);
        EXPECT_EQ(s.dartsInPlay().size(), 6u);
        s.seconds(0.1);
        EXPECT_TRUE(s.dartsInPlay().empty());
        EXPECT_EQ(s.c->currentDart.get(), nullptr);

        // The total carries into the next game.
        s.dart();
        EXPECT_EQ(s.c->P1Score, c.before + 40);
        EXPECT_EQ(s.c->throwNumber, Throw::t2);
    }
}

TEST(Darts, MissingReferencesAreSkipped) {
    // Nothing authored: the aim press is taken, the throw finds no camera and waits.
    testing_support::SceneFixture bare(R"({"objects":[{"name":"Rig","components":[
        {"type":"DartgameController","transitionTime":0.25}]}]})",
                                       {.registerTypes = activity_test::registerWithProbes});
    auto* c = bare.get<DartgameController>("Rig");
    c->buttonPress();
    bare.seconds(0.5);
    c->buttonPress();
    bare.frames(1);
    EXPECT_EQ(c->mode, Mode::MainMotion);
    EXPECT_EQ(c->throwNumber, Throw::t1);

    // A stall whose dart prefab cannot be made: the throw still counts, with no dart.
    eng::LogCapture log;
    testing_support::SceneFixture s(R"({"objects":[
      {"name":"Board","position":[0,0,1],"components":[{"type":"BoxCollider","size":[2,2,0.1]}]},
      {"name":"Rig","tag":"MainCamera","components":[{"type":"Camera"},
        {"type":"DartgameController","MainMotionDistance":0.1,"crosshair":"Canvas/Aim","dartPre":"NoSuchDart",
         "transitionTime":0.25,"scoringValue":{"min3X":0.5,"max3X":0.6,"min2X":0.8,"max2X":0.9}}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[{"name":"Aim"}]}]})",
                                    {.registerTypes = activity_test::registerWithProbes});
    c = s.get<DartgameController>("Rig");
    c->buttonPress();
    s.seconds(0.5);
    c->buttonPress();
    s.frames(1);
    EXPECT_EQ(c->mode, Mode::Dart);
    EXPECT_EQ(c->P1Score, 20);
    EXPECT_TRUE(c->darts.empty());
    EXPECT_EQ(c->currentDart.get(), nullptr);
    EXPECT_TRUE(log.contains("NoSuchDart"));
    s.seconds(0.5);
    c->buttonPress();
    s.frames(1);
    EXPECT_EQ(c->mode, Mode::Main);
}

} // namespace
