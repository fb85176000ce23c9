// Every language slot read on a real screen: the player-versus-player lobby's
// "points to the next tier" line is a format with "{0}"; in each of the fifteen
// slots it shows that language's text with the number filled in.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "InProcessGame.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/object/GameObject.h"
#include "frontend/Text_Format.h"
#include "modes/PVP_MAIN_UI_Script.h"

namespace {

// The order matters: the test uses a code's position here as the hub's Option_Language value, and
// the code itself as the language's folder name. "kr" at position 1, for example, means
// Option_Language 1 is checked against the text in the kr folder.
constexpr std::array<std::string_view, 15> kSlots = {"en", "kr", "jp", "zhhans", "zhhant", "pt", "es", "id",
                                                     "fr", "de", "it", "ru", "th", "tr", "vi"};
constexpr int kPointsToGo = 2000007;

// The text a shipped language file holds for an index.
std::string Shipped_Text(std::string_view code, int index) {
    // A file that cannot be opened leaves the stream empty, so the parse below throws and the test
    // fails there.
    std::ifstream in(std::filesystem::path(GRIMHOLD_ASSETS_DIR) / "Resources" / "111_LanguageFile" /
                     std::string(code) / "TextData.json");
    const nlohmann::json rows = nlohmann::json::parse(in);
    for (const auto& row : rows)
        if (row.at("IDX").get<int>() == index) return row.at("Text").get<std::string>();
    // An index with no row gives an empty string, which for English is stopped by the test's check
    // for "{0}".
    return {};
}

class LanguageSlots : public apptest::InProcessGame {
  protected:
    // The saves are written before the boot, so they are already there when the hub loads the
    // player's blocks.
    LanguageSlots() {
        SAVE_Script::SaveData("Area_1", 1);
        SAVE_Script::SaveData("Stage_1_15", 3);
        Boot_Returning_Player();
    }
};

TEST_F(LanguageSlots, EachSlotShowsItsOwnTextWithThePlaceholderFilled) {
    std::string message;
    ASSERT_EQ(Run_Script("wait 3\nwait until menu MAIN_MENU 10\n", message), ScriptRunner::Outcome::Passed)
        << message;
    Link_Script* hub = Link_Script::i();
    // Set after the boot so the load cannot overwrite them. The line shows what is still missing:
    // 1234 - 40 = 1194, expected below as "1,194".
    hub->User_Grade = 3;
    hub->User_Grade_Point = 40;
    hub->Grade_Require = 1234;
    const std::string english = Shipped_Text("en", kPointsToGo);
    ASSERT_NE(english.find("{0}"), std::string::npos);
    for (size_t slot = 0; slot < kSlots.size(); ++slot) {
        SCOPED_TRACE(std::string(kSlots[slot]));
        // The language is changed while the panel is closed, so each round opens the panel under
        // its own slot.
        hub->Option_Language = static_cast<int>(slot);
        ASSERT_EQ(Run_Script("press PVP_Button\nexpect panel PVP_Main_UI_Panel\n", message),
                  ScriptRunner::Outcome::Passed)
            << message;
        engine::GameObject* panel = engine::GameObject::Find("PVP_Main_UI_Panel");
        ASSERT_NE(panel, nullptr);
        const engine::Text* line = panel->GetComponent<PVP_MAIN_UI_Script>()->Grade_Stat_Text[2].Get();
        ASSERT_NE(line, nullptr);
        const std::string shipped = Shipped_Text(kSlots[slot], kPointsToGo);
        EXPECT_EQ(line->text(), Text_Format::With(shipped, "1,194"));
        EXPECT_EQ(line->text().find("{0}"), std::string::npos);
        // Slot 0 is English itself, so only the later slots must differ from it.
        if (slot > 0) EXPECT_NE(shipped, english) << "the slot carries English";
        // Back to the menu, where the next round presses PVP_Button again.
        ASSERT_EQ(Run_Script("press Exit_Button\nwait until menu MAIN_MENU 5\n", message),
                  ScriptRunner::Outcome::Passed)
            << message;
    }
}

}  // namespace
