#pragma once
// The transform and activation channels one player drives, bound to the objects under
// its root by path. Each (path, channel) pair gets one slot; a path with no object is
// left unbound (-1) and those curves are skipped. Targets are handles, so an animated
// child that is destroyed is simply no longer written.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/SceneObject.h"

namespace eng {

// From a to b by t in 0..1: rotations along the short arc, activation switches at once.
Vec4 blendChannel(ClipChannel channel, const Vec4& a, const Vec4& b, float t);

class PoseTargets {
public:
    void clear() { slots_.clear(); }
    // The slot of (path, channel) under `root`, made on first use; -1 when nothing
    // lives at that path.
    int bind(SceneObject& root, const std::string& path, ClipChannel channel);
    // Slots for every curve of `clip`, in curve order.
    std::vector<int> bindClip(SceneObject& root, const AnimationClip& clip);

    int size() const { return static_cast<int>(slots_.size()); }
    const std::string& path(int slot) const { return slots_[static_cast<size_t>(slot)].path; }
    ClipChannel channel(int slot) const { return slots_[static_cast<size_t>(slot)].channel; }

    // The channel's current value on its object (zero when the object is gone).
    Vec4 read(int slot) const;
    void write(int slot, const Vec4& v) const;

private:
    struct Slot {
        std::string path;
        ClipChannel channel;
        Handle<SceneObject> target;
    };
    std::vector<Slot> slots_;
};

} // namespace eng
