// The mission driver's state machine: per-mode runs from IDLE to the scene
// move with their frame and timer counts, pauses, the player-versus-player
// endings, the interstitial rule and the scene each end path leads to.

#include <string>

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "core/DEFINE_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/GAMEOVER_Panel_Script.h"
#include "gameplay/GAME_OPTION_Script.h"
#include "gameplay/PVP_Surrender_Script.h"
#include "gameplay/RESULT_Panel_Script.h"
#include "modes/SURVIVAL_GET_AI_WEAPON_UI_Script.h"

GRIMHOLD_COMPONENT(missiontest::Recording_Zombie, "Recording_Zombie")

namespace {

using missiontest::Mission;
using S = GAMEPLAY_STATE;
using M = GAMEPLAY_MODE;

// Kills every zombie still owed by the current wave, through the driver.
void Kill_Wave(GAMEPLAY_Script& driver) {
    // The count is copied before the loop because the kill that ends a wave refills it for the
    // next one. A loop testing the live field would run on into that next wave instead of stopping
    // at the boundary.
    const int owed = driver.Wave_Zombie_Remain_Kill;
    for (int n = 0; n < owed; ++n) driver.Zombie_Kill_Count(false, 0, ZOMBIE_ATK_TYPE::APPROACH);
}

// From the result screen's answer to the scene move: three frames.
void Leave_Through_Result(Mission& m, int path) {
    // A failed ASSERT in this helper only returns from the helper; the calling test goes on with
    // its next line. The null check comes first because the lines below dereference the panel, and
    // the delegate is checked because calling an empty one would fail.
    RESULT_Panel_Script* result = m.Panel<RESULT_Panel_Script>("Result_Panel");
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->UI_Exit_Del);
    EXPECT_EQ(result->GamePlay_Script.Get(), m.driver);
    result->UI_Exit_Del(path);
    // The first two frames after the answer end in AD_VIEW_END and the third in MAINMENU_MOVE.
    // Tests that leave in other ways count the same three frames from MAINMENU_MOVE_INIT.
    m.Step(2);
    EXPECT_EQ(m.driver->GamePlay_State, S::AD_VIEW_END);
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::MAINMENU_MOVE);
}

TEST(MissionDriverStates, EveryModeReachesPlayOnItsThirdFrame) {
    // Each pass builds a fresh mission, so no state leaks from one mode to the next, and the trace
    // puts the mode's number into a failure message. The three steps check one transition each,
    // which shows that no mode skips or lingers in a ready state.
    for (M mode : {M::STAGE, M::SURVIVAL, M::BONUS, M::TRIAL, M::NEW_SURVIVAL, M::BOSS_RAID, M::PVP}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Mission m(mode);
        m.Build_Scene();
        EXPECT_EQ(m.driver->GamePlay_State, S::IDLE);
        m.Step();
        EXPECT_EQ(m.driver->GamePlay_State, S::GAME_READY_INIT);
        m.Step();
        EXPECT_EQ(m.driver->GamePlay_State, S::GAME_READY);
        m.Step();
        EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    }
}

// A clear runs 0.3 units at a fifth of the speed (96 frames of 1/64 s) and
// 2.7 at full speed (173 frames) before the result screen opens.
TEST(MissionDriverStates, StoryClearCountsDownSlowThenFastThenLeavesByTheResult) {
    Mission m(M::STAGE);
    engine::LogCapture log;
    m.Start_Play();
    Kill_Wave(*m.driver);
    // The stage has two waves here: emptying the first only moves Wave_NOW to 2 and play goes on,
    // while emptying the second starts the clear. The state and the time scale change inside the
    // last kill call, before another frame runs.
    EXPECT_EQ(m.driver->Wave_NOW, 2);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    Kill_Wave(*m.driver);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT_INIT);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);

    // The end of the slow part is seen through the time scale returning to exactly 1. At a fifth
    // of the speed, 0.3 units take 0.3 / 0.2 = 1.5 s, which is 1.5 * 64 = 96 frames. The limit of
    // 400 leaves ample room, and the tolerance of one absorbs rounding in the summed frame times.
    const int slow = test_support::StepUntil(
        m.phone.runtime(), [] { return engine::Time::timeScale() == 1.0f; }, 400);
    EXPECT_NEAR(slow, 96, 1);
    EXPECT_TRUE(m.hud->Clear_UI_OJ->activeSelf());
    EXPECT_FALSE(m.hud->Timeup_UI_OJ->activeSelf());
    EXPECT_FALSE(m.hud->Aim_Shown);
    const int fast = m.Step_Until_State(S::GAME_RESULT, 400);
    // 2.7 * 64 is 172.8, so the countdown crosses its end on about the 173rd frame. This count
    // starts where the slow part stopped, not at the last kill.
    EXPECT_NEAR(fast, 173, 1);
    EXPECT_EQ(m.driver->Result_View_Time, 0);

    Leave_Through_Result(m, static_cast<int>(GAMEPLAY_END_PATH::STAGE_RETRY));
    // The answer was STAGE_RETRY, yet the hub now holds STAGE_MAIN_MENU: resolving the scene
    // rewrites a retry path to the menu path. The stored value is therefore no record of which
    // button was pressed.
    EXPECT_EQ(m.hub->GamePlay_End_Path, GAMEPLAY_END_PATH::STAGE_MAIN_MENU);
    // A retry moves to the stage's own map.
    const int moved = test_support::StepUntil(
        m.phone.runtime(), [] { return engine::SceneManager::Current().activeSceneName() == "1_1"; }, 400);
    EXPECT_LE(moved, 400);
}

