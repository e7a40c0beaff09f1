// Handles that go null with their target; hooks authored in scene data.
#include <gtest/gtest.h>

#include "engine/core/Dump.h"
#include "support/Probe.h"

using namespace eng;
using testing_support::journal;
using testing_support::Probe;

namespace {

TEST(HandleTest, NullOnceTheTargetIsDestroyedAndSlotsAreReused) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", R"({"objects":[{"name":"A","components":[{"type":"Probe"}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S"));
    Handle<SceneObject> obj = rt.find("A");
    Handle<Probe> probe = obj->getComponent<Probe>();
    // A handle to a derived component converts to one of its base, and must go null along with the
    // original.
    Handle<Component> asBase = probe;
    obj->destroy();
    EXPECT_TRUE(obj) << "destroy waits for the end of the frame";
    // Ends the frame, which is when the pending destruction is carried out.
    rt.frame(1.0f / 60);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(probe);
    EXPECT_EQ(asBase.get(), nullptr);
    // A new object may take the same slot; the old handle must not see it.
    SceneObject& fresh = rt.activeScene()->createObject("B");
    EXPECT_FALSE(obj);
    // A handle made from the new object does resolve, so the old one reads null because it is
    // stale and not because the slot is empty.
    EXPECT_EQ(Handle<SceneObject>(&fresh).get(), &fresh);
    EXPECT_EQ(Handle<SceneObject>(), nullptr);
}

TEST(HandleTest, DestroyingAComponentLeavesItsObject) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", R"({"objects":[{"name":"A","components":[{"type":"Probe"},{"type":"Quiet"}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S"));
    SceneObject* a = rt.find("A");
    Handle<Probe> p = a->getComponent<Probe>();
    // A frame runs first so that whatever the components log when starting is out of the way
    // before the journal is cleared.
    rt.frame(1.0f / 60);
    journal().clear();
    p->destroy();
    rt.frame(1.0f / 60);
    EXPECT_FALSE(p);
    // Disable comes before destroy, and neither the object nor its other component adds an entry.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.disable", "A.destroy"}));
    // The Quiet component is the one left.
    EXPECT_EQ(a->components().size(), 1u);
}

// Every argument kind an authored call can carry.
const char* kHookScene = R"({"objects":[
  {"name":"Caller","components":[{"type":"Probe","onPoke":[
     {"target":"Callee","component":"Probe","call":"Poke"},
     {"target":"Callee","component":"Probe","call":"SetValue","arg":7},
     {"target":"Callee","component":"Probe","call":"SetNumber","arg":2.5},
     {"target":"Callee","component":"Probe","call":"SetFlag","arg":true},
     {"target":"Callee","component":"Probe","call":"SetText","arg":"héllo"},
     {"target":"Callee","component":"Probe","call":"SetOther","arg":"Group/Thing"},
     {"target":"Callee","component":"Probe","call":"SetProbe","arg":"Caller"},
     {"target":"Group/Thing","component":"SceneObject","call":"SetActive","arg":false}
  ]}]},
  {"name":"Callee","components":[{"type":"Probe"}]},
  {"name":"Group","children":[{"name":"Thing"}]}
]})";

TEST(HookTest, AuthoredCallsCarryEachArgumentKind) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", kHookScene);
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    // The journal is shared by all probes, and loading may already have written to it.
    journal().clear();
    rt.find("Caller")->getComponent<Probe>()->onPoke();
    // Calls run in the order they were authored. A string argument is read by what the method
    // takes: text for SetText, an object for SetOther, and the Probe on the named object for
    // SetProbe. The eighth call goes to a SceneObject and leaves no entry, so its effect is
    // checked at the end.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Callee.Poke", "Callee.SetValue 7", "Callee.SetNumber",
                                                   "Callee.SetFlag true", "Callee.SetText héllo",
                                                   "Callee.SetOther Thing", "Callee.SetProbe Caller"}));
    Probe* callee = rt.find("Callee")->getComponent<Probe>();
    EXPECT_EQ(callee->value, 7);
    // The journal entry for SetNumber carries no value, so the number is checked on the probe.
    EXPECT_FLOAT_EQ(callee->number, 2.5f);
    EXPECT_EQ(callee->text, "héllo");
    EXPECT_FALSE(rt.find("Group/Thing")->activeSelf());
}

TEST(HookTest, EmptyHookDoesNothingAndGoneTargetsAreSkipped) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", kHookScene);
    ASSERT_TRUE(rt.loadSceneNow("S"));
    Hook empty;
    EXPECT_TRUE(empty.empty());
    empty(); // nothing to call, nothing breaks

    // Seven of the eight authored calls aim at Callee. With it gone they are skipped, and the last
    // one, on Group/Thing, must still run.
    rt.find("Callee")->destroy();
    rt.frame(1.0f / 60);
    journal().clear();
    rt.find("Caller")->getComponent<Probe>()->onPoke();
    // The message is evaluated only on failure, so front() is not called on an empty journal.
    EXPECT_TRUE(journal().empty()) << journal().front();
    EXPECT_FALSE(rt.find("Group/Thing")->activeSelf()) << "the call on a live target still ran";
}

TEST(HookTest, CodeListenersClearWithoutTouchingAuthoredCalls) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", kHookScene);
    ASSERT_TRUE(rt.loadSceneNow("S"));
    Probe* caller = rt.find("Caller")->getComponent<Probe>();
    int heard = 0;
    caller->onPoke.addListener([&] { ++heard; });
    // Drops the first listener, so its ++heard does not run below.
    caller->onPoke.removeAllListeners();
    caller->onPoke.addListener([&] { heard += 10; });
    // A listener tied to an owner stops once the owner is gone.
    SceneObject& owner = rt.activeScene()->createObject("Owner");
    caller->onPoke.addListener(&owner, [&] { heard += 100; });
    owner.destroy();
    rt.frame(1.0f / 60);
    journal().clear();
    caller->onPoke();
    // Of the three listeners one was removed and one lost its owner, which leaves the one that
    // adds 10.
    EXPECT_EQ(heard, 10);
    // The seven authored calls that log are all still there.
    EXPECT_EQ(journal().size(), 7u);
}

