#pragma once
// Base of the player's movement behaviours (walking, flying, ...). Each behaviour
// registers with the player's BehaviourManager when it starts and receives an integer
// code; the manager then runs the fixed step of whichever behaviour is current (or of
// the ones overriding it), so exactly one way of moving drives the body at a time.
//
// A behaviour finds its manager on its own object or an ancestor unless `manager` is
// authored. Subclasses that override start() call ControllerBehaviour::start() first.
#include "engine/core/Registry.h"

namespace eng {

class BehaviourManager;

class ControllerBehaviour : public Component {
public:
    Handle<BehaviourManager> manager;
    int behaviourCode = 0; // handed out by the manager; 0 until registered

    // Each fixed step while this behaviour is current and nothing overrides it, or
    // while this behaviour is one of those overriding.
    virtual void LocalFixedUpdate() {}
    // Another behaviour started to override this one while it is current.
    virtual void OnOverride() {}
    // This behaviour became the current one / stopped being it.
    virtual void OnBecomeCurrent() {}
    virtual void OnLeaveCurrent() {}

    // Registers with the manager (found now if not authored); does nothing without one.
    void start() override;

    // True while registered and current.
    bool isCurrent() const;

    // For the subclasses' reflect blocks: the fields every behaviour has.
    template <class T> static void reflectBehaviour(Reflect<T>& r) {
        r.template field<Handle<BehaviourManager>>("manager", &ControllerBehaviour::manager)
            .template field<int>("behaviourCode", &ControllerBehaviour::behaviourCode);
    }
};

} // namespace eng

#include "engine/kits/BehaviourManager.h"
