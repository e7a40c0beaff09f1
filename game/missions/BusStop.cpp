/*
 * Turns a held button into a gradual stop: press and release set clicked, and update acts on it
 * frame by frame. Progress is kept in the slider alone, and a release does not lower it, so
 * several short presses add up. Separate routines delay the horn and the stop event.
 */
#include "game/missions/BusStop.h"

#include "engine/kits/CarPhysics.h"
#include "engine/physics/RigidBody.h"

namespace game {

void BusStop::BusStopptrue() {
    clicked = true;
    if (eng::SceneObject* p = Particles.get()) p->setActive(true);
    startRoutine(horn());
}

void BusStop::BusStopFalse() {
    clicked = false;
    if (eng::AudioSource* a = Audiobus.get()) a->Pause();
}

void BusStop::update() {
    eng::Slider* bar = BusStopSlider.get();
    eng::RigidBody* body = object().getComponent<eng::RigidBody>();
    if (clicked) {
        // The step is per frame, not per second: from 0 to 999 takes 999 held frames, about 17 s
        // at 60 frames a second.
        if (bar) bar->setValue(bar->value() + 1);
        if (eng::CarPhysics* car = Bus ? Bus->getComponent<eng::CarPhysics>() : nullptr) {
            car->setCurrentSpeed(car->currentSpeed() - kSpeedStep);
            car->StopEngine();
            if (body) body->setMass(body->mass() + kMassStep);
            car->StartEngine();
        } else if (body) {
            body->setMass(body->mass() + kMassStep);
        }
    }
    if (bar && bar->value() >= kStopValue) {
        if (body) body->setKinematic(true);
        startRoutine(stopAfter());
    }
}

eng::Routine BusStop::horn() {
    co_await eng::seconds(kHornDelay);
    if (eng::AudioSource* a = Audiobus.get()) a->Play();
}

eng::Routine BusStop::stopAfter() {
    co_await eng::seconds(kEventDelay);
    BusStopEvent();
}

} // namespace game
