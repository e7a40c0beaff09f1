// The rides through the real runner, played by touch on their test scenes: the horse
// bought at the stables (with cash to spare, the exact price, and one short), ridden
// with RUN held and JUMP, a coin picked up on foot; the roller coaster ridden from RIDE
// to its end with the camera round its four views; the park's visitors walking their
// loops; and the gameplay scene holding it all idle.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using nlohmann::json;

// Each entry of `prefs` is a whole "Key=value" string and becomes its own --pref pair:
// {"Cash=300"} is passed on as --pref Cash=300. With no entries the run gets no extra arguments.
e2e::RunResult play(const std::string& scene, const std::string& name, const std::string& script, double seconds,
                    const std::vector<std::string>& prefs = {}) {
    std::vector<std::string> extra;
    for (const std::string& p : prefs) extra.insert(extra.end(), {"--pref", p});
    return e2e::playScene(scene, name, script, seconds, extra);
}

// Gives -1 when the dump's prefs hold no Cash, so a purse that was never stored can't be mistaken
// for one spent down to 0.
int storedCash(const json& dump) { return dump["prefs"].value("Cash", -1); }

std::string textOf(const json& dump, const std::string& path) {
    const json* t = e2e::findComponent(dump, path, "Text");
    return t ? (*t)["text"].get<std::string>() : "<none>";
}

struct Point {
    double x = 0, y = 0, z = 0;
};

