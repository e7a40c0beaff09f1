// The horse ride: the offer binding and clearing the buttons as the player comes and
// goes, the panel with its camera over the faded controls, the purchase (once, paid
// only from cash that covers it, the exact price included), the opening's hooks on
// their waits, RUN and JUMP, the hoof sounds, and missing references skipped.
#include <gtest/gtest.h>

#include "ActivityTestSupport.h"
#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "game/activities/HorseFootSound.h"
#include "game/activities/HorseRiding.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/movement/cameraMove.h"
#include "support/SceneFixture.h"

namespace {

using game::HorseRiding;
using game::PlayerPrefsManager;

// The scene's ridePrice and the purchase cases both come from this number, so changing it moves
// the boundary cases along with the price.
constexpr int kPrice = 300;

// The extra text lands inside the Button component, right after its type, so it must begin with a
// comma. The result must begin with the object's opening brace, because stables() replaces that
// first character to make the GO button inactive.
std::string uiButton(const char* name, int x, int y, const char* extra = "") {
    return std::string(R"({"name":")") + name + R"(","components":[{"type":"RectTransform","anchoredPosition":[)" +
           std::to_string(x) + "," + std::to_string(y) + R"(],"sizeDelta":[80,80]},{"type":"Image"},{"type":"Button")" +
           extra + "}]}";
}

// The manager's reward panel, fade, GO and cash label; the HUD's group; the panel with
// BACK, SELECT and three labels; RUN and JUMP; the panel camera; the horse with its
// driver and rider; the offer volume and a kid (far off until a test walks it in).
std::string stables(const std::string& attributes = R"("HorseAttributes":["UI/Panel/L0","UI/Panel/L1","UI/Panel/L2"],
      "horeseattribute":["Speed 9","Jump 7","Heart 8"])") {
    // The positions keep the buttons apart so that a tap meets the one it names, and the labels
    // refuse raycasts so that they cannot take a tap. The waits of 1 s and 2 s set the timing the
    // tests step through. Trigger lists the offer itself as well as the gate, so going live also
    // switches off the object that holds the ride.
    return R"({"objects":[
      {"name":"Referee","components":[{"type":"Probe"}]},
      {"name":"Game","components":[{"type":"GameManager","RewardPanel":"UI/Reward","Fade":"UI/Fade",
        "ActionButton":"UI/Action","GamePlayEarnings":"UI/Cash"}]},
      {"name":"UI","components":[{"type":"Canvas"}],"children":[
        {"name":"HUD","components":[{"type":"CanvasGroup"}]},
        {"name":"Reward","active":false},{"name":"Fade","active":false},
        {"name":"Cash","components":[{"type":"Text","text":"?","raycastTarget":false}]},)" +
           uiButton("Action", -300, 200).replace(0, 1, R"({"active":false,)") + "," + uiButton("Run", -300, -200) +
           "," + uiButton("Jump", 300, -200, R"(,"interactable":false)") + R"(,
        {"name":"Panel","active":false,"children":[)" +
           uiButton("Back", -100, 0) + "," + uiButton("Select", 100, 0) + R"(,
          {"name":"L0","components":[{"type":"Text","raycastTarget":false}]},
          {"name":"L1","components":[{"type":"Text","raycastTarget":false}]},
          {"name":"L2","components":[{"type":"Text","raycastTarget":false}]}]}]},
      {"name":"PanelCam","active":false,"components":[{"type":"Camera"},{"type":"cameraMove","trasitionSpeed":2}]},
      {"name":"View","position":[0,2,-4]},
      {"name":"Horse","tag":"Horse","components":[{"type":"Animator","controller":"Horse"},
        {"type":"ModelsAnimator","model":"Horse"}],"children":[{"name":"Rider","active":false}]},
      {"name":"Offer","position":[0,0,0],"components":[{"type":"BoxCollider","size":[4,3,4],"isTrigger":true},
        {"type":"HorseRiding","BackButton":"UI/Panel/Back","SelectButton":"UI/Panel/Select","Run":"UI/Run",
         "Jump":"UI/Jump","eventmidwait":1,"eventwait":2,"Cm":"PanelCam","CameraView":"View",)" +
           attributes + R"(,"HorseAttributePanel":"UI/Panel","Controls":"UI/HUD","Horse":"Horse",
         "HorseModel":"Horse/Rider","Trigger":["Offer","Gate"],"ridePrice":)" +
           std::to_string(kPrice) + R"(,
         "TriggerEvents":)" +
           activity_test::note("bought") + R"(,"MidEvent":)" + activity_test::note("mid") + R"(,"WaitEvent":)" +
           activity_test::note("live") + R"(}]},
      {"name":"Gate","components":[{"type":"BoxCollider","isTrigger":true}]},
      {"name":"Kid","tag":"Player","position":[0,50,0],"components":[{"type":"BoxCollider","size":[0.6,1.8,0.6]},
        {"type":"RigidBody","isKinematic":true}]}]})";
}

