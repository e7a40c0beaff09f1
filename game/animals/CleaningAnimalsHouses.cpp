#include "game/animals/CleaningAnimalsHouses.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

eng::Material* dirtMaterial(const eng::Handle<eng::SceneObject>& dirt) {
    eng::SceneObject* o = dirt.get();
    eng::MeshRenderer* r = o ? o->getComponent<eng::MeshRenderer>() : nullptr;
    return r ? r->material() : nullptr;
}

eng::Material* CleaningAnimalsHouses::firstDirt() const {
    for (const auto& d : Dust)
        if (eng::Material* m = dirtMaterial(d)) return m;
    return nullptr;
}

void CleaningAnimalsHouses::start() {
    // The house starts fully dirty, in the dirt's own colour.
    eng::Material* m = firstDirt();
    if (m) color = m->color;
    color.a = 1;
    if (m) m->color = color;
}

void CleaningAnimalsHouses::onTriggerStay2D(eng::Collider2D& other) {
    if (other.object().tag() != kDustTag) return;
    rubbing_ = true;
    if (auto* sound = object().getComponent<eng::AudioSource>()) sound->setEnabled(true);
    for (const auto& p : Particles) eng::setActive(p, true);
    if (!(color.a > 0)) return;

    // All the dirt follows the first: its colour now, a step cleaner.
    const eng::Material* first = firstDirt();
    const eng::Vec4 now = first ? first->color : color;
    color = eng::Vec4(now.r, now.g, now.b, now.a - kRubStep);
    if (eng::Slider* s = slidebar.get()) s->setValue(s->value() + kRubStep);
    for (const auto& d : Dust)
        if (eng::Material* m = dirtMaterial(d)) m->color = color;
    if (color.a > 0) return;

    // Clean: the tool goes home and touches nothing more. Switching its collider off
    // ends the contact without a leave, so the sound and dust stop here.
    RealPosition();
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
    stopRubbing();
    startRoutine(EventsInvoke());
}

void CleaningAnimalsHouses::onTriggerExit2D(eng::Collider2D& other) {
    if (other.object().tag() == kDustTag) stopRubbing();
}

void CleaningAnimalsHouses::stopRubbing() {
    rubbing_ = false;
    if (auto* sound = object().getComponent<eng::AudioSource>()) sound->setEnabled(false);
    for (const auto& p : Particles) eng::setActive(p, false);
}

eng::Routine CleaningAnimalsHouses::EventsInvoke() {
    return endThenGo(Events, EventWait, MidEvents, MidWait, WaitEvents);
}

} // namespace game
