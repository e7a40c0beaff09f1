#pragma once
// Feeding a big animal (the panda, a horse) seen through its own camera: two buttons,
// water first, then food.
//
//   water pressed: the button hides, the barrel plays "WaterBarrel"; 2 s later the
//     `Particle` effect shows, 3 s after that the camera glides to `NewTargettoCamera`
//     (the feeder), and 1.5 s later the food button shows;
//   food pressed: the button hides, the feeder plays "FoodFeeder"; 2 s later the effect
//     shows (the same one, already on), 3 s after that the screen fades, and 0.8 s later
//     the animal stands at `AnimalEatingPostion` (through its ModelsAnimator) eating
//     ("Eating"), the feeding camera is off, play goes back to the player and
//     `TaskComplete` fires.
//
// When it starts it shows the water button and takes over both buttons' presses (the
// handlers added from code; the authored calls stay). All waits are game time.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/movement/cameraMove.h"

namespace game {

class FeedingHorsePanda : public eng::Component {
public:
    eng::Handle<cameraMove> CM;                        // the feeding camera
    eng::Handle<eng::SceneObject> NewTargettoCamera;   // its view of the feeder
    eng::Handle<eng::SceneObject> AnimalEatingPostion; // where the animal eats
    eng::Handle<eng::SceneObject> WaterBarrel;         // its Animator has "WaterBarrel"
    eng::Handle<eng::SceneObject> FoodFeeder;          // its Animator has "FoodFeeder"
    eng::Handle<eng::SceneObject> Particle;            // shown after each fill
    eng::Handle<eng::SceneObject> Particle1;           // authored, not read
    eng::Handle<eng::Button> Water;
    eng::Handle<eng::Button> Food;
    eng::Handle<eng::SceneObject> Animal; // with a ModelsAnimator and an Animator with "Eating"
    eng::Hook TaskComplete;

    static constexpr float kFillSeconds = 2.0f;   // the fill before the effect
    static constexpr float kEffectSeconds = 3.0f; // the effect before what follows
    static constexpr float kGlideSeconds = 1.5f;  // the camera's glide to the feeder
    static constexpr float kFadeSeconds = 0.8f;   // into the fade, before the animal eats

    void WaterInBarel() { startRoutine(WaterInBarrel()); }
    void FoodInFeder() { startRoutine(FoodInFeeder()); }

    void start() override;

    static void reflect(eng::Reflect<FeedingHorsePanda>& r) {
        r.field("CM", &FeedingHorsePanda::CM)
            .field("NewTargettoCamera", &FeedingHorsePanda::NewTargettoCamera)
            .field("AnimalEatingPostion", &FeedingHorsePanda::AnimalEatingPostion)
            .field("WaterBarrel", &FeedingHorsePanda::WaterBarrel)
            .field("FoodFeeder", &FeedingHorsePanda::FoodFeeder)
            .field("Particle", &FeedingHorsePanda::Particle)
            .field("Particle1", &FeedingHorsePanda::Particle1)
            .field("Water", &FeedingHorsePanda::Water)
            .field("Food", &FeedingHorsePanda::Food)
            .field("Animal", &FeedingHorsePanda::Animal)
            .hook("TaskComplete", &FeedingHorsePanda::TaskComplete)
            .op("WaterInBarel", &FeedingHorsePanda::WaterInBarel)
            .op("FoodInFeder", &FeedingHorsePanda::FoodInFeder);
    }

private:
    eng::Routine WaterInBarrel();
    eng::Routine FoodInFeeder();
};

// Plays `state` on the object's Animator; nothing without one.
void playState(const eng::Handle<eng::SceneObject>& o, const char* state);

} // namespace game
