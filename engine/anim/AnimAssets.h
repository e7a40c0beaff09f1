#pragma once
// The animation and cutscene assets of one runtime, read on first use and kept for the
// run (a scene that reloads finds them parsed):
//   assets/animation/clips/NAME.json        clips
//   assets/animation/controllers/NAME.json  animator controllers
//   assets/cutscenes/NAME.json              cutscenes
// Tests serve asset text from memory with the add*Source calls. A missing or broken
// asset is not kept, so the error is reported every time something asks for it.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Runtime.h"

namespace eng {

class CutsceneAsset;

class AnimAssets : public Service {
public:
    explicit AnimAssets(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // The current runtime's, added to it on first use; null with no runtime.
    static AnimAssets* get();

    void addClipSource(const std::string& name, std::string json);
    void addControllerSource(const std::string& name, std::string json);
    void addCutsceneSource(const std::string& name, std::string json);

    // Null with `error` naming the file and the problem.
    std::shared_ptr<const AnimationClip> clip(const std::string& name, std::string& error);
    std::shared_ptr<const AnimatorController> controller(const std::string& name, std::string& error);
    std::shared_ptr<const CutsceneAsset> cutscene(const std::string& name, std::string& error);

private:
    enum Kind { kClip, kController, kCutscene };
    bool readDoc(Kind kind, const std::string& name, nlohmann::json& doc, std::string& file, std::string& error);

    std::string assetsDir_;
    std::unordered_map<std::string, std::string> sources_[3];
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::unordered_map<std::string, std::shared_ptr<const CutsceneAsset>> cutscenes_;
};

} // namespace eng
