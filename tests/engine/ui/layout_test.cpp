// Anchored rectangles, the canvas scale factor, and what layout writes into the items'
// transforms, checked through hit-testing at several screens.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "ui_test_support.h"

using namespace eng;
using ui_test::rect;
using ui_test::UiScene;

namespace {

void expectRect(const Rect& r, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3) << what;
}

struct PlaceCase {
    const char* name;
    Rect parent;
    Anchoring a;
    Vec2 min, max;
};

TEST(Layout, PlaceInParent) {
    const Rect wide{{0, 0}, {1000, 500}};
    const PlaceCase cases[] = {
        {"CentredPoint", wide, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {450, 225}, {550, 275}},
        {"BottomLeftCorner", wide, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20}, {110, 70}},
        {"TopRightCorner", wide, {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {890, 430}, {990, 480}},
        {"StretchedWithMargins", wide, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {10, 20}, {990, 480}},
        // A stretched rectangle keeps its margins whatever its pivot.
        {"StretchedAcrossLeftPivot", wide, {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {5, 0}, {-10, 60}}, {5, 220}, {995, 280}},
        {"InsideAnOffsetParent",
         {{100, 50}, {300, 150}},
         {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {40, 20}},
         {180, 60},
         {220, 80}},
    };
    for (const PlaceCase& c : cases) expectRect(placeInParent(c.parent, c.a).rect, c.min, c.max, c.name);
}

struct FactorCase {
    ScaleMode mode;
    Vec2 screen;
    float match, constant, expected;
};

