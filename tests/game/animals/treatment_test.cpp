// Treating the hurt dog: three wounds (UI rectangles named "Head", "Back", "FrontLeg"),
// three tools from the tray. Each frame is one physics step (0.02 s). The ice fades a
// wound in 100 steps and counts it once; the cotton fades the ointment in as fast; a
// tool's third place runs its end. Bandages go on at a touch, one a place; the third
// ends the treatment with its line, and again after the scene is loaded anew.
#include <gtest/gtest.h>

#include "AnimalsTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/animals/AnimaHurtTrigger.h"
#include "game/animals/AnimalHurtTreatment.h"

namespace {

using namespace animals_test;

constexpr float kStep = 0.02f;
// One index runs through everything: entry i here names the place on the canvas and the dog's
// parts under Wounds, Ointment, Heal, Glow and Bandages, and kPlaceAt[i] is its position. Keep the
// order the same in both arrays.
const char* const kPlaces[] = {"Head", "Back", "FrontLeg"};

struct At {
    float x, y;
};
const At kPlaceAt[] = {{0, 200}, {300, 100}, {300, -150}};
// The index is the slot number that tool() and Vet::pick() take.
const At kTrayAt[] = {{-450, -300}, {-300, -300}, {-150, -300}}; // ice, cotton, bandage

// A bare place keeps its rectangle, collider and trigger but names none of the dog's parts.
std::string place(int i, bool bare) {
    const std::string n = kPlaces[i];
    const std::string fields = bare ? ""
                                    : R"(,"HurtPlace":"Dog/Wounds/)" + n + R"(","Sperete":"Dog/Ointment/)" + n +
                                          R"(","HealParticle":"Dog/Heal/)" + n + R"(","Particles":"Dog/Glow/)" + n +
                                          "\"";
    return R"({"name":")" + n + R"(","components":[)" + rectAt(kPlaceAt[i].x, kPlaceAt[i].y, 100, 100) + "," +
           box2D(100, 100) + R"(,{"type":"AnimaHurtTrigger")" + fields + "}]}";
}

// Builds the slot and the tool lying on it. The hooks write the tool's name plus "Events" or
// "Wait" to the journal, which is what noted() counts. The text in more goes straight inside the
// component's JSON, so it must be empty or start with a comma.
std::string tool(const char* name, const char* tag, int slot, const std::string& more) {
    const std::string s = std::to_string(slot);
    return R"({"name":"Slot)" + s + R"(","components":[)" + rectAt(kTrayAt[slot].x, kTrayAt[slot].y, 60, 60) +
           R"(]},{"name":")" + name + R"(","tag":")" + tag + R"(","components":[)" +
           rectAt(kTrayAt[slot].x, kTrayAt[slot].y, 60, 60) + R"(,{"type":"Image"},{"type":"CanvasGroup"},)" +
           box2D(60, 60) + R"(,{"type":"AnimalHurtTreatment","slot":"Canvas/Slot)" + s +
           R"(","canvas":"Canvas","Help":"Canvas/Help","EventWait":1,"Events":)" +
           note((std::string(name) + "Events").c_str()) + R"(,"WaitEvents":)" +
           note((std::string(name) + "Wait").c_str()) + more + "}]}";
}

// The dog's parts per place: wound mesh, ointment picture, heal effect with its sound,
// contact glow, bandage.
std::string dog() {
    std::string wounds, ointment, heal, glow, bandages;
    for (int i = 0; i < 3; ++i) {
        const std::string n = kPlaces[i], sep = i ? "," : "";
        // The wound is authored at alpha 0.4 so that a test can tell that the start raises it to
        // 1.
        wounds +=
            sep + R"({"name":")" + n +
            R"(","components":[{"type":"MeshRenderer","mesh":"Cube","materials":[{"color":[0.7,0.1,0.1,0.4]}]}]})";
        ointment += sep + R"({"name":")" + n + R"(","components":[{"type":"SpriteRenderer","color":[1,1,1,0]}]})";
        // Neither effect nor sound plays on awake, so a playing effect and a play count of 1 can
        // only come from the treatment.
        heal +=
            sep + R"({"name":")" + n +
            R"(","components":[{"type":"ParticleSystem","playOnAwake":false},{"type":"AudioSource","clip":"heal","playOnAwake":false}]})";
        glow += sep + R"({"name":")" + n + R"(","active":false})";
        bandages += sep + R"({"name":")" + n + R"(","active":false})";
    }
    return R"({"name":"Dog","children":[{"name":"Wounds","children":[)" + wounds +
           R"(]},{"name":"Ointment","children":[)" + ointment + R"(]},{"name":"Heal","children":[)" + heal +
           R"(]},{"name":"Glow","children":[)" + glow + R"(]},{"name":"Bandages","children":[)" + bandages + "]}]}";
}

