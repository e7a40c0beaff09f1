/*
 * Reads clip documents and answers three questions about a clip: its curve values at a time, the
 * events a step passes, and how far its root moves. parse does the checking, and the other
 * functions lean on what it leaves behind: key times that never go down, events sorted by time,
 * and a length no shorter than the last key or event. Playing times are not wrapped: on a looping
 * clip they grow past the length, so events and root travel can count passes. For sampling, a
 * caller folds the time with wrapTime first.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AssetJson.h"

namespace eng {

using nlohmann::json;
namespace aj = assetjson;

namespace {

// Since q and -q are the same rotation, b is negated when it lies in the other hemisphere, so the
// blend takes the short way. Unit inputs then never sum to near zero; the fallback to a covers
// degenerate ones.
Vec4 nlerpQuat(const Vec4& a, Vec4 b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    Vec4 r = a + (b - a) * t;
    float len = glm::length(r);
    return len > 1e-8f ? r / len : a;
}

Vec4 slerpQuat(const Vec4& a, const Vec4& b, float t) { return toVec4(glm::slerp(toQuat(a), toQuat(b), t)); }

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there, (p2 - p0) / 2
// and (p3 - p1) / 2.
Vec4 catmullRom(const Vec4& p0, const Vec4& p1, const Vec4& p2, const Vec4& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Unknown names end in fail, which must not return: there is no value to give back after it. The
// same holds for interpolationNamed.
ClipChannel channelNamed(const std::string& s, const std::string& where) {
    if (s == "position") return ClipChannel::Position;
    if (s == "rotation") return ClipChannel::Rotation;
    if (s == "scale") return ClipChannel::Scale;
    if (s == "active") return ClipChannel::Active;
    aj::fail(where + ": unknown property '" + s + "' (position, rotation, scale or active)");
}

Interpolation interpolationNamed(const std::string& s, const std::string& where) {
    if (s == "linear") return Interpolation::Linear;
    if (s == "step") return Interpolation::Step;
    if (s == "smooth") return Interpolation::Smooth;
    aj::fail(where + ": unknown interpolation '" + s + "' (linear, step or smooth)");
}

// Leaves times and values the same size, with at least one key, which sample and parse depend on.
ClipCurve readCurve(const json& j, const std::string& where) {
    aj::onlyKeys(j, {"path", "property", "interpolation", "keys"}, where);
    ClipCurve c;
    c.path = aj::string(j, "path", std::string(), where);
    c.channel = channelNamed(aj::string(j, "property", where), where);
    c.interpolation = interpolationNamed(aj::string(j, "interpolation", std::string("linear"), where), where);
    // Overrides whatever the document asked for: a value halfway between on and off has no
    // meaning.
    if (c.channel == ClipChannel::Active) c.interpolation = Interpolation::Step;
    const json* keys = aj::find(j, "keys");
    if (!keys || !keys->is_array() || keys->empty()) aj::fail(where + ": needs a non-empty \"keys\" list");
    for (size_t i = 0; i < keys->size(); ++i) {
        const json& k = (*keys)[i];
        std::string kw = where + ".keys[" + std::to_string(i) + "]";
        aj::onlyKeys(k, {"t", "v"}, kw);
        const json* t = aj::find(k, "t");
        const json* v = aj::find(k, "v");
        if (!t || !v) aj::fail(kw + ": a key is {\"t\": time, \"v\": value}");
        float time = aj::number(*t, kw + ".t");
        if (time < 0) aj::fail(kw + ": negative time");
        // Equal times are allowed and make a jump: with keys at 0, 1, 1, 2, a time just below 1
        // blends towards the second key and a time of exactly 1 gives the third.
        if (!c.times.empty() && time < c.times.back()) aj::fail(kw + ": keys must be in time order");
        Vec4 value(0);
        switch (c.channel) {
        case ClipChannel::Position:
        case ClipChannel::Scale: value = Vec4(aj::vec3(*v, kw + ".v"), 0); break;
        case ClipChannel::Rotation: {
            value = toVec4(eulerDegrees(aj::vec3(*v, kw + ".v")));
            // Keep neighbouring keys on one hemisphere so blending takes the short way.
            if (!c.values.empty() && glm::dot(value, c.values.back()) < 0) value = -value;
            break;
        }
        case ClipChannel::Active:
            if (!v->is_boolean()) aj::fail(kw + ".v: activation keys are true or false");
            value.x = v->get<bool>() ? 1.0f : 0.0f;
            break;
        }
        c.times.push_back(time);
        c.values.push_back(value);
    }
    return c;
}

} // namespace

// Holds the first value before the first key and the last value after the last one. An empty curve
// gives zero.
Vec4 ClipCurve::sample(float t) const {
    const size_t n = times.size();
    if (n == 0) return Vec4(0);
    if (n == 1 || t <= times[0]) return values[0];
    if (t >= times[n - 1]) return values[n - 1];
    // First key after t; the segment is [i-1, i].
    size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    // Ordinary times have i between 1 and n - 1 here. A NaN fails both comparisons above and makes
    // upper_bound return the end, so it lands on the last key instead of reading past the arrays.
    if (i >= n) return values[n - 1];
    const float t0 = times[i - 1], t1 = times[i];
    const float span = t1 - t0;
    if (interpolation == Interpolation::Step || span <= 0) return values[i - 1];
    const float u = (t - t0) / span;
    if (channel == ClipChannel::Rotation) {
        // The ease u * u * (3 - 2u) starts and stops gently: u = 0.25 becomes 0.15625, and 0.5
        // stays 0.5.
        if (interpolation == Interpolation::Smooth) return slerpQuat(values[i - 1], values[i], u * u * (3 - 2 * u));
        return nlerpQuat(values[i - 1], values[i], u);
    }
    if (interpolation == Interpolation::Smooth) {
        const Vec4& p1 = values[i - 1];
        const Vec4& p2 = values[i];
        // The first and last segments lack a neighbour on one side, so their own end key stands in
        // for it.
        const Vec4 p0 = i >= 2 ? values[i - 2] : p1;
        const Vec4 p3 = i + 1 < n ? values[i + 1] : p2;
        return catmullRom(p0, p1, p2, p3, u);
    }
    return values[i - 1] + (values[i] - values[i - 1]) * u;
}

// fmod keeps the sign of t, so negative times are shifted up by a period: -0.25 in a 1 second loop
// becomes 0.75. A time of exactly one period wraps to 0, the start pose.
float AnimationClip::wrapTime(float t) const {
    if (loop) {
        const float p = period();
        float w = std::fmod(t, p);
        if (w < 0) w += p;
        return w;
    }
    return std::clamp(t, 0.0f, length);
}

std::shared_ptr<AnimationClip> AnimationClip::parse(const std::string& name, const json& doc, std::string& error) {
    try {
        const std::string where = "clip '" + name + "'";
        aj::onlyKeys(doc, {"length", "loop", "curves", "events"}, where);
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->loop = aj::boolean(doc, "loop", false, where);
        float last = 0;
        if (const json* curves = aj::find(doc, "curves")) {
            if (!curves->is_array()) aj::fail(where + ": \"curves\" is a list");
            for (size_t i = 0; i < curves->size(); ++i) {
                std::string cw = where + ".curves[" + std::to_string(i) + "]";
                ClipCurve c = readCurve((*curves)[i], cw);
                for (const ClipCurve& other : clip->curves)
                    if (other.path == c.path && other.channel == c.channel)
                        aj::fail(cw + ": a second curve for the same property of '" + c.path + "'");
                // back() is the latest key because readCurve refuses keys out of order and empty
                // lists.
                last = std::max(last, c.times.back());
                clip->curves.push_back(std::move(c));
            }
        }
        if (const json* events = aj::find(doc, "events")) {
            if (!events->is_array()) aj::fail(where + ": \"events\" is a list");
            for (size_t i = 0; i < events->size(); ++i) {
                const json& e = (*events)[i];
                std::string ew = where + ".events[" + std::to_string(i) + "]";
                aj::onlyKeys(e, {"time", "function", "arg"}, ew);
                ClipEvent ev;
                const json* t = aj::find(e, "time");
                if (!t) aj::fail(ew + ": missing \"time\"");
                ev.time = aj::number(*t, ew + ".time");
                if (ev.time < 0) aj::fail(ew + ": negative time");
                ev.function = aj::string(e, "function", ew);
                if (ev.function.empty()) aj::fail(ew + ": empty function name");
                ev.arg = aj::arg(aj::find(e, "arg"), ew + ".arg");
                last = std::max(last, ev.time);
                clip->events.push_back(std::move(ev));
            }
            // A stable sort keeps events with equal times in document order, which is also the
            // order they are collected in.
            std::stable_sort(clip->events.begin(), clip->events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        clip->length = last;
        // A given length may run past the last key, which holds the final pose until the clip ends
        // or wraps, but it may not cut anything off.
        if (const json* len = aj::find(doc, "length")) {
            float l = aj::number(*len, where + ".length");
            if (l < last) aj::fail(where + ": length is shorter than its last key or event");
            clip->length = l;
        }
        return clip;
    } catch (const aj::AssetError& e) {
        error = e.what();
        return nullptr;
    }
}

// The interval leaves out `from` and includes `to`, so back-to-back steps never collect an event
// twice. Backward steps collect nothing. The pointers refer into clip.events, so the clip must
// outlive them unchanged.
void collectClipEvents(const AnimationClip& clip, float from, float to, bool fresh,
                       std::vector<const ClipEvent*>& out) {
    if (clip.events.empty() || to < from || (to == from && !fresh)) return;
    auto passes = [&](float abs) { return (abs > from || (fresh && abs >= from)) && abs <= to; };
    if (!clip.loop) {
        for (const ClipEvent& e : clip.events)
            if (e.time <= clip.length && passes(e.time)) out.push_back(&e);
        return;
    }
    const float p = clip.period();
    // A frame longer than a few passes (a hitch) fires the last few, not thousands.
    constexpr int kMaxPasses = 4;
    // Each pass k puts its events at k * p + time. With p = 1, a step from 0.9 to 1.1 covers
    // passes 0 and 1 and finds events at 0.95 and 0.05. A step from 0 to 10.5 is cut to passes 7
    // to 10.
    long first = static_cast<long>(std::floor(from / p));
    long last = static_cast<long>(std::floor(to / p));
    if (last - first >= kMaxPasses) first = last - kMaxPasses + 1;
    for (long k = first; k <= last; ++k) {
        const float base = static_cast<float>(k) * p;
        for (const ClipEvent& e : clip.events)
            if (e.time <= p && passes(base + e.time)) out.push_back(&e);
    }
}

const ClipCurve* rootPositionCurve(const AnimationClip& clip) {
    for (const ClipCurve& c : clip.curves)
        if (c.path.empty() && c.channel == ClipChannel::Position) return &c;
    return nullptr;
}

// The difference of two absolute positions, so steps add up exactly as the path does, across wraps
// too.
Vec3 rootTravel(const AnimationClip& clip, float from, float to) {
    const ClipCurve* c = rootPositionCurve(clip);
    if (!c || !(from != to) || !std::isfinite(from) || !std::isfinite(to)) return Vec3(0);
    // Where the root stands at a playing time, counting the whole passes behind it.
    auto reach = [&](float t) -> Vec3 {
        if (!clip.loop) return Vec3(c->sample(std::clamp(t, 0.0f, clip.length)));
        const float p = clip.period();
        // With a root going evenly from 0 to 5 m in 1 second, 0.9 gives 4.5 and 1.1 gives 5 + 0.5,
        // a travel of 1 m. floor makes passes negative below zero, so -0.1 gives -5 + 4.5 = -0.5
        // and reverse play works too.
        const float passes = std::floor(t / p);
        const Vec3 start(c->sample(0)), end(c->sample(p));
        return passes * (end - start) + Vec3(c->sample(t - passes * p)) - start;
    };
    return reach(to) - reach(from);
}

} // namespace eng
