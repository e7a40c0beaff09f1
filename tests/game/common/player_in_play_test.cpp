// The kid in play: components of the gameplay scene that ask for "@player" follow the
// chosen character from the scene's start and through a change of character.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/kits/CameraFollow.h"
#include "game/Register.h"
#include "game/common/EnvActivator.h"
#include "game/common/PlayerInPlay.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/GameManager.h"
#include "game/movement/AnimationCheck.h"
#include "support/SceneFixture.h"

namespace game {
namespace {

// Both kids, each with an animator and a camera point of its own; three components
// that ask for the player: a component reference, an object below the kid, and a
// list entry beside an ordinary path.
const char* kScene = R"({"objects":[
  {"name":"Players","components":[{"type":"CurrentPlayerActive"}],"children":[
    {"name":"Boy","active":false,"position":[-4,0,0],"components":[{"type":"Animator"}],
     "children":[{"name":"CameraPoint","position":[0,2,-3]}]},
    {"name":"Girl","active":false,"position":[4,0,0],"components":[{"type":"Animator"}],
     "children":[{"name":"CameraPoint","position":[0,1.5,-2]}]}]},
  {"name":"Lamp","active":false},
  {"name":"Main Camera","components":[{"type":"CameraFollow","target":"@player/CameraPoint"}]},
  {"name":"Landing","components":[{"type":"AnimationCheck","animator":"@player"}]},
  {"name":"Street","components":[{"type":"EnvActivator","Env":["Lamp","@player"]}]},
  {"name":"GameRoot","children":[
    {"name":"GameManager","components":[
      {"type":"GameManager","Boy":"Players/Boy","Girl":"Players/Girl","ActivePlayer":"Players/Boy"}]}]}]})";

struct Kid {
    const char* name;
    eng::Vec3 cameraPoint; // world position of its CameraPoint
};
const Kid kBoy{"Boy", {-4, 2, -3}};
const Kid kGirl{"Girl", {4, 1.5f, -2}};

struct World : testing_support::SceneFixture {
    explicit World(int character) : SceneFixture(kScene, {.registerTypes = registerGame, .loadNow = false}) {
        PlayerPrefsManager::CharacterPref(character);
        load();
    }

    // Where each of the three asking fields points, and what the player sees of it.
    void expectFollowing(const Kid& kid) {
        eng::SceneObject* k = find(std::string("Players/") + kid.name);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(PlayerInPlay::get(), k);
        EXPECT_EQ(get<eng::CameraFollow>("Main Camera")->target.get(), k->find("CameraPoint")) << kid.name;
        EXPECT_EQ(get<AnimationCheck>("Landing")->animator.get(), k->getComponent<eng::Animator>()) << kid.name;
        const auto& env = get<EnvActivator>("Street")->Env;
        ASSERT_EQ(env.size(), 2u);
        EXPECT_EQ(env[0].get(), find("Lamp")) << "the ordinary entry stays where it was";
        EXPECT_EQ(env[1].get(), k) << kid.name;
        frames(1);
        const eng::Vec3 at = find("Main Camera")->position();
        EXPECT_NEAR(glm::length(at - kid.cameraPoint), 0, 1e-4f) << "the camera sits at " << kid.name << "'s point";
    }

    // What an activity's start does: the stored choice, then the gameplay manager
    // picks the player.
    void chooseAndStart(int character) {
        PlayerPrefsManager::CharacterPref(character);
        get<GameManager>("GameRoot/GameManager")->Active_Player();
    }
};

TEST(PlayerInPlay, TheFieldsThatAskFollowTheChosenKidFromTheStartAndThroughASwitch) {
    struct Case {
        int first, then;
        const Kid *before, *after;
    };
    const Case cases[] = {{0, 1, &kBoy, &kGirl}, {1, 0, &kGirl, &kBoy}, {0, 0, &kBoy, &kBoy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before->name) + " then " + c.after->name);
        World w(c.first);
        ASSERT_TRUE(w.loaded);
        EXPECT_TRUE(w.active(std::string("Players/") + c.before->name));
        w.expectFollowing(*c.before);

        w.chooseAndStart(c.then);
        w.expectFollowing(*c.after);
    }
}

TEST(PlayerInPlay, AKidWithoutTheChildOrComponentLeavesThoseFieldsEmpty) {
    World w(0);
    ASSERT_TRUE(w.loaded);
    // The girl loses her camera point and her animator before the switch.
    eng::SceneObject* girl = w.find("Players/Girl");
    w.rt.destroyNow(*girl->find("CameraPoint"));
    girl->getComponent<eng::Animator>()->destroy();
    w.frames(1);

    w.chooseAndStart(1);
    EXPECT_EQ(w.get<eng::CameraFollow>("Main Camera")->target.get(), nullptr);
    EXPECT_EQ(w.get<AnimationCheck>("Landing")->animator.get(), nullptr);
    EXPECT_EQ(w.get<EnvActivator>("Street")->Env[1].get(), girl) << "the kid itself is still there";
    const eng::Vec3 before = w.find("Main Camera")->position();
    w.frames(2);
    EXPECT_EQ(w.find("Main Camera")->position(), before) << "a camera with no target stays put";

    w.chooseAndStart(0);
    w.expectFollowing(kBoy);
}

TEST(PlayerInPlay, AMisspeltNameFailsTheLoadNamingTheField) {
    testing_support::SceneFixture s(
        R"({"objects":[{"name":"Main Camera","components":[{"type":"CameraFollow","target":"@plyer/CameraPoint"}]}]})",
        {.registerTypes = registerGame, .loadNow = false});
    EXPECT_FALSE(s.rt.loadSceneNow(s.options.sceneName));
    const std::string& e = s.rt.lastLoadError();
    EXPECT_NE(e.find("Main Camera"), std::string::npos) << e;
    EXPECT_NE(e.find("CameraFollow.target"), std::string::npos) << e;
    EXPECT_NE(e.find("unknown binding '@plyer'"), std::string::npos) << e;
}

} // namespace
} // namespace game