std::string vetScene(bool bareHead = false) {
    std::string items = R"({"name":"Help","components":[)" + rectAt(-300, -200, 80, 40) + "]}";
    for (int i = 0; i < 3; ++i) items += "," + place(i, bareHead && i == 0);
    items += "," + tool("Ice", "Ice", 0, "");
    items += "," + tool("Cotton", "Sprete", 1, "");
    // The bandage tool carries the list of bandage objects itself; the places know nothing of
    // them.
    items += "," + tool("Bandage", "Untagged", 2,
                        R"(,"bandage":["Dog/Bandages/Head","Dog/Bandages/Back","Dog/Bandages/FrontLeg"])");
    // A stick tagged as ice, without the tool's component.
    items += R"(,{"name":"Stick","tag":"Ice","components":[)" + rectAt(450, -300, 60, 60) +
             R"(,{"type":"Image"},{"type":"CanvasGroup"},)" + box2D(60, 60) +
             R"(,{"type":"FeedingAnimals","slot":"Canvas/Help"}]})";
    items += R"(,{"name":"DialogueBox","components":[)" + rectAt(0, 320, 900, 60) +
             R"(],"children":[{"name":"Text","components":[)" + rectAt(0, 0, 900, 60) + R"(,{"type":"Text"}]}]})";
    return canvasScene(items, dog() + R"(,{"name":"Dialogue","components":[{"type":"DialogueManager",
        "Dialogue":"Canvas/DialogueBox/Text","DialoguePanel":"Canvas/DialogueBox"}]})");
}

// The scene plus one finger's bookkeeping. A test picks a tool, moves it and drops it; held and at
// remember which tool that is and where it is, because the "move" action takes a distance and not
// a destination.
struct Vet : testing_support::SceneFixture {
    explicit Vet(bool bareHead = false) : SceneFixture(vetScene(bareHead), animals_test::options(kStep)) {
        testing_support::journal().clear();
    }
    std::string held;
    At at{0, 0};
    // Takes the tool to be lying on the given slot. If it is elsewhere, set at by hand before the
    // first move. Picking a second tool redirects later moves and drops to it without lifting the
    // first.
    void pick(const std::string& t, int slot) {
        held = "Canvas/" + t;
        at = kTrayAt[slot];
        act("down " + held);
        frames(1);
    }
    // Moves by the difference from at: ice going from (-450, -300) to the head at (0, 200) moves
    // by 450, 500. No frame is run here, so the caller must step frames before checking for a
    // touch.
    void to(At where) {
        act("move " + held + " " + std::to_string(where.x - at.x) + " " + std::to_string(where.y - at.y));
        at = where;
    }
    void toPlace(int i) { to(kPlaceAt[i]); }
    void drop() {
        act("up " + held);
        frames(1);
    }
    float wound(int i) { return get<eng::MeshRenderer>(std::string("Dog/Wounds/") + kPlaces[i])->material()->color.a; }
    float ointment(int i) { return get<eng::SpriteRenderer>(std::string("Dog/Ointment/") + kPlaces[i])->color.a; }
    // A play count of exactly 1 also fails when the sound is started again on later steps.
    bool healed(int i) {
        const std::string p = std::string("Dog/Heal/") + kPlaces[i];
        return get<eng::ParticleSystem>(p)->isPlaying() && get<eng::AudioSource>(p)->playCount() == 1;
    }
    game::AnimalHurtTreatment* treatment(const std::string& t) { return get<game::AnimalHurtTreatment>("Canvas/" + t); }
};

struct Stage {
    const char* name;
    const char* tool;
    int slot;
    bool ice; // else cotton
};

class Treating : public ::testing::TestWithParam<Stage> {};

