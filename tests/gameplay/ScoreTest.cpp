// Kills, score, the rank gauge, player damage with shields, and the paid
// continue, through the mission driver on a launched phone.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "ScoreTestSupport.h"
#include "core/INVENTORY_Script.h"
#include "core/SAVE_Script.h"
#include "engine/time/Time.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"

namespace {

using missiontest::Mission;
using S = GAMEPLAY_STATE;
using M = GAMEPLAY_MODE;
using A = ZOMBIE_ATK_TYPE;
using scoretest::Mission_Count;

// Each kill is a full call into the driver, so wave, rank and state can change between two of
// them: the 20th kill runs on what the 19th left. The defaults describe a plain kill of body kind
// 0.
void Kill(GAMEPLAY_Script& driver, int count, bool head = false, int body = 0, A atk = A::APPROACH) {
    for (int n = 0; n < count; ++n) driver.Zombie_Kill_Count(head, body, atk);
}

// The expected values fit 400 points for a plain kill and 500 for a head shot, divided by all
// zombies of the stage. Stage 10 has 2 × 12 = 24, so 16.67 becomes 17 and 20.83 becomes 21. Stage
// 30 has 32, and 400 / 32 = 12.5 goes to the even 12, where rounding halves up would give 13.
TEST(MissionScore, RankPointsOfAKillUseSinglePrecisionAndHalvesToEven) {
    struct Case {
        int stage;
        int head, plain;
    } cases[] = {
        {1, 25, 20},   // 2 waves of 10
        {100, 4, 3},   // 4 of 30: 4.17 and 3.33
        {10, 21, 17},  // 2 of 12: integer division would give 20 and 16
        {30, 16, 12},  // 2 of 16: 15.625, and 12.5 to the even 12
    };
    for (const Case& c : cases) {
        const int waves = GAMEPLAY_Script::Stage_Wave_MAX(c.stage);
        const int zombies = GAMEPLAY_Script::Stage_Wave_Zombie_MAX(c.stage);
        EXPECT_EQ(GAMEPLAY_Script::Kill_Rank_Point(waves, zombies, true), c.head) << "stage " << c.stage;
        EXPECT_EQ(GAMEPLAY_Script::Kill_Rank_Point(waves, zombies, false), c.plain) << "stage " << c.stage;
    }
}

TEST(MissionScore, TwentyPlainKillsOfStageOneReachRankSAndClear) {
    Mission m(M::STAGE);
    m.Start_Play();
    // 19 × 20 = 380 points, one kill short both of rank S at 400 and of the end of the second wave
    // of 10.
    Kill(*m.driver, 19);
    EXPECT_FLOAT_EQ(m.driver->Game_Rank_Point, 380);
    EXPECT_EQ(m.driver->Game_Rank, 3);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    Kill(*m.driver, 1);
    EXPECT_FLOAT_EQ(m.driver->Game_Rank_Point, 400);
    EXPECT_EQ(m.driver->Game_Rank, 4);
    EXPECT_FLOAT_EQ(m.driver->Game_Score, 400);
    EXPECT_EQ(m.driver->Result_Kill_Count, 20);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT_INIT);
    EXPECT_EQ(m.hud->Game_Rank_Shown, 4);
    // The gauge shows the progress inside the current rank, so it is empty at exactly 400.
    EXPECT_FLOAT_EQ(m.hud->Rank_Exp_Shown, 0);
}

// A zombie killed during the end countdown (a grenade still rolling) scores,
// but the countdown already running is not started again.
TEST(MissionScore, AKillDuringTheEndCountdownScoresWithoutRestartingIt) {
    Mission m(M::STAGE);
    m.Start_Play();
    Kill(*m.driver, 20);
    ASSERT_EQ(m.driver->GamePlay_State, S::GAME_RESULT_INIT);
    // Some of the countdown has to pass first, or a restart would set the same time again and go
    // unnoticed.
    m.Step(10);
    const float left = m.driver->Result_View_Time;
    ASSERT_LT(left, 3.0f);
    Kill(*m.driver, 1);
    EXPECT_FLOAT_EQ(m.driver->Result_View_Time, left);
    EXPECT_FLOAT_EQ(m.driver->Game_Score, 21 * 20);
    // The clearing kill already moved the wave one past the last; the late kill must not move it
    // again.
    EXPECT_EQ(m.driver->Wave_NOW, m.driver->Wave_MAX + 1);
}