// A missing object is placed at 1e9 on each axis, so a check that it stands close to some spot
// fails instead of crashing.
Point positionOf(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    if (!o) return {1e9, 1e9, 1e9};
    const json& p = (*o)["position"];
    return {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
}

// Distance over the ground only: the heights are ignored, which is why the tests check y on its
// own where a leap or a landing matters.
double across(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// ---- the stables -----------------------------------------------------------------------

const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kSelect = "Canvas/HorsePanel/Window/Select";
const std::string kRun = "Canvas/HUD/Controls/Horse/Run";
const std::string kJump = "Canvas/HUD/Controls/Horse/Jump";
const std::string kHorse = "Games/HorseRide/Horse";

// GO by the horse at 1 s, SELECT twice at 2 s: the opening takes 2 s more.
const std::string kBuy = "1.0 tap " + kGo + "\n2.0 tap " + kSelect + "\n2.3 tap " + kSelect + "\n";

// The horse's Animator bool "Run" as the dump has it (false when it is not there).
bool running(const json& dump) {
    // The parameters are a list of name and value entries, so the one called Run has to be
    // searched for. A horse with no Animator, or an Animator with no such entry, falls through to
    // false.
    if (const json* a = e2e::findComponent(dump, kHorse, "Animator"))
        for (const json& p : (*a)["parameters"])
            if (p["name"] == "Run") return p["value"].get<bool>();
    return false;
}

// The state the horse's base layer plays (or fades to).
std::string horseState(const json& dump) {
    // During a fade the layer still names the old state in "state" and the coming one in "next".
    // Preferring a non-empty "next" lets the leap test see "Gallop Jump" as soon as the fade
    // towards it begins.
    const json* a = e2e::findComponent(dump, kHorse, "Animator");
    if (!a || (*a)["layers"].empty()) return "<none>";
    const json& l = (*a)["layers"][0];
    return l["next"].get<std::string>().empty() ? l["state"].get<std::string>() : l["next"].get<std::string>();
}

// False covers both a Button that is not interactable and one that is not in the dump at all.
bool jumpUsable(const json& dump) {
    const json* b = e2e::findComponent(dump, kJump, "Button");
    return b && (*b)["interactable"].get<bool>();
}

// One run per amount of cash, around the price of 300. The checks come in opposite pairs driven by
// `buys`: a purchase brings the rider, the ride buttons and the start line, while a refusal leaves
// the offer and the walker in place and shows the reward panel.
TEST(RidesEndToEnd, TheHorseIsBoughtForItsPriceFromCashThatCoversIt) {
    struct Case {
        int cash;
        bool buys;
    };
    // 1000 ends at 700, 300 ends at exactly 0, and 299 stays 299, so a price test that used "more
    // than" in place of "at least" would fail on the middle case.
    for (const Case& c : {Case{1000, true}, Case{300, true}, Case{299, false}}) {
        SCOPED_TRACE(c.cash);
        // The last SELECT is at 2.3 s and the opening takes 2 s, so it is over by about 4.3 s and
        // a 6 s run sees the settled result. The cash in the name gives each case its own scratch
        // files.
        auto r =
            play("StablesTest", "stables-buy-" + std::to_string(c.cash), kBuy, 6, {"Cash=" + std::to_string(c.cash)});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const int left = c.buys ? c.cash - 300 : c.cash;
        EXPECT_EQ(storedCash(r.dump), left);
        EXPECT_EQ(textOf(r.dump, "Canvas/HUD/CashBar/Cash"), std::to_string(left));
        EXPECT_EQ(e2e::isActive(r.dump, "Canvas/RewardPanel"), !c.buys);
        EXPECT_EQ(e2e::isActive(r.dump, kHorse + "/Rider"), c.buys);
        EXPECT_EQ(e2e::isActive(r.dump, "Canvas/HUD/Controls/Horse"), c.buys) << "RUN and JUMP live";
        EXPECT_EQ(e2e::isActive(r.dump, "Games/HorseRide/Offer"), !c.buys) << "the offer's volume goes";
        EXPECT_EQ(e2e::isActive(r.dump, "Players/Boy"), !c.buys) << "the walker gives way to the rider";
        if (c.buys) {
            EXPECT_LT(across(positionOf(r.dump, kHorse), Point{76.5, 0, -92.3}), 0.01) << "on the start line";
            EXPECT_FALSE(e2e::isActive(r.dump, "Canvas/HorsePanel"));
            EXPECT_FALSE(jumpUsable(r.dump)) << "not before RUN";
        }
    }
}

// A dump shows the state at the end of its run, so the same script is played from the start
// several times and stopped at different moments: 4.9, 8.9, 9.45, 12 and 13 s. Changing a time in
// the script means moving these stops with it.
TEST(RidesEndToEnd, RunHeldGallopsAlongTheTrackAndJumpLeapsOnlyWhileRunning) {
    // Bought, then JUMP pressed standing (nothing), RUN held from 5 s for 5.5 s with JUMP
    // at 9 s, and RUN let go.
    const std::string script =
        kBuy + "4.5 tap " + kJump + "\n5.0 down " + kRun + "\n9.0 tap " + kJump + "\n10.5 up " + kRun + "\n";
    const Point start{76.5, 0, -92.3};

    // Stops 0.4 s after the JUMP tap at 4.5 s and just before RUN goes down at 5.0 s, so a leap
    // begun by that tap would still show in the height.
    auto standing = play("StablesTest", "stables-stand", script, 4.9, {"Cash=1000"});
    ASSERT_EQ(standing.exitCode, 0) << standing.output;
    EXPECT_LT(across(positionOf(standing.dump, kHorse), start), 0.01) << "JUMP without RUN does nothing";
    EXPECT_NEAR(positionOf(standing.dump, kHorse).y, 0.0, 1e-4);

    // Stops after 3.9 s of RUN and 0.1 s before the second JUMP, so the horse is galloping and has
    // not leapt.
    auto held = play("StablesTest", "stables-run", script, 8.9, {"Cash=1000"});
    ASSERT_EQ(held.exitCode, 0) << held.output;
    const Point ran = positionOf(held.dump, kHorse);
    EXPECT_TRUE(jumpUsable(held.dump)) << "while RUN is held";
    EXPECT_TRUE(running(held.dump));
    EXPECT_FALSE(running(standing.dump));
    // Along the south straight and into the east bend: well ahead, and on the centre
    // line (the bend's centre is 12.3 m inside it).
    EXPECT_GT(ran.x, start.x + 25);
    // The bend's centre is (96, -80). The straight runs at z = -92.3, which is 12.3 from -80, so
    // line and arc meet at x = 96 and that x decides which of the two checks applies.
    const double fromBendCentre = std::hypot(ran.x - 96.0, ran.z - (-80.0));
    if (ran.x > 96.0)
        EXPECT_NEAR(fromBendCentre, 12.3, 0.4);
    else
        EXPECT_NEAR(ran.z, -92.3, 0.4);
    const json* hooves = e2e::findComponent(held.dump, kHorse, "AudioSource");
    ASSERT_NE(hooves, nullptr);
    EXPECT_TRUE((*hooves)["clip"].is_string()) << "the hooves sounded";
    // The purchase leaves 1000 - 300 = 700, so anything above that was earned on the track.
    EXPECT_GT(storedCash(held.dump), 700) << "coins on the way";

    // 0.45 s after the tap at 9 s, while the horse is still in the air.
    auto leaping = play("StablesTest", "stables-leap", script, 9.45, {"Cash=1000"});
    ASSERT_EQ(leaping.exitCode, 0) << leaping.output;
    EXPECT_GT(positionOf(leaping.dump, kHorse).y, 0.8) << "Gallop Jump lifts it";
    EXPECT_EQ(horseState(leaping.dump), "Gallop Jump");

    // RUN is let go at 10.5 s, which leaves 1.5 s for the horse to land and stop.
    auto after = play("StablesTest", "stables-after", script, 12, {"Cash=1000"});
    ASSERT_EQ(after.exitCode, 0) << after.output;
    EXPECT_FALSE(jumpUsable(after.dump)) << "RUN let go";
    EXPECT_FALSE(running(after.dump));
    EXPECT_NEAR(positionOf(after.dump, kHorse).y, 0.0, 1e-3) << "landed";
    const Point stopped = positionOf(after.dump, kHorse);
    // The same script with one more second and no further input: a horse that was still rolling at
    // 12 s would be found somewhere else at 13 s.
    auto later = play("StablesTest", "stables-later", script, 13, {"Cash=1000"});
    EXPECT_LT(across(positionOf(later.dump, kHorse), stopped), 0.01) << "it stands once RUN is let go";
}

// No Cash pref is passed, so the purse starts at the game's own default, which the sums below take
// to be 500.
TEST(RidesEndToEnd, ACoinOnTheWayOutOfThePaddockPaysOnAFreshInstall) {
    const e2e::Place from = e2e::place("Stables/HorseSide"), to = e2e::place("Stables/PaddockPath");
    ASSERT_TRUE(e2e::isWay("Stables/HorseSide", "Stables/PaddockPath"));
    std::ostringstream s;
    const double dx = to.x - from.x, dz = to.z - from.z;
    // The stick is held from 1 s for the time the distance takes at walking speed, plus 0.2 s so
    // the player surely reaches the coin. The whole walk has to fit in the 3 s run.
    e2e::holdStick(s, 1.0, dx, dz, std::hypot(dx, dz) / e2e::kWalk + 0.2);
    auto r = play("StablesTest", "stables-coin", s.str(), 3);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The coin's worth is read from its prefab, so a change of value there does not need a change
    // here.
    const json prefab = [] {
        std::ifstream in(std::string(TOWNPLAY_SOURCE_DIR) + "/assets/prefabs/Coin.json");
        return json::parse(in, nullptr, false);
    }();
    int coinCash = 0;
    for (const json& c : prefab["root"]["components"])
        if (c["type"] == "PickupItem") coinCash = c["CoinsCash"].get<int>();
    // With a worth of 0 the cash checks would pass even if the pickup paid nothing.
    ASSERT_GT(coinCash, 0);
    EXPECT_EQ(storedCash(r.dump), 500 + coinCash);
    EXPECT_EQ(e2e::findObject(r.dump, "Games/PathCoin"), nullptr) << "the coin is gone";
    EXPECT_EQ(textOf(r.dump, "Canvas/HUD/CashBar/Cash"), std::to_string(500 + coinCash));
}

// ---- the roller coaster -----------------------------------------------------------------

const std::string kCoaster = "Games/Coaster";
const std::string kRide = "1.0 tap Canvas/HUD/Controls/Coaster/Ride\n";

// Taps at 3, 4, 5 and 6 s, one for each view, so the view index is back at 0 after the last.
std::string cameraTaps() {
    std::ostringstream s;
    for (int i = 0; i < 4; ++i) s << 3.0 + i << " tap Canvas/HUD/Controls/Coaster/Camera\n";
    return s.str();
}

// Two runs of one script, one stopped out on the track and one after the ride's end, and a third
// without input that shows where the car stands at rest.
TEST(RidesEndToEnd, TheCoasterRidesItsWholeRideWithTheCameraRoundItsViews) {
    const std::string script = kRide + cameraTaps();
    // The kid wears the hair stored for them (item 2), on the ride too.
    auto mid = play("CoasterTest", "coaster-mid", script, 30, {"hairpref=2", "Hairselected2=1"});
    ASSERT_EQ(mid.exitCode, 0) << mid.output;
    const json* ride = e2e::findComponent(mid.dump, kCoaster + "/Ride", "RollerCoster");
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ((*ride)["index"], 0) << "four taps: 1, 2, 3, 0";
    EXPECT_TRUE((*ride)["slidestart"].get<bool>());
    // RIDE is tapped at 1 s, so a 30 s run has 29 s of ride behind it.
    EXPECT_NEAR((*ride)["animtime"].get<double>(), 29, 0.1);
    EXPECT_FALSE(e2e::isActive(mid.dump, "Canvas/HUD/Controls/Coaster/Ride")) << "RIDE goes away";
    EXPECT_TRUE(e2e::isActive(mid.dump, kCoaster + "/RideCamera"));
    EXPECT_TRUE(e2e::isActive(mid.dump, kCoaster + "/Car/Riders"));
    EXPECT_TRUE(e2e::isActive(mid.dump, kCoaster + "/Car/Riders/Boy")) << "the chosen kid rides";
    const std::string head = kCoaster + "/Car/Riders/Boy/Hips/Spine/Head/";
    EXPECT_TRUE(e2e::isActive(mid.dump, head + "Hair2")) << "dressed as stored";
    EXPECT_FALSE(e2e::isActive(mid.dump, head + "Hair0"));
    EXPECT_FALSE(e2e::isActive(mid.dump, "Players/Boy")) << "and the walker waits";
    const json* sound = e2e::findComponent(mid.dump, kCoaster, "AudioSource");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE((*sound)["playing"].get<bool>());
    // The car's resting place is taken from a run in which nobody taps RIDE, so no track
    // coordinates are written here. The end of the ride is measured against it too.
    const Point station = positionOf(play("CoasterTest", "coaster-still", "", 2).dump, kCoaster + "/Car");
    EXPECT_GT(across(positionOf(mid.dump, kCoaster + "/Car"), station), 5) << "out on the track";
    EXPECT_FALSE(e2e::isActive(mid.dump, kCoaster + "/EndVolume")) << "not on the way out";
    EXPECT_EQ(e2e::logCount(mid.dump, "enter"), 0);
    EXPECT_GE(e2e::logCount(mid.dump, "enter1"), 1) << "a hill passed";

    // The ride begins at 1 s and lasts 76 s, so it ends at about 77 s. The remaining 4 s let the
    // celebration, the panel and the walker's return take place.
    auto end = play("CoasterTest", "coaster-end", script, 81);
    ASSERT_EQ(end.exitCode, 0) << end.output;
    // Looked up again because the earlier pointer refers to the other run's dump.
    ride = e2e::findComponent(end.dump, kCoaster + "/Ride", "RollerCoster");
    ASSERT_NE(ride, nullptr);
    // Compared exactly: the time must stop at 76 itself and not run past it by part of a frame.
    EXPECT_EQ((*ride)["animtime"].get<double>(), 76.0);
    EXPECT_EQ((*ride)["index"], 0);
    const json* bar = e2e::findComponent(end.dump, "Canvas/HUD/Controls/Coaster/Progress", "Slider");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ((*bar)["value"].get<double>(), 76.0);
    EXPECT_EQ(e2e::logCount(end.dump, "enter"), 1) << "the car came home once";
    // With two hills a lap, four passes mean at least two laps were driven.
    EXPECT_GE(e2e::logCount(end.dump, "enter1"), 4) << "two hills a lap";
    EXPECT_TRUE(e2e::isActive(end.dump, kCoaster + "/Celebration")) << "the ride's end shows";
    EXPECT_TRUE(e2e::isActive(end.dump, "Canvas/LevelCompletePanel"));
    EXPECT_FALSE(e2e::isActive(end.dump, kCoaster + "/Car/Riders"));
    EXPECT_TRUE(e2e::isActive(end.dump, "Players/Boy")) << "back on foot";
    const e2e::Place platform = e2e::place("AmusementPark/Platform");
    EXPECT_LT(across(positionOf(end.dump, "Players/Boy"), Point{platform.x, platform.y, platform.z}), 0.5);
    EXPECT_LT(across(positionOf(end.dump, kCoaster + "/Car"), station), 0.05) << "the car is home";
}

TEST(RidesEndToEnd, TheParksVisitorsWalkTheirLoopsRoundTheCarouselAndTheWheel) {
    struct Walk {
        const char* who;
        // World coordinates of the loop's middle, not relative to the park: AI1's (92, 68) is the
        // park's origin plus (10, 6).
        double cx, cz, radius;
        int markers;
    };
    // The park's origin is (82, 0, 62).
    const std::vector<Walk> walks = {{"AI1", 92, 68, 8, 6}, {"AI2", 57, 42, 7, 4}};
    std::vector<unsigned> reached(walks.size(), 0); // a bit for each marker seen switched on
    for (int t = 3; t <= 45; t += 3) {              // shorter than any stretch, so no marker is missed
        // Each moment is a fresh run from the start, so the fifteen dumps together sample one walk
        // from 3 to 45 s.
        auto r = play("CoasterTest", "visitors-" + std::to_string(t), "", t);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        for (size_t i = 0; i < walks.size(); ++i) {
            const Walk& w = walks[i];
            const std::string visitor = std::string("Games/ParkVisitors/") + w.who;
            const Point p = positionOf(r.dump, visitor);
            // The 2.5 m allows for a path that is not a true circle: AI1 may be up to 10.5 m from
            // its centre and AI2 up to 9.5 m.
            EXPECT_LT(std::hypot(p.x - w.cx, p.z - w.cz), w.radius + 2.5) << w.who << " at " << t << " s";
            for (int k = 0; k < w.markers; ++k)
                if (e2e::isActive(r.dump, visitor + "Walk/M" + std::to_string(k))) reached[i] |= 1u << k;
        }
    }
    // The expected mask has one bit per marker: 6 markers give 63 and 4 give 15. A marker that was
    // not seen on in any sample leaves its bit clear.
    for (size_t i = 0; i < walks.size(); ++i)
        EXPECT_EQ(reached[i], (1u << walks[i].markers) - 1) << walks[i].who << " went all the way round";
}

// ---- the gameplay scene ------------------------------------------------------------------

TEST(RidesEndToEnd, GamePlayHoldsTheRidesIdle) {
    // No input and no prefs: what is checked is the state the scene settles into by itself.
    auto r = play("GamePlay", "rides-gameplay", "", 3);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const auto& l : r.dump["log"]) EXPECT_NE(l["level"], "error") << l["text"];
    EXPECT_FALSE(e2e::isActive(r.dump, "Games/HorseRide/Offer"));
    EXPECT_FALSE(e2e::isActive(r.dump, "Games/HorseRide/Course"));
    EXPECT_FALSE(e2e::isActive(r.dump, kHorse + "/Rider"));
    const e2e::Place paddock = e2e::place("Stables/Horse");
    // Only the ground position counts, so the height given as 0 has no effect.
    EXPECT_LT(across(positionOf(r.dump, kHorse), Point{paddock.x, 0, paddock.z}), 0.01) << "eating in the paddock";
    EXPECT_FALSE(e2e::isActive(r.dump, kCoaster + "/Ride"));
    EXPECT_FALSE(e2e::isActive(r.dump, kCoaster + "/RideCamera"));
    // The car stays in view as part of the park, while the ride's button object and camera are
    // off.
    EXPECT_TRUE(e2e::isActive(r.dump, kCoaster + "/Car"));
    for (const char* hud : {"Canvas/HUD/Controls/Horse", "Canvas/HUD/Controls/Coaster", "Canvas/HorsePanel"})
        EXPECT_FALSE(e2e::isActive(r.dump, hud)) << hud;
    EXPECT_TRUE(e2e::isActive(r.dump, "Games/ParkVisitors/AI1"));
    EXPECT_TRUE(e2e::isActive(r.dump, "Games/ParkVisitors/AI2"));
}

} // namespace
