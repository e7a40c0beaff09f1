// The two-choice showroom: the arrows move its camera between the two views, and
// Select brings out the choice on show and runs its hooks on their timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Register.h"
#include "game/customization/MiniCarSelection1.h"
#include "game/movement/cameraMove.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

namespace {

using game::MiniCarSelection1;
using testing_support::journal;

// Drives the two-choice showroom by calling Next, Previous and Select, and reads the outcome from
// chIndex, the active flags, the camera's current view and the journal. The four hook lists are
// bound to a Probe object that journals its calls, which is why the probe types are registered
// beside the game's. Each hook passes its own number, 1 to 4 for before, after, before1 and
// after1, so the journal shows which hooks ran and in what order.
void registerAll(eng::Registry& r) {
    game::registerGame(r);
    testing_support::registerProbes();
}

// Gives a complete hook list, brackets included, holding one call of SetValue(v) on the Log
// object.
std::string poke(int v) {
    return R"([{"target":"Log","component":"Probe","call":"SetValue","arg":)" + std::to_string(v) + "}]";
}

// `views` is pasted in as a JSON array, so a test can author fewer views than there are choices.
std::string showroom(const std::string& views) {
    return R"({"objects":[
      {"name":"Log","components":[{"type":"Probe"}]},
      {"name":"View1","position":[0,2,-6]},{"name":"View2","position":[8,2,-6]},
      {"name":"ShowCam","components":[{"type":"cameraMove","trasitionSpeed":2}]},
      {"name":"Left"},{"name":"Right"},
      {"name":"Car1","active":false},{"name":"Car2","active":false},
      {"name":"Showroom","components":[{"type":"MiniCarSelection1","Left":"Left","Right":"Right","p1":"Car1","p2":"Car2",
        "cameraView":"ShowCam","Views":)" +
           views + R"(,"time":1.5,"before":)" + poke(1) + R"(,"after":)" + poke(2) + R"(,"before1":)" + poke(3) +
           R"(,"after1":)" + poke(4) + "}]}]}";
}

struct Showroom : testing_support::SceneFixture {
    explicit Showroom(const std::string& views = R"(["View1","View2"])")
        : SceneFixture(showroom(views), {.registerTypes = registerAll}) {
        room = get<MiniCarSelection1>("Showroom");
        cam = get<game::cameraMove>("ShowCam");
        // The journal lives outside the scene, so entries from an earlier test or from loading are
        // dropped before the test acts.
        journal().clear();
    }
    std::vector<std::string> hooks() const { return journal(); }
    MiniCarSelection1* room = nullptr;
    game::cameraMove* cam = nullptr;
};

std::vector<std::string> pokes(std::initializer_list<int> values) {
    std::vector<std::string> out;
    // Must match the probe's journal text exactly: pokes({3}) gives "Log.SetValue 3".
    for (int v : values) out.push_back("Log.SetValue " + std::to_string(v));
    return out;
}

TEST(MiniCarSelection1, TheArrowsShowOneChoiceAtATime) {
    Showroom s;
    EXPECT_EQ(s.room->chIndex, 0);
    EXPECT_FALSE(s.active("Left")) << "nothing to the left of the first choice";
    EXPECT_TRUE(s.active("Right"));
    s.room->Next();
    EXPECT_EQ(s.room->chIndex, 1);
    // The target view changes at once, while the camera itself needs time to get there, so its
    // position is checked only after three seconds.
    EXPECT_EQ(s.cam->currentview.get(), s.find("View2"));
    EXPECT_TRUE(s.active("Left"));
    EXPECT_FALSE(s.active("Right"));
    s.seconds(3);
    EXPECT_LT(glm::distance(s.find("ShowCam")->position(), s.find("View2")->position()), 0.1f) << "the camera glides";
    s.room->Previous();
    EXPECT_EQ(s.room->chIndex, 0);
    EXPECT_EQ(s.cam->currentview.get(), s.find("View1"));
    EXPECT_FALSE(s.active("Left"));
    EXPECT_TRUE(s.active("Right"));
}

struct SelectCase {
    const char* name;
    bool second;
    const char* shown;
    // Both lists are the whole journal at that moment, so at35 repeats what at2 holds and adds the
    // later hooks.
    std::vector<std::string> at2, at35;
};
// GoogleTest calls this to print the parameter, so a failure shows the case's name.
void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }

class ShowroomSelect : public ::testing::TestWithParam<SelectCase> {};

TEST_P(ShowroomSelect, BringsOutTheChoiceAndRunsItsHooksOnTime) {
    const SelectCase& c = GetParam();
    Showroom s;
    if (c.second) s.room->Next();
    s.room->Select();
    EXPECT_TRUE(s.active(c.shown));
    EXPECT_FALSE(s.active(c.second ? "Car1" : "Car2"));
    // The steps bracket both timers. At 1.95 s nothing has run, at 2.05 s the first hooks have; at
    // 3.45 s nothing is new, at 3.55 s the second hooks have followed, since 2 s plus the authored
    // time of 1.5 s is 3.5 s.
    s.seconds(1.95);
    EXPECT_TRUE(s.hooks().empty());
    s.seconds(0.1);
    EXPECT_EQ(s.hooks(), c.at2) << "2 s after Select";
    s.seconds(1.4);
    EXPECT_EQ(s.hooks(), c.at2);
    s.seconds(0.1);
    EXPECT_EQ(s.hooks(), c.at35) << "time seconds later";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowroomSelect,
    ::testing::Values(SelectCase{"FirstRunsBothPairs", false, "Car1", pokes({1, 3}), pokes({1, 3, 2, 4})},
                      SelectCase{"SecondRunsOnlyTheSecondPair", true, "Car2", pokes({3}), pokes({3, 4})}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(MiniCarSelection1, SelectTwiceRunsEveryHookTwice) {
    Showroom s;
    s.room->Select();
    // The second run trails the first by one frame and does not cancel it. Both runs therefore
    // pass their 2 s mark before either reaches 3.5 s, which gives 1, 3, 1, 3 and then 2, 4, 2, 4.
    s.frames(1);
    s.room->Select();
    s.seconds(4);
    EXPECT_EQ(s.hooks(), pokes({1, 3, 1, 3, 2, 4, 2, 4}));
}

TEST(MiniCarSelection1, AChoiceWithNoViewLeavesTheCameraWhereItIs) {
    Showroom one(R"(["View1"])");
    one.room->Next();
    EXPECT_EQ(one.cam->currentview.get(), nullptr) << "no second view: nothing to show";
    Showroom two;
    two.room->Next();
    two.room->Next(); // bound twice in some scene: past the last view
    // The index is not held to the number of views: it goes 0, 1, 2 here and then 1, 0, -1 below.
    // An index without a view keeps the last view that was set.
    EXPECT_EQ(two.room->chIndex, 2);
    EXPECT_EQ(two.cam->currentview.get(), two.find("View2"));
    two.room->Previous();
    two.room->Previous();
    two.room->Previous();
    EXPECT_EQ(two.room->chIndex, -1);
    EXPECT_EQ(two.cam->currentview.get(), two.find("View1"));
}

} // namespace
