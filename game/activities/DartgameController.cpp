/*
 * Runs a one-button darts game and turns each hit point into a score. Each update writes the score
 * texts, advances the camera move, places the rig and only then handles a press. A press changes
 * `mode`; update copies that to `current` when no move is running, and `last` catches up when the
 * move ends, so the three together describe the camera's state. A throw brings its hit point into
 * the stall's space and scores it there. The codecs at the end carry the throw number and the
 * board's measurements to and from JSON.
 */
#include "game/activities/DartgameController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game {

using Score = DartgameController::Score;
using Mult = DartgameController::Score::ScoreMultiplier;

// The table must stay in rising order of angle, because the loop stops at the first match.
// angle5_20 is left out: sector 20 wraps through 0 degrees, so its far side is settled after the
// loop.
int sectorNumber(float d, const DartgameController::ScoringAngles& a) {
    // Clockwise from straight up; the first boundary the angle is below names its sector.
    const std::pair<float, int> sectors[] = {
        {a.angle20_1, 20},  {a.angle1_18, 1},   {a.angle18_4, 18}, {a.angle4_13, 4},  {a.angle13_6, 13},
        {a.angle6_10, 6},   {a.angle10_15, 10}, {a.angle15_2, 15}, {a.angle2_17, 2},  {a.angle17_3, 17},
        {a.angle3_19, 3},   {a.angle19_7, 19},  {a.angle7_16, 7},  {a.angle16_8, 16}, {a.angle8_11, 8},
        {a.angle11_14, 11}, {a.angle14_9, 14},  {a.angle9_12, 9},  {a.angle12_5, 12}};
    // With the default angles, 100 is not below angle6_10 (99) but is below angle10_15 (117), so
    // it gives 10.
    for (const auto& [boundary, number] : sectors)
        if (d < boundary) return number;
    // Past the 12|5 boundary: 5, up to where 20 starts again on a board whose 5|20
    // boundary sits left of straight up.
    if (a.angle5_20 > a.angle12_5 && d >= a.angle5_20) return 20;
    // With the defaults, 340 is past 333 but short of 351 and ends here, while 355 has already
    // returned 20.
    return 5;
}

// Works outwards from the centre and returns early for the bull and for a point off the board, so
// the angle is worked out only where a sector counts. For an offset of (3, 4), r is 5 and the
// angle about 36.9 degrees, which is sector 18 by default; if 5 lies inside the treble ring the
// dart is worth 54.
Score decodeScore(const DartgameController::ScoringValue& b, const eng::Vec3& pos) {
    const float dx = pos.x - b.center.x, dy = pos.y - b.center.y;
    const float r = std::sqrt(dx * dx + dy * dy);
    Score s;
    if (r < b.BE2xRadius) return {Mult::x2, 25};
    if (r < b.BE1xRadius) return {Mult::x1, 25};
    // A radius in neither ring keeps the x1 that Score starts with.
    if (b.min3X < r && r < b.max3X)
        s.scoreMultiplier = Mult::x3;
    else if (b.min2X < r && r < b.max2X)
        s.scoreMultiplier = Mult::x2;
    else if (r > b.max2X)
        return {Mult::x1, 0};

    // Avoids dividing by a radius of almost zero; the zero direction then skips the acos below and
    // leaves d at 0.
    const eng::Vec2 dir = r > 0.00001f ? eng::Vec2(dx, dy) / r : eng::Vec2(0, 0);
    const float lengths = glm::length(dir); // the up vector's length is 1
    float d = 0;
    // Rounding could push the cosine just past 1, where acos returns NaN, hence the clamp. The
    // factor turns radians into degrees.
    if (lengths >= 1e-15f) d = std::acos(std::clamp(dir.y / lengths, -1.0f, 1.0f)) * 57.29578f;
    // acos gives 0 to 180 on either side of the vertical, so the left half is mirrored: an offset
    // of (-3, 4) goes from 36.9 to 323.1, sector 12 by default. The fmod brings an exact 360 back
    // to 0.
    if (dx < 0) d = std::fmod(360.0f - d, 360.0f);
    if (d < 0) eng::Log::error("Angle is " + std::to_string(d) + ". It is negative");
    s.Number = sectorNumber(d, b.scoringAngles);
    return s;
}

