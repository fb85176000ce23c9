#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The shipped language files: every slot must answer every lookup the game makes, and a
// translated text must keep the placeholders its screen fills in, or the player sees a
// blank label or a raw "{0}".

namespace {

namespace fs = std::filesystem;

// Slot order of the language setting (slot 0 is English).
constexpr std::array<std::string_view, 15> kLanguageCodes = {
    "en", "kr", "jp", "zhhans", "zhhant", "pt", "es", "id", "fr", "de", "it", "ru", "th", "tr", "vi"};

// Every text index the screens look up by number or by a fixed rule (weapon, mission, gear and
// item indexes).
// clang-format off
constexpr int kNeededIndexes[] = {
    // shop, mode start panels, reward titles and purchase notes
    5, 11, 12, 13, 14, 37, 38, 39, 40, 41, 42, 43, 45, 71, 72, 107, 108, 109, 110, 120,
    // gear titles and notes (1000 + 10 x entry, 1001 + 10 x entry), items from entry 5
    1000, 1001, 1010, 1011, 1020, 1021, 1030, 1031, 1040, 1041, 1050, 1051, 1060, 1061, 1070, 1071,
    1080, 1081,
    // weapon unlock conditions (weapon index)
    10000, 11000, 12000, 12100, 13000, 13100, 13200, 13300, 14000, 14100, 15000, 15100, 15200,
    16000, 17000, 18000, 19002,
    // weapon descriptions (weapon index + 10000)
    20000, 21000, 22000, 22100, 23000, 23100, 23200, 23300, 24000, 24100, 25000, 25100, 25200,
    26000, 27000, 28000, 28001, 28002, 29002,
    // daily missions
    100000, 100001, 100002, 100003, 100004, 100005, 100006, 100007,
    // repeat missions
    110000, 110001, 110002, 110003, 110004, 110005, 110006, 110007, 110008, 110009, 110010, 110011,
    110012, 110013, 110014, 110015, 110016, 110017, 110018, 110019, 110020, 110021, 110022,
    // achievements
    120000, 120001, 120002, 120003, 120004, 120005, 120006, 120007, 120008, 120009, 120010, 120011,
    120012, 120013, 120014, 120015, 120016, 120017, 120018, 120019, 120020, 120021, 120022, 120023,
    120024, 120025, 120026, 120027, 120028, 120029, 120030, 120031, 120032, 120033, 120034, 120035,
    120036, 120037,
    // support reward and store notes
    500002, 500003, 500004, 500008, 500022, 500035,
    // survival defence, armoury and boss raid
    1000001, 1000002, 1000100, 1000110, 1000111, 1000112, 1000116, 1000117, 1000118, 1000119,
    1000120, 1000121, 1000122, 1000123, 1000124, 1000125, 1000126, 1000127, 1000128, 1000143,
    1000153, 1000154,
    // player versus player
    2000004, 2000007, 2000015,
    // Level-up package step notes (the package tables' row keys).
    300101, 300102, 300103, 300104, 300105, 300106, 300107, 300108,
    300201, 300202, 300203, 300204, 300205, 300206, 300207, 300208,
    300301, 300302, 300303, 300304, 300305, 300306, 300307, 300308, 300309, 300310, 300311,
    300401, 300402, 300403, 300404, 300405, 300406, 300407, 300408, 300409,
};
// clang-format on

// Texts the game uses as a format, filling in "{0}".
constexpr int kFormatIndexes[] = {5,       37,      39,      1001,    1011,    1021,    1031,
                                  1041,    12100,   14100,   500002,  1000100, 1000110, 1000111,
                                  1000112, 1000116, 1000117, 1000118, 1000126, 1000127, 1000128,
                                  1000143, 1000153, 1000154, 2000007, 2000015};

fs::path LanguageFilePath(std::string_view code) {
    return fs::path(GRIMHOLD_ASSETS_DIR) / "Resources" / "111_LanguageFile" / std::string(code) /
           "TextData.json";
}

// Reads one slot's file. Every structural fault goes to `faults`; the texts by index come
// back only when the file is well formed.
std::optional<std::map<int, std::string>> ReadLanguageFile(std::string_view code,
                                                           std::vector<std::string>& faults) {
    const fs::path path = LanguageFilePath(code);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        faults.push_back("missing " + path.string());
        return std::nullopt;
    }
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        faults.push_back(path.string() + " is not valid UTF-8 JSON");
        return std::nullopt;
    }
    if (!root.is_array() || root.empty()) {
        faults.push_back(path.string() + " must be a non-empty array");
        return std::nullopt;
    }
    std::map<int, std::string> texts;
    const std::size_t faultsBefore = faults.size();
    for (std::size_t row = 0; row < root.size(); ++row) {
        const nlohmann::json& entry = root[row];
        if (!entry.is_object() || !entry.contains("IDX") || !entry["IDX"].is_number_integer() ||
            !std::in_range<int>(entry["IDX"].get<long long>()) || !entry.contains("Text") ||
            !entry["Text"].is_string()) {
            faults.push_back(path.string() + " row " + std::to_string(row) +
                             " needs an integer \"IDX\" and a string \"Text\"");
            continue;
        }
        const int index = entry["IDX"].get<int>();
        if (!texts.emplace(index, entry["Text"].get<std::string>()).second) {
            faults.push_back(path.string() + " holds index " + std::to_string(index) + " twice");
        }
    }
    if (faults.size() != faultsBefore) return std::nullopt;
    return texts;
}

