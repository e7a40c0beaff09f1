// The input layer: virtual buttons across frames, the keyboard's axes and buttons, and
// the kit's key buttons.
#include <gtest/gtest.h>

#include "../ui/ui_test_support.h"
#include "engine/input/Input.h"
#include "engine/input/InputKit.h"
#include "engine/input/KeyCode.h"

using namespace eng;
using ui_test::rect;
using ui_test::UiScene;

namespace {

// Feeds touches, keyboard events and scripted button steps into a small canvas scene, then reads
// the static Input queries after a frame has run. The scene text is put together from one virtual
// button and a row of key buttons, and UiScene loads it; tests assert that it loaded before using
// it. Events sent between frames are judged after the next call to frames(), where a press or
// release shows for one frame and the held state lasts. The final test checks key names and
// numbers without a canvas.
std::string keyButton(const char* name, int x, const char* code) {
    // The code goes into the JSON as it is, so the caller chooses its type: "K" has to bring its
    // own quotes, while 112 arrives as a number.
    return std::string(R"({"name":")") + name + R"(","components":[)" +
           rect("[0,0]", "[0,0]", "[0,0]", "[" + std::to_string(x) + ",300]", "[80,80]") +
           R"(,{"type":"Image"},{"type":"KeyButton","keyCode":)" + code + "}]}";
}

// A Jump button in the bottom-left corner and a row of key buttons above it.
std::string kitScene() {
    // The key buttons start 100 apart and are 80 wide, so a touch at the centre of one cannot land
    // on its neighbour. Their codes are deliberately mixed, as names, a lower-case letter and bare
    // numbers, so loading the scene exercises each form.
    return ui_test::canvasScene(
        "", R"([{"name":"Jump","components":[)" + rect("[0,0]", "[0,0]", "[0,0]", "[0,0]", "[100,100]") +
                R"(,{"type":"Image"},{"type":"VirtualButton","buttonName":"Jump"}]},)" + keyButton("K", 100, R"("K")") +
                "," + keyButton("P", 200, "112") + "," + keyButton("Space", 300, R"("Space")") + "," +
                keyButton("W", 400, R"("w")") + "," + keyButton("M", 500, "109") + "]");
}

// A finger, the keyboard and the input script can each hold the same button; HideButton takes it
// away without any release event.
enum class Act { TouchDown, TouchUp, SpaceDown, SpaceUp, ScriptDown, ScriptUp, HideButton };

// Down and up are edges and held is the state at the frame, so a quick tap reads as down and up
// together with held false.
struct FrameStep {
    std::vector<Act> acts; // between the previous frame and this one
    bool down, held, up;   // "Jump" as this frame reads it
};

// Frames run in order on one scene, so each starts from the state the previous one left.
struct ButtonSequence {
    const char* name;
    std::vector<FrameStep> frames;
};

class VirtualButtons : public ::testing::TestWithParam<ButtonSequence> {};

TEST_P(VirtualButtons, DownHeldAndUpAcrossFrames) {
    UiScene ui(kitScene());
    ASSERT_TRUE(ui.loaded);
    // Taken once before the loop, so the row that hides the button can still lift its finger at
    // the same point.
    const Vec2 onJump = ui.centre("Canvas/Jump");
    int n = 0;
    for (const FrameStep& f : GetParam().frames) {
        for (Act a : f.acts) {
            InputStep s;
            s.verb = InputStep::Verb::Button;
            s.target = "Jump";
            switch (a) {
            // The lift below must use the same finger number, 3, as this press, or it would
            // release a different finger.
            case Act::TouchDown: ui.input().touchDown(3, onJump); break;
            case Act::TouchUp: ui.input().touchUp(3, onJump); break;
            case Act::SpaceDown: ui.input().keyEvent(KeyCode::Space, true); break;
            case Act::SpaceUp: ui.input().keyEvent(KeyCode::Space, false); break;
            case Act::ScriptDown:
                s.down = true;
                ui.input().handleStep(s);
                break;
            case Act::ScriptUp:
                s.down = false;
                ui.input().handleStep(s);
                break;
            case Act::HideButton: ui.at("Canvas/Jump")->setActive(false); break;
            }
        }
        // All acts of a step are delivered before this single frame, which is how a press and its
        // release come to share one.
        ui.frames(1);
        ++n;
        EXPECT_EQ(Input::buttonDown("Jump"), f.down) << "frame " << n;
        EXPECT_EQ(Input::button("Jump"), f.held) << "frame " << n;
        EXPECT_EQ(Input::buttonUp("Jump"), f.up) << "frame " << n;
    }
}

// A repeated scripted press does not add a second holder: one ScriptUp after two ScriptDowns lets
// go. Hiding the button gives the up edge by itself, so the finger's later lift must not give
// another.
INSTANTIATE_TEST_SUITE_P(Table, VirtualButtons,
                         ::testing::Values(ButtonSequence{"HeldByAFinger",
                                                          {{{Act::TouchDown}, true, true, false},
                                                           {{}, false, true, false},
                                                           {{Act::TouchUp}, false, false, true},
                                                           {{}, false, false, false}}},
                                           ButtonSequence{"PressedAndReleasedInOneFrame",
                                                          {{{Act::TouchDown, Act::TouchUp}, true, false, true},
                                                           {{}, false, false, false}}},
                                           // Up only when the last holder lets go.
                                           ButtonSequence{"KeyboardAndFingerOverlap",
                                                          {{{Act::SpaceDown}, true, true, false},
                                                           {{Act::TouchDown}, false, true, false},
                                                           {{Act::SpaceUp}, false, true, false},
                                                           {{Act::TouchUp}, false, false, true}}},
                                           ButtonSequence{"ButtonHiddenWhileHeld",
                                                          {{{Act::TouchDown}, true, true, false},
                                                           {{Act::HideButton}, false, false, true},
                                                           {{Act::TouchUp}, false, false, false}}},
                                           ButtonSequence{"ScriptedPressRepeated",
                                                          {{{Act::ScriptDown}, true, true, false},
                                                           {{Act::ScriptDown}, false, true, false},
                                                           {{Act::ScriptUp}, false, false, true}}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AxesCase {
    std::vector<KeyCode> held;
    float h, v;
};

// Opposite keys cancel even across the two sets, as with A and the right arrow, and two keys for
// the same direction count once: D with the right arrow is 1, not 2. Each case releases its keys
// and runs a frame, so nothing carries over into the next.
TEST(Keyboard, WasdAndArrowsDriveTheAxes) {
    const AxesCase cases[] = {
        {{KeyCode::D}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::LeftArrow, KeyCode::W}, -1, 1},
        {{KeyCode::W, KeyCode::S}, 0, 0},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::A, KeyCode::RightArrow}, 0, 0},
        {{KeyCode::D, KeyCode::RightArrow, KeyCode::UpArrow}, 1, 1},
    };
    UiScene ui(kitScene());
    ASSERT_TRUE(ui.loaded);
    for (const AxesCase& c : cases) {
        for (KeyCode k : c.held) ui.input().keyEvent(k, true);
        ui.frames(1);
        // Exact comparison is intended: an axis reaches its full value in the first frame, with no
        // ramp. The message names the first held key, so a case needs at least one.
        EXPECT_EQ(Input::axis("Horizontal"), c.h) << keyName(c.held[0]);
        EXPECT_EQ(Input::axis("Vertical"), c.v) << keyName(c.held[0]);
        for (KeyCode k : c.held) ui.input().keyEvent(k, false);
        ui.frames(1);
        EXPECT_EQ(Input::axis("Horizontal"), 0);
        EXPECT_EQ(Input::axis("Vertical"), 0);
    }
}

TEST(Keyboard, KeysHoldTheirNamedButtons) {
    UiScene ui(kitScene());
    ASSERT_TRUE(ui.loaded);
    // Only E is bound here; the names expected from Space and F must come from bindings that
    // already exist.
    ui.input().bindKey(KeyCode::E, {"Action"});
    ui.input().keyEvent(KeyCode::Space, true);
    ui.input().keyEvent(KeyCode::F, true);
    ui.input().keyEvent(KeyCode::E, true);
    ui.frames(1);
    for (const char* b : {"Jump", "Space", "Fly", "Action"}) EXPECT_TRUE(Input::buttonDown(b)) << b;
    EXPECT_TRUE(Input::keyboardKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::keyDown(KeyCode::Space)); // the keyboard also drives the kit's keys
    // "Horizontal" names an axis, and none of the three held keys may make it read as a button.
    EXPECT_FALSE(Input::button("Horizontal"));
}

struct KeyButtonCase {
    const char* path;
    KeyCode code;
};

// Each button is touched, held for a second frame and lifted. The lift matters to the next round
// as well: a key still held would break the check that no other code is on.
TEST(KeyButtons, EmitTheirKeyCodesDownThenUp) {
    const KeyButtonCase cases[] = {{"Canvas/K", KeyCode::K},
                                   {"Canvas/P", KeyCode::P},
                                   {"Canvas/Space", KeyCode::Space},
                                   {"Canvas/W", KeyCode::W},
                                   {"Canvas/M", KeyCode::M}};
    UiScene ui(kitScene());
    ASSERT_TRUE(ui.loaded);
    // The scene gives P and M as the bare numbers 112 and 109, so these values are part of the
    // file format. They are the ASCII codes of the lower-case letters.
    EXPECT_EQ(static_cast<int>(KeyCode::K), 107);
    EXPECT_EQ(static_cast<int>(KeyCode::P), 112);
    EXPECT_EQ(static_cast<int>(KeyCode::W), 119);
    EXPECT_EQ(static_cast<int>(KeyCode::M), 109);
    for (const KeyButtonCase& c : cases) {
        ui.input().touchDown(1, ui.centre(c.path));
        ui.frames(1);
        // Compares each pressed button with all five codes, so a press that also set a neighbour's
        // key would fail.
        for (const KeyButtonCase& other : cases) {
            EXPECT_EQ(Input::keyDown(other.code), other.code == c.code) << c.path << " / " << other.path;
            EXPECT_EQ(Input::key(other.code), other.code == c.code) << c.path << " / " << other.path;
        }
        EXPECT_FALSE(Input::keyboardKey(c.code)) << c.path; // not the physical keyboard
        EXPECT_FALSE(Input::buttonDown("Jump")) << c.path;  // and not a named button
        ui.frames(1);
        EXPECT_FALSE(Input::keyDown(c.code)) << c.path;
        EXPECT_TRUE(Input::key(c.code)) << c.path;
        ui.input().touchUp(1, ui.centre(c.path));
        ui.frames(1);
        EXPECT_TRUE(Input::keyUp(c.code)) << c.path;
        EXPECT_FALSE(Input::key(c.code)) << c.path;
    }
}

TEST(KeyCodes, NamesAndNumbers) {
    // Digits are taken as the code itself, so "109" is 109, while "Alpha1" is the name of the key
    // with code 49. Letter case does not matter for "K".
    const std::pair<const char*, int> good[] = {{"K", 107},       {"k", 107},   {"Space", 32},
                                                {"UpArrow", 273}, {"109", 109}, {"Alpha1", 49}};
    for (const auto& [text, code] : good) {
        KeyCode k = KeyCode::None;
        EXPECT_TRUE(parseKeyCode(text, k)) << text;
        EXPECT_EQ(static_cast<int>(k), code) << text;
    }
    // Rejected here are an unknown name, a negative number, one beyond the accepted range and
    // digits followed by a letter.
    for (const char* bad : {"Nope", "-1", "600", "", "12a"}) {
        KeyCode k = KeyCode::None;
        EXPECT_FALSE(parseKeyCode(bad, k)) << bad;
    }
    // A code with a name is written as that name. 300 comes out as a plain number, so its value is
    // kept in the file.
    EXPECT_EQ(FieldCodec<KeyCode>::write(KeyCode::M), "M");
    EXPECT_EQ(FieldCodec<KeyCode>::write(static_cast<KeyCode>(300)), 300);

    registerUi(Registry::instance());

    // No UiScene is used here, so the types are registered by hand. Without KeyButton the load
    // would fail on an unknown component type and never reach the key name under test.
    registerInput(Registry::instance());
    Runtime rt;
    rt.addSceneSource("Bad", R"({"objects":[{"name":"B","components":[{"type":"KeyButton","keyCode":"Kick"}]}]})");
    EXPECT_FALSE(rt.loadSceneNow("Bad"));
    EXPECT_NE(rt.lastLoadError().find("unknown key 'Kick'"), std::string::npos) << rt.lastLoadError();
}

} // namespace
