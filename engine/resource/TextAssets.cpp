/*
 * Turns a relative asset path into a file on disk and reads it whole. Find refuses unsuitable
 * paths, then tries the path under each root in turn with a fixed set of extensions; Load reads
 * the file Find returns. The root list is one process-wide vector, filled with the defaults on
 * first use, so replacing it changes later lookups everywhere.
 */
#include "engine/resource/TextAssets.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::vector<std::filesystem::path> DefaultRoots() {
    return {std::filesystem::path(GRIMHOLD_GENERATED_DIR) / "Resources",
            std::filesystem::path(GRIMHOLD_ASSETS_DIR) / "Resources"};
}

std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots = DefaultRoots();
    return roots;
}

// Asset paths are relative and may not climb out of their root.
bool IsSafeRelative(std::string_view path) {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

void TextAssets::SetRoots(std::vector<std::filesystem::path> roots) {
    RootList() = std::move(roots);
}
const std::vector<std::filesystem::path>& TextAssets::Roots() {
    return RootList();
}
void TextAssets::ResetRoots() {
    RootList() = DefaultRoots();
}

std::optional<std::filesystem::path> TextAssets::Find(std::string_view path) {
    if (!IsSafeRelative(path)) return std::nullopt;
    static const char* const kExtensions[] = {"", ".json", ".txt", ".bytes"};
    // Roots are the outer loop, so a match in an earlier root, even .bytes, hides an exact name in
    // a later one.
    for (const auto& root : RootList()) {
        for (const char* ext : kExtensions) {
            std::filesystem::path candidate = root / (std::string(path) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> TextAssets::Load(std::string_view path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file sets failbit on out here, but str() still gives "", not nullopt.
    out << in.rdbuf();
    return out.str();
}

}  // namespace engine
