/*
 * Builds the stored templates and loads the scenes found on disk, failing on a missing result or
 * on an error line logged meanwhile. The names are gathered from the asset folders at run time, so
 * new content is covered without a change here. Each item gets its own Runtime and LogCapture,
 * which keeps one item's objects and errors from counting against the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"
#include "engine/scene/SceneManager.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Stored templates live in folders named "<n>_<Name>_Prefab" under Resources.
std::vector<std::string> TemplatePaths() {
    std::vector<std::string> paths;
    fs::path root = fs::path(GRIMHOLD_ASSETS_DIR) / "Resources";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path rel = fs::relative(entry.path(), root);
        bool inPrefabFolder = false;
        // A matching folder at any depth is enough. The suffix has 7 characters, so the size check
        // asks for at least one more in front of it.
        for (const auto& part : rel.parent_path())
            if (part.string().size() > 7 && part.string().ends_with("_Prefab")) inPrefabFolder = true;
        // The path is relative to Resources and loses its extension: "3_Box_Prefab/Box.json" is
        // kept as "3_Box_Prefab/Box".
        if (inPrefabFolder) paths.push_back((rel.parent_path() / rel.stem()).generic_string());
    }
    return paths;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(GRIMHOLD_ASSETS_DIR) / "Scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

}  // namespace

// Broken content never lands: every template and scene builds without a load error.
TEST(Assets, EveryTemplateBuildsWithoutErrors) {
    for (const std::string& path : TemplatePaths()) {
        Runtime rt;
        LogCapture log;
        GameObject* go = Templates::Instantiate(path);
        EXPECT_NE(go, nullptr) << path;
        for (const LogLine& line : log.Lines())
            EXPECT_NE(line.level, LogLevel::Error) << path << ": " << line.text;
    }
}

TEST(Assets, EverySceneLoadsWithoutErrors) {
    std::vector<std::string> names = SceneNames();
    // With no scenes found, the loop below would pass without checking anything.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        Runtime rt;
        LogCapture log;
        EXPECT_TRUE(SceneManager::Current().LoadScene(name)) << name;
        for (const LogLine& line : log.Lines())
            EXPECT_NE(line.level, LogLevel::Error) << name << ": " << line.text;
    }
}
