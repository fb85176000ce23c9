/*
 * Runs the head-up display in a built mission scene and checks what it shows, what its text
 * helpers return and what its controls do to the driver. A typical test makes a Screens for one
 * mode, calls Panel_Init to lay it out, then either calls the display's methods directly or sets
 * driver fields and steps a frame so that the display picks them up. Results are read back by
 * object name through Shown, as text through Text_Of, or from the driver's own fields.
 * Table-driven tests that change the mode, stage or play state build a new scene per case, so
 * nothing carries over in the display from the case before.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MissionScreensTestScene.h"
#include "engine/time/Time.h"
#include "gameplay/SERVIVAL_WEAPON_UI_Script.h"

namespace {

using M = GAMEPLAY_MODE;
using S = GAMEPLAY_STATE;
using screentest::Screens;

// The order is fixed: position m here is column m of every kLayout row. A mode added or moved here
// needs the same change in each row and in the array sizes.
constexpr std::array<M, 7> kModes{M::STAGE,        M::SURVIVAL,  M::BONUS, M::TRIAL,
                                  M::NEW_SURVIVAL, M::BOSS_RAID, M::PVP};

TEST(HeadUpDisplay, BuildsFromTheMissionSceneWithEveryReference) {
    Screens s(M::STAGE);
    // Stops the test at once, because the lines below all go through this pointer.
    ASSERT_NE(s.hud, nullptr);
    EXPECT_EQ(s.load_errors, 0);
    // The pause control's field holds the control that sends "Exit_Button".
    ASSERT_TRUE(s.hud->Option_Button);
    EXPECT_EQ(s.hud->Option_Button.Get()->name(), "Exit_Button");
    // The death-mode gauge sits inside the death-mode control's group.
    ASSERT_TRUE(s.hud->DeathMode_Gauge_Img);
    EXPECT_EQ(s.hud->DeathMode_Gauge_Img.Get()->transform().parent()->gameObject().name(),
              "Death_Mode_Button_OJ");
    // The match's exit stays reachable where the pause control is hidden.
    EXPECT_EQ(s.Find("PVP_Exit_Button")->transform().parent()->gameObject().name(), "PVP_Set_OJ");
    // An empty list would let the loop below pass without checking a single entry.
    EXPECT_FALSE(s.hud->Survival_Weapon_UI_Script.empty());
    // Entries take their index from their name once the picker first shows them.
    s.hud->Survival_Weapon_UI_View(true);
    for (const auto& entry : s.hud->Survival_Weapon_UI_Script) {
        ASSERT_TRUE(entry);
        EXPECT_EQ(std::to_string(entry.Get()->Index), entry.Get()->gameObject().name());
    }
}

// One row per element: shown after the layout in STAGE, SURVIVAL, BONUS, TRIAL,
// NEW_SURVIVAL, BOSS_RAID, PVP.
struct Layout_Row {
    const char* object;
    // 1 for shown, 0 for hidden, in kModes order. A row with too few values still compiles and its
    // missing columns become 0, so the test would then expect the object hidden in those modes.
    std::array<int, 7> shown;
};
// Rows of zeros are deliberate checks too: Boss_HP_Img_OJ must stay hidden after the layout even
// in BOSS_RAID, whose column is the sixth.
const Layout_Row kLayout[] = {
    {"Exit_Button", {1, 1, 1, 1, 1, 1, 0}},
    {"Rank_Score_Set_OJ", {1, 1, 0, 0, 1, 0, 0}},
    {"Rank_Set", {1, 0, 0, 0, 0, 0, 0}},
    {"Wave_Set", {0, 1, 0, 0, 1, 0, 0}},
    {"Bonus_Coin_Set_OJ", {0, 0, 1, 0, 0, 0, 0}},
    {"Weapon_Change_Button_OJ", {1, 1, 0, 0, 0, 1, 1}},
    {"Grenade_Button_OJ", {1, 1, 0, 0, 1, 1, 1}},
    {"Wave_Zombie_Set_OJ", {1, 1, 0, 1, 1, 1, 1}},
    {"Bonus_Time_Set_OJ", {0, 0, 1, 0, 0, 0, 0}},
    {"Boss_HP_Img_OJ", {0, 0, 0, 0, 0, 0, 0}},
    {"Reload_Button_OJ", {1, 1, 0, 1, 0, 1, 1}},
    {"ZoomIn_Button_OJ", {0, 0, 0, 0, 0, 0, 0}},
    {"Quick_Reload_UI_OJ", {1, 1, 0, 1, 0, 1, 1}},
    {"Shield_UI_OJ", {1, 1, 0, 1, 1, 1, 1}},
    {"Down_Bullet_UI_OJ", {1, 1, 1, 1, 0, 1, 1}},
    {"New_Survival_Reward_UI_OJ", {0, 0, 0, 0, 1, 0, 0}},
    {"Death_Mode_Button_OJ", {1, 0, 0, 0, 1, 1, 0}},
    {"PVP_Set_OJ", {0, 0, 0, 0, 0, 0, 1}},
    {"Player_HP_Background", {1, 1, 1, 1, 1, 1, 0}},
};

// Each mode gets its own scene, so an object left on by one layout cannot hide a mistake in the
// next. Failures name the object and the mode's position in kModes.
TEST(HeadUpDisplay, LayoutFollowsTheModeMatrix) {
    for (size_t m = 0; m < kModes.size(); ++m) {
        Screens s(kModes[m]);
        s.hud->Panel_Init();
        for (const Layout_Row& row : kLayout)
            EXPECT_EQ(s.Shown(row.object), row.shown[m] == 1) << row.object << " in mode " << m;
        // Score_Set is touched only in survival defence.
        EXPECT_EQ(s.Shown("Score_Set"), kModes[m] != M::NEW_SURVIVAL) << m;
    }
}

// The six controls listed here all have a 1 in the STAGE column of kLayout, so the tutorial flag
// alone makes the difference. The pause control must survive, or the player would have no button
// to leave with.
TEST(HeadUpDisplay, AStoryStageBeforeTheTutorialHidesTheWeaponControls) {
    Screens s(M::STAGE, /*tutorial_seen=*/0);
    s.hud->Panel_Init();
    for (const char* hidden : {"Weapon_Change_Button_OJ", "Grenade_Button_OJ", "Reload_Button_OJ",
                               "Quick_Reload_UI_OJ", "Shield_UI_OJ", "Death_Mode_Button_OJ"})
        EXPECT_FALSE(s.Shown(hidden)) << hidden;
    // The weapon name and magazine texts are switched off as components, so they are checked with
    // enabled() and not by the visibility of their object.
    EXPECT_FALSE(s.hud->Player_Weapon_Name_Text.Get()->enabled());
    EXPECT_FALSE(s.hud->Player_Magazine_Info_Text.Get()->enabled());
    EXPECT_TRUE(s.Shown("Exit_Button"));
}

