// The fair's two activities played from the level selection, by touch, through their
// games. Activity 2: to the red stall within its countdown, which stops there, then six
// darts timed against the rig's sway: 60 points or more wins, fewer closes the stall
// (its cutscene, then the lose panel). Activity 3: the ticket at the tent, then the
// shooting gallery shot with the crossbow at its counter (look drag, FIRE): all five
// targets down wins, its clock running out loses. Every run checks the panel, the
// stored values and the game's own end in the dump; each game ends once.
//
// The sway follows game time, and the task panel holds the world at time scale 0 until
// the script closes it, so game time is the script's time minus that pause. A first run
// stops at the stall and reads the pause from its dump (unscaled minus game time); the
// darts are planned from it. The gallery's first run stops at the counter and reads
// where the crossbow's eye and the targets stand, and how far a drag turns the aim.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using e2e::findComponent;
using e2e::from;
using e2e::go;
using e2e::isActive;
using e2e::line;
using e2e::logCount;
using e2e::Op;
using e2e::tap;
using e2e::wait;
using nlohmann::json;

constexpr double kFrame = 0.033;
constexpr const char* kDt = "0.033";
constexpr double kCloseTaskAt = 12;
constexpr double kPi = 3.14159265358979323846;
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kThrow = "Canvas/HUD/Controls/Darts/Throw";
const std::string kLook = "Canvas/HUD/CrossBow/Look";
const std::string kFire = "Canvas/HUD/CrossBow/Fire";
const std::string kRig = "Games/Darts/Rig";
const std::string kShowroom = "Activities/Activity2/ShowroomUI";

using e2e::pref;
int events(const json& dump, const std::string& outcome) { return e2e::outcomes(dump, outcome); }

std::string textOf(const json& dump, const std::string& path) {
    const json* t = findComponent(dump, path, "Text");
    return t ? (*t)["text"].get<std::string>() : "<none>";
}

double number(const json* c, const char* field) { return c ? (*c)[field].get<double>() : NAN; }

bool enabled(const json& dump, const std::string& path, const std::string& type) {
    const json* c = findComponent(dump, path, type);
    return c && (*c)["enabled"].get<bool>();
}

using e2e::Played;

// An activity, where it starts, and the walk (with GO) to its game.
struct Visit {
    int activity;
    const char* start;
    std::vector<Op> route;
};

// The script of a player who has just unlocked the activity: its level button and Play
// on the level selection, the task panel closed, then the walk to the game. `t` is
// when the walk ends.
struct Script {
    std::ostringstream s;
    double t = 0;
};

void opening(Script& sc, const Visit& v) {
    sc.s << "0.5 tap Canvas/Levels/Level" << v.activity << "/Button\n0.8 tap Canvas/Play\n"
         << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    sc.t = e2e::writeRoute(sc.s, v.start, v.route, kCloseTaskAt + 0.3, &notAWay);
    EXPECT_TRUE(notAWay.empty()) << notAWay;
}

Played run(const std::string& name, int activity, const std::string& script, double seconds) {
    auto dir = e2e::scratchDir("fairplay-" + name);
    std::ofstream(dir / "play.input") << script;
    std::vector<std::string> args = e2e::scriptedRun(kDt, seconds, 3, dir / "p.sqlite", dir / "play.input");
    // The girl plays the odd activities, the boy the even ones.
    for (const std::string& kv : {"UnlockedLevel=" + std::to_string(activity),
                                  "CurrentCharacter=" + std::to_string(activity % 2), std::string("Removeads=1")})
        args.insert(args.end(), {"--pref", kv});
    args.insert(args.end(), {"--scene", "LevelSelection"});
    Played out;
    out.r = e2e::runGame(args, dir / "dump.json");
    out.script = script;
    return out;
}

// The dump a second after the walk to the game.
json atTheGame(const std::string& name, const Visit& v) {
    Script sc;
    opening(sc, v);
    return run(name, v.activity, sc.s.str(), sc.t + 1).r.dump;
}