TEST(Layout, CanvasScaleFactor) {
    const Vec2 ref{1280, 720};
    const FactorCase cases[] = {
        {ScaleMode::ConstantPixelSize, {1920, 1080}, 0, 1, 1},
        {ScaleMode::ConstantPixelSize, {1280, 720}, 0, 2, 2},
        {ScaleMode::ScaleWithScreenSize, {1280, 720}, 0, 1, 1},
        {ScaleMode::ScaleWithScreenSize, {2560, 1440}, 0.5f, 1, 2},
        {ScaleMode::ScaleWithScreenSize, {1920, 720}, 0, 1, 1.5f},
        {ScaleMode::ScaleWithScreenSize, {1920, 720}, 1, 1, 1},
        {ScaleMode::ScaleWithScreenSize, {1920, 720}, 0.5f, 1, 1.2247449f}, // the geometric mean
        {ScaleMode::ScaleWithScreenSize, {720, 1280}, 0, 1, 0.5625f},
        {ScaleMode::ScaleWithScreenSize, {0, 720}, 0, 1, 1}, // no screen yet
    };
    for (const FactorCase& c : cases)
        EXPECT_NEAR(canvasScaleFactor(c.mode, c.screen, ref, c.match, c.constant), c.expected, 1e-5)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// A panel down the right edge of the screen, a button at the top of the panel, and a
// label filling the button.
std::string panelScene(const std::string& canvas, const std::string& buttonScale) {
    return ui_test::canvasScene(
        canvas, R"([{"name":"Panel","components":[)" + rect("[1,0]", "[1,1]", "[1,0.5]", "[-20,0]", "[300,-40]") +
                    R"(,{"type":"Image"}],"children":[{"name":"Button","scale":)" + buttonScale + R"(,"components":[)" +
                    rect("[0.5,1]", "[0.5,1]", "[0.5,1]", "[0,-10]", "[200,80]") +
                    R"(,{"type":"Image"},{"type":"Button"}],"children":[{"name":"Label","components":[)" +
                    rect("[0,0]", "[1,1]", "[0.5,0.5]", "[0,0]", "[0,0]") + R"(,{"type":"Text","text":"Go"}]}]}]}])");
}

struct ScreenCase {
    const char* name;
    const char* canvas;
    Vec2 screen;
    float scale; // the button's own
    float factor;
    Vec2 buttonMin, buttonMax; // pixels
    float panelLeft;           // pixels
};

class NestedAnchors : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(NestedAnchors, HitTestingAndItemTransformsFollowTheScreen) {
    const ScreenCase& c = GetParam();
    const std::string s = "[" + std::to_string(c.scale) + "," + std::to_string(c.scale) + ",1]";
    UiScene ui(panelScene(c.canvas, s));
    ASSERT_TRUE(ui.loaded);
    // A new screen size lays out at once, without waiting for a frame.
    ui.ui().setScreenSize(c.screen);

    EXPECT_NEAR(ui.get<Canvas>("Canvas")->scaleFactor(), c.factor, 1e-5);
    expectRect(ui.get<RectTransform>("Canvas/Panel/Button")->screenRect(), c.buttonMin, c.buttonMax, c.name);

    // The contract with 2D colliders: the object sits at its rectangle's centre, in
    // pixels, and its lossy scale is its scale on screen.
    SceneObject* button = ui.at("Canvas/Panel/Button");
    const Vec2 mid = (c.buttonMin + c.buttonMax) * 0.5f;
    EXPECT_NEAR(button->position().x, mid.x, 1e-2);
    EXPECT_NEAR(button->position().y, mid.y, 1e-2);
    EXPECT_NEAR(button->position().z, 0, 1e-4);
    EXPECT_NEAR(button->lossyScale().x, c.factor * c.scale, 1e-5);
    EXPECT_NEAR(button->lossyScale().y, c.factor * c.scale, 1e-5);

    EXPECT_EQ(ui.hitPath(mid), "Canvas/Panel/Button/Label");
    EXPECT_EQ(UiSystem::handlerFor(ui.ui().raycast(mid), PointerEventType::Click), button);
    EXPECT_EQ(ui.hitPath({c.buttonMin.x + 0.5f, mid.y}), "Canvas/Panel/Button/Label");
    EXPECT_EQ(ui.hitPath({c.buttonMin.x - 0.5f, mid.y}), "Canvas/Panel");
    EXPECT_EQ(ui.hitPath({c.buttonMax.x + 0.5f, mid.y}), "Canvas/Panel");
    EXPECT_EQ(ui.hitPath({c.panelLeft - 0.5f, mid.y}), "");
    EXPECT_EQ(ui.hitPath({c.panelLeft + 0.5f, mid.y}), "Canvas/Panel");
}

const ScreenCase kScreens[] = {
    {"ReferenceScreen", "", {1280, 720}, 1, 1, {1010, 610}, {1210, 690}, 960},
    {"DoubleScreen", "", {2560, 1440}, 1, 2, {2020, 1220}, {2420, 1380}, 1920},
    // Matching the width of a wider screen leaves fewer canvas units of height.
    {"WideScreenMatchingWidth", R"(,"matchWidthOrHeight":0)", {1920, 720}, 1, 1.5f, {1515, 555}, {1815, 675}, 1440},
    {"ConstantFactorTwo",
     R"(,"scaleMode":"ConstantPixelSize","constantScaleFactor":2)",
     {1280, 720},
     1,
     2,
     {740, 500},
     {1140, 660},
     640},
    // Scaled about its pivot, the top-centre of the button.
    {"HalfScaleButton", "", {1280, 720}, 0.5f, 1, {1060, 650}, {1160, 690}, 960},
};

INSTANTIATE_TEST_SUITE_P(Table, NestedAnchors, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, DrawOrderFollowsSortingOrderThenHierarchy) {
    // Canvas "Front" is first in the file but sorts above "Back"; inside a canvas a
    // child draws over its parent and a later sibling over an earlier one.
    const std::string full = rect("[0,0]", "[1,1]", "[0.5,0.5]", "[0,0]", "[0,0]");
    UiScene ui(R"({"objects":[
        {"name":"Front","components":[{"type":"Canvas","sortingOrder":1}],"children":[
            {"name":"Top","components":[)" +
               rect("[0,0]", "[0,0]", "[0,0]", "[0,0]", "[100,100]") +
               R"(,{"type":"Image"}]}]},
        {"name":"Back","components":[{"type":"Canvas"}],"children":[
            {"name":"A","components":[)" +
               full + R"(,{"type":"Image"}],"children":[
                {"name":"A1","components":[)" +
               full + R"(,{"type":"Image"}]}]},
            {"name":"B","components":[)" +
               rect("[0,0]", "[0.5,1]", "[0.5,0.5]", "[0,0]", "[0,0]") +
               R"(,{"type":"Image"},{"type":"Text","text":"b"}]}]}]})");
    ASSERT_TRUE(ui.loaded);
    std::vector<std::string> order;
    for (const UiDrawItem& d : ui.ui().drawList())
        order.push_back(d.source->object().path() + (d.kind == UiDrawItem::Kind::Text ? ":text" : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"Back/A", "Back/A/A1", "Back/B", "Back/B:text", "Front/Top"}));

    EXPECT_EQ(ui.hitPath({50, 50}), "Front/Top");
    EXPECT_EQ(ui.hitPath({150, 50}), "Back/B");
    EXPECT_EQ(ui.hitPath({1000, 50}), "Back/A/A1");
    ui.at("Back/A/A1")->setActive(false);
    EXPECT_EQ(ui.hitPath({1000, 50}), "Back/A");
    // Half off the screen: only the visible half can be touched.
    ui.get<RectTransform>("Front/Top")->anchoredPosition = Vec2(-50, 0);
    EXPECT_EQ(ui.hitPath({10, 50}), "Front/Top");
    EXPECT_EQ(ui.hitPath({-10, 50}), "");
    ui.get<Canvas>("Front")->setEnabled(false);
    EXPECT_EQ(ui.hitPath({50, 50}), "Back/B");
}

} // namespace
