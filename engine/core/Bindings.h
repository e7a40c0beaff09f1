#pragma once
// References that scene data leaves open by name, to be bound at run time. A field
// that holds an object or a component reference, alone or in a list, may be written
//
//   "@player"              the object bound to "player" in the field's scene
//   "@player/Armature/Hand" the object at that path below it
//
// (a component reference takes its component from that object). The subsystem that
// owns a name declares it (Registry::declareBinding) and binds it (Scene::bindings()
// .bind); an undeclared name fails the load like an unknown object. Until the name is
// bound the field reads null. Each time it is bound to another object, every field of
// the scene that asked for it is set again from its authored value: its other entries
// point where they did at load, the bound ones at the new object (null where the new
// object lacks the child or the component). A field asking for a name is so taken
// afresh from scene data on each binding.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"

namespace eng {

class Component;
class SceneObject;
struct LoadContext;

// "@name/below": true with the two parts; false for an ordinary path.
bool splitBoundPath(std::string_view path, std::string_view& name, std::string_view& below);
bool isBoundPath(const nlohmann::json& j);

class SceneBindings {
public:
    // Points every field that asks for `name` at `target` (nullptr: they read null).
    // Binding the object already bound changes nothing.
    void bind(const std::string& name, SceneObject* target);
    SceneObject* bound(std::string_view name) const;
    // Fields of live components that ask for some name.
    size_t fieldCount() const;

    // ---- for the scene loader, while it reads one field ----
    // Whether the field's value names a binding anywhere; only such fields are kept.
    static bool mentionsBinding(const nlohmann::json& value);
    void beginField(bool tracked);
    // The object a bound path names now (nullptr while unbound); fails the load for an
    // undeclared name.
    SceneObject* resolve(const std::string& path, LoadContext& ctx);
    // An ordinary reference of the field, kept so the field can be read again.
    void noteReference(const std::string& path, SceneObject* o);
    // Keeps the field when it asked for a name.
    void endField(Component& c, const std::string& type, const std::string& field, const nlohmann::json& value,
                  const LoadContext& ctx);
    // True while a kept field is read again: a reference that is gone reads null.
    bool replaying() const { return replaying_; }

    // A copy of a live object: the fields of `from` (kept by `source`) that ask for a
    // name ask for it in `to` too, their other references passed through `intoCopy`
    // (what was inside the original is inside the copy), and are read at once against
    // this scene's bindings.
    void copyFields(const SceneBindings& source, const Component& from, Component& to,
                    const std::function<SceneObject*(SceneObject*)>& intoCopy);

private:
    using Refs = std::vector<std::pair<std::string, Handle<SceneObject>>>;
    struct Field {
        Handle<Component> component;
        std::string type, field; // registry names, looked up again when read
        nlohmann::json value;    // as authored
        std::string file, objectPath;
        std::vector<std::string> names; // the names it asks for
        Refs refs;                      // its ordinary references as loaded
    };
    void replay(Field& f);
    void prune();

    std::map<std::string, Handle<SceneObject>, std::less<>> targets_;
    std::vector<Field> fields_;
    size_t pruneAt_ = 64;
    // The field being read.
    bool tracking_ = false;
    bool replaying_ = false;
    std::vector<std::string> names_;
    Refs refs_;
};

} // namespace eng
