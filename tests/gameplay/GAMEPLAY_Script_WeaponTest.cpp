// Reloads of the weapon in hand through the driver: the reload control, the
// automatic purchase by mode with and without coins, the hand-over to the
// model and the quick-reload charge.

#include <gtest/gtest.h>

#include "MissionTestScene.h"

namespace {

using missiontest::Mission;

constexpr int kBulletCoin = 20;  // the test weapon row's price of a magazine
// The number serves both as the capacity of the magazine and as the bullets one purchase adds, so
// the sums below hold only while the test weapon keeps the two equal.
constexpr int kMagazine = 30;

// Play has to start first, since the weapon in hand is only looked up afterwards. ASSERT macros
// need a void function, so a missing weapon is reported with EXPECT and returned as null, and each
// caller asserts on it.
WEAPON_Script* Armed(Mission& m, int magazine, int reserve) {
    m.Start_Play();
    WEAPON_Script* weapon = m.driver->Weapon_In_Hand();
    EXPECT_NE(weapon, nullptr);
    if (!weapon) return nullptr;
    weapon->Magazine_NOW = magazine;
    weapon->Totoal_Bullet = reserve;
    return weapon;
}

// The end of a reload is seen by the driver's shooting state returning to IDLE. The result is a
// frame count, and a value below 200 means that the reload ended within the limit.
int Reload_Frames(Mission& m) {
    return test_support::StepUntil(
        m.phone.runtime(), [&] { return m.driver->Shooting_State == SHOOTING_STATE::IDLE; }, 200);
}

TEST(MissionReload, StoryReloadBuysAMagazineWhenTheReserveIsShortAndCoinsAllow) {
    Mission m(GAMEPLAY_MODE::STAGE);
    WEAPON_Script* weapon = Armed(m, 5, 10);
    ASSERT_NE(weapon, nullptr);
    m.hub->User_Coin = kBulletCoin + 5;
    // No quick-reload charges, so this case measures the plain reload only.
    m.hub->User_Item_Count[2] = 0;
    m.driver->Reload_Button_Event();
    EXPECT_EQ(m.driver->Shooting_State, SHOOTING_STATE::RELOAD_INIT);
    EXPECT_EQ(m.hub->User_Coin, 5);
    EXPECT_EQ(weapon->Totoal_Bullet, 10 + kMagazine);
    // The owned card counts the bullets in the magazine too: 10 in reserve + 5 loaded + 30 bought
    // = 45. The weapon's own reserve leaves out the loaded five and stands at 40.
    EXPECT_EQ(INVENTORY_Script::W[weapon->Weapon_Index].Totoal_Bullet, 10 + 5 + kMagazine);
    EXPECT_FALSE(m.hud->Bullet_Buy_OK);  // 5 coins left buy no more
    EXPECT_LT(Reload_Frames(m), 200);
    EXPECT_EQ(weapon->Magazine_NOW, kMagazine);
    // Filling from 5 to 30 takes 25 bullets, so 15 of the 40 remain. The purchase happens when the
    // button is pressed, but the bullets move only at the end of the reload.
    EXPECT_EQ(weapon->Totoal_Bullet, 10 + kMagazine - 25);
    EXPECT_EQ(weapon->Reload_State, RELOAD_STATE::IDLE);
    // The default of -1 tells a coin balance that was never saved from one that was saved as any
    // real amount.
    EXPECT_EQ(m.phone.prefs().GetInt("User_Coin", -1), 5);
}

TEST(MissionReload, WithoutCoinsOrReserveNothingStartsAndAFullMagazineIgnoresTheControl) {
    Mission m(GAMEPLAY_MODE::STAGE);
    WEAPON_Script* weapon = Armed(m, 5, 0);
    ASSERT_NE(weapon, nullptr);
    // One coin short of the price, with an empty reserve: neither a purchase nor a reload is
    // possible, and no coins may be taken.
    m.hub->User_Coin = kBulletCoin - 1;
    m.driver->Reload_Button_Event();
    EXPECT_EQ(m.driver->Shooting_State, SHOOTING_STATE::IDLE);
    EXPECT_EQ(m.hub->User_Coin, kBulletCoin - 1);
    EXPECT_EQ(weapon->Totoal_Bullet, 0);

    // A large reserve removes the other reason for refusing, so only the full magazine can stop
    // this reload.
    weapon->Magazine_NOW = kMagazine;
    weapon->Totoal_Bullet = 100;
    m.driver->Reload_Button_Event();
    EXPECT_EQ(m.driver->Shooting_State, SHOOTING_STATE::IDLE);
}

TEST(MissionReload, QuickReloadIsChargedAtTheEndOutsideTheTrial) {
    for (GAMEPLAY_MODE mode : {GAMEPLAY_MODE::STAGE, GAMEPLAY_MODE::TRIAL}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Mission m(mode);
        WEAPON_Script* weapon = Armed(m, 0, 100);
        ASSERT_NE(weapon, nullptr);
        // Two charges make a single deduction visible: outside the trial one is left. With 100
        // bullets in reserve no purchase is involved.
        m.hub->User_Item_Count[2] = 2;
        m.driver->Reload_Button_Event();
        Reload_Frames(m);
        EXPECT_EQ(weapon->Magazine_NOW, kMagazine);
        EXPECT_EQ(m.hub->User_Item_Count[2], mode == GAMEPLAY_MODE::TRIAL ? 2 : 1);
    }
}

TEST(MissionReload, TrialPurchaseNeverWritesTheOwnedCard) {
    Mission m(GAMEPLAY_MODE::TRIAL);
    WEAPON_Script* weapon = Armed(m, 0, 0);
    ASSERT_NE(weapon, nullptr);
    // The marker value is written after play has started, so setup cannot overwrite it, and a
    // purchase that reached the card would change it.
    INVENTORY_Script::W[weapon->Weapon_Index].Totoal_Bullet = 77;
    m.driver->Bullet_Buy_Button_Event();
    EXPECT_EQ(INVENTORY_Script::W[weapon->Weapon_Index].Totoal_Bullet, 77);
}

}  // namespace