// The first answer that starts the leaving path wins.
TEST(MissionDriverStates, ALaterResultAnswerChangesNothing) {
    Mission m(M::STAGE);
    m.Start_Play();
    // Writing the state directly skips the waves and the kill that starts the countdown. With no
    // countdown running, one frame is enough to open the result screen, against roughly 269 after
    // a real clear.
    m.driver->GamePlay_State = S::GAME_RESULT_INIT;
    m.Step();
    ASSERT_EQ(m.driver->GamePlay_State, S::GAME_RESULT);
    RESULT_Panel_Script* result = m.Panel<RESULT_Panel_Script>("Result_Panel");
    ASSERT_NE(result, nullptr);
    // Two answers arrive in the same frame and a third comes one frame later, so both the
    // undelivered and the already started exit are covered. The move still comes on the third
    // frame after the first answer, so the later ones do not restart the sequence either.
    result->UI_Exit_Del(static_cast<int>(GAMEPLAY_END_PATH::STAGE_SELECT_MENU));
    result->UI_Exit_Del(static_cast<int>(GAMEPLAY_END_PATH::STAGE_NEXT));
    m.Step();
    result->UI_Exit_Del(static_cast<int>(GAMEPLAY_END_PATH::STAGE_RETRY));
    m.Step(2);
    EXPECT_EQ(m.driver->GamePlay_State, S::MAINMENU_MOVE);
    EXPECT_EQ(m.hub->GamePlay_End_Path, GAMEPLAY_END_PATH::STAGE_SELECT_MENU);
    // STAGE_NEXT would have raised the stage index from 1 to 2. The unchanged index shows that the
    // second answer had no side effect, even a temporary one that the stored path would hide.
    EXPECT_EQ(m.hub->Select_Stage_Index, 1);
}

// In story mode the game over panel, not the driver, decides how the mission ends. The driver
// opens the panel, hands it a reference to itself and then stays in GAME_OVER until something else
// writes its state.
TEST(MissionDriverStates, StoryDeathOpensTheGameOverPanelAndItsExitSkipsTheResult) {
    Mission m(M::STAGE);
    m.Start_Play();
    m.driver->Player_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER);
    GAMEOVER_Panel_Script* over = m.Panel<GAMEOVER_Panel_Script>("GameOver_Panel");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->GamePlay_Script.Get(), m.driver);
    // The exit delegate stays empty in this mode, so leaving does not travel through a callback as
    // it does from the result screen. The panel writes the hub's path and the driver's state
    // itself, which the lines further down imitate.
    EXPECT_FALSE(over->UI_Exit_Del);
    m.Step(30);  // the panel decides; the driver waits
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER);
    // The panel's exit, as the panel writes it.
    m.hub->GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_MAIN_MENU;
    // The path has to be in the hub before the driver runs again, because the scene is chosen from
    // it during the leaving frames. Entering at MAINMENU_MOVE_INIT passes over the result states,
    // so no result panel is ever created.
    m.driver->GamePlay_State = S::MAINMENU_MOVE_INIT;
    m.Step(3);
    EXPECT_EQ(m.driver->GamePlay_State, S::MAINMENU_MOVE);
    EXPECT_EQ(m.Panel<RESULT_Panel_Script>("Result_Panel"), nullptr);
}

