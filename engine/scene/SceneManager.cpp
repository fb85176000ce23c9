/*
 * Switches scenes by reading a JSON file, destroying the current scene's objects and building the
 * new ones. LoadScene activates at once when the world is at a safe point and no activation is
 * running; otherwise it leaves the name for EndFrame. LoadSceneAsync queues an operation that
 * EndFrame steps to 0.9 and then activates. Both paths end in Activate, which calls the loaded
 * listeners last.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"

namespace engine {
namespace {

// Marks an activation under way for as long as it runs, however it ends.
class ActivationScope {
  public:
    explicit ActivationScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~ActivationScope() { flag_ = false; }
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace

SceneManager& SceneManager::Current() {
    return Runtime::Current().Service<SceneManager>();
}

std::filesystem::path SceneManager::FileOf(std::string_view name) const {
    // Scene names are plain names; nothing may reach outside the scene folder.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return {};
    return dir_ / (std::string(name) + ".json");
}

bool SceneManager::Exists(std::string_view name) const {
    auto file = FileOf(name);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("scene not found: " + std::string(name));
        return false;
    }
    if (Runtime::Current().world().AtSafePoint() && !activating_) return Activate(std::string(name));
    // Only one name is held: a second request before EndFrame replaces the first.
    pendingSync_ = std::string(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("scene not found: " + std::string(name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    loading_.push_back(op);
    return op;
}

void SceneManager::EndFrame(float) {
    if (!pendingSync_.empty()) {
        std::string name;
        // Emptied before Activate, so a LoadScene made by an object or listener during it is kept
        // for the next EndFrame.
        name.swap(pendingSync_);
        Activate(name);
    }
    // One activation per frame; the others keep waiting.
    for (size_t i = 0; i < loading_.size(); ++i) {
        auto op = loading_[i];
        if (op->progress_ < 0.9f) {
            // With the default step of 0.3 this gives 0.3, 0.6 and 0.9 over three frames;
            // activation comes on the fourth at the earliest.
            op->progress_ = std::min(0.9f, op->progress_ + loadStep_);
            continue;
        }
        if (op->allowSceneActivation) {
            // Removed before Activate, whose listeners may append to loading_. The local op keeps
            // the operation alive, and the break ends the walk over the changed vector.
            loading_.erase(loading_.begin() + i);
            Activate(op->scene_);
            op->progress_ = 1.0f;
            op->done_ = true;
            break;
        }
    }
}

bool SceneManager::Activate(const std::string& name) {
    std::ifstream in(FileOf(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json scene;
    try {
        scene = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        Log::Error("scene " + name + ": malformed JSON: " + e.what());
        return false;
    }
    // Parsing is finished by here, so a malformed file returns above with the current scene's
    // objects untouched.
    World& world = Runtime::Current().world();
    ActivationScope activation(activating_);
    world.DestroySceneObjects();
    // A scene move is a moment the player expects the game to have kept what it
    // saved: make that survive a power cut, not only a killed process.
    Runtime::Current().prefs().Checkpoint();
    active_ = name;
    std::string source = "scene " + name;
    // Without an objects array the scene still becomes active, with nothing built, and the
    // listeners still run.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        Log::Error(source + ": expected {\"objects\": [...]}");
    } else {
        for (const auto& node : scene["objects"]) Templates::Build(node, source, nullptr);
    }
    Log::Debug("scene loaded: " + name);
    // A copy, so callbacks can add or remove listeners without invalidating this loop; one removed
    // meanwhile is still called this time.
    auto listeners = listeners_;
    for (auto& [id, callback] : listeners) callback(name);
    return true;
}

int SceneManager::AddLoadedListener(LoadedCallback callback) {
    listeners_.emplace_back(nextListener_, std::move(callback));
    return nextListener_++;
}

void SceneManager::RemoveLoadedListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; }),
        listeners_.end());
}

}  // namespace engine
