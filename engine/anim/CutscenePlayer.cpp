/*
 * Applies a bound cutscene to scene objects as its position moves. evaluate() sets activation,
 * poses and audio for one position, and fire() dispatches the animator keys and hook events that a
 * step crossed. play() builds the Run these two work from, and finish() ends it. Both can call out
 * to code that stops or replaces the cutscene, so they hold the Run through a local pointer,
 * compare generation_ after each callout and return false once it changed. A caller that gets
 * false must leave the playing state alone.
 */
#include "engine/anim/CutscenePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
bool insideSpan(const CutsceneSpan& s, double t, double duration) {
    if (t < s.start) return false;
    // The last frame of the cutscene still shows what ends with it.
    return t < s.end || (s.end >= duration && t <= s.end && s.end > s.start);
}
} // namespace

double CutscenePlayer::duration() const {
    if (run_) return run_->binding->asset->duration;
    return cutscene.asset() ? cutscene.asset()->duration : 0;
}

void CutscenePlayer::play() { play(cutscene); }

void CutscenePlayer::play(const CutsceneRef& c) {
    constexpr int kMaxNestedStarts = 4;
    // firing_ is the number of fire() calls on the stack. A cutscene that replays itself from an
    // event at 0 s is accepted at depths 0 to 3. At depth 4 the call returns before finish(), so
    // the fourth start keeps running.
    if (firing_ >= kMaxNestedStarts) {
        Log::error("CutscenePlayer on '" + object().path() + "': a cutscene restarts itself from its own events; " +
                   "the start is refused");
        return;
    }
    std::shared_ptr<const CutsceneBinding> binding = c.binding; // `c` may change under the callbacks below
    // Stopping first lets the old tracks restore their targets before activeSelf is recorded
    // below. It also means that an empty reference still ends what was playing.
    finish();
    if (!binding || !binding->asset) {
        Log::error("CutscenePlayer on '" + object().path() + "': no cutscene to play");
        return;
    }
    cutscene.binding = binding;
    auto run = std::make_shared<Run>();
    run->binding = binding;
    const CutsceneAsset& a = *binding->asset;
    const size_t n = a.tracks.size();
    run->before.assign(n, 0);
    run->inside.resize(n);
    run->poses.resize(n);
    run->slots.resize(n);
    for (size_t i = 0; i < n && i < binding->targets.size(); ++i) {
        const CutsceneTrack& t = a.tracks[i];
        SceneObject* target = binding->targets[i].get();
        if (t.type == CutsceneTrackType::Activation && target) run->before[i] = target->activeSelf() ? 1 : 0;
        // Spans begin as not playing, so evaluate(0) treats one that starts at 0 as newly entered
        // and sends its play operation.
        if (t.type == CutsceneTrackType::Audio) run->inside[i].assign(t.spans.size(), 0);
        if (t.type == CutsceneTrackType::Animation && target)
            for (const CutsceneAnimItem& item : t.items)
                run->slots[i].push_back(run->poses[i].bindClip(*target, *item.clip));
    }
    ++generation_;
    run_ = std::move(run);
    time_ = 0;
    paused_ = false;
    if (!evaluate(0)) return;
    // Position 0 is included here because later steps leave out their starting point and would
    // miss a key at 0 s.
    fire(0, 0, true, false);
}

void CutscenePlayer::stop() { finish(); }

void CutscenePlayer::finish() {
    if (!run_) return;
    // run_ is emptied and generation_ changed before any callout, so a nested stop() returns at
    // once and an evaluate() or fire() further up the stack knows to quit. The local pointer keeps
    // the run's data alive for the loop.
    std::shared_ptr<Run> run = std::move(run_);
    run_ = nullptr;
    ++generation_;
    const CutsceneBinding& b = *run->binding;
    const CutsceneAsset& a = *b.asset;
    for (size_t i = 0; i < a.tracks.size() && i < b.targets.size(); ++i) {
        const CutsceneTrack& t = a.tracks[i];
        if (t.type == CutsceneTrackType::Activation) {
            SceneObject* target = b.targets[i].get();
            if (!target) continue;
            switch (t.after) {
            case AfterPlayback::Revert: target->setActive(run->before[i] != 0); break;
            case AfterPlayback::Active: target->setActive(true); break;
            case AfterPlayback::Inactive: target->setActive(false); break;
            case AfterPlayback::Leave: break;
            }
        } else if (t.type == CutsceneTrackType::Audio) {
            bool playing = std::find(run->inside[i].begin(), run->inside[i].end(), 1) != run->inside[i].end();
            Component* comp = i < b.audio.size() ? b.audio[i].get() : nullptr;
            if (playing && comp && b.audioStop[i].call) b.audioStop[i].call(*comp, Arg{});
        }
    }
}