// Idle and Run follow the bool, but Gallop Jump has no transition leading in or out. It is entered
// only by being played by name, and it stays current long enough for a test to read it.
const char* kHorseController = R"({"parameters":[{"name":"Run","type":"bool"}],
  "layers":[{"name":"Base","default":"Idle","states":[
    {"name":"Idle","transitions":[{"to":"Run","conditions":[{"parameter":"Run","mode":"if"}]}]},
    {"name":"Run","transitions":[{"to":"Idle","conditions":[{"parameter":"Run","mode":"ifNot"}]}]},
    {"name":"Gallop Jump"}]}]})";

struct Stables : testing_support::SceneFixture {
    HorseRiding* ride = nullptr;
    // Loading is held back until the horse's controller is registered and the cash is stored, so
    // both are in place when the components start. CashPref with an argument writes the amount,
    // without one it reads it. The journal is cleared last so that noted() counts only what the
    // test causes.
    explicit Stables(int cash, const std::string& scene = stables())
        : SceneFixture(scene, {.registerTypes = activity_test::registerWithProbes, .loadNow = false}) {
        eng::AnimAssets::get()->addControllerSource("Horse", kHorseController);
        PlayerPrefsManager::CashPref(cash);
        load();
        ride = get<HorseRiding>("Offer");
        testing_support::journal().clear();
    }
    eng::Button* button(const std::string& path) const { return get<eng::Button>(path); }
    // The offer's box reaches 2 m to each side and 1.5 m up and down from the origin. At height
    // 0.5 the kid's 1.8 m box spans -0.4 to 1.4 and lies wholly inside; walkOut's x of 20 is well
    // clear. The 0.1 s gives the physics time to report the change.
    void walkIn() {
        find("Kid")->setPosition(eng::Vec3(0, 0.5f, 0));
        seconds(0.1);
    }
    void walkOut() {
        find("Kid")->setPosition(eng::Vec3(20, 0.5f, 0));
        seconds(0.1);
    }
    // Two frames are run after the input so that the press and its handler are done before the
    // caller looks.
    void tap(const std::string& path) {
        act("tap " + path);
        frames(2);
    }
    // GO, then SELECT on the panel.
    void buy() {
        // Walking in comes first because it shows GO and binds the handlers, and GO has to open
        // the panel before SELECT can be tapped. Nothing is asserted here, so the same path serves
        // purchases that are refused. The two frames after SELECT already count towards the
        // opening's waits.
        walkIn();
        tap("UI/Action");
        tap("UI/Panel/Select");
    }
    // The label is compared as text with the stored cash, to show that a payment reaches the
    // screen as well as the preferences.
    std::string cashLabel() const { return get<eng::Text>("UI/Cash")->text; }
    eng::Animator* horse() const { return get<eng::Animator>("Horse"); }
};