// What every win holds: the win panel alone, the 1000 paid into a fresh 500, the next
// activity unlocked, one level-cleared event and none failed, the kid back in play.
void expectWon(const Played& w, int activity) {
    const json& d = w.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << w.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelCompletePanel")) << w.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(pref(d, "Cash", -1), 1500) << "500 to start, 1000 for the win, nothing bought";
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), activity + 1);
    EXPECT_EQ(pref(d, "CurrentLevel", -1), activity);
    EXPECT_EQ(events(d, ":cleared"), 1) << d["analytics"].dump();
    EXPECT_EQ(events(d, ":failed"), 0);
    EXPECT_TRUE(isActive(d, activity % 2 ? "Players/Girl" : "Players/Boy")) << "back after the ending";
    EXPECT_EQ(d["timeScale"], 1.0);
}

// What every loss holds: the lose panel alone, one level-failed event, nothing stored.
void expectLost(const Played& l, int activity) {
    const json& d = l.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << l.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelFailPanel")) << l.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelCompletePanel"));
    EXPECT_EQ(events(d, ":failed"), 1) << d["analytics"].dump();
    EXPECT_EQ(events(d, ":cleared"), 0);
    EXPECT_EQ(pref(d, "Cash", -1), -1) << "no cash paid or stored";
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), activity);
}

// ---- activity 2: the darts stall ---------------------------------------------------

// From the east road to the showroom (GO), the blue car chosen (its arrow, SELECT), full
// ahead up the road's north lane, over the ramp and the ditch to the fair's gate, where
// the kid gets out, and on foot by the lamps to the red stall's counter (GO).
const Visit kDarts = {2,
                      "Roads/EastRoad",
                      {go("Plaza/Showroom"), tap(kGo), wait(0.3), tap(kShowroom + "/Right"), wait(0.7),
                       tap(kShowroom + "/Select"), wait(3.1), line("down " + e2e::kStick + " 0 73"), wait(4.2),
                       line("up " + e2e::kStick), wait(0.8), from("Fairground/CarPark"), go("Fairground/Gate"),
                       go("Fairground/Lamps"), go("Fairground/DartsCounter"), tap(kGo)}};

// The board's numbers clockwise from straight up, each 18 degrees wide: a pub board.
const int kSectors[] = {20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};

double sectorMiddle(int number) {
    for (int k = 0; k < 20; ++k)
        if (kSectors[k] == number) return 18.0 * k;
    return NAN;
}

// The stall reached: the pause the task panel made (script time minus game time), the
// countdown where it stopped, and the rig's sway speed.
struct AtTheStall {
    double pause = NAN, countdownLeft = NAN, swaySpeed = NAN;
};

const AtTheStall& atTheStall() {
    static const AtTheStall at = [] {
        AtTheStall a;
        const json d = atTheGame("darts-stall", kDarts);
        if (!d.contains("time")) return a;
        a.pause = d["unscaledTime"].get<double>() - d["time"].get<double>();
        a.countdownLeft = number(findComponent(d, "Activities/Activity2/Timer", "MyTimer"), "textCount");
        a.swaySpeed = number(findComponent(d, kRig, "DartgameController"), "MainMotionSpeed");
        return a;
    }();
    return at;
}

// Six darts, one into the single of each of `numbers` (the sway circles in the singles),
// from script time `from`: THROW to aim, THROW when the sway is over the number (the
// press is taken in the frame after the tap), THROW to come back. The camera needs its
// 0.6 s to the sway and to the dart before each of the later presses. After the sixth
// THROW is tapped twice more, as a player who wants another game would. Returns when
// the last tap is done.
double throwDarts(std::ostream& s, const std::vector<int>& numbers, double from, const AtTheStall& at) {
    double aim = from;
    double earliest = from + 0.8; // from the rest pose to the sway
    for (size_t k = 0; k < numbers.size(); ++k) {
        s << aim << " tap " << kThrow << "\n";
        const double phase = sectorMiddle(numbers[k]) * kPi / 180;
        const double game = earliest - at.pause + kFrame;
        const double turns = std::ceil((game * at.swaySpeed - phase) / (2 * kPi));
        const double throwAt = (phase + 2 * kPi * turns) / at.swaySpeed + at.pause - kFrame;
        s << throwAt << " tap " << kThrow << "\n";
        const double back = throwAt + 0.9;
        if (k + 1 == numbers.size()) {
            s << back << " tap " << kThrow << "\n" << back + 0.5 << " tap " << kThrow << "\n";
            return back + 0.5;
        }
        s << back << " tap " << kThrow << "\n";
        aim = back + 0.2;
        earliest = aim + 1.3; // the way back from the dart, then to the sway
    }
    return from;
}

