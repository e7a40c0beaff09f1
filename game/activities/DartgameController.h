#pragma once
// The darts stall: six darts a game, one throw button. A fixed crosshair sits on the
// screen while the camera rig sways in a circle before the board, so the player times
// the press; the dart lands where the ray through the crosshair meets the stall, the
// camera flies to it, and it scores by ring and numbered sector like a pub board.
// After the sixth dart 60 points or more fires `win`, fewer fires `lose`.
//
// One dart takes three presses: aim (Main -> MainMotion), throw (MainMotion -> Dart)
// and back (Dart -> Main); the last two only once the camera has arrived, and a press
// that cannot be taken in its frame is dropped.
//
// The poses, the board's centre and the dart positions are taken in the space of the
// rig's parent (the stall), whose origin is the bull: the rest pose is 20 m before it,
// looking along +z at the board. The stall may be moved about the world but is not
// turned or scaled.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class DartgameController : public eng::Component {
public:
    enum class ThrowNumber { t1 = 1, t2 = 2, t3 = 3, t4 = 4, t5 = 5, t6 = 6 };
    enum class Mode { Main = 0, MainMotion = 1, Dart = 2 };

    struct posRot {
        eng::Vec3 pos{0, 0, 0};
        eng::Quat rot{1, 0, 0, 0};
        posRot() = default;
        posRot(eng::Vec3 _pos, eng::Quat _rot) : pos(_pos), rot(_rot) {}
    };

    // Boundary angles in degrees, clockwise from straight up; each lies between the
    // two sectors it names (angle20_1: sector 20 before it, sector 1 after it).
    struct ScoringAngles {
        float angle5_20 = 351, angle20_1 = 9, angle1_18 = 27, angle18_4 = 45, angle4_13 = 63, angle13_6 = 81,
              angle6_10 = 99, angle10_15 = 117, angle15_2 = 135, angle2_17 = 153, angle17_3 = 171, angle3_19 = 189,
              angle19_7 = 207, angle7_16 = 225, angle16_8 = 243, angle8_11 = 261, angle11_14 = 279, angle14_9 = 297,
              angle9_12 = 315, angle12_5 = 333;
    };

    // The board: the bull's position, the ring radii in the board's plane (inner bull,
    // outer bull, treble ring, double ring; past max2X is off the board) and the angles.
    struct ScoringValue {
        eng::Vec3 center{0, 0, 0};
        float BE2xRadius = 0, BE1xRadius = 0, min3X = 0, max3X = 0, min2X = 0, max2X = 0;
        ScoringAngles scoringAngles;
    };

    struct Score {
        enum class ScoreMultiplier { x1 = 1, x2 = 2, x3 = 3 };
        ScoreMultiplier scoreMultiplier = ScoreMultiplier::x1;
        int Number = 0; // the sector, 25 for the bull, 0 off the board
        int Points() const { return static_cast<int>(scoreMultiplier) * Number; }
    };

    // ---- authored ----
    float MainMotionSpeed = 0;               // radians per second of the sway
    float MainMotionDistance = 0;            // radius of the sway
    eng::Handle<eng::SceneObject> crosshair; // a UI item: its position is a screen point
    eng::Handle<eng::Text> P1ScoreTxt;
    eng::Handle<eng::Text> P2ScoreTxt;
    eng::Handle<eng::Text> StatusTxt; // not written
    eng::Vec3 dartOffset{0, 0, 0};    // camera offset from the dart in the dart pose
    eng::Vec3 dartAngle{0, 0, 0};     // camera rotation in the dart pose, Euler degrees
    std::string dartPre;              // the dart prefab
    ScoringValue scoringValue;
    float transitionTime = 1;             // seconds of one camera move
    eng::Handle<eng::Button> ThrowButton; // its press calls buttonPress; not otherwise touched
    eng::Hook win, lose;

    // ---- the game ----
    int P1Score = 0; // carries over into a further game
    int P2Score = 0; // never changes
    bool P1Turn = true;
    ThrowNumber throwNumber = ThrowNumber::t1;
    eng::Handle<eng::SceneObject> currentDart;
    std::vector<eng::Handle<eng::SceneObject>> darts; // this game's, oldest first

    // ---- the camera ----
    Mode mode = Mode::Main;    // the requested pose
    Mode current = Mode::Main; // the pose the camera moves to or rests at
    Mode last = Mode::Main;    // the pose it moves from
    float progressUnsmoothed = 0;
    float progress = 0; // smoothed; 0 when no move runs
    bool ButtonPosh = false;

    static constexpr float kDartStandOff = 0.35f; // a dart sits this far before what it hit
    static constexpr float kDropSeconds = 1.0f;   // a dropped dart goes this much later
    static constexpr float kRestDistance = 20.0f; // the rest pose's distance before the board
    static constexpr int kWinningScore = 60;

    void buttonPress() { ButtonPosh = true; }
    static float smooth(float t);
    void updatePos();
    Score decodeScore(const eng::Vec3& pos) const;
    // The three poses at game time `t`, in the stall's space.
    posRot pose(Mode m, double t) const;

    void start() override;
    void update() override;
    void onDisable() override;

    static void reflect(eng::Reflect<DartgameController>& r);

private:
    void handlePress();
    void throwDart();
    void dropDarts();
    eng::Routine destroyLater(std::vector<eng::Handle<eng::SceneObject>> dropped);
    // A world point in the stall's space.
    eng::Vec3 toStall(const eng::Vec3& world) const;

    std::vector<eng::Handle<eng::SceneObject>> dropping_; // played "Drop", not yet gone
};

// The score of a point in the board's space (z is ignored): ring by distance from the
// centre, sector by the angle clockwise from straight up. A point exactly on a ring's
// edge is outside that ring; one exactly on a sector boundary is in the sector after it.
DartgameController::Score decodeScore(const DartgameController::ScoringValue& board, const eng::Vec3& pos);
// The sector number of an angle in degrees (0 <= d < 360). From angle5_20 up to 360
// scores 20 when angle5_20 lies above angle12_5 (a board turned so that 20 straddles
// straight up); otherwise every angle from angle12_5 on scores 5.
int sectorNumber(float degrees, const DartgameController::ScoringAngles& a);
// The camera between two poses: positions lerped, rotations by normalised lerp (the
// short way round), by `progress` clamped to 0..1.
DartgameController::posRot blendPose(const DartgameController::posRot& from, const DartgameController::posRot& to,
                                     float progress);

} // namespace game

namespace eng {

// "t1".."t6" (or 1..6) in scene data.
template <> struct FieldCodec<game::DartgameController::ThrowNumber> {
    static void read(const nlohmann::json& j, game::DartgameController::ThrowNumber& v, LoadContext& ctx);
    static nlohmann::json write(const game::DartgameController::ThrowNumber& v);
};
// Objects with the field names; a missing name keeps its value, an unknown one fails.
template <> struct FieldCodec<game::DartgameController::ScoringAngles> {
    static void read(const nlohmann::json& j, game::DartgameController::ScoringAngles& v, LoadContext& ctx);
    static nlohmann::json write(const game::DartgameController::ScoringAngles& v);
};
template <> struct FieldCodec<game::DartgameController::ScoringValue> {
    static void read(const nlohmann::json& j, game::DartgameController::ScoringValue& v, LoadContext& ctx);
    static nlohmann::json write(const game::DartgameController::ScoringValue& v);
};

} // namespace eng