// An authored call that clears another object's code listeners, as a pick-up button's
// own call clears the handler the game added to it.
class ListenerClearer : public Component {
public:
    Handle<Probe> probe;
    void Clear() {
        // The handle may have gone null, in which case there is nothing to clear.
        if (Probe* p = probe.get()) p->onPoke.removeAllListeners();
    }
    // op makes the method callable by name from a hook in scene data.
    static void reflect(Reflect<ListenerClearer>& r) {
        r.field("probe", &ListenerClearer::probe).op("Clear", &ListenerClearer::Clear);
    }
};

TEST(HookTest, EveryoneWiredWhenTheHookFiresHearsIt) {
    testing_support::registerProbes();
    Registry::instance().add<ListenerClearer>("ListenerClearer");
    Runtime rt;
    rt.addSceneSource("S", R"({"objects":[
      {"name":"Caller","components":[{"type":"Probe","onPoke":[
         {"target":"Clearer","component":"ListenerClearer","call":"Clear"}]}]},
      {"name":"Clearer","components":[{"type":"ListenerClearer","probe":"Caller"}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S")) << rt.lastLoadError();
    Probe* caller = rt.find("Caller")->getComponent<Probe>();
    int heard = 0;
    // This listener is taken off the list before its turn and still runs, so the hook has to keep
    // it alive while firing. The one it adds joins the list after the clearing, and is therefore
    // not removed by it.
    caller->onPoke.addListener([&] {
        ++heard;
        caller->onPoke.addListener([&] { heard += 10; }); // joins for the next time
    });
    // The clearing empties the list, the listener runs and makes heard 1, and the listener it adds
    // is the single one left.
    caller->onPoke(); // the authored call clears the list before the listener's turn
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(caller->onPoke.listenerCount(), 1u);
    // That listener is cleared as well but still runs, giving 1 + 10 = 11. It adds nothing, so the
    // list ends empty.
    caller->onPoke(); // cleared again first, then the one added last time runs
    EXPECT_EQ(heard, 11);
    EXPECT_EQ(caller->onPoke.listenerCount(), 0u);
}

TEST(HookTest, DumpWritesReferencesAsPaths) {
    testing_support::registerProbes();
    Runtime rt;
    rt.addSceneSource("S", R"({"objects":[{"name":"A","components":[{"type":"Probe","other":"B/C",
        "onPoke":[{"target":"B","component":"SceneObject","call":"SetActive","arg":true}]}]},
        {"name":"B","children":[{"name":"C"}]}]})");
    ASSERT_TRUE(rt.loadSceneNow("S"));
    nlohmann::json probe = dumpComponent(*rt.find("A")->getComponent<Probe>());
    EXPECT_EQ(probe["type"], "Probe");
    // The scene data gave the same path, so what the dump writes can be read back as a reference.
    EXPECT_EQ(probe["other"], "B/C");
    EXPECT_EQ(probe["onPoke"][0]["target"], "B");
    // The argument stays a boolean in the dump and is not turned into text.
    EXPECT_EQ(probe["onPoke"][0]["arg"], true);
}

} // namespace
