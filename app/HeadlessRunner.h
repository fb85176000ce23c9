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
    std::filesystem::path sceneDir;  // empty: assets/Scenes
    std::filesystem::path cloudDir;  // the saved games' folder; empty: <dataDir>/cloud
};

class HeadlessRunner {
public:
    // Every frame is this long, so runs repeat exactly (1/64 s is binary-exact).
    static constexpr float kFrameTime = 1.0f / 64.0f;

    // 0 on success, 1 when an expectation of the script failed, 2 for a bad script.
    static int Run(const RunOptions& options);
};
