// Activity 5 played from the level selection, by touch, through its game: into the
// stables, GO by the horse and SELECT to buy a ride, then one lap of the race track with
// RUN held and JUMP tapped before each of its four hurdles, through the checkpoints and
// the coins. No hurdle knocked wins the race, one knocked is second: both complete the
// activity. RUN held with no JUMP knocks the first three and loses at once. Short of
// the ride's price, SELECT opens the reward panel and nothing is bought.
//
// The task panel holds the world still until it is closed at 12 s, so the route and the
// ride are timed from there. The gallop and the leap both cover 8.3 m a second; a JUMP
// is tapped about half a leap (3.75 m) before its hurdle, and the hurdles stand 9, 67,
// 85 and 139 m along the track from the start line, where the race ends 149 m on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using e2e::go;
using e2e::isActive;
using e2e::outcomes;
using e2e::pref;
using e2e::tap;
using e2e::wait;
using nlohmann::json;

constexpr const char* kDt = "0.033";
constexpr double kCloseTaskAt = 12;
constexpr int kStartCash = 500; // a fresh install's
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kSelect = "Canvas/HorsePanel/Window/Select";
const std::string kRun = "Canvas/HUD/Controls/Horse/Run";
const std::string kJump = "Canvas/HUD/Controls/Horse/Jump";
const std::string kRide = "Games/HorseRide";
const std::string kActivity = "Activities/Activity5";

// JUMP taps, in seconds after RUN goes down, one for each hurdle in the order met.
const std::vector<double> kJumps = {0.75, 7.75, 10.0, 16.5};
// RUN goes down this long after SELECT's tap: the ride's opening takes 2 s.
constexpr double kRunAfterSelect = 2.2;

bool shownItself(const json& dump, const std::string& path) {
    const json* o = e2e::findObject(dump, path);
    return o && (*o)["activeSelf"].get<bool>();
}

// The race's hearts still standing (each heart's own switch: the row itself goes away
// with the ride).
int heartsLeft(const json& dump) {
    int n = 0;
    for (int i = 1; i <= 3; ++i) n += shownItself(dump, "Canvas/HUD/Hearts/Heart" + std::to_string(i));
    return n;
}

// The course's coins and what each pays, from the ride's prefab.
struct Coins {
    int count = 0, cash = 0;
};

const Coins& courseCoins() {
    static const Coins c = [] {
        Coins out;
        std::ifstream in(std::string(TOWNPLAY_SOURCE_DIR) + "/assets/prefabs/Coin.json");
        const json coin = json::parse(in, nullptr, false);
        for (const json& comp : coin["root"]["components"])
            if (comp["type"] == "PickupItem") out.cash = comp["CoinsCash"].get<int>();
        std::ifstream rin(std::string(TOWNPLAY_SOURCE_DIR) + "/assets/prefabs/HorseRide.json");
        const json ride = json::parse(rin, nullptr, false);
        for (const json& part : ride["root"]["children"])
            if (part["name"] == "Course")
                for (const json& group : part["children"])
                    if (group["name"] == "Coins") out.count = static_cast<int>(group["children"].size());
        return out;
    }();
    return c;
}

// Coins picked up on the ride: those gone from the course.
int coinsTaken(const json& dump) {
    int n = 0;
    for (int i = 0; i < courseCoins().count; ++i)
        n += e2e::findObject(dump, kRide + "/Course/Coins/Coin" + std::to_string(i)) == nullptr;
    return n;
}

using e2e::Played;