using Slots = std::map<std::string, std::map<int, std::string>>;

// All 15 slots by code, or nothing when any file is malformed (the first test names the fault).
std::optional<Slots> ReadAllSlots() {
    Slots slots;
    std::vector<std::string> faults;
    for (std::string_view code : kLanguageCodes) {
        if (auto texts = ReadLanguageFile(code, faults)) slots.emplace(std::string(code), std::move(*texts));
    }
    if (!faults.empty()) return std::nullopt;
    return slots;
}

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(LanguageFiles, EverySlotIsAWellFormedTableWithUniqueIndexes) {
    std::vector<std::string> faults;
    for (std::string_view code : kLanguageCodes) ReadLanguageFile(code, faults);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(LanguageFiles, AllSlotsHoldTheSameIndexes) {
    const auto slots = ReadAllSlots();
    ASSERT_TRUE(slots) << "a language file is malformed";
    const auto& english = slots->at("en");
    for (const auto& [code, texts] : *slots) {
        SCOPED_TRACE(code);
        for (const auto& [index, text] : english) EXPECT_TRUE(texts.contains(index)) << "lacks " << index;
        for (const auto& [index, text] : texts) EXPECT_TRUE(english.contains(index)) << "extra " << index;
    }
}

TEST(LanguageFiles, EveryIndexTheGameLooksUpIsInEverySlot) {
    const auto slots = ReadAllSlots();
    ASSERT_TRUE(slots) << "a language file is malformed";
    for (const auto& [code, texts] : *slots) {
        SCOPED_TRACE(code);
        for (int index : kNeededIndexes) EXPECT_TRUE(texts.contains(index)) << "lacks " << index;
    }
}

TEST(LanguageFiles, FormatTextsKeepTheirPlaceholdersInEverySlot) {
    const auto slots = ReadAllSlots();
    ASSERT_TRUE(slots) << "a language file is malformed";
    const auto& english = slots->at("en");
    for (int index : kFormatIndexes) {
        const auto it = english.find(index);
        ASSERT_NE(it, english.end()) << index;
        EXPECT_TRUE(Placeholders(it->second).contains("{0}")) << index << ": " << it->second;
    }
    for (const auto& [code, texts] : *slots) {
        SCOPED_TRACE(code);
        for (const auto& [index, text] : english) {
            const auto translated = texts.find(index);
            if (translated == texts.end()) continue;  // reported by AllSlotsHoldTheSameIndexes
            EXPECT_EQ(Placeholders(translated->second), Placeholders(text))
                << index << ": \"" << translated->second << "\" against \"" << text << "\"";
        }
    }
}

}  // namespace
