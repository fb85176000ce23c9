// Two launches of a new install: the first writes exactly the first-run keys of
// every block (checked against a dump written by hand from the block tables),
// the second, the same day, reads them back and changes nothing.

#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LinkScriptTestHub.h"
#include "core/INVENTORY_Script.h"

namespace {

using hubtest::Phone;
using hubtest::QuietLog;

nlohmann::json Golden() {
    std::ifstream in(std::string(GRIMHOLD_TEST_FIXTURES) + "/first_run_keys.json");
    return nlohmann::json::parse(in).at("keys");
}

// Keys of the clocks and ticket timers, which own their keys and are checked by their own tests.
bool OwnedElsewhere(const std::string& key) {
    for (const char* prefix :
         {"AD_Continue_", "Survival_Entry_Date", "BossRaid_Entry_Date", "PVP_Entry_Date"})
        if (key.rfind(prefix, 0) == 0) return true;
    return false;
}

void ExpectMatchesGolden(const engine::PrefMap& saved, const nlohmann::json& golden) {
    for (const auto& [key, expected] : golden.items()) {
        auto found = saved.find(key);
        if (found == saved.end()) {
            ADD_FAILURE() << "missing key " << key;
            continue;
        }
        const std::string kind = expected.at(0);
        const engine::PrefValue& value = found->second;
        if (kind == "int") {
            ASSERT_TRUE(std::holds_alternative<int32_t>(value)) << key << " is not an int";
            EXPECT_EQ(std::get<int32_t>(value), expected.at(1).get<int>()) << key;
        } else if (kind == "float") {
            ASSERT_TRUE(std::holds_alternative<float>(value)) << key << " is not a float";
            EXPECT_EQ(std::get<float>(value), expected.at(1).get<float>()) << key;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(value)) << key << " is not text";
            EXPECT_EQ(std::get<std::string>(value), expected.at(1).get<std::string>()) << key;
        }
    }
    for (const auto& [key, value] : saved)
        if (!golden.contains(key) && !OwnedElsewhere(key)) ADD_FAILURE() << "unexpected key " << key;
}

TEST(LinkScriptTwoLaunch, FirstLaunchWritesTheFirstRunKeysAndTheSecondReadsThemBack) {
    QuietLog quiet;
    const nlohmann::json golden = Golden();
    Phone phone;
    phone.Launch();
    const engine::PrefMap first = phone.Saved();
    ExpectMatchesGolden(first, golden);

    Link_Script* hub = phone.Relaunch();
    // Nothing written on the second launch changes what the first stored.
    const engine::PrefMap second = phone.Saved();
    for (const auto& [key, value] : first) {
        if (!OwnedElsewhere(key)) {
            EXPECT_EQ(second.at(key), value) << key;
        }
    }

    // What the second launch read, written back, is the first-run state again.
    hub->Player_Data_Save();
    hub->Weapon_Data_Save();
    hub->Survival_Weapon_Data_Save();
    hub->Mission_Daily_Data_Save();
    hub->Mission_Repeat_Data_Save();
    hub->Mission_Achievement_Data_Save();
    hub->LevelUp_Package_Buy_Data_Save();
    hub->LevelUp_Package_Data_Save();
    hub->Attend_Data_Save();
    hub->Option_Data_Save();
    ExpectMatchesGolden(phone.Saved(), golden);

    // A few read-back values by name, as the screens see them.
    EXPECT_EQ(hub->User_Coin, 1000);
    EXPECT_EQ(hub->User_Item_Count[2], 300);
    EXPECT_EQ(hub->BossRaid_Clear_State[0], 1);
    EXPECT_EQ(INVENTORY_Script::W.at(13000).Lock_State, 2);
    EXPECT_EQ(INVENTORY_Script::S.at(1000).Lock_State, 2);
    EXPECT_EQ(hub->Option_Sound_BGM, 0.5f);
    EXPECT_EQ(hub->User_ID, "A1B2C3D4E5F6");
    EXPECT_FALSE(hub->Attend_Data_Check)
        << "same day: the attendance reward was already due on the first launch";
}

TEST(LinkScriptTwoLaunch, FirstLaunchFlushesEveryBlock) {
    QuietLog quiet;
    Phone phone;
    phone.Launch();
    // Everything written is durable: the live store and the saved one agree.
    engine::PrefMap saved = phone.Saved();
    const nlohmann::json golden = Golden();
    for (const auto& [key, value] : golden.items()) EXPECT_TRUE(saved.contains(key)) << key;
    EXPECT_EQ(saved.size(), phone.prefs().Size());
}

}  // namespace
