// UI groups: blocking and pass-through, interaction, and alpha through nesting.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui_test_support.h"

using namespace eng;
using ui_test::rect;
using ui_test::UiScene;

namespace {

// A full-screen button under a full-screen overlay group that holds a small button
// in the middle of the screen.
std::string overlayScene() {
    const std::string full = rect("[0,0]", "[1,1]", "[0.5,0.5]", "[0,0]", "[0,0]");
    return ui_test::canvasScene("", R"([
        {"name":"Under","components":[)" +
                                        full + R"(,{"type":"Image"},{"type":"Button"}]},
        {"name":"Overlay","components":[)" +
                                        full + R"(,{"type":"Image"},{"type":"CanvasGroup"}],"children":[
            {"name":"Inner","components":[)" +
                                        rect("[0.5,0.5]", "[0.5,0.5]", "[0.5,0.5]", "[0,0]", "[200,100]") +
                                        R"(,{"type":"Image"},{"type":"Button"},{"type":"CanvasGroup"}]}]}])");
}

struct GroupCase {
    const char* name;
    bool groupEnabled, blocks, interactable;
    // Clicks heard after a tap in a corner and a tap on the inner button.
    int underFromCorner, innerFromCentre, underFromCentre;
};

class Groups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(Groups, WhoHearsATap) {
    const GroupCase& c = GetParam();
    UiScene ui(overlayScene());
    ASSERT_TRUE(ui.loaded);
    int under = 0, inner = 0;
    ui.get<Button>("Canvas/Under")->onClick.addListener([&] { ++under; });
    ui.get<Button>("Canvas/Overlay/Inner")->onClick.addListener([&] { ++inner; });
    CanvasGroup* g = ui.get<CanvasGroup>("Canvas/Overlay");
    g->setEnabled(c.groupEnabled);
    g->SetBlocksRaycasts(c.blocks);
    g->SetInteractable(c.interactable);

    ui.tap({40, 40});
    EXPECT_EQ(under, c.underFromCorner);
    under = 0;
    ui.tap(ui.centre("Canvas/Overlay/Inner"));
    EXPECT_EQ(inner, c.innerFromCentre);
    EXPECT_EQ(under, c.underFromCentre);
}

const GroupCase kGroups[] = {
    // The overlay's picture catches the corner tap; the inner button answers its own.
    {"Blocking", true, true, true, 0, 1, 0},
    // Touches go through everything under the group to the button behind.
    {"PassThrough", true, false, true, 1, 0, 1},
    // Not interactable: the inner button still catches the tap but does nothing.
    {"NotInteractable", true, true, false, 0, 0, 0},
    // A switched-off group has no say: the overlay blocks again.
    {"DisabledGroupIgnored", false, false, false, 0, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, Groups, ::testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Groups, NestedGroupsMultiplyAlphaAndCombineSwitches) {
    UiScene ui(overlayScene());
    ASSERT_TRUE(ui.loaded);
    CanvasGroup* outer = ui.get<CanvasGroup>("Canvas/Overlay");
    CanvasGroup* inner = ui.get<CanvasGroup>("Canvas/Overlay/Inner");
    Image* picture = ui.get<Image>("Canvas/Overlay/Inner");
    Button* button = ui.get<Button>("Canvas/Overlay/Inner");
    picture->color = Vec4(1, 1, 1, 0.8f);
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    outer->interactable = false;

    EXPECT_NEAR(groupStateOf(*ui.at("Canvas/Overlay/Inner")).alpha, 0.25f, 1e-6);
    EXPECT_FALSE(button->isInteractable());
    // Drawn with the groups' alpha and the disabled tint of its button.
    EXPECT_NEAR(picture->drawnColor().a, 0.8f * 0.25f * button->disabledColor.a, 1e-6);

    inner->ignoreParentGroups = true;
    EXPECT_NEAR(groupStateOf(*ui.at("Canvas/Overlay/Inner")).alpha, 0.5f, 1e-6);
    EXPECT_TRUE(button->isInteractable());
    EXPECT_NEAR(picture->drawnColor().a, 0.8f * 0.5f, 1e-6);

    // Alpha alone never changes what catches touches.
    inner->ignoreParentGroups = false;
    outer->alpha = 0;
    EXPECT_EQ(ui.hitPath({40, 40}), "Canvas/Overlay");
}

} // namespace
