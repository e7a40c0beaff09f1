/*
 * Steers a moving object along a line of points. update() takes the step since the last frame,
 * finds the nearest spot on the line, then turns and shifts the object towards it. last_ carries
 * the position between frames, and since enabling clears seen_, the first frame afterwards only
 * records where the object stands.
 */
#include "game/activities/TrackRein.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace game {

namespace {
eng::Vec3 level(eng::Vec3 v) {
    v.y = 0;
    return v;
}
} // namespace

TrackSpot nearestOnTrack(const std::vector<eng::Vec3>& line, bool closed, const eng::Vec3& p) {
    TrackSpot best;
    if (line.size() < 2) return best;
    // A closed line has one more segment, from the last point back to the first; the modulo below
    // supplies that end.
    const size_t segments = closed ? line.size() : line.size() - 1;
    float bestDistance = std::numeric_limits<float>::infinity();
    float walked = 0;
    const eng::Vec3 q = level(p);
    for (size_t i = 0; i < segments; ++i) {
        const eng::Vec3 a = level(line[i]), b = level(line[(i + 1) % line.size()]);
        const eng::Vec3 ab = b - a;
        const float length = glm::length(ab);
        // Skips repeated points, whose length would make the divisions below blow up. If all
        // points coincide, found stays false.
        if (length < 1e-5f) continue;
        // Share of the segment at which p projects, clamped to its ends. For a = (0,0,0), b =
        // (10,0,0) and q = (4,0,3) it is 40 / 100 = 0.4, so the spot is (4,0,0), 3 away.
        const float t = std::clamp(glm::dot(q - a, ab) / (length * length), 0.0f, 1.0f);
        const eng::Vec3 on = a + ab * t;
        const float d = glm::length(q - on);
        if (d < bestDistance) {
            bestDistance = d;
            best.point = eng::Vec3(on.x, p.y, on.z);
            best.direction = ab / length;
            best.along = walked + t * length;
            best.found = true;
        }
        walked += length;
    }
    return best;
}

void TrackRein::update() {
    eng::SceneObject& self = object();
    const eng::Vec3 pos = self.position();
    const eng::Vec3 step = level(pos - last_);
    const bool ran = seen_ && glm::dot(step, step) > 1e-8f && glm::length(step) < kLeapMetres;
    last_ = pos;
    seen_ = true;
    eng::SceneObject* t = track.get();
    const float dt = eng::Time::deltaTime();
    if (!ran || !t || !(dt > 0)) return;

    line_.clear();
    for (const auto& point : t->children()) line_.push_back(point->position());
    const TrackSpot spot = nearestOnTrack(line_, closed, pos);
    if (!spot.found) return;
    // The line has no fixed direction of travel: a step against it flips the way, so the animal is
    // not turned round.
    const eng::Vec3 way = glm::dot(spot.direction, step) >= 0 ? spot.direction : -spot.direction;

    // Turn towards the line's way, about the vertical only.
    const eng::Vec3 facing = level(self.forward());
    const float now = glm::dot(facing, facing) > 1e-8f ? std::atan2(facing.x, facing.z) : 0.0f;
    float turn = std::atan2(way.x, way.z) - now;
    // Takes the shorter way round: from 170 to -170 degrees the difference is -340, which becomes
    // 20.
    turn = std::remainder(turn, 2.0f * glm::pi<float>());
    const float most = glm::radians(std::max(0.0f, turnSpeed)) * dt;
    turn = std::clamp(turn, -most, most);
    self.setRotation(glm::angleAxis(now + turn, eng::kUp));

    // Onto the line, across the ground.
    const eng::Vec3 held = pos + level(spot.point - pos) * std::clamp(pull * dt, 0.0f, 1.0f);
    // With pull 3 and a 0.02 s frame this covers 6% of the offset. The clamp at 1 keeps a long
    // frame from overshooting the line.
    self.setPosition(held);
    // Stores the corrected position, so the sideways pull does not count as movement in the next
    // frame.
    last_ = held;
}

} // namespace game
