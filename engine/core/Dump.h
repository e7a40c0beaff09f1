#pragma once
// The runtime's state as JSON: the runner's --dump file, and the object entries
// that copies of live objects are built from.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace eng {

// scene, frame, time, timeScale, volume, prefs, log, objects, plus every added section.
nlohmann::json dumpState(const Runtime& rt);
// A further top-level key of the dump, filled by a service that lives outside the
// engine (the game's analytics and ads). Adding a key again replaces its source.
void addDumpSection(const std::string& key, std::function<nlohmann::json()> source);
// One object: path, active, tag, position, rotation (Euler degrees), components.
nlohmann::json dumpObject(const SceneObject& o);
// Reflected fields of one component, references written as object paths, then what it
// is doing now (its reflected state: a body's velocity, an animator's states).
nlohmann::json dumpComponent(const Component& c);
// An object entry in scene-file form (with children), for copying the object.
nlohmann::json objectEntry(const SceneObject& o);

} // namespace eng