int sum(const std::vector<int>& v) {
    int n = 0;
    for (int x : v) n += x;
    return n;
}

void expectDartsOver(const Played& r, int points) {
    const json& d = r.r.dump;
    const json* c = findComponent(d, kRig, "DartgameController");
    ASSERT_NE(c, nullptr) << r.why();
    EXPECT_EQ((*c)["P1Score"], points) << r.why();
    EXPECT_EQ((*c)["throwNumber"], "t1") << "six thrown";
    EXPECT_FALSE(isActive(d, kThrow)) << "the sixth dart ends the game";
    EXPECT_EQ(logCount(d, "input tap " + kThrow + ": nothing on screen to touch"), 2) << "no seventh dart";
    EXPECT_FALSE(isActive(d, "Canvas/HUD/Controls/Darts"));
    EXPECT_FALSE(enabled(d, kRig, "Camera")) << "the rig's camera put away";
    EXPECT_TRUE(enabled(d, "Main Camera", "Camera")) << "the main camera back";
    EXPECT_TRUE(isActive(d, "Canvas/HUD/Controls/Joystick"));
    EXPECT_FALSE(isActive(d, "Activities/Activity2/Timer")) << "the countdown disarmed";
    EXPECT_FALSE(isActive(d, "Canvas/HUD/Timer"));
}

// Reaching the stall stops the clock, so the darts take their time: the first aim comes
// well after the minute has gone, and six darts over 20, 19, 18, 17, 16 and 15 win. The
// run then goes on past the countdown's end: no lose panel follows the win.
TEST(FairDarts, SixDartsOverSixtyWinAtTheStallWhateverTheClockSaid) {
    const AtTheStall& at = atTheStall();
    ASSERT_FALSE(std::isnan(at.pause)) << "the stall was not reached";
    ASSERT_GT(at.countdownLeft, 20);
    const std::vector<int> numbers = {20, 19, 18, 17, 16, 15};
    Script sc;
    opening(sc, kDarts);
    const double firstAim = sc.t + at.countdownLeft + 5; // the minute would have run out by now
    const double end = throwDarts(sc.s, numbers, firstAim, at);
    const Played w = run("darts-won", kDarts.activity, sc.s.str(), end + 12);
    expectWon(w, 2);
    expectDartsOver(w, sum(numbers));
    const json& d = w.r.dump;
    EXPECT_EQ(logCount(d, "You win"), 1);
    EXPECT_GE(number(findComponent(d, kRig, "DartgameController"), "P1Score"), 60);
    EXPECT_FLOAT_EQ(number(findComponent(d, "Activities/Activity2/Timer", "MyTimer"), "textCount"), at.countdownLeft)
        << "stopped at the stall";
}

// Six darts in the low numbers make 17: the stall closes (its cutscene says so), then
// the lose panel, once; nothing is stored.
TEST(FairDarts, UnderSixtyClosesTheStallAndLosesOnce) {
    const AtTheStall& at = atTheStall();
    ASSERT_FALSE(std::isnan(at.pause)) << "the stall was not reached";
    const std::vector<int> numbers = {1, 5, 1, 5, 3, 2};
    Script sc;
    opening(sc, kDarts);
    const double end = throwDarts(sc.s, numbers, sc.t + 1, at);
    const Played l = run("darts-lost", kDarts.activity, sc.s.str(), end + 8);
    expectLost(l, 2);
    expectDartsOver(l, sum(numbers));
    const json& d = l.r.dump;
    EXPECT_EQ(logCount(d, "You win"), 0);
    EXPECT_EQ(textOf(d, "Canvas/DialogueBox/Text"), "The darts stall has closed. No prize today!");
    EXPECT_FALSE(isActive(d, "Activities/Activity2/Steps")) << "nothing left to win";
}

// ---- activity 3: the shooting gallery ----------------------------------------------

