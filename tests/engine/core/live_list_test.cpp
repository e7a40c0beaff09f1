// The lists of enabled renderers, cameras, lights and sound sources live outside the
// scenes. Headless, nothing walks them, so it is the scene's teardown that gives back
// the slots of the components that went with it: reload after reload, they stay as
// long as what is live.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Registry.h"
#include "engine/core/LiveList.h"
#include "support/SceneFixture.h"

namespace {

// A component that keeps itself in a live list the way the renderers do.
class Listed : public eng::Component {
public:
    static eng::LiveList<Listed>& live() {
        static auto* list = new eng::LiveList<Listed>();
        return *list;
    }
    ~Listed() override { live().remove(*this); }
    void onEnable() override { live().add(*this); }
    void onDisable() override { live().remove(*this); }
    static void reflect(eng::Reflect<Listed>&) {}

private:
    friend class eng::LiveList<Listed>;
    int32_t liveIndex_ = -1;
};

void registerListed(eng::Registry& r) { r.add<Listed>("Listed"); }

std::string sceneOf(int count) {
    std::string objects;
    for (int i = 0; i < count; ++i)
        objects +=
            std::string(i ? "," : "") + R"({"name":"L)" + std::to_string(i) + R"(","components":[{"type":"Listed"}]})";
    return R"({"objects":[)" + objects + "]}";
}

TEST(LiveList, ReloadingAScenePutsTheSlotsOfItsComponentsBack) {
    testing_support::SceneFixture s(sceneOf(40), {.registerTypes = registerListed});
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(Listed::live().slots(), 40u);
    for (int reload = 0; reload < 25; ++reload) {
        ASSERT_TRUE(s.rt.loadSceneNow("S"));
        s.frames(2);
    }
    EXPECT_EQ(Listed::live().slots(), 40u) << "slots of destroyed components kept";
    EXPECT_EQ(Listed::live().size(), 40u);
    for (Listed* l : Listed::live().items()) ASSERT_NE(l, nullptr);
}

TEST(LiveList, ASceneThatGoesTakesItsMembersOutOfTheList) {
    testing_support::SceneFixture s(sceneOf(10), {.registerTypes = registerListed});
    ASSERT_TRUE(s.loaded);
    s.addScene("Empty", R"({"objects":[]})");
    ASSERT_TRUE(s.rt.loadSceneNow("Empty"));
    EXPECT_EQ(Listed::live().slots(), 0u);
}

} // namespace
