// The nickname popup: what a typed name becomes, and when the popup closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "frontend/FrontendPhone.h"
#include "modes/Player_Name_Change.h"

namespace {

using engine::GameObject;

// Checks the cleaning of a typed name on its own first, through the static Clean_Name, and then
// the popup that applies it. The fixture loads the popup from its prefab at the main menu, with
// "Old" as the stored name and a callback that collects the answers. Each popup test types into
// Name_Field, sends button events and compares the hub's name, the answers and whether the popup
// can still be found.
TEST(PlayerNameClean, TypedNamesAreTrimmedStrippedAndCut) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The limit counts characters, not bytes: seventeen three-byte characters become sixteen, 51
    // bytes down to 48. In the markup row the opening tag takes 11 characters and X one, which
    // leaves four for "</co".
    const Case cases[] = {
        {"Rook", "Rook"},
        {"  Rook \t ", "Rook"},
        {"Ro\nok\x7f\x01", "Rook"},
        {"Ro\xc2\x85ok", "Rook"},                            // a control code past ASCII
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},  // 16 characters
        {
            "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80"
            "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80"
            "\xea\xb0\x80",
            "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80"
            "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0"
            "\x80"},                                   // by character
        {"Ro\xffok\xe0\x80", "Rook"},                  // broken UTF-8 dropped
        {"<color=red>X</color>", "<color=red>X</co"},  // kept as text, never as markup
        {" \t\n ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Player_Name_Change::Clean_Name(c.typed), c.kept) << c.typed;
}

class NicknamePopup : public ::testing::Test {
  protected:
    void SetUp() override {
        phone_.Menu();
        hub_ = Link_Script::i();
        hub_->Tutorial_Check.fill(1);
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        hub_->Player_Name = "Old";
        GameObject* go = hub_->Prefab_Load("6_PVP_Prefab/", "Player_Name_Change_Popup");
        ASSERT_NE(go, nullptr);
        popup_ = go->GetComponent<Player_Name_Change>();
        ASSERT_NE(popup_, nullptr);
        ASSERT_NE(popup_->Name_Field.Get(), nullptr);
        popup_->UI_Init([this](bool a) { answers_.push_back(a); });
    }
    // Looks the popup up by name because popup_ may no longer point to a live object once it has
    // closed.
    static bool Open() { return GameObject::Find("Player_Name_Change_Popup") != nullptr; }
    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    Link_Script* hub_ = nullptr;
    Player_Name_Change* popup_ = nullptr;
    std::vector<bool> answers_;
};

TEST_F(NicknamePopup, ANameThatCleansToNothingKeepsTheOldNameAndThePopup) {
    popup_->Name_Field.Get()->set_text("   \n ");
    popup_->Button_Up_Event("OK_Button");
    phone_.Step();
    EXPECT_EQ(hub_->Player_Name, "Old");
    EXPECT_TRUE(answers_.empty());
    EXPECT_TRUE(Open());
}

TEST_F(NicknamePopup, OkTakesTheCleanedNameAnswersFalseAndCloses) {
    phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step(2);
    EXPECT_TRUE(Open()) << "the back key does not close it";
    // Trimming has to come before the cut: "Night Wolf 12345" is exactly 16 characters, while
    // cutting first would spend two of them on the leading spaces.
    popup_->Name_Field.Get()->set_text("  Night Wolf 12345678  ");
    popup_->Button_Up_Event("Exit_Button");
    EXPECT_EQ(hub_->Player_Name, "Old");
    popup_->Button_Up_Event("OK_Button");
    // A second OK in the same frame must not add another answer.
    popup_->Button_Up_Event("OK_Button");
    phone_.Step();
    EXPECT_EQ(hub_->Player_Name, "Night Wolf 12345");
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_FALSE(Open());
}

}  // namespace