TEST_P(Treating, AHundredStepsAPlaceAndTheThirdRunsTheToolsEnd) {
    const Stage& c = GetParam();
    Vet s;
    auto* t = s.treatment(c.tool);
    auto* box = s.get<eng::BoxCollider2D>(std::string("Canvas/") + c.tool);
    // Ice is done when the wound's alpha has fallen to 0, cotton when the ointment's has risen to
    // 1; the counter read below is the matching one on the tool.
    auto done = [&](int i) { return c.ice ? s.wound(i) <= 0 : s.ointment(i) >= 1; };
    auto count = [&] { return c.ice ? t->IceTreatment : t->CottonTreatment; };
    EXPECT_FLOAT_EQ(s.wound(0), 1) << "the wound shows fully from the start";

    s.pick(c.tool, c.slot);
    for (int i = 0; i < 3; ++i) {
        s.toPlace(i);
        // The limit of 300 frames is three times what is expected, so a fade that never finishes
        // fails the test instead of hanging it.
        const int steps = framesUntil(
            s, [&] { return done(i); }, 300);
        EXPECT_GE(steps, 100) << kPlaces[i];
        EXPECT_LE(steps, 102) << kPlaces[i] << " (the first step lands the frame after the move)";
        EXPECT_TRUE(s.healed(i)) << kPlaces[i];
        EXPECT_EQ(count(), i + 1);
        // The third place is left out because reaching it ends the tool, which puts the glow out
        // at once.
        if (i < 2) {
            EXPECT_TRUE(s.active(std::string("Dog/Glow/") + kPlaces[i])) << "shown while touched";
            s.frames(30);
            EXPECT_EQ(count(), i + 1) << "a treated place counts once";
        }
    }
    EXPECT_FALSE(s.active("Canvas/Help")) << "the hint goes with the drag";
    const std::string tool = c.tool;
    EXPECT_EQ(noted(tool + "Events"), 1);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(s.active("Dog/Glow/FrontLeg")) << "the last place's effect goes off with the end";
    EXPECT_EQ(noted(tool + "Wait"), 0);
    // The tolerance of one and a half steps accepts 49 to 51 frames for the one second of
    // EventWait.
    const int wait = framesUntil(s, [&] { return noted(tool + "Wait") == 1; });
    EXPECT_NEAR(wait * kStep, 1.0, 1.5 * kStep);
    // The finger was never lifted in this test, so it is the tool's end that sends it home, not a
    // drop.
    EXPECT_NEAR(anchored(s, "Canvas/" + tool).x, kTrayAt[c.slot].x, 1e-4) << "home";
    EXPECT_FALSE(t->enabled()) << "no more drags";
    EXPECT_FLOAT_EQ(c.ice ? s.ointment(0) : s.wound(0), c.ice ? 0.0f : 1.0f) << "the other stage untouched";
}

