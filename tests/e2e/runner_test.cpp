// The runner as tests and players use it: options, the dump, and the start of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "RunGame.h"

namespace {

using e2e::runGame;

// Two separate runs, each counting from its own start, bracket the change: at 2.9 s the splash
// must still show, at 3.2 s the menu must be up. Both get the same seed and store path, so the
// length of the run is the difference under test.
TEST(Runner, SplashMovesOnToTheMainMenuAfterThreeSeconds) {
    auto dir = e2e::scratchDir("splash");
    std::string prefs = (dir / "prefs.sqlite").string();
    auto early = runGame({"--headless", "--seconds", "2.9", "--prefs", prefs, "--seed", "1"}, dir / "early.json");
    ASSERT_EQ(early.exitCode, 0) << early.output;
    EXPECT_EQ(early.dump["scene"], "Splash");
    auto later = runGame({"--headless", "--seconds", "3.2", "--prefs", prefs, "--seed", "1"}, dir / "later.json");
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_EQ(later.dump["scene"], "MainMenu");
}

TEST(Runner, DumpHoldsTheStateOfTheRun) {
    auto dir = e2e::scratchDir("dump");
    // Thirty frames of 0.02 s give the 0.6 s expected below. The time is compared with a tolerance
    // because 0.02 has no exact binary form and small errors can add up over the steps.
    auto r = runGame({"--headless", "--scene", "GamePlay", "--frames", "30", "--dt", "0.02", "--prefs",
                      (dir / "p.sqlite").string(), "--pref", "Cash=700", "--pref", "CurrentLevel=3"},
                     dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto& d = r.dump;
    EXPECT_EQ(d["scene"], "GamePlay");
    EXPECT_EQ(d["frame"], 30);
    EXPECT_NEAR(d["time"].get<double>(), 0.6, 1e-4);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(d["volume"], 1.0);
    // The number 700 does not equal the string "700" in JSON, so this also checks that a
    // preference given as text on the command line comes out as a number.
    EXPECT_EQ(d["prefs"]["Cash"], 700);
    EXPECT_EQ(d["prefs"]["CurrentLevel"], 3);
    EXPECT_TRUE(d["log"].is_array());
    const auto* sm = e2e::findObject(d, "GameRoot/SaveManager");
    // A null pointer means the path was not found. The fatal ASSERT ends the test here, before the
    // pointer is dereferenced.
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ((*sm)["active"], true);
    // Index 0 ties the test to component order: SaveManager has to be the first component on its
    // object.
    EXPECT_EQ((*sm)["components"][0]["type"], "SaveManager");
    EXPECT_EQ((*sm)["components"][0]["enabled"], true);
    const auto* cam = e2e::findObject(d, "Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ((*cam)["tag"], "MainCamera");
    // The orbit camera follows the chosen player from behind and above.
    const auto* boy = e2e::findObject(d, "Players/Boy");
    ASSERT_NE(boy, nullptr);
    // Positions are arrays of x, y, z. The checks want the camera at the boy's x, more than 1 unit
    // higher and more than 3 units back along z, so "behind" here means towards smaller z.
    const auto& c = (*cam)["position"];
    const auto& b = (*boy)["position"];
    EXPECT_NEAR(c[0].get<double>(), b[0].get<double>(), 1e-3);
    EXPECT_GT(c[1].get<double>(), b[1].get<double>() + 1);
    EXPECT_LT(c[2].get<double>(), b[2].get<double>() - 3);
}

// The player running up and right on the stick in activity 0, caught mid-run: the
// dump shows the model's animator in its run state with its parameters, the body's
// velocity, and the world's gravity.
TEST(Runner, DumpShowsAnimatorStatesBodyVelocitiesAndGravity) {
    auto dir = e2e::scratchDir("dump-motion");
    const auto script = dir / "run.input";
    // Dividing by the square root of two keeps the diagonal push at length kStickPush: each axis
    // gets p/√2, and the two squares add up to p² again.
    const double push = e2e::kStickPush / std::sqrt(2.0);
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the runner opens it. The panel is closed half a second before the stick
    // goes down. The script has no release, so the finger is still down when the run ends at 280 ×
    // 0.033 = 9.24 s, about 1.24 s into the push.
    std::ofstream(script) << "7.5 tap Canvas/TaskPanel/Window/Close\n"
                          << "8.0 down " << e2e::kStick << " " << push << " " << push << "\n";
    auto r = runGame({"--headless", "--scene", "GamePlay", "--dt", "0.033", "--frames", "280", "--prefs",
                      (dir / "p.sqlite").string(), "--pref", "CurrentLevel=0", "--input", script.string()},
                     dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto& d = r.dump;
    // The odd digits are -9.81 rounded to a float and widened to a double, which is why an exact
    // comparison can hold.
    EXPECT_EQ(d["physics"]["gravity"], nlohmann::json({0.0, -9.8100004196167, 0.0}));

    // Returns the first component of the given type, or null if either the object or the component
    // is absent. The pointer refers into the dump held by r, so it must not outlive r.
    auto component = [&](const char* path, const char* type) -> const nlohmann::json* {
        const auto* o = e2e::findObject(d, path);
        if (!o) return nullptr;
        // The loop variable has to be a reference: the address returned below must belong to the
        // dump, not to a copy that dies with the iteration.
        for (const auto& c : (*o)["components"])
            if (c["type"] == type) return &c;
        return nullptr;
    };
    const auto* anim = component("Players/Boy/Model", "Animator");
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ((*anim)["layers"].size(), 1u);
    EXPECT_EQ((*anim)["layers"][0]["name"], "Base");
    EXPECT_EQ((*anim)["layers"][0]["state"], "Run");
    EXPECT_EQ((*anim)["layers"][0]["next"], "");
    EXPECT_GT((*anim)["layers"][0]["normalizedTime"].get<double>(), 0);
    // The loop checks values just for the parameters it meets, so a missing one would pass
    // unnoticed. These flags turn absence into a failure after the loop.
    bool sawSpeed = false, sawGrounded = false;
    for (const auto& p : (*anim)["parameters"]) {
        if (p["name"] == "Speed") {
            sawSpeed = true;
            EXPECT_EQ(p["type"], "float");
            EXPECT_NEAR(p["value"].get<double>(), e2e::kWalk, 0.2);
        }
        if (p["name"] == "Grounded") {
            sawGrounded = true;
            EXPECT_EQ(p["type"], "bool");
            EXPECT_EQ(p["value"], true);
        }
    }
    EXPECT_TRUE(sawSpeed && sawGrounded) << (*anim)["parameters"];

    const auto* body = component("Players/Boy", "RigidBody");
    ASSERT_NE(body, nullptr);
    const auto& v = (*body)["velocity"];
    ASSERT_EQ(v.size(), 3u);
    // Walking speed is split evenly between x and z, as the stick's push was, so each component is
    // kWalk/√2 and together they make kWalk. Stick right shows as +x and stick up as +z, while y
    // stays near zero.
    EXPECT_NEAR(v[0].get<double>(), e2e::kWalk / std::sqrt(2.0), 0.2) << v;
    EXPECT_NEAR(v[1].get<double>(), 0, 0.1) << v;
    EXPECT_NEAR(v[2].get<double>(), e2e::kWalk / std::sqrt(2.0), 0.2) << v;
    EXPECT_EQ((*body)["angularVelocity"], nlohmann::json({0.0, 0.0, 0.0})) << "its rotation is frozen";
}

TEST(Runner, PrefsPersistBetweenRuns) {
    auto dir = e2e::scratchDir("persist");
    std::string prefs = (dir / "p.sqlite").string();
    // This run stores the value. The next one uses the same store without --pref, so the 4 it
    // reports has to come from the file.
    ASSERT_EQ(runGame({"--headless", "--frames", "1", "--prefs", prefs, "--pref", "UnlockedLevel=4"}).exitCode, 0);
    auto r = runGame({"--headless", "--frames", "1", "--prefs", prefs}, dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["prefs"]["UnlockedLevel"], 4);
}

// One row of the error table: a command line, the exit code it must end with, and a piece of text
// its output must contain.
struct BadRun {
    // Used both in the scratch folder's name and as the test's name, so it must be unique in the
    // table and made of letters and digits that GoogleTest accepts.
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* says;
};

class RunnerErrors : public ::testing::TestWithParam<BadRun> {};

TEST_P(RunnerErrors, ExitNonZeroWithOneClearMessage) {
    auto dir = e2e::scratchDir(std::string("err-") + GetParam().name);
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args)
        if (a == "@DIR") a = dir.string();
    // The store goes in front because some rows depend on what comes last. With it appended, the
    // MissingValue row would read "--frames --prefs ..." and --frames would no longer be without a
    // value.
    args.insert(args.begin(), {"--prefs", (dir / "p.sqlite").string()});
    auto r = runGame(args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.output;
    EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
}

// The rows follow one split: 2 for a command line that is itself wrong, 3 when a file or scene it
// names cannot be used. A new row should keep to it.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerErrors,
    ::testing::Values(BadRun{"UnknownOption", {"--headless", "--fly"}, 2, "unknown option '--fly'"},
                      BadRun{"MissingValue", {"--headless", "--frames"}, 2, "--frames needs a value"},
                      BadRun{"BadNumber", {"--headless", "--frames", "ten"}, 2, "'ten'"},
                      BadRun{"BadPref", {"--headless", "--pref", "Cash=lots"}, 2, "KEY=VALUE"},
                      BadRun{"UnknownScene", {"--headless", "--scene", "Moon"}, 3, "Moon.json"},
                      BadRun{"UnreadableInput", {"--headless", "--input", "@DIR/none.txt"}, 3, "none.txt"},
                      BadRun{"UnwritableRecord",
                             {"--headless", "--record", "@DIR/no/such/r.input"},
                             3,
                             "cannot write the record file"},
                      BadRun{"BadScene", {"--headless", "--assets", "@DIR", "--scene", "Splash"}, 3, "Splash.json"},
                      // As a float it is 0: game time would never move and the run never end.
                      BadRun{"FrameTimeTooShort", {"--headless", "--dt", "1e-50"}, 2, "--dt needs seconds from 0.0001"},
                      BadRun{"FrameTimeZero", {"--headless", "--dt", "0"}, 2, "--dt"},
                      // "" is no file; it must not mean the player's own store.
                      BadRun{"EmptyPrefsPath", {"--headless", "--prefs", ""}, 2, "--prefs needs a path"},
                      BadRun{"EmptyDumpPath", {"--headless", "--dump", ""}, 2, "--dump needs a path"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Runner, MalformedInputLineNamesFileAndLine) {
    auto dir = e2e::scratchDir("badinput");
    auto script = dir / "in.txt";
    std::ofstream(script) << "# taps\n0.5 tap Canvas/Play\n1 jump\n";
    auto r = runGame({"--headless", "--input", script.string(), "--prefs", (dir / "p.sqlite").string()});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.output.find("in.txt:3:"), std::string::npos) << r.output;
}

TEST(Runner, HelpListsTheOptions) {
    auto r = runGame({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* o : {"--headless", "--frames", "--seconds", "--dt", "--scene", "--prefs", "--pref", "--seed",
                          "--input", "--record", "--dump", "--screenshot", "--log"})
        EXPECT_NE(r.output.find(o), std::string::npos) << o;
}

TEST(Runner, AnUnusableStoreIsLoggedAndTheGameStillRuns) {
    auto dir = e2e::scratchDir("log");
    // Creates the regular file that the store path then treats as a folder.
    std::ofstream(dir / "plain-file") << "not a folder";
    // No folder can be made under a regular file, not even by root.
    auto r = runGame({"--headless", "--frames", "5", "--log", "--prefs", (dir / "plain-file" / "p.sqlite").string(),
                      "--pref", "Cash=9"},
                     dir / "d.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_FALSE(r.dump["log"].empty());
    // The store's error must be the first entry, so anything logged before the store is opened
    // would break this test.
    EXPECT_EQ(r.dump["log"][0]["level"], "error");
    std::string first = r.dump["log"][0]["text"];
    EXPECT_NE(first.find("plain-file"), std::string::npos) << first;
    EXPECT_NE(r.output.find(first), std::string::npos) << "--log echoes the log to stdout";
    EXPECT_EQ(r.dump["prefs"]["Cash"], 9) << "the store lives on in memory";
}

// Names and paths are bytes from files and scripts: text that is not UTF-8 must
// neither stop the dump nor cost the last one.
TEST(Runner, TextThatIsNotUtf8EndsInAValidDump) {
    auto dir = e2e::scratchDir("utf8");
    auto script = dir / "in.txt";
    // The bytes ff and fe cannot occur in UTF-8, and c3 and e9 each start a sequence that the next
    // character does not continue. A hex escape in C++ swallows every hex digit after it, so the
    // character following each one must not be such a digit.
    std::ofstream(script) << "0.1 tap Canvas/\xff\xfeNo\xc3\n0.2 tap \"Pl\xe9y\"\n";
    const auto dump = dir / "d.json";
    // An older dump is put in place first, so that the check for "old" can tell a replaced file
    // from one left untouched.
    std::ofstream(dump) << "{\"old\": true}\n";
    auto r = runGame({"--headless", "--frames", "20", "--prefs", (dir / "p.sqlite").string(), "--input",
                      script.string(), "--pref", "K\xff=1"},
                     dump);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(r.dump.is_object()) << "the dump is not valid JSON";
    EXPECT_FALSE(r.dump.contains("old"));
    // The library's dump() throws on invalid UTF-8 by default and writes other non-ASCII text as
    // it is, so the replacement character can be searched for as its three raw bytes.
    std::string log = r.dump["log"].dump();
    EXPECT_NE(log.find("Canvas/\xef\xbf\xbd"), std::string::npos) << log; // the replacement character
    EXPECT_EQ(r.dump["prefs"]["K\xef\xbf\xbd"], 1);
    // The whole path is searched, not just the file name, so the scratch folder's own path must
    // not contain ".tmp" either.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();
}

// A model whose POSITION count wraps the bounds arithmetic around (a shipped roof with
// that one number changed) is a bad scene, not a crash.
TEST(Runner, ACraftedModelIsALoadErrorNamingTheFile) {
    auto dir = e2e::scratchDir("crafted-model");
    // Neither copy_file nor ofstream creates missing parent folders, so both must exist before the
    // files are written.
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "models");
    std::filesystem::copy_file(std::filesystem::path(TOWNPLAY_DEFAULT_ASSETS) / ".." / "fuzz" / "model-regressions" /
                                   "position-count-wraps.glb",
                               dir / "models" / "Roof.glb");
    // The smallest scene that loads the model: its mesh name "Roof" leads to models/Roof.glb, the
    // path the error must quote in full.
    std::ofstream(dir / "scenes" / "Start.json")
        << R"({"objects":[{"name":"House","components":[{"type":"MeshRenderer","mesh":"Roof"}]}]})";
    auto r = runGame({"--headless", "--frames", "1", "--prefs", (dir / "p.sqlite").string(), "--assets", dir.string(),
                      "--scene", "Start"});
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find((dir / "models" / "Roof.glb").string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("accessor 0 (POSITION)"), std::string::npos) << r.output;
    // Exactly one line break means the output is a single line, with no further messages around
    // the error.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// A NUL or a line break in a name must not cut the one line of an error short.
TEST(Runner, ErrorsPrintNamesWholeWithTheirControlCharactersEscaped) {
    auto dir = e2e::scratchDir("nul");
    std::filesystem::create_directories(dir / "scenes");
    // In a raw string the escapes reach the file as written, and the JSON parser turns them into a
    // real NUL and a real line break inside the name.
    std::ofstream(dir / "scenes" / "Start.json")
        << R"({"objects":[{"name":"A\u0000B\nC","components":[{"type":"NoSuchThing"}]}]})";
    auto r = runGame({"--headless", "--frames", "1", "--prefs", (dir / "p.sqlite").string(), "--assets", dir.string(),
                      "--scene", "Start"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.output.find("A\\u0000B\\nC"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("NoSuchThing"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

} // namespace
