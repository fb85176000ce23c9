#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text assets by path relative to the resource roots, without extension
// ("110_DataFile/encry_Weapon", "111_LanguageFile/en/TextData").
class TextAssets {
  public:
    // Search roots, first match wins. Defaults: the build's generated resources,
    // then the authored assets/Resources.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    static void ResetRoots();

    // The file an asset path names: the exact name, else with .json, .txt or .bytes.
    static std::optional<std::filesystem::path> Find(std::string_view path);
    // The asset's whole text; nothing when no such asset exists (an empty file is "").
    static std::optional<std::string> Load(std::string_view path);
};

// Restores the default roots when it goes out of scope (for tests).
class TextAssetRootsScope {
  public:
    explicit TextAssetRootsScope(std::vector<std::filesystem::path> roots) {
        TextAssets::SetRoots(std::move(roots));
    }
    ~TextAssetRootsScope() { TextAssets::ResetRoots(); }
};

}  // namespace engine
