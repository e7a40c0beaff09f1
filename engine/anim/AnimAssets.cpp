/*
 * Turns asset names into parsed clips, controllers and cutscenes, keeping each result so that
 * later requests share one object. A lookup tries the parsed cache, then has readDoc fetch the
 * JSON from memory or disk, then runs the type's parser; only a success is stored. Controllers and
 * cutscenes resolve their clips through a callback into clip(), so they fill and share the same
 * clip cache.
 */
#include "engine/anim/AnimAssets.h"

#include <fstream>
#include <sstream>

#include "engine/anim/Cutscene.h"

namespace eng {

using nlohmann::json;

namespace {
// Indexed by Kind, so the order here must match the enum's.
const char* const kFolders[3] = {"animation/clips", "animation/controllers", "cutscenes"};

// Refuses an empty name, either kind of slash and any "..", so "walk" passes while "../walk" and
// "a..b" do not.
bool plainName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos &&
           n.find("..") == std::string::npos;
}
} // namespace

AnimAssets* AnimAssets::get() {
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    if (AnimAssets* a = rt->service<AnimAssets>()) return a;
    return rt->addService(std::make_unique<AnimAssets>(rt->assetsDir()));
}

void AnimAssets::addClipSource(const std::string& name, std::string text) {
    sources_[kClip][name] = std::move(text);
    // Forgetting the parsed clip makes the next clip() call read the new text. Controllers and
    // cutscenes parsed earlier stay cached, and holders of the old clip keep it alive through
    // their shared_ptr.
    clips_.erase(name);
}
void AnimAssets::addControllerSource(const std::string& name, std::string text) {
    sources_[kController][name] = std::move(text);
    controllers_.erase(name);
}
void AnimAssets::addCutsceneSource(const std::string& name, std::string text) {
    sources_[kCutscene][name] = std::move(text);
    cutscenes_.erase(name);
}

// Sets file before anything can fail, because callers also put it in front of parser errors:
// controller "Hero" gives "animation/controllers/Hero.json".
bool AnimAssets::readDoc(Kind kind, const std::string& name, json& doc, std::string& file, std::string& error) {
    file = std::string(kFolders[kind]) + "/" + name + ".json";
    std::string text;
    auto src = sources_[kind].find(name);
    // Text held in memory wins over the disk and skips the name check, since no path is opened for
    // it.
    if (src != sources_[kind].end()) {
        text = src->second;
    } else {
        // Asset names come from scene data: keep them to plain names inside the folder.
        if (!plainName(name)) {
            error = "bad asset name '" + name + "'";
            return false;
        }
        std::ifstream in(assetsDir_ + "/" + file, std::ios::binary);
        if (!in) {
            error = file + ": no such asset";
            return false;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = file + ": malformed JSON";
        return false;
    }
    return true;
}

std::shared_ptr<const AnimationClip> AnimAssets::clip(const std::string& name, std::string& error) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    json doc;
    std::string file;
    if (!readDoc(kClip, name, doc, file, error)) return nullptr;
    std::string why;
    auto c = AnimationClip::parse(name, doc, why);
    if (!c) {
        error = file + ": " + why;
        return nullptr;
    }
    clips_[name] = c;
    return c;
}

std::shared_ptr<const AnimatorController> AnimAssets::controller(const std::string& name, std::string& error) {
    auto it = controllers_.find(name);
    if (it != controllers_.end()) return it->second;
    json doc;
    std::string file;
    if (!readDoc(kController, name, doc, file, error)) return nullptr;
    std::string why;
    // A clip loaded during this parse stays in clips_ even if the controller itself then fails.
    auto c = AnimatorController::parse(
        name, doc, [this](const std::string& n, std::string& e) { return clip(n, e); }, why);
    if (!c) {
        error = file + ": " + why;
        return nullptr;
    }
    controllers_[name] = c;
    return c;
}

std::shared_ptr<const CutsceneAsset> AnimAssets::cutscene(const std::string& name, std::string& error) {
    auto it = cutscenes_.find(name);
    if (it != cutscenes_.end()) return it->second;
    json doc;
    std::string file;
    if (!readDoc(kCutscene, name, doc, file, error)) return nullptr;
    std::string why;
    auto c = CutsceneAsset::parse(
        name, doc, [this](const std::string& n, std::string& e) { return clip(n, e); }, why);
    if (!c) {
        error = file + ": " + why;
        return nullptr;
    }
    cutscenes_[name] = c;
    return c;
}

} // namespace eng
