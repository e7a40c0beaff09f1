// References left open by name in scene data ("@hero", "@hero/Hand") and bound at run
// time: read null until bound, re-pointed at each binding, lists keep their other
// entries, prefabs and copies made later follow too, and bad names fail the load.
#include <gtest/gtest.h>

#include "engine/core/Bindings.h"
#include "engine/core/Log.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

namespace {

using eng::Handle;
using eng::SceneObject;
using testing_support::Probe;

// A component asking for the hero three ways.
class Follower : public eng::Component {
public:
    // Bound to an object: the hero itself or, with a path after the name, something below it.
    Handle<SceneObject> target;
    Handle<Probe> probe; // the Probe on it
    // A list can mix ordinary references, open names and nulls, so a binding must change single
    // entries and keep the order.
    std::vector<Handle<SceneObject>> seen;
    eng::Hook onSeen;

    // These names are what scene data and the load errors use for the fields.
    static void reflect(eng::Reflect<Follower>& r) {
        r.field("target", &Follower::target)
            .field("probe", &Follower::probe)
            .field("seen", &Follower::seen)
            .hook("onSeen", &Follower::onSeen);
    }
};

void registerForTest(eng::Registry& r) {
    testing_support::registerProbes();
    r.add<Follower>("Follower");
    // Names have to be declared before a scene uses them; an undeclared one such as @villain makes
    // the load fail.
    r.declareBinding("hero");
}

// A and B each have a Probe and a Hand while C has neither, so binding C shows what happens when
// the hero lacks what a field asks for. The follower mixes open names with ordinary references to
// Lamp, which must survive each binding.
const char* kScene = R"({"objects":[
  {"name":"Heroes","children":[
    {"name":"A","components":[{"type":"Probe"}],"children":[{"name":"Hand"}]},
    {"name":"B","components":[{"type":"Probe"}],"children":[{"name":"Hand"}]},
    {"name":"C"}]},
  {"name":"Lamp","components":[{"type":"Probe"}]},
  {"name":"F","components":[{"type":"Follower","target":"@hero/Hand","probe":"@hero","seen":["Lamp","@hero",null],
    "onSeen":[{"target":"Lamp","component":"SceneObject","call":"SetActive","arg":true},
              {"target":"Lamp","component":"Probe","call":"SetOther","arg":"@hero"}]}]}]})";

struct Heroes : testing_support::SceneFixture {
    Heroes() : SceneFixture(kScene, {.registerTypes = registerForTest}) {}
    // Bindings belong to the active scene, so a scene must be loaded before this is called.
    eng::SceneBindings& bindings() { return rt.activeScene()->bindings(); }
    Follower& f() { return *get<Follower>("F"); }
    // A null path unbinds the hero.
    void bind(const char* path) { bindings().bind("hero", path ? find(path) : nullptr); }
};

TEST(Bindings, FieldsReadNullUntilBoundThenFollowEachBinding) {
    Heroes s;
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(s.f().target.get(), nullptr);
    EXPECT_EQ(s.f().probe.get(), nullptr);
    ASSERT_EQ(s.f().seen.size(), 3u);
    EXPECT_EQ(s.f().seen[0].get(), s.find("Lamp"));
    EXPECT_EQ(s.f().seen[1].get(), nullptr);
    // Fields are counted, not references: the list counts once although it has three entries, and
    // the hook once for its one open argument.
    EXPECT_EQ(s.bindings().fieldCount(), 4u) << "target, probe, seen and the hook's argument";

    struct Step {
        const char* hero;
        const char* hand; // expected target
        bool hasProbe;
    };
    // The order matters: one hero replaces another, then one without the parts, then none at all,
    // and finally A again, to show that a field left null can still be filled later.
    const Step steps[] = {{"Heroes/A", "Heroes/A/Hand", true},
                          {"Heroes/B", "Heroes/B/Hand", true},
                          {"Heroes/C", nullptr, false}, // no hand, no probe: those read null
                          {nullptr, nullptr, false},
                          {"Heroes/A", "Heroes/A/Hand", true}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.hero ? st.hero : "unbound");
        s.bind(st.hero);
        SceneObject* hero = st.hero ? s.find(st.hero) : nullptr;
        EXPECT_EQ(s.f().target.get(), st.hand ? s.find(st.hand) : nullptr);
        // The name resolves to an object, but this field holds a component, so it gets the Probe
        // found on the hero.
        EXPECT_EQ(s.f().probe.get(), st.hasProbe ? hero->getComponent<Probe>() : nullptr);
        // Rebinding must replace entries in place; a list that was appended to would grow with
        // each step.
        ASSERT_EQ(s.f().seen.size(), 3u);
        EXPECT_EQ(s.f().seen[0].get(), s.find("Lamp")) << "an ordinary entry keeps its object";
        EXPECT_EQ(s.f().seen[1].get(), hero);
        EXPECT_EQ(s.f().seen[2].get(), nullptr);
        ASSERT_EQ(s.f().onSeen.calls().size(), 2u);
        EXPECT_EQ(s.f().onSeen.calls()[0].object.get(), s.find("Lamp"));
        EXPECT_EQ(s.f().onSeen.calls()[1].arg.object.get(), hero) << "a hook's object argument";
    }
}

