/*
 * Decides which ControllerBehaviour moves the player and works out the input, ground and heading
 * data around it. Behaviours get a code when they register; each fixed step runs the overriding
 * ones if the list has any, else the current one, else the default. A lock limits switching and
 * overriding to one code. update() samples the axes and sprint button and feeds the animator,
 * while the movement steps run from fixedUpdate().
 */
#include "engine/kits/BehaviourManager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/ControllerBehaviour.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {

// How far above the feet the ground probe starts, so it never begins inside the floor.
constexpr float kProbeLift = 0.05f;

} // namespace

// ---- behaviours -----------------------------------------------------------------------

int BehaviourManager::registerBehaviour(ControllerBehaviour& b) {
    // Registering again returns the same code. A code is the position in the list plus one, which
    // leaves 0 free to mean "no lock"; removing an entry would shift the codes after it.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i].get() == &b) return static_cast<int>(i) + 1;
    behaviours_.emplace_back(&b);
    return static_cast<int>(behaviours_.size());
}

ControllerBehaviour* BehaviourManager::behaviour(int code) const {
    if (code < 1 || code > static_cast<int>(behaviours_.size())) return nullptr;
    return behaviours_[static_cast<size_t>(code) - 1].get();
}

void BehaviourManager::setDefaultBehaviour(int code) {
    if (!behaviour(code)) return;
    default_ = code;
    // A new default steps in at once only when there is no current behaviour; otherwise it waits
    // until fixedUpdate() needs it.
    if (!behaviour(current_)) switchTo(code);
}

bool BehaviourManager::makeCurrent(int code) {
    if (!behaviour(code)) return false;
    // The behaviour that holds the lock may still become current; any other code is refused.
    if (lock_ != 0 && lock_ != code) return false;
    switchTo(code);
    return true;
}

void BehaviourManager::switchTo(int code) {
    if (code == current_) return;
    ControllerBehaviour* before = behaviour(current_);
    current_ = code;
    // The one that leaves hears it first, so the newcomer's settings (gravity, camera)
    // are the ones that stay.
    if (before) before->OnLeaveCurrent();
    // OnLeaveCurrent() may itself switch to another behaviour. Then current_ no longer equals
    // code, and this newcomer must not be told it is current.
    if (ControllerBehaviour* now = behaviour(current_); now && current_ == code) now->OnBecomeCurrent();
}

bool BehaviourManager::overrideWith(ControllerBehaviour& b) {
    if (lock_ != 0 && lock_ != b.behaviourCode) return false;
    pruneOverrides();
    // Asking twice succeeds without a second entry or a second OnOverride() call.
    if (isOverriding(b)) return true;
    overriding_.emplace_back(&b);
    if (ControllerBehaviour* cur = behaviour(current_); cur && cur != &b) cur->OnOverride();
    return true;
}

void BehaviourManager::revokeOverride(ControllerBehaviour& b) {
    overriding_.erase(std::remove_if(overriding_.begin(), overriding_.end(),
                                     [&](const Handle<ControllerBehaviour>& h) { return h.get() == &b; }),
                      overriding_.end());
}

void BehaviourManager::pruneOverrides() {
    overriding_.erase(std::remove_if(overriding_.begin(), overriding_.end(),
                                     [](const Handle<ControllerBehaviour>& h) { return !h.get(); }),
                      overriding_.end());
}

bool BehaviourManager::isOverriding() const {
    for (const auto& h : overriding_)
        if (h.get()) return true;
    return false;
}

bool BehaviourManager::isOverriding(const ControllerBehaviour& b) const {
    for (const auto& h : overriding_)
        if (h.get() == &b) return true;
    return false;
}

// Locking doesn't make the behaviour current. Repeating the call with the same code succeeds,
// while another code is refused as long as the lock stands.
bool BehaviourManager::lockTemporarily(int code) {
    if (!behaviour(code)) return false;
    if (lock_ != 0 && lock_ != code) return false;
    lock_ = code;
    return true;
}

// ---- the player -----------------------------------------------------------------------

SceneObject* BehaviourManager::cameraObject() const {
    if (OrbitCamera* c = orbitCamera.get()) return &c->object();
    if (Camera* c = Camera::main()) return &c->object();
    return nullptr;
}

bool BehaviourManager::isSprinting() const { return sprintHeld_ && hasInput() && !isOverriding(); }

bool BehaviourManager::isGrounded() const {
    const Vec3 feet = object().position() + groundCheckOffset;
    const float r = std::max(groundCheckRadius, 0.01f);
    const Vec3 from = feet + kUp * (r + kProbeLift);
    const Vec3 down(0, -1, 0);
    // The ball's bottom starts kProbeLift above the feet, so this sweep ends groundCheckDistance
    // below them. The ray starts at the ball's centre and needs r more to reach the same depth.
    if (Physics::sphereCast(from, r, down, nullptr, kProbeLift + groundCheckDistance, groundMask)) return true;
    // A ball that starts touching a slope does not see it; a ray from its centre does.
    return Physics::raycast(from, down, nullptr, r + kProbeLift + groundCheckDistance, groundMask);
}