// From the road by the fair through its gate, round to the big tent's door (GO: the
// ticket) and on to the blue stall's counter (GO: the crossbow and the clock).
const Visit kGallery = {3,
                        "Roads/NearTheFair",
                        {go("Fairground/Gate"), go("Fairground/AisleSouth"), go("Fairground/TentDoor"), tap(kGo),
                         go("Fairground/GalleryCounter"), tap(kGo)}};
constexpr int kTargets = 5;

struct Aim {
    double yaw = 0, pitch = 0; // degrees, pitch up positive
};

// At the counter: where the crossbow's eye looks, and where each target is aimed at
// from it; how many degrees a pixel of drag turns the aim, across and up.
struct AtTheCounter {
    bool ok = false;
    Aim eye;
    Aim targets[kTargets];
    double acrossPerPixel = 0, upPerPixel = 0;
};

const AtTheCounter& atTheCounter() {
    static const AtTheCounter at = [] {
        AtTheCounter a;
        const json d = atTheGame("gallery-counter", kGallery);
        const json* cam = e2e::findObject(d, "Games/Gallery/AimCamera");
        const json* orbit = findComponent(d, "Games/Gallery/AimCamera", "OrbitCamera");
        const json* look = findComponent(d, kLook, "TouchLookArea");
        const json* canvas = e2e::findObject(d, "Canvas");
        if (!cam || !orbit || !look || !canvas || !(*cam)["active"].get<bool>()) return a;
        const json& p = (*cam)["position"];
        const json& rot = (*cam)["rotation"];
        auto signedDeg = [](double v) { return v > 180 ? v - 360 : v; };
        a.eye = {signedDeg(rot[1].get<double>()), -signedDeg(rot[0].get<double>())};
        for (int i = 0; i < kTargets; ++i) {
            const json* t = e2e::findObject(d, "Games/Gallery/Targets/Target" + std::to_string(i));
            if (!t) return a;
            const json& q = (*t)["position"];
            const double dx = q[0].get<double>() - p[0].get<double>(), dy = q[1].get<double>() - p[1].get<double>(),
                         dz = q[2].get<double>() - p[2].get<double>();
            a.targets[i] = {std::atan2(dx, dz) * 180 / kPi, std::atan2(dy, std::hypot(dx, dz)) * 180 / kPi};
        }
        // A drag of one pixel is 1080 / screen height canvas units; the look area gives
        // units / (full deflection x frame time), the camera turns by that x speed x frame time.
        const double units = 1080.0 / (2 * (*canvas)["position"][1].get<double>());
        const double full = (*look)["fullDeflectionSpeed"].get<double>();
        a.acrossPerPixel = units * (*orbit)["horizontalAimingSpeed"].get<double>() / full;
        a.upPerPixel = units * (*orbit)["verticalAimingSpeed"].get<double>() / full;
        a.ok = true;
        return a;
    }();
    return at;
}

// The aim dragged from `from` to `to` over half a second, then FIRE. The shot slows the
// game for 0.85 s of game time (1.7 s) and holds the camera at its shot view a second
// more, and the next target comes up when this one lands: the next aim waits 3.5 s.
void turnAim(std::ostream& s, double t, const Aim& from, const Aim& to, const AtTheCounter& at) {
    s << t << " down " << kLook << "\n";
    s << t + 0.1 << " move " << kLook << " " << (to.yaw - from.yaw) / at.acrossPerPixel << " "
      << (to.pitch - from.pitch) / at.upPerPixel << " 0.5\n";
    s << t + 0.8 << " up " << kLook << "\n";
}

double shoot(std::ostream& s, double t, const Aim& from, const Aim& to, const AtTheCounter& at) {
    turnAim(s, t, from, to, at);
    s << t + 1.0 << " tap " << kFire << "\n";
    return t + 4.5;
}

// The first `n` targets shot down in turn, from script time `t`; returns the end.
double shootTargets(std::ostream& s, int n, double t, const AtTheCounter& at) {
    Aim aim = at.eye;
    for (int i = 0; i < n; ++i) {
        t = shoot(s, t, aim, at.targets[i], at);
        aim = at.targets[i];
    }
    return t;
}

