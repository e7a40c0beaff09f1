#pragma once
// One hurt place on the dog (the head, the back, the front leg): a 2D trigger on the
// screen over where its wound shows, named "Head", "Back" or "FrontLeg". The vet's tools
// (AnimalHurtTreatment) are dragged over it:
//   - while anything touches it, its contact effect (`Particles`) shows;
//   - the ice pack (tagged "Ice") fades the wound mesh by 0.01 of alpha a physics step;
//     gone (100 steps), the place heals (effect and sound) and counts once on the pack;
//   - the cotton pad (tagged "Sprete") fades the ointment picture in by as much; full,
//     the place heals and counts once on the pad;
//   - the bandage (the tool named "Bandage") lays the place's bandage on the dog at
//     once: the place heals, takes no more touches and its ointment hides. The third
//     bandage laid ends the treatment with the line "The Dalmatian Dog Treatment is
//     Complete.".
// A tool's third place runs the tool's end and switches that place's effect off.
//
// The bandages laid are counted for all places together; the count starts from 0 each
// time a scene's hurt places come to life, so a treatment played again after a reload
// finishes again. Missing wounds, pictures or effects are skipped, and so is a tool
// without an AnimalHurtTreatment.
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class AnimalHurtTreatment;

class AnimaHurtTrigger : public eng::Component {
public:
    eng::Handle<eng::SceneObject> HurtPlace;  // the wound mesh, faded by the ice
    eng::Vec4 color{1, 1, 1, 1};              // the wound now: a 1 shown, 0 gone
    eng::Handle<eng::SpriteRenderer> Sperete; // the ointment, faded in by the cotton
    eng::Handle<eng::ParticleSystem> HealParticle;
    eng::Handle<eng::AudioSource> asource;   // the healing sound, on HealParticle's object
    eng::Handle<eng::SceneObject> Particles; // shown while a tool touches the place

    // Bandages laid, shared by every place.
    static inline int bandages = 0;

    static constexpr float kIceStep = 0.01f;
    static constexpr float kOintmentStep = 0.01f;
    static constexpr const char* kIceTag = "Ice";
    static constexpr const char* kCottonTag = "Sprete";
    static constexpr const char* kBandageName = "Bandage";
    static constexpr const char* kTreatedLine = "The Dalmatian Dog Treatment is Complete.";

    // The bandage entry of a place by its name: "Head" 0, "Back" 1, "FrontLeg" 2; -1 for
    // any other name.
    static int bandageIndex(const std::string& placeName);

    // The ointment's alpha now (its picture's, or kept here when there is none).
    float ointment() const;

    void onCreate() override;
    void onDestroy() override;
    void start() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onTriggerStay2D(eng::Collider2D& other) override;
    void onTriggerExit2D(eng::Collider2D& other) override;

    static void reflect(eng::Reflect<AnimaHurtTrigger>& r) {
        r.field("HurtPlace", &AnimaHurtTrigger::HurtPlace)
            .field("color", &AnimaHurtTrigger::color)
            .field("Sperete", &AnimaHurtTrigger::Sperete)
            .field("HealParticle", &AnimaHurtTrigger::HealParticle)
            .field("Particles", &AnimaHurtTrigger::Particles)
            .state("bandages", [](const AnimaHurtTrigger&) { return bandages; });
    }

private:
    void heal();
    void ice(AnimalHurtTreatment& tool);
    void cotton(AnimalHurtTreatment& tool);
    void layBandage(AnimalHurtTreatment& tool, int index);
    // The tool's third place: its end runs and this place's effect goes off.
    void finishTool(AnimalHurtTreatment& tool);

    float ointment_ = 0;         // used only without a picture
    static inline int live_ = 0; // places created and not yet destroyed
};

} // namespace game