TEST(MissionScore, RankGaugeHoldsAtFiveHundredWithAFullFill) {
    Mission m(M::STAGE);
    m.Start_Play();
    m.driver->Wave_Zombie_Remain_Kill = 1000;  // no wave ends
    Kill(*m.driver, 19, true);                 // 475
    EXPECT_FLOAT_EQ(m.hud->Rank_Exp_Shown, 0.75f);
    // The first of these brings 475 to 500 and the second would make 525, so the points have to
    // stop at 500. The score has no such limit and counts all 21 head shots at 40.
    Kill(*m.driver, 2, true);
    EXPECT_FLOAT_EQ(m.driver->Game_Rank_Point, 500);
    EXPECT_EQ(m.driver->Game_Rank, 4);
    // In rank S the fill fits (points - 400) / 100: 0.75 at 475 and 1 at 500.
    EXPECT_FLOAT_EQ(m.hud->Rank_Exp_Shown, 1);
    EXPECT_FLOAT_EQ(m.driver->Game_Score, 21 * 40);
    EXPECT_EQ(m.driver->Result_Head_Shot_Count, 21);
}

// What one kill (plain, then a head shot) gives in each mode.
TEST(MissionScore, AKillScoresByMode) {
    // A head shot is worth double where a kill pays at all. Story and older survival pay in score,
    // bonus pays in coins, and the other modes pay neither but still count the kill.
    struct Case {
        M mode;
        float plain_score, head_score;
        int plain_coin, head_coin;
    } cases[] = {
        {M::STAGE, 20, 40, 0, 0}, {M::SURVIVAL, 40, 80, 0, 0},   {M::BONUS, 0, 0, 100, 200},
        {M::TRIAL, 0, 0, 0, 0},   {M::NEW_SURVIVAL, 0, 0, 0, 0}, {M::BOSS_RAID, 0, 0, 0, 0},
        {M::PVP, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Mission m(c.mode);
        m.Start_Play();
        // Keeps the wave from ending, so both kills meet the same wave.
        m.driver->Wave_Zombie_Remain_Kill = 1000;
        m.driver->Zombie_Kill_Count(false, 0, A::APPROACH);
        EXPECT_FLOAT_EQ(m.driver->Game_Score, c.plain_score);
        EXPECT_EQ(m.driver->Bonus_Coin, c.plain_coin);
        m.driver->Zombie_Kill_Count(true, 0, A::APPROACH);
        // The score adds up over the two kills, so a story stage reaches 20 + 40 = 60.
        EXPECT_FLOAT_EQ(m.driver->Game_Score, c.plain_score + c.head_score);
        EXPECT_EQ(m.driver->Bonus_Coin, c.plain_coin + c.head_coin);
        EXPECT_EQ(m.driver->Result_Kill_Count, 2);
        EXPECT_EQ(m.driver->Result_Head_Shot_Count, 1);
    }
}

TEST(MissionScore, MatchZombiesLevelUpEverySecondKill) {
    Mission m(M::PVP);
    m.Start_Play();
    const int level = m.driver->PVP_Zombie_Level;
    Kill(*m.driver, 1);
    EXPECT_EQ(m.driver->PVP_Zombie_Level, level);
    Kill(*m.driver, 3);
    // Four kills make two steps, so each step is worth 4 levels.
    EXPECT_EQ(m.driver->PVP_Zombie_Level, level + 8);
}

TEST(MissionScore, BossStageKillsAddAThousandAndOnlyTheBossClears) {
    Mission m(M::STAGE);
    // Set before Start_Play, since Boss_Mode_Check is expected to be true as soon as the mission
    // has started.
    m.hub->Select_Stage_Index = 20;
    m.Start_Play();
    ASSERT_TRUE(m.driver->Boss_Mode_Check);
    // Each plain kill gives its usual 20 plus 1000. The three move neither the gauge nor the
    // state, because on a boss stage the gauge follows the damage done to the boss.
    Kill(*m.driver, 3);  // summons
    EXPECT_FLOAT_EQ(m.driver->Game_Score, 3 * 1020);
    EXPECT_FLOAT_EQ(m.driver->Game_Rank_Point, 0);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    // 250 of 1000 is a quarter, and a quarter of the full gauge of 500 is 125. The call with 1000
    // of 1000 below fills it and gives rank S.
    m.driver->Boss_Game_Rank_Point_Init(250, 1000);
    EXPECT_FLOAT_EQ(m.driver->Game_Rank_Point, 125);
    m.driver->Boss_Game_Rank_Point_Init(1000, 1000);
    EXPECT_FLOAT_EQ(m.driver->Game_Rank_Point, 500);
    EXPECT_EQ(m.driver->Game_Rank, 4);
    // Body kind 4 is the boss here. Its head shot adds 40 + 1000, and this kill, unlike the
    // summons, ends the stage.
    m.driver->Zombie_Kill_Count(true, 4, A::APPROACH);
    EXPECT_FLOAT_EQ(m.driver->Game_Score, 3 * 1020 + 1040);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT_INIT);
}