TEST(Bindings, BindingTheSameObjectAgainLeavesTheFieldsAsTheGameLeftThem) {
    Heroes s;
    s.bind("Heroes/A");
    // Game code overwrites the bound field. Binding A a second time changes nothing and keeps
    // Lamp, while a different hero writes the field anew, as the last check shows.
    s.f().target = s.find("Lamp");
    s.bind("Heroes/A");
    EXPECT_EQ(s.f().target.get(), s.find("Lamp"));
    s.bind("Heroes/B");
    EXPECT_EQ(s.f().target.get(), s.find("Heroes/B/Hand"));
}

TEST(Bindings, AnOrdinaryReferenceGoneSinceTheLoadReadsNullWhenTheFieldIsReadAgain) {
    Heroes s;
    // Lamp is destroyed before the binding makes the list be read again. Its entry turns null but
    // keeps its place, so the hero is still found at index 1.
    s.rt.destroyNow(*s.find("Lamp"));
    s.bind("Heroes/B");
    ASSERT_EQ(s.f().seen.size(), 3u);
    EXPECT_EQ(s.f().seen[0].get(), nullptr);
    EXPECT_EQ(s.f().seen[1].get(), s.find("Heroes/B"));
}

TEST(Bindings, PrefabsAndCopiesMadeLaterFollowTooAndDestroyedOnesAreDropped) {
    Heroes s;
    // Both fields of this follower hold open names, so each instance adds two fields to the
    // bindings.
    s.addPrefab(
        "Chaser",
        R"({"root":{"name":"Chaser","components":[{"type":"Follower","target":"@hero","seen":["","@hero/Hand"]}]}})");
    s.bind("Heroes/A");
    // "" is the prefab's own root: references inside a prefab stay inside it.
    SceneObject* chaser = s.rt.instantiate("Chaser");
    ASSERT_NE(chaser, nullptr) << (eng::Log::history().empty() ? "" : eng::Log::history().back().text);
    Follower* c = chaser->getComponent<Follower>();
    EXPECT_EQ(c->target.get(), s.find("Heroes/A")) << "a prefab made after the binding starts bound";
    EXPECT_EQ(c->seen[0].get(), chaser);
    EXPECT_EQ(c->seen[1].get(), s.find("Heroes/A/Hand"));

    // This copies a live object rather than a prefab. The chaser's fields already point at hero A
    // by now, so the copy has to inherit the open names as well as the current values.
    SceneObject* copy = s.rt.instantiate(*chaser);
    ASSERT_NE(copy, nullptr);
    Follower* cc = copy->getComponent<Follower>();
    EXPECT_EQ(cc->seen[0].get(), copy) << "the copy's own references point into the copy";

    s.bind("Heroes/B");
    EXPECT_EQ(c->target.get(), s.find("Heroes/B"));
    EXPECT_EQ(cc->target.get(), s.find("Heroes/B")) << "the copy asks for the hero too";
    EXPECT_EQ(cc->seen[0].get(), copy);
    // Paths below the hero are looked up again under the new one, so the copy now holds B's Hand
    // and not A's.
    EXPECT_EQ(cc->seen[1].get(), s.find("Heroes/B/Hand"));

    const size_t before = s.bindings().fieldCount();
    s.rt.destroyNow(*chaser);
    // The destroyed chaser takes its target and seen fields with it, while the copy's two remain.
    EXPECT_EQ(s.bindings().fieldCount(), before - 2);
    // Binding again after the removal shows that the remaining follower is still served.
    s.bind("Heroes/A");
    EXPECT_EQ(cc->target.get(), s.find("Heroes/A"));
}

TEST(Bindings, BadUsesFailTheLoadNamingFileObjectAndField) {
    struct Case {
        const char* name;
        const char* scene;
        const char* expected;
    };
    // Each message reads file, object, component and field, then the reason. In a path such as
    // @nobody/Hand just the name is reported. A hook's argument may be left open, but its target
    // may not.
    const Case cases[] = {
        {"undeclared name", R"({"objects":[{"name":"F","components":[{"type":"Follower","target":"@villain"}]}]})",
         "S.json: F: Follower.target: unknown binding '@villain'"},
        {"undeclared in a list",
         R"({"objects":[{"name":"F","components":[{"type":"Follower","seen":["@hero","@nobody/Hand"]}]}]})",
         "S.json: F: Follower.seen: unknown binding '@nobody'"},
        {"a hook's target",
         R"({"objects":[{"name":"F","components":[{"type":"Follower","onSeen":[{"target":"@hero","component":"SceneObject","call":"SetActive","arg":true}]}]}]})",
         "S.json: F: Follower.onSeen: '@hero' is bound at run time"},
        {"an ordinary path still needs its component",
         R"({"objects":[{"name":"L"},{"name":"F","components":[{"type":"Follower","probe":"L"}]}]})",
         "S.json: F: Follower.probe: object 'L' has no component of the referenced type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading is held back so that the test can make the call itself and look at its result.
        testing_support::SceneFixture s(c.scene, {.registerTypes = registerForTest, .loadNow = false});
        EXPECT_FALSE(s.rt.loadSceneNow(s.options.sceneName));
        EXPECT_NE(s.rt.lastLoadError().find(c.expected), std::string::npos) << s.rt.lastLoadError();
    }
}

} // namespace