TEST(HorseRiding, ComingAndGoingBindsAndClearsTheThreeButtons) {
    Stables s(1000);
    eng::Button* go = s.button("UI/Action");
    EXPECT_EQ(s.ride->actionbtn.get(), go) << "the manager's GO, taken at start";
    s.walkIn();
    EXPECT_TRUE(s.active("UI/Action"));
    // A count of exactly one matters: two listeners would run the same handler twice for one
    // press.
    for (const char* b : {"UI/Action", "UI/Panel/Back", "UI/Panel/Select"})
        EXPECT_EQ(s.button(b)->onClick.listenerCount(), 1u) << b;
    // Set to false by hand so that the check after walking out can tell a restored flag from one
    // that was never touched.
    s.ride->Interacted = false;
    s.walkOut();
    EXPECT_FALSE(s.active("UI/Action"));
    for (const char* b : {"UI/Action", "UI/Panel/Back", "UI/Panel/Select"})
        EXPECT_EQ(s.button(b)->onClick.listenerCount(), 0u) << b;
    EXPECT_TRUE(s.ride->Interacted);
    // If leaving had not removed the old handlers, this second visit would bring the counts to 2.
    s.walkIn(); // again: bound afresh, once each
    for (const char* b : {"UI/Action", "UI/Panel/Back", "UI/Panel/Select"})
        EXPECT_EQ(s.button(b)->onClick.listenerCount(), 1u) << b;
}

TEST(HorseRiding, ThePanelShowsTheHorseOverFadedControlsAndBackRestoresThem) {
    Stables s(1000);
    s.walkIn();
    s.tap("UI/Action");
    auto* hud = s.get<eng::CanvasGroup>("UI/HUD");
    EXPECT_TRUE(s.active("UI/Panel"));
    EXPECT_TRUE(s.active("PanelCam"));
    // The camera's current view must be the very object named in CameraView, so pointers are
    // compared, not positions.
    EXPECT_EQ(s.get<game::cameraMove>("PanelCam")->currentview.get(), s.find("View"));
    // Transparency alone would leave unseen controls that still catch touches, so the group must
    // also stop blocking raycasts and stop being interactable. BACK has to restore the three
    // together.
    EXPECT_EQ(hud->alpha, 0.0f);
    EXPECT_FALSE(hud->blocksRaycasts);
    EXPECT_FALSE(hud->interactable);
    EXPECT_EQ(s.get<eng::Text>("UI/Panel/L0")->text, "Speed 9");
    EXPECT_EQ(s.get<eng::Text>("UI/Panel/L2")->text, "Heart 8");
    s.tap("UI/Panel/Back");
    EXPECT_FALSE(s.active("UI/Panel"));
    EXPECT_FALSE(s.active("PanelCam"));
    EXPECT_EQ(hud->alpha, 1.0f);
    EXPECT_TRUE(hud->blocksRaycasts);
    EXPECT_TRUE(hud->interactable);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 1000) << "going back buys nothing";
}

// buys is the expected outcome: true when cash is at least the price. The cases are 301, 300 and
// 299 against a price of 300.
struct PurchaseCase {
    const char* name;
    int cash;
    bool buys;
};