// All five targets down with the crossbow: the round is won, its clocks stop, and the
// run goes on past the minute without a lose panel.
TEST(FairGallery, FiveTargetsDownWithTheCrossBowWin) {
    const AtTheCounter& at = atTheCounter();
    ASSERT_TRUE(at.ok) << "the crossbow at the counter was not reached";
    Script sc;
    opening(sc, kGallery);
    const double end = shootTargets(sc.s, kTargets, sc.t + 0.5, at);
    const Played w = run("gallery-won", kGallery.activity, sc.s.str(), std::max(end + 8, sc.t + 65));
    expectWon(w, 3);
    const json& d = w.r.dump;
    EXPECT_EQ(textOf(d, "Canvas/HUD/Controls/Gallery/Score/Text"), "5/5");
    for (int i = 0; i < kTargets; ++i)
        EXPECT_FALSE(isActive(d, "Games/Gallery/Targets/Target" + std::to_string(i))) << "target " << i << " down";
    for (const char* clock : {"ShootingGameTimer", "MyTimer"}) {
        const json* c = findComponent(d, "Games/Gallery/Clock", clock);
        ASSERT_NE(c, nullptr) << clock;
        EXPECT_FALSE((*c)["setval"].get<bool>()) << clock << " stopped by the win";
        EXPECT_GT((*c)["textCount"].get<double>(), 0) << clock;
    }
    EXPECT_FALSE(isActive(d, "Canvas/HUD/CrossBow")) << "the crossbow put away";
    EXPECT_FALSE(isActive(d, "Games/Gallery/AimCamera"));
    for (const json& o : d["objects"]) EXPECT_NE(o["path"], "Bolt") << "no bolt left flying";
}

// The last target hit with a moment left on the clock still wins: the hit stops the
// clock while the target falls into the trough (which is when the round is counted),
// so the minute never runs out behind the win. The first run downs four targets and
// reads the clock, the second fires at the fifth 0.4 s before it would end.
TEST(FairGallery, TheLastTargetHitAsTheClockEndsStillWinsOnce) {
    const AtTheCounter& at = atTheCounter();
    ASSERT_TRUE(at.ok) << "the crossbow at the counter was not reached";
    Script sc;
    opening(sc, kGallery);
    const double four = shootTargets(sc.s, kTargets - 1, sc.t + 0.5, at);
    const json d4 = run("gallery-four", kGallery.activity, sc.s.str(), four).r.dump;
    const double left = number(findComponent(d4, "Games/Gallery/Clock", "MyTimer"), "textCount");
    ASSERT_GT(left, 5) << "four targets down with time to spare";
    const double clockEnds = d4["unscaledTime"].get<double>() + left; // at full speed from here
    turnAim(sc.s, four, at.targets[kTargets - 2], at.targets[kTargets - 1], at);
    sc.s << clockEnds - 0.4 << " tap " << kFire << "\n";
    const Played w = run("gallery-last-moment", kGallery.activity, sc.s.str(), clockEnds + 9);
    expectWon(w, kGallery.activity);
    const json* clock = findComponent(w.r.dump, "Games/Gallery/Clock", "MyTimer");
    ASSERT_NE(clock, nullptr);
    EXPECT_GT((*clock)["textCount"].get<double>(), 0) << "stopped by the hit";
    EXPECT_LT((*clock)["textCount"].get<double>(), 0.4) << "with the moment left";
    EXPECT_EQ(textOf(w.r.dump, "Canvas/HUD/Controls/Gallery/Score/Text"), "5/5");
}

// Two targets down and then nothing: the minute runs out, the lose panel shows once.
TEST(FairGallery, TheClockRunningOutLosesOnce) {
    const AtTheCounter& at = atTheCounter();
    ASSERT_TRUE(at.ok) << "the crossbow at the counter was not reached";
    Script sc;
    opening(sc, kGallery);
    shootTargets(sc.s, 2, sc.t + 0.5, at);
    const Played l = run("gallery-lost", kGallery.activity, sc.s.str(), sc.t + 64);
    expectLost(l, 3);
    const json& d = l.r.dump;
    EXPECT_EQ(textOf(d, "Canvas/HUD/Controls/Gallery/Score/Text"), "2/5");
    EXPECT_EQ(textOf(d, "Canvas/HUD/Timer/Text"), "0:0");
    EXPECT_TRUE(isActive(d, "Games/Gallery/Targets/Target2")) << "the third still up";
}

} // namespace