TEST(MissionScore, BossDamageMovesTheGaugeOnlyInStoryStages) {
    Mission m(M::BOSS_RAID);
    m.Start_Play();
    // The same call that fills the gauge on story stage 20 must leave it at 0 in a raid.
    m.driver->Boss_Game_Rank_Point_Init(1000, 1000);
    EXPECT_FLOAT_EQ(m.driver->Game_Rank_Point, 0);
}

// Shells and grenades still in flight after the lethal hit count, but a dead
// player never clears; once the countdown of a dead player runs, kills are dropped.
TEST(MissionScore, KillsAfterDeathCountButClearNothing) {
    Mission m(M::STAGE);
    m.Start_Play();
    // One zombie left in the last wave: for a living player the next kill would clear the stage,
    // so a clear here could only come from ignoring the death.
    m.driver->Wave_NOW = m.driver->Wave_MAX;
    m.driver->Wave_Zombie_Remain_Kill = 1;
    scoretest::Load_Missions(*m.hub);
    m.driver->Player_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
    const int before = Mission_Count(*m.hub, 100006);
    Kill(*m.driver, 1);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
    EXPECT_FLOAT_EQ(m.driver->Game_Score, 20);
    EXPECT_EQ(m.driver->Result_Kill_Count, 1);
    EXPECT_EQ(Mission_Count(*m.hub, 100006), before + 1);
    // The kill scores and advances its mission but is not taken off the wave, and that is why the
    // wave cannot end.
    EXPECT_EQ(m.driver->Wave_Zombie_Remain_Kill, 1);

    // Forces the countdown state while the player has no HP. A living player still scores in this
    // state, so it is the death that makes the driver drop the kill.
    m.driver->GamePlay_State = S::GAME_RESULT_INIT;
    Kill(*m.driver, 1);
    EXPECT_EQ(m.driver->Result_Kill_Count, 1);
    EXPECT_EQ(Mission_Count(*m.hub, 100006), before + 1);
}

TEST(MissionScore, OlderSurvivalHeadShotsRefundABulletExceptWithTheStarterPistol) {
    for (const int weapon : {13000, 10000}) {
        SCOPED_TRACE(weapon);
        Mission m(M::SURVIVAL);
        m.Start_Play();
        // Chosen before Weapon_In_Hand is called, so the model and its reserve belong to the
        // weapon under test.
        m.driver->Player_Gun_Index = weapon;
        WEAPON_Script* model = m.driver->Weapon_In_Hand();
        ASSERT_NE(model, nullptr);
        const int reserve = model->Totoal_Bullet;
        m.driver->Wave_Zombie_Remain_Kill = 1000;
        Kill(*m.driver, 1, true);
        // The plain kill must give nothing. Bullet_Plus_Shown is a sum, so a refund for it would
        // show as 2.
        Kill(*m.driver, 1, false);
        const int refund = weapon == 10000 ? 0 : 1;
        EXPECT_EQ(model->Totoal_Bullet, reserve + refund);
        EXPECT_EQ(m.hud->Bullet_Plus_Shown, refund);
    }
}