// A kill that lands after the lethal hit in the same frame does not clear.
TEST(MissionDriverStates, AKillAfterThePlayersDeathStartsNoCountdown) {
    Mission m(M::STAGE);
    m.Start_Play();
    // Last wave with one kill owed: on its own, the next kill would clear the stage. Without this
    // setup the test would pass even if kills after death were still counted towards a clear.
    m.driver->Wave_NOW = m.driver->Wave_MAX;
    m.driver->Wave_Zombie_Remain_Kill = 1;
    m.driver->Player_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
    m.driver->Zombie_Kill_Count(false, 0, ZOMBIE_ATK_TYPE::APPROACH);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
    // A clear would have dropped the time scale to 0.2 at once. Checking it as well as the state
    // catches a countdown that starts while the state stays at GAME_OVER_INIT.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// The first pause is resumed and the second one leaves, so both exits of the options panel are
// covered in one mission. In story mode leaving goes straight to the scene move, unlike survival
// defence, where the game over panel comes first.
TEST(MissionDriverStates, PauseStopsTheMissionAndEitherResumesOrLeavesWithoutAResult) {
    Mission m(M::STAGE);
    m.Start_Play();
    m.Step(64 * 3);  // the first burst and a few single spawns
    // The stop flag is read from zombie 0 below, so the test ends here if nothing has spawned. An
    // empty registry would also make the later check on spawning say little.
    ASSERT_FALSE(m.driver->Zombie_Script.empty());
    m.driver->Exit_Button_Event();
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PAUSE);
    GAME_OPTION_Script* options = m.Panel<GAME_OPTION_Script>("GameOption_Panel");
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->gameObject().activeSelf());
    // The panel is filled once for each opening. The count reaches 2 on the second pause while the
    // pointer stays the same, which shows that the panel is refreshed and not created again.
    EXPECT_EQ(options->Fill_Count, 1);
    EXPECT_TRUE(m.Zombie(0)->Zombie_Stop_Check);
    EXPECT_TRUE(m.driver->Weapon_In_Hand()->Animation_Paused);
    // The size is taken after the pause has begun and compared 192 frames, or three seconds,
    // later. That is as long as the spell of play which produced the zombies, so a spawn timer
    // still running would show up.
    const size_t zombies = m.driver->Zombie_Script.size();
    m.driver->Exit_Button_Event();  // the pause control does nothing outside play
    m.Step(64 * 3);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PAUSE);
    EXPECT_EQ(m.driver->Zombie_Script.size(), zombies) << "no spawning while paused";

    m.driver->PlayBack_Button_Event();
    // Resuming takes effect inside the call: state, zombies and weapon animation are checked
    // without another frame. Pausing differs, since the button only requests it and the next frame
    // carries it out.
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    EXPECT_FALSE(m.Zombie(0)->Zombie_Stop_Check);
    EXPECT_FALSE(m.driver->Weapon_In_Hand()->Animation_Paused);
    EXPECT_EQ(m.light->shadows(), engine::LightShadows::Hard);

    // The second pause reuses the options panel.
    m.driver->Exit_Button_Event();
    m.Step();
    EXPECT_EQ(m.Panel<GAME_OPTION_Script>("GameOption_Panel"), options);
    EXPECT_EQ(options->Fill_Count, 2);
    m.driver->MainMenu_Move_Button_Event();
    EXPECT_EQ(m.driver->GamePlay_State, S::MAINMENU_MOVE_INIT);
    m.Step(3);
    EXPECT_EQ(m.driver->GamePlay_State, S::MAINMENU_MOVE);
}

TEST(MissionDriverStates, GoingToTheBackgroundPausesOnlyAMissionInPlay) {
    Mission m(M::TRIAL);
    m.Build_Scene();
    m.Step();
    // The broadcast arrives while the mission is still getting ready and must leave that sequence
    // alone, or the two steps that follow would not reach play. Coming back to the foreground is
    // ignored as well. Only the last broadcast, sent during play, requests a pause, and it does so
    // without waiting for a frame.
    m.driver->gameObject().BroadcastApplicationPause(true);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_READY_INIT);
    m.Step(2);
    m.driver->gameObject().BroadcastApplicationPause(false);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    m.driver->gameObject().BroadcastApplicationPause(true);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PAUSE_INIT);
}

