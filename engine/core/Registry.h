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
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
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

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(SceneObject&)> add; // nullptr for the object pseudo-type
    std::function<Component*(SceneObject&)> find;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(const std::string& n) const;
    // The operation of this name taking `arg`, or nullptr.
    const OpInfo* op(const std::string& n, ArgKind arg) const;
    bool hasOp(const std::string& n) const;
};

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
        return *this;
    }
    Reflect& hook(const char* name, Hook T::*member) { return field(name, member); }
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
    TypeInfo& info_;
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