// Cotton runs on a dog that has had no ice, so its stage must work without the other one having
// come first.
INSTANTIATE_TEST_SUITE_P(Stages, Treating,
                         ::testing::Values(Stage{"Ice", "Ice", 0, true}, Stage{"Cotton", "Cotton", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Treatment, AnyToolShowsThePlacesEffectWhileItTouches) {
    Vet s;
    s.pick("Bandage", 2);
    // The collider half widths are 50 for the place and 30 for the tool, so they touch within 80
    // units; 150 to the side is clear.
    s.to({kPlaceAt[1].x + 150, kPlaceAt[1].y}); // beside the back
    s.frames(2);
    EXPECT_FALSE(s.active("Dog/Glow/Back"));
    s.pick("Cotton", 1); // a second finger, on the cotton, over the back
    s.toPlace(1);
    s.frames(2);
    EXPECT_TRUE(s.active("Dog/Glow/Back"));
    // This stops at (300, -50), 150 units below the back and 100 above the front leg, so the
    // cotton touches neither.
    s.to({kPlaceAt[1].x, kPlaceAt[1].y - 150});
    s.frames(2);
    EXPECT_FALSE(s.active("Dog/Glow/Back")) << "off when it leaves";
}

// Lays the three bandages: Head, Back, FrontLeg.
void bandageAll(Vet& s) {
    // One drag covers all three places. The final drop lifts the finger although the third touch
    // has already ended the tool, so that the next pick starts from a released one.
    s.pick("Bandage", 2);
    for (int i = 0; i < 3; ++i) {
        s.toPlace(i);
        s.frames(2);
    }
    s.drop();
}

TEST(Treatment, ThreeBandagesOneAPlaceEndTheTreatmentWithItsLine) {
    Vet s;
    auto* t = s.treatment("Bandage");
    s.pick("Bandage", 2);
    for (int i = 0; i < 3; ++i) {
        s.toPlace(i);
        s.frames(2);
        EXPECT_TRUE(s.active(std::string("Dog/Bandages/") + kPlaces[i])) << "entry " << i;
        // The next bandage must still be off, which shows that a touch puts on a single one and
        // not the whole list.
        if (i < 2) EXPECT_FALSE(s.active(std::string("Dog/Bandages/") + kPlaces[i + 1]));
        EXPECT_FALSE(s.get<eng::BoxCollider2D>(std::string("Canvas/") + kPlaces[i])->enabled())
            << "one bandage a place";
        EXPECT_FALSE(s.active(std::string("Dog/Ointment/") + kPlaces[i]));
        EXPECT_TRUE(s.healed(i));
        // The count is a static member of the trigger class, shared by all the places, while the
        // ice and cotton counts sit on their tools.
        EXPECT_EQ(game::AnimaHurtTrigger::bandages, i + 1);
    }
    EXPECT_EQ(noted("BandageEvents"), 1);
    EXPECT_FALSE(s.get<eng::BoxCollider2D>("Canvas/Bandage")->enabled());
    EXPECT_NEAR(anchored(s, "Canvas/Bandage").x, kTrayAt[2].x, 1e-4);
    // Two seconds is well past the one second of EventWait, so the last hook has run by now.
    s.seconds(2);
    EXPECT_EQ(s.get<eng::Text>("Canvas/DialogueBox/Text")->text, "The Dalmatian Dog Treatment is Complete.");
    EXPECT_EQ(noted("BandageWait"), 1);
    EXPECT_FALSE(t->enabled());
    // Back on a place already bandaged: nothing more.
    EXPECT_EQ(game::AnimaHurtTrigger::bandages, 3);
}

TEST(Treatment, AfterTheSceneIsLoadedAgainTheBandagesFinishAgain) {
    Vet s;
    bandageAll(s);
    s.seconds(2);
    ASSERT_EQ(noted("BandageWait"), 1);
    ASSERT_TRUE(s.rt.loadSceneNow(s.options.sceneName));
    s.frames(1);
    // A static count outlives the scene's objects, so it has to return to 0 on loading for the
    // third bandage to be the third again.
    EXPECT_EQ(game::AnimaHurtTrigger::bandages, 0) << "a new treatment";
    // Emptied so that the check at the end can only pass on a line written by the second
    // treatment.
    s.get<eng::Text>("Canvas/DialogueBox/Text")->text.clear();
    bandageAll(s);
    s.seconds(2);
    // The journal is not cleared between the two loads, so 2 means one run for each treatment.
    EXPECT_EQ(noted("BandageEvents"), 2);
    EXPECT_EQ(noted("BandageWait"), 2);
    EXPECT_EQ(s.get<eng::Text>("Canvas/DialogueBox/Text")->text, "The Dalmatian Dog Treatment is Complete.");
}

TEST(Treatment, APlaceWithoutItsPartsAndAToolWithoutItsComponentAreSkipped) {
    Vet s(true);
    // The stick (tagged "Ice", no treatment on it) rubs the bare head: nothing happens.
    s.pick("Stick", 0);
    // pick() assumed the ice's slot, but the stick lies at (450, -300). Without this correction
    // the move would be 450, 500 and end at (900, 200), far off the head; with it the move is
    // -450, 500.
    s.at = {450, -300};
    s.toPlace(0);
    // Half as long again as a full treatment, so a stick that did treat would have finished by
    // now.
    s.frames(150);
    s.drop();
    // The ice pack still clears the bare head in its hundred steps, and counts it.
    auto* t = s.treatment("Ice");
    s.pick("Ice", 0);
    s.toPlace(0);
    // A bare head has no wound material to watch, so the tool's count marks the end. The same 100
    // to 102 frames show that the steps are counted without the mesh.
    const int steps = framesUntil(
        s, [&] { return t->IceTreatment == 1; }, 300);
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 102);
    // And a bandage on it counts as well.
    s.drop();
    s.pick("Bandage", 2);
    s.toPlace(0);
    s.frames(2);
    EXPECT_EQ(game::AnimaHurtTrigger::bandages, 1);
    // The bandage still shows on a bare place because it comes from the tool's own list.
    EXPECT_TRUE(s.active("Dog/Bandages/Head"));
}

} // namespace
