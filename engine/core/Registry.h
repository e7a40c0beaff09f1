#pragma once
// What scene data may set and call. Each component class declares, next to itself,
//
//   static void reflect(Reflect<Activity>& r) {
//       r.field("OnInitDelayTimer", &Activity::OnInitDelayTimer)
//        .op<float>("ActivityComplete", &Activity::ActivityComplete);
//   }
//
// and each subsystem registers its classes in one registerX(Registry&) function.
//
// A field that points at another object is a Handle<SceneObject>, or a Handle<T> for
// one of its components, alone or in a list; scene data writes the path of the object
// from the scene root ("Canvas/HUD/Jump"; inside a prefab, from the prefab's root).
// One that points at something chosen only at run time asks for a binding instead:
// "@player" is the kid in play, "@player/Armature/Hand" an object below it (see
// game/common/PlayerInPlay.h, and engine/core/Bindings.h for how any name works).
//
// A field may refuse values at load, right after it:
//
//   r.field("mass", &RigidBody::mass_).range(0.0001f, 1e6f)
//    .field("levelTime", &MyTimer::levelTime).check([](float s) { return s <= 3600; }, "at most an hour");
//
// A value outside fails the load with the file, the object's path and the field.
// The component's own setters keep guarding what code hands them.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Hook.h"
#include "engine/core/SceneObject.h"

namespace eng {

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

// Run-time state the dump shows beside the fields: read only, so scene data cannot set
// it and copies of an object do not take it.
struct StateInfo {
    std::string name;
    std::function<nlohmann::json(const Component&)> write;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(SceneObject&)> add; // nullptr for the object pseudo-type
    std::function<Component*(SceneObject&)> find;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StateInfo> states;

    const FieldInfo* field(const std::string& n) const;
    // The operation of this name taking `arg`, or nullptr.
    const OpInfo* op(const std::string& n, ArgKind arg) const;
    bool hasOp(const std::string& n) const;
};

// The one argument of a check, whatever form the check takes.
template <class F> struct CheckArg : CheckArg<decltype(&F::operator())> {};
template <class C, class R, class A> struct CheckArg<R (C::*)(A) const> {
    using type = std::remove_cvref_t<A>;
};
template <class R, class A> struct CheckArg<R (*)(A)> {
    using type = std::remove_cvref_t<A>;
};

// The longest wait or countdown scene data may set, in seconds: a day.
constexpr float kLongestWait = 86400;

// Whether every number in an authored value (a number, or a list of them) lies in
// [lo, hi]; anything that is not a number fails.
bool numbersWithin(const nlohmann::json& value, double lo, double hi);
// "from 0.0001 to 1000000", as a load error says it.
std::string rangeText(double lo, double hi);

template <class T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    // A field of the class, or of one of its bases.
    template <class V, class C>
    Reflect& field(const char* name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(FieldInfo{
            name,
            [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                FieldCodec<V>::read(j, static_cast<T&>(c).*member, ctx);
            },
            [member](const Component& c) {
                return FieldCodec<V>::write(static_cast<const T&>(c).*member);
            }});
        last_ = std::function<const V&(const Component&)>(
            [member](const Component& c) -> const V& { return static_cast<const T&>(c).*member; });
        return *this;
    }
    // The field just declared (a number, or a vector of them) holds only values in
    // [lo, hi], every part of a vector included.
    Reflect& range(double lo, double hi) {
        FieldInfo& f = lastField("range");
        f.read = [read = f.read, write = f.write, lo, hi](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            read(c, j, ctx);
            if (!numbersWithin(write(c), lo, hi))
                ctx.fail(j.dump() + " is out of range: it must be " + rangeText(lo, hi));
        };
        return *this;
    }
    // The field just declared holds only values that pass `ok`; `why` says what a good
    // value is ("a mass must be positive").
    template <class F>
    Reflect& check(F ok, std::string why) {
        using V = typename CheckArg<F>::type;
        FieldInfo& f = lastField("check");
        const auto* get = std::any_cast<std::function<const V&(const Component&)>>(&last_);
        if (!get) throw std::logic_error(info_.name + "." + f.name + ": the check takes another type than the field");
        f.read = [read = f.read, get = *get, ok, why](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            read(c, j, ctx);
            if (!ok(get(c))) ctx.fail(j.dump() + " is refused: " + why);
        };
        return *this;
    }
    // An enum written by name (or by index) in scene data.
    template <class E>
    Reflect& enumField(const char* name, E T::*member, std::vector<std::string> names) {
        auto shared = std::make_shared<std::vector<std::string>>(std::move(names));
        info_.fields.push_back(FieldInfo{
            name,
            [member, shared](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                static_cast<T&>(c).*member = static_cast<E>(readEnum(j, *shared, ctx));
            },
            [member, shared](const Component& c) -> nlohmann::json {
                int v = static_cast<int>(static_cast<const T&>(c).*member);
                if (v >= 0 && v < static_cast<int>(shared->size())) return (*shared)[v];
                return v;
            }});
        last_.reset();
        return *this;
    }
    Reflect& hook(const char* name, Hook T::*member) { return field(name, member); }
    // What the component is doing now, for the dump (a body's velocity, an animator's
    // states): `get` takes the component and returns JSON.
    template <class F>
    Reflect& state(const char* name, F get) {
        info_.states.push_back(
            StateInfo{name, [get](const Component& c) -> nlohmann::json { return get(static_cast<const T&>(c)); }});
        return *this;
    }
    // A string naming an asset of `kind`; an empty name means none. A name that the
    // kind's check cannot find fails the load.
    Reflect& assetField(const char* name, std::string T::*member, std::string kind) {
        info_.fields.push_back(FieldInfo{
            name,
            [member, kind](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                std::string v;
                if (!j.is_null()) FieldCodec<std::string>::read(j, v, ctx);
                std::string error;
                if (!v.empty() && !checkAsset(kind, v, error)) ctx.fail(error.empty() ? "no " + kind + " '" + v + "'" : error);
                static_cast<T&>(c).*member = std::move(v);
            },
            [member](const Component& c) { return FieldCodec<std::string>::write(static_cast<const T&>(c).*member); }});
        last_.reset();
        return *this;
    }

