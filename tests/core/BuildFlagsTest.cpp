/*
 * Checks the static build flags in DEFINE_Script and the developer switches in CHEAT_Script
 * against the values an Android device build carries. The tests share those statics, so the
 * fixture puts back the ones that the tests change, and a test can rely on the built-in values
 * when it starts. Define_Init decides platform and device, Cheat_Data_Use_Check combines the
 * device with the master switch, and the last test reads the switches and counts without changing
 * them.
 */
#include <gtest/gtest.h>

#include "core/CHEAT_Script.h"
#include "core/DEFINE_Script.h"

namespace {

// Tests change the build flags; every test leaves them as the build sets them.
class BuildFlagsTest : public ::testing::Test {
  protected:
    // gtest runs this after a failed assertion too, so a failing case does not leak its flags into
    // the next test.
    void TearDown() override {
        DEFINE_Script::Define_Init();
        CHEAT_Script::Cheat_Data_Use = false;
    }
};

}  // namespace

TEST_F(BuildFlagsTest, ThisBuildIsAnAndroidDeviceBuild) {
    // Both flags start at values that Define_Init must replace; if it left either alone, the
    // comparison below would fail.
    DEFINE_Script::Define_OS = DEFINE_OS::IOS;
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    DEFINE_Script::Define_Init();
    EXPECT_EQ(DEFINE_Script::Define_OS, DEFINE_OS::ANDROID);
    EXPECT_EQ(DEFINE_Script::Define_DEVICE, DEFINE_DEVICE::DEVICE);
}

TEST_F(BuildFlagsTest, DeveloperCheckHoldsOnlyOffDeviceWithTheMasterSwitch) {
    struct Case {
        DEFINE_DEVICE device;
        DEFINE_OS os;
        bool master;
        bool expected;
    };
    // Only EDITOR with the master switch on gives true; the OS changes nothing, as the rows for
    // ANDROID, IOS and UNKNOWN show.
    const Case cases[] = {
        {DEFINE_DEVICE::DEVICE, DEFINE_OS::ANDROID, false, false},
        {DEFINE_DEVICE::DEVICE, DEFINE_OS::ANDROID, true, false},
        {DEFINE_DEVICE::DEVICE, DEFINE_OS::IOS, true, false},
        {DEFINE_DEVICE::EDITOR, DEFINE_OS::ANDROID, false, false},
        {DEFINE_DEVICE::EDITOR, DEFINE_OS::ANDROID, true, true},
        {DEFINE_DEVICE::EDITOR, DEFINE_OS::IOS, true, true},
        {DEFINE_DEVICE::EDITOR, DEFINE_OS::UNKNOWN, true, true},
        {DEFINE_DEVICE::EDITOR, DEFINE_OS::UNKNOWN, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "device " << static_cast<int>(c.device) << ", os "
                                          << static_cast<int>(c.os) << ", master " << c.master);
        DEFINE_Script::Define_DEVICE = c.device;
        DEFINE_Script::Define_OS = c.os;
        CHEAT_Script::Cheat_Data_Use = c.master;
        EXPECT_EQ(CHEAT_Script::Cheat_Data_Use_Check(), c.expected);
    }
}

TEST_F(BuildFlagsTest, EveryDeveloperSwitchShipsOff) {
    const bool switches[] = {
        CHEAT_Script::Cheat_Data_Use,
        CHEAT_Script::Cheat_Zombie_Fast_Make,
        CHEAT_Script::Cheat_DeathMode_Fast_Make,
        CHEAT_Script::Cheat_DeathMode_Use,
        CHEAT_Script::Cheat_Player_No_Damage,
        CHEAT_Script::Cheat_Player_No_Reload,
        CHEAT_Script::Cheat_Player_No_AimMove,
        CHEAT_Script::Cheat_Player_Power_UP,
        CHEAT_Script::Cheat_Survival_Mode_Open,
        CHEAT_Script::Cheat_Bonus_Mode_Open,
        CHEAT_Script::Cheat_Tutorial_Pass,
        CHEAT_Script::Cheat_PVP_Infinity,
        CHEAT_Script::Cheat_System_Language_Use,
    };
    for (bool on : switches) EXPECT_FALSE(on);
    const int counts[] = {
        CHEAT_Script::Cheat_Gold_Count,
        CHEAT_Script::Cheat_Coin_Count,
        CHEAT_Script::Cheat_Exp_Up_Count,
        CHEAT_Script::Cheat_Open_Stage_Count,
        CHEAT_Script::Cheat_New_Survival_Ticket_Count,
        CHEAT_Script::Cheat_New_Survival_Start_Wave,
        CHEAT_Script::Cheat_BossRaind_Open_Stage,
        CHEAT_Script::Cheat_BossRaind_Ticket_Count,
        CHEAT_Script::Cheat_PVP_Tier_Point,
        CHEAT_Script::Cheat_PVP_Frequency,
    };
    for (int n : counts) EXPECT_EQ(n, 0);
    EXPECT_EQ(CHEAT_Script::Cheat_Player_Power_Value, 0.0f);
    // An enum has no off value, so the language is pinned to one fixed value beside the switch
    // Cheat_System_Language_Use, which is false above.
    EXPECT_EQ(CHEAT_Script::Cheat_System_Language, engine::SystemLanguage::Korean);
}
