#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Runs the game without a window on a fixed clock.
struct RunOptions {
    std::filesystem::path dataDir;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::filesystem::path script;
    std::string bootScene = "Boot";
    std::filesystem::path contentDir;  // resources, scenes and settings (see ContentLocation)
    std::filesystem::path config;      // the settings file; empty: the content's settings.json
    std::filesystem::path sceneDir;    // empty: the content's scenes
    std::filesystem::path cloudDir;    // the saved games' folder; empty: <dataDir>/cloud
    std::optional<uint64_t> seed;      // the random source's seed; none: the engine's fixed default
};

class HeadlessRunner {
  public:
    // Every frame is this long, so runs repeat exactly (1/64 s is binary-exact).
    static constexpr float kFrameTime = 1.0f / 64.0f;

    // Exit codes: 0 success, 1 an expectation of the script failed, 2 a bad script or
    // option, 3 the game could not save (the player's store cannot be opened for
    // reading and writing, or a save of the run failed, or the final one did).
    static constexpr int kCouldNotSave = 3;
    static int Run(const RunOptions& options);
};
