/*
 * Fires a hook's authored calls and then its code listeners, and converts the authored calls from
 * and to JSON. Reading resolves the target, picks the operation that fits the JSON kind of the
 * argument and stores both in a HookCall, so firing needs no lookup by name. Targets and owners
 * are held as handles and tested at the moment their turn comes, so an object destroyed by an
 * earlier call in the same firing is skipped.
 */
#include "engine/core/Hook.h"

#include "engine/core/Registry.h"

namespace eng {

using nlohmann::json;

void Hook::invoke() const {
    // Copies, both taken before anything runs: a call may clear or rebuild this very
    // hook (a button re-wiring itself), and everyone wired at the moment it fired hears it.
    std::vector<HookCall> calls = calls_;
    std::vector<Listener> listeners = listeners_;
    for (const HookCall& c : calls) {
        Object* target = c.onObject ? static_cast<Object*>(c.object.get())
                                    : static_cast<Object*>(c.component.get());
        if (!target || !c.op.call) continue;
        // A component or object argument that is gone is passed as null; the
        // operation decides (most skip).
        c.op.call(*target, c.arg);
    }
    for (const Listener& l : listeners) {
        // The owned flag tells a listener without an owner, which runs regardless, from one whose
        // owner is gone. Such an entry is only skipped here; it stays in the list and in
        // listenerCount until it is removed.
        if (l.owned && !l.owner) continue;
        if (l.fn) l.fn();
    }
}

// Ids count up from 1 within the hook and are not reused after a removal, so an old id cannot
// remove a newer listener.
int Hook::addListener(std::function<void()> fn) {
    int id = nextId_++;
    listeners_.push_back({id, false, nullptr, std::move(fn)});
    return id;
}

int Hook::addListener(Object* owner, std::function<void()> fn) {
    int id = nextId_++;
    listeners_.push_back({id, true, Handle<Object>(owner), std::move(fn)});
    return id;
}

// An unknown id changes nothing. A listener removed while the hook is firing is still called in
// that round, because invoke walks its own copy.
void Hook::removeListener(int id) {
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].id == id) {
            listeners_.erase(listeners_.begin() + static_cast<long>(i));
            return;
        }
}

namespace {

// One operation name may exist for several argument kinds. A null arg pointer means the call has
// no "arg" key and matches only ArgKind::None; a JSON null is an argument, an empty object or
// component reference.
const OpInfo* chooseOp(const TypeInfo& type, const std::string& name, const json* arg,
                       LoadContext& ctx) {
    if (!type.hasOp(name)) ctx.fail("unknown operation '" + name + "' of " + type.name);
    if (!arg) {
        if (const OpInfo* op = type.op(name, ArgKind::None)) return op;
        ctx.fail("operation '" + name + "' needs an argument");
    }
    // The first kind the type offers wins. An argument of 3 tries Int and then Float, while 3.0
    // tries Float alone; a string is taken as plain text before it is tried as an object path.
    std::vector<ArgKind> order;
    if (arg->is_boolean()) order = {ArgKind::Bool};
    else if (arg->is_number_integer()) order = {ArgKind::Int, ArgKind::Float};
    else if (arg->is_number()) order = {ArgKind::Float};
    else if (arg->is_string()) order = {ArgKind::String, ArgKind::Object, ArgKind::Component};
    else if (arg->is_null()) order = {ArgKind::Object, ArgKind::Component};
    for (ArgKind k : order)
        if (const OpInfo* op = type.op(name, k)) return op;
    ctx.fail("argument of the wrong kind for operation '" + name + "'");
}

// j may be null only when op takes no argument, which chooseOp ensures; the other cases
// dereference it.
Arg readArg(const OpInfo& op, const json* j, LoadContext& ctx) {
    Arg a;
    a.kind = op.arg;
    switch (op.arg) {
    case ArgKind::None: break;
    case ArgKind::Int: FieldCodec<int>::read(*j, a.i, ctx); break;
    case ArgKind::Float: FieldCodec<float>::read(*j, a.f, ctx); break;
    case ArgKind::Bool: FieldCodec<bool>::read(*j, a.b, ctx); break;
    case ArgKind::String: FieldCodec<std::string>::read(*j, a.s, ctx); break;
    case ArgKind::Object: a.object = readObjectRef(*j, ctx); break;
    case ArgKind::Component: {
        SceneObject* o = readObjectRef(*j, ctx);
        if (o) {
            // The reference names an object, and findArg picks the component on it. If there is
            // none, ctx.lenient decides between a null argument and a failed load.
            Component* c = op.findArg ? op.findArg(*o) : nullptr;
            if (!c && !ctx.lenient(*j))
                ctx.fail("object '" + o->path() + "' lacks the component operation '" + op.name + "' takes");
            a.component = c;
        }
        break;
    }
    }
    return a;
}

json writeArg(const Arg& a) {
    switch (a.kind) {
    case ArgKind::None: return nullptr;
    case ArgKind::Int: return a.i;
    case ArgKind::Float: return a.f;
    case ArgKind::Bool: return a.b;
    case ArgKind::String: return a.s;
    case ArgKind::Object: return FieldCodec<Handle<SceneObject>>::write(a.object);
    case ArgKind::Component: return a.component ? json(pathOfComponent(a.component.get())) : json(nullptr);
    }
    return nullptr;
}

} // namespace