// Finishing the last wave leads to GAME_OVER_INIT, not to the GAME_RESULT_INIT of a cleared story
// stage, and leaves the wave number one past the maximum. The companion index and its lock start
// at 0, so an unlock would show as a change.
TEST(MissionScore, SurvivalDefencePastTheLastWaveIsWonWithoutACompanionUnlock) {
    Mission m(M::NEW_SURVIVAL);
    m.hub->New_Survival_Sub_Weapon_Index = 0;
    INVENTORY_Script::S[2000].Lock_State = 0;
    m.Start_Play();
    m.driver->Wave_NOW = ALLDATA::NEW_SURVIVAL_WAVE_MAX;
    m.driver->Wave_Zombie_Remain_Kill = 1;
    Kill(*m.driver, 1);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
    EXPECT_EQ(m.driver->Wave_NOW, ALLDATA::NEW_SURVIVAL_WAVE_MAX + 1);
    EXPECT_EQ(INVENTORY_Script::S[2000].Lock_State, 0);
    EXPECT_EQ(m.hub->New_Survival_Sub_Weapon_Index, 0);
}

// The missions a kill advances: every kill's, the weapon type in hand (also
// for a barrel's or grenade's kill), the body kind, the die effect, the head shot.
TEST(MissionScore, AKillAdvancesTheMissionsOfItsWeaponBodyAndHeadShot) {
    // Three ids appear in every row, so any kill advances them; the FLAME row shows them alone.
    // The others depend on the weapon type, the body kind, the die effect or the head shot.
    struct Case {
        std::string weapon_type;
        bool head;
        int body;
        A atk;
        std::vector<int> advanced;
    } cases[] = {
        {"RIFLE", false, 0, A::APPROACH, {100006, 120026, 120027, 110016, 110009}},
        {"MINIGUN", true, 6, A::APPROACH, {100006, 120026, 120027, 110020, 110010, 110012, 120025, 120028}},
        {"LAUNCHER", false, 3, A::DIE_EFFECT, {100006, 120026, 120027, 110021, 110011, 110022}},
        {"FLAME", false, 2, A::APPROACH, {100006, 120026, 120027}},
    };
    // Holds the ids of all rows plus 110013, which no row expects, so advancing one mission too
    // many fails as well.
    const std::vector<int> watched = {100006, 120026, 120027, 110013, 110016, 110020, 110021,
                                      110009, 110010, 110011, 110012, 110022, 120025, 120028};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon_type);
        Mission m(M::STAGE);
        m.Start_Play();
        scoretest::Load_Missions(*m.hub);
        // Only the type text of the model is replaced, so the test needs no real weapon of each
        // type.
        m.driver->Weapon_In_Hand()->Weapon_Type = c.weapon_type;
        m.driver->Wave_Zombie_Remain_Kill = 1000;
        std::vector<int> before;
        for (int id : watched) before.push_back(Mission_Count(*m.hub, id));
        // The array counts from 0, so achievement 3 is entry 2. Every kill advances it, while
        // entry 1 moves on a head shot only.
        const int achievement_3 = m.hub->Achievement_Count[2];
        const int achievement_2 = m.hub->Achievement_Count[1];
        m.driver->Zombie_Kill_Count(c.head, c.body, c.atk);
        for (size_t n = 0; n < watched.size(); ++n) {
            const bool expected =
                std::find(c.advanced.begin(), c.advanced.end(), watched[n]) != c.advanced.end();
            EXPECT_EQ(Mission_Count(*m.hub, watched[n]), before[n] + (expected ? 1 : 0)) << watched[n];
        }
        EXPECT_EQ(m.hub->Achievement_Count[2], achievement_3 + 1);
        EXPECT_EQ(m.hub->Achievement_Count[1], achievement_2 + (c.head ? 1 : 0));
    }
}

