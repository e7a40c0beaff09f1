#pragma once
// A deadly hurdle on foot (a swinging beam, a falling load): the player touching it
// dies at once. The hurdle's hit sound plays, the red overlay shows, the dead camera
// glides over to the hurdle, the gameplay manager's ragdoll takes the player's place
// and the player goes; 2 s of game time later the activity is lost.
//
//   { "name": "Beam", "components": [ {"type": "AudioSource", "clip": "hit", "playOnAwake": false},
//       {"type": "hurdlesDamage", "damageImages": "Canvas/HUD/Damage", "deadCamera": "Main Camera",
//        "Player": "@player"} ] }
//
// The camera goes to the hurdle's own object, its position and its rotation, so that
// object stands where the crash is best watched from; the hurdle's trigger may be on a
// child (a swinging beam under it) as long as the hurdle's body carries it. A scene
// loses its player to hurdles once: a touch during or after the sequence (the falling
// ragdoll, a second hurdle) starts no second sound, overlay or game over.
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

namespace game {

class hurdlesDamage : public eng::Component {
public:
    bool ragDollActive = true;                  // true until this hurdle has placed the ragdoll once
    eng::Handle<eng::SceneObject> ragDoll;      // not used: the gameplay manager's ragdoll is
    eng::Handle<eng::AudioSource> hurdlesSound; // the hurdle's own, taken at start
    eng::Handle<eng::Image> damageImages;       // the overlay (it carries BloodImage)
    eng::Handle<eng::SceneObject> deadCamera;   // carries cameraMove
    eng::Handle<eng::SceneObject> Player;       // whose pose the ragdoll takes

    static constexpr float kGameOverSeconds = 2;

    // The hurdle that took this scene's player, while it lasts (null: none yet).
    static eng::SceneObject* fatalHurdle();

    void start() override { takeSound(); }
    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<hurdlesDamage>& r) {
        r.field("ragDollActive", &hurdlesDamage::ragDollActive)
            .field("ragDoll", &hurdlesDamage::ragDoll)
            .field("hurdlesSound", &hurdlesDamage::hurdlesSound)
            .field("damageImages", &hurdlesDamage::damageImages)
            .field("deadCamera", &hurdlesDamage::deadCamera)
            .field("Player", &hurdlesDamage::Player);
    }

private:
    void takeSound();
    eng::Routine playerDeadHurdles();

    bool tookSound_ = false;
    // The hurdle whose sequence ran; it is gone with its scene, so the next scene may
    // lose its player again.
    static inline eng::Handle<hurdlesDamage> fatal_;
};

} // namespace game