// Replaces only the authored calls; listeners added from code stay. The new list is built aside
// and set at the end, so a failing entry leaves the old calls in place.
void FieldCodec<Hook>::read(const json& j, Hook& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.setCalls({});
        return;
    }
    if (!j.is_array()) ctx.fail("expected a list of calls");
    std::vector<HookCall> calls;
    const Registry& reg = Registry::instance();
    for (const json& c : j) {
        if (!c.is_object()) ctx.fail("expected a call {target, component, call}");
        // Refusing unknown keys makes a slip such as "args" an error instead of a call that loses
        // its argument.
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "call" && it.key() != "arg")
                ctx.fail("unknown key '" + it.key() + "' in a call");
        if (!c.contains("target") || !c["target"].is_string()) ctx.fail("call without a target path");
        if (!c.contains("component") || !c["component"].is_string()) ctx.fail("call without a component type");
        if (!c.contains("call") || !c["call"].is_string()) ctx.fail("call without an operation");
        HookCall hc;
        SceneObject* target = ctx.resolveOrFail(c["target"].get<std::string>());
        hc.componentType = c["component"].get<std::string>();
        const json* arg = c.contains("arg") ? &c["arg"] : nullptr;
        const std::string opName = c["call"].get<std::string>();
        const TypeInfo* type = nullptr;
        // The object type's own name selects operations on the scene object itself, so no
        // component is looked up.
        if (hc.componentType == reg.objectType().name) {
            type = &reg.objectType();
            hc.onObject = true;
        } else {
            type = reg.find(hc.componentType);
            if (!type) ctx.fail("unknown component type '" + hc.componentType + "'");
        }
        const OpInfo* op = chooseOp(*type, opName, arg, ctx);
        hc.op = *op;
        hc.arg = readArg(*op, arg, ctx);
        // Set for component calls too, because write takes the target path from it.
        hc.object = target;
        if (!hc.onObject) {
            Component* comp = type->find(*target);
            if (!comp) ctx.fail("object '" + target->path() + "' has no " + hc.componentType);
            hc.component = comp;
        }
        calls.push_back(std::move(hc));
    }
    v.setCalls(std::move(calls));
}

json FieldCodec<Hook>::write(const Hook& v) {
    json a = json::array();
    for (const HookCall& c : v.calls()) {
        json call = {{"target", FieldCodec<Handle<SceneObject>>::write(c.object)},
                     {"component", c.componentType},
                     {"call", c.op.name}};
        // With no argument the key is left out: a null here would be read back as an object or
        // component reference, not as ArgKind::None.
        if (c.arg.kind != ArgKind::None) call["arg"] = writeArg(c.arg);
        a.push_back(call);
    }
    return a;
}

} // namespace eng
