/*
 * Finds the shipped content from the executable's path by editing path text; on its own,
 * ForExecutable never checks that the folder exists.
 */
#include "app/ContentLocation.h"

#include <system_error>

std::filesystem::path ContentLocation::ForExecutable(const std::filesystem::path& executable) {
    // "/opt/g/bin/grimhold" drops two parts and becomes "/opt/g/share/grimhold".
    return (executable.parent_path().parent_path() / "share" / "grimhold").lexically_normal();
}

std::filesystem::path ContentLocation::RunningExecutable(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    std::filesystem::path given = argv0 ? argv0 : "";
    std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    return ec ? given : absolute;
}