TEST(HeadUpDisplay, TextFormats) {
    Screens s(M::STAGE);
    // A positive fraction of health is shown as 1, so 0.4 does not read as dead; only the exact 0
    // case below prints 0.
    EXPECT_EQ(CONTROL_Panel_Script::HP_Text(0.4f), "HP 1");
    EXPECT_EQ(CONTROL_Panel_Script::HP_Text(0), "HP 0");
    EXPECT_EQ(CONTROL_Panel_Script::HP_Text(1234), "HP 1,234");
    struct Bonus_Case {
        float seconds;
        const char* text;
        bool red;
    };
    // Seconds are cut, not rounded: 5.9 gives 00:05. Red includes 30 itself and ends before 31.
    for (const Bonus_Case& c :
         {Bonus_Case{90, "01:30", false}, Bonus_Case{31, "00:31", false}, Bonus_Case{30, "00:30", true},
          Bonus_Case{5.9f, "00:05", true}, Bonus_Case{60, "01:00", false}}) {
        EXPECT_EQ(CONTROL_Panel_Script::Bonus_Time_String(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(CONTROL_Panel_Script::Bonus_Time_Red(c.seconds), c.red) << c.seconds;
    }
    // Here the two fields are seconds and hundredths, unlike the minutes and seconds of the bonus
    // time: 5.37 s reads 05:37.
    EXPECT_EQ(CONTROL_Panel_Script::DeathMode_Time_String(5.37f), "05:37");
}

TEST(HeadUpDisplay, StageCountdown) {
    struct Case {
        int stage, title, number;
        bool arrived;
    };
    // Up to stage 80 the number is the distance left, 80 - 3 = 77, under title 0. Past it the
    // number counts up from 80 under title 1: 81 gives 1 and 240 gives 160. Stage 80 is the border
    // and still belongs to title 0.
    for (const Case& c :
         {Case{3, 0, 77, false}, Case{80, 0, 0, true}, Case{81, 1, 1, false}, Case{240, 1, 160, false}}) {
        Screens s(M::STAGE);
        // Must be set before Panel_Init: no frame is stepped afterwards, so the checks see only
        // what the layout made of it.
        s.hub->Select_Stage_Index = c.stage;
        s.hud->Panel_Init();
        EXPECT_EQ(s.Shown("m_GrimholdTitleObj_0"), c.title == 0) << c.stage;
        EXPECT_EQ(s.Shown("m_GrimholdTitleObj_1"), c.title == 1) << c.stage;
        EXPECT_EQ(s.Text_Of(s.hud->Now_Stage_Text[0]), std::to_string(c.number)) << c.stage;
        // On arrival the text still holds "0" but is switched off, and m_GrimholdObj appears in
        // its place.
        EXPECT_EQ(s.hud->Now_Stage_Text[0].Get()->enabled(), !c.arrived) << c.stage;
        EXPECT_EQ(s.Shown("m_GrimholdObj"), c.arrived) << c.stage;
    }
}

TEST(HeadUpDisplay, BonusRunShowsEasedCoinsAndTheTimeInRedForItsLastHalfMinute) {
    Screens s(M::BONUS);
    s.hud->Panel_Init();
    // 30.5 s already shows 00:30 in red, so the colour goes with the whole second on display and
    // not with an exact 30.0.
    s.hud->Bonus_Coin_Update(1500, 30.5f);
    s.Step(200);  // the eased coins land on the target
    EXPECT_EQ(s.Text_Of(s.hud->Bonus_Coin_Text), "1,500");
    EXPECT_EQ(s.Text_Of(s.hud->Bonus_Time_Text), "00:30");
    EXPECT_EQ(s.hud->Bonus_Time_Text.Get()->color().g, 0.0f);
    // The coin total stays the same, so this call changes only the time; one frame is enough to
    // turn the text back from red.
    s.hud->Bonus_Coin_Update(1500, 31);
    s.Step();
    EXPECT_EQ(s.Text_Of(s.hud->Bonus_Time_Text), "00:31");
    EXPECT_EQ(s.hud->Bonus_Time_Text.Get()->color().g, 1.0f);
}

TEST(HeadUpDisplay, TheRankBadgePopsOnlyWhenTheRankChanges) {
    Screens s(M::STAGE);
    s.hud->Panel_Init();
    engine::Transform& badge = s.hud->Rank_Class_Img.Get()->transform();
    // The pop is measured against the scale the scene gives the badge, so the test does not depend
    // on that scale being 1.
    const float rest = badge.localScale().x;
    s.hud->Game_Rank_View_Update(500, 0, 0.25f);
    EXPECT_FLOAT_EQ(badge.localScale().x, rest) << "same rank as before: no pop";
    // The rank goes from 0 to 1, and the badge jumps to three times its size within the call
    // itself, before a frame is stepped. The 200 frames below let it shrink back, hence the small
    // tolerance there.
    s.hud->Game_Rank_View_Update(900, 1, 0.1f);
    EXPECT_FLOAT_EQ(badge.localScale().x, rest * 3);
    s.Step(200);
    EXPECT_NEAR(badge.localScale().x, rest, 1e-3);
    EXPECT_EQ(s.Text_Of(s.hud->Score_Num_Text), "900");
    // The progress argument is a fraction: 0.1 is printed as 10.0%.
    EXPECT_EQ(s.Text_Of(s.hud->Rank_Exp_Text), "10.0%");
    s.hud->Game_Rank_View_Update(950, 1, 0.2f);
    EXPECT_NEAR(badge.localScale().x, rest, 1e-3) << "a score change alone does not pop the badge";
}

TEST(HeadUpDisplay, DeathModeTimerReplacesTheGauge) {
    Screens s(M::STAGE);
    s.hud->Panel_Init();
    // The count is full and the time is running at once. The running time wins: the gauge and the
    // ready sign stay hidden until it reaches 0, although 100 of 100 would otherwise show the
    // sign.
    s.driver->DeathMode_Count_MAX = 100;
    s.driver->DeathMode_Count_NOW = 100;
    s.driver->DeathMode_Time_NOW = 5.37f;
    s.Step();
    // The effect counter shows whole seconds only, while the control's own text carries the
    // hundredths of the same 5.37.
    EXPECT_EQ(s.Text_Of(s.hud->DeathMode_Effect_Count_Text), "5");
    EXPECT_EQ(s.Text_Of(s.hud->Death_Mode_Time_Text), "05:37");
    EXPECT_FALSE(s.Shown("DeathMode_Gauge_Img"));
    EXPECT_TRUE(s.Shown("DeathMode_Aim_OJ"));
    EXPECT_FALSE(s.Shown("Aim_Spot"));
    EXPECT_TRUE(s.Shown("DeathMode_Effect_Img_OJ"));
    EXPECT_FALSE(s.Shown("DeathMode_UseOK_Effect_Img_OJ"));
    s.driver->DeathMode_Time_NOW = 0;
    s.Step();
    EXPECT_TRUE(s.Shown("DeathMode_Gauge_Img"));
    EXPECT_EQ(s.Text_Of(s.hud->Death_Mode_Time_Text), "");
    EXPECT_TRUE(s.Shown("Aim_Spot"));
    EXPECT_TRUE(s.Shown("DeathMode_UseOK_Effect_Img_OJ")) << "a full gauge shows the ready sign";
    // 40 of 100 with no time running: the gauge remains, but the ready sign needs a full count.
    s.driver->DeathMode_Count_NOW = 40;
    s.Step();
    EXPECT_FALSE(s.Shown("DeathMode_UseOK_Effect_Img_OJ"));
}

TEST(HeadUpDisplay, ControlsReachTheDriver) {
    Screens s(M::STAGE);
    s.hud->Panel_Init();
    s.hud->Button_Down_Event("Shot_Button");
    EXPECT_TRUE(s.driver->Shot_Button_Down_Check);
    s.hud->Button_Up_Event("Reload_Button");
    EXPECT_TRUE(s.driver->Shot_Button_Down_Check) << "only the fire control's release counts";
    s.hud->Button_Up_Event("Shot_Button");
    EXPECT_FALSE(s.driver->Shot_Button_Down_Check);
    s.hud->Button_Down_Event("Exit_Button");
    EXPECT_EQ(s.driver->GamePlay_State, S::GAME_PAUSE_INIT);
    // Puts the driver back into play; otherwise the state left by Exit_Button would satisfy the
    // next check whatever PVP_Exit_Button did.
    s.driver->GamePlay_State = S::GAME_PLAY;
    s.hud->Button_Down_Event("PVP_Exit_Button");
    EXPECT_EQ(s.driver->GamePlay_State, S::GAME_PAUSE_INIT);
}

TEST(HeadUpDisplay, WeaponIndexesParseOnlyAsPlainDecimals) {
    struct Case {
        const char* name;
        bool ok;
        int index;
    };
    // Signs, spaces, exponents, trailing letters and the empty name are all refused, as is a
    // string of digits too large for a 32-bit int.
    for (const Case& c :
         {Case{"13000", true, 13000}, Case{"0", true, 0}, Case{"13000a", false, 0}, Case{"-1", false, 0},
          Case{"+5", false, 0}, Case{" 12", false, 0}, Case{"", false, 0}, Case{"1e3", false, 0},
          Case{"button", false, 0}, Case{"99999999999", false, 0}}) {
        // -7 is no expected result, so a parse that reports success without writing the index
        // fails, even for "0". After a refused name the index is not checked.
        int index = -7;
        EXPECT_EQ(CONTROL_Panel_Script::Parse_Weapon_Index(c.name, index), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(index, c.index) << c.name;
        }
    }
}

// The same press is sent twice. With the picker hidden it must leave the gun alone; with the
// picker shown it reaches the driver, and the picker closes.
TEST(HeadUpDisplay, ANumericControlActsOnlyWhileThePickerIsShown) {
    Screens s(M::SURVIVAL);
    s.hud->Panel_Init();
    s.driver->Player_Gun_Index = 10000;
    s.hud->Button_Down_Event("13000");
    EXPECT_EQ(s.driver->Player_Gun_Index, 10000);
    EXPECT_FALSE(s.hud->Survival_Weapon_UI_Shown);
    s.hud->Survival_Weapon_UI_View(true);
    EXPECT_TRUE(s.Shown("Survival_Weapon_UI_OJ"));
    // 13000 has no card here: the driver only closes the picker.
    s.hud->Button_Down_Event("13000");
    EXPECT_FALSE(s.hud->Survival_Weapon_UI_Shown);
}

TEST(HeadUpDisplay, APickerEntryWithoutAmmunitionIsFadedEvenWhenOwned) {
    Screens s(M::SURVIVAL);
    // front() on an empty vector is undefined, so the test has to stop here if the picker has no
    // entries.
    ASSERT_FALSE(s.hud->Survival_Weapon_UI_Script.empty());
    SERVIVAL_WEAPON_UI_Script* entry = s.hud->Survival_Weapon_UI_Script.front().Get();
    // The first showing gives the entry its Index, which the next line needs to find the right
    // inventory record. The second showing redraws the entry with the changed Lock_State.
    s.hud->Survival_Weapon_UI_View(true);
    INVENTORY_Script::W[entry->Index].Lock_State = 2;
    s.hud->Survival_Weapon_UI_View(true);
    EXPECT_FLOAT_EQ(entry->Weapon_Img.Get()->color().a, 0.05f) << "the driver has no rounds for it";
    EXPECT_TRUE(entry->Lock_Img.Get()->activeSelf());
}

TEST(HeadUpDisplay, TheBackKeyPausesOnlyInPlay) {
    struct Case {
        S state;
        S after;
    };
    // GAME_PLAY is the one state in this table that the key changes; the others, including a pause
    // already in force, must come out as they went in.
    for (const Case& c : {Case{S::GAME_PLAY, S::GAME_PAUSE_INIT}, Case{S::GAME_PAUSE, S::GAME_PAUSE},
                          Case{S::GAME_OVER, S::GAME_OVER}, Case{S::GAME_RESULT, S::GAME_RESULT},
                          Case{S::GAME_RESULT_INIT, S::GAME_RESULT_INIT}}) {
        Screens s(M::STAGE);
        s.hud->Panel_Init();
        s.driver->GamePlay_State = c.state;
        s.Back_Key();
        EXPECT_EQ(s.driver->GamePlay_State, c.after) << static_cast<int>(c.state);
    }
    // While the surrender dialog holds the match, the key is the dialog's.
    Screens s(M::PVP);
    // GamePlay_State is not set in this part, so the check relies on the scene starting in
    // GAME_PLAY.
    s.driver->PVP_Steady = true;
    s.Back_Key();
    EXPECT_EQ(s.driver->GamePlay_State, S::GAME_PLAY);
}

TEST(HeadUpDisplay, HitsAndCounters) {
    Screens s(M::STAGE);
    s.hud->Panel_Init();
    s.hud->Player_HP_Init(50, 200);
    EXPECT_EQ(s.Text_Of(s.hud->Player_HP_Text), "HP 50");
    // The bar is filled by current over maximum health: 50 / 200 = 0.25.
    EXPECT_FLOAT_EQ(s.hud->Player_HP_Img.Get()->fillAmount(), 0.25f);
    s.hud->Kill_UI_View(true, 7);
    EXPECT_TRUE(s.Shown("Kill_UI_OJ"));
    EXPECT_TRUE(s.Shown("Head_Shot_Text_OJ"));
    EXPECT_EQ(s.Text_Of(s.hud->Head_Shot_Count_Text), "7");
    // A count of 0 is still written out, as x0, and its colour loses the green channel.
    s.hud->Quick_Reload_Count_View(0, true);
    EXPECT_EQ(s.Text_Of(s.hud->Quick_Reload_UI_Text), "x0");
    EXPECT_EQ(s.hud->Quick_Reload_UI_Text.Get()->color().g, 0.0f);
    s.hud->Wave_Count_View(2, 3);
    EXPECT_TRUE(s.Shown("Alret_UI_OJ"));
    EXPECT_EQ(s.Text_Of(s.hud->Wave_Text), "2");
    EXPECT_EQ(s.Text_Of(s.hud->Wave_Text_1), "3");
    s.hud->Damage_Effect(DAMAGE_EFFECT_STATE::APPROACH, false);
    EXPECT_TRUE(s.Shown("Damage_Img_OJ"));
    EXPECT_EQ(s.canvas->transform().GetChild(0).gameObject().name(), "Effect_UI_Claw")
        << "the splash goes behind everything else";
    // Types 3, 5 and 3 again leave two icons, since the second 3 reuses the first one.
    s.hud->Weapon_BulletType_Init(3);
    s.hud->Weapon_BulletType_Init(5);
    s.hud->Weapon_BulletType_Init(3);
    EXPECT_EQ(s.hud->m_bulletTypeTr.Get()->transform().childCount(), 2) << "an icon is made once per type";
    EXPECT_TRUE(s.hud->m_MainWeaponBulletTypeObj.Get()->activeSelf());
    EXPECT_FALSE(s.hud->m_SubWeaponBulletTypeObj.Get()->activeSelf());
}

TEST(HeadUpDisplay, QuickReloadUseAndTheNoMoneySign) {
    Screens s(M::STAGE);
    s.hud->Panel_Init();
    engine::Transform& widget = s.hud->Quick_Reload_UI_OJ.Get()->transform();
    // The baseline count also serves as an index: a child appended later sits at position
    // `before`.
    const int before = widget.childCount();
    s.hud->Quick_Reload_Count_View(3, true);
    EXPECT_EQ(widget.childCount(), before) << "the count shown at set-up floats nothing";
    // The second argument tells set-up from use. With false, the drop from 3 to 2 adds one
    // floating child to the widget.
    s.hud->Quick_Reload_Count_View(2, false);
    ASSERT_EQ(widget.childCount(), before + 1);
    EXPECT_EQ(widget.GetChild(before).gameObject().name(), "Reload_Use_Num");
    s.hud->Bullet_Buy_Button_Init(false);
    EXPECT_TRUE(s.Shown("No_Money_Img_OJ"));
    s.hud->Bullet_Buy_Button_Init(true);
    EXPECT_FALSE(s.Shown("No_Money_Img_OJ"));
    EXPECT_FALSE(s.Shown("Bullet_Buy_Button_OJ"));
    // The sign depends on the mode, so the same call with false is repeated in a TRIAL scene,
    // where it must show nothing.
    Screens trial(M::TRIAL);
    trial.hud->Panel_Init();
    trial.hud->Bullet_Buy_Button_Init(false);
    EXPECT_FALSE(trial.Shown("No_Money_Img_OJ")) << "free ammunition: nothing to tell";
}

TEST(HeadUpDisplay, SurvivalDefenceWaveBannerAndBarrierFlash) {
    Screens s(M::NEW_SURVIVAL);
    s.hud->Panel_Init();
    // With a single argument the wave number goes to both the banner and the permanent wave text.
    s.hud->Wave_Count_View(4);
    EXPECT_EQ(s.Text_Of(s.hud->New_Survival_Wave_Text), "4");
    EXPECT_EQ(s.Text_Of(s.hud->Wave_Set_Text), "4");
    s.Step();
    EXPECT_TRUE(s.Shown("New_Survival_Wave_UI_Set_OJ"));
    // 100 frames come to 1.5625 s, just past the banner's time; a shorter run could end with it
    // still up.
    s.Step(100);  // 1.5 s at 1/64 s
    EXPECT_FALSE(s.Shown("New_Survival_Wave_UI_Set_OJ"));
    s.hud->New_Survival_InGame_Reward_UI_Init(3);
    EXPECT_EQ(s.Text_Of(s.hud->Coin_Reward_Text), "10");
    s.hud->Damage_Effect(DAMAGE_EFFECT_STATE::THROW, false);
    // The call sets the count to 1 immediately, while the overlay is looked at after a frame.
    // Another 64 frames, one second, must bring the count to exactly 0 and hide the overlay.
    EXPECT_FLOAT_EQ(s.hud->Barrier_Damage_Effect_Count, 1);
    s.Step();
    EXPECT_TRUE(s.Shown("Survival_Effect_OJ_0"));
    s.Step(64);
    EXPECT_EQ(s.hud->Barrier_Damage_Effect_Count, 0);
    EXPECT_FALSE(s.Shown("Survival_Effect_OJ_0"));
}

}  // namespace
