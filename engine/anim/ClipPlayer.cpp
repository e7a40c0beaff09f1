/*
 * Plays one clip at a time on an object by sampling its curves into bound targets. The play calls
 * find a clip and hand it to begin, which resets the clock, rebinds the curves and records the
 * starting pose for a fade. Each late step then runs advance, which moves the time, collects the
 * events passed, writes the pose and sends the events last.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

std::shared_ptr<const AnimationClip> ClipPlayer::lookup(std::string_view name) const {
    if (clip.asset && clip.asset->name == name) return clip.asset;
    for (const AnimClipRef& c : clips)
        if (c.asset && c.asset->name == name) return c.asset;
    return nullptr;
}

const AnimationClip* ClipPlayer::find(std::string_view name) const { return lookup(name).get(); }

bool ClipPlayer::begin(std::shared_ptr<const AnimationClip> c, float fade) {
    playing_ = std::move(c);
    time_ = 0;
    fresh_ = true;
    targets_.clear();
    // Slots belong to the bindings just made, so they are replaced together with targets_; slots_
    // and from_ share the index of the clip's curves.
    slots_ = targets_.bindClip(object(), *playing_);
    fade_ = 0;
    fadeLength_ = fade > 0 && std::isfinite(fade) ? fade : 0;
    from_.clear();
    // The pose is read here, before apply writes anything of the new clip.
    if (fadeLength_ > 0)
        for (int s : slots_) from_.push_back(targets_.read(s));
    return true;
}

bool ClipPlayer::play(std::string_view name) { return crossFade(name, 0); }

bool ClipPlayer::playDefault() {
    if (!clip.asset) {
        if (std::find(reported_.begin(), reported_.end(), "") == reported_.end()) {
            reported_.emplace_back();
            Log::error("ClipPlayer on '" + object().path() + "': no default clip to play");
        }
        return false;
    }
    return begin(clip.asset, 0);
}

bool ClipPlayer::crossFade(std::string_view name, float seconds) {
    auto c = lookup(name);
    if (!c) {
        std::string n(name);
        if (std::find(reported_.begin(), reported_.end(), n) == reported_.end()) {
            reported_.push_back(n);
            Log::error("ClipPlayer on '" + object().path() + "': no clip '" + n + "'");
        }
        return false;
    }
    return begin(std::move(c), seconds);
}

void ClipPlayer::stop() { playing_ = nullptr; }

void ClipPlayer::start() {
    if (playAutomatically && clip.asset && !playing_) begin(clip.asset, 0);
}

void ClipPlayer::lateUpdate() { advance(Time::deltaTime() * speed); }

void ClipPlayer::apply() {
    const AnimationClip& c = *playing_;
    const float t = c.wrapTime(time_);
    // Weight of the new clip: 0.1 s into a 0.4 s fade gives 0.25. Without a fade it is 1 and from_
    // is not used.
    const float f = fadeLength_ > 0 ? std::clamp(fade_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
    for (size_t i = 0; i < slots_.size() && i < c.curves.size(); ++i) {
        if (slots_[i] < 0) continue;
        Vec4 v = c.curves[i].sample(t);
        if (f < 1 && i < from_.size()) v = blendChannel(c.curves[i].channel, from_[i], v, f);
        targets_.write(slots_[i], v);
    }
}

void ClipPlayer::advance(float dt) {
    if (!playing_) return;
    if (!std::isfinite(dt)) dt = 0;
    std::shared_ptr<const AnimationClip> keep = playing_; // an event receiver may play another clip
    const float from = time_;
    time_ += dt;
    // With length 2, a step from 1.9 to 2.1 is cut back to 2, so the last frame is the one
    // written. A looping clip's time keeps growing and is wrapped in apply.
    const bool ended = !keep->loop && time_ >= keep->length;
    if (ended) time_ = keep->length;
    std::vector<const ClipEvent*> events;
    collectClipEvents(*keep, from, time_, fresh_, events);
    fresh_ = false;
    // The absolute value lets a fade progress at negative speed too.
    if (fadeLength_ > 0) fade_ += std::fabs(dt);
    apply();
    // Cleared before the events go out, so a clip started by a receiver is not stopped again here.
    if (ended) playing_ = nullptr;
    sender_.send(object(), events);
}

} // namespace eng
