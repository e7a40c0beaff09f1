#pragma once
// The animation component: runs a controller's state machine and poses the object and
// its children.
//
//   { "type": "Animator", "controller": "Boy", "speed": 1 }
//
// Once per frame, after the per-frame callbacks (late step), for every layer: the
// playing state (and the one a transition fades to) advances by the frame time x
// `speed` x the state's speed; their animation events fire, once per pass; a finished
// cross-fade completes; then, if no transition runs, the layer's any-state
// transitions and then the playing state's own are tried in order and the first whose
// conditions (and exit time) hold starts, consuming the triggers it tested. Then the
// pose is written: channels that some clip of the controller animates start from the
// value they had when the controller was bound and each layer blends its states over
// what the layers below produced, by its weight (the first layer always counts
// fully). Channels no clip animates are never written.
//
// Root motion (`applyRootMotion`): the object's own position curve (path "") is not
// written as a pose but taken as travel. Each step the curve's change, blended across
// layers and fades like any channel (a whole pass of a looping clip adds its end minus
// its start), is turned into the object's facing and moves it: through its RigidBody
// when it has one (a dynamic body gets that velocity across the ground and, while the
// clip lifts or drops it, up and down; a kinematic one is carried with its object),
// else by its transform. So a gallop clip that runs 5 m along +Z carries the horse 5 m
// the way it faces, and a stopped game (time scale 0) moves nothing.
//
// Names that are not in the controller (a parameter to set, a state to play) do
// nothing and are reported once per animator and name. Disabling the component holds
// the pose and the state machine where they are. An animation that deactivates the
// animator's own object stops it, as any deactivated component.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimEvents.h"
#include "engine/anim/AssetRefs.h"
#include "engine/anim/PoseTargets.h"
#include "engine/core/Registry.h"

namespace eng {

class Animator : public Component {
public:
    float speed = 1;
    // Advance with unscaled time, so the animation runs while the game is paused.
    bool unscaledTime = false;
    // The root's position curve moves the object the way it faces instead of posing it.
    bool applyRootMotion = false;

    // The precomputed id of a parameter name.
    static int stringToHash(std::string_view name) { return animatorHash(name); }

    // ---- controller ----
    const AnimatorController* controller() const { return controller_.asset.get(); }
    std::shared_ptr<const AnimatorController> sharedController() const { return controller_.asset; }
    // Parameters go back to their defaults and every layer to its default state;
    // null stops animating (the pose stays).
    void setController(std::shared_ptr<const AnimatorController> c);
    // By asset name; false, with an error line, when there is no such controller.
    bool setController(const std::string& assetName);
    void clearController() { setController(std::shared_ptr<const AnimatorController>()); }
    // Binds the clips again, for children that appeared after the controller was set.
    void rebind();

    // ---- parameters ----
    void setBool(std::string_view name, bool v) { setBoolAt(paramIndex(name, ParamType::Bool), v); }
    void setFloat(std::string_view name, float v) { setFloatAt(paramIndex(name, ParamType::Float), v); }
    void setInteger(std::string_view name, int v) { setIntegerAt(paramIndex(name, ParamType::Int), v); }
    void setTrigger(std::string_view name) { setTriggerAt(paramIndex(name, ParamType::Trigger), true); }
    void resetTrigger(std::string_view name) { setTriggerAt(paramIndex(name, ParamType::Trigger), false); }
    void setBool(int id, bool v) { setBoolAt(paramIndex(id, ParamType::Bool), v); }
    void setFloat(int id, float v) { setFloatAt(paramIndex(id, ParamType::Float), v); }
    void setInteger(int id, int v) { setIntegerAt(paramIndex(id, ParamType::Int), v); }
    void setTrigger(int id) { setTriggerAt(paramIndex(id, ParamType::Trigger), true); }
    void resetTrigger(int id) { setTriggerAt(paramIndex(id, ParamType::Trigger), false); }
    // Unknown names read as false / 0.
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool getBool(int id) const;
    float getFloat(int id) const;
    int getInteger(int id) const;
    bool hasParameter(std::string_view name) const;

    // ---- states ----
    // Starts the state from `normalizedTime`, at once, even when it is already playing;
    // layer -1 means the first layer that has the state.
    void play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Fades from what the layer plays to the state over `seconds`.
    void crossFade(std::string_view state, float seconds, int layer = -1, float normalizedOffset = 0);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int layerIndex(std::string_view name) const;
    // Out-of-range layers read 0 and are reported once when written.
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);

