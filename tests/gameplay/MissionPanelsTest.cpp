/*
 * Opens the game-over, surrender, options, reward and result panels over a mission scene, presses
 * their buttons or the back key, and checks what changed in the driver, the hub and the saved
 * data. Small helpers put the driver in the state a panel belongs to, load the panel through the
 * hub and initialise it. Figures and settings therefore have to be in place before a helper is
 * called. Panels act on the driver's state directly or, for the result screen, answer with a
 * number through a callback that the tests record. Waiting times are counted in frames, 64 to the
 * second.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MissionScreensTestScene.h"
#include "core/SAVE_Script.h"
#include "engine/object/GameObject.h"
#include "frontend/AD_FAIL_Panel_Script.h"
#include "frontend/SHOP_UI_Script.h"
#include "gameplay/GAMEOVER_Panel_Script.h"
#include "gameplay/GAME_OPTION_Script.h"
#include "gameplay/InGameQuestRewardPop.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/PVP_Surrender_Script.h"
#include "gameplay/RESULT_Panel_Script.h"

namespace {

using M = GAMEPLAY_MODE;
using S = GAMEPLAY_STATE;
using P = GAMEPLAY_END_PATH;
using screentest::Screens;

// Loads a panel and finds its script. Failure to load is reported with EXPECT because ASSERT
// cannot be used in a function that returns a value; the test goes on, so callers have to expect
// null.
template <typename T>
T* Open(Screens& s, const char* folder, const char* name) {
    engine::GameObject* panel = s.hub->Prefab_Load(folder, name);
    EXPECT_NE(panel, nullptr) << name;
    return panel ? panel->GetComponent<T>() : nullptr;
}

// Puts the driver in GAME_OVER before the panel exists, so a test can tell a press that moves the
// mission on from one that leaves it alone. Tests read the panel's texts straight after this call,
// with no frame in between.
GAMEOVER_Panel_Script* Open_GameOver(Screens& s) {
    s.driver->GamePlay_State = S::GAME_OVER;
    GAMEOVER_Panel_Script* over =
        Open<GAMEOVER_Panel_Script>(s, Mission_Names::GamePlay_Prefab, Mission_Names::GameOver_Panel);
    if (over) over->UI_Init(engine::Ref(s.driver), nullptr);
    return over;
}

// ---- Game-over panel ------------------------------------------------------------

TEST(GameOverPanel, ContinuePriceByModeAndContinueCount) {
    Screens s(M::STAGE);
    struct Case {
        M mode;
        int continues, price;
    };
    // The price rises with each continue and then stays level: 200 then 300 for a stage, 300, 400
    // and then 500 for survival. The counts 4 and 6 check that it stops rising, and the last two
    // modes expect 0.
    for (const Case& c : {Case{M::STAGE, 0, 200}, Case{M::STAGE, 1, 300}, Case{M::STAGE, 4, 300},
                          Case{M::TRIAL, 0, 200}, Case{M::BOSS_RAID, 1, 300}, Case{M::SURVIVAL, 0, 300},
                          Case{M::SURVIVAL, 1, 400}, Case{M::SURVIVAL, 2, 500}, Case{M::SURVIVAL, 6, 500},
                          Case{M::NEW_SURVIVAL, 0, 0}, Case{M::PVP, 0, 0}})
        EXPECT_EQ(GAMEOVER_Panel_Script::Continue_Price(c.mode, c.continues), c.price)
            << static_cast<int>(c.mode) << " after " << c.continues;
}

TEST(GameOverPanel, LayoutByMode) {
    {
        Screens s(M::STAGE);
        // One continue already used, so the panel must show the second price, 300, and not the
        // first, 200.
        s.driver->Continue_Count = 1;
        GAMEOVER_Panel_Script* over = Open_GameOver(s);
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(over->Continue_Price_Text.Get()->text(), "300");
        EXPECT_TRUE(over->Button_Set_OJ.Get()->activeSelf());
        EXPECT_TRUE(over->GameOver_Text_OJ.Get()->activeSelf());
        EXPECT_FALSE(over->Survival_GameOver_Text_OJ.Get()->activeSelf());
    }
    {
        Screens s(M::SURVIVAL);
        // The survival layout adds wave and score; 45210 also checks the thousands comma. The
        // price here is 300 with no continue used, where a stage would show 200.
        s.driver->Result_Wave = 12;
        s.driver->Result_Score = 45210;
        GAMEOVER_Panel_Script* over = Open_GameOver(s);
        EXPECT_TRUE(over->Survival_GameOver_Text_OJ.Get()->activeSelf());
        EXPECT_EQ(over->Survival_Wave_Text.Get()->text(), "12");
        EXPECT_EQ(over->Survival_Score_Text.Get()->text(), "45,210");
        EXPECT_EQ(over->Continue_Price_Text.Get()->text(), "300");
    }
    // A match cannot be continued, so the buttons are hidden and exactly one of the three outcome
    // objects may be visible. Each outcome gets its own scene, so nothing stays switched on from
    // the one before.
    for (PVP_RESULT outcome : {PVP_RESULT::WIN, PVP_RESULT::LOSE, PVP_RESULT::DISCONNECT}) {
        Screens s(M::PVP);
        s.hub->PVP_Result = outcome;
        GAMEOVER_Panel_Script* over = Open_GameOver(s);
        EXPECT_FALSE(over->Button_Set_OJ.Get()->activeSelf());
        EXPECT_TRUE(over->PVP_OJ.Get()->activeSelf());
        EXPECT_EQ(over->Win.Get()->activeSelf(), outcome == PVP_RESULT::WIN);
        EXPECT_EQ(over->Lose.Get()->activeSelf(), outcome == PVP_RESULT::LOSE);
        EXPECT_EQ(over->Disconnect.Get()->activeSelf(), outcome == PVP_RESULT::DISCONNECT);
    }
}

TEST(GameOverPanel, AContinueShortOfGoldOpensTheGoldShopAndKeepsThePanel) {
    Screens s(M::STAGE);
    // Below the first stage price of 200, so the purchase has to be refused.
    s.hub->User_Gold = 150;
    GAMEOVER_Panel_Script* over = Open_GameOver(s);
    over->Button_Up_Event("Continue_Button");
    s.Step();
    SHOP_UI_Script* shop = s.Panel<SHOP_UI_Script>("Shop_UI_Panel");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Shop_Type, SHOP_TYPE::GOLD);
    // The shop opens over the panel without replacing it, and the gold and the mission state stay
    // as they were before the press.
    EXPECT_NE(s.Panel<GAMEOVER_Panel_Script>("GameOver_Panel"), nullptr);
    EXPECT_EQ(s.hub->User_Gold, 150);
    EXPECT_EQ(s.driver->GamePlay_State, S::GAME_OVER);
}

TEST(GameOverPanel, LeavingByMode) {
    struct Case {
        M mode;
        S state;
        P path;
    };
    // Stage-like modes go straight to a menu, the two survival modes go through the result first,
    // and a match leaves the driver's state alone while its panel still closes.
    for (const Case& c : {Case{M::STAGE, S::MAINMENU_MOVE_INIT, P::STAGE_MAIN_MENU},
                          Case{M::TRIAL, S::MAINMENU_MOVE_INIT, P::STAGE_MAIN_MENU},
                          Case{M::BOSS_RAID, S::MAINMENU_MOVE_INIT, P::BOSS_RAID_MAIN_MENU},
                          Case{M::SURVIVAL, S::GAME_RESULT_INIT, P::STAGE_SELECT_MENU},
                          Case{M::NEW_SURVIVAL, S::GAME_RESULT_INIT, P::STAGE_SELECT_MENU},
                          Case{M::PVP, S::GAME_OVER, P::STAGE_SELECT_MENU}}) {
        Screens s(c.mode);
        // A starting value that shows whether leaving wrote the path: the rows that still expect
        // STAGE_SELECT_MENU are those where the exit must not touch it.
        s.hub->GamePlay_End_Path = P::STAGE_SELECT_MENU;
        Open_GameOver(s);
        s.Back_Key();  // the back key is the exit
        EXPECT_EQ(s.driver->GamePlay_State, c.state) << static_cast<int>(c.mode);
        EXPECT_EQ(s.hub->GamePlay_End_Path, c.path) << static_cast<int>(c.mode);
        EXPECT_EQ(s.Panel<GAMEOVER_Panel_Script>("GameOver_Panel"), nullptr);
    }
}

TEST(GameOverPanel, SurvivalDefenceLeavesForTheResultAfterThreeSeconds) {
    Screens s(M::NEW_SURVIVAL);
    Open_GameOver(s);
    // Three seconds are 192 frames. After 190 the panel must still be waiting and after 192 it
    // must have left, so the check allows a frame or so of start-up delay.
    s.Step(64 * 3 - 2);
    EXPECT_EQ(s.driver->GamePlay_State, S::GAME_OVER);
    s.Step(2);
    EXPECT_EQ(s.driver->GamePlay_State, S::GAME_RESULT_INIT);
}

// ---- Surrender dialog -----------------------------------------------------------

TEST(SurrenderDialog, ReturnResumesAndClosesExitLosesTheMatch) {
    {
        Screens s(M::PVP);
        // Set by hand to stand for a match held up by the dialog; the back key has to clear it.
        s.driver->PVP_Steady = true;
        auto* dialog =
            Open<PVP_Surrender_Script>(s, Mission_Names::PVP_Prefab, Mission_Names::PVP_Surrender_Panel);
        ASSERT_NE(dialog, nullptr);
        // Nothing passes the driver in here, so the dialog has to find it by itself when it is
        // loaded.
        EXPECT_EQ(dialog->GamePlay_Script.Get(), s.driver);
        s.Back_Key();
        EXPECT_FALSE(s.driver->PVP_Steady) << "the match is played again";
        EXPECT_EQ(s.driver->GamePlay_State, S::GAME_PLAY) << "the same key did not pause again";
        EXPECT_EQ(s.Panel<PVP_Surrender_Script>("PVP_Surrender_Panel"), nullptr);
    }
    {
        Screens s(M::PVP);
        // Starts as WIN so that the LOSE below can only come from the exit button.
        s.hub->PVP_Result = PVP_RESULT::WIN;
        auto* dialog =
            Open<PVP_Surrender_Script>(s, Mission_Names::PVP_Prefab, Mission_Names::PVP_Surrender_Panel);
        dialog->Button_Up_Event("btn_exit");
        EXPECT_EQ(s.hub->PVP_Result, PVP_RESULT::LOSE);
        EXPECT_EQ(s.driver->GamePlay_State, S::GAME_OVER_INIT);
        // Checked with no frame stepped, so the dialog has to be hidden within the press itself.
        EXPECT_FALSE(dialog->gameObject().activeSelf());
    }
}

// ---- In-mission options -----------------------------------------------------------

GAME_OPTION_Script* Open_Options(Screens& s) {
    // The pause comes first: a resume then shows as GAME_PLAY, and a toggle that wrongly left the
    // pause would show as well.
    s.driver->GamePlay_State = S::GAME_PAUSE;
    auto* options =
        Open<GAME_OPTION_Script>(s, Mission_Names::GamePlay_Prefab, Mission_Names::GameOption_Panel);
    // Settings a test wants to see marked must be in the hub before this call, because the marks
    // are read right after it.
    if (options) options->Option_UI_Init();
    return options;
}

TEST(InMissionOptions, TogglesChangeTheSettingsAndTheirMarks) {
    Screens s(M::STAGE);
    s.hub->Option_FPS = 0;
    s.hub->Option_Resolution = 0;
    s.hub->Option_Shadow = 0;
    GAME_OPTION_Script* o = Open_Options(s);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->FPS_60_Select_Img.Get()->activeSelf());
    EXPECT_TRUE(o->Resolution_HD_Img.Get()->activeSelf());
    // Holds the address of the hub setting and a pointer to the mark's member, so a single loop
    // can press any control and then check both the stored value and the mark it should light.
    struct Case {
        const char* control;
        int* setting;
        int value;
        engine::Ref<engine::GameObject> GAME_OPTION_Script::*mark;
    };
    // The order matters: each setting is first moved away from 0 and then back, so the presses
    // that expect 0 cannot pass just because nothing happened.
    for (const Case& c :
         {Case{"fps30_Button", &s.hub->Option_FPS, 1, &GAME_OPTION_Script::FPS_30_Select_Img},
          Case{"fps60_Button", &s.hub->Option_FPS, 0, &GAME_OPTION_Script::FPS_60_Select_Img},
          Case{"nHD_Button", &s.hub->Option_Resolution, 2, &GAME_OPTION_Script::Resolution_NHD_Img},
          Case{"qHD_Button", &s.hub->Option_Resolution, 1, &GAME_OPTION_Script::Resolution_QHD_Img},
          Case{"HD_Button", &s.hub->Option_Resolution, 0, &GAME_OPTION_Script::Resolution_HD_Img},
          Case{"shadow_Off_Button", &s.hub->Option_Shadow, 1, &GAME_OPTION_Script::Shadow_Off_Img},
          Case{"shadow_On_Button", &s.hub->Option_Shadow, 0, &GAME_OPTION_Script::Shadow_ON_Img},
          Case{"Vibration_Off_Button", &s.hub->Option_Vibration, 1,
               &GAME_OPTION_Script::Vibration_OFF_Select_Img},
          Case{"Vibration_On_Button", &s.hub->Option_Vibration, 0,
               &GAME_OPTION_Script::Vibration_ON_Select_Img}}) {
        o->Button_Up_Event(c.control);
        EXPECT_EQ(*c.setting, c.value) << c.control;
        EXPECT_TRUE((o->*c.mark).Get()->activeSelf()) << c.control;
    }
    EXPECT_EQ(s.hub->Option_FPS, 0);
    EXPECT_TRUE(s.driver->GamePlay_State == S::GAME_PAUSE) << "toggles do not leave the pause";
}

TEST(InMissionOptions, TheBackKeyResumesTheMissionAndSavesTheSliders) {
    Screens s(M::STAGE);
    GAME_OPTION_Script* o = Open_Options(s);
    // Just the sliders move here. The hub and the saved data are expected to follow when the panel
    // closes.
    o->Sound_Slider.Get()->set_value(0.25f);
    o->Control_Slider.Get()->set_value(0.75f);
    s.Back_Key();
    EXPECT_EQ(s.driver->GamePlay_State, S::GAME_PLAY) << "resumed, and the display did not pause again";
    EXPECT_FALSE(o->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.hub->Option_Sound, 0.25f);
    EXPECT_FLOAT_EQ(s.hub->Option_Control, 0.75f);
    // Read back from the saved data, because a value held only in the hub would be lost with the
    // session.
    EXPECT_FLOAT_EQ(SAVE_Script::LoadData_Get_Float("Sound"), 0.25f);
    s.Back_Key();
    EXPECT_EQ(s.driver->GamePlay_State, S::GAME_PAUSE_INIT) << "the next press pauses again";
}

TEST(InMissionOptions, ExitSetsTheEndPathByMode) {
    struct Case {
        M mode;
        P path;
        S state;
    };
    // Survival defence leaves through GAME_OVER_INIT, so its game-over step still runs, while the
    // other two modes go straight to the menu.
    for (const Case& c : {Case{M::STAGE, P::STAGE_MAIN_MENU, S::MAINMENU_MOVE_INIT},
                          Case{M::BOSS_RAID, P::BOSS_RAID_MAIN_MENU, S::MAINMENU_MOVE_INIT},
                          Case{M::NEW_SURVIVAL, P::NEW_SURVIVAL_MAIN_MENU, S::GAME_OVER_INIT}}) {
        Screens s(c.mode);
        // No row expects this value, so each exit has to write its own path for the check to pass.
        s.hub->GamePlay_End_Path = P::STAGE_SELECT_MENU;
        GAME_OPTION_Script* o = Open_Options(s);
        o->Button_Up_Event("btn_exit");
        EXPECT_EQ(s.hub->GamePlay_End_Path, c.path) << static_cast<int>(c.mode);
        EXPECT_EQ(s.driver->GamePlay_State, c.state) << static_cast<int>(c.mode);
    }
}

// ---- Mission-reward pop-up ----------------------------------------------------------

struct Quests {
    // Feeds the mission table and the player's progress for the reward pop-up. The three groups
    // are emptied first, so only missions added by the test can pay out. It keeps a reference to
    // the scene and must not outlive it.
    explicit Quests(Screens& s) : s(s) {
        s.hub->Quest_Daily_Class.clear();
        s.hub->Quest_Repeat_Class.clear();
        s.hub->Quest_Achievement_Class.clear();
    }
    // A mission row and its progress.
    void Add(OrderedMap<int, Link_Script::QUEST_SAVE_DATA_CLASS>& group, int id, int needed, int done,
             QUEST_REWARD_TYPE type, int value) {
        // Loads all the rows added so far, not just the new one, so a second Add does not depend
        // on the table keeping what was loaded before. If the load fails, ASSERT leaves before any
        // progress is stored.
        ASSERT_TRUE(ALLDATA::Table_Json_Load("mission", Rows_With(id, needed, type, value)));
        // The last value starts at 0, meaning the reward has not been taken; paying a daily
        // mission sets it to 1.
        group[id] = {id, done, 0};
    }
    std::string Rows_With(int id, int needed, QUEST_REWARD_TYPE type, int value) {
        // Columns are id, 0, needed count, reward type as a number, and value. Mission 100000
        // needing 5 for 100 coins becomes [100000, 0, 5, type, 100].
        rows.push_back("[" + std::to_string(id) + ", 0, " + std::to_string(needed) + ", " +
                       std::to_string(static_cast<int>(type)) + ", " + std::to_string(value) + "]");
        std::string all = "[";
        for (size_t n = 0; n < rows.size(); ++n) all += (n ? "," : "") + rows[n];
        return all + "]";
    }
    InGameQuestRewardPop* Open() {
        engine::GameObject* pop =
            s.hub->Prefab_Load(Mission_Names::MainMenu_Prefab, Mission_Names::R01_Dalily_mission_01);
        // Kept as a reference because Set_Quest may close the pop-up before it returns; the
        // reference turns empty once the object is gone, where a plain pointer would dangle.
        handle = engine::Ref(pop);
        auto* quests = pop ? pop->GetComponent<InGameQuestRewardPop>() : nullptr;
        // Starts with the daily group. Groups that pay nothing are passed over, so this one call
        // can run through all of them.
        if (quests) quests->Set_Quest(QUEST_TYPE::DAILY);
        return quests;
    }
    // True both while the destroy is pending and after the object has gone, so it can be asked
    // before or after the frame ends.
    bool Closed() const { return !handle || handle.Get()->destroyPending(); }
    Screens& s;
    std::vector<std::string> rows;
    engine::Ref<engine::GameObject> handle;
};

TEST(MissionRewardPopup, NothingCompletedClosesWithinTheOpeningCall) {
    Screens s(M::STAGE);
    Quests q(s);
    // Four of five done, one short of the reward, and the other groups are empty, so no group has
    // anything to pay.
    q.Add(s.hub->Quest_Daily_Class, 100000, 5, 4, QUEST_REWARD_TYPE::COIN, 100);
    q.Open();
    EXPECT_TRUE(q.Closed());
    s.Step();
    EXPECT_FALSE(q.handle) << "gone at the end of the frame";
}

TEST(MissionRewardPopup, DailyRewardsAddUpAndRepeatMissionsStartAgain) {
    Screens s(M::STAGE);
    Quests q(s);
    // Read before the pop-up opens, since the daily coins are paid during the opening call and not
    // on "OkBtn".
    const int coins = s.hub->User_Coin;
    q.Add(s.hub->Quest_Daily_Class, 100000, 5, 5, QUEST_REWARD_TYPE::COIN, 100);
    // Three done where two are needed still pays a single reward of 50. Both missions pay coins,
    // so they share the first slot: 100 + 50 = 150.
    q.Add(s.hub->Quest_Daily_Class, 100001, 2, 3, QUEST_REWARD_TYPE::COIN, 50);
    q.Add(s.hub->Quest_Repeat_Class, 110000, 3, 3, QUEST_REWARD_TYPE::SHIELD, 2);
    const int shields = s.hub->User_Item_Count[1];
    InGameQuestRewardPop* pop = q.Open();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->m_QuestType, QUEST_TYPE::DAILY);
    EXPECT_TRUE(pop->m_rewardList[0].Get()->activeSelf());
    EXPECT_EQ(pop->m_rewardCntText[0].Get()->text(), "150");
    EXPECT_FALSE(pop->m_rewardList[1].Get()->activeSelf());
    EXPECT_EQ(s.hub->User_Coin, coins + 150);
    EXPECT_EQ(s.hub->Quest_Daily_Class[100000].Get_Check, 1);
    // Moves on to the repeat group, which pays at once: the shields are checked with no frame in
    // between.
    pop->Button_Up_Event("OkBtn");
    EXPECT_EQ(pop->m_QuestType, QUEST_TYPE::REPEAT);
    EXPECT_EQ(s.hub->User_Item_Count[1], shields + 2);
    EXPECT_EQ(s.hub->Quest_Repeat_Class[110000].Count, 0) << "a repeat mission starts again";
    EXPECT_EQ(s.hub->Quest_Repeat_Class[110000].Get_Check, 0);
    EXPECT_FALSE(q.Closed());
    s.Back_Key();  // the back key is "OkBtn": the achievements paid nothing, so it closes
    EXPECT_FALSE(q.handle);
    EXPECT_EQ(s.hub->User_Item_Count[1], shields + 2) << "paid once";
}

// ---- Result screen ------------------------------------------------------------------

struct Result {
    // Opens the result screen and records what it answers. The driver's figures have to be set
    // before this is constructed, and since the callback captures this object it must not be
    // copied or moved while the screen is open.
    explicit Result(Screens& s) : s(s) {
        s.driver->GamePlay_State = S::GAME_RESULT;
        screen = Open<RESULT_Panel_Script>(s, Mission_Names::GamePlay_Prefab, Mission_Names::Result_Panel);
        // Each answer is kept in order, so tests can check the sequence and also that a press
        // answered nothing.
        if (screen) screen->UI_Init(engine::Ref(s.driver), [this](int path) { answers.push_back(path); });
    }
    Screens& s;
    RESULT_Panel_Script* screen = nullptr;
    std::vector<int> answers;
};

TEST(ResultScreen, NumbersRoundHalfToEvenWithTheCommaFormat) {
    Screens s(M::STAGE);
    struct Case {
        float value;
        const char* text;
    };
    // Ties go to the even neighbour: 2.5 gives 2 and 0.5 gives 0, where rounding halves up would
    // give 3 and 1.
    for (const Case& c :
         {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{0.5f, "0"}, Case{1234567, "1,234,567"}, Case{99.49f, "99"}})
        EXPECT_EQ(RESULT_Panel_Script::Number_Text(c.value), c.text) << c.value;
    // Two pairs of neighbouring grades, 5 and 6 then 15 and 16, each with a change of tint between
    // them, so a limit that is off by one fails here.
    EXPECT_EQ(RESULT_Panel_Script::Grade_Tint(5), (std::array<int, 3>{124, 146, 157}));
    EXPECT_EQ(RESULT_Panel_Script::Grade_Tint(6), (std::array<int, 3>{206, 93, 81}));
    EXPECT_EQ(RESULT_Panel_Script::Grade_Tint(15), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(RESULT_Panel_Script::Grade_Tint(16), (std::array<int, 3>{255, 168, 0}));
}

TEST(ResultScreen, StageFiguresAndNavigation) {
    Screens s(M::STAGE);
    s.driver->Result_Kill_Count = 1234;
    s.driver->Result_Head_Shot_Count = 56;
    s.driver->Result_Max_Head_Shot_Count = 7;
    s.driver->Result_Score = 98765;
    s.driver->Result_Exp = 300;
    s.driver->Result_Reward_Coin = 150;
    s.driver->Result_Rank = 4;
    Result r(s);
    ASSERT_NE(r.screen, nullptr);
    // The labels are read after a frame has passed. The order below is kills, head shots, longest
    // head-shot run, score, experience and coins, so index 5 is the coin figure.
    s.Step();
    std::vector<std::string> shown;
    for (const auto& label : r.screen->Stage_Count_Text) shown.push_back(label.Get()->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"1,234", "56", "7", "98,765", "300", "150"}));
    EXPECT_TRUE(r.screen->Stage_Mode.Get()->activeSelf());
    EXPECT_FALSE(r.screen->Boss_Raid_Mode.Get()->activeSelf());
    EXPECT_TRUE(r.screen->Stage_Mode_Next_Stage_Button_OJ.Get()->activeSelf());
    for (const char* control :
         {"Mainmenu", "Stageselect", "Again", "Nextstage", "NewSurvival_MainMenu_Button"})
        r.screen->Button_Up_Event(control);
    // In the order pressed: "Again" answers 3 and "Nextstage" 2, so the codes do not follow the
    // order of the buttons. The driver tells the choices apart by these numbers alone.
    EXPECT_EQ(r.answers, (std::vector<int>{0, 1, 3, 2, 4}));
    EXPECT_NE(s.Panel<RESULT_Panel_Script>("Result_Panel"), nullptr) << "only the touch to exit closes it";
    r.screen->Button_Up_Event("TouchToExit_Button");
    // The same answer as "Mainmenu"; the difference is that this press also closes the screen.
    EXPECT_EQ(r.answers.back(), 0);
    EXPECT_EQ(s.Panel<RESULT_Panel_Script>("Result_Panel"), nullptr);
}

TEST(ResultScreen, BossRaidWithoutTicketsOpensTheTicketPopupAndAnswersNothing) {
    Screens s(M::BOSS_RAID);
    s.hub->BossRaid_Select_Stage = 12;  // the last raid row of the test table
    s.hub->BossRaid_Ticket_Now_Count = 0;
    Result r(s);
    // The last raid has no next one, so the button is hidden, although its event can still be sent
    // as below.
    EXPECT_FALSE(r.screen->BossRaid_Mode_Next_Stage_Button_OJ.Get()->activeSelf());
    r.screen->Button_Up_Event("Again");
    r.screen->Button_Up_Event("Nextstage");
    // Both presses would start a raid, so with no ticket neither may reach the driver.
    EXPECT_TRUE(r.answers.empty());
    EXPECT_NE(engine::GameObject::Find("BossRaid_Entry_Time_UI_Panel"), nullptr);
    s.hub->BossRaid_Ticket_Now_Count = 1;
    r.screen->Button_Up_Event("Again");
    r.screen->Button_Up_Event("Mainmenu");
    r.screen->Button_Up_Event("Stageselect");
    // Raid answers differ from the stage ones: "Again" is 7 instead of 3 and "Stageselect" 6
    // instead of 1, while "Mainmenu" stays 0.
    EXPECT_EQ(r.answers, (std::vector<int>{7, 0, 6}));
}

TEST(ResultScreen, TheAdvertTriplesTheCoinRewardOnce) {
    Screens s(M::NEW_SURVIVAL);
    s.driver->Result_Reward_Coin = 100;
    s.driver->Result_Reward_Gold = 10;
    const int coins = s.hub->User_Coin, gold = s.hub->User_Gold;
    Result r(s);
    r.screen->Button_Up_Event("AD_Reward_Button");  // an editor build answers REWORD then END at once
    // A second reward message after the button has already paid. It must change nothing, so the
    // sums below would be too high if it were counted.
    r.screen->Game_Result_AD_Receive_Delegate(AD_RECEIVE_RESULT::REWORD);
    // Only the extra two shares are added to the player: 100 × 3 = 300 on the screen and 300 − 100
    // = 200 on the account. Gold goes the same way, 30 and 20.
    EXPECT_EQ(s.hub->User_Coin, coins + 200);
    EXPECT_EQ(s.hub->User_Gold, gold + 20);
    EXPECT_EQ(s.driver->Result_Reward_Coin, 300);
    EXPECT_EQ(s.driver->Result_Reward_Gold, 30);
    EXPECT_TRUE(s.driver->Result_AD_View_Check);
    s.Step();
    EXPECT_EQ(r.screen->New_Survival_Count_Text[3].Get()->text(), "300");
    EXPECT_FALSE(r.screen->AD_New_Survival_Reward_Button_OJ.Get()->activeSelf());
    // A failed advert still brings up its panel even though the reward has been taken.
    r.screen->Game_Result_AD_Receive_Delegate(AD_RECEIVE_RESULT::ERROR);
    EXPECT_NE(s.Panel<AD_FAIL_Panel_Script>("AD_FAIL_Panel"), nullptr);
}

TEST(ResultScreen, WithAdvertisingRemovedTheRewardIsTripledAtOnce) {
    Screens s(M::STAGE);
    s.hub->RemoveAdCheck = 50;
    s.driver->Result_Reward_Coin = 40;
    Result r(s);
    // Tripled while the screen opens, 40 × 3 = 120, before any frame or press. The advert button
    // is then hidden, so the reward cannot be multiplied again.
    EXPECT_EQ(s.driver->Result_Reward_Coin, 120);
    s.Step();
    EXPECT_EQ(r.screen->Stage_Count_Text[5].Get()->text(), "120");
    EXPECT_FALSE(r.screen->AD_Stage_Reward_Button_OJ.Get()->activeSelf());
}

TEST(ResultScreen, TheSurvivalDefenceNoticeOpensOnceAfterTheFirstClearOfStageThree) {
    struct Case {
        int stage_3, stage_4;
        bool opens;
    };
    // The notice needs stage 3 cleared and stage 4 still untouched. A result on stage 4 means the
    // player is already past that point, and with nothing saved for stage 3 it is too early.
    for (const Case& c : {Case{3, 0, true}, Case{3, 2, false}, Case{0, 0, false}}) {
        Screens s(M::STAGE);
        // Saved before the screen opens, so the progress is there when the screen looks for it.
        SAVE_Script::SaveData(Link_Script::Area_Key(1), 1);
        SAVE_Script::SaveData(Link_Script::Stage_Key(1, 3), c.stage_3);
        SAVE_Script::SaveData(Link_Script::Stage_Key(1, 4), c.stage_4);
        Result r(s);
        s.Step(3);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int("SURVIVAL_MODE_OPEN_Check"), c.opens ? 1 : 0) << c.stage_4;
        EXPECT_EQ(engine::GameObject::Find("Survival_Mode_Open_UI_Panel") != nullptr, c.opens) << c.stage_4;
        // Called directly, so the two answers are checked even in the rows where no notice opened.
        // 1 declines and answers nothing; 0 accepts and answers 4, the same code as the
        // "NewSurvival_MainMenu_Button" press.
        r.screen->Survival_Mode_Open_UI_Panel_Delegate(1);
        EXPECT_TRUE(r.answers.empty()) << "declined: the screen stays";
        r.screen->Survival_Mode_Open_UI_Panel_Delegate(0);
        EXPECT_EQ(r.answers, (std::vector<int>{4}));
    }
}

TEST(ResultScreen, MatchRecordAndGrade) {
    Screens s(M::PVP);
    s.hub->PVP_Win = 10;
    s.hub->PVP_Lose = 6;
    s.hub->PVP_Result = PVP_RESULT::DISCONNECT;
    s.hub->User_Grade = 3;
    s.hub->User_Grade_Point = 40;
    s.hub->Grade_Require = 100;
    Result r(s);
    // The opponent's record varies within limits, so only its range is checked: 11 to 13 wins and
    // 7 to 13 losses, for a player with 10 and 6.
    EXPECT_GE(r.screen->AI_Win, 11);
    EXPECT_LE(r.screen->AI_Win, 13);
    EXPECT_GE(r.screen->AI_Lose, 7);
    EXPECT_LE(r.screen->AI_Lose, 13);
    // A broken-off match is neither won nor lost, so both of these objects stay hidden.
    EXPECT_FALSE(r.screen->PVP_Results[0].Get()->activeSelf());
    EXPECT_FALSE(r.screen->PVP_Results[1].Get()->activeSelf());
    // Replaces the varying record before the frame that fills in the labels, so the rate is known:
    // 12 wins of 22 matches is 54.545, shown as 54.55.
    r.screen->AI_Win = 12;
    r.screen->AI_Lose = 10;
    s.Step();
    EXPECT_EQ(r.screen->PVP_Detail_Result[5].Get()->text(), "54.55 %");
    // 40 of 100 points leaves 60 to go and fills the slider to 0.4.
    EXPECT_EQ(r.screen->GradeProgress[0].Get()->text(), "40 / 100");
    EXPECT_EQ(r.screen->GradeProgress[1].Get()->text(), "60 points to the next tier");
    EXPECT_FLOAT_EQ(r.screen->GradeSlider.Get()->value(), 0.4f);
    EXPECT_TRUE(r.screen->GradeUpObjects[1].Get()->activeSelf()) << "below the top grade";
    r.screen->Button_Up_Event("Mainmenu");
    // Leaving a match has its own code, 9, where the stage and raid screens answer 0 to the same
    // button.
    EXPECT_EQ(r.answers, (std::vector<int>{9}));
}

}  // namespace

namespace {

// The screen answers every press; the driver takes the first, so a double tap
// on "Nextstage" moves on one stage only.
TEST(ResultScreen, ADoubleNextStageMovesOnOneStage) {
    // Unlike the tests above, this one uses a mission whose driver runs its own states, because it
    // is the driver that has to ignore the repeated answers.
    missiontest::Mission m(M::STAGE);
    m.Start_Play();
    // The driver opens the result screen itself on the next frame, so its own callback is the one
    // that gets the answers.
    m.driver->GamePlay_State = S::GAME_RESULT_INIT;
    m.Step();
    ASSERT_EQ(m.driver->GamePlay_State, S::GAME_RESULT);
    RESULT_Panel_Script* result = m.Panel<RESULT_Panel_Script>("Result_Panel");
    ASSERT_NE(result, nullptr);
    m.Step();
    result->Button_Up_Event("Nextstage");
    result->Button_Up_Event("Nextstage");
    m.Step();
    // A third press one frame later, when the driver has already acted on the first. It checks
    // that late presses are ignored as well as those within the same frame.
    result->Button_Up_Event("Nextstage");
    m.Step(3);
    EXPECT_EQ(m.driver->GamePlay_State, S::MAINMENU_MOVE);
    // One stage on from the start. Counting all three presses would give 4.
    EXPECT_EQ(m.hub->Select_Stage_Index, 2);
}

}  // namespace

namespace {

TEST(ResultScreen, TheModeNoticeWaitsForTheMissionRewardPopup) {
    Screens s(M::STAGE);
    Quests q(s);
    // Already complete at 1 of 1, so the result screen has a reward to show. Here the screen opens
    // the pop-up itself, and Quests only supplies the data.
    q.Add(s.hub->Quest_Daily_Class, 100000, 1, 1, QUEST_REWARD_TYPE::COIN, 100);
    SAVE_Script::SaveData(Link_Script::Area_Key(1), 1);
    // The same progress that makes the notice open in the test above, so the waiting reward is the
    // one thing that can hold it back.
    SAVE_Script::SaveData(Link_Script::Stage_Key(1, 3), 3);
    SAVE_Script::SaveData(Link_Script::Stage_Key(1, 4), 0);
    Result r(s);
    s.Step(3);
    InGameQuestRewardPop* pop = s.Panel<InGameQuestRewardPop>("R01_Dalily_mission_01");
    ASSERT_NE(pop, nullptr) << "the daily reward is on screen";
    // Three frames are enough for the notice when no reward is waiting; with the pop-up in front
    // the flag must still be unset.
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("SURVIVAL_MODE_OPEN_Check"), 0);
    s.Back_Key();  // closes the pop-up (the result screen is not in front, so it stays)
    EXPECT_NE(s.Panel<RESULT_Panel_Script>("Result_Panel"), nullptr);
    // A single frame after the pop-up has closed is enough for the notice to come up and be
    // remembered as shown.
    s.Step();
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("SURVIVAL_MODE_OPEN_Check"), 1);
    EXPECT_TRUE(r.answers.empty());
}

}  // namespace
