/*
 * Walks a spider's root along the surface it stands on, one fixed step at a time. Each step
 * flattens the stored heading across the root's up axis, adds the bearing to the waypoint and the
 * wander into one turn, caps it and moves the root along the result. Heading, waypoint index and
 * wander state carry over between steps, so start() has to set them first. The root's rotation is
 * read here but not written.
 */
#include "game/spider/SpiderMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

float angleAbout(const eng::Vec3& from, const eng::Vec3& to, const eng::Vec3& axis) {
    const eng::Vec3 f = from - axis * glm::dot(axis, from);
    const eng::Vec3 t = to - axis * glm::dot(axis, to);
    // The negated comparisons also catch a NaN length, which then gives 0 instead of reaching
    // atan2.
    if (!(glm::length(f) > 1e-6f) || !(glm::length(t) > 1e-6f)) return 0;
    return std::atan2(glm::dot(axis, eng::cross(f, t)), glm::dot(f, t));
}

eng::SceneObject* nextWaypoint(const std::vector<eng::Handle<eng::SceneObject>>& waypoints, int& index, bool loop,
                               const eng::Vec3& from, float reach, bool level, int loopFrom) {
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) return nullptr;
    if (index < 0 || index >= n) index = 0;
    if (loopFrom < 0 || loopFrom >= n) loopFrom = 0;
    // The limit of n tries ends the search when every waypoint is gone or within reach, where a
    // loop would otherwise go round for ever.
    for (int tries = 0; tries < n; ++tries) {
        eng::SceneObject* wp = waypoints[static_cast<size_t>(index)].get();
        if (wp) {
            eng::Vec3 to = wp->position() - from;
            if (level) to.y = 0;
            if (glm::length(to) > reach) return wp;
        }
        if (index + 1 < n)
            ++index;
        else if (loop)
            index = loopFrom;
        else
            return nullptr;
    }
    return nullptr;
}

float SpiderMover::nextUnit() {
    // splitmix64: one draw of the game's seeded generator at start, then its own
    // sequence, so other users of the generator do not shift this spider's path.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly. Scaling by 2/2^53 gives [0, 2) and taking off 1 gives
    // [-1, 1), whose top end can round up to 1 as a float.
    return static_cast<float>(static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

void SpiderMover::start() {
    heading = object().forward();
    rng_ = eng::Random::next();
    wanderNow_ = wanderGoal_ = wanderLeft_ = 0;
    if (waypoint < 0 || waypoint >= static_cast<int>(waypoints.size())) waypoint = 0;
}

void SpiderMover::fixedUpdate() {
    eng::SceneObject& root = object();
    const float dt = eng::Time::deltaTime();
    const eng::Vec3 up = root.up();
    const eng::Vec3 position = root.position();

    // Back onto the surface the spider stands on now.
    eng::Vec3 h = heading - up * glm::dot(up, heading);
    if (!(glm::length(h) > 1e-4f)) h = root.forward() - up * glm::dot(up, root.forward());
    if (!(glm::length(h) > 1e-4f)) return; // no way along the surface to be had
    h = glm::normalize(h);

    float turn = 0; // radians this step
    if (eng::SceneObject* wp = nextWaypoint(waypoints, waypoint, loop, position, reachDistance, false, loopFrom))
        turn = angleAbout(h, wp->position() - position, up);
    if (wander > 0) {
        wanderLeft_ -= dt;
        if (wanderLeft_ <= 0) {
            wanderGoal_ = nextUnit() * wander;
            // The next change comes after 1 to 4 seconds: 2.5 plus or minus at most 1.5.
            wanderLeft_ = 2.5f + 1.5f * nextUnit();
        }
        // Ease into the new meander over about a second.
        wanderNow_ += (wanderGoal_ - wanderNow_) * std::min(1.0f, dt);
        turn += glm::radians(wanderNow_) * dt;
    }
    // At 60 degrees a second and a step of 0.02 s the cap is 1.2 degrees. A negative turnSpeed
    // becomes 0, as clamp needs its lower bound not above its upper.
    const float most = glm::radians(std::max(turnSpeed, 0.0f)) * dt;
    turn = std::clamp(turn, -most, most);
    h = glm::angleAxis(turn, up) * h;

    heading = h;
    root.setPosition(position + h * (speed * dt));
}

} // namespace game
