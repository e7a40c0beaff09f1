// Buttons: the click list (authored calls stay, code handlers come and go), what counts
// as a click, and the shine.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "ui_test_support.h"

using namespace eng;
using testing_support::journal;
using testing_support::Probe;
using ui_test::rect;
using ui_test::UiScene;

namespace {

// Both buttons are anchored to the canvas corner: A covers 100 to 300 and B 400 to 600 in x, both
// 100 to 200 in y, so a point on one can't touch the other. Only A has an authored call, which
// lands in the journal as "P.SetValue 7". `extraRoots` is spliced in right after the last root
// object, so it must begin with a comma.
std::string twoButtons(const std::string& extraRoots = "") {
    return ui_test::canvasScene(
        "",
        R"([{"name":"A","components":[)" + rect("[0,0]", "[0,0]", "[0,0]", "[100,100]", "[200,100]") +
            R"(,{"type":"Image"},{"type":"Button","onClick":[{"target":"P","component":"Probe","call":"SetValue","arg":7}]}]},
            {"name":"B","components":[)" +
            rect("[0,0]", "[0,0]", "[0,0]", "[400,100]", "[200,100]") + R"(,{"type":"Image"},{"type":"Button"}]}])",
        R"(,{"name":"P","components":[{"type":"Probe"}]},{"name":"Q","components":[{"type":"Probe"}]},
            {"name":"Thing"})" +
            extraRoots);
}

TEST(ButtonClicks, ClearingKeepsAuthoredCallsAndNewHandlersGetTheirBoundArguments) {
    UiScene ui(twoButtons());
    ASSERT_TRUE(ui.loaded);
    Button* a = ui.get<Button>("Canvas/A");
    Probe* p = ui.get<Probe>("P");
    Probe* q = ui.get<Probe>("Q");
    const Vec2 onA = ui.centre("Canvas/A");

    // This handler has no target object. It runs after the authored call, so the expected journal
    // fixes the order as well as the content.
    a->onClick.addListener([] { journal().push_back("code"); });
    ui.tap(onA);
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.SetValue 7", "code"}));

    journal().clear();
    // This drops the "code" handler. The next tap still journals "P.SetValue 7", because authored
    // calls are not part of what is cleared.
    a->onClick.removeAllListeners();
    a->addClickListener(p, &Probe::SetText, std::string("bound"));
    a->addClickListener(p, &Probe::SetOther, ui.at("Thing"));
    a->addClickListener(q, &Probe::Poke);
    ui.tap(onA);
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.SetValue 7", "P.SetText bound", "P.SetOther Thing", "Q.Poke"}));

    // A bound object that is gone arrives as null; a handler whose target is gone is
    // dropped.
    ui.at("Thing")->destroy();
    ui.at("Q")->destroy();
    ui.frames(1);
    journal().clear();
    ui.tap(onA);
    // Three handlers, three outcomes: SetText is untouched, SetOther still runs because its target
    // P is alive and only its argument went, and Poke disappears with its target Q.
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.SetValue 7", "P.SetText bound", "P.SetOther null"}));
}

enum class Finger { TapA, PressAReleaseB, PressALeaveAndComeBack, TapANotInteractable, TapADisabled };

struct ClickCase {
    const char* name;
    Finger finger;
    bool clicked;
};

// Each case runs one gesture on a fresh scene, with `clicked` telling whether A should fire. B
// must stay silent in all of them.
class WhatCountsAsAClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(WhatCountsAsAClick, OnlyPressAndReleaseOnTheSameLiveButton) {
    UiScene ui(twoButtons());
    ASSERT_TRUE(ui.loaded);
    Button* a = ui.get<Button>("Canvas/A");
    int aClicks = 0, bClicks = 0;
    a->onClick.addListener([&] { ++aClicks; });
    ui.get<Button>("Canvas/B")->onClick.addListener([&] { ++bClicks; });
    const Vec2 onA = ui.centre("Canvas/A"), onB = ui.centre("Canvas/B");
    switch (GetParam().finger) {
    case Finger::TapA: ui.tap(onA); break;
    case Finger::PressAReleaseB:
        ui.ui().pointerDown(1, onA);
        // There is no move before this release, so the position given to pointerUp alone has to
        // decide that the press on A is not a click.
        ui.ui().pointerUp(1, onB);
        break;
    case Finger::PressALeaveAndComeBack:
        ui.ui().pointerDown(1, onA);
        ui.ui().pointerMove(1, onB);
        // Leaving A doesn't cancel the press here, since the scene puts no drag handler of its own
        // above the button. A parent that takes the drag does cancel it.
        ui.ui().pointerUp(1, onA);
        break;
    case Finger::TapANotInteractable:
        a->SetInteractable(false);
        ui.tap(onA);
        break;
    case Finger::TapADisabled:
        a->setEnabled(false);
        ui.tap(onA);
        break;
    }
    EXPECT_EQ(aClicks, GetParam().clicked ? 1 : 0);
    EXPECT_EQ(bClicks, 0);
    // Counting journal entries proves that a refused click silences the authored call too, not
    // just the listener added in code.
    EXPECT_EQ(journal().size(), GetParam().clicked ? 1u : 0u); // the authored call runs with the click
}

// `name` becomes part of the test's name, so it must be unique in the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, WhatCountsAsAClick,
                         ::testing::Values(ClickCase{"Tap", Finger::TapA, true},
                                           ClickCase{"ReleasedOnAnother", Finger::PressAReleaseB, false},
                                           ClickCase{"SlidOffAndBack", Finger::PressALeaveAndComeBack, true},
                                           ClickCase{"NotInteractable", Finger::TapANotInteractable, false},
                                           ClickCase{"ComponentDisabled", Finger::TapADisabled, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonClicks, PressedTintWhileHeld) {
    UiScene ui(twoButtons());
    ASSERT_TRUE(ui.loaded);
    Button* a = ui.get<Button>("Canvas/A");
    ui.ui().pointerDown(1, ui.centre("Canvas/A"));
    EXPECT_EQ(a->tint(), a->pressedColor);
    ui.ui().pointerUp(1, ui.centre("Canvas/A"));
    EXPECT_EQ(a->tint(), a->normalColor);
    a->SetInteractable(false);
    // No frame runs in this test, so the tint has to follow the button's state at once.
    EXPECT_EQ(a->tint(), a->disabledColor);
}

// A sweep of 0.5 s and a rest of 0.5 s make a period of 1 s. While sweeping, band() is the time
// into the pass divided by 0.5; a negative value means no band is showing.
TEST(ButtonShineTest, SweepsOnlyWhileEnabledAndRestsBetweenPasses) {
    UiScene ui(twoButtons(R"(,{"name":"Shiny","components":[{"type":"ButtonShine","enabled":false,
                              "sweepSeconds":0.5,"restSeconds":0.5}]})"));
    ASSERT_TRUE(ui.loaded);
    ButtonShine* s = ui.get<ButtonShine>("Shiny");
    ui.frames(10);
    EXPECT_LT(s->band(), 0);
    // The pass starts from here. Had the 10 disabled frames counted, the next check would see 25
    // frames and about 0.83 instead of 0.5.
    s->setEnabled(true);
    ui.frames(15); // 0.25 s into the first pass
    EXPECT_NEAR(s->band(), 0.5f, 1e-3);
    // 45 frames since enabling is 0.75 s, inside the rest from 0.5 s to 1 s.
    ui.frames(30); // resting
    EXPECT_LT(s->band(), 0);
    ui.frames(18); // 0.05 s into the second pass, one period after the first
    EXPECT_NEAR(s->band(), 0.1f, 1e-3);
}

} // namespace
