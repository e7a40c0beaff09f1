/*
 * Holds the table of preset looks and runs the particles of each system. Play() resets the clock
 * and fires the burst; simulate() then ages and moves particles, emits new ones and decides when
 * the play is over. Every new particle goes through Emit(), which enforces the cap, and emitOne(),
 * which draws its values from rng_. onCreate() must seed rng_ before the first Play() for the seed
 * to shape the effect.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
// The ceiling for maxParticles, however high the component sets it.
constexpr int kParticleCap = 10000;

// Fields a preset leaves out keep the ParticleLook defaults. Negative gravity makes particles
// rise, since simulate() subtracts it from the upward speed.
ParticleLook makeLook(ParticlePreset p) {
    ParticleLook l;
    switch (p) {
    case ParticlePreset::Splash:
        l.duration = 0.5f, l.burst = 40, l.rate = 0;
        l.lifeMin = 0.6f, l.lifeMax = 1.0f, l.speedMin = 3, l.speedMax = 6;
        l.sizeMin = 0.08f, l.sizeMax = 0.18f, l.endSize = 0.6f, l.gravity = 9.8f, l.coneAngle = 35, l.radius = 0.3f;
        l.palette = {{0.75f, 0.90f, 1.0f, 0.9f}, {0.55f, 0.78f, 0.98f, 0.85f}, {1, 1, 1, 0.9f}};
        break;
    case ParticlePreset::Confetti:
        l.duration = 0.5f, l.burst = 90, l.rate = 0;
        l.lifeMin = 2.0f, l.lifeMax = 3.0f, l.speedMin = 4, l.speedMax = 8;
        l.sizeMin = 0.07f, l.sizeMax = 0.13f, l.endSize = 1, l.gravity = 2.5f, l.drag = 1.2f, l.coneAngle = 45;
        l.spin = 540, l.shape = ParticleShape::Square;
        l.palette = {{0.95f, 0.26f, 0.30f, 1}, {0.99f, 0.80f, 0.18f, 1}, {0.25f, 0.75f, 0.35f, 1},
                     {0.24f, 0.52f, 0.95f, 1}, {0.78f, 0.36f, 0.90f, 1}};
        break;
    case ParticlePreset::Coins:
        l.duration = 0.5f, l.burst = 12, l.rate = 0;
        l.lifeMin = 1.0f, l.lifeMax = 1.4f, l.speedMin = 3, l.speedMax = 5;
        l.sizeMin = 0.22f, l.sizeMax = 0.28f, l.endSize = 1, l.gravity = 9.8f, l.coneAngle = 25, l.spin = 360;
        l.shape = ParticleShape::Coin;
        l.palette = {{1.0f, 0.82f, 0.22f, 1}, {0.98f, 0.72f, 0.12f, 1}};
        break;
    case ParticlePreset::Dust:
        l.duration = 1, l.looping = true, l.rate = 12, l.burst = 0;
        l.lifeMin = 1.0f, l.lifeMax = 2.0f, l.speedMin = 0.2f, l.speedMax = 0.6f;
        l.sizeMin = 0.3f, l.sizeMax = 0.6f, l.endSize = 2, l.gravity = -0.2f, l.coneAngle = 80, l.radius = 0.3f;
        l.palette = {{0.62f, 0.55f, 0.45f, 0.45f}, {0.70f, 0.65f, 0.58f, 0.4f}};
        break;
    case ParticlePreset::Smoke:
        l.duration = 1, l.looping = true, l.rate = 10, l.burst = 0;
        l.lifeMin = 2.0f, l.lifeMax = 3.0f, l.speedMin = 0.5f, l.speedMax = 1.0f;
        l.sizeMin = 0.4f, l.sizeMax = 0.7f, l.endSize = 3, l.gravity = -0.3f, l.drag = 0.3f, l.coneAngle = 10;
        l.palette = {{0.45f, 0.45f, 0.47f, 0.55f}, {0.60f, 0.60f, 0.62f, 0.5f}};
        break;
    case ParticlePreset::Heal:
        // At rateScale 1 a play gives about 1.5 * 24 = 36 particles on top of the burst of 6.
        l.duration = 1.5f, l.rate = 24, l.burst = 6;
        l.lifeMin = 0.8f, l.lifeMax = 1.2f, l.speedMin = 0.8f, l.speedMax = 1.2f;
        l.sizeMin = 0.1f, l.sizeMax = 0.2f, l.endSize = 0.3f, l.gravity = -0.5f, l.coneAngle = 5, l.radius = 0.5f;
        l.ring = true;
        l.palette = {{0.45f, 1.0f, 0.55f, 0.9f}, {0.85f, 1.0f, 0.85f, 0.9f}, {1, 1, 0.7f, 0.9f}};
        break;
    }
    return l;
}
} // namespace

const ParticleLook& particleLook(ParticlePreset p) {
    // The order must match the enum, whose value is the index. A value out of range falls back to
    // Splash.
    static const ParticleLook looks[6] = {makeLook(ParticlePreset::Splash), makeLook(ParticlePreset::Confetti),
                                          makeLook(ParticlePreset::Coins),  makeLook(ParticlePreset::Dust),
                                          makeLook(ParticlePreset::Smoke),  makeLook(ParticlePreset::Heal)};
    int i = static_cast<int>(p);
    return looks[(i >= 0 && i < 6) ? i : 0];
}

// With size 0.4 and endSize 3, a particle halfway through its life measures 0.4 * (1 + 2 * 0.5) =
// 0.8.
float Particle::currentSize(float endSize) const {
    float t = life > 0 ? std::clamp(age / life, 0.0f, 1.0f) : 1;
    return size * (1 + (endSize - 1) * t);
}

Vec4 Particle::currentColor() const {
    float t = life > 0 ? std::clamp(age / life, 0.0f, 1.0f) : 1;
    Vec4 c = color;
    // Alpha falls to zero over the last 30% of life: at t = 0.85 the factor is 0.15 / 0.3, or
    // half.
    if (t > 0.7f) c.a *= (1 - t) / 0.3f;
    return c;
}

LiveList<ParticleSystem>& ParticleSystem::live() {
    // Never destroyed: components torn down at exit still leave it.
    static auto* list = new LiveList<ParticleSystem>();
    return *list;
}
ParticleSystem::~ParticleSystem() { live().remove(*this); }
const std::vector<ParticleSystem*>& ParticleSystem::all() { return live().items(); }

// The + 1 makes seed 0 start from 1, since xorshift can never leave a state of 0.
void ParticleSystem::onCreate() { rng_ = static_cast<uint32_t>(seed) * 2654435761u + 1u; }

void ParticleSystem::onEnable() {
    live().add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::onDisable() {
    live().remove(*this);
    Clear();
    playing_ = false;
}

bool ParticleSystem::looping() const {
    return loop == Loop::Loop || (loop == Loop::Preset && look().looping);
}

bool ParticleSystem::isEmitting() const { return playing_ && !stopped_ && (looping() || elapsed_ < look().duration); }

void ParticleSystem::Play() {
    playing_ = true;
    stopped_ = false;
    elapsed_ = 0;
    toEmit_ = 0;
    Emit(static_cast<int>(std::lround(look().burst * std::max(rateScale, 0.0f))));
}

// playing_ stays set until simulate() finds that the last particle has died.
void ParticleSystem::Stop() { stopped_ = true; }

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::random01() {
    // xorshift32: the same seed gives the same effect every run.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const ParticleLook& l = look();
    const int cap = std::clamp(maxParticles, 0, kParticleCap);
    // Particles beyond the cap are dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) emitOne(l);
}

// The order of the random01() calls is part of the effect: adding or moving one changes everything
// drawn after it for the same seed.
void ParticleSystem::emitOne(const ParticleLook& l) {
    SceneObject& o = object();
    Particle p;
    // A direction inside the cone around the object's up axis.
    float cone = glm::radians(std::clamp(l.coneAngle, 0.0f, 180.0f));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone instead of
    // crowding its axis. For a 90 degree cone, a draw of 0.5 gives cosT = 0.5, which is 60
    // degrees.
    float cosT = 1 - random01() * (1 - std::cos(cone));
    float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float phi = 2 * kPi * random01();
    Vec3 local(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
    Vec3 dir = o.rotation() * local;
    Vec3 offset(0);
    if (l.radius > 0) {
        if (l.ring) {
            float a = 2 * kPi * random01();
            offset = o.rotation() * Vec3(std::cos(a), 0, std::sin(a)) * l.radius;
        } else {
            // The start point lies along the particle's own direction, so it moves straight away
            // from the centre.
            offset = dir * (l.radius * random01());
        }
    }
    p.position = o.position() + offset * sizeScale;
    float speed = l.speedMin + (l.speedMax - l.speedMin) * random01();
    p.velocity = dir * speed * speedScale;
    p.life = l.lifeMin + (l.lifeMax - l.lifeMin) * random01();
    p.size = (l.sizeMin + (l.sizeMax - l.sizeMin) * random01()) * sizeScale;
    p.spin = l.spin * (random01() * 2 - 1);
    p.rotation = 360 * random01();
    p.color = color;
    if (!l.palette.empty()) {
        // The min covers a draw close to 1 whose product rounds up to the palette size.
        const size_t pick = std::min(l.palette.size() - 1, static_cast<size_t>(random01() * l.palette.size()));
        p.color = l.palette[pick] * color;
    }
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    const ParticleLook& l = look();
    // Age and move what is out; the dead go.
    const float keep = std::max(0.0f, 1 - l.drag * dt);
    size_t alive = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.life) continue;
        p.velocity.y -= l.gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        // Survivors move down over the dead in place and keep their order; alive never passes the
        // particle being read.
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    // Particles made by Emit() without a play have still been moved above.
    if (!playing_) return;
    if (isEmitting()) {
        // The fraction carries over between steps. A rate of 12 at 60 steps a second adds 0.2 each
        // time, so a particle appears about every fifth step.
        toEmit_ += std::max(0.0f, l.rate * rateScale) * dt;
        int n = static_cast<int>(toEmit_);
        toEmit_ -= static_cast<float>(n);
        // Emitting after the move loop means new particles are first moved on the next step.
        Emit(n);
    }
    elapsed_ += dt;
    // Checked after the clock advances, so a play ends once its emission is over and its last
    // particle is gone.
    if (!isEmitting() && particles_.empty()) playing_ = false;
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

} // namespace eng