TEST(MissionDriverStates, OlderSurvivalDeathReachesTheResultThroughThePanel) {
    Mission m(M::SURVIVAL);
    m.Start_Play();
    m.driver->Wave_NOW = 7;
    // The score is cut down to a whole number, not rounded: 1234.9 becomes 1234. The fraction of
    // .9 is chosen because rounding would give 1235 and fail the check.
    m.driver->Game_Score = 1234.9f;
    m.driver->Player_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
    m.Step();
    // Wave and score are copied into the result fields in the frame that opens the game over
    // panel, well before the result screen shows. Changes that rely on these fields must keep them
    // filled by then.
    EXPECT_EQ(m.driver->Result_Wave, 7);
    EXPECT_EQ(m.driver->Result_Score, 1234);
    ASSERT_NE(m.Panel<GAMEOVER_Panel_Script>("GameOver_Panel"), nullptr);
    m.driver->GamePlay_State = S::GAME_RESULT_INIT;  // the panel's exit
    // A death starts no clear countdown, so GAME_RESULT_INIT lasts a single frame here and the
    // time scale is already 1. The clear paths pass through the same state but spend their whole
    // countdown in it.
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Leave_Through_Result(m, static_cast<int>(GAMEPLAY_END_PATH::STAGE_MAIN_MENU));
}

TEST(MissionDriverStates, BonusTimeUpShowsTheTimeUpBannerAndNeverTakesDamage) {
    Mission m(M::BONUS);
    m.Start_Play();
    EXPECT_EQ(m.driver->Bonus_Time, 60);
    // Damage that ends a mission in the other modes is ignored here. Without that rule the run
    // could stop before its 60 seconds are up and the exact frame count below would fail.
    m.driver->Player_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    const int frames = m.Step_Until_State(S::GAME_RESULT_INIT, 64 * 61);
    // The count is exact, with no tolerance: 60 s * 64 = 3840 frames. A frame of 1/64 s has an
    // exact binary value, so small sums of it gather no rounding error. The limit of 61 seconds
    // lets a late end show up as a wrong count.
    EXPECT_EQ(frames, 64 * 60);
    m.Step_Until_State(S::GAME_RESULT, 400);
    EXPECT_TRUE(m.hud->Timeup_UI_OJ->activeSelf());
    EXPECT_FALSE(m.hud->Clear_UI_OJ->activeSelf());
    Leave_Through_Result(m, static_cast<int>(GAMEPLAY_END_PATH::STAGE_MAIN_MENU));
}

TEST(MissionDriverStates, SurvivalDefencePastItsLastWaveShowsTheClearBannerForThreeSeconds) {
    Mission m(M::NEW_SURVIVAL);
    m.Start_Play();
    // Starting the last wave directly avoids playing through the earlier ones. The kill count owed
    // is set up by this call, so Kill_Wave has to come after it.
    m.driver->New_Survival_Wave_Zombie_Init(ALLDATA::NEW_SURVIVAL_WAVE_MAX);
    Kill_Wave(*m.driver);
    // Winning goes through GAME_OVER_INIT just as dying does. The difference lies in what the next
    // frame shows: the clear banner and no game over panel, so nobody has to answer and the driver
    // moves on by its own timer.
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER);
    EXPECT_TRUE(m.hud->Clear_UI_OJ->activeSelf());
    EXPECT_EQ(m.Panel<GAMEOVER_Panel_Script>("GameOver_Panel"), nullptr);
    // The wait is counted from the frame that entered GAME_OVER: 3 s * 64 = 192 frames. The wave
    // number must not have been raised past the maximum meanwhile, since it is copied into the
    // result.
    EXPECT_EQ(m.Step_Until_State(S::GAME_RESULT_INIT, 400), 64 * 3);
    EXPECT_EQ(m.driver->Wave_NOW, ALLDATA::NEW_SURVIVAL_WAVE_MAX);
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT);
    EXPECT_EQ(m.driver->Result_Wave, ALLDATA::NEW_SURVIVAL_WAVE_MAX);
    Leave_Through_Result(m, static_cast<int>(GAMEPLAY_END_PATH::NEW_SURVIVAL_MAIN_MENU));
}

TEST(MissionDriverStates, LeavingSurvivalDefenceFromThePauseGoesThroughTheGameOverPanel) {
    Mission m(M::NEW_SURVIVAL);
    m.Start_Play();
    m.driver->Exit_Button_Event();
    m.Step();
    m.hub->GamePlay_End_Path = GAMEPLAY_END_PATH::NEW_SURVIVAL_MAIN_MENU;  // set by the options panel
    // The same call that takes a story mission directly to the scene move starts a game over here.
    // The path must already be in the hub, because the driver does not ask the options panel for
    // it.
    m.driver->MainMenu_Move_Button_Event();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
    m.Step();
    EXPECT_NE(m.Panel<GAMEOVER_Panel_Script>("GameOver_Panel"), nullptr);
    // The options panel is hidden but still exists, as the lookup finds it. It has to go out of
    // sight because the game over panel opens over the same screen.
    EXPECT_FALSE(m.Panel<GAME_OPTION_Script>("GameOption_Panel")->gameObject().activeSelf());
}

