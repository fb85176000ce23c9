#pragma once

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
};

class HeadlessRunner {
public:
    // Every frame is this long, so runs repeat exactly (1/64 s is binary-exact).
    static constexpr float kFrameTime = 1.0f / 64.0f;

    // 0 on success, 1 when an expectation of the script failed, 2 for bad input
    // (a bad script, missing or unusable settings, a missing boot scene).
    static int Run(const RunOptions& options);
};
