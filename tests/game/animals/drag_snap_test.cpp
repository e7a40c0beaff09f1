// The one drag of every animal-care tool: it follows the finger in canvas units,
// lets touches through at 0.75 alpha while dragged, and is back home, opaque and
// catching touches once let go, wherever that is.
#include <gtest/gtest.h>

#include "AnimalsTestSupport.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace animals_test;

struct DragCase {
    const char* name;
    const char* component; // the tool's component
    const char* hint;      // its hint field, if it has one
    float scale;           // canvas scale factor
    float moved;           // canvas units the item moves for 100 pixels of finger
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, FollowsTheFingerSeeThroughAndSnapsHome) {
    const DragCase& c = GetParam();
    const std::string hint = *c.hint ? std::string(",\"") + c.hint + "\":\"Canvas/Hint\"" : "";
    // The item sits on its slot at the left; its hint above it.
    const std::string items = R"({"name":"Slot","components":[)" + rectAt(-200, 0, 80, 80) + R"(]},
        {"name":"Hint","components":[)" +
                              rectAt(-200, 100, 80, 40) + R"(]},
        {"name":"Item","components":[)" +
                              rectAt(-200, 0, 80, 80) + R"(,{"type":"Image"},{"type":"CanvasGroup"},)" + box2D(80, 80) +
                              ",{\"type\":\"" + c.component + R"(","slot":"Canvas/Slot","canvas":"Canvas")" + hint +
                              "}]}";
    testing_support::SceneFixture s(canvasScene(items, "", c.scale), options());
    auto* group = s.get<eng::CanvasGroup>("Canvas/Item");

    s.act("down Canvas/Item");
    s.frames(1);
    s.act("move Canvas/Item 100 0");
    s.frames(1);
    EXPECT_NEAR(anchored(s, "Canvas/Item").x, -200 + c.moved, 1e-4);
    EXPECT_NEAR(anchored(s, "Canvas/Item").y, 0, 1e-4);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(s.active("Canvas/Hint"), !*c.hint) << "a hint goes with the first drag";

    // Moves add up; letting go far from home puts it back.
    s.act("move Canvas/Item 60 -40");
    s.frames(1);
    EXPECT_NEAR(anchored(s, "Canvas/Item").x, -200 + c.moved * 1.6f, 1e-4);
    EXPECT_NEAR(anchored(s, "Canvas/Item").y, -c.moved * 0.4f, 1e-4);
    s.act("up Canvas/Item");
    s.frames(1);
    EXPECT_NEAR(anchored(s, "Canvas/Item").x, -200, 1e-4);
    EXPECT_NEAR(anchored(s, "Canvas/Item").y, 0, 1e-4);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

INSTANTIATE_TEST_SUITE_P(Table, Drag,
                         ::testing::Values(DragCase{"FoodAtScale1", "FeedingAnimals", "", 1, 100},
                                           DragCase{"FoodAtScale2", "FeedingAnimals", "", 2, 50},
                                           DragCase{"BrushAtScale1", "CleaningAnimalsHouses", "", 1, 100},
                                           DragCase{"BrushAtScale2", "CleaningAnimalsHouses", "", 2, 50},
                                           DragCase{"CottonAtScale2", "CottonDragDrop", "help", 2, 50},
                                           DragCase{"VetToolAtScale1", "AnimalHurtTreatment", "Help", 1, 100},
                                           DragCase{"VetToolAtScale2", "AnimalHurtTreatment", "Help", 2, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drag, APressOrADropOnTheItemReachesNothingBehindIt) {
    // A button under the food (drawn before it): pressing the food and letting go without a drag must not
    // click it, and dropping the dragged food over the button must not either.
    const std::string items = R"({"name":"Slot","components":[)" + rectAt(0, 0, 80, 80) + R"(]},
        {"name":"Behind","components":[)" +
                              rectAt(0, 0, 400, 400) + R"(,{"type":"Image"},{"type":"Button",
          "onClick":)" + note("clicked") +
                              R"(}]},
        {"name":"Item","components":[)" +
                              rectAt(0, 0, 80, 80) + R"(,{"type":"Image"},{"type":"CanvasGroup"},
          {"type":"FeedingAnimals","slot":"Canvas/Slot"}]})";
    testing_support::SceneFixture s(canvasScene(items), options());
    testing_support::journal().clear();
    s.act("tap Canvas/Item");
    s.frames(3);
    s.act("down Canvas/Item");
    s.frames(1);
    s.act("move Canvas/Item 120 0");
    s.frames(1);
    s.act("up Canvas/Item");
    s.frames(2);
    EXPECT_EQ(noted("clicked"), 0);
    EXPECT_NEAR(anchored(s, "Canvas/Item").x, 0, 1e-4) << "home, without a canvas named: the item's own";
}

} // namespace