TEST(MissionDriverStates, BossRaidBossDeathClears) {
    Mission m(M::BOSS_RAID);
    m.Start_Play();
    ASSERT_TRUE(m.driver->Boss_Mode_Check);
    // One kill with 4 as its second argument ends the raid, whereas the wave tests pass 0 and need
    // the whole count. The ending then follows the story clear, with the same slowed time before
    // the result.
    m.driver->Zombie_Kill_Count(false, 4, ZOMBIE_ATK_TYPE::APPROACH);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT_INIT);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    m.Step_Until_State(S::GAME_RESULT, 400);
    Leave_Through_Result(m, static_cast<int>(GAMEPLAY_END_PATH::BOSS_RAID_MAIN_MENU));
}

// After a win, late presses of the surrender dialog or the back key change
// nothing: the match is not resumed and no second result is recorded.
TEST(MissionDriverStates, MatchWinEndsAfterTwoSecondsAndLatePressesChangeNothing) {
    Mission m(M::PVP);
    m.Start_Play();
    m.driver->Exit_Button_Event();
    m.Step();
    ASSERT_NE(m.Panel<PVP_Surrender_Script>("PVP_Surrender_Panel"), nullptr);
    // The rival dies while the surrender dialog is still open, which is the awkward case: its
    // buttons would otherwise turn a won match into a surrender. The result is recorded in this
    // call, and the dialog is gone two frames later.
    m.driver->AI_Death_Event();
    EXPECT_EQ(m.hub->PVP_Result, PVP_RESULT::WIN);
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER);
    m.Step();
    EXPECT_EQ(m.Panel<PVP_Surrender_Script>("PVP_Surrender_Panel"), nullptr)
        << "the dialog closes with the match";
    for (int press = 0; press < 2; ++press) {
        m.driver->PlayBack_Button_Event();
        m.driver->MainMenu_Move_Button_Event();
        m.driver->Exit_Button_Event();
        // The tap is only queued here and is handled in the following step, so each pass tests
        // three direct calls and one key press. The second pass catches a guard that works once
        // and is then used up.
        m.phone.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        m.Step();
        EXPECT_EQ(m.hub->PVP_Result, PVP_RESULT::WIN);
    }
    // The two seconds are 128 frames from entering GAME_OVER. Three have been spent already, one
    // on closing the dialog and two in the loop, which leaves 125. An exact match also shows that
    // the late presses neither restarted nor shortened the wait.
    EXPECT_EQ(m.Step_Until_State(S::GAME_RESULT_INIT, 400), 64 * 2 - 3);
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT);
    m.driver->PlayBack_Button_Event();
    m.driver->MainMenu_Move_Button_Event();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT);
    EXPECT_EQ(m.hub->PVP_Result, PVP_RESULT::WIN);
    Leave_Through_Result(m, static_cast<int>(GAMEPLAY_END_PATH::PVP_MAIN_MENU));
}

TEST(MissionDriverStates, SurrenderDialogKeepsTheMatchRunningUntilReturnOrSurrender) {
    Mission m(M::PVP);
    m.Start_Play();
    m.driver->Exit_Button_Event();
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    // The flag marks an open dialog while the state stays at GAME_PLAY. A match cannot be frozen
    // as a story mission can, so spawning must go on, and the return button only clears the flag.
    EXPECT_TRUE(m.driver->PVP_Steady);
    const size_t before = m.driver->Zombie_Script.size();
    m.Step(64 * 3);
    EXPECT_GT(m.driver->Zombie_Script.size(), before) << "the match goes on under the dialog";
    m.driver->PlayBack_Button_Event();
    EXPECT_FALSE(m.driver->PVP_Steady);
    m.driver->Exit_Button_Event();
    m.Step();
    m.driver->MainMenu_Move_Button_Event();
    // Surrendering records the loss and requests the game over in the same call, so no frame
    // exists in which the match has ended without a result.
    EXPECT_EQ(m.hub->PVP_Result, PVP_RESULT::LOSE);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
}

