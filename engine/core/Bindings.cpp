/*
 * Remembers the component fields whose scene data names a binding and reads them again when that
 * name gets another target. Around the load of a field, beginField clears the notes, resolve and
 * noteReference collect the names and plain references it uses, and endField stores them with its
 * JSON value. bind then replays the stored fields that use the name through their type's own
 * reader. Components and objects are held by handle, so the store does not keep them alive.
 */
#include "engine/core/Bindings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace eng {

using nlohmann::json;

// "@hud/score" gives "hud" and "score"; "@hud" leaves below empty. Both results are views into
// path and must not outlive its text.
bool splitBoundPath(std::string_view path, std::string_view& name, std::string_view& below) {
    if (path.empty() || path.front() != '@') return false;
    path.remove_prefix(1);
    const size_t slash = path.find('/');
    name = path.substr(0, slash);
    below = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return true;
}

bool isBoundPath(const json& j) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    return !s.empty() && s.front() == '@';
}

namespace {
// References sit at most a few levels down (a list of hook calls and their arguments);
// a hostile file's deeper nesting is not walked.
constexpr int kMaxReferenceDepth = 8;

// Strings are tested at whatever depth they are reached; the limit stops the walk from entering a
// container at depth 8. For an object the loop visits the values, not the keys.
bool mentions(const json& value, int depth) {
    switch (value.type()) {
    case json::value_t::string: return isBoundPath(value);
    case json::value_t::array:
    case json::value_t::object:
        if (depth >= kMaxReferenceDepth) return false;
        for (const json& e : value)
            if (mentions(e, depth + 1)) return true;
        return false;
    default: return false;
    }
}
} // namespace

bool SceneBindings::mentionsBinding(const json& value) { return mentions(value, 0); }

SceneObject* SceneBindings::bound(std::string_view name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? nullptr : it->second.get();
}

size_t SceneBindings::fieldCount() const {
    // Fields of destroyed components stay stored until the next prune, so they are left out of the
    // count.
    return static_cast<size_t>(
        std::count_if(fields_.begin(), fields_.end(), [](const Field& f) { return static_cast<bool>(f.component); }));
}

void SceneBindings::bind(const std::string& name, SceneObject* target) {
    const Handle<SceneObject> h(target);
    auto it = targets_.find(name);
    // Binding the same target again replays nothing. A name bound for the first time goes on, even
    // with a null target.
    if (it != targets_.end() && it->second == h) return;
    // Stored before the replays, because they look the name up here.
    targets_[name] = h;
    prune();
    for (Field& f : fields_)
        if (std::find(f.names.begin(), f.names.end(), name) != f.names.end()) replay(f);
}

void SceneBindings::beginField(bool tracked) {
    tracking_ = tracked;
    names_.clear();
    refs_.clear();
}

SceneObject* SceneBindings::resolve(const std::string& path, LoadContext& ctx) {
    std::string_view name, below;
    splitBoundPath(path, name, below);
    if (!Registry::instance().hasBinding(name)) ctx.fail("unknown binding '@" + std::string(name) + "'");
    // Noted before the target is looked up, so a field loaded while the name is still unbound is
    // filled in once it is bound.
    if (tracking_ && std::find(names_.begin(), names_.end(), name) == names_.end()) names_.emplace_back(name);
    SceneObject* target = bound(name);
    if (!target || below.empty()) return target;
    SceneObject* o = target->find(below);
    if (!o)
        Log::info(ctx.file + ": " + ctx.objectPath + ": " + ctx.name + ": no '" + std::string(below) + "' below " +
                  target->path() + " for '" + path + "'");
    return o;
}

void SceneBindings::noteReference(const std::string& path, SceneObject* o) {
    // A replayed field already has its references stored, so nothing is noted then. A null object
    // is noted like the others.
    if (tracking_ && !replaying_) refs_.emplace_back(path, Handle<SceneObject>(o));
}

void SceneBindings::endField(Component& c, const std::string& type, const std::string& field, const json& value,
                             const LoadContext& ctx) {
    if (tracking_ && !names_.empty()) {
        // Pruning at a growing threshold spares a scan for each field: with 100 left the next
        // prune comes at 200, with 10 left at 64.
        if (fields_.size() >= pruneAt_) {
            prune();
            pruneAt_ = std::max<size_t>(64, fields_.size() * 2);
        }
        fields_.push_back(Field{&c, type, field, value, ctx.file, ctx.objectPath, std::move(names_), std::move(refs_)});
    }
    tracking_ = false;
    names_.clear();
    refs_.clear();
}

void SceneBindings::replay(Field& f) {
    Component* c = f.component.get();
    const TypeInfo* type = Registry::instance().find(f.type);
    const FieldInfo* info = type ? type->field(f.field) : nullptr;
    // The component may have been destroyed since the load; the field is then passed over quietly.
    if (!c || !info) return;
    const Refs& refs = f.refs;
    // Plain paths are answered from the objects noted at load, not searched again, so a later move
    // or rename does not change what they mean. A path that was not noted gives null.
    LoadContext ctx{f.file, f.objectPath, f.type + "." + f.field, [&refs](const std::string& p) -> SceneObject* {
                        for (const auto& [path, h] : refs)
                            if (path == p) return h.get();
                        return nullptr;
                    }};
    ctx.bindings = this;
    replaying_ = true;
    try {
        info->read(*c, f.value, ctx);
    } catch (const LoadError& e) {
        // Something the field needs is gone since the load: it keeps what it had.
        Log::error(std::string("cannot bind: ") + e.what());
    }
    replaying_ = false;
}

void SceneBindings::prune() {
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const Field& f) { return !f.component; }),
                  fields_.end());
}

void SceneBindings::copyFields(const SceneBindings& source, const Component& from, Component& to,
                               const std::function<SceneObject*(SceneObject*)>& intoCopy) {
    // Collected first, because source may be this very object, and adding to fields_ would then
    // upset the loop over it.
    std::vector<Field> copies;
    for (const Field& f : source.fields_)
        if (f.component.get() == &from) copies.push_back(f);
    for (Field& f : copies) {
        f.component = &to;
        f.objectPath = to.object().path();
        // Without intoCopy the references keep their objects. With it, the function is also handed
        // null for an object that is gone, and has to accept that.
        for (auto& ref : f.refs) ref.second = intoCopy ? intoCopy(ref.second.get()) : ref.second.get();
        fields_.push_back(std::move(f));
        // Replayed at once, so the copy's field is read with its own references and the names'
        // present targets.
        replay(fields_.back());
    }
}

} // namespace eng
