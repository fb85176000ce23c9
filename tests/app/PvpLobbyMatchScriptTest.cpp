// A player-versus-player match entered the player's way: the menu's button, the
// lobby, its start, the matchmaking wait, the match played by autoplay to its
// result, and the record, tier points and rewards that result stores.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "InProcessGame.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "gameplay/GAMEPLAY_Script.h"

namespace {

class PvpLobbyMatchScript : public apptest::InProcessGame {
  protected:
    // A player past the first-start screens and tutorials, with player versus player open.
    explicit PvpLobbyMatchScript(uint64_t seed) {
        rt_.SetRandom(std::make_unique<engine::SeededRandom>(seed));
        SAVE_Script::SaveData("Area_1", 1);
        for (int s = 1; s <= 20; ++s) SAVE_Script::SaveData("Stage_1_" + std::to_string(s), 3);
        Boot_Returning_Player();
    }
};

class SeededMatch : public PvpLobbyMatchScript {
  public:
    SeededMatch() : PvpLobbyMatchScript(20261228) {}
};

TEST_F(SeededMatch, FromTheLobbyToTheStoredResult) {
    std::string message;
    ASSERT_EQ(Run_Script("wait 3\nexpect scene 0_MainMenu\nwait until menu MAIN_MENU 10\n"
                         "press PVP_Button\n"
                         "expect panel PVP_Main_UI_Panel\n"
                         "press GameStart_Button\n"
                         "expect panel PVP_Queue_UI_Panel\n"
                         "wait until state GAME_PLAY 60\n",
                         message),
              ScriptRunner::Outcome::Passed)
        << message;
    Link_Script* hub = Link_Script::i();
    const int tickets = hub->PVP_Ticket_Now_Count;
    const int coin = hub->User_Coin;
    const int gold = hub->User_Gold;
    const int points = hub->User_Grade_Point;
    const int grade = hub->User_Grade;
    EXPECT_EQ(tickets, 4);  // one of five spent when the match scene's move started

    ASSERT_EQ(Run_Script("autoplay on\n"
                         "wait until state GAME_RESULT 330\n"
                         "expect panel Result_Panel\n",
                         message),
              ScriptRunner::Outcome::Passed)
        << message;
    engine::GameObject* driver_object = engine::GameObject::Find("GamePlay_Script_OJ");
    ASSERT_NE(driver_object, nullptr);
    const GAMEPLAY_Script* driver = driver_object->GetComponent<GAMEPLAY_Script>();
    ASSERT_NE(driver, nullptr);
    const bool won = hub->PVP_Result == PVP_RESULT::WIN;
    ASSERT_TRUE(won || hub->PVP_Result == PVP_RESULT::LOSE);
    const int kills = driver->Result_Kill_Count;
    EXPECT_EQ(hub->PVP_Frequency, 1);
    EXPECT_EQ(hub->PVP_Win, won ? 1 : 0);
    EXPECT_EQ(hub->PVP_Lose, won ? 0 : 1);
    EXPECT_EQ(hub->User_Coin, coin + kills * (won ? 20 : 10));
    EXPECT_EQ(hub->User_Gold, gold + (won ? 5 : 0));
    // 30 points for a win, 5 for a loss; the first requirement (50) is not reached by one match.
    EXPECT_EQ(hub->User_Grade, grade);
    EXPECT_EQ(hub->User_Grade_Point, points + (won ? 30 : 5));

    // What the result stored survives a reload of the player block.
    hub->PVP_Frequency = 0;
    hub->User_Grade_Point = 0;
    hub->Player_Data_Load();
    EXPECT_EQ(hub->PVP_Frequency, 1);
    EXPECT_EQ(hub->User_Grade_Point, points + (won ? 30 : 5));
}

}  // namespace