// The level button and Play, the task panel closed, the walk into the stables and up to
// the horse, GO and SELECT; RUN held from then on with `jumps` tapped. Returns when RUN
// goes down.
double toTheRace(std::ostringstream& s, const std::vector<double>& jumps) {
    s << "0.5 tap Canvas/Levels/Level5/Button\n0.8 tap Canvas/Play\n"
      << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    const double t = e2e::writeRoute(s, "Roads/SouthRoad",
                                     {go("Roads/SouthCrossing"), go("Stables/Entrance"), go("Stables/PaddockPath"),
                                      go("Stables/HorseSide"), tap(kGo), wait(0.5), tap(kSelect)},
                                     kCloseTaskAt + 0.3, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    const double run = t - 0.3 + kRunAfterSelect;
    s << run << " down " << kRun << "\n";
    for (double j : jumps) s << run + j << " tap " << kJump << "\n";
    return run;
}

Played play(const std::string& name, const std::vector<double>& jumps, double secondsAfterRun,
            const std::vector<std::string>& prefs = {}) {
    std::ostringstream s;
    const double run = toTheRace(s, jumps);
    auto dir = e2e::scratchDir("act5-" + name);
    std::ofstream(dir / "play.input") << s.str();
    std::vector<std::string> args =
        e2e::scriptedRun(kDt, run + secondsAfterRun, 3, dir / "p.sqlite", dir / "play.input");
    for (const std::string& kv : prefs) args.insert(args.end(), {"--pref", kv});
    for (const char* kv : {"UnlockedLevel=5", "CurrentCharacter=1", "Removeads=1"})
        args.insert(args.end(), {"--pref", kv});
    args.insert(args.end(), {"--scene", "LevelSelection"});
    Played out;
    out.r = e2e::runGame(args, dir / "dump.json");
    out.script = s.str();
    return out;
}

int ridePrice() {
    std::ifstream in(std::string(TOWNPLAY_SOURCE_DIR) + "/assets/prefabs/HorseRide.json");
    const json ride = json::parse(in, nullptr, false);
    for (const json& part : ride["root"]["children"])
        if (part["name"] == "Offer")
            for (const json& c : part["components"])
                if (c["type"] == "HorseRiding") return c["ridePrice"].get<int>();
    return -1;
}

// After the race, won or lost: the ride bought and over, the kid back on foot with the
// walking controls, the horse reined in, the finish spent, the ride's controls away.
void expectRideOver(const json& d) {
    EXPECT_FALSE(isActive(d, kRide + "/Offer")) << "bought: the offer is gone";
    EXPECT_TRUE(isActive(d, "Players/Girl")) << "off the horse";
    EXPECT_TRUE(isActive(d, "Canvas/HUD/Controls/Joystick"));
    EXPECT_FALSE(isActive(d, "Canvas/HUD/Controls/Horse"));
    EXPECT_FALSE(isActive(d, "Canvas/HUD/Hearts"));
    EXPECT_FALSE(isActive(d, kRide + "/Horse/RideCamera"));
    EXPECT_FALSE(isActive(d, kRide + "/Course/Finish"));
    const json* rein = e2e::findComponent(d, kRide + "/Horse", "TrackRein");
    ASSERT_NE(rein, nullptr);
    EXPECT_FALSE((*rein)["enabled"].get<bool>());
    EXPECT_GT(coinsTaken(d), 0) << "coins on the way round";
}

// The race won or placed: the win panel alone, the next activity unlocked, the ride's
// price paid and the coins and the 1000 taken in, one cleared event.
void expectWon(const Played& w, int hearts) {
    const json& d = w.r.dump;
    ASSERT_EQ(w.r.exitCode, 0) << w.why();
    ASSERT_EQ(d["scene"], "GamePlay") << w.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelCompletePanel")) << w.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), 6);
    EXPECT_EQ(pref(d, "Cash", -1), kStartCash + 1000 + coinsTaken(d) * courseCoins().cash - ridePrice());
    EXPECT_EQ(outcomes(d, ":cleared"), 1) << d["analytics"].dump();
    EXPECT_EQ(outcomes(d, ":failed"), 0);
    EXPECT_EQ(heartsLeft(d), hearts) << "the race's result";
    expectRideOver(d);
}

TEST(StablesRace, EveryHurdleJumpedWinsTheRace) {
    ASSERT_GT(ridePrice(), 0);
    EXPECT_LT(ridePrice(), 5500) << "affordable from a fresh install with the wins before it";
    const Played w = play("won", kJumps, 30);
    expectWon(w, 3);
    EXPECT_EQ(coinsTaken(w.r.dump), courseCoins().count) << "every coin lies on the horse's line";
}

// The first hurdle knocked: second place, which completes the activity too.
TEST(StablesRace, OneHurdleKnockedFinishesSecondAndStillCompletes) {
    const Played w = play("second", {kJumps.begin() + 1, kJumps.end()}, 30);
    expectWon(w, 2);
    EXPECT_FALSE(shownItself(w.r.dump, "Canvas/HUD/Hearts/Heart1")) << "the first heart went";
}

// RUN held and never a JUMP: the third hurdle knocked ends the race lost, at once; the
// lose panel comes once, and the run goes on well past where the finish would have
// been with nothing more happening.
TEST(StablesRace, TheThirdHurdleKnockedLosesTheActivityOnce) {
    const Played l = play("lost", {}, 40);
    const json& d = l.r.dump;
    ASSERT_EQ(l.r.exitCode, 0) << l.why();
    ASSERT_EQ(d["scene"], "GamePlay") << l.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelFailPanel")) << l.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelCompletePanel"));
    EXPECT_EQ(outcomes(d, ":failed"), 1) << d["analytics"].dump();
    EXPECT_EQ(outcomes(d, ":cleared"), 0);
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), 5);
    EXPECT_EQ(pref(d, "Cash", -1), kStartCash + coinsTaken(d) * courseCoins().cash - ridePrice())
        << "only the ride bought and the coins picked up";
    EXPECT_EQ(heartsLeft(d), 0);
    EXPECT_FALSE(isActive(d, kActivity + "/Steps")) << "nothing left to win";
    expectRideOver(d);
}

// Short of the price: SELECT opens the reward panel; no ride, nothing paid, the offer
// still stands and the race never starts.
TEST(StablesRace, ShortOfThePriceSelectOpensTheRewardPanel) {
    const int price = ridePrice();
    ASSERT_GT(price, 0);
    const Played p = play("short", {}, 3, {"Cash=" + std::to_string(price - 1)});
    const json& d = p.r.dump;
    ASSERT_EQ(p.r.exitCode, 0) << p.why();
    EXPECT_TRUE(isActive(d, "Canvas/RewardPanel")) << p.why();
    EXPECT_EQ(pref(d, "Cash", -1), price - 1);
    EXPECT_TRUE(isActive(d, kRide + "/Offer"));
    EXPECT_FALSE(isActive(d, kRide + "/Horse/Rider"));
    EXPECT_FALSE(isActive(d, kRide + "/Course"));
    EXPECT_FALSE(isActive(d, "Canvas/HUD/Controls/Horse"));
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_FALSE(isActive(d, "Canvas/LevelCompletePanel"));
    EXPECT_TRUE(isActive(d, "Players/Girl"));
}

} // namespace
