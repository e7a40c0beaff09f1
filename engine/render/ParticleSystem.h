#pragma once
// A particle effect: one of a few looks (splash, confetti, coins, dust, smoke, heal),
// tuned by a handful of scales. Particles live in world space, move on scaled game
// time (a paused game holds them), and are simulated in headless runs too, so tests
// can count them. Enabling the component plays it when playOnAwake is set; disabling
// it stops and clears it.
//
//   { "type": "ParticleSystem", "preset": "Confetti", "rateScale": 2 }
#include <cstdint>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Registry.h"

namespace eng {

enum class ParticlePreset { Splash, Confetti, Coins, Dust, Smoke, Heal };

// How particles are drawn.
enum class ParticleShape { Soft, Square, Coin };

// Everything a preset decides.
struct ParticleLook {
    float duration = 1;     // seconds of emission per play
    bool looping = false;
    float rate = 0;         // particles per second while emitting
    int burst = 0;          // particles at the start of each play
    float lifeMin = 1, lifeMax = 1;
    float speedMin = 1, speedMax = 1;
    float sizeMin = 0.1f, sizeMax = 0.1f;
    float endSize = 1;      // size at death, as a factor of the start size
    float gravity = 0;      // world units per second squared, downwards
    float drag = 0;         // fraction of speed lost per second
    float coneAngle = 30;   // degrees around the object's up axis
    float radius = 0;       // emission from a sphere (or a ring) this wide
    bool ring = false;
    float spin = 0;         // largest spin, degrees per second
    ParticleShape shape = ParticleShape::Soft;
    std::vector<Vec4> palette{{1, 1, 1, 1}};
};

const ParticleLook& particleLook(ParticlePreset p);

struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0, life = 1;
    float size = 0.1f;
    float rotation = 0, spin = 0; // degrees
    Vec4 color{1, 1, 1, 1};

    // Size and colour now: grows or shrinks over its life and fades out at the end.
    float currentSize(float endSize) const;
    Vec4 currentColor() const;
};

class ParticleSystem : public Component {
public:
    enum class Loop { Preset, Once, Loop };

    ParticlePreset preset = ParticlePreset::Splash;
    bool playOnAwake = true;
    Loop loop = Loop::Preset;
    float rateScale = 1;
    float sizeScale = 1;
    float speedScale = 1;
    Vec4 color{1, 1, 1, 1}; // multiplies the preset's colours
    int maxParticles = 500;
    int seed = 1;

    ~ParticleSystem() override;
    static const std::vector<ParticleSystem*>& all();

    void Play();
    // Stops emitting; the particles already out finish their lives.
    void Stop();
    // Removes every particle now.
    void Clear();
    // `count` particles at once, playing or not.
    void Emit(int count);

    // Emitting, or particles still alive from the last play.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleLook& look() const { return particleLook(preset); }

    // One step of the simulation; the frame update calls it with the scaled frame time.
    void simulate(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void reflect(Reflect<ParticleSystem>& r) {
        r.enumField("preset", &ParticleSystem::preset, {"Splash", "Confetti", "Coins", "Dust", "Smoke", "Heal"})
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .enumField("loop", &ParticleSystem::loop, {"Preset", "Once", "Loop"})
            .field("rateScale", &ParticleSystem::rateScale)
            .field("sizeScale", &ParticleSystem::sizeScale)
            .field("speedScale", &ParticleSystem::speedScale)
            .field("color", &ParticleSystem::color)
            .field("maxParticles", &ParticleSystem::maxParticles)
            .field("seed", &ParticleSystem::seed)
            .op("Play", &ParticleSystem::Play)
            .op("Stop", &ParticleSystem::Stop)
            .op("Clear", &ParticleSystem::Clear)
            .op<int>("Emit", &ParticleSystem::Emit);
    }

private:
    friend class LiveList<ParticleSystem>;
    bool looping() const;
    float random01();
    void emitOne(const ParticleLook& look);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool stopped_ = false; // emission ended by Stop()
    float elapsed_ = 0;
    float toEmit_ = 0;
    uint32_t rng_ = 1;
    int32_t liveIndex_ = -1;
    static LiveList<ParticleSystem>& live();
};

} // namespace eng
