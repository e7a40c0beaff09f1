/*
 * Lets a test see which callbacks and operations the engine ran, and in what order. Probe writes
 * each event through note() into the one list behind journal(), and its public flags make it
 * switch off or destroy objects in the middle of a callback. Both components must be registered
 * through registerProbes() before a scene can name them. A test then steps the runtime with run()
 * and compares the journal, which keeps its entries from one test to the next until someone clears
 * it.
 */
#pragma once
// Test components that write what happens to them into one shared journal.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace testing_support {

// Returned by reference, so tests can clear the list as well as read it. Being a static inside an
// inline function, it is the same list in every source file of the program.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Records each lifecycle callback as "<object>.<callback>".
class Probe : public eng::Component {
public:
    // Scripted reactions, for the lifecycle table.
    bool deactivateOnCreate = false;
    bool disableOnEnable = false;
    bool destroyOtherOnUpdate = false;
    bool deactivateOtherOnUpdate = false;
    int updates = 0;
    int value = 0;
    float number = 0;
    std::string text;
    eng::Handle<eng::SceneObject> other;
    // Fired by FireHook(), so a test can check what a scene has bound to it.
    eng::Hook onPoke;

    void onCreate() override {
        note("create");
        // The note comes first, so "create" is in the journal before anything the deactivation
        // sets off.
        if (deactivateOnCreate) object().setActive(false);
    }
    void onEnable() override {
        note("enable");
        if (disableOnEnable) setEnabled(false);
    }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override {
        // Every frame is counted but only the first is journaled, which keeps long runs from
        // flooding the list.
        ++updates;
        if (updates == 1) note("update");
        // Acts on the first update only. `other` is tested again on the next line, because with
        // both flags set it may already have been destroyed.
        if (updates == 1 && destroyOtherOnUpdate && other) other->destroy();
        if (updates == 1 && deactivateOtherOnUpdate && other) other->setActive(false);
    }
    void onDestroy() override { note("destroy"); }

    void Poke() { note("Poke"); }
    void SetValue(int v) { value = v; note("SetValue " + std::to_string(v)); }
    // The journal entry leaves the value out, so a test reads it from `number`.
    void SetNumber(float f) { number = f; note("SetNumber"); }
    void SetFlag(bool b) { note(std::string("SetFlag ") + (b ? "true" : "false")); }
    void SetText(std::string s) { text = s; note("SetText " + s); }
    // Only journals the argument, with "null" for a null pointer. The field `other` is left as it
    // was.
    void SetOther(eng::SceneObject* o) { note(std::string("SetOther ") + (o ? o->name() : "null")); }
    void SetProbe(Probe* p) { note(std::string("SetProbe ") + (p ? p->object().name() : "null")); }
    void FireHook() { onPoke(); }

    void note(const std::string& what) { journal().push_back(object().name() + "." + what); }

    // The strings are the names by which scenes and hooks reach the members. `updates` is not
    // among them, so a scene cannot preset it.
    static void reflect(eng::Reflect<Probe>& r) {
        r.field("deactivateOnCreate", &Probe::deactivateOnCreate)
            .field("disableOnEnable", &Probe::disableOnEnable)
            .field("destroyOtherOnUpdate", &Probe::destroyOtherOnUpdate)
            .field("deactivateOtherOnUpdate", &Probe::deactivateOtherOnUpdate)
            .field("value", &Probe::value)
            .field("number", &Probe::number)
            .field("text", &Probe::text)
            .field("other", &Probe::other)
            .hook("onPoke", &Probe::onPoke)
            .op("Poke", &Probe::Poke)
            .op<int>("SetValue", &Probe::SetValue)
            .op<float>("SetNumber", &Probe::SetNumber)
            .op<bool>("SetFlag", &Probe::SetFlag)
            .op<std::string>("SetText", &Probe::SetText)
            .op<eng::SceneObject*>("SetOther", &Probe::SetOther)
            .op<Probe*>("SetProbe", &Probe::SetProbe)
            .op("FireHook", &Probe::FireHook);
    }
};

// A component with no per-frame callback at all.
class Quiet : public eng::Component {
public:
    int n = 0;
    static void reflect(eng::Reflect<Quiet>& r) { r.field("n", &Quiet::n); }
};

inline void registerProbes() {
    eng::Registry::instance().add<Probe>("Probe");
    eng::Registry::instance().add<Quiet>("Quiet");
}

// Runs frames of a fixed length.
inline void run(eng::Runtime& rt, int frames, float dt = 1.0f / 60.0f) {
    // The defaults make 60 frames one second of game time.
    for (int i = 0; i < frames; ++i) rt.frame(dt);
}

} // namespace testing_support
