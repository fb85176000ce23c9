// The include directions between the source folders: written once, in the
// table "Include directions" of docs/design.md, and checked here against every
// source file, so a header that reaches the wrong way fails the build's tests.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSourceRoot = fs::path(GRIMHOLD_TEST_FIXTURES).parent_path().parent_path();

// Folder -> the folders its files may include; "*" allows every folder.
using Rules = std::map<std::string, std::set<std::string>>;

// Reads the table that follows the heading "### Include directions": rows of
// `| `folder/` | `a/` `b/` ... |`, or "every folder" in the second cell.
Rules ReadRules(const std::string& markdown) {
    Rules rules;
    std::istringstream in(markdown);
    bool inside = false;
    const std::regex row(R"(^\|\s*`([a-z_]+)/`\s*\|(.*)\|\s*$)");
    const std::regex folder("`([a-z_]+)/`");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("### ", 0) == 0) {
            if (inside) break;
            inside = line == "### Include directions";
            continue;
        }
        std::smatch m;
        if (!inside || !std::regex_match(line, m, row)) continue;
        std::set<std::string>& allowed = rules[m[1].str()];
        const std::string cell = m[2].str();
        if (cell.find("every folder") != std::string::npos) allowed.insert("*");
        for (std::sregex_iterator it(cell.begin(), cell.end(), folder), end; it != end; ++it)
            allowed.insert((*it)[1].str());
    }
    return rules;
}

// "file:line includes folder/..." for every include that breaks the rules.
std::vector<std::string> Violations(const fs::path& root, const Rules& rules) {
    std::vector<std::string> found;
    const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
    for (const auto& [from, allowed] : rules) {
        if (allowed.contains("*") || !fs::is_directory(root / from)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / from)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string to = m[1].str();
                // Only the project's own folders count (a library's headers are not ours).
                if (!rules.contains(to) || allowed.contains(to)) continue;
                found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number) +
                                " includes " + to + "/");
            }
        }
    }
    return found;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(IncludeLayers, TheDesignNotesNameTheDirectionsOfEveryFolder) {
    const Rules rules = ReadRules(ReadFile(kSourceRoot / "docs" / "design.md"));
    for (const char* folder :
         {"engine", "platform", "core", "gameplay", "frontend", "modes", "services", "app"})
        EXPECT_TRUE(rules.contains(folder)) << folder;
    // The two fixed ones: the layers below the game know nothing of it, and a
    // mission knows nothing of the screens around it.
    EXPECT_EQ(rules.at("engine"), (std::set<std::string>{"engine"}));
    EXPECT_EQ(rules.at("platform"), (std::set<std::string>{"engine", "platform"}));
    EXPECT_FALSE(rules.at("gameplay").contains("frontend"));
    EXPECT_FALSE(rules.at("gameplay").contains("modes"));
}

TEST(IncludeLayers, NoSourceFileIncludesAgainstThem) {
    const Rules rules = ReadRules(ReadFile(kSourceRoot / "docs" / "design.md"));
    ASSERT_FALSE(rules.empty());
    for (const std::string& v : Violations(kSourceRoot, rules)) ADD_FAILURE() << v;
}

TEST(IncludeLayers, AnIncludeTheWrongWayIsFound) {
    test_support::TempDir root("grimhold-layers");
    root.Write("engine/object/Thing.h", "#pragma once\n#include \"engine/math/Vector3.h\"\n");
    root.Write("engine/ui/Bad.cpp", "#include <vector>\n\n  #  include \"core/Link_Script.h\"\n");
    root.Write("gameplay/Driver.cpp",
               "#include \"core/Link_Script.h\"\n#include \"frontend/MAINMENU_Script.h\"\n");
    root.Write("app/main.cpp", "#include \"gameplay/Driver.h\"\n#include \"nlohmann/json.hpp\"\n");
    const Rules rules = ReadRules(
        "### Include directions\n\n| folder | may include |\n|---|---|\n"
        "| `engine/` | `engine/` |\n| `core/` | `engine/` `core/` |\n"
        "| `gameplay/` | `engine/` `core/` `gameplay/` |\n| `frontend/` | `frontend/` |\n"
        "| `app/` | every folder |\n\n### Next\n| `nlohmann/` | `engine/` |\n");
    EXPECT_FALSE(rules.contains("nlohmann")) << "the table ends at the next heading";
    EXPECT_EQ(Violations(root.path(), rules),
              (std::vector<std::string>{"engine/ui/Bad.cpp:3 includes core/",
                                        "gameplay/Driver.cpp:2 includes frontend/"}));
}

}  // namespace