DartgameController::posRot blendPose(const DartgameController::posRot& from, const DartgameController::posRot& to,
                                     float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    eng::Quat b = to.rot;
    if (glm::dot(from.rot, b) < 0) b = -b; // the short way round
    eng::Quat q = from.rot * (1 - t) + b * t;
    const float len = glm::length(q);
    // After the flip two unit quaternions cannot cancel out, as their blend is at least about 0.7
    // long; the fallback serves input that is not of unit length.
    q = len > 1e-6f ? q / len : to.rot;
    return {from.pos + (to.pos - from.pos) * t, q};
}

// The slope is zero at both ends, so a move starts and stops gently: 0.25 gives 0.156, 0.5 stays
// 0.5, and 0 and 1 map to themselves.
float DartgameController::smooth(float t) { return t * t * (3 - 2 * t); }

// The qualifier is needed, since the bare name would find this one-argument member instead of the
// free function.
Score DartgameController::decodeScore(const eng::Vec3& pos) const { return game::decodeScore(scoringValue, pos); }

DartgameController::posRot DartgameController::pose(Mode m, double t) const {
    switch (m) {
    case Mode::Main: return {{0, 0, -kRestDistance}, {1, 0, 0, 0}};
    case Mode::MainMotion: {
        // The angle comes from absolute time, not from a running sum, so the sway has no state to
        // reset. At angle 0 the rig is at the top of the circle, and a quarter turn later at +x.
        const float a = static_cast<float>(t * MainMotionSpeed);
        return {{MainMotionDistance * std::sin(a), MainMotionDistance * std::cos(a), -kRestDistance}, {1, 0, 0, 0}};
    }
    case Mode::Dart:
        if (eng::SceneObject* dart = currentDart.get())
            return {toStall(dart->position()) + dartOffset, eng::eulerDegrees(dartAngle)};
        return {};
    }
    return {};
}

eng::Vec3 DartgameController::toStall(const eng::Vec3& world) const {
    const eng::SceneObject* stall = object().parent();
    return stall ? stall->inverseTransformPoint(world) : world;
}

// Both poses are worked out anew each frame, so a move into or out of the sway blends with a
// moving target. When `last` equals `current` the two are the same and `progress` has no effect.
void DartgameController::updatePos() {
    const double t = eng::Time::time();
    const posRot p = blendPose(pose(last, t), pose(current, t), progress);
    object().setLocalPosition(p.pos);
    object().setLocalRotation(p.rot);
}

// Setting all three to the authored mode makes the camera begin at rest there, with no opening
// move.
void DartgameController::start() {
    progress = 0;
    progressUnsmoothed = 0;
    current = last = mode;
}

// The texts are written before the press is handled, so points from a throw show one frame later.
void DartgameController::update() {
    if (eng::Text* t = P1ScoreTxt.get()) t->text = std::to_string(P1Score);
    if (eng::Text* t = P2ScoreTxt.get()) t->text = std::to_string(P2Score);

    if (current == last) {
        if (current != mode) current = mode; // a move starts; it advances from the next frame
    } else {
        // A move of no length is over at once (and a paused world never divides by it).
        progressUnsmoothed += transitionTime > 0 ? eng::Time::deltaTime() / transitionTime : 1.0f;
        if (progressUnsmoothed >= 1.0f) {
            // Resetting to 0 causes no jump, because both ends of the blend are now the same pose,
            // and handlePress tests for exactly 0.
            progressUnsmoothed = 0;
            last = current;
        }
        // A quarter of the way through transitionTime the camera has covered about 16% of the
        // path.
        progress = smooth(progressUnsmoothed);
    }

    // Must come before the press, so that a throw aims from this frame's rig pose.
    updatePos();

    if (!ButtonPosh) return;
    handlePress();
    ButtonPosh = false; // a press not taken this frame is dropped
}

