#pragma once
// Holds a ridden animal to a track's centre line, so that a race is only RUN and JUMP:
// while the animal moves (its clips carry it the way it faces), it is turned towards
// the way the line runs at the nearest point (whichever way along the line it is
// going) at up to `turnSpeed` degrees a second, and drawn sideways onto the line, a
// fraction `pull` of the way each second. Heights are left alone, so a jump still lifts
// it. Standing still, it is left where it is.
//
//   { "type": "TrackRein", "track": "Track", "closed": true }   (the track's children,
//                                                                 in order, are the line)
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace game {

// The point of a line (of two or more points; joined back to the first when `closed`)
// nearest to `p`, across the ground (x and z), and the line's way there.
struct TrackSpot {
    eng::Vec3 point{0, 0, 0};
    eng::Vec3 direction{0, 0, 1}; // along the line, level and of unit length
    float along = 0;              // metres from the first point
    bool found = false;           // false for a line of fewer than two points
};
TrackSpot nearestOnTrack(const std::vector<eng::Vec3>& line, bool closed, const eng::Vec3& p);

class TrackRein : public eng::Component {
public:
    eng::Handle<eng::SceneObject> track; // its children are the centre line
    bool closed = true;
    float turnSpeed = 180; // degrees per second
    float pull = 3;        // share of the sideways offset taken away per second

    // Farther than this in one frame is a jump from one place to another, not a run.
    static constexpr float kLeapMetres = 5.0f;

    void SetEnabled(bool on) { setEnabled(on); }

    void onEnable() override { seen_ = false; }
    void update() override;

    static void reflect(eng::Reflect<TrackRein>& r) {
        r.field("track", &TrackRein::track)
            .field("closed", &TrackRein::closed)
            .field("turnSpeed", &TrackRein::turnSpeed)
            .field("pull", &TrackRein::pull)
            .op<bool>("SetEnabled", &TrackRein::SetEnabled);
    }

private:
    eng::Vec3 last_{0, 0, 0};
    bool seen_ = false; // last_ holds where it stood a frame ago
    std::vector<eng::Vec3> line_;
};

} // namespace game
