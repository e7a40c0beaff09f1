#pragma once
// The shared scene fixture with an empty scene, helpers that build physics objects in
// code, and a component that writes every contact it hears into one journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "support/SceneFixture.h"

namespace physics_test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Notes "<object> <Callback> <other object>" for every contact. Optional reactions
// to its first enter show what a callback may do to the step's remaining contacts.
class ContactLog : public eng::Component {
public:
    enum class React { None, DisableCollider, DeactivateObject, DestroyObject };
    React onFirstEnter = React::None;
    int enters = 0;
    std::vector<eng::ContactPoint> lastContacts;
    eng::RigidBody* lastOtherBody = nullptr;

    void onTriggerEnter(eng::Collider& o) override { entered("TriggerEnter", o.object()); }
    void onTriggerStay(eng::Collider& o) override { note("TriggerStay", o.object()); }
    void onTriggerExit(eng::Collider& o) override { note("TriggerExit", o.object()); }
    void onCollisionEnter(const eng::Collision& c) override {
        keep(c);
        entered("CollisionEnter", *c.object);
    }
    void onCollisionStay(const eng::Collision& c) override {
        keep(c);
        note("CollisionStay", *c.object);
    }
    void onCollisionExit(const eng::Collision& c) override {
        keep(c);
        note("CollisionExit", *c.object);
    }
    void onTriggerEnter2D(eng::Collider2D& o) override { entered("TriggerEnter2D", o.object()); }
    void onTriggerStay2D(eng::Collider2D& o) override { note("TriggerStay2D", o.object()); }
    void onTriggerExit2D(eng::Collider2D& o) override { note("TriggerExit2D", o.object()); }

private:
    void keep(const eng::Collision& c) {
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
        lastOtherBody = c.rigidBody;
    }
    void note(const char* what, const eng::SceneObject& other) {
        journal().push_back(object().name() + " " + what + " " + other.name());
    }
    void entered(const char* what, const eng::SceneObject& other) {
        note(what, other);
        if (enters++ > 0) return;
        switch (onFirstEnter) {
        case React::None: break;
        case React::DisableCollider:
            if (auto* c = object().getComponent<eng::Collider>()) c->setEnabled(false);
            if (auto* c = object().getComponent<eng::Collider2D>()) c->setEnabled(false);
            break;
        case React::DeactivateObject: object().setActive(false); break;
        case React::DestroyObject: object().destroy(); break;
        }
    }
};

inline int countOf(const std::string& line) {
    int n = 0;
    for (const std::string& l : journal()) n += l == line;
    return n;
}

inline void registerPhysicsAndLog(eng::Registry& r) {
    eng::registerPhysics(r);
    r.add<ContactLog>("ContactLog");
}

// The scene starts empty and no frame has run: steps() runs the first.
struct PhysicsScene : testing_support::SceneFixture {
    PhysicsScene()
        : SceneFixture(R"({"objects":[]})",
                       {.registerTypes = registerPhysicsAndLog, .sceneName = "Empty", .firstFrames = 0}) {
        journal().clear();
    }

    eng::PhysicsWorld& world() { return *eng::PhysicsWorld::get(); }

    eng::SceneObject& object(const std::string& name, const eng::Vec3& at, eng::SceneObject* parent = nullptr) {
        eng::SceneObject& o = parent ? parent->createChild(name) : rt.activeScene()->createObject(name);
        o.setPosition(at);
        return o;
    }

    // A box collider; with `mass` > 0 a dynamic body, with mass 0 static.
    eng::SceneObject& box(const std::string& name, const eng::Vec3& at, const eng::Vec3& size, float mass = 0,
                          bool trigger = false, eng::SceneObject* parent = nullptr) {
        eng::SceneObject& o = object(name, at, parent);
        if (mass > 0) o.addComponent<eng::RigidBody>()->setMass(mass);
        auto* c = o.addComponent<eng::BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return o;
    }

    eng::SceneObject& ball(const std::string& name, const eng::Vec3& at, float radius, float mass = 1) {
        eng::SceneObject& o = object(name, at);
        if (mass > 0) o.addComponent<eng::RigidBody>()->setMass(mass);
        o.addComponent<eng::SphereCollider>()->setRadius(radius);
        return o;
    }

    ContactLog& log(eng::SceneObject& o) { return *o.addComponent<ContactLog>(); }

    // Whole fixed steps: one frame of exactly one step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) rt.frame(eng::Time::fixedDeltaTime());
    }
};

} // namespace physics_test
