// Sliders: the value kept in range, change listeners, and the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Slider.h"
#include "ui_test_support.h"

using namespace eng;
using testing_support::journal;
using ui_test::rect;
using ui_test::UiScene;

namespace {

// Checks a slider at two levels. A bare Slider goes through a table of ranges and inputs, while
// the other tests load a small canvas scene from sliderScene and drive it by setter or by pointer.
// In those scenes an authored onValueChanged hook pokes a probe, so the shared journal records
// changes alongside any listener added in code.
struct ClampCase {
    float min, max;
    bool whole;
    float set, expected;
};

TEST(SliderValue, HeldInsideTheRange) {
    const ClampCase cases[] = {
        {0, 1, false, 0.5f, 0.5f},
        {0, 1, false, 2, 1},
        {0, 1, false, -3, 0},
        {0, 2000, false, -200, 0},
        {10, 0, false, 5, 5}, // a range written backwards still holds
        {10, 0, false, 20, 10},
        {10, 0, false, -1, 0},
        {0, 10, true, 3.4f, 3},
        {0, 10, true, 3.6f, 4},
        {0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0.25f}, // refused
    };
    for (const ClampCase& c : cases) {
        Slider s;
        s.setMaxValue(c.max);
        s.setMinValue(c.min);
        s.setWholeNumbers(c.whole);
        // A known starting value inside every range in the table. The NaN row relies on it: the
        // refused set leaves 0.25 standing.
        s.setValue(0.25f);
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

// `fields` is spliced in right after handleRect, so it must start with a comma or be empty. Empty
// leaves the slider on its default range.
std::string sliderScene(const std::string& fields) {
    return ui_test::canvasScene(
        R"(,"scaleMode":"ConstantPixelSize")",
        R"([{"name":"Bar","components":[)" + rect("[0,0]", "[0,0]", "[0,0]", "[100,100]", "[200,40]") +
            R"(,{"type":"Image"},{"type":"Slider","fillRect":"Canvas/Bar/Fill","handleRect":"Canvas/Bar/Knob")" +
            fields + R"(,"onValueChanged":[{"target":"P","component":"Probe","call":"Poke"}]}],
            "children":[{"name":"Fill","components":[{"type":"RectTransform"}]},
                        {"name":"Knob","components":[{"type":"RectTransform"}]}]}])",
        R"(,{"name":"P","components":[{"type":"Probe"}]})");
}

TEST(SliderValue, AuthoredValueOutsideTheRangeIsHeldAtLoadWithoutCallingAnyone) {
    UiScene ui(sliderScene(R"(,"minValue":0,"maxValue":2000,"value":5000)"));
    ASSERT_TRUE(ui.loaded);
    Slider* s = ui.get<Slider>("Canvas/Bar");
    EXPECT_FLOAT_EQ(s->value(), 2000);
    EXPECT_TRUE(journal().empty());
    // Shows that 2000 itself was stored: stepping down from a kept 5000 would give 4800, held at
    // 2000 again, and the value would never reach 1800.
    s->setValue(s->value() - 200);
    EXPECT_FLOAT_EQ(s->value(), 1800);
    EXPECT_EQ(journal(), std::vector<std::string>{"P.Poke"});
}

TEST(SliderListeners, CalledOncePerChangeAndReplaceable) {
    UiScene ui(sliderScene(""));
    ASSERT_TRUE(ui.loaded);
    Slider* s = ui.get<Slider>("Canvas/Bar");
    std::vector<float> first, second;
    s->onValueChanged.addListener([&] { first.push_back(s->value()); });

    s->setValue(0.3f);
    s->setValue(0.3f); // no change, nobody called
    s->setValue(5);    // held at 1
    s->setValue(7);    // still 1: no change
    // Neither the listener nor the authored hook hears this one, so 0.6 is missing from the list
    // below.
    s->setValueWithoutNotify(0.6f);
    s->setMaxValue(0.5f); // pulls the value down to 0.5, which is a change
    EXPECT_EQ(first, (std::vector<float>{0.3f, 1.0f, 0.5f}));
    EXPECT_EQ(journal().size(), 3u);

    // Drops only the listeners added in code.
    s->onValueChanged.removeAllListeners();
    s->onValueChanged.addListener([&] { second.push_back(s->value()); });
    s->setValue(0.1f);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(second, std::vector<float>{0.1f});
    EXPECT_EQ(journal().size(), 4u); // the authored call stays
}

TEST(SliderFinger, FollowsTheFingerAlongItsRectangle) {
    UiScene ui(sliderScene(R"(,"minValue":0,"maxValue":100)"));
    ASSERT_TRUE(ui.loaded);
    Slider* s = ui.get<Slider>("Canvas/Bar");
    // The bar spans x 100..300.
    ui.ui().pointerDown(1, {150, 120});
    EXPECT_FLOAT_EQ(s->value(), 25);
    ui.ui().pointerMove(1, {152, 120}); // moves at once, no drag threshold
    EXPECT_FLOAT_EQ(s->value(), 26);
    ui.ui().pointerMove(1, {250, 300}); // off the bar vertically still counts
    EXPECT_FLOAT_EQ(s->value(), 75);
    ui.ui().pointerMove(1, {900, 120});
    EXPECT_FLOAT_EQ(s->value(), 100);
    ui.ui().pointerUp(1, {900, 120});

    // The fill stretches by its right anchor alone, while both of the knob's x anchors move
    // together to keep it on one point: 40 of 0..100 puts them at 0.4.
    EXPECT_FLOAT_EQ(ui.get<RectTransform>("Canvas/Bar/Fill")->anchorMax.x, 1);
    s->setValue(40);
    EXPECT_FLOAT_EQ(ui.get<RectTransform>("Canvas/Bar/Fill")->anchorMax.x, 0.4f);
    EXPECT_FLOAT_EQ(ui.get<RectTransform>("Canvas/Bar/Knob")->anchorMin.x, 0.4f);
    EXPECT_FLOAT_EQ(ui.get<RectTransform>("Canvas/Bar/Knob")->anchorMax.x, 0.4f);

    // A tap at x 280 would otherwise give (280 - 100) / 200, a value of 90.
    s->SetInteractable(false);
    ui.tap({280, 120});
    EXPECT_FLOAT_EQ(s->value(), 40);
}

} // namespace
