#pragma once

#include <filesystem>

// Where the game finds what it ships with: its resources (templates, language
// files, sprite sheets, enciphered tables), its scenes and the build's
// settings, all in one folder found from the executable: "share/grimhold"
// beside the executable's folder. The build tree has the same layout as an
// installed game (build/app/grimhold with build/share/grimhold, or
// PREFIX/bin/grimhold with PREFIX/share/grimhold), so a moved or installed
// build keeps its content.
class ContentLocation {
  public:
    // The content folder of the executable at `executable`.
    static std::filesystem::path ForExecutable(const std::filesystem::path& executable);
    // The running executable (/proc/self/exe), else `argv0` made absolute.
    static std::filesystem::path RunningExecutable(const char* argv0);

    static std::filesystem::path Resources(const std::filesystem::path& content) {
        return content / "Resources";
    }
    static std::filesystem::path Scenes(const std::filesystem::path& content) { return content / "Scenes"; }
    static std::filesystem::path Settings(const std::filesystem::path& content) {
        return content / "settings.json";
    }
};
