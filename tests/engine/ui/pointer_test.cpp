// Pointer events: who receives them, in what order, and what a drag carries.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "ui_test_support.h"

using namespace eng;
using testing_support::journal;
using ui_test::rect;
using ui_test::UiScene;

namespace {

// Writes every pointer event it hears into the journal. Like the food the player drags
// to the dog, it can let rays through its group while dragged and follow the finger in
// canvas units.
class Recorder : public PointerHandler {
public:
    // A narrower mask makes the recorder decline events, which then go on to a parent or to
    // nobody.
    int mask = kAllPointerEvents; // the events it accepts
    bool followFinger = false;

    uint32_t pointerEvents() const override { return static_cast<uint32_t>(mask); }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
    void onBeginDrag(const PointerEvent&) override {
        note("beginDrag");
        // The dragged item lies under the finger, so it must stop catching rays for the drop to
        // find what is below it. Nothing turns the flag back on when the drag ends.
        if (CanvasGroup* g = object().getComponent<CanvasGroup>()) g->blocksRaycasts = false;
    }
    void onDrag(const PointerEvent& e) override {
        char d[64];
        // %g drops trailing zeros, so whole movements read as "drag -20,0" in the expected
        // journals.
        std::snprintf(d, sizeof d, "drag %g,%g", e.delta.x, e.delta.y);
        note(d);
        RectTransform* r = object().getComponent<RectTransform>();
        // The delta is in pixels and anchoredPosition in canvas units, hence the division: at a
        // scale factor of 2, a move of 100 pixels adds 50 units. Without a rectangle or a canvas
        // the item stays put and only the note is written.
        if (followFinger && r && r->canvas()) r->anchoredPosition += e.delta / r->canvas()->scaleFactor();
    }
    void onEndDrag(const PointerEvent&) override { note("endDrag"); }
    void onDrop(const PointerEvent& e) override { note("drop " + (e.dragged ? e.dragged->name() : "?")); }

    // The object's name comes first, so a journal shows which of several recorders heard the
    // event.
    void note(const std::string& what) { journal().push_back(object().name() + "." + what); }

    // These names are the keys the scene JSON uses, as in "mask":120 and "followFinger":true.
    static void reflect(Reflect<Recorder>& r) {
        r.field("followFinger", &Recorder::followFinger).field("mask", &Recorder::mask);
    }
};

// Call this before building a UiScene whose JSON names "UiPointerRecorder", since loading looks
// the type up by that name.
void registerRecorder() { Registry::instance().add<Recorder>("UiPointerRecorder"); }

// A bowl at the left and a piece of food that can be dragged onto it.
std::string bowlScene(float scaleFactor) {
    // In canvas units the bowl covers 50 to 150 on both axes, and the food, placed by its centre,
    // covers 270 to 330 by 120 to 180. The food comes later among the siblings, so it is drawn
    // over the bowl and would catch the drop if it still blocked rays.
    return ui_test::canvasScene(
        R"(,"scaleMode":"ConstantPixelSize","constantScaleFactor":)" + std::to_string(scaleFactor),
        R"([{"name":"Bowl","components":[)" + rect("[0,0]", "[0,0]", "[0,0]", "[50,50]", "[100,100]") +
            R"(,{"type":"Image"},{"type":"UiPointerRecorder"}]},
            {"name":"Food","components":[)" +
            rect("[0,0]", "[0,0]", "[0.5,0.5]", "[300,150]", "[60,60]") +
            R"(,{"type":"Image"},{"type":"CanvasGroup"},{"type":"UiPointerRecorder","followFinger":true}]}])");
}

TEST(PointerEventsOrder, DragReachesItsItemThroughAndDropsOnWhatLiesBelow) {
    registerRecorder();
    UiScene ui(bowlScene(1));
    ASSERT_TRUE(ui.loaded);
    ui.ui().pointerDown(1, {300, 150});
    ui.ui().pointerMove(1, {296, 150}); // below the drag threshold: nothing yet
    ui.ui().pointerMove(1, {280, 150}); // the drag begins with all the movement so far
    ui.ui().pointerMove(1, {150, 120});
    // The release is away from the last move, so it first yields one more drag of -50,-20. Then
    // come up, drop and endDrag, in that order, and no click.
    ui.ui().pointerUp(1, {100, 100}); // over the bowl, under the food that follows the finger
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"Food.down", "Food.beginDrag", "Food.drag -20,0", "Food.drag -130,-30",
                                        "Food.drag -50,-20", "Food.up", "Bowl.drop Food", "Food.endDrag"}));
    // The three drags add up to -200,-50, which takes the food from 300,150 to exactly the release
    // point. Losing the 4 pixels moved below the threshold would show up here.
    EXPECT_EQ(ui.get<RectTransform>("Canvas/Food")->anchoredPosition, Vec2(100, 100));
}

