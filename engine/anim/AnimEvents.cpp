/*
 * Delivers clip events, in order, to each component of an object that has an operation of the
 * event's name taking a fitting argument. Receivers run arbitrary code, so the object and its
 * components are held by handle and checked again before each use.
 */
#include "engine/anim/AnimEvents.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace eng {

namespace {
// An exact argument kind wins; the only conversion is Int to Float, never the reverse.
const OpInfo* receiverOp(const TypeInfo& type, const ClipEvent& e) {
    if (const OpInfo* op = type.op(e.function, e.arg.kind)) return op;
    if (e.arg.kind == ArgKind::Int) return type.op(e.function, ArgKind::Float); // 3 reaches f(float)
    return nullptr;
}
} // namespace

void AnimEventSender::send(SceneObject& object, const std::vector<const ClipEvent*>& events) {
    if (events.empty()) return;
    const Registry& reg = Registry::instance();
    Handle<SceneObject> self(&object);
    for (const ClipEvent* e : events) {
        // A receiver of an earlier event may have destroyed the object, which drops the remaining
        // events.
        if (!self) return;
        // Handles first: a receiver may add or remove components.
        std::vector<Handle<Component>> comps;
        for (const auto& c : self->components()) comps.emplace_back(c.get());
        bool received = false;
        for (const Handle<Component>& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            const TypeInfo* type = reg.typeOf(*c);
            const OpInfo* op = type ? receiverOp(*type, *e) : nullptr;
            if (!op || !op->call) continue;
            received = true;
            // Converting a copy leaves the shared event an Int for the next component.
            Arg a = e->arg;
            if (op->arg == ArgKind::Float && a.kind == ArgKind::Int) a.f = static_cast<float>(a.i);
            op->call(*c, a);
        }
        // Reported once per function name for this sender, whichever object lacked it.
        if (!received && std::find(reported_.begin(), reported_.end(), e->function) == reported_.end()) {
            reported_.push_back(e->function);
            Log::error("animation event '" + e->function + "' on '" + (self ? self->path() : std::string("?")) +
                       "': no component there has that operation");
        }
    }
}

} // namespace eng
