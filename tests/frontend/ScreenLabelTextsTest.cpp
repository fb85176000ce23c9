// The labels a player reads on the options screen, its pop-ups, the tutorial
// pages and the missions screen come from the language files: every one names
// a text that every language slot holds, and none is left in written English.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(GRIMHOLD_ASSETS_DIR) / "Resources";
const char* const kLanguages[] = {"en", "kr", "jp", "zhhans", "zhhant", "pt", "es", "id",
                                  "fr", "de", "it", "ru",     "th",     "tr", "vi"};

nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

std::map<int, std::string> Language(const std::string& code) {
    std::map<int, std::string> texts;
    for (const auto& row : Read(kResources / "111_LanguageFile" / code / "TextData.json"))
        texts[row.at("IDX").get<int>()] = row.at("Text").get<std::string>();
    return texts;
}

struct Label {
    std::string path;
    std::string written;
    int index = -1;  // -1: no LANGUAGE_Script
};

void Collect(const nlohmann::json& node, const std::string& parent, std::vector<Label>& out) {
    const std::string path = parent + "/" + node.value("name", std::string());
    bool label = false;
    std::string written;
    int index = -1;
    if (node.contains("components"))
        for (const auto& c : node.at("components")) {
            if (c.value("type", "") == "Text") {
                label = true;
                written = c.value("text", std::string());
            }
            if (c.value("type", "") == "LANGUAGE_Script") index = c.value("Text_Index", -1);
        }
    if (label) out.push_back({path, written, index});
    if (node.contains("children"))
        for (const auto& child : node.at("children")) Collect(child, path, out);
}

}  // namespace

TEST(ScreenLabelTexts, EveryReadableLabelIsInEveryLanguage) {
    // Signs, names and numbers that read the same in every language.
    const std::set<std::string> kept = {"", "X", "<", ">", "---", "HD", "qHD", "nHD", "30 FPS", "60 FPS"};
    std::vector<std::map<int, std::string>> languages;
    for (const char* code : kLanguages) languages.push_back(Language(code));
    int localised = 0;
    for (const char* name : {"Option_UI_Panel", "Tutorial_UI_Panel", "Quest_UI_Panel", "Quest_List_Item"}) {
        SCOPED_TRACE(name);
        std::vector<Label> labels;
        Collect(Read(kResources / "0_MainMenu_Prefab" / (std::string(name) + ".json")), "", labels);
        ASSERT_FALSE(labels.empty());
        for (const Label& label : labels) {
            SCOPED_TRACE(label.path);
            if (label.index < 0) {
                // The language list names each language as it is; the rest must be localised.
                const bool language_row = label.path.find("/Language_List_Item (") != std::string::npos;
                EXPECT_TRUE(language_row || kept.count(label.written))
                    << "\"" << label.written << "\" is not localised";
                continue;
            }
            ++localised;
            for (size_t slot = 0; slot < languages.size(); ++slot) {
                auto found = languages[slot].find(label.index);
                ASSERT_NE(found, languages[slot].end()) << kLanguages[slot] << " lacks " << label.index;
                EXPECT_FALSE(found->second.empty()) << kLanguages[slot] << " " << label.index;
            }
        }
    }
    EXPECT_GE(localised, 40);
}
