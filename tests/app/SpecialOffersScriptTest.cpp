// The special offers played through the built menu from a script: the special
// shop's first row bought with real presses on the laid-out panel, the note, the
// first-purchase package panel it brings, and the sold-out row that follows.

#include <gtest/gtest.h>

#include <string>

#include "InProcessGame.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"

namespace {

class SpecialOffersScript : public apptest::InProcessGame {
  protected:
    SpecialOffersScript() {
        Boot(true);
        // A returning player: past the first-start screens, the tutorials and today's attendance.
        Link_Script& hub = *Link_Script::i();
        hub.Agreement_Check = 1;
        hub.GDPR_Check = 1;
        hub.Tutorial_Check.fill(1);
        hub.Attend_Data_Check = false;
    }
};

TEST_F(SpecialOffersScript, TheFirstRowIsBoughtOnceAndBringsTheFirstPurchasePackage) {
    std::string message;
    const std::string to_menu =
        "wait 2\npress Skip\npress Skip\npress Skip\nwait 2\nwait until menu MAIN_MENU 10\n";
    ASSERT_EQ(Run_Script(to_menu, message), ScriptRunner::Outcome::Passed) << message;
    Link_Script& hub = *Link_Script::i();
    ASSERT_EQ(hub.First_InApp_Check_Load(), 0);
    const int gold = hub.User_Gold;
    const std::string script =
        "press Special_Shop_Button\n"
        "expect panel SPECIAL_SHOP_UI_Panel\n"
        "press 0\n"
        "wait 1\n"
        "expect text Complete_Note_Text " +
        hub.Text_Data(500022) + " " + hub.Text_Data(71) +
        "\n"
        "press Complete_OK_Button\n"
        "wait 0.5\n"
        "expect panel Package_UI_Panel\n"
        "key back\n"
        "wait 0.5\n"
        // The shop stays open behind the package panel, its first row now sold out.
        "expect panel SPECIAL_SHOP_UI_Panel\n"
        "expect object Sold_Out_Img_OJ\n"
        "press Exit_Button\n"
        "wait 0.5\n"
        "wait until menu MAIN_MENU 1\n";
    ASSERT_EQ(Run_Script(script, message), ScriptRunner::Outcome::Passed) << message;
    EXPECT_EQ(hub.User_Gold, gold + 2000);
    EXPECT_NE(INVENTORY_Script::W.at(hub.Special_Package_Weapon_Index).Lock_State, 0);
    EXPECT_EQ(hub.First_InApp_Check_Load(), 100);
}

}  // namespace