// Player damage by mode, with and without a shield carried.
TEST(MissionScore, PlayerDamageAndShieldsByMode) {
    // Each row takes a hit of 30 at 100 HP and 100 rank points. Without a shield a story stage
    // loses 30 HP and 50 points. A carried shield takes the whole hit, and one is spent. Trial
    // ignores shields and loses HP, and bonus loses neither HP nor shields. Outside story stages
    // the rank points stay at 100.
    struct Case {
        M mode;
        int shields;
        float hp_after;
        int shields_after;
        float rank_after;
    } cases[] = {
        {M::STAGE, 0, 70, 0, 50},          {M::STAGE, 2, 100, 1, 100},     {M::SURVIVAL, 1, 100, 0, 100},
        {M::NEW_SURVIVAL, 1, 100, 0, 100}, {M::BOSS_RAID, 1, 100, 0, 100}, {M::PVP, 1, 100, 0, 100},
        {M::TRIAL, 1, 70, 1, 100},         {M::BONUS, 1, 100, 1, 100},     {M::BONUS, 0, 100, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " shields " + std::to_string(c.shields));
        Mission m(c.mode);
        m.Start_Play();
        m.driver->Player_HP = m.driver->Player_HP_MAX = 100;
        m.driver->Item_Shield_Count = c.shields;
        // Driver and hub each hold a shield count; both are set here because both have to go down
        // together.
        m.hub->User_Item_Count[1] = c.shields;
        m.driver->Game_Rank_Point = 100;
        m.driver->Player_HP_Minus(30, DAMAGE_EFFECT_STATE::THROW);
        EXPECT_FLOAT_EQ(m.driver->Player_HP, c.hp_after);
        EXPECT_EQ(m.driver->Item_Shield_Count, c.shields_after);
        EXPECT_EQ(m.hub->User_Item_Count[1], c.shields_after);
        EXPECT_FLOAT_EQ(m.driver->Game_Rank_Point, c.rank_after);
        EXPECT_EQ(m.hud->Damage_Effect_Count, 1);
        // The display is told of a shield exactly when one was spent. The effect and the camera
        // shake come in every mode, even in bonus, where the hit costs nothing.
        EXPECT_EQ(m.hud->Damage_Effect_Shield, c.shields_after < c.shields);
        EXPECT_FLOAT_EQ(m.camera->Shake_Time, 0.3f);
        EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    }
}

TEST(MissionScore, AShieldIsSavedAtOnceAndTheGaugeNeverGoesBelowZero) {
    Mission m(M::STAGE);
    m.Start_Play();
    m.driver->Item_Shield_Count = 1;
    m.hub->User_Item_Count[1] = 1;
    scoretest::Load_Missions(*m.hub);
    const int blocked = Mission_Count(*m.hub, 110005);
    // One shield absorbs the hit whatever its size, so even 10000 costs no HP.
    m.driver->Player_HP_Minus(10000, DAMAGE_EFFECT_STATE::APPROACH);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Mission_Repeat_110005"), blocked + 1);
    // A wrong value in memory, which the load has to replace: ending at 0 shows that the spent
    // shield had reached the store.
    m.hub->User_Item_Count[1] = 7;
    m.hub->Player_Data_Load();
    EXPECT_EQ(m.hub->User_Item_Count[1], 0);

    // The shield is gone now, so this hit lands. It costs 50 points, and 20 - 50 would be -30
    // without the floor at 0.
    m.driver->Game_Rank_Point = 20;
    m.driver->Player_HP_Minus(1, DAMAGE_EFFECT_STATE::APPROACH);
    EXPECT_FLOAT_EQ(m.driver->Game_Rank_Point, 0);
    EXPECT_EQ(m.driver->Game_Rank, 0);
}

TEST(MissionScore, MatchPlayerAtZeroHPLoses) {
    Mission m(M::PVP);
    m.Start_Play();
    m.driver->Item_Shield_Count = 0;
    // Starts as a win so that the change to a loss can be seen.
    m.hub->PVP_Result = PVP_RESULT::WIN;
    // Five more than the player has, so HP has to stop at 0 and not go to -5.
    m.driver->Player_HP_Minus(m.driver->Player_HP + 5, DAMAGE_EFFECT_STATE::APPROACH);
    EXPECT_FLOAT_EQ(m.driver->Player_HP, 0);
    EXPECT_EQ(m.hub->PVP_Result, PVP_RESULT::LOSE);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER_INIT);
}

// Dies, reaches the game over and answers it with a paid continue.
void Die_And_Continue(Mission& m) {
    // A shield would absorb even this hit and the player would not die.
    m.driver->Item_Shield_Count = 0;
    m.driver->Player_HP_Minus(100000, DAMAGE_EFFECT_STATE::APPROACH);
    // The lethal hit leaves GAME_OVER_INIT; one step turns it into GAME_OVER, the state in which a
    // continue is accepted.
    m.Step();
    ASSERT_EQ(m.driver->GamePlay_State, S::GAME_OVER);
    m.driver->GameOver_Continue_Operation();
}

