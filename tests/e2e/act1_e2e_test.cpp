// Activity 1 played from the level selection, by touch: up onto the tall tower's roof
// (flown with FLY and a look drag, or climbed up its south face with the stick held),
// GO on the roof to bring out the camera, the zoom slid up and SNAP: the photo of the
// view wins. GO on the roof alone brings the camera and wins nothing; the building
// site's beam on the way loses. Each run checks the panel, the stored values, the
// photo's own end in the dump and that the activity ended once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using e2e::findComponent;
using e2e::go;
using e2e::isActive;
using e2e::line;
using e2e::Op;
using e2e::pref;
using e2e::tap;
using e2e::wait;
using nlohmann::json;

constexpr const char* kDt = "0.033";
constexpr double kCloseTaskAt = 12; // the task panel is up by then (cutscene and all)
const std::string kGo = "Canvas/HUD/Controls/Action";
const std::string kFly = "Canvas/HUD/Controls/Fly";
const std::string kLook = "Canvas/HUD/Controls/LookArea";
const std::string kZoom = "Canvas/Photo/Viewfinder/Zoom";
const std::string kShutter = "Canvas/Photo/Viewfinder/Shutter";
const std::string kPhoto = "Activities/Activity1/Photo";

using e2e::Played;

// The level button and Play, the task panel closed, then `route` from the city road and
// `settle` seconds more; the girl plays the odd activities.
Played play(const std::string& name, const std::vector<Op>& route, double settle) {
    std::ostringstream s;
    s << "0.5 tap Canvas/Levels/Level1/Button\n0.8 tap Canvas/Play\n"
      << kCloseTaskAt << " tap Canvas/TaskPanel/Window/Close\n";
    std::string notAWay;
    const double end = e2e::writeRoute(s, "Roads/CityRoad", route, kCloseTaskAt + 0.3, &notAWay) + settle;
    EXPECT_TRUE(notAWay.empty()) << notAWay;
    auto dir = e2e::scratchDir("act1-" + name);
    std::ofstream(dir / "play.input") << s.str();
    std::vector<std::string> args = e2e::scriptedRun(kDt, end, 3, dir / "p.sqlite", dir / "play.input");
    for (const char* kv : {"UnlockedLevel=1", "CurrentCharacter=1", "Removeads=1"})
        args.insert(args.end(), {"--pref", kv});
    args.insert(args.end(), {"--scene", "LevelSelection"});
    Played p;
    p.r = e2e::runGame(args, dir / "dump.json");
    p.script = s.str();
    return p;
}

// Up on the roof: FLY from the tower's foot with the view tilted up, across to the
// roof's middle, FLY again to land; or the stick held up into the south face (16 m at
// 2.5 m/s) and on to the middle. Then GO there.
std::vector<Op> flown() {
    return {go("City/TowerFoot"),
            tap(kFly),
            line("drag " + kLook + " 0 300"),
            wait(0.5),
            go("City/TowerRoofMiddle", 4),
            tap(kFly),
            wait(2),
            tap(kGo)};
}

std::vector<Op> climbed() { return {go("City/TowerFoot"), go("City/TowerRoofMiddle", 1.2), tap(kGo)}; }

// The photo: the zoom slid up and SNAP.
std::vector<Op> withThePhoto(std::vector<Op> ops) {
    ops.insert(ops.end(), {wait(1), line("drag " + kZoom + " 0 150"), wait(1), tap(kShutter)});
    return ops;
}

struct Way {
    const char* name;
    std::vector<Op> (*route)();
};
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

class TowerPhoto : public ::testing::TestWithParam<Way> {};

