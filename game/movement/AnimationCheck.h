#pragma once
// Switches a character between its fall, free-fall and landing animations from a
// short ray straight down from its feet: leaving the ground plays `fallAnimation`,
// touching down plays `groundedAnimation`, and standing below `fallAnimationThreshold`
// (world height) keeps `fallFreeAnimation` playing.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"

namespace game {

class AnimationCheck : public eng::Component {
public:
    eng::Handle<eng::Animator> animator;
    eng::Handle<eng::RigidBody> rigidbodyy;
    bool isGrounded = true;
    float groundCheckDistance = 0.2f;
    float fallAnimationThreshold = 5;
    // State names, played by name.
    std::string fallAnimation;
    std::string fallFreeAnimation;
    std::string groundedAnimation;

    bool CheckGrounded() const;

    void start() override;
    void update() override;

    static void reflect(eng::Reflect<AnimationCheck>& r) {
        r.field("animator", &AnimationCheck::animator)
            .field("rigidbodyy", &AnimationCheck::rigidbodyy)
            .field("isGrounded", &AnimationCheck::isGrounded)
            .field("groundCheckDistance", &AnimationCheck::groundCheckDistance)
            .field("fallAnimationThreshold", &AnimationCheck::fallAnimationThreshold)
            .field("fallAnimation", &AnimationCheck::fallAnimation)
            .field("fallFreeAnimation", &AnimationCheck::fallFreeAnimation)
            .field("groundedAnimation", &AnimationCheck::groundedAnimation);
    }

private:
    void play(const std::string& state, bool restart);
};

} // namespace game
