// A ride from the top of a slide to the pool: the slide button offered and taken back
// by the boarding volume, the two presses (board after the fade, then start), the kid
// seated in the tube is the one in play at boarding, and the arrival undoing it all.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Register.h"
#include "game/flow/GameManager.h"
#include "game/waterpark/PlayerSlide.h"
#include "game/waterpark/SlideEnd.h"
#include "support/SceneFixture.h"

using namespace game;

namespace {

// `groups`: how many fade groups the cutscene manager has (the slide uses entry 2).
std::string park(int groups = 3) {
    // Two strings grow together: the paths for the manager's Fade list and the objects they point
    // to. They must stay in step, or a path would name no object.
    std::string fade, groupObjects;
    for (int i = 0; i < groups; ++i) {
        fade += std::string(i ? "," : "") + "\"Canvas/G" + std::to_string(i) + "\"";
        groupObjects += R"(,{"name":"G)" + std::to_string(i) + R"(","components":[{"type":"CanvasGroup"}]})";
    }
    // Both kids start at z -10. The boarding volume is 3 wide around the origin and ends at z
    // -1.5, so nobody is inside it when the scene loads.
    auto kid = [](const char* name, int x) {
        return std::string(R"({"name":")") + name + R"(","tag":"Player","position":[)" + std::to_string(x) +
               R"(,1,-10],"components":[{"type":"Animator","controller":"Walk"},
               {"type":"CapsuleCollider","radius":0.3,"height":1.6},{"type":"RigidBody","constraints":["FreezeRotation"]}]})";
    };
    // The two volumes are far apart: Top reaches x 1.5 and End begins at x 38.5. The slide starts
    // switched off with a kinematic body, so boarding and starting each have a visible change to
    // make. The seat is turned by 30 degrees to give the arrival a rotation to undo.
    return R"({"objects":[
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"SlideButton","active":false,"components":[{"type":"RectTransform","anchorMin":[0,0],
          "anchorMax":[0,0],"pivot":[0,0],"anchoredPosition":[600,100],"sizeDelta":[150,150]},
          {"type":"Image"},{"type":"Button"}]},
        {"name":"Line","components":[{"type":"Text"}]},
        {"name":"Controls","active":false},
        {"name":"FadeOverlay","active":false})" +
           groupObjects + R"(]},
      {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[200,1,200]}]},
      {"name":"Players","children":[)" +
           kid("Boy", 0) + "," + kid("Girl", 3) + R"(]},
      {"name":"Game","components":[{"type":"GameManager","Fade":"Canvas/FadeOverlay",
        "Boy":"Players/Boy","Girl":"Players/Girl","ActivePlayer":"Players/Boy"}]},
      {"name":"Timeline","components":[{"type":"TimelineManager","Fade":[)" +
           fade + R"(]}]},
      {"name":"Dialogue","components":[{"type":"DialogueManager","Dialogue":"Canvas/Line"}]},
      {"name":"Primary"},{"name":"Secondary","active":false},
      {"name":"Splash","active":false},{"name":"Splash1"},{"name":"Coins","active":false},
      {"name":"Slide1","active":false,"position":[0,5,20],"components":[{"type":"RigidBody","isKinematic":true}],
        "children":[{"name":"Tube","children":[{"name":"Seat","position":[0,0.4,0],"rotation":[0,30,0]}]}]},
      {"name":"Top","components":[{"type":"BoxCollider","size":[3,3,3],"isTrigger":true},
        {"type":"PlayerSlide","SlideButton":"Canvas/SlideButton","splash":"Splash","Tube":"Slide1/Tube",
         "Coins":"Coins","slideanimator":"Ride","primary":"Primary","Secondary":"Secondary",
         "SlideControls":"Canvas/Controls","Dialogue":"Hold on tight!"}]},
      {"name":"End","position":[40,0,0],"components":[{"type":"BoxCollider","size":[3,3,3],"isTrigger":true},
        {"type":"SlideEnd","Playeranimator":"Walk","primary":"Primary","Secondary":"Secondary",
         "SlideControls":"Canvas/Controls","splash":"Splash","splash1":"Splash1"}]}]})";
}

