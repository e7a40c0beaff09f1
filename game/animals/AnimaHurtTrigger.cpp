/*
 * Treats one hurt place in three ways, depending on what touches it. Ice fades the wound's
 * material and cotton builds up the ointment sprite, both a step per stay callback, while a
 * bandage is laid at once on entry. Finished places are counted on the tool for ice and cotton,
 * and in bandages, shared by the places, for the bandages. When a count reaches kPlaces, that
 * tool's CallingEvent() runs.
 */
#include "game/animals/AnimaHurtTrigger.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/animals/AnimalHurtTreatment.h"
#include "game/missions/DialogueManager.h"

namespace game {

namespace {

// Null when the handle is empty or the object has no renderer or material; callers then work on
// the color field alone.
eng::Material* woundMaterial(const eng::Handle<eng::SceneObject>& place) {
    eng::SceneObject* o = place.get();
    eng::MeshRenderer* r = o ? o->getComponent<eng::MeshRenderer>() : nullptr;
    return r ? r->material() : nullptr;
}

} // namespace

// Ties the place's object name to the bandage shown on the tool. With any other name the result is
// -1 and the place takes no bandage, so renaming a place in the scene matters here.
int AnimaHurtTrigger::bandageIndex(const std::string& placeName) {
    if (placeName == "Head") return 0;
    if (placeName == "Back") return 1;
    if (placeName == "FrontLeg") return 2;
    return -1;
}

void AnimaHurtTrigger::onCreate() {
    // The first place of a new treatment: no bandage is on yet.
    if (live_++ == 0) bandages = 0;
}

void AnimaHurtTrigger::onDestroy() {
    // The last place to go clears the shared count, so the next treatment starts from zero.
    if (--live_ <= 0) {
        live_ = 0;
        bandages = 0;
    }
}

void AnimaHurtTrigger::start() {
    if (eng::ParticleSystem* heal = HealParticle.get()) asource = heal->object().getComponent<eng::AudioSource>();
    // The wound shows fully, in its own colour.
    eng::Material* m = woundMaterial(HurtPlace);
    if (m) color = m->color;
    color.a = 1;
    if (m) m->color = color;
}

// The sprite's alpha is the ointment level when there is a sprite; ointment_ stands in for it
// otherwise. cotton() writes back by the same rule.
float AnimaHurtTrigger::ointment() const {
    const eng::SpriteRenderer* s = Sperete.get();
    return s ? s->color.a : ointment_;
}

void AnimaHurtTrigger::heal() {
    if (eng::ParticleSystem* p = HealParticle.get()) p->Play();
    if (eng::AudioSource* a = asource.get()) a->Play();
}

void AnimaHurtTrigger::finishTool(AnimalHurtTreatment& tool) {
    tool.CallingEvent();
    eng::setActive(Particles, false);
}

void AnimaHurtTrigger::onTriggerStay2D(eng::Collider2D& other) {
    // Comes before the tool check, so any collider resting here shows the contact effect.
    eng::setActive(Particles, true);
    auto* tool = other.object().getComponent<AnimalHurtTreatment>();
    if (!tool) return;
    const std::string& tag = other.object().tag();
    if (tag == kIceTag) ice(*tool);
    if (tag == kCottonTag) cotton(*tool);
}

void AnimaHurtTrigger::ice(AnimalHurtTreatment& tool) {
    if (!(color.a > 0)) return; // this wound is gone already
    eng::Material* m = woundMaterial(HurtPlace);
    // Starts from the material's present colour, so only the alpha falls and a tint set elsewhere
    // survives.
    const eng::Vec4 now = m ? m->color : color;
    color = eng::Vec4(now.r, now.g, now.b, now.a - kIceStep);
    if (m) m->color = color;
    // Only the step that brings alpha to zero or below gets past this line, because the guard at
    // the top returns from then on. Each place therefore adds one to IceTreatment.
    if (color.a > 0) return;
    heal();
    if (++tool.IceTreatment == AnimalHurtTreatment::kPlaces) finishTool(tool);
}

void AnimaHurtTrigger::cotton(AnimalHurtTreatment& tool) {
    if (!(ointment() < 1)) return; // covered already
    const float a = ointment() + kOintmentStep;
    if (eng::SpriteRenderer* s = Sperete.get())
        s->color.a = a;
    else
        ointment_ = a;
    // As with ice, the step that reaches full cover is the only one to go on, so a place counts
    // once.
    if (a < 1) return;
    heal();
    if (++tool.CottonTreatment == AnimalHurtTreatment::kPlaces) finishTool(tool);
}

void AnimaHurtTrigger::onTriggerEnter2D(eng::Collider2D& other) {
    // The bandage is recognised by its object name, unlike ice and cotton, which go by tag.
    if (other.object().name() != kBandageName) return;
    const int index = bandageIndex(object().name());
    auto* tool = other.object().getComponent<AnimalHurtTreatment>();
    if (index < 0 || !tool) return;
    layBandage(*tool, index);
}

void AnimaHurtTrigger::layBandage(AnimalHurtTreatment& tool, int index) {
    ++bandages;
    tool.showBandage(index);
    heal();
    // One bandage a place. Switching the trigger off ends the touch without a leave, so
    // the contact effect goes off here.
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
    if (eng::SpriteRenderer* s = Sperete.get()) s->object().setActive(false);
    eng::setActive(Particles, false);
    // Earlier bandages stop here; only the one that completes the set brings the closing line and
    // the tool's final calls.
    if (bandages != AnimalHurtTreatment::kPlaces) return;

    if (DialogueManager* d = DialogueManager::Instance.get()) d->LoadDialogue(kTreatedLine);
    tool.RealPosition();
    tool.stopTouching();
    tool.CallingEvent();
}

void AnimaHurtTrigger::onTriggerExit2D(eng::Collider2D&) { eng::setActive(Particles, false); }

} // namespace game
