// A survival-defence run started the way a player starts it: from the main
// menu's defence button through the lobby, played by autoplay to its end.

#include <gtest/gtest.h>

#include <string>

#include "InProcessGame.h"
#include "app/ScriptRunner.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/object/GameObject.h"
#include "gameplay/GAMEPLAY_Script.h"

namespace {

// Below wave 30, whose menu notice of a new weapon would cover the menu.
constexpr int kBestWave = 25;

// Plays one booted game from the main menu to the result screen. The constructor shapes the player
// before any script runs. The test then runs three scripts in a row, each starting where the last
// one left the game, and between them compares the hub's fields, the stored values and the
// gameplay driver with figures noted beforehand.
class SurvivalLobbyRun : public apptest::InProcessGame {
  protected:
    SurvivalLobbyRun() {
        // A returning player: the intro seen, the first-start screens agreed,
        // stage 3 cleared, the companion's first weapon already won.
        Boot_Returning_Player();
        Link_Script* hub = Link_Script::i();
        hub->OnApplicationStart_Check = false;
        hub->New_Survival_Ticket_Now_Count = 3;
        hub->New_Survival_Best_Wave = kBestWave;
        hub->New_Survival_Sub_Weapon_Index = 2000;
        INVENTORY_Script::S[2000].Lock_State = 2;
        // The saves come after the assignments above so that the store holds the same tickets,
        // best wave and weapon state as memory; the scripts' "expect pref" lines read the stored
        // side.
        hub->Survival_Weapon_Data_Save();
        hub->Player_Data_Save();
        SAVE_Script::SaveData("Area_1", 1);
        SAVE_Script::SaveData("Stage_1_3", 1);
    }
    // Searches by name on each call and gives null when the object or its component is absent, so
    // callers assert before using it.
    static GAMEPLAY_Script* Driver() {
        engine::GameObject* go = engine::GameObject::Find("GamePlay_Script_OJ");
        return go ? go->GetComponent<GAMEPLAY_Script>() : nullptr;
    }
};

TEST_F(SurvivalLobbyRun, FromTheMenuThroughTheLobbyToTheEndOfARun) {
    std::string message;
    {
        Link_Script* hub = Link_Script::i();
        hub->User_Gold = 100000;
        hub->User_Coin = 100000;
    }
    const auto& equipped = INVENTORY_Script::S.at(Link_Script::i()->New_Survival_Main_Weapon_Index);
    // Copied as a plain sum before the upgrade, because the reference may follow the card's later
    // changes. Adding all three levels leaves the test independent of which stat the armoury shows
    // first.
    const int levels_before = equipped.Atk_Level + equipped.Speed_Fire_Level + equipped.Critical_Level;
    // The 100000 gold and 100000 coins set above, added together so the price may be taken in
    // either currency.
    const int gold_coin_before = 200000;
    // The texts repeat the constructor's numbers: three tickets give (3/3) and kBestWave gives 25,
    // so they must change together.
    ASSERT_EQ(Run_Script("wait until menu MAIN_MENU 10\n"
                         "press Defence_Button\nframes 2\n"
                         "expect panel Survival_Main_UI_Panel\n"
                         "expect text Ticket_Count_Text (3/3)\n"
                         "expect text Best_Score_Text 25\n"
                         // Wave 25 is past weapon 1001's unlock wave: its popup lies above the lobby.
                         "expect panel Survival_Get_AI_Weapon_UI_Panel\n"
                         "press Player_Weapon_Unlock_UI\n"
                         "expect pref Survival_Weapon_Lock_State1001 int:1\n"
                         // The armoury opens on the equipped weapon; one upgrade of its shown stat.
                         "press Weapon_Select_Button\nframes 2\n"
                         "expect panel Survival_Weapon_UI_Panel\n"
                         "press Upgrade_Button\nframes 2\n"
                         "press Exit_Button\nframes 2\n"
                         "expect panel Survival_Main_UI_Panel\n",
                         message),
              ScriptRunner::Outcome::Passed)
        << message;
    Link_Script* hub = Link_Script::i();
    const int main_weapon = hub->New_Survival_Main_Weapon_Index;
    const auto& card = INVENTORY_Script::S.at(main_weapon);
    EXPECT_EQ(card.Atk_Level + card.Speed_Fire_Level + card.Critical_Level, levels_before + 1)
        << "one stat of the equipped weapon one level up";
    // Memory and store must agree on the attack level whether or not attack was the stat raised.
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Survival_Weapon_Atk_Level" + std::to_string(main_weapon)),
              card.Atk_Level);
    EXPECT_LT(hub->User_Gold + hub->User_Coin, gold_coin_before) << "the upgrade was paid for";

    ASSERT_EQ(Run_Script("press Survival_Start_Button\n"
                         "expect pref New_Survival_Ticket_Now_Count int:2\n"
                         "wait until state GAME_PLAY 30\n"
                         "expect scene New_Survival\n",
                         message),
              ScriptRunner::Outcome::Passed)
        << message;
    GAMEPLAY_Script* driver = Driver();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->Wave_NOW, kBestWave) << "a lobby start begins at the best wave";
    // Noted after the upgrade and the start, so only the run itself can move them. With 99000
    // coins here and a reward of 500, the store must end at 99500; coins spent during play would
    // break that equality.
    const int coin_before = Link_Script::i()->User_Coin;
    const int gold_before = Link_Script::i()->User_Gold;

    // The ticket is checked again at the end: the start took it from 3 to 2, and finishing must
    // not take another.
    ASSERT_EQ(Run_Script("autoplay on\n"
                         "wait until state GAME_OVER 1200\n"
                         "wait until state GAME_RESULT 30\n"
                         "expect panel Result_Panel\n"
                         "autoplay off\n"
                         "expect pref New_Survival_Ticket_Now_Count int:2\n",
                         message),
              ScriptRunner::Outcome::Passed)
        << message;
    driver = Driver();
    ASSERT_NE(driver, nullptr);
    // Either reward may be zero, but not both; otherwise the two balance checks below could pass
    // with nothing paid.
    EXPECT_GT(driver->Result_Reward_Coin + driver->Result_Reward_Gold, 0);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("User_Coin"), coin_before + driver->Result_Reward_Coin);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("User_Gold"), gold_before + driver->Result_Reward_Gold);
    // Equality is allowed because a run that ends in its starting wave leaves the best at 25.
    EXPECT_GE(SAVE_Script::LoadData_Get_Int("New_Survival_Best_Wave"), kBestWave);
    EXPECT_EQ(Link_Script::i()->New_Survival_Ticket_Now_Count, 2) << "one ticket for the run";
}

}  // namespace