// Prepares the controllers and the stored character, loads the park, then keeps pointers to what
// the tests touch. `groups` is passed on to park(), and `character` is the stored choice, 0 by
// default and 1 in the girl's test.
struct Ride : testing_support::SceneFixture {
    explicit Ride(int groups = 3, int character = 0)
        : SceneFixture(park(groups), {.registerTypes = registerGame, .loadNow = false}) {
        // The kids' Animators and the slide refer to these controllers by name, so both sources
        // are added before load().
        eng::AnimAssets::get()->addControllerSource("Walk",
                                                    R"({"layers":[{"name":"Base","states":[{"name":"Idle"}]}]})");
        eng::AnimAssets::get()->addControllerSource("Ride",
                                                    R"({"layers":[{"name":"Base","states":[{"name":"Sit"}]}]})");
        eng::Prefs::setInt("CurrentCharacter", character);
        load();
        top = get<PlayerSlide>("Top");
        end = get<SlideEnd>("End");
        button = get<eng::Button>("Canvas/SlideButton");
        // Counts arrivals, so a test can tell one EndSlide from a repeated one.
        end->EndSlide.addListener([this] { ++ends; });
        kids[0] = find("Players/Boy");
        kids[1] = find("Players/Girl");
    }
    // Found once: a seated kid's path changes.
    eng::SceneObject* kids[2] = {nullptr, nullptr};
    // Any name other than "Girl" gives the boy.
    eng::SceneObject* kid(const char* name) { return kids[std::string(name) == "Girl" ? 1 : 0]; }
    PlayerSlide* top = nullptr;
    SlideEnd* end = nullptr;
    eng::Button* button = nullptr;
    int ends = 0;

    // Moves a kid and runs frames until a physics step has seen it there.
    void walk(const char* kid, eng::Vec3 to) {
        this->kid(kid)->setPosition(to);
        frames(3);
    }
    // Tells how many handlers are bound but not which. The tests tell slide from startslide by
    // what the next press does.
    int handlers() const { return static_cast<int>(button->onClick.listenerCount()); }
    // Invokes the click directly, whether or not the button is interactable, then runs one frame
    // so the effects can be seen.
    void press() {
        button->onClick.invoke();
        frames(1);
    }
    std::string controller(const char* kid) {
        const eng::AnimatorController* c = this->kid(kid)->getComponent<eng::Animator>()->controller();
        return c ? c->name : "none";
    }
    eng::RigidBody* body(const char* kid) { return this->kid(kid)->getComponent<eng::RigidBody>(); }
    // Reads entry 2, so it needs a park with at least three groups.
    float groupAlpha() { return get<eng::CanvasGroup>("Canvas/G2")->alpha; }
};

TEST(PlayerSlide, TheVolumeOffersTheButtonAndTakesItBack) {
    Ride r;
    // The origin is the middle of the boarding volume, and z -10 below is well outside it.
    r.walk("Boy", {0, 1, 0});
    EXPECT_TRUE(r.active("Canvas/SlideButton"));
    EXPECT_EQ(r.handlers(), 1);
    r.walk("Boy", {0, 1, -10});
    EXPECT_FALSE(r.active("Canvas/SlideButton"));
    EXPECT_EQ(r.handlers(), 0) << "slide unbound";
    r.walk("Boy", {0, 1, 0});
    r.walk("Boy", {0, 1, -10});
    r.walk("Boy", {0, 1, 0});
    EXPECT_EQ(r.handlers(), 1) << "one handler however often the kid comes back";

    // A cutscene switching the kid off in the volume sends no exit; the offer goes anyway.
    r.kid("Boy")->setActive(false);
    r.frames(2);
    EXPECT_FALSE(r.active("Canvas/SlideButton"));
    EXPECT_EQ(r.handlers(), 0);
}

TEST(PlayerSlide, BoardingSeatsTheKidAfterTheFadeAndStartLetsTheSlideGo) {
    Ride r;
    r.walk("Boy", {0, 1, 0});
    r.press();
    // The button is locked while the fade runs, though its handler has already been swapped. The
    // count stays 1 because one goes as the other comes.
    EXPECT_FALSE(r.button->interactable);
    EXPECT_TRUE(r.active("Canvas/FadeOverlay"));
    EXPECT_EQ(r.handlers(), 1) << "now bound to startslide";
    EXPECT_FALSE(r.active("Slide1"));

    // The frame run by press() plus 0.75 s is still short of the 0.8 s delay, and the next 0.1 s
    // passes it.
    r.seconds(0.75);
    EXPECT_EQ(r.kid("Boy")->parent()->name(), "Players") << "not before 0.8 s";
    r.seconds(0.1);
    EXPECT_EQ(r.get<eng::Text>("Canvas/Line")->text.empty(), false);
    EXPECT_TRUE(r.button->interactable);
    EXPECT_TRUE(r.active("Canvas/SlideButton"));
    EXPECT_FLOAT_EQ(r.groupAlpha(), 0);
    EXPECT_TRUE(r.active("Slide1"));
    EXPECT_FALSE(r.active("Primary"));
    EXPECT_TRUE(r.active("Secondary"));
    eng::SceneObject* boy = r.kid("Boy");
    EXPECT_EQ(boy->parent(), r.find("Slide1/Tube"));
    EXPECT_LT(glm::distance(boy->position(), r.find("Slide1/Tube/Seat")->position()), 1e-4);
    EXPECT_FALSE(r.body("Boy")->useGravity());
    // A kinematic body is not moved by forces, so the kid stays at the seat and follows the tube
    // as its child.
    EXPECT_TRUE(r.body("Boy")->isKinematic());
    EXPECT_EQ(r.controller("Boy"), "Ride");
    // The volume goes off while its button stays on show, so switching it off must not remove the
    // startslide handler that the next press needs.
    EXPECT_FALSE(r.active("Top"));
    // The double negative passes only while the body is kinematic.
    EXPECT_FALSE(r.get<eng::RigidBody>("Slide1")->isKinematic() == false) << "the tube waits for start";

    r.press(); // startslide
    EXPECT_FALSE(r.get<eng::RigidBody>("Slide1")->isKinematic());
    EXPECT_TRUE(r.active("Splash"));
    EXPECT_TRUE(r.active("Canvas/Controls"));
    EXPECT_TRUE(r.active("Coins"));
    EXPECT_FALSE(r.active("Canvas/SlideButton"));
}