// The price rises with each continue until it reaches its top and then repeats: a story stage
// takes 200, 300 and 300, so 5000 gold goes to 4800, 4500 and 4200. Survival defence continues for
// nothing.
TEST(MissionScore, ContinuePricesRiseByMode) {
    struct Case {
        M mode;
        std::vector<int> prices;
    } cases[] = {
        {M::STAGE, {200, 300, 300}},
        {M::BOSS_RAID, {200, 300}},
        {M::SURVIVAL, {300, 400, 500, 500, 500}},
        {M::NEW_SURVIVAL, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Mission m(c.mode);
        m.Start_Play();
        // Zombies must remain, because a continue over an emptied last wave clears the stage and
        // does not return to play.
        m.driver->Wave_Zombie_Remain_Kill = 1000;
        m.hub->User_Gold = 5000;
        m.hub->Player_Data_Save();
        int gold = 5000;
        for (size_t n = 0; n < c.prices.size(); ++n) {
            Die_And_Continue(m);
            gold -= c.prices[n];
            EXPECT_EQ(m.hub->User_Gold, gold) << "continue " << n + 1;
            EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
            EXPECT_FLOAT_EQ(m.driver->Player_HP, m.driver->Player_HP_MAX);
            // A free continue is not counted, so the count stays at 0 in survival defence.
            EXPECT_EQ(m.driver->Continue_Count, c.prices[n] > 0 ? static_cast<int>(n) + 1 : 0);
        }
        // The gold spent is stored at once.
        m.hub->User_Gold = 0;
        // Memory was set to 0 just before, so the right amount can only come from the store.
        m.hub->Player_Data_Load();
        EXPECT_EQ(m.hub->User_Gold, gold);
    }
}

TEST(MissionScore, ContinueWithoutTheGoldDoesNothing) {
    Mission m(M::STAGE);
    m.Start_Play();
    // One less than the first price of 200. The refusal leaves the player at 0 HP in the game
    // over, with nothing charged or counted.
    m.hub->User_Gold = 199;
    Die_And_Continue(m);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_OVER);
    EXPECT_FLOAT_EQ(m.driver->Player_HP, 0);
    EXPECT_EQ(m.hub->User_Gold, 199);
    EXPECT_EQ(m.driver->Continue_Count, 0);
}

TEST(MissionScore, ContinueOutsideTheGameOverIsIgnored) {
    Mission m(M::STAGE);
    m.Start_Play();
    // Enough for the first continue, so only the state, still in play, can be the reason for the
    // refusal.
    m.hub->User_Gold = 1000;
    m.driver->GameOver_Continue_Operation();
    EXPECT_EQ(m.hub->User_Gold, 1000);
    EXPECT_EQ(m.driver->Continue_Count, 0);
}

// A continue over the last wave with nothing left to kill clears the stage at once.
TEST(MissionScore, ContinueOverAnEmptiedLastWaveClears) {
    Mission m(M::STAGE);
    m.Start_Play();
    m.hub->User_Gold = 500;
    m.driver->Wave_NOW = m.driver->Wave_MAX;
    m.driver->Wave_Zombie_Remain_Kill = 0;
    Die_And_Continue(m);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT_INIT);
    // The clear slows the game to a fifth of its speed.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // The continue is paid for even though it leads straight to the clear: 500 - 200 = 300.
    EXPECT_EQ(m.hub->User_Gold, 300);
}

TEST(MissionScore, BonusClockShowsCoinsHidesTheCrosshairAndEndsTheRound) {
    Mission m(M::BONUS);
    m.Start_Play();
    // Short enough that the first step still shows a running round and the four steps after it use
    // up the rest.
    m.driver->Bonus_Time = 0.05f;
    m.driver->Bonus_Coin = 300;
    m.Step();
    EXPECT_FLOAT_EQ(m.hud->Bonus_Coin_Shown, 300);
    EXPECT_FALSE(m.hud->Aim_Shown);
    m.Step(4);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_RESULT_INIT);
    // The last step may take more than the time left, so the clock has to stop at 0, both in the
    // driver and on the display.
    EXPECT_FLOAT_EQ(m.driver->Bonus_Time, 0);
    EXPECT_FLOAT_EQ(m.hud->Bonus_Time_Shown, 0);
}

}  // namespace