void DartgameController::handlePress() {
    switch (mode) {
    case Mode::Main: mode = Mode::MainMotion; break;
    case Mode::MainMotion:
        if (progress == 0) throwDart();
        break;
    case Mode::Dart:
        if (progress != 0) break;
        mode = Mode::Main;
        // throwDart has already moved the counter on, so t1 here means that the dart just viewed
        // was the sixth.
        if (throwNumber == ThrowNumber::t1) dropDarts();
        break;
    }
}

// Everything that can call the throw off is checked before `mode` changes, so a press that hits
// nothing leaves the game as it was. From then on the throw counts even if no dart object can be
// made, since the score comes from the hit point.
void DartgameController::throwDart() {
    eng::Camera* cam = eng::Camera::main();
    eng::SceneObject* aim = crosshair.get();
    if (!cam || !aim) return;
    const eng::Ray ray = cam->screenPointToRay(eng::Vec2(aim->position()));
    eng::RaycastHit hit;
    if (!eng::Physics::raycast(ray.origin, ray.direction, &hit)) return; // no dart used

    mode = Mode::Dart;
    const eng::Vec3 onBoard = toStall(hit.point);
    eng::SceneObject* stall = object().parent();
    eng::Runtime* rt = eng::Runtime::current();
    eng::SceneObject* dart = rt && !dartPre.empty() ? rt->instantiate(dartPre, stall) : nullptr;
    if (dart) {
        // The rig rests on the -z side of the board, so subracting along z sets the dart on the
        // player's side: a hit at z 0 puts it at -0.35.
        const eng::Vec3 at = onBoard - eng::Vec3(0, 0, kDartStandOff);
        // setPosition takes a world point, so the stall-space position is converted back.
        dart->setPosition(stall ? stall->transformPoint(at) : at);
        dart->setRotation(stall ? stall->rotation() : eng::Quat(1, 0, 0, 0));
        if (auto* clips = dart->getComponentInChildren<eng::ClipPlayer>()) clips->play("Throw");
        currentDart = dart;
        darts.push_back(dart);
    }

    const Score s = game::decodeScore(scoringValue, onBoard);
    if (P1Turn) P1Score += s.Points();

    // The counter is reset before the hooks run, so a listener already sees the next game's first
    // throw. Six single 10s make exactly 60 from a zero score and win.
    if (throwNumber == ThrowNumber::t6) {
        P1Turn = true;
        throwNumber = ThrowNumber::t1;
        if (P1Score >= kWinningScore) {
            eng::Log::info("You win");
            win();
        } else {
            lose();
        }
    } else {
        // The enum's values run from 1 to 6 without gaps and t6 took the other branch, so adding 1
        // lands on a valid throw.
        throwNumber = static_cast<ThrowNumber>(static_cast<int>(throwNumber) + 1);
    }
}

// Each dropped dart goes into two lists: one is handed to the routine that destroys this batch,
// the other, `dropping_`, lets onDisable reach darts still waiting. `darts` is emptied at once, so
// a new game can start while the old darts fall.
void DartgameController::dropDarts() {
    std::vector<eng::Handle<eng::SceneObject>> dropped;
    for (const auto& d : darts) {
        eng::SceneObject* dart = d.get();
        if (!dart) continue;
        if (auto* clips = dart->getComponentInChildren<eng::ClipPlayer>()) clips->play("Drop");
        dropped.push_back(d);
        dropping_.push_back(d);
    }
    darts.clear();
    if (!dropped.empty()) startRoutine(destroyLater(std::move(dropped)));
}

