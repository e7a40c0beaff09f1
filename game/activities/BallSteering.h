#pragma once
// What the two ball runs share: a body (`box`) pushed along the course (+x) by a
// constant mode and steered by held buttons. The modes are pushes of `speed_force`
// per fixed step length; the held pairs push by their own amounts. Every push is a
// continuous force added each rendered frame, scaled to the frame's share of a 60 Hz
// frame, so the run feels the same at any frame rate and a paused world gathers none.
//
// Buttons (pointer down / up for the held pairs):
//   Left / Leftf                    Lb: +z by left_Move
//   right / rightf                  Rb: +z by right_move
//   Left_FORWORD / Left_FORWORDf    Rbf: +x by left_Move
//   rightFORWORD / rightFORWORDf    Lbf: +x by right_move
//   left_forword, right_forword     the sideways mode (both +z)
//   backword                        the backward mode
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"

namespace game {

class BallSteering : public eng::Component {
public:
    eng::Handle<eng::SceneObject> box;
    eng::Handle<eng::RigidBody> rb; // the box's body, taken at start
    float speed_force = 0;
    float left_Move = 0;
    float right_move = 0;
    bool forword = true;
    bool lef = false, ri = false, back = false;
    eng::Hook before, after;
    bool Lb = false, Rb = false, Lbf = false, Rbf = false;

    // Pushes are authored as what one frame of a 60 Hz game adds.
    static constexpr float kReferenceFrameRate = 60.0f;

    void Left() { Lb = true; }
    void Leftf() { Lb = false; }
    void right() { Rb = true; }
    void rightf() { Rb = false; }
    void Left_FORWORD() { Rbf = true; }
    void Left_FORWORDf() { Rbf = false; }
    void rightFORWORD() { Lbf = true; }
    void rightFORWORDf() { Lbf = false; }
    void left_forword() { setMode(false, true, false, false); }
    void right_forword() { setMode(false, false, true, false); }
    void backword() { setMode(false, false, false, true); }

    // This frame's pushes, before the 60 Hz scaling: what the body is given per frame.
    eng::Vec3 framePush() const;

    void start() override;
    void update() override;

protected:
    template <class T> static void reflectSteering(eng::Reflect<T>& r) {
        r.template field<eng::Handle<eng::SceneObject>>("box", &T::box)
            .template field<eng::Handle<eng::RigidBody>>("rb", &T::rb)
            .template field<float>("speed_force", &T::speed_force)
            .template field<float>("left_Move", &T::left_Move)
            .template field<float>("right_move", &T::right_move)
            .template field<bool>("forword", &T::forword)
            .template field<bool>("lef", &T::lef)
            .template field<bool>("ri", &T::ri)
            .template field<bool>("back", &T::back)
            .hook("before", &T::before)
            .hook("after", &T::after)
            .template field<bool>("Lb", &T::Lb)
            .template field<bool>("Rb", &T::Rb)
            .template field<bool>("Lbf", &T::Lbf)
            .template field<bool>("Rbf", &T::Rbf)
            .op("Left", &T::Left)
            .op("Leftf", &T::Leftf)
            .op("right", &T::right)
            .op("rightf", &T::rightf)
            .op("Left_FORWORD", &T::Left_FORWORD)
            .op("Left_FORWORDf", &T::Left_FORWORDf)
            .op("rightFORWORD", &T::rightFORWORD)
            .op("rightFORWORDf", &T::rightFORWORDf)
            .op("left_forword", &T::left_forword)
            .op("right_forword", &T::right_forword)
            .op("backword", &T::backword)
            .op("jump", &T::jump);
    }

private:
    void setMode(bool f, bool l, bool r, bool b) {
        forword = f;
        lef = l;
        ri = r;
        back = b;
    }
};

} // namespace game