struct DragCase {
    float factor;
    Vec2 finger; // pixels
};

// The parameters are the canvas scale factor and the finger's whole path, so the same movement can
// be compared in pixels and in canvas units.
class DragDelta : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragDelta, ItemMovesByTheFingerInPixelsAndByFingerOverScaleInCanvasUnits) {
    registerRecorder();
    const DragCase& c = GetParam();
    UiScene ui(bowlScene(c.factor));
    ASSERT_TRUE(ui.loaded);
    SceneObject* food = ui.at("Canvas/Food");
    const Vec2 start = ui.centre("Canvas/Food");
    ui.ui().pointerDown(1, start);
    // The steps are fractions of the whole path, the first only a few pixels long. Whichever step
    // starts the drag, the deltas must sum to `finger`; the release repeats the last point and
    // adds nothing.
    for (float t : {0.04f, 0.12f, 0.5f, 1.0f}) ui.ui().pointerMove(1, start + c.finger * t);
    ui.ui().pointerUp(1, start + c.finger);
    // Layout writes the item's transform from its rectangle, so a frame runs before position() is
    // read.
    ui.frames(1);

    const Vec2 anchored = ui.get<RectTransform>("Canvas/Food")->anchoredPosition;
    // With factor 2 and finger 100,40 the anchored position becomes 350,170, while the object
    // moves from 600,300 to 700,340 in pixels.
    EXPECT_NEAR(anchored.x, 300 + c.finger.x / c.factor, 1e-3);
    EXPECT_NEAR(anchored.y, 150 + c.finger.y / c.factor, 1e-3);
    EXPECT_NEAR(food->position().x, start.x + c.finger.x, 1e-2);
    EXPECT_NEAR(food->position().y, start.y + c.finger.y, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Table, DragDelta,
                         ::testing::Values(DragCase{1, {100, 40}}, DragCase{2, {100, 40}}, DragCase{2, {-30, -90}},
                                           DragCase{1.5f, {60, 0}}));

// Tray has no picture to hit, so whatever it hears has come up from Chip.
TEST(PointerReceivers, DisabledComponentsGetNothingAndTheEventGoesUp) {
    registerRecorder();
    UiScene ui(ui_test::canvasScene("", R"([{"name":"Tray","components":[{"type":"UiPointerRecorder"}],"children":[
        {"name":"Chip","components":[)" + rect("[0,0]", "[0,0]", "[0,0]", "[0,0]", "[100,100]") +
                                            R"(,{"type":"Image"},{"type":"UiPointerRecorder","enabled":false}]}]}])"));
    ASSERT_TRUE(ui.loaded);
    ui.tap({50, 50});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Tray.down", "Tray.up", "Tray.click"}));
    journal().clear();
    ui.get<Recorder>("Canvas/Tray/Chip")->setEnabled(true);
    ui.tap({50, 50});
    // With Chip enabled Tray hears nothing: an event stops at the first object that accepts it.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Chip.down", "Chip.up", "Chip.click"}));
}

// The list's mask leaves out down, up and click, so the press belongs to the button, while the
// drag passes it by and goes up to the list.
TEST(PointerReceivers, ADragTakenByAParentCancelsTheButtonPress) {
    registerRecorder();
    UiScene ui(ui_test::canvasScene(
        "", R"([{"name":"List","components":[{"type":"UiPointerRecorder","mask":120}],"children":[
        {"name":"Item","components":[)" +
                rect("[0,0]", "[0,0]", "[0,0]", "[0,0]", "[100,100]") + R"(,{"type":"Image"},{"type":"Button"}]}]}])"));
    ASSERT_TRUE(ui.loaded);
    int clicks = 0;
    Button* item = ui.get<Button>("Canvas/List/Item");
    item->onClick.addListener([&] { ++clicks; });
    ui.ui().pointerDown(1, {50, 50});
    EXPECT_TRUE(item->pressed());
    ui.ui().pointerMove(1, {50, 80});
    EXPECT_FALSE(item->pressed()); // it heard its pointer-up when the list took the drag
    // The finger is back where it pressed, which would count as a click had the drag not ended the
    // press.
    ui.ui().pointerUp(1, {50, 50});
    EXPECT_EQ(clicks, 0);
    // The drop lands on Item, whose button doesn't take it, so it goes up to the list, which is
    // also the dragged object. That is why it reads "List.drop List".
    EXPECT_EQ(journal(), (std::vector<std::string>{"List.beginDrag", "List.drag 0,30", "List.drag 0,-30",
                                                   "List.drop List", "List.endDrag"}));
}

TEST(PointerReceivers, HandlersAddedAtRunTimeAndAuthoredOnes) {
    registerRecorder();
    UiScene ui(ui_test::canvasScene(
        "",
        R"([{"name":"Run","components":[)" + rect("[0,0]", "[0,0]", "[0,0]", "[0,0]", "[100,100]") +
            R"(,{"type":"Image"}]},
            {"name":"Crawl","components":[)" +
            rect("[0,0]", "[0,0]", "[0,0]", "[200,0]", "[100,100]") +
            R"(,{"type":"Image"},{"type":"PointerEvents","onPointerDown":[{"target":"P","component":"Probe","call":"Poke"}]}]}])",
        R"(,{"name":"P","components":[{"type":"Probe"}]},{"name":"Owner","components":[{"type":"Probe"}]})"));
    ASSERT_TRUE(ui.loaded);
    SceneObject* run = ui.at("Canvas/Run");
    ui.tap({50, 50});
    // Run has only a picture so far, so the tap hits it but finds no handler.
    EXPECT_TRUE(journal().empty());

    // Each call adds a new handler component, as the horse's run button does.
    for (const char* tag : {"a", "b"}) {
        auto* pe = run->addComponent<PointerEvents>();
        // This listener has no owner, while the pointer-up one below is tied to Owner's Probe and
        // lives only as long as it does. Capturing `tag` by value is needed because the loop
        // variable is gone when the handlers run.
        pe->pointerDown.addListener([tag] { journal().push_back(std::string("down ") + tag); });
        pe->pointerUp.addListener(ui.get<testing_support::Probe>("Owner"),
                                  [tag] { journal().push_back(std::string("up ") + tag); });
    }
    ui.ui().pointerDown(1, {50, 50});
    EXPECT_EQ(journal(), (std::vector<std::string>{"down a", "down b"}));
    // Owner goes while pointer 1 is still held down, so the release must cope with handlers that
    // vanished in the middle of a press.
    ui.at("Owner")->destroy();
    ui.frames(1);
    journal().clear();
    ui.ui().pointerUp(1, {50, 50});
    EXPECT_TRUE(journal().empty()); // the up handlers went with their owner

    // A second pointer id presses Crawl, which covers 200 to 300 in x, to show that a call
    // authored in the scene runs just like a listener added in code.
    ui.ui().pointerDown(2, {250, 50});
    EXPECT_EQ(journal(), std::vector<std::string>{"P.Poke"});
    ui.ui().pointerUp(2, {250, 50});
}

} // namespace