// Every case loads a fresh scene with its own cash, so a payment in one cannot affect the next.
class Purchase : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(Purchase, PaysThePriceWhenTheCashCoversItElseOpensTheRewardPanel) {
    const PurchaseCase& c = GetParam();
    Stables s(c.cash);
    s.buy();
    // On refusal the reward panel opens over the horse's panel, which stays up. The 4 s wait runs
    // past the 1 s and 2 s of the opening, so a payment that had been scheduled anyway would show.
    if (!c.buys) {
        EXPECT_TRUE(s.active("UI/Reward"));
        EXPECT_TRUE(s.active("UI/Panel")) << "the panel stays for another go";
        s.seconds(4);
        EXPECT_EQ(PlayerPrefsManager::CashPref(), c.cash);
        EXPECT_EQ(activity_test::noted("bought"), 0);
        EXPECT_FALSE(s.active("Horse/Rider"));
        return;
    }
    EXPECT_FALSE(s.active("UI/Reward"));
    EXPECT_EQ(activity_test::noted("bought"), 1);
    EXPECT_FALSE(s.active("UI/Action")) << "GO goes once the ride is bought";
    // SELECT only checks the cash and fires the first hook. The money leaves a second later, when
    // the rider appears and the panel closes: 301 becomes 1 and 300 becomes 0.
    EXPECT_EQ(PlayerPrefsManager::CashPref(), c.cash) << "paid at the middle of the opening";
    s.seconds(1);
    EXPECT_EQ(activity_test::noted("mid"), 1);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), c.cash - kPrice);
    EXPECT_EQ(s.cashLabel(), std::to_string(c.cash - kPrice));
    EXPECT_TRUE(s.active("Horse/Rider"));
    EXPECT_FALSE(s.active("UI/Panel"));
    // By now the button is hidden with its panel and its handler is gone. The extra 3 s would
    // expose a second opening, since its payment would come after 1 s.
    s.tap("UI/Panel/Select"); // a second press, on a closed panel's button
    s.seconds(3);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), c.cash - kPrice) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(HorseRiding, Purchase,
                         ::testing::Values(PurchaseCase{"OneAbove", kPrice + 1, true},
                                           PurchaseCase{"Exact", kPrice, true},
                                           PurchaseCase{"OneShort", kPrice - 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ways into the purchase are tried again while the first opening is still waiting: SELECT,
// whose handler is gone, and a direct call to InvokeFunction, which has to notice the running
// purchase by itself. With 1000 in cash a second payment would be affordable, so only that rule
// keeps the total at 700.
TEST(HorseRiding, TwoQuickSelectPressesPayOnce) {
    Stables s(1000);
    s.walkIn();
    s.tap("UI/Action");
    s.tap("UI/Panel/Select");
    s.tap("UI/Panel/Select");
    s.ride->InvokeFunction(); // from a hook, too
    EXPECT_EQ(s.button("UI/Panel/Select")->onClick.listenerCount(), 0u) << "the first press takes the handler away";
    s.seconds(4);
    EXPECT_EQ(activity_test::noted("bought"), 1);
    EXPECT_EQ(activity_test::noted("mid"), 1);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 1000 - kPrice);
}

TEST(HorseRiding, PaymentChecksTheCashAgainAndNeverGoesBelowNothing) {
    {
        // With 250 against a price of 300, SelectHorse is called directly, without the check
        // SELECT makes, so its own check has to refuse. It returns false, opens the reward panel
        // and leaves both the cash and its label alone. The block ends this scene before the next
        // one is loaded.
        Stables s(kPrice - 50);
        const std::string shown = s.cashLabel();
        EXPECT_FALSE(s.ride->SelectHorse());
        EXPECT_TRUE(s.active("UI/Reward"));
        EXPECT_EQ(PlayerPrefsManager::CashPref(), kPrice - 50);
        EXPECT_FALSE(s.active("Horse/Rider"));
        EXPECT_EQ(s.cashLabel(), shown);
    }

    // The cash spent elsewhere between SELECT and the payment: no ride, nothing paid.
    Stables t(kPrice);
    // At SELECT the 300 in cash covers the price exactly and the opening begins. Setting it to 10
    // during the 1 s wait makes the second check, at the payment, the one that refuses;
    // subtracting blindly would give -290.
    t.buy();
    PlayerPrefsManager::CashPref(10);
    t.seconds(4);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 10);
    EXPECT_TRUE(t.active("UI/Reward"));
    // A failed payment ends the opening: the last hook does not fire, and the offer stays active
    // for another try.
    EXPECT_EQ(activity_test::noted("live"), 0) << "the ride does not go live unpaid";
    EXPECT_TRUE(t.active("Offer"));
}

TEST(HorseRiding, TheOpeningsHooksFollowTheirWaitsAndTheOfferGoesOff) {
    Stables s(1000);
    s.buy();
    // after is the time added since the previous row, and the three numbers are running totals of
    // the hooks fired so far.
    struct Step {
        double after;
        int bought, mid, live;
    };
    // From SELECT: at once, 1 s (eventmidwait), 1 + 2 s (eventwait).
    for (const Step& st :
         {Step{0, 1, 0, 0}, Step{0.95, 1, 0, 0}, Step{0.1, 1, 1, 0}, Step{1.8, 1, 1, 0}, Step{0.2, 1, 1, 1}}) {
        // Added up, the looks fall at 0, 0.95, 1.05, 2.85 and 3.05 s, just before and just after
        // the hooks due at 1 s and 3 s. The second wait starts when the first ends, so the last
        // hook comes at 3 s and not at 2.
        s.seconds(st.after);
        EXPECT_EQ(activity_test::noted("bought"), st.bought);
        EXPECT_EQ(activity_test::noted("mid"), st.mid);
        EXPECT_EQ(activity_test::noted("live"), st.live);
    }
    // Both entries of the Trigger list go off, including the object that carries the ride, so
    // whatever the ride does from here on has to work with its own object inactive.
    EXPECT_FALSE(s.active("Offer"));
    EXPECT_FALSE(s.active("Gate"));
    EXPECT_EQ(s.button("UI/Jump")->onClick.listenerCount(), 1u);
}

TEST(HorseRiding, RunHeldRunsTheHorseAndOnlyThenJumpPlaysTheGallopJump) {
    Stables s(1000);
    s.buy();
    // This passes the 3 s at which the ride goes live; the button tests below need the handlers
    // that are bound by then.
    s.seconds(3.2);
    eng::Button* jump = s.button("UI/Jump");
    EXPECT_FALSE(jump->interactable);
    // JUMP is authored as not interactable, and only holding RUN changes that, so this tap must
    // not reach the horse.
    s.tap("UI/Jump"); // not running: the button refuses
    EXPECT_NE(s.horse()->currentState(), "Gallop Jump");

    // The press is kept down with no matching release, unlike a tap, so that RUN is still held
    // when JUMP is tapped.
    s.act("down UI/Run");
    s.frames(2);
    EXPECT_TRUE(s.horse()->getBool("Run"));
    EXPECT_TRUE(jump->interactable);
    s.tap("UI/Jump");
    EXPECT_EQ(s.horse()->currentState(), "Gallop Jump");
    // The jump is played without clearing the bool, so the horse still counts as running while RUN
    // is held.
    EXPECT_TRUE(s.horse()->getBool("Run"));
    // Letting go clears the bool and locks JUMP again, whichever state the animator is in, here
    // still Gallop Jump.
    s.act("up UI/Run");
    s.frames(2);
    EXPECT_FALSE(s.horse()->getBool("Run"));
    EXPECT_FALSE(jump->interactable) << "at once";
}

TEST(HorseRiding, AttributeListsAreWrittenAsFarAsBothReach) {
    struct Case {
        const char* fields;
        const char* l0;
        const char* l1;
        const char* l2;
    };
    // Labels and texts pair up by index as far as the shorter list goes. Two texts leave the third
    // label empty, and three texts too many are ignored. A null label uses up its text: with a gap
    // in the middle, "b" is dropped and the third label gets "c", not "b".
    const Case cases[] = {
        {R"("HorseAttributes":["UI/Panel/L0","UI/Panel/L1","UI/Panel/L2"],"horeseattribute":["a","b"])", "a", "b", ""},
        {R"("HorseAttributes":["UI/Panel/L0"],"horeseattribute":["a","b","c","d"])", "a", "", ""},
        {R"("HorseAttributes":["UI/Panel/L0",null,"UI/Panel/L2"],"horeseattribute":["a","b","c","d"])", "a", "", "c"},
        {R"("HorseAttributes":[],"horeseattribute":[])", "", "", ""},
    };
    for (const Case& c : cases) {
        Stables s(1000, stables(c.fields));
        // Called directly, since filling the labels needs neither a visit nor a press; the panel
        // must open even when both lists are empty.
        s.ride->CurrentHorse();
        EXPECT_EQ(s.get<eng::Text>("UI/Panel/L0")->text, c.l0) << c.fields;
        EXPECT_EQ(s.get<eng::Text>("UI/Panel/L1")->text, c.l1) << c.fields;
        EXPECT_EQ(s.get<eng::Text>("UI/Panel/L2")->text, c.l2) << c.fields;
        EXPECT_TRUE(s.active("UI/Panel"));
    }
}

TEST(HorseRiding, MissingReferencesAreSkipped) {
    // The offer has a price and nothing else: no manager, buttons, panel, horse or camera. The kid
    // is there so that coming and going still runs the trigger handlers with nothing to bind.
    testing_support::SceneFixture s(R"({"objects":[{"name":"Offer","components":[
        {"type":"BoxCollider","isTrigger":true},{"type":"HorseRiding","ridePrice":10}]},
      {"name":"Kid","tag":"Player","position":[0,50,0],"components":[{"type":"BoxCollider"},
        {"type":"RigidBody","isKinematic":true}]}]})",
                                    {.registerTypes = game::registerGame});
    // Stored after loading, which is early enough because the cash is read when the purchase is
    // made.
    PlayerPrefsManager::CashPref(100);
    auto* ride = s.get<HorseRiding>("Offer");
    s.find("Kid")->setPosition(eng::Vec3(0, 0, 0));
    s.seconds(0.1);
    // The calls follow the order of a real ride: panel open and closed, RUN and JUMP, the refusal,
    // then the purchase. Each one has to pass over what is missing, and a crash in any of them
    // fails the test.
    ride->CurrentHorse();
    ride->CurrentHorseFalse();
    ride->RunAddEventListner();
    ride->RunOn();
    ride->jump();
    ride->RunOff();
    ride->NotEnoughCash();
    ride->InvokeFunction();
    // The payment comes from the delayed part of the opening, so time must pass before the cash is
    // read: 100 less the price of 10 leaves 90.
    s.seconds(1);
    // Leaving is tested too, since clearing the handlers must cope with buttons that were never
    // there.
    s.find("Kid")->setPosition(eng::Vec3(0, 50, 0));
    s.seconds(0.1);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 90) << "the ride is still paid";
    EXPECT_TRUE(s.active("Offer")) << "an empty Trigger list leaves the offer where it is";
}

