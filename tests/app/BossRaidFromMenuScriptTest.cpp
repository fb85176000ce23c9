// A returning player opens the boss-raid lobby from the main menu, upgrades the
// drone, starts raid stage 1 and clears it by autoplay; what is kept afterwards
// is the upgrade's price taken and the first clear's reward paid.

#include <gtest/gtest.h>

#include <string>

#include "InProcessGame.h"
#include "app/ScriptRunner.h"
#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"

namespace {

class BossRaidFromMenu : public apptest::InProcessGame {
  protected:
    BossRaidFromMenu() {
        // Past the intro, with stage 10 of area 1 cleared: the raid is open.
        SAVE_Script::SaveData("Intro_View_Check", 1);
        SAVE_Script::SaveData(Link_Script::Area_Key(1), 1);
        SAVE_Script::SaveData(Link_Script::Stage_Key(1, 10), 3);
        Boot(true);
        Link_Script* hub = Link_Script::i();
        hub->Tutorial_Check.fill(1);
        hub->Attend_Data_Check = false;  // today's attendance already taken
        // A player this far has built up his armour and gun gear; with the starting
        // 100 HP the raid boss outlasts him.
        hub->User_Gear_Level[2] = 300;
        hub->User_Gear_Level[4] = 300;
        // Enough ammunition that no reload buys more with coin during the raid.
        for (int weapon : {hub->User_Weapon_Slot_1_Index, hub->User_Weapon_Slot_2_Index})
            INVENTORY_Script::W[weapon].Totoal_Bullet = 5000;
        hub->User_Coin = 5000;
        hub->User_Gold = 0;
        hub->BossRaid_Drone_Index = 1000;
        hub->BossRaid_Drone_Level = 1;
        hub->BossRaid_Ticket_Now_Count = ALLDATA::BOSS_RAID_TICKET_MAX;
        hub->BossRaid_Clear_State.fill(0);
        hub->BossRaid_Clear_State[0] = 1;
    }
};

TEST_F(BossRaidFromMenu, UpgradeTheDroneThenClearRaidStage1) {
    const auto first = ALLDATA::Drone_Data(1000, 1);
    const auto raid = ALLDATA::BOSSRAID_DATA.find(1);
    ASSERT_TRUE(first.has_value());
    ASSERT_NE(raid, ALLDATA::BOSSRAID_DATA.end());
    ASSERT_GT(first->Cost_Coin, 0);
    ASSERT_LE(first->Cost_Coin, 5000);

    std::string message;
    const std::string to_menu =
        "wait until menu MAIN_MENU 10\n"
        "expect scene 0_MainMenu\n";
    ASSERT_EQ(Run_Script(to_menu, message), ScriptRunner::Outcome::Passed) << message;
    const std::string script =
        "press Boss_Raid_Button\n"
        "expect panel BossRaid_Main_UI_Panel\n"
        "expect text Drone_Level_Text Lv.1\n"
        "press Upgrade_Button\n"
        "expect text Drone_Level_Text Lv.2\n"
        "press Boss_Raid_Start_Button\n"
        "wait until state GAME_PLAY 30\n"
        "expect scene " +
        raid->second.Scene_Name +
        "\n"
        "autoplay on\n"
        "wait until state GAME_RESULT 600\n"
        "expect panel Result_Panel\n";
    ASSERT_EQ(Run_Script(script, message), ScriptRunner::Outcome::Passed) << message;

    // The result step saved the player block: the store holds the sums (raid states as text).
    const int coin = 5000 - first->Cost_Coin + raid->second.Reward_First_Coin;
    const int second_state = ALLDATA::BOSSRAID_DATA.size() > 1 ? 1 : 0;
    const std::string stored =
        "expect pref BossRaid_Drone_Level int:2\n"
        "expect pref User_Coin int:" +
        std::to_string(coin) +
        "\n"
        "expect pref User_Gold int:" +
        std::to_string(raid->second.Reward_First_Gold) +
        "\n"
        "expect pref BossRaid_Clear_State_0 text:2\n"
        "expect pref BossRaid_Clear_State_1 text:" +
        std::to_string(second_state) +
        "\n"
        "expect pref BossRaid_Ticket_Now_Count int:" +
        std::to_string(ALLDATA::BOSS_RAID_TICKET_MAX - 1) + "\n";
    EXPECT_EQ(Run_Script(stored, message), ScriptRunner::Outcome::Passed) << message;
}

}  // namespace
