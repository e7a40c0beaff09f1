/*
 * Casts a ray through the screen centre each frame and turns the result into the button, the
 * cross-hair colour and the pull target, while trigger callbacks drive the pick-up and thief
 * buttons. The action button's active flag doubles as the memory of aiming: `interactableObject`
 * is taken only when that flag goes from off to on, whereas `targetPosition` follows each hit.
 * Both pull presses start `Delay`, which reads those two fields to push and spin the body, then
 * hides the rope a frame later.
 */
#include "game/movement/ObjectInteractionController.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

namespace {

const eng::Vec4 kAimedColor{1, 0, 0, 1};
const eng::Vec4 kIdleColor{1, 1, 1, 1};

void playSound(const eng::Handle<eng::SceneObject>& holder) {
    if (eng::SceneObject* o = holder.get())
        if (auto* a = o->getComponent<eng::AudioSource>()) a->Play();
}

bool isActive(const eng::Handle<eng::SceneObject>& o) { return o && o->activeSelf(); }

} // namespace

// With the hand at (0, 1, 0), the target at (3, 1, 0) and a force of 10, the impulse is (-30, 0,
// 0).
eng::Vec3 pullImpulse(const eng::Vec3& hand, const eng::Vec3& target, float force) { return (hand - target) * force; }

eng::Vec3 pullSpin(const eng::Vec3& hand, const eng::Vec3& target, float force) {
    const eng::Vec3 axis = glm::cross(hand - target, eng::kUp);
    const float len = glm::length(axis);
    // A vertical or zero pull gives a cross product of no length, and dividing by that would yield
    // NaN; the negated test also catches a length that is already NaN. For a pull along (-3, 0, 0)
    // the axis is (0, 0, -3), so a force of 10 gives (0, 0, -10).
    if (!(len > 1e-6f)) return eng::Vec3(0);
    return axis / len * force;
}

void ObjectInteractionController::update() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vec2 screen = eng::Camera::screenSize();
    // The integer division keeps to whole pixels: a width of 1365 gives 682, not 682.5.
    const eng::Vec2 middle(static_cast<float>(static_cast<int>(screen.x) / 2),
                           static_cast<float>(static_cast<int>(screen.y) / 2));
    const eng::Ray ray = cam->screenPointToRay(middle);
    eng::RaycastHit hit;
    if (eng::Physics::raycast(ray.origin, ray.direction, &hit, raycastDistance, targetLayer)) {
        targetPosition = hit.point;
        // Sliding straight from one thing onto another keeps the first as the one to
        // pull: the button only takes a new one after it has gone off.
        if (isActive(button)) return;
        eng::setActive(button, true);
        tint(kAimedColor);
        interactableObject = hit.object();
    } else if (isActive(button)) {
        eng::setActive(button, false);
        tint(kIdleColor);
    }
}

void ObjectInteractionController::PressButton() {
    if (!isActiveAndEnabled()) return;
    rope(true);
    startRoutine(Delay());
    // The kid turns about the vertical to face the pull; a point straight above or
    // below leaves the kid as it stands.
    if (eng::SceneObject* p = Player.get()) {
        eng::Vec3 to = targetPosition - p->position();
        to.y = 0;
        p->setLookRotation(to);
    }
    playSound(Sound);
}

// `CharacterEvent` fires first, then `Delay` also pulls whatever `interactableObject` still holds.
// Unlike `PressButton`, this neither switches the rope on nor turns the kid itself.
void ObjectInteractionController::OnPressCharacterPull() {
    if (!isActiveAndEnabled()) return;
    CharacterEvent();
    startRoutine(Delay());
    playSound(Sound);
}

void ObjectInteractionController::PickUpObject() {
    if (!isActiveAndEnabled() || PlayerPrefsManager::ActivityPref() != 0) return;
    InteractEvent();
    clearPickUp();
}

void ObjectInteractionController::StartPunchAnimation() {
    if (isActiveAndEnabled()) startRoutine(PlayPunchAnimation());
}

void ObjectInteractionController::PlayPickAnimation(eng::SceneObject*) {
    if (!isActiveAndEnabled()) return;
    if (eng::Animator* a = animator.get()) a->setTrigger("Pick");
}

void ObjectInteractionController::onTriggerEnter(eng::Collider& other) {
    eng::SceneObject& o = other.object();
    if (o.compareTag("Item")) {
        if (eng::SceneObject* b = pickUpButton.get()) {
            b->setActive(true);
            if (auto* btn = b->getComponent<eng::Button>())
                btn->addClickListener(this, &ObjectInteractionController::PlayPickAnimation, &o);
        }
    }
    if (o.compareTag("thief")) eng::setActive(Characterpull, true);
}

void ObjectInteractionController::onTriggerExit(eng::Collider& other) {
    eng::SceneObject& o = other.object();
    if (o.compareTag("Item"))
        clearPickUp();
    else if (o.compareTag("thief"))
        eng::setActive(Characterpull, false);
}

void ObjectInteractionController::clearPickUp() {
    if (eng::SceneObject* b = pickUpButton.get()) {
        // Each Item entry adds a listener, so they are dropped here; otherwise a later click would
        // set the "Pick" trigger once for each entry so far.
        if (auto* btn = b->getComponent<eng::Button>()) btn->onClick.removeAllListeners();
        b->setActive(false);
    }
}

void ObjectInteractionController::rope(bool on) {
    if (eng::LineRenderer* l = lineRenderer.get()) l->setEnabled(on);
}

void ObjectInteractionController::tint(const eng::Vec4& c) {
    if (eng::Image* img = CrossHair.get()) img->color = c;
}

eng::Routine ObjectInteractionController::Delay() {
    // A thing that is gone, or that physics does not move, is not pulled; the rope
    // still flashes.
    eng::SceneObject* thing = interactableObject.get();
    eng::SceneObject* hand = playerHand.get();
    eng::RigidBody* body = thing ? thing->getComponent<eng::RigidBody>() : nullptr;
    if (body && hand) {
        // An impulse acts at once, whatever the step length, and a heavier body gains less speed
        // from it.
        body->addForce(pullImpulse(hand->position(), targetPosition, interactionForce), eng::ForceMode::Impulse);
        body->addTorque(pullSpin(hand->position(), targetPosition, interactionForce), eng::ForceMode::Impulse);
    }
    // The rope is seen for the frame of the pull, then goes.
    co_await eng::nextFrame();
    rope(false);
}

eng::Routine ObjectInteractionController::PlayPunchAnimation() {
    if (eng::Animator* a = animator.get()) a->setBool("Punch", true);
    co_await eng::seconds(kPunchPoseSeconds);
    // The animator is looked up again because it may have gone during the one-second wait.
    if (eng::Animator* a = animator.get()) a->setBool("Punch", false);
}

} // namespace game