// The list is taken by value so that it lives in the coroutine across the wait; a reference to the
// caller's local would dangle.
eng::Routine DartgameController::destroyLater(std::vector<eng::Handle<eng::SceneObject>> dropped) {
    co_await eng::seconds(kDropSeconds);
    for (const auto& d : dropped)
        if (eng::SceneObject* dart = d.get()) dart->destroy();
    // Also tests destroyQueued, because a dart may still be reachable through its handle after
    // destroy. Darts of a later batch are neither gone nor queued and stay listed.
    std::erase_if(dropping_, [](const eng::Handle<eng::SceneObject>& d) { return !d || d->destroyQueued(); });
}

void DartgameController::onDisable() {
    // The stall is closing: darts on their way out go now rather than stay for good.
    for (const auto& d : dropping_)
        if (eng::SceneObject* dart = d.get()) dart->destroy();
    dropping_.clear();
}

void DartgameController::reflect(eng::Reflect<DartgameController>& r) {
    // The names stand in the order of the Mode values 0, 1 and 2; keep them in step with the enum.
    const std::vector<std::string> modes = {"Main", "MainMotion", "Dart"};
    r.field("MainMotionSpeed", &DartgameController::MainMotionSpeed)
        .field("MainMotionDistance", &DartgameController::MainMotionDistance)
        .field("crosshair", &DartgameController::crosshair)
        .field("P1ScoreTxt", &DartgameController::P1ScoreTxt)
        .field("P2ScoreTxt", &DartgameController::P2ScoreTxt)
        .field("StatusTxt", &DartgameController::StatusTxt)
        .field("P1Score", &DartgameController::P1Score)
        .field("P2Score", &DartgameController::P2Score)
        .field("P1Turn", &DartgameController::P1Turn)
        .field("throwNumber", &DartgameController::throwNumber)
        .field("dartOffset", &DartgameController::dartOffset)
        .field("dartAngle", &DartgameController::dartAngle)
        .field("dartPre", &DartgameController::dartPre)
        .field("currentDart", &DartgameController::currentDart)
        .field("darts", &DartgameController::darts)
        .field("scoringValue", &DartgameController::scoringValue)
        .field("transitionTime", &DartgameController::transitionTime)
        .enumField("mode", &DartgameController::mode, modes)
        .enumField("current", &DartgameController::current, modes)
        .enumField("last", &DartgameController::last, modes)
        .field("progressUnsmoothed", &DartgameController::progressUnsmoothed)
        .field("progress", &DartgameController::progress)
        .field("ThrowButton", &DartgameController::ThrowButton)
        .field("ButtonPosh", &DartgameController::ButtonPosh)
        .hook("win", &DartgameController::win)
        .hook("lose", &DartgameController::lose)
        .op("buttonPress", &DartgameController::buttonPress);
}

} // namespace game

namespace eng {

using game::DartgameController;

// "t4" and 4 both give 4. Any other text or type leaves n at 0, which the range check rejects
// along with numbers such as 7.
void FieldCodec<DartgameController::ThrowNumber>::read(const nlohmann::json& j, DartgameController::ThrowNumber& v,
                                                       LoadContext& ctx) {
    int n = 0;
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() == 2 && s[0] == 't' && s[1] >= '1' && s[1] <= '6') n = s[1] - '0';
    } else if (j.is_number_integer()) {
        n = j.get<int>();
    }
    if (n < 1 || n > 6) ctx.fail("expected a throw from t1 to t6");
    v = static_cast<DartgameController::ThrowNumber>(n);
}

nlohmann::json FieldCodec<DartgameController::ThrowNumber>::write(const DartgameController::ThrowNumber& v) {
    return "t" + std::to_string(static_cast<int>(v));
}