void CutscenePlayer::setTime(double t) {
    if (!run_ || !std::isfinite(t)) return;
    const double to = std::clamp(t, 0.0, duration());
    const double from = time_;
    time_ = to;
    if (!evaluate(to)) return;
    // Moving back fires nothing. Keys carry no fired flag; those after the new position happen
    // again simply because later steps cross their times again.
    if (to > from) fire(from, to, false, true);
}

void CutscenePlayer::onEnable() {
    if (playOnEnable && !run_ && cutscene) play();
}

void CutscenePlayer::update() { advance(Time::deltaTime()); }

void CutscenePlayer::advance(double dt) {
    if (!run_ || paused_ || !(dt > 0) || !std::isfinite(dt)) return;
    const uint32_t gen = generation_;
    const double dur = duration();
    const double from = time_;
    double to = from + dt;
    if (to < dur || (wrap == Wrap::Loop && dur <= 0)) {
        if (dur <= 0) return; // a loop of nothing stays put
        time_ = to;
        if (evaluate(to)) fire(from, to, false, false);
        return;
    }
    switch (wrap) {
    case Wrap::None:
        time_ = dur;
        if (!evaluate(dur) || !fire(from, dur, false, false)) return;
        if (gen == generation_) finish();
        return;
    case Wrap::Hold:
        // Keys at the end happen on the step that arrives there. Later steps return here until
        // setTime() moves the position back.
        if (from >= dur) return;
        time_ = dur;
        if (evaluate(dur)) fire(from, dur, false, false);
        return;
    case Wrap::Loop: {
        // The step is split at the seam. With duration 12, from 11.9 and dt 0.3, this call covers
        // (11.9, 12], then to becomes 0.2 and the second call covers [0, 0.2], with 0 included so
        // that keys at 0 s repeat.
        if (!fire(from, dur, false, false)) return;
        to = std::fmod(to - dur, dur);
        time_ = to;
        if (evaluate(to)) fire(0, to, true, false);
        return;
    }
    }
}

bool CutscenePlayer::evaluate(double t) {
    std::shared_ptr<Run> run = run_;
    if (!run) return false;
    const uint32_t gen = generation_;
    const CutsceneBinding& b = *run->binding;
    const CutsceneAsset& a = *b.asset;
    const double dur = a.duration;
    for (size_t i = 0; i < a.tracks.size() && i < b.targets.size(); ++i) {
        const CutsceneTrack& track = a.tracks[i];
        SceneObject* target = b.targets[i].get();
        switch (track.type) {
        case CutsceneTrackType::Activation: {
            if (!target) break;
            bool on = false;
            for (const CutsceneSpan& s : track.spans) on = on || insideSpan(s, t, dur);
            if (target->activeSelf() != on) {
                target->setActive(on);
                if (gen != generation_) return false;
            }
            break;
        }
        case CutsceneTrackType::Animation: {
            // The latest item that has started; once over, its last frame holds.
            int item = -1;
            // Relies on items being ordered by start: the last index that has started wins, even
            // if an earlier item is still running.
            for (size_t k = 0; k < track.items.size(); ++k)
                if (track.items[k].start <= t) item = static_cast<int>(k);
            if (item < 0 || static_cast<size_t>(item) >= run->slots[i].size()) break;
            const CutsceneAnimItem& it = track.items[static_cast<size_t>(item)];
            // The cap applies in cutscene seconds, before speed. An item with start 2, duration 4
            // and speed 2 gives min(7, 4) * 2 = 8 seconds of clip time at t = 9.
            const float local = static_cast<float>(std::min(t - it.start, it.duration) * it.speed);
            const float ct = it.clip->wrapTime(local);
            const std::vector<int>& slots = run->slots[i][static_cast<size_t>(item)];
            for (size_t c = 0; c < slots.size() && c < it.clip->curves.size(); ++c) {
                if (slots[c] < 0) continue;
                run->poses[i].write(slots[c], it.clip->curves[c].sample(ct));
                if (gen != generation_) return false;
            }
            break;
        }
        case CutsceneTrackType::Audio: {
            Component* comp = i < b.audio.size() ? b.audio[i].get() : nullptr;
            if (!comp) break;
            for (size_t k = 0; k < track.spans.size() && k < run->inside[i].size(); ++k) {
                const CutsceneSpan& s = track.spans[k];
                // Unlike in insideSpan(), the end is excluded even at the duration, so audio that
                // ends with the cutscene gets its stop operation on the last frame.
                const uint8_t in = t >= s.start && t < s.end ? 1 : 0;
                if (in == run->inside[i][k]) continue;
                run->inside[i][k] = in;
                const OpInfo& op = in ? b.audioPlay[i] : b.audioStop[i];
                if (op.call) op.call(*comp, Arg{});
                if (gen != generation_) return false;
            }
            break;
        }
        case CutsceneTrackType::Animator:
        case CutsceneTrackType::Hook: break;
        }
    }
    return true;
}

