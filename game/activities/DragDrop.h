#pragma once
// The underwater hold, on a UI slider: while the player's finger is on it the swimmer
// (`UnderWaterPlayer`) may move up and down, its body's vertical position freed and its
// other constraints kept. Let go, and 0.2 s of game time later the slider is back at 0
// and the body has the constraints it had when this component was created. A press
// within those 0.2 s keeps the swimmer free: the pending restore is dropped.
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class RigidBody;
}

namespace game {

class DragDrop : public eng::PointerHandler {
public:
    eng::Handle<eng::SceneObject> UnderWaterPlayer;               // carries the rigid body
    eng::Constraints originalConstrains = eng::Constraints::None; // the body's, at creation
    eng::Handle<eng::Canvas> canvas;                              // authored, unused
    eng::Handle<eng::RectTransform> rectTransform;                // authored, unused

    static constexpr float kRestoreSeconds = 0.2f;

    uint32_t pointerEvents() const override { return eng::kPointerDown | eng::kPointerUp; }
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
    void onCreate() override;

    static void reflect(eng::Reflect<DragDrop>& r) {
        r.field("UnderWaterPlayer", &DragDrop::UnderWaterPlayer)
            .field("canvas", &DragDrop::canvas)
            .field("rectTransform", &DragDrop::rectTransform)
            .state("originalConstrains",
                   [](const DragDrop& d) { return eng::FieldCodec<eng::Constraints>::write(d.originalConstrains); });
    }

private:
    eng::RigidBody* body() const;
    eng::Routine wait();

    eng::RoutineId restore_;
};

} // namespace game