void BehaviourManager::repositioning() {
    RigidBody* rb = body();
    if (!rb) return;
    const Vec3 flat(lastDirection_.x, 0, lastDirection_.z);
    if (glm::dot(flat, flat) < 1e-10f) {
        // No heading yet: just stand up on the current one.
        const Vec3 f = rb->rotation() * kForward;
        const Vec3 level(f.x, 0, f.z);
        // A body facing straight up or down has no level heading to stand up on, so its rotation
        // is left alone.
        if (glm::dot(level, level) < 1e-10f) return;
        rb->setRotation(glm::slerp(rb->rotation(), lookRotation(level, kUp, rb->rotation()), turnSmoothing));
        return;
    }
    // Each call covers the fraction turnSmoothing of the angle that is left: at 0.1, a 90 degree
    // turn moves 9 degrees, then 8.1, so the speed depends on how often this is called.
    rb->setRotation(glm::slerp(rb->rotation(), lookRotation(flat, kUp, rb->rotation()), turnSmoothing));
}

Vec3 BehaviourManager::cameraRelative(float h, float v) const {
    Vec2 stick(h, v);
    const float len = glm::length(stick);
    // Only pushes longer than 1 are shortened: (1, 1) becomes about (0.71, 0.71), so diagonals
    // aren't faster, while a half push stays a half push.
    if (len > 1) stick /= len;
    Vec3 f = kForward;
    if (const SceneObject* cam = cameraObject()) {
        f = cam->forward();
        f.y = 0;
        // Looking straight down: the camera's up points where its forward would.
        if (glm::dot(f, f) < 1e-8f) {
            f = cam->up();
            f.y = 0;
        }
        if (glm::dot(f, f) < 1e-8f) f = kForward;
        f = glm::normalize(f);
    }
    // This is f turned a quarter in the level plane: f = (0, 0, 1) gives right = (1, 0, 0).
    const Vec3 right(f.z, 0, -f.x);
    return f * stick.y + right * stick.x;
}

// ---- callbacks ------------------------------------------------------------------------

void BehaviourManager::findReferences() {
    // Only empty references are filled, so an animator set beforehand stays, and start() can find
    // what onCreate() could not.
    if (!body_) body_ = object().getComponent<RigidBody>();
    if (!animator) animator = object().getComponentInChildren<Animator>(true);
}

void BehaviourManager::onCreate() {
    findReferences();
    if (sprintKey != KeyCode::None)
        if (InputSystem* in = InputSystem::current()) in->bindKey(sprintKey, {sprintButton});
}

void BehaviourManager::start() {
    findReferences();
    if (!orbitCamera)
        if (Camera* c = Camera::main()) orbitCamera = c->object().getComponent<OrbitCamera>();
    // A camera that already has a target keeps it.
    if (OrbitCamera* cam = orbitCamera.get(); cam && !cam->target) cam->target = &object();
    if (RigidBody* rb = body()) {
        const Vec3 f = rb->rotation() * kForward;
        // Starting from the body's own heading gives repositioning() a direction before any
        // movement has set one.
        lastDirection_ = Vec3(f.x, 0, f.z);
    }
}

void BehaviourManager::update() {
    h_ = std::clamp(Input::axis(horizontalAxis), -1.0f, 1.0f);
    v_ = std::clamp(Input::axis(verticalAxis), -1.0f, 1.0f);
    sprintHeld_ = Input::button(sprintButton);
    if (Animator* a = anim()) {
        // An empty parameter name switches that animator output off.
        if (!horizontalParameter.empty()) a->setFloat(horizontalParameter, h_);
        if (!verticalParameter.empty()) a->setFloat(verticalParameter, v_);
        if (!groundedParameter.empty()) a->setBool(groundedParameter, isGrounded());
    }
}

void BehaviourManager::fixedUpdate() {
    // Must come before the test below: a destroyed behaviour left in the list would keep the
    // current one from running.
    pruneOverrides();
    if (!overriding_.empty()) {
        // Copied: a behaviour may revoke itself during its step.
        const std::vector<Handle<ControllerBehaviour>> now = overriding_;
        for (const auto& h : now)
            if (ControllerBehaviour* b = h.get(); b && b->isActiveAndEnabled()) b->LocalFixedUpdate();
        // The current behaviour is skipped even if the overriding ones are all switched off; they
        // have to revoke first.
        return;
    }
    ControllerBehaviour* cur = behaviour(current_);
    if (!cur || !cur->isActiveAndEnabled()) {
        // The current behaviour is gone or switched off: the default takes over, and a
        // lock it held goes with it.
        if (lock_ == current_) lock_ = 0;
        ControllerBehaviour* def = behaviour(default_);
        // If the default is the one that just failed the test, or is switched off too, no
        // behaviour runs in this step.
        if (!def || def == cur || !def->isActiveAndEnabled()) return;
        switchTo(default_);
        cur = def;
    }
    cur->LocalFixedUpdate();
}

} // namespace eng
