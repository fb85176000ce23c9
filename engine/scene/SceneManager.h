#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/FrameSystem.h"

namespace engine {

// Progress of an asynchronous scene load. Progress climbs from 0 to 0.9 while
// the scene loads and waits there while activation is held; activation takes
// it to 1 and isDone.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }

  private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
};

// Scenes are JSON files in assets/Scenes: {"name": "...", "objects": [nodes]},
// the nodes in the template format. Loading a scene destroys every object that
// is not persistent, then builds the scene's objects.
class SceneManager : public FrameSystem {
  public:
    static SceneManager& Current();

    int Order() const override { return 1000; }
    void EndFrame(float dt) override;

    void SetSceneDirectory(std::filesystem::path dir) { dir_ = std::move(dir); }
    const std::filesystem::path& SceneDirectory() const { return dir_; }
    bool Exists(std::string_view name) const;

    // Loads at the end of the current frame, or at once between frames. Asked
    // from inside a hook, a template build or another scene's activation between
    // frames, it waits for the end of the next frame: a scene change destroys
    // objects, and never under the code that asked for it.
    // False (logged) for a scene that does not exist.
    bool LoadScene(std::string_view name);
    // nullptr (logged) for a scene that does not exist.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    const std::string& activeSceneName() const { return active_; }
    // Progress added per frame while a scene loads.
    void SetLoadStep(float step) { loadStep_ = step; }

    // Called after every activation with the new scene's name.
    using LoadedCallback = std::function<void(const std::string&)>;
    int AddLoadedListener(LoadedCallback callback);
    void RemoveLoadedListener(int id);

  private:
    bool Activate(const std::string& name);
    std::filesystem::path FileOf(std::string_view name) const;

    std::filesystem::path dir_ = std::filesystem::path(GRIMHOLD_ASSETS_DIR) / "Scenes";
    std::string active_;
    std::vector<std::shared_ptr<AsyncOperation>> loading_;
    std::string pendingSync_;
    bool activating_ = false;
    float loadStep_ = 0.3f;
    std::vector<std::pair<int, LoadedCallback>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