namespace {

TEST(MissionWeaponControls, ZoomTogglesTheCrosshairAndIsRefusedDuringAReload) {
    Mission m(GAMEPLAY_MODE::STAGE);
    WEAPON_Script* weapon = Armed(m, 10, 100);
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->Zoom_State, ZOOM_STATE::ZOOM_OUT);
    m.driver->ZoomIn_Button_Event();
    EXPECT_EQ(weapon->Zoom_State, ZOOM_STATE::ZOOM_IN);
    EXPECT_FALSE(m.hud->Aim_Shown);
    m.driver->ZoomIn_Button_Event();
    EXPECT_EQ(weapon->Zoom_State, ZOOM_STATE::ZOOM_OUT);
    EXPECT_TRUE(m.hud->Aim_Shown);

    m.driver->Reload_Button_Event();
    ASSERT_EQ(m.driver->Shooting_State, SHOOTING_STATE::RELOAD_INIT);
    m.driver->ZoomIn_Button_Event();
    EXPECT_EQ(weapon->Zoom_State, ZOOM_STATE::ZOOM_OUT);
    // The reload must be over before the next attempt. Otherwise the refusal could come from the
    // reload and not from NO_ZOOM.
    Reload_Frames(m);
    weapon->Zoom_State = ZOOM_STATE::NO_ZOOM;  // a weapon that cannot zoom
    m.driver->ZoomIn_Button_Event();
    EXPECT_EQ(weapon->Zoom_State, ZOOM_STATE::NO_ZOOM);
}

TEST(MissionWeaponControls, SwitchingGoesBetweenTheSlotsAndKeepsAnyOtherWeapon) {
    Mission m(GAMEPLAY_MODE::STAGE);
    // The second slot is filled before play starts, so that its weapon is ready to be switched to.
    // Switching shows one model and hides the other, and a second press returns to the first slot.
    m.hub->User_Weapon_Slot_2_Index = 10000;
    m.Start_Play();
    ASSERT_EQ(m.driver->Player_Gun_Index, 13000);
    m.driver->Weapon_Change_Button_Event();
    EXPECT_EQ(m.driver->Player_Gun_Index, 10000);
    EXPECT_TRUE(m.driver->Weapon_In_Hand()->gameObject().activeSelf());
    EXPECT_FALSE(m.driver->Weapon_Script[13000]->gameObject().activeSelf());
    m.driver->Weapon_Change_Button_Event();
    EXPECT_EQ(m.driver->Player_Gun_Index, 13000);

    Mission trial(GAMEPLAY_MODE::TRIAL);
    trial.hub->User_Weapon_Slot_2_Index = 10000;
    trial.Start_Play();
    const int in_hand = trial.driver->Player_Gun_Index;
    // The second slot is filled here too, yet the trial keeps its weapon, so a filled slot alone
    // does not allow a switch.
    trial.driver->Weapon_Change_Button_Event();
    EXPECT_EQ(trial.driver->Player_Gun_Index, in_hand);
}

TEST(MissionWeaponControls, SurvivalPickerTakesOnlyAnOwnedLoadedWeaponAndAlwaysCloses) {
    Mission m(GAMEPLAY_MODE::SURVIVAL);
    m.Start_Play();
    const int in_hand = m.driver->Player_Gun_Index;
    m.driver->Weapon_Change_Button_Event();
    EXPECT_TRUE(m.hud->Survival_Weapon_UI_Shown);

    m.driver->Survival_Change_Button_Event(123456);  // no card, no model
    EXPECT_EQ(m.driver->Player_Gun_Index, in_hand);
    EXPECT_FALSE(m.hud->Survival_Weapon_UI_Shown);

    // A weapon other than the one in hand is needed, since picking the same one would make
    // accepted and refused choices look alike.
    const int other = in_hand == 10000 ? 14000 : 10000;
    INVENTORY_Script::W[other].Lock_State = 0;
    m.driver->Survival_Change_Button_Event(other);
    EXPECT_EQ(m.driver->Player_Gun_Index, in_hand);
    INVENTORY_Script::W[other].Lock_State = 2;
    m.driver->Weapon_Script[other]->Magazine_NOW = 0;
    m.driver->Weapon_Script[other]->Totoal_Bullet = 0;
    m.driver->Survival_Change_Button_Event(other);
    EXPECT_EQ(m.driver->Player_Gun_Index, in_hand);
    // Bullets in reserve are enough even with an empty magazine. Until this line the weapon was
    // refused first for being locked and then for having no bullets at all.
    m.driver->Weapon_Script[other]->Totoal_Bullet = 30;
    m.driver->Survival_Change_Button_Event(other);
    EXPECT_EQ(m.driver->Player_Gun_Index, other);
}

}  // namespace