TEST(MissionDriverStates, LostConnectionHoldsTheMatchUntilTheNoticeAnswersOtherThanRetry) {
    Mission m(M::PVP);
    m.Start_Play();
    // Two seconds of play put zombies on the field, since the stop flag of zombie 0 is read below.
    // The connection is cut only afterwards, and one frame is enough for the driver to notice.
    m.Step(64 * 2);
    m.phone.device().internetReachability = engine::NetworkReachability::NotReachable;
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::PVP_PAUSE);
    ASSERT_NE(m.Panel<NOTE_POPUP_Panel_Script>("Networkerror_Popup_Panel"), nullptr);
    m.Step(5);
    EXPECT_TRUE(m.Zombie(0)->Zombie_Stop_Check);
    m.driver->PlayBack_Button_Event();  // the dialog's return does not escape the notice
    // A retry does not end the match, but the device is still unreachable, so one frame later the
    // driver is in PVP_PAUSE. Only the answer false records DISCONNECT and starts the ending.
    m.driver->PVP_Connection_Lost(true);
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::PVP_PAUSE);
    m.driver->PVP_Connection_Lost(false);
    EXPECT_EQ(m.hub->PVP_Result, PVP_RESULT::DISCONNECT);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
    // One frame goes from GAME_OVER_INIT to GAME_OVER, 128 frames make up the two seconds, and one
    // more opens the result: 130 in total.
    EXPECT_EQ(m.Step_Until_State(S::GAME_RESULT, 400), 64 * 2 + 2);
}

TEST(MissionDriverStates, GoingToTheBackgroundInAMatchOpensTheNetworkNotice) {
    Mission m(M::PVP);
    m.Start_Play();
    m.driver->gameObject().BroadcastApplicationPause(true);
    // Outside a match the same event requests GAME_PAUSE_INIT. Here the driver enters PVP_PAUSE at
    // once, the state used for a lost connection, so the player returns to the network notice and
    // not to the options panel.
    EXPECT_EQ(m.driver->GamePlay_State, S::PVP_PAUSE);
}

// Only "OK_Button", "No_Button" or the back key answer it, so it always answers false.
TEST(MissionDriverStates, TheNetworkNoticeHasNoRetryControl) {
    auto tmpl = engine::Templates::Load("0_MainMenu_Prefab/Networkerror_Popup_Panel");
    ASSERT_NE(tmpl, nullptr);
    // The search covers the template's whole serialised text, so a control at any depth is found.
    // The escaped quotes make it match the complete name and not a longer one that contains it.
    EXPECT_EQ(tmpl->root.dump().find("\"Yes_Button\""), std::string::npos);
}

// ---- Interstitial rule -----------------------------------------------------------------

TEST(MissionDriverLeaving, InterstitialShowsOnlyWhenEveryConditionHolds) {
    struct Case {
        int remove_ad;
        bool rewarded_watched;
        DEFINE_DEVICE device;
        int area_open;
        int stage_20;
        bool loaded;
        bool shown;
    };
    const DEFINE_DEVICE D = DEFINE_DEVICE::DEVICE, E = DEFINE_DEVICE::EDITOR;
    // The first two rows are the allowed ones. Each of the other eight changes a single value of
    // the first row, so a failing row points at one condition. Area values 0 and 2 enclose the
    // required 1, which rules out a plain "at least" comparison.
    const Case cases[] = {
        {0, false, D, 1, 3, true, true},     {-1, false, D, 1, 1, true, true},
        {50, false, D, 1, 3, true, false},   {0, true, D, 1, 3, true, false},
        {0, false, E, 1, 3, true, false},    {0, false, D, 0, 3, true, false},
        {0, false, D, 2, 3, true, false},    {0, false, D, 1, 0, true, false},
        {0, false, D, 1, -100, true, false}, {0, false, D, 1, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remove_ad << c.rewarded_watched << static_cast<int>(c.device)
                                        << c.area_open << c.stage_20 << c.loaded);
        int asked = 0;
        GAMEPLAY_Script::Interstitial_Conditions in{c.remove_ad, c.rewarded_watched, c.device, c.area_open,
                                                    c.stage_20};
        EXPECT_EQ(GAMEPLAY_Script::Interstitial_Allowed(in,
                                                        [&] {
                                                            ++asked;
                                                            return c.loaded;
                                                        }),
                  c.shown);
        // The advert wrapper is asked last, only once the rest holds.
        const bool rest =
            c.remove_ad <= 0 && !c.rewarded_watched && c.device == D && c.area_open == 1 && c.stage_20 > 0;
        // The counter tells a refusal by the rules from a refusal by the advert: the last row asks
        // once and is told no, while the other refused rows must not ask at all.
        EXPECT_EQ(asked, rest ? 1 : 0);
    }
}

// ---- End path -> scene -------------------------------------------------------------------

