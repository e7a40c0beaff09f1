#pragma once
// An event hook: an authored list of calls (target object, component type,
// operation, constant argument) plus handlers added from code. Invoked with no
// arguments; a call whose target is gone is skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace eng {

struct HookCall {
    Handle<SceneObject> object;    // the target object
    Handle<Component> component;   // the target component; null for object operations
    bool onObject = false;         // SetActive and the other object operations
    std::string componentType;     // as authored, for the dump
    OpInfo op;
    Arg arg;
};

class Hook {
public:
    void operator()() const { invoke(); }
    void invoke() const;

    bool empty() const { return calls_.empty() && listeners_.empty(); }
    const std::vector<HookCall>& calls() const { return calls_; }
    void setCalls(std::vector<HookCall> calls) { calls_ = std::move(calls); }

    // Code handlers. One tied to an owner is dropped once the owner is destroyed.
    int addListener(std::function<void()> fn);
    int addListener(Object* owner, std::function<void()> fn);
    void removeListener(int id);
    // Removes the code handlers only; the authored calls stay.
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

private:
    struct Listener {
        int id;
        bool owned;
        Handle<Object> owner;
        std::function<void()> fn;
    };
    std::vector<HookCall> calls_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

template <>
struct FieldCodec<Hook> {
    static void read(const nlohmann::json& j, Hook& v, LoadContext& ctx);
    static nlohmann::json write(const Hook& v);
};

} // namespace eng