TEST(SlideEnd, ArrivalUndoesTheRide) {
    Ride r;
    r.walk("Boy", {0, 1, 0});
    r.press();
    // Long enough for the 0.8 s delay, so the next press reaches startslide.
    r.seconds(1);
    r.press();
    // Carry the seated kid into the pool's volume.
    r.get<eng::RigidBody>("Slide1")->setKinematic(true);
    // Puts the slide at the centre of the End volume. The kid comes along as a child of the tube,
    // and three frames let physics notice the overlap.
    r.find("Slide1")->setPosition({40, 0, 0});
    r.frames(3);
    eng::SceneObject* boy = r.kid("Boy");
    // The kid ends up at the scene root, not back under Players.
    EXPECT_EQ(boy->parent(), nullptr);
    EXPECT_NEAR(glm::length(boy->eulerAngles()), 0, 1e-3);
    EXPECT_TRUE(r.body("Boy")->useGravity());
    EXPECT_FALSE(r.body("Boy")->isKinematic());
    // Boarding took this group to 0, so 1 means the arrival restored it.
    EXPECT_FLOAT_EQ(r.groupAlpha(), 1);
    EXPECT_EQ(r.controller("Boy"), "Walk");
    EXPECT_FALSE(r.active("Splash"));
    // Splash1 starts active in the scene and Splash is switched on by startslide, so both being
    // off is the arrival's work.
    EXPECT_FALSE(r.active("Splash1"));
    EXPECT_TRUE(r.active("Primary"));
    EXPECT_FALSE(r.active("Secondary"));
    EXPECT_FALSE(r.active("Canvas/Controls"));
    EXPECT_FALSE(r.active("End"));
    // Further frames with the kid still at the pool must not raise EndSlide again.
    r.frames(10);
    EXPECT_EQ(r.ends, 1);
}

TEST(PlayerSlide, TheKidSeatedIsTheOneInPlayAtBoarding) {
    // The opening picks the girl after the slide's components have started.
    Ride r(3, 1);
    // The scene names the boy as ActivePlayer and loading is over by now. A kid remembered when
    // the slide started would be the boy, and the checks below would fail.
    r.get<GameManager>("Game")->Active_Player();
    r.walk("Girl", {0, 1, 0});
    r.press();
    r.seconds(1);
    EXPECT_EQ(r.kid("Girl")->parent(), r.find("Slide1/Tube"));
    EXPECT_EQ(r.kid("Boy")->parent()->name(), "Players");
    r.press();
    r.get<eng::RigidBody>("Slide1")->setKinematic(true);
    r.find("Slide1")->setPosition({40, 0, 0});
    r.frames(3);
    EXPECT_EQ(r.kid("Girl")->parent(), nullptr);
    EXPECT_EQ(r.ends, 1);
}

TEST(PlayerSlide, WithoutTheSlideGroupTheRideStillRuns) {
    // With one group the Fade list holds only entry 0, so entry 2 is out of range and boarding has
    // to carry on without it.
    Ride r(1);
    r.walk("Boy", {0, 1, 0});
    r.press();
    r.seconds(1);
    EXPECT_EQ(r.kid("Boy")->parent(), r.find("Slide1/Tube"));
    EXPECT_FLOAT_EQ(r.get<eng::CanvasGroup>("Canvas/G0")->alpha, 1) << "only group 2 is the slide's";
}

} // namespace