TEST(MissionDriverLeaving, EachEndPathLeadsToItsScene) {
    using P = GAMEPLAY_END_PATH;
    struct Case {
        P path;
        int stage;
        int raid;
        int draw;
        std::string scene;
        P stored;
        int stage_after;
        int area_after;
        int raid_after;
    };
    // Next raises the stage and recomputes the area: 20 becomes 21 in area 2, and 160 becomes 161
    // in area 9, at 20 stages an area. Stages 161 and 321 both use map 1_1, so map numbers repeat.
    // Retry leaves the area as it was, even for stage 321. Raid retry and next both load 1_20, but
    // next also raises the raid from 2 to 3.
    const Case cases[] = {
        {P::STAGE_MAIN_MENU, 5, 1, 0, "0_MainMenu", P::STAGE_MAIN_MENU, 5, 1, 1},
        {P::STAGE_SELECT_MENU, 5, 1, 0, "0_MainMenu", P::STAGE_SELECT_MENU, 5, 1, 1},
        {P::NEW_SURVIVAL_MAIN_MENU, 5, 1, 0, "0_MainMenu", P::NEW_SURVIVAL_MAIN_MENU, 5, 1, 1},
        {P::BOSS_RAID_MAIN_MENU, 5, 1, 0, "0_MainMenu", P::BOSS_RAID_MAIN_MENU, 5, 1, 1},
        {P::BOSS_RAID_SELECT_MENU, 5, 1, 0, "0_MainMenu", P::BOSS_RAID_SELECT_MENU, 5, 1, 1},
        {P::PVP_MAIN_MENU, 5, 1, 0, "0_MainMenu", P::PVP_MAIN_MENU, 5, 1, 1},
        {P::STAGE_NEXT, 5, 1, 0, "1_6", P::STAGE_MAIN_MENU, 6, 1, 1},
        {P::STAGE_NEXT, 20, 1, 0, "1_21", P::STAGE_MAIN_MENU, 21, 2, 1},
        {P::STAGE_NEXT, 160, 1, 0, "1_1", P::STAGE_MAIN_MENU, 161, 9, 1},
        {P::STAGE_RETRY, 20, 1, 0, "1_20", P::STAGE_MAIN_MENU, 20, 1, 1},
        {P::STAGE_RETRY, 321, 1, 0, "1_1", P::STAGE_MAIN_MENU, 321, 1, 1},
        {P::BOSS_RAID_RETRY, 5, 2, 0, "1_20", P::BOSS_RAID_MAIN_MENU, 5, 1, 2},
        {P::BOSS_RAID_NEXT, 5, 2, 0, "1_20", P::BOSS_RAID_MAIN_MENU, 5, 1, 3},
        {P::PVP_RETRY, 5, 1, 1, "PVP_1", P::PVP_MAIN_MENU, 5, 1, 1},
        {P::PVP_RETRY, 5, 1, 3, "PVP_3", P::PVP_MAIN_MENU, 5, 1, 1},
    };
    // One mission serves the whole table, and resolving a path changes the hub. The loop therefore
    // sets each input again for every row; otherwise the area of 9 left by stage 160 would carry
    // over into the rows below it.
    Mission m(M::STAGE);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.path));
        SCOPED_TRACE(c.stage);
        m.hub->GamePlay_End_Path = c.path;
        m.hub->Select_Stage_Index = c.stage;
        m.hub->Select_Area_Index = 1;
        m.hub->BossRaid_Select_Stage = c.raid;
        // Zero means that the row expects no random draw. A PVP retry picks its map by a draw, so
        // 3 leads to PVP_3, and the number must be queued before the scene is resolved.
        if (c.draw) m.phone.random().QueueInt(c.draw);
        // This call does more than return a name: it also rewrites the stored path and may advance
        // the stage, area or raid. Calling it twice for one exit would advance twice.
        EXPECT_EQ(GAMEPLAY_Script::End_Path_Scene(*m.hub), c.scene);
        EXPECT_EQ(m.hub->GamePlay_End_Path, c.stored);
        EXPECT_EQ(m.hub->Select_Stage_Index, c.stage_after);
        EXPECT_EQ(m.hub->Select_Area_Index, c.area_after);
        EXPECT_EQ(m.hub->BossRaid_Select_Stage, c.raid_after);
    }
    EXPECT_EQ(m.phone.random().Misses(), 0);
}

}  // namespace