    // Empty when the layer plays nothing.
    std::string_view currentState(int layer = 0) const;
    std::string_view nextState(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const { return currentState(layer) == state; }
    bool isInTransition(int layer = 0) const;
    // Passes of the playing state so far: 0.5 is halfway through the first.
    float normalizedTime(int layer = 0) const;

    // The root travel of the last step, in the object's own axes (whether or not it
    // was applied).
    Vec3 rootTravel() const { return travel_; }

    // For the dump: per layer its name, state, normalizedTime, the state a transition
    // fades to ("next", empty when none) and weight; per parameter its name, type
    // ("float", "int", "bool", "trigger") and value.
    nlohmann::json layersState() const;
    nlohmann::json parametersState() const;

    // ---- operations for hooks and scene data ----
    void Play(std::string s) { play(s); }
    void SetTrigger(std::string s) { setTrigger(s); }
    void ResetTrigger(std::string s) { resetTrigger(s); }
    void SetSpeed(float s) { speed = s; }

    static void reflect(Reflect<Animator>& r) {
        r.field("controller", &Animator::controller_)
            .field("speed", &Animator::speed)
            .field("unscaledTime", &Animator::unscaledTime)
            .field("applyRootMotion", &Animator::applyRootMotion)
            .state("layers", [](const Animator& a) { return a.layersState(); })
            .state("parameters", [](const Animator& a) { return a.parametersState(); })
            .op<std::string>("Play", &Animator::Play)
            .op<std::string>("SetTrigger", &Animator::SetTrigger)
            .op<std::string>("ResetTrigger", &Animator::ResetTrigger)
            .op<float>("SetSpeed", &Animator::SetSpeed)
            .op("Rebind", &Animator::rebind);
    }

    // What the scene loader uses to check a cutscene's keys against this controller;
    // see ControllerExpectation.
    void expect(const ControllerExpectation& e, LoadContext& ctx);

    void onCreate() override;
    void lateUpdate() override;

    // One step of `dt` animator seconds (what the late step does).
    void advance(float dt);

private:
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int state = -1;
        float time = 0, prev = 0; // state time in clip seconds
        bool fresh = true;        // an event at `prev` still counts
        int next = -1;            // the state a transition fades to, or -1
        float nextTime = 0, nextPrev = 0;
        bool nextFresh = true;
        float fade = 0, fadeLength = 0; // seconds
        float weight = 1;
        Vec3 travel{0, 0, 0};   // root travel of the last step
        bool hasTravel = false; // one of the clips it played then has a root curve
    };

    int paramIndex(std::string_view name, ParamType type) const;
    int paramIndex(int id, ParamType type) const;
    void setBoolAt(int index, bool v);
    void setFloatAt(int index, float v);
    void setIntegerAt(int index, int v);
    void setTriggerAt(int index, bool v);
    void report(const std::string& what) const;

    void bind();
    void resetState();
    float stateSpeed(const AnimatorState& s) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitReached(const AnimatorTransition& t, const AnimatorState& s, const LayerRun& r) const;
    void startTransition(int layer, const AnimatorTransition& t);
    void enter(int layer, int state, float normalizedTime);
    Param paramValue(int index) const;
    void stepLayer(int layer, float dt, std::vector<const ClipEvent*>& events);
    void samplePose();
    Vec3 blendTravel() const;
    void moveByTravel(const Vec3& local, bool travelling);
    int resolveLayer(std::string_view state, int layer) const;

    AnimatorControllerRef controller_;
    std::shared_ptr<const AnimatorController> bound_; // what the buffers below are for
    std::vector<Param> params_;
    std::vector<LayerRun> layers_;
    PoseTargets targets_;
    // Per layer, per state: the slot of each curve of its clip (-1: masked or unbound).
    std::vector<std::vector<std::vector<int>>> curveSlots_;
    std::vector<Vec4> rest_, out_, acc_;
    std::vector<float> accWeight_;
    std::vector<int> touched_;
    std::vector<uint8_t> isTouched_;
    std::vector<const ClipEvent*> events_;
    int rootSlot_ = -1; // the slot of the root's position, when a clip animates it
    Vec3 travel_{0, 0, 0};
    bool wasTravelling_ = false;
    AnimEventSender sender_;
    mutable std::vector<std::string> reported_;
};

} // namespace eng