bool CutscenePlayer::fire(double from, double to, bool fromIncluded, bool seek) {
    std::shared_ptr<Run> run = run_;
    if (!run) return false;
    const uint32_t gen = generation_;
    const CutsceneBinding& b = *run->binding;
    const CutsceneAsset& a = *b.asset;
    // Leaving out the start makes a key on a step boundary happen once: a key at 2.0 belongs to
    // the step from 1.9 to 2.0, not to the one from 2.0 to 2.1.
    auto due = [&](double time, bool fireOnSkip) {
        if (seek && !fireOnSkip) return false;
        return (time > from || (fromIncluded && time >= from)) && time <= to;
    };
    std::vector<Due> list;
    for (size_t i = 0; i < a.tracks.size(); ++i) {
        const CutsceneTrack& t = a.tracks[i];
        for (size_t k = 0; k < t.keys.size(); ++k)
            if (due(t.keys[k].time, t.keys[k].fireOnSkip)) list.push_back(Due{t.keys[k].time, i, k});
        for (size_t k = 0; k < t.events.size(); ++k)
            if (due(t.events[k].time, t.events[k].fireOnSkip)) list.push_back(Due{t.events[k].time, i, k});
    }
    // Stable, so entries with equal times keep track order, then their order within the track.
    std::stable_sort(list.begin(), list.end(), [](const Due& x, const Due& y) { return x.time < y.time; });
    struct Nesting {
        int& n;
        explicit Nesting(int& c) : n(c) { ++n; }
        ~Nesting() { --n; }
    } nesting(firing_);
    for (const Due& d : list) {
        const CutsceneTrack& t = a.tracks[d.track];
        if (t.type == CutsceneTrackType::Hook) {
            if (d.track < b.hooks.size() && d.index < b.hooks[d.track].size()) b.hooks[d.track][d.index].invoke();
        } else if (t.type == CutsceneTrackType::Animator) {
            SceneObject* target = d.track < b.targets.size() ? b.targets[d.track].get() : nullptr;
            Animator* anim = target ? target->getComponent<Animator>() : nullptr;
            if (anim) {
                const AnimatorKey& k = t.keys[d.index];
                switch (k.op) {
                case AnimatorKey::Op::SetBool: anim->setBool(k.name, k.b); break;
                case AnimatorKey::Op::SetInteger: anim->setInteger(k.name, k.i); break;
                case AnimatorKey::Op::SetFloat: anim->setFloat(k.name, k.f); break;
                case AnimatorKey::Op::SetTrigger: anim->setTrigger(k.name); break;
                case AnimatorKey::Op::ResetTrigger: anim->resetTrigger(k.name); break;
                case AnimatorKey::Op::Play: anim->play(k.name); break;
                }
            }
        }
        if (gen != generation_) return false;
    }
    return true;
}

} // namespace eng
