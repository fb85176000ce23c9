#include <cstdlib>
#include <iostream>
#include <string>

#include "app/HeadlessRunner.h"

namespace {

const char* kUsage =
    "usage: grimhold [--headless] [--data-dir DIR] [--frames N | --seconds S] [--script FILE]\n"
    "                [--cloud-dir DIR]\n"
    "  --headless      run without a window on a fixed clock (the only mode for now)\n"
    "  --data-dir DIR  where the player's data is kept (default: $XDG_DATA_HOME/grimhold,\n"
    "                  else ~/.local/share/grimhold)\n"
    "  --frames N      run N frames\n"
    "  --seconds S     run S seconds of game time\n"
    "  --script FILE   run a script of commands after the frames (see docs/design.md)\n"
    "  --cloud-dir DIR the folder that stands in for the cloud's saved games\n"
    "                  (default: \"cloud\" in the data directory); runs may share it\n"
    "  --scene-dir DIR, --boot-scene NAME\n"
    "                  start from another scene (content checks and tests)\n";

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "grimhold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "grimhold";
    return std::filesystem::current_path() / "grimhold-data";
}

bool ParseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        long v = std::stol(s, &used);
        if (used != s.size() || v < 0 || v > 100'000'000) return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

bool ParseSeconds(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && out >= 0 && out < 1e7;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << "grimhold: " << arg << " needs a value\n" << kUsage;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--headless") {
        } else if (arg == "--data-dir") {
            if (!value(v)) return 2;
            options.dataDir = v;
        } else if (arg == "--frames") {
            int n;
            if (!value(v)) return 2;
            if (!ParseInt(v, n)) {
                std::cerr << "grimhold: --frames needs a whole number, not '" << v << "'\n";
                return 2;
            }
            options.frames = n;
        } else if (arg == "--seconds") {
            double s;
            if (!value(v)) return 2;
            if (!ParseSeconds(v, s)) {
                std::cerr << "grimhold: --seconds needs a number of seconds, not '" << v << "'\n";
                return 2;
            }
            options.seconds = s;
        } else if (arg == "--scene-dir") {
            if (!value(v)) return 2;
            options.sceneDir = v;
        } else if (arg == "--boot-scene") {
            if (!value(v)) return 2;
            options.bootScene = v;
        } else if (arg == "--script") {
            if (!value(v)) return 2;
            options.script = v;
        } else if (arg == "--cloud-dir") {
            if (!value(v)) return 2;
            options.cloudDir = v;
        } else {
            std::cerr << "grimhold: unknown option '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    if (options.frames && options.seconds) {
        std::cerr << "grimhold: give --frames or --seconds, not both\n";
        return 2;
    }
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    return HeadlessRunner::Run(options);
}