// ---- hooves ----

TEST(HorseFootSound, PlaysTheDrawnClipAndNothingForADrawPastTheList) {
    testing_support::SceneFixture s(R"({"objects":[
      {"name":"Horse","components":[{"type":"AudioSource","playOnAwake":false},
        {"type":"HorseFootSound","horseStepSound":["hoof1","hoof2","hoof3"]}]},
      {"name":"Mute","components":[{"type":"HorseFootSound","horseStepSound":["hoof1"]}]},
      {"name":"Bare","components":[{"type":"AudioSource","playOnAwake":false},{"type":"HorseFootSound"}]}]})",
                                    {.registerTypes = game::registerGame});
    auto* feet = s.get<game::HorseFootSound>("Horse");
    auto* source = s.get<eng::AudioSource>("Horse");
    // The picks the seeded generator will make, 0..4 each.
    eng::Random::seed(7);
    std::vector<int> picks;
    for (int i = 0; i < 40; ++i) picks.push_back(eng::Random::range(0, game::HorseFootSound::kSounds));
    eng::Random::seed(7);
    int shortDraws = 0;
    for (int pick : picks) {
        // The play count is compared before and after, because the clip alone could not tell a
        // repeat of the same sound from silence.
        const uint32_t plays = source->playCount();
        feet->SoundPlay();
        // Three clips are authored but the draw goes up to 4, so 0 to 2 name a clip while 3 and 4
        // fall past the list and must start nothing.
        if (pick < 3) {
            EXPECT_EQ(source->playCount(), plays + 1);
            EXPECT_EQ(source->clip, feet->horseStepSound[static_cast<size_t>(pick)]);
        } else {
            ++shortDraws;
            EXPECT_EQ(source->playCount(), plays) << "draw " << pick << " is past the list";
        }
    }
    // Makes sure the silent branch was really taken; if no draw had gone past the list, the loop
    // would pass without testing it.
    EXPECT_GT(shortDraws, 0);
    // Each of these lacks one of the two things a sound needs. Mute has a clip but no source, so
    // returning without a crash is its whole test; Bare has a source that must stay silent
    // whatever is drawn.
    s.get<game::HorseFootSound>("Mute")->SoundPlay(); // no AudioSource
    s.get<game::HorseFootSound>("Bare")->SoundPlay(); // no clips
    EXPECT_FALSE(s.get<eng::AudioSource>("Bare")->playing);
}

} // namespace