namespace {

// The companion weapon unlocks with the wave that reaches its unlock wave; play
// waits on the companion page of the weapon-unlocked popup until it is answered.
TEST(MissionDriverStates, CompanionUnlockRunsTheNoticeStatesOnce) {
    Mission m(M::NEW_SURVIVAL);
    // No companion is chosen and its card is locked, so both changes made by the unlock can be
    // seen: the lock state goes from 0 to 2 and the index becomes 2000. With the card already
    // unlocked the notice would not appear.
    m.hub->New_Survival_Sub_Weapon_Index = 0;
    INVENTORY_Script::S[2000].Lock_State = 0;
    m.Start_Play();
    Kill_Wave(*m.driver);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_AI_GET_INIT);
    EXPECT_EQ(INVENTORY_Script::S[2000].Lock_State, 2);
    EXPECT_EQ(m.hub->New_Survival_Sub_Weapon_Index, 2000);
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_AI_GET);
    engine::GameObject* go = engine::GameObject::Find("Survival_Get_AI_Weapon_UI_Panel");
    ASSERT_NE(go, nullptr);
    auto* notice = go->GetComponent<SURVIVAL_GET_AI_WEAPON_UI_Script>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->AI_Weapon_Unlock_UI_OJ.Get()->activeSelf());
    EXPECT_FALSE(notice->Player_Weapon_Unlock_UI_OJ.Get()->activeSelf());
    m.Step(8);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_AI_GET) << "waits for the answer";
    // Answering puts the driver back into play inside the call, while the panel's absence is
    // checked only after another frame. Finishing the next wave then brings no second notice,
    // because the card is no longer locked.
    notice->Button_Up_Event("OK_Button");
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    m.Step();
    EXPECT_EQ(engine::GameObject::Find("Survival_Get_AI_Weapon_UI_Panel"), nullptr);
    EXPECT_EQ(m.driver->Touch_fingerId, -1);
    Kill_Wave(*m.driver);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY) << "unlocked once";
}

}  // namespace

namespace {

// A wave-advancing kill after the lethal hit in survival defence leaves the
// game over in place (no companion notice, no next wave).
TEST(MissionDriverStates, SurvivalDefenceKillAfterDeathKeepsTheGameOver) {
    Mission m(M::NEW_SURVIVAL);
    // This is the setup that makes the companion unlock when wave 1 ends, and one kill is left to
    // end it. The same kill would therefore change the state, the wave and the card if death did
    // not block it, and each of the three is checked.
    m.hub->New_Survival_Sub_Weapon_Index = 0;
    INVENTORY_Script::S[2000].Lock_State = 0;
    m.Start_Play();
    m.driver->Wave_Zombie_Remain_Kill = 1;
    m.driver->Player_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
    m.driver->Zombie_Kill_Count(false, 0, ZOMBIE_ATK_TYPE::APPROACH);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
    EXPECT_EQ(m.driver->Wave_NOW, 1);
    EXPECT_EQ(INVENTORY_Script::S[2000].Lock_State, 0);
}

// A zombie whose stop takes itself and another out of the registry (as deaths
// do) does not break the walk: it goes over the ids it took first and looks
// each one up again.
class Removing_Zombie : public missiontest::Recording_Zombie {
  public:
    // At -1 the zombie only stops like an ordinary one, so removal happens only for an object that
    // was given a target id.
    int Remove_Id = -1;
    void Zombie_Stop_Init(bool stop) override {
        ZOMBIE_Script::Zombie_Stop_Init(stop);
        if (Remove_Id < 0) return;
        auto& registry = GamePlay_Script->Zombie_Script;
        // Both ids are copied into the list before the loop starts, so taking this zombie out last
        // does not depend on reading its members afterwards. An id that is already gone is skipped
        // by the lookup, which makes a repeated stop harmless to the registry.
        for (int id : {Remove_Id, Zombie_ID}) {
            if (auto it = registry.find(id); it != registry.end()) {
                // The object is destroyed before the entry is erased, because erasing invalidates
                // the iterator through which the object is reached.
                engine::Destroy(&it->second->gameObject());
                registry.erase(it);
            }
        }
    }
};

TEST(MissionDriverStates, StoppingEveryZombieSurvivesOneRemovingAnother) {
    Mission m(M::STAGE);
    m.Start_Play();
    m.Step();
    ASSERT_EQ(m.driver->Zombie_Script.size(), 3u);
    engine::GameObject* extra = engine::GameObject::Create("extra");
    auto* remover = extra->AddComponent<Removing_Zombie>();
    remover->GamePlay_Script = engine::Ref(m.driver);
    remover->Remove_Id = 2;
    remover->Zombie_ID = 0;
    // The remover takes over id 0, so the walk meets it while id 2 is still registered. Stopping
    // it removes 0 and 2, which leaves one of the three entries. Zombie 1 must still be stopped,
    // which shows that the walk went on after the removal.
    m.driver->Zombie_Script.erase(0);
    m.driver->Zombie_Script[0] = engine::Ref<ZOMBIE_Script>(remover);
    m.driver->Exit_Button_Event();
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PAUSE);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 1u);
    EXPECT_TRUE(m.Zombie(1)->Zombie_Stop_Check);
}

}  // namespace