namespace {

using FloatMember = std::pair<const char*, float*>;

// Walks the keys present in the JSON, not the members. `extra` sees each key first and returns
// whether it took it; the float table is tried next.
template <class Extra>
void readRecord(const nlohmann::json& j, const std::vector<FloatMember>& members, LoadContext& ctx, Extra extra) {
    if (!j.is_object()) ctx.fail("expected an object");
    for (const auto& [key, value] : j.items()) {
        bool known = extra(key, value);
        for (const FloatMember& m : members)
            if (key == m.first) {
                FieldCodec<float>::read(value, *m.second, ctx);
                known = true;
            }
        if (!known) ctx.fail("unknown field '" + key + "'");
    }
}

// The pointers lead into `a`, so the table must not outlive it. Reading and writing share this
// table, which keeps their field names the same.
std::vector<FloatMember> angleMembers(DartgameController::ScoringAngles& a) {
    return {{"angle5_20", &a.angle5_20}, {"angle20_1", &a.angle20_1},   {"angle1_18", &a.angle1_18},
            {"angle18_4", &a.angle18_4}, {"angle4_13", &a.angle4_13},   {"angle13_6", &a.angle13_6},
            {"angle6_10", &a.angle6_10}, {"angle10_15", &a.angle10_15}, {"angle15_2", &a.angle15_2},
            {"angle2_17", &a.angle2_17}, {"angle17_3", &a.angle17_3},   {"angle3_19", &a.angle3_19},
            {"angle19_7", &a.angle19_7}, {"angle7_16", &a.angle7_16},   {"angle16_8", &a.angle16_8},
            {"angle8_11", &a.angle8_11}, {"angle11_14", &a.angle11_14}, {"angle14_9", &a.angle14_9},
            {"angle9_12", &a.angle9_12}, {"angle12_5", &a.angle12_5}};
}

std::vector<FloatMember> radiusMembers(DartgameController::ScoringValue& b) {
    return {{"BE2xRadius", &b.BE2xRadius}, {"BE1xRadius", &b.BE1xRadius}, {"min3X", &b.min3X},
            {"max3X", &b.max3X},           {"min2X", &b.min2X},           {"max2X", &b.max2X}};
}

} // namespace

void FieldCodec<DartgameController::ScoringAngles>::read(const nlohmann::json& j, DartgameController::ScoringAngles& v,
                                                         LoadContext& ctx) {
    // Fields are read into a copy, and `v` is assigned only once the whole record has been gone
    // through.
    DartgameController::ScoringAngles out = v;
    readRecord(j, angleMembers(out), ctx, [](const std::string&, const nlohmann::json&) { return false; });
    v = out;
}

nlohmann::json FieldCodec<DartgameController::ScoringAngles>::write(const DartgameController::ScoringAngles& v) {
    // angleMembers needs a non-const record to point into, hence the copy of a const argument.
    DartgameController::ScoringAngles copy = v;
    nlohmann::json out = nlohmann::json::object();
    for (const FloatMember& m : angleMembers(copy)) out[m.first] = *m.second;
    return out;
}

void FieldCodec<DartgameController::ScoringValue>::read(const nlohmann::json& j, DartgameController::ScoringValue& v,
                                                        LoadContext& ctx) {
    DartgameController::ScoringValue out = v;
    // Takes the two members that are not plain floats and returns false for other keys, leaving
    // them to the radius table. The nested angles start from their present values, so an object
    // naming only angle5_20 changes just that one.
    readRecord(j, radiusMembers(out), ctx, [&](const std::string& key, const nlohmann::json& value) {
        if (key == "center")
            FieldCodec<Vec3>::read(value, out.center, ctx);
        else if (key == "scoringAngles")
            FieldCodec<DartgameController::ScoringAngles>::read(value, out.scoringAngles, ctx);
        else
            return false;
        return true;
    });
    v = out;
}

nlohmann::json FieldCodec<DartgameController::ScoringValue>::write(const DartgameController::ScoringValue& v) {
    DartgameController::ScoringValue copy = v;
    nlohmann::json out = nlohmann::json::object();
    out["center"] = FieldCodec<Vec3>::write(v.center);
    for (const FloatMember& m : radiusMembers(copy)) out[m.first] = *m.second;
    out["scoringAngles"] = FieldCodec<DartgameController::ScoringAngles>::write(v.scoringAngles);
    return out;
}

} // namespace eng