TEST_P(TowerPhoto, OnTheRoofThePhotoOfTheViewWinsOnce) {
    const Played w = play(GetParam().name, withThePhoto(GetParam().route()), 8);
    ASSERT_EQ(w.r.exitCode, 0) << w.why();
    const json& d = w.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << w.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelCompletePanel")) << w.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(pref(d, "Cash", -1), 1500) << "500 to start, 1000 for the win, nothing bought";
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), 2);
    EXPECT_EQ(pref(d, "CurrentLevel", -1), 1);
    EXPECT_EQ(e2e::outcomes(d, ":cleared"), 1) << d["analytics"].dump();
    EXPECT_EQ(e2e::outcomes(d, ":failed"), 0);
    EXPECT_TRUE(isActive(d, "Players/Girl")) << "back in play after the ending";
    const json* girl = e2e::findObject(d, "Players/Girl");
    ASSERT_TRUE(girl);
    EXPECT_GT((*girl)["position"][1].get<double>(), 16.5) << "the photo was taken on the roof";
    // The photo's own end: zoomed by the drag, taken, its UI and view put away.
    const json* taker = findComponent(d, kPhoto + "/Chore", "CameraPicture");
    const json* camera = findComponent(d, kPhoto + "/Camera", "Camera");
    ASSERT_TRUE(taker && camera) << w.why();
    const double zoom = (*taker)["SliderValue"].get<double>();
    EXPECT_GT(zoom, 5) << "the drag zoomed in";
    EXPECT_NEAR((*camera)["fieldOfView"].get<double>(), (*taker)["CameraComersionValue"].get<double>() - zoom, 1e-3);
    EXPECT_FALSE(isActive(d, "Canvas/Photo"));
    EXPECT_FALSE(isActive(d, kPhoto + "/Camera"));
    EXPECT_FALSE(isActive(d, "Activities/Activity1/Steps/Photo")) << "the last step done";
}

INSTANTIATE_TEST_SUITE_P(Activity1, TowerPhoto, ::testing::Values(Way{"Flown", flown}, Way{"Climbed", climbed}),
                         [](const auto& info) { return std::string(info.param.name); });

// GO on the roof is not the win: the camera comes out (its viewfinder up, the walking
// HUD faded) and, with no photo taken, nothing is paid or stored.
TEST(TowerPhoto, GoOnTheRoofBringsTheCameraAndWinsNothing) {
    const Played w = play("go-only", climbed(), 8);
    ASSERT_EQ(w.r.exitCode, 0) << w.why();
    const json& d = w.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << w.why();
    EXPECT_TRUE(isActive(d, "Canvas/Photo/Viewfinder")) << w.why();
    EXPECT_TRUE(isActive(d, kPhoto + "/Camera"));
    EXPECT_FALSE(isActive(d, "Canvas/LevelCompletePanel"));
    EXPECT_FALSE(isActive(d, "Canvas/LevelFailPanel"));
    EXPECT_EQ(e2e::outcomes(d, ":cleared"), 0) << d["analytics"].dump();
    EXPECT_EQ(pref(d, "Cash", -1), -1) << "nothing paid or stored";
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), 1);
}

// The building site's beam on the way to the tower is the activity's loss: the lose
// panel once, one level-failed event, nothing stored.
TEST(TowerPhoto, TheBuildingSitesBeamLosesItOnce) {
    const Played l = play("beam", {go("City/SiteGate"), go("City/SiteBeamNear"), wait(4)}, 6);
    ASSERT_EQ(l.r.exitCode, 0) << l.why();
    const json& d = l.r.dump;
    ASSERT_EQ(d["scene"], "GamePlay") << l.why();
    EXPECT_TRUE(isActive(d, "Canvas/LevelFailPanel")) << l.why();
    EXPECT_FALSE(isActive(d, "Canvas/LevelCompletePanel"));
    EXPECT_FALSE(isActive(d, "Canvas/Photo"));
    EXPECT_EQ(e2e::outcomes(d, ":failed"), 1) << d["analytics"].dump();
    EXPECT_EQ(e2e::outcomes(d, ":cleared"), 0);
    EXPECT_EQ(pref(d, "Cash", -1), -1) << "nothing paid or stored";
    EXPECT_EQ(pref(d, "UnlockedLevel", -1), 1);
}

} // namespace