    Reflect& op(const char* name, void (T::*method)()) {
        info_.ops.push_back(OpInfo{name, ArgKind::None, nullptr, [method](Object& o, const Arg&) {
                                       (static_cast<T&>(o).*method)();
                                   }});
        return *this;
    }
    template <class A>
    Reflect& op(const char* name, void (T::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        info_.ops.push_back(OpInfo{name, ArgTraits<Plain>::kind, ArgTraits<Plain>::finder(),
                                   [method](Object& o, const Arg& a) {
                                       (static_cast<T&>(o).*method)(ArgTraits<Plain>::get(a));
                                   }});
        return *this;
    }
    // Fields and operations of a registered base class.
    template <class B>
    Reflect& base();

private:
    FieldInfo& lastField(const char* what) {
        if (info_.fields.empty()) throw std::logic_error(info_.name + ": " + what + " follows the field it is for");
        return info_.fields.back();
    }

    TypeInfo& info_;
    std::any last_; // how to read the field declared last, for its checks
};

class Registry {
public:
    static Registry& instance();

    template <class T>
    void add(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        if (has(name)) return; // registering twice is harmless
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->add = [](SceneObject& o) -> Component* { return o.addComponent<T>(); };
        info->find = [](SceneObject& o) -> Component* { return o.getComponent<T>(); };
        Reflect<T> r(*info);
        if constexpr (requires { T::reflect(r); }) T::reflect(r);
        byType_[info->type] = info.get();
        types_[name] = std::move(info);
    }

    bool has(const std::string& name) const { return types_.count(name) != 0; }

    // A name that reference fields may ask for as "@name" (engine/core/Bindings.h),
    // declared by the subsystem that binds it.
    void declareBinding(const std::string& name) { bindingNames_.insert(name); }
    bool hasBinding(std::string_view name) const { return bindingNames_.find(name) != bindingNames_.end(); }
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(const std::type_index& t) const;
    const TypeInfo* typeOf(const Component& c) const { return find(std::type_index(typeid(c))); }
    // "SceneObject": the operations every object offers (SetActive).
    const TypeInfo& objectType() const { return objectType_; }
    std::vector<std::string> names() const;

private:
    Registry();
    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::set<std::string, std::less<>> bindingNames_;
    TypeInfo objectType_;
};

template <class T>
template <class B>
Reflect<T>& Reflect<T>::base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* b = Registry::instance().find(std::type_index(typeid(B)));
    if (!b) throw std::logic_error("base class registered after " + info_.name);
    for (const FieldInfo& f : b->fields) info_.fields.push_back(f);
    for (const OpInfo& o : b->ops) info_.ops.push_back(o);
    for (const StateInfo& s : b->states) info_.states.push_back(s);
    last_.reset();
    return *this;
}

template <class T>
void FieldCodec<Handle<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>>::read(
    const nlohmann::json& j, Handle<T>& v, LoadContext& ctx) {
    SceneObject* o = readObjectRef(j, ctx);
    if (!o) {
        v = nullptr;
        return;
    }
    T* t = o->getComponent<T>();
    if (!t && !ctx.lenient(j)) ctx.fail("object '" + o->path() + "' has no component of the referenced type");
    v = t;
}

template <class T>
std::function<Component*(SceneObject&)> ArgTraits<T*>::finder() {
    return [](SceneObject& o) -> Component* { return o.getComponent<T>(); };
}

// The engine's own components.
void registerCore(Registry& r);

} // namespace eng
