/*
 * Connects animation curves to live objects through integer slots. bind() resolves a path once,
 * and read() and write() then go through the stored handle, ignoring slots out of range and
 * objects that are gone. That lets callers pass an unbound -1 without checking.
 */
#include "engine/anim/PoseTargets.h"

namespace eng {

Vec4 blendChannel(ClipChannel channel, const Vec4& a, const Vec4& b, float t) {
    switch (channel) {
    case ClipChannel::Active: return b;
    case ClipChannel::Rotation: {
        // A quaternion and its negative are the same rotation, so flipping b when the dot product
        // is negative takes the shorter way. Unit inputs then stay well away from zero length; the
        // fallback to b covers near-zero ones.
        Vec4 to = glm::dot(a, b) < 0 ? -b : b;
        Vec4 r = a + (to - a) * t;
        float len = glm::length(r);
        return len > 1e-8f ? r / len : b;
    }
    default: return a + (b - a) * t;
    }
}

int PoseTargets::bind(SceneObject& root, const std::string& path, ClipChannel channel) {
    // The root is not part of the match, so one PoseTargets must keep to a single root.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].channel == channel && slots_[i].path == path) return static_cast<int>(i);
    SceneObject* target = path.empty() ? &root : root.find(path);
    if (!target) return -1;
    slots_.push_back(Slot{path, channel, target});
    return static_cast<int>(slots_.size() - 1);
}

std::vector<int> PoseTargets::bindClip(SceneObject& root, const AnimationClip& clip) {
    std::vector<int> out;
    out.reserve(clip.curves.size());
    // Unbound curves keep their -1 so that index c here still matches clip.curves[c].
    for (const ClipCurve& c : clip.curves) out.push_back(bind(root, c.path, c.channel));
    return out;
}

Vec4 PoseTargets::read(int slot) const {
    if (slot < 0 || slot >= size()) return Vec4(0);
    const Slot& s = slots_[static_cast<size_t>(slot)];
    const SceneObject* o = s.target.get();
    if (!o) return Vec4(0);
    switch (s.channel) {
    case ClipChannel::Position: return Vec4(o->localPosition(), 0);
    case ClipChannel::Rotation: return toVec4(o->localRotation());
    case ClipChannel::Scale: return Vec4(o->localScale(), 0);
    case ClipChannel::Active: return Vec4(o->activeSelf() ? 1.0f : 0.0f, 0, 0, 0);
    }
    return Vec4(0);
}

void PoseTargets::write(int slot, const Vec4& v) const {
    if (slot < 0 || slot >= size()) return;
    const Slot& s = slots_[static_cast<size_t>(slot)];
    SceneObject* o = s.target.get();
    if (!o) return;
    switch (s.channel) {
    case ClipChannel::Position: o->setLocalPosition(Vec3(v)); break;
    case ClipChannel::Rotation: {
        // A degenerate blend (all weights zero) keeps the current rotation.
        if (glm::dot(v, v) > 1e-12f) o->setLocalRotation(toQuat(v));
        break;
    }
    case ClipChannel::Scale: o->setLocalScale(Vec3(v)); break;
    case ClipChannel::Active: {
        // Blended values can be fractional: 0.5 and above counts as active.
        bool on = v.x >= 0.5f;
        if (o->activeSelf() != on) o->setActive(on);
        break;
    }
    }
}

} // namespace eng
