// A returning player's trip through the weapons screen played from a script:
// a weapon bought with gold, upgraded with coin, put in slot 2, and the next
// story stage carries it.

#include <gtest/gtest.h>

#include <string>

#include "InProcessGame.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"

namespace {

constexpr int kWeapon = 11000;  // locked for a new player, sold for gold

class WeaponShopScript : public apptest::InProcessGame {
  protected:
    WeaponShopScript() {
        // Seen the intro before; everything else is a fresh player's.
        Boot_Returning_Player();
        Link_Script* hub = Link_Script::i();
        hub->User_Gold = 5000;
        hub->User_Coin = 50000;
    }
};

TEST_F(WeaponShopScript, ABoughtUpgradedWeaponInSlotTwoGoesIntoTheNextStage) {
    ASSERT_EQ(INVENTORY_Script::W.at(kWeapon).Lock_State, 0);
    const std::string w = std::to_string(kWeapon);
    const std::string script =
        "wait until menu MAIN_MENU 10\n"
        "press Weapon_Button\n"
        "wait until menu WEAPON 2\n"
        "expect panel Weapon_UI_Panel\n"
        "press " +
        w +
        "\n"
        "press Buy_Gold_Button\n"
        "expect pref Lock_Check" +
        w +
        " int:2\n"
        "press Upgrade_Button\n"
        "press Equip_Button\n"
        "press Slot_2_Button\n"
        "expect pref User_Weapon_Slot_2_Index int:" +
        w +
        "\n"
        "press Back_Button\n"
        "wait until menu MAIN_MENU 2\n"
        "start STAGE 1\n"
        "wait until state GAME_PLAY 10\n"
        "press Weapon_Change_Button\n";
    std::string message;
    ASSERT_EQ(Run_Script(script, message), ScriptRunner::Outcome::Passed) << message;

    Link_Script* hub = Link_Script::i();
    EXPECT_EQ(hub->User_Weapon_Slot_2_Index, kWeapon);
    EXPECT_EQ(hub->User_Gold, 5000 - 600);
    EXPECT_EQ(hub->User_Coin, 50000 - 1000);
    EXPECT_EQ(INVENTORY_Script::W.at(kWeapon).Level, 2);
    engine::GameObject* driver_object = engine::GameObject::Find("GamePlay_Script_OJ");
    ASSERT_NE(driver_object, nullptr);
    auto* driver = driver_object->GetComponent<GAMEPLAY_Script>();
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->Weapon_Script.count(kWeapon)) << "the stage made no model of the slot-2 weapon";
    EXPECT_EQ(driver->Player_Gun_Index, kWeapon);
    ASSERT_NE(driver->Weapon_In_Hand(), nullptr);
    EXPECT_TRUE(driver->Weapon_In_Hand()->gameObject().activeInHierarchy());
}

}  // namespace
