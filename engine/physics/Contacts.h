#pragma once
// Contact bookkeeping shared by the 3D and the 2D colliders: the pairs touching after
// a step, and what changed since the step before.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

struct ContactPair {
    uint64_t key = 0;    // (idA << 32) | idB: the order of dispatch
    uint32_t idA = 0;    // joining id of the collider that joined the world first
    uint32_t idB = 0;    // ... and of the other one
    Handle<Component> a; // the colliders themselves
    Handle<Component> b;
    Component* rawA = nullptr; // the same, good while no collider has left the world
    Component* rawB = nullptr;
    // Who hears each side: the collider's object, and its body's object when that is
    // another one; and the bodies themselves. Good as long as the raw pointers are.
    SceneObject* hearA[2] = {nullptr, nullptr};
    SceneObject* hearB[2] = {nullptr, nullptr};
    Component* bodyA = nullptr;
    Component* bodyB = nullptr;
    bool trigger = false;
    uint32_t first = 0; // contact points of a collision, as A sees them
    uint32_t count = 0;
};

inline uint64_t contactKey(uint32_t idA, uint32_t idB) { return (uint64_t(idA) << 32) | idB; }

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase;
    uint32_t pair; // index into `before` for exits, into `now` otherwise
};

// `before` and `now` are sorted by key with no key twice. Appends the exits (pairs of
// `before` missing from `now`), then the enters, then the stays, each in key order.
void diffContacts(const std::vector<ContactPair>& before, const std::vector<ContactPair>& now,
                  std::vector<ContactEvent>& out);

} // namespace eng
