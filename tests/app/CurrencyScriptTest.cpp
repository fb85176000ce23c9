// The player's currencies through the menu's shops, played from a script: a
// gold pack bought in the currency shop, a free-gold advert watched from the
// top bar and two level-up package steps claimed, with the stored gold after
// each exactly the pack, the ladder's first step and the steps' rewards.

#include <gtest/gtest.h>

#include <string>

#include "InProcessGame.h"
#include "core/Link_Script.h"
#include "frontend/FIRST_Script.h"

namespace {

class CurrencyScript : public apptest::InProcessGame {
  protected:
    // A player past the intro, the first-start screens and the tutorial: the
    // boot scene goes straight to the menu.
    CurrencyScript() { Boot_Returning_Player(false); }

    void Returning_Player_In_Menu() {
        std::string message;
        // The day's attendance greets the player first.
        ASSERT_EQ(Run_Script("wait until menu MAIN_MENU 10\nexpect panel Attend_UI_Panel\npress OK_Button\n"
                             "wait until menu MAIN_MENU 2\n",
                             message),
                  ScriptRunner::Outcome::Passed)
            << message;
    }
};

TEST_F(CurrencyScript, AGoldPackAFreeGoldAdvertAndTwoLevelUpStepsAddUpExactly) {
    Returning_Player_In_Menu();
    // Known balances: level 5 unlocks package 1's steps at levels 2 and 4
    // (50 and 60 gold), not the one at 6; the first purchase is behind the player.
    Link_Script* hub = Link_Script::i();
    hub->User_Gold = 0;
    hub->User_Coin = 0;
    hub->User_Level = 5;
    hub->AD_Count = 0;
    hub->RemoveAdCheck = 0;
    hub->First_InApp_Check_Save();
    hub->Player_Data_Save();

    std::string message;
    const std::string script =
        // Gold row 0 of the shop: 300 gold.
        "press Gold_Button\n"
        "expect panel Shop_UI_Panel\n"
        "press Gold_Buy_Button_0\n"
        "wait 2\n"
        "expect text Complete_Note_Text Gold x300 received!\n"
        "expect pref User_Gold int:300\n"
        "press Complete_OK_Button\n"
        "press Back_Button\n"
        // The day's first free-gold advert pays 10.
        "press AD_Continue_Free_Button\n"
        "expect panel AD_Free_Gold_Watch_Panel\n"
        "press AD_View_Button\n"
        "wait 12\n"
        "expect text AD_Complete_Reword_Text x10\n"
        "expect pref User_Gold int:310\n"
        "expect pref AD_COUNT int:1\n"
        "press Reward_Panel_OK_Button\n"
        "press Exit_Button\n"
        // Each unlocked step pays once; the locked one cannot be pressed.
        "press LevelUP_Package_Button\n"
        "expect panel LevelUp_Package_UI_Panel\n"
        "press Reward_Button\n"
        "expect pref User_Gold int:360\n"
        "press Reward_Button\n"
        "expect pref User_Gold int:420\n"
        "expect pref LevelUp_Package_1_Get_Check_300101 int:1\n"
        "expect pref LevelUp_Package_1_Get_Check_300102 int:1\n"
        "expect pref LevelUp_Package_1_Get_Check_300103 int:0\n"
        "press Back_Button\n"
        "wait until menu MAIN_MENU 2\n"
        "expect pref User_Gold int:420\n"
        "expect pref User_Coin int:0\n";
    ASSERT_EQ(Run_Script(script, message), ScriptRunner::Outcome::Passed) << message;
}

}  // namespace
