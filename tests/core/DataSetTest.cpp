// Checks the game's own table sources (assets/tables) through the loader's row
// parsing: every table reads without an error, and the rows the game asks for
// by number are there with values that make sense together.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/ALLDATA.h"
#include "engine/log/Log.h"
#include "engine/resource/TextAssets.h"
#include "support/QuietLog.h"
#include "support/StaticTablesScope.h"

namespace fs = std::filesystem;
using T = ALLDATA::SW_UPGADE_LEVEL_TYPE;

namespace {

const fs::path kTables = fs::path(GRIMHOLD_ASSETS_DIR) / "tables";

// Written out here so that a table dropped from the loader shows.
const std::vector<std::string> kTableNames = {"Weapon",
                                              "Survival_Weapon",
                                              "Survival_Weapon_Upgrade",
                                              "Survival_Wave",
                                              "gear",
                                              "zombie",
                                              "type_respawn",
                                              "stage_respawn",
                                              "type_zombie",
                                              "stage_zombie",
                                              "mission",
                                              "shop",
                                              "package1",
                                              "package2",
                                              "package3",
                                              "package4",
                                              "DeathMode",
                                              "BossRaid_Support_unit",
                                              "BossRaid_Attribute",
                                              "PVP_Playcount",
                                              "PVP_AI_Nickname"};

// Binary mode hands the parser the file's bytes unchanged. A file that cannot be opened gives an
// empty string and no error here, so a caller has to check that it exists or rely on the JSON
// parse to throw.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Counts the top-level entries without going through the loader, so a row the loader leaves out
// shows as a table smaller than its source. A missing file throws from parse, since empty text is
// not JSON.
size_t SourceRows(const std::string& name) {
    return nlohmann::json::parse(ReadFile(kTables / (name + ".json"))).size();
}

// The tables are static members of ALLDATA, so they are loaded once for the suite, whose tests
// just read them, and are cleared afterwards so that later suites do not see them.
class DataSetTest : public ::testing::Test {
  protected:
    // The reset comes first so that rows left by another suite cannot stand in for missing ones.
    // The log capture spans all the loads, and its lines are kept for the test that reports them.
    // A missing source file ends the set-up there, with the remaining tables unloaded and errors_
    // not filled.
    static void SetUpTestSuite() {
        test_support::QuietLog quiet;
        ALLDATA::ResetForTest();
        engine::LogCapture log;
        for (const auto& name : kTableNames) {
            ASSERT_TRUE(fs::exists(kTables / (name + ".json"))) << name;
            ALLDATA::Table_Json_Load(name, ReadFile(kTables / (name + ".json")));
        }
        // Rank colours are filled by their own call and not by the table loads above. The weapon
        // and upgrade tests look ranks up in them, so without this call those checks would fail.
        ALLDATA::Rank_Color_Init();
        errors_ = log.Lines();
    }
    static void TearDownTestSuite() { ALLDATA::ResetForTest(); }

    // Static because the suite's set-up runs before a fixture object exists.
    static inline std::vector<engine::LogLine> errors_;
};

// Gives the keys in the table's own order, so comparing them with a Range finds gaps as well as
// wrong order: 1, 2, 4 does not equal Range(1, 4).
template <class Map>
std::vector<int> Keys(const Map& map) {
    return map.keys();
}

// Both ends are included: Range(1, 3) is 1, 2, 3. A last below first gives an empty list, which is
// what Range(0, -1) yields when a caller has collected no rows.
std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

}  // namespace

TEST_F(DataSetTest, EveryTableLoadsWholeWithoutErrors) {
    // Vectors are compared, so the order of the loader's names counts as well as the names
    // themselves.
    EXPECT_EQ(ALLDATA::Table_Names(), kTableNames);
    // Each captured line becomes a failure of its own, so one run lists all the bad rows and not
    // just the first.
    for (const auto& line : errors_) ADD_FAILURE() << line.text;
    // DeathMode has no entry here because its values are checked through the single
    // DeathMode_Point numbers below, not through a table with a size.
    const std::vector<std::pair<std::string, size_t>> sizes = {
        {"Weapon", ALLDATA::WEAPON_DATA.size()},
        {"Survival_Weapon", ALLDATA::SURVIVAL_WEAPON_DATA.size()},
        {"Survival_Weapon_Upgrade", ALLDATA::SW_UPGRADE_DATA.size()},
        {"Survival_Wave", ALLDATA::SURVIVAL_WAVE_DATA.size()},
        {"gear", ALLDATA::GEAR_DATA.size()},
        {"zombie", ALLDATA::ZOMBIE_DATA.size()},
        {"type_respawn", ALLDATA::RESPAWN_TYPE_DATA.size()},
        {"stage_respawn", ALLDATA::RESPAWN_DATA.size()},
        {"type_zombie", ALLDATA::MAKE_ZOMBIE_TYPE_DATA.size()},
        {"stage_zombie", ALLDATA::MAKE_ZOMBIE_DATA.size()},
        {"mission", ALLDATA::MAKE_QUEST_DATA.size()},
        {"shop", ALLDATA::SHOP_DATA.size()},
        {"package1", ALLDATA::LEVELUP_PACKAGE_DATA_1.size()},
        {"package2", ALLDATA::LEVELUP_PACKAGE_DATA_2.size()},
        {"package3", ALLDATA::LEVELUP_PACKAGE_DATA_3.size()},
        {"package4", ALLDATA::LEVELUP_PACKAGE_DATA_4.size()},
        {"BossRaid_Support_unit", ALLDATA::BOSSRAID_DRONE_DATA.size()},
        {"BossRaid_Attribute", ALLDATA::BOSSRAID_DATA.size()},
        {"PVP_Playcount", ALLDATA::PLAYCOUNT_REWARD_DATA.size()},
        {"PVP_AI_Nickname", ALLDATA::PVP_AI_NICKNAME_DATA.size()},
    };
    for (const auto& [name, size] : sizes) EXPECT_EQ(size, SourceRows(name)) << name;
    // In each mode the normal value must be above 0 and the headshot value strictly above the
    // normal one, so equal values fail.
    EXPECT_GT(ALLDATA::DeathMode_Point_Stage_Normal, 0);
    EXPECT_GT(ALLDATA::DeathMode_Point_Stage_HeadShot, ALLDATA::DeathMode_Point_Stage_Normal);
    EXPECT_GT(ALLDATA::DeathMode_Point_Survival_Normal, 0);
    EXPECT_GT(ALLDATA::DeathMode_Point_Survival_HeadShot, ALLDATA::DeathMode_Point_Survival_Normal);
    EXPECT_GT(ALLDATA::DeathMode_Point_BossRaid_Normal, 0);
    EXPECT_GT(ALLDATA::DeathMode_Point_BossRaid_HeadShot, ALLDATA::DeathMode_Point_BossRaid_Normal);
}

// The build's enciphered tables and the shipped language files, read the way
// the hub reads them at creation.
TEST(ShippedResourcesTest, LoadThroughTheLoadersWithoutErrors) {
    // The enciphered tables come from a separate build target, so a tree without them skips this
    // test instead of failing it. The Weapon file stands for the whole set. The fixture's tables
    // are not used here, because these must come through Load_All.
    if (!fs::exists(fs::path(GRIMHOLD_GENERATED_DIR) / "Resources" / "110_DataFile" / "encry_Weapon"))
        GTEST_SKIP() << "the enciphered tables are not built (target \"tables\")";
    engine::TextAssets::ResetRoots();
    test_support::StaticTablesScope tables;
    engine::LogCapture log;
    {
        test_support::QuietLog quiet;
        ALLDATA::Load_All();
    }

    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    // A sample of the built tables is held against the plain sources. A built copy with more or
    // fewer rows than its source, as after adding a row without rebuilding, fails here.
    EXPECT_EQ(ALLDATA::WEAPON_DATA.size(), SourceRows("Weapon"));
    EXPECT_EQ(ALLDATA::SW_UPGRADE_DATA.size(), SourceRows("Survival_Weapon_Upgrade"));
    EXPECT_EQ(ALLDATA::LEVELUP_PACKAGE_DATA_4.size(), SourceRows("package4"));
    EXPECT_EQ(ALLDATA::PVP_AI_NICKNAME_DATA.size(), SourceRows("PVP_AI_Nickname"));
    for (int slot = 0; slot < ALLDATA::LANGUAGE_COUNT; ++slot) {
        // A slot may hold nothing, so this check is fatal: the next line reads through it.
        ASSERT_TRUE(ALLDATA::TEXT_DATA[slot]) << ALLDATA::Language_Kind[slot];
        EXPECT_FALSE(ALLDATA::TEXT_DATA[slot]->empty()) << ALLDATA::Language_Kind[slot];
    }
}

TEST_F(DataSetTest, WeaponsCoverEveryBehaviourTheGameRecognises) {
    const auto& weapons = ALLDATA::WEAPON_DATA;
    // These indexes are checked first so that a missing row is named. The lookups with at()
    // further down would only throw.
    for (int index : {10000, 11000, 12000, 12100, 13000, 13100, 13200, 13300, 14000, 14100, 15000,
                      15100, 15200, 16000, 17000, 18000, 18001, 18002, 19000, 19001, 19002})
        EXPECT_TRUE(weapons.contains(index)) << index;

    // The sets gather what the rows contain, and the checks after the loop ask that each listed
    // type, reload kind and name occurs at least once. Values outside those lists are allowed.
    std::set<std::string> types, reloads, names;
    std::vector<int> orders;
    for (const auto& [index, w] : weapons) {
        SCOPED_TRACE(index);
        types.insert(w.Weapon_Type);
        reloads.insert(w.Weapon_Reload_Kind);
        names.insert(w.Weapon_Name);
        EXPECT_TRUE(ALLDATA::Rank_Color.contains(w.Weapon_Rank)) << w.Weapon_Rank;
        EXPECT_GT(w.Magazine_MAX, 0);
        EXPECT_GT(w.Atk, 0);
        EXPECT_GE(w.BulletType, 1);
        // Zooming in narrows the field of view, so the zoomed value must be the smaller one.
        EXPECT_GT(w.Normal_Play_FOV, w.ZoomIn_Play_FOV);
        // The reload kind fixes the magazine size: a REVOLVER row with 8 rounds fails, and so does
        // a THUMPER row with anything but 2.
        if (w.Weapon_Reload_Kind == "REVOLVER") {
            EXPECT_EQ(w.Magazine_MAX, 6);
        }
        if (w.Weapon_Reload_Kind == "THUMPER") {
            EXPECT_EQ(w.Magazine_MAX, 2);
        }
        // These two have already passed the checks above; they skip the list order, the total of
        // bullets and the two prices. 19002 is not skipped and needs all of them.
        if (index == 19000 || index == 19001) continue;  // no card: not in the list
        orders.push_back(w.List_Order);
        EXPECT_GE(w.Totoal_Bullet, w.Magazine_MAX);
        EXPECT_GT(w.Upgrade_Coin_Price, 0);
        EXPECT_GT(w.Bullet_Coin, 0);
    }
    for (const char* type : {"PISTOL", "SMG", "RIFLE", "HMG", "MINIGUN", "REVOLVER", "PUMPSHOTGUN",
                             "AUTOSHOTGUN", "LAUNCHER", "ROCKET", "FLAME", "LASER"})
        EXPECT_TRUE(types.count(type)) << type;
    for (const char* kind : {"MAGAZINE", "REVOLVER", "PUMPSHOTGUN", "THUMPER"})
        EXPECT_TRUE(reloads.count(kind)) << kind;
    for (const char* name : {"M134", "M134D", "M13D-T", "M249", "ROCKET"})
        EXPECT_TRUE(names.count(name)) << name;
    // The plasma gun spins up by its survival card, so it is a survival weapon.
    bool plasma = false;
    for (const auto& [index, w] : ALLDATA::SURVIVAL_WEAPON_DATA) plasma |= w.Weapon_Name == "PLASMAGUN";
    EXPECT_TRUE(plasma);

    // The weapons list shows every card by List_Order 0 to n - 1.
    std::sort(orders.begin(), orders.end());
    // After sorting, both a duplicate and a gap show: 0, 1, 1, 3 does not equal 0, 1, 2, 3. n
    // counts the weapons with a card, so adding one means giving it the next free List_Order.
    EXPECT_EQ(orders, Range(0, static_cast<int>(orders.size()) - 1));

    EXPECT_EQ(weapons.at(19001).Weapon_Name, "ROCKET");
    EXPECT_EQ(weapons.at(19001).Weapon_Type, "ROCKET");
    EXPECT_EQ(weapons.at(18001).Weapon_Type, "LASER");
    EXPECT_EQ(weapons.at(18002).Weapon_Type, "FLAME");
    // Weapons sold for gold cost more the stronger they are.
    EXPECT_LT(weapons.at(11000).Unlock_Gold_Price, weapons.at(12100).Unlock_Gold_Price);
    EXPECT_LT(weapons.at(12100).Unlock_Gold_Price, weapons.at(14100).Unlock_Gold_Price);
    EXPECT_LT(weapons.at(14100).Unlock_Gold_Price, weapons.at(17000).Unlock_Gold_Price);
    EXPECT_LT(weapons.at(10000).Atk, weapons.at(17000).Atk);
}

// Walks each weapon's upgrade tracks from level 1 to its top level. The rows must be there, rise
// in effect, carry a price up to the top, and stop at the top.
TEST_F(DataSetTest, SurvivalWeaponsHaveAnUpgradeRowForEveryLevel) {
    const auto& weapons = ALLDATA::SURVIVAL_WEAPON_DATA;
    for (int index : {1000, 1001, 1003, 2000, 2001, 2002}) EXPECT_TRUE(weapons.contains(index)) << index;
    EXPECT_EQ(weapons.at(1000).Init_Weapon, 1);
    int players = 0, companions = 0;
    std::vector<int> orders;
    for (const auto& [index, w] : weapons) {
        SCOPED_TRACE(index);
        (index < ALLDATA::AI_Weapon_Start_Index ? players : companions)++;
        orders.push_back(w.List_Order);
        EXPECT_TRUE(ALLDATA::Rank_Color.contains(w.Weapon_Rank));
        EXPECT_GE(w.Bullet_Type, 1);
        // Fatal, because the level loop depends on it. A top level of at least 2 leaves at least
        // one upgrade to buy.
        ASSERT_GT(w.Upgade_MAX_Value, 1);
        // Weapon 1000 has Init_Weapon 1 and the others 0, so a second weapon marked in the table
        // fails.
        if (index != 1000) {
            EXPECT_EQ(w.Init_Weapon, 0);
        }

        // A weapon of the all-at-once kind has a single track; the others have three that are
        // bought separately. With a top level of 10 that makes 10 rows to find for the first sort
        // and 30 for the second.
        std::vector<T> kinds = ALLDATA::All_Type_Check(index)
                                   ? std::vector<T>{T::ALL_TYPE}
                                   : std::vector<T>{T::ATK_TYPE, T::ATKSPEED_TYPE, T::CRITICALCHANCE_TYPE};
        for (T kind : kinds) {
            // Starting below zero lets level 1 add nothing: a total of 0 beats -1. The same 0 at
            // level 2 would fail, since it has to beat the 0 before it.
            float previous_total = -1;
            for (int level = 1; level <= w.Upgade_MAX_Value; ++level) {
                auto step = ALLDATA::SW_Upgrade(index, kind, level);
                // Fatal, since the lines below read through step. The message gives the key of the
                // row that is missing.
                ASSERT_TRUE(step) << ALLDATA::Upgrade_Key(index, kind, level);
                // Adding the three effects lets one check serve each track without asking which
                // field its kind fills. The sum has to grow at each level.
                float total = step->Add_Atk + step->Add_Fire_Speed + step->Add_Critical;
                EXPECT_GT(total, previous_total);
                previous_total = total;
                EXPECT_TRUE(ALLDATA::Rank_Color.contains(step->Rank));
                // Every step below the top has a price; the top has none.
                bool priced = step->Cost_Coin > 0 || step->Cost_Gold > 0;
                EXPECT_EQ(priced, level < w.Upgade_MAX_Value) << level;
            }
            // One level past the top must find nothing, so Upgade_MAX_Value and the last row
            // agree. Adding a row without raising the maximum fails here.
            EXPECT_FALSE(ALLDATA::SW_Upgrade(index, kind, w.Upgade_MAX_Value + 1));
        }
    }
    EXPECT_GE(players, 4);
    EXPECT_GE(companions, 3);
    // The all-at-once kind is the companion launcher sold in the store.
    EXPECT_TRUE(ALLDATA::All_Type_Check(2002));
    EXPECT_EQ(weapons.at(2002).Turret_Atk_Type, TURRET_ATK_TYPE::LAUNCHER);
    // 1003 is the opposite case, so a check that answered true for any index would not pass.
    EXPECT_FALSE(ALLDATA::All_Type_Check(1003));
    // The armoury lists cards by List_Order 1 to n.
    std::sort(orders.begin(), orders.end());
    // This list counts from 1, unlike the weapons list, which counts from 0. No weapon is left
    // out, so n is the size of the whole table.
    EXPECT_EQ(orders, Range(1, static_cast<int>(weapons.size())));
    // Coin prices rise level by level.
    EXPECT_LT(ALLDATA::SW_Upgrade(1000, T::ATK_TYPE, 1)->Cost_Coin,
              ALLDATA::SW_Upgrade(1000, T::ATK_TYPE, 5)->Cost_Coin);
    // The companion unlocks during a run at its wave; 1001 opens for sale at its wave.
    EXPECT_GT(weapons.at(2000).Unlock_Wave_Value, 0);
    EXPECT_GT(weapons.at(1001).Unlock_Wave_Value, 0);
    EXPECT_GT(weapons.at(1001).Unlock_Coin_Price, 0);
}

TEST_F(DataSetTest, SurvivalWavesRunToTheLastWaveAndGrowHarder) {
    const auto& waves = ALLDATA::SURVIVAL_WAVE_DATA;
    // The keys must be unbroken from 1 to the last wave, in order. The loop relies on that order
    // when it takes the row before as the easier wave.
    ASSERT_EQ(Keys(waves), Range(1, ALLDATA::NEW_SURVIVAL_WAVE_MAX));
    // Points into the table itself, which works because the loop binds its rows by reference. It
    // is null for the first wave, which has nothing to be compared with.
    const ALLDATA::SURVIVAL_WAVE_DATA_CLASS* previous = nullptr;
    for (const auto& [index, wave] : waves) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(ALLDATA::MAKE_ZOMBIE_TYPE_DATA.contains(wave.Make_Group_Index));
        EXPECT_GE(wave.Respawn_Count, 1);
        EXPECT_LE(wave.Respawn_Count, 3);
        EXPECT_GT(wave.Zombie_Make_Count, 0);
        // Zombie count, power and gold may stay level from one wave to the next, while added HP
        // and the coin reward must rise each time.
        if (previous) {
            EXPECT_GE(wave.Zombie_Make_Count, previous->Zombie_Make_Count);
            EXPECT_GT(wave.Add_HP, previous->Add_HP);
            EXPECT_GE(wave.Add_Power, previous->Add_Power);
            EXPECT_GT(wave.Reward_Coin, previous->Reward_Coin);
            EXPECT_GE(wave.Reward_Gold, previous->Reward_Gold);
        }
        previous = &wave;
    }
}

TEST_F(DataSetTest, EveryZombieTheMissionsNameHasARow) {
    const auto& zombies = ALLDATA::ZOMBIE_DATA;
    auto has = [&](int key) { return zombies.contains(key); };
    for (int key : {129103, 120100, 140300, 129100, 129101, 441203, 420502, 820})
        EXPECT_TRUE(has(key)) << key;
    for (int area = 1; area <= 8; ++area) {
        // Areas 1 to 4 map to 34000 to 34003, and areas 5 to 8 to 34010 to 34013. For area 6, (6 -
        // 1) % 4 is 1, which added to 34010 gives 34011.
        int boss = (area - 1) % 4 + (area <= 4 ? 34000 : 34010);
        ASSERT_TRUE(has(boss)) << boss;
        EXPECT_EQ(zombies.at(boss).OJ_Type, 2);
        EXPECT_EQ(zombies.at(boss).Sex, 4);
    }
    // Mixes refer to zombies by key, so a zombie removed from its table while a mix still lists it
    // shows here, with the mix named.
    for (const auto& [key, mix] : ALLDATA::MAKE_ZOMBIE_TYPE_DATA)
        for (int zombie : mix.Zombie_Index) EXPECT_TRUE(has(zombie)) << "mix " << key << ": " << zombie;
    for (const auto& [stage, raid] : ALLDATA::BOSSRAID_DATA) {
        // Raid bosses 340000 to 340003 share the rows of the story bosses: 340002 - 306000 =
        // 34002. Any other Boss_Index is looked up as it stands.
        int row = raid.Boss_Index >= 340000 && raid.Boss_Index <= 340003 ? raid.Boss_Index - 306000
                                                                         : raid.Boss_Index;
        EXPECT_TRUE(has(row)) << "raid " << stage << ": " << raid.Boss_Index;
    }
    for (const auto& [key, z] : zombies) {
        SCOPED_TRACE(key);
        EXPECT_GT(z.HP, 0);
        EXPECT_GT(z.Power, 0);
        EXPECT_GT(z.Speed, 0);
        EXPECT_GT(z.Atk_Delay, 0);
        // OJ_Type 2 is the value the story bosses were checked for above; rows with it may use
        // attack kind 2.
        if (z.OJ_Type != 2) {
            EXPECT_NE(z.Atk_Type, 2) << "attack kind 2 stops and does nothing";
        }
    }
    // Story bosses get tougher area by area.
    EXPECT_LT(zombies.at(34000).HP, zombies.at(34003).HP);
    // The comparison takes the bosses of areas 1, 4 and 5, so the step from the first four areas
    // to the next four is covered.
    EXPECT_LT(zombies.at(34003).HP, zombies.at(34010).HP);
}

TEST_F(DataSetTest, StageRowsCoverTheWholeLoop) {
    // 160 stages are eight areas of 20. Both key lists are fatal checks, because the loop and
    // area_hp look stages up with at(), which throws on a missing one.
    ASSERT_EQ(Keys(ALLDATA::RESPAWN_DATA), Range(1, 160));
    ASSERT_EQ(Keys(ALLDATA::MAKE_ZOMBIE_DATA), Range(1, 160));
    EXPECT_TRUE(ALLDATA::RESPAWN_TYPE_DATA.contains(6));  // the older survival's spawn set
    for (const auto& [stage, row] : ALLDATA::RESPAWN_DATA) {
        SCOPED_TRACE(stage);
        EXPECT_GT(row.Map_Index, 0);
        // Stages 20, 40 and so on to 160 need a Map_Index that is a multiple of 20 as well. Other
        // stages are not held to the reverse.
        if (stage % 20 == 0) {
            EXPECT_EQ(row.Map_Index % 20, 0);  // boss stages play in the arenas
        }
        EXPECT_GE(row.First_Ratio, 1);
        EXPECT_LE(row.First_Ratio, 100);
        // Spawn sets and zombie mixes are referred to by number, and each number must have its row
        // in the table of types.
        for (int set : row.Wave_Respawn_Type) EXPECT_TRUE(ALLDATA::RESPAWN_TYPE_DATA.contains(set)) << set;
        for (int mix : ALLDATA::MAKE_ZOMBIE_DATA.at(stage).Wave_Zombie_Type)
            EXPECT_TRUE(ALLDATA::MAKE_ZOMBIE_TYPE_DATA.contains(mix)) << mix;
    }
    // Zombies of later stages are tougher: mean HP of each area's first wave at its level.
    auto area_hp = [](int area) {
        // Takes the fifth stage of the area: area 1 gives stage 5 and area 8 gives stage 145.
        int stage = (area - 1) * 20 + 5;
        const auto& mix =
            ALLDATA::MAKE_ZOMBIE_TYPE_DATA.at(ALLDATA::MAKE_ZOMBIE_DATA.at(stage).Wave_Zombie_Type[0]);
        float sum = 0;
        for (int key : mix.Zombie_Index) {
            float hp = ALLDATA::ZOMBIE_DATA.at(key).HP;
            // Each stage after the first adds a tenth of the base HP. A zombie of 100 HP at stage
            // 25 counts as 100 + 100 * 24 * 0.1 = 340.
            sum += hp + hp * (stage - 1) * 0.1f;
        }
        // The divisor is the same for each area, so comparing two areas comes down to comparing
        // their sums.
        return sum / 10;
    };
    // Starts at 2 because each area is compared with the one before it.
    for (int area = 2; area <= 8; ++area) EXPECT_GT(area_hp(area), area_hp(area - 1)) << area;
}

TEST_F(DataSetTest, MissionsShopAndPackages) {
    // Three unbroken runs of 8, 23 and 38 ids, 69 in all. The table must hold exactly these, so a
    // mission added to it needs its range widened here.
    std::vector<int> ids = Range(100000, 100007);
    for (int id : Range(110000, 110022)) ids.push_back(id);
    for (int id : Range(120000, 120037)) ids.push_back(id);
    EXPECT_EQ(Keys(ALLDATA::MAKE_QUEST_DATA), ids);
    std::set<int> rewards;
    for (const auto& [id, quest] : ALLDATA::MAKE_QUEST_DATA) {
        SCOPED_TRACE(id);
        // Whole-number division leaves the first two digits: 100003 gives 10 - 9 = 1 and 120037
        // gives 12 - 9 = 3.
        EXPECT_EQ(quest.Mission_Type, id / 10000 - 9);  // 10xxxx daily, 11xxxx repeat, 12xxxx achievement
        EXPECT_GT(quest.Count, 0);
        EXPECT_GT(quest.Reward_Value, 0);
        rewards.insert(quest.Reward_Type);
    }
    // The sets must be equal, so reward types 1 to 6 each occur in at least one mission and no
    // other type occurs.
    EXPECT_EQ(rewards, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Staged achievements ask for more at each stage.
    for (int id : {120002, 120003, 120004, 120005, 120006, 120008, 120014, 120016, 120018, 120020, 120022,
                   120030, 120033})
        EXPECT_GT(ALLDATA::MAKE_QUEST_DATA.at(id).Count, ALLDATA::MAKE_QUEST_DATA.at(id - 1).Count) << id;

    const auto& shop = ALLDATA::SHOP_DATA;
    for (int j = 0; j <= 6; ++j) ASSERT_TRUE(shop.contains(50000 + j)) << j;
    // Starts at 1 so that j - 1 exists. A dearer pack must also hold more, main value and bonus
    // taken together; the bonus alone may shrink.
    for (int j = 1; j <= 6; ++j) {
        const auto& pack = shop.at(50000 + j);
        const auto& smaller = shop.at(50000 + j - 1);
        EXPECT_GT(pack.Value_Main + pack.Value_Bonus, smaller.Value_Main + smaller.Value_Bonus);
        EXPECT_GT(pack.Price_Value, smaller.Price_Value);
    }
    ASSERT_TRUE(shop.contains(51000));
    // Runs until the first missing number, so the count of these packs is free. The fatal check on
    // 51000 keeps the loop from passing with no pack at all.
    for (int i = 0; shop.contains(51000 + i); ++i) {
        EXPECT_GT(shop.at(51000 + i).Price_Value, 0);
        EXPECT_GT(shop.at(51000 + i).Value_Main, 0);
    }

    const ALLDATA::Table<ALLDATA::LEVELUP_PACKAGE_DATA_CLASS>* packages[] = {
        &ALLDATA::LEVELUP_PACKAGE_DATA_1, &ALLDATA::LEVELUP_PACKAGE_DATA_2, &ALLDATA::LEVELUP_PACKAGE_DATA_3,
        &ALLDATA::LEVELUP_PACKAGE_DATA_4};
    // Shared by the four packages, so an index used in two of them fails just like one repeated
    // inside a single package.
    std::set<int> steps;
    for (const auto* package : packages) {
        ASSERT_FALSE(package->empty());
        // Begins again at 0 for each package, so its first step needs a count of at least 1 and
        // each later step a higher one.
        int level = 0;
        for (const auto& [index, step] : *package) {
            EXPECT_TRUE(steps.insert(index).second) << index;  // each step has its own text
            EXPECT_GT(step.Package_Count, level);
            EXPECT_GT(step.Package_Value, 0);
            level = step.Package_Count;
        }
    }
    ASSERT_EQ(ALLDATA::GEAR_DATA.keys(), Range(1, 5));
    for (const auto& [index, gear] : ALLDATA::GEAR_DATA) EXPECT_GT(gear.Gear_Grow, 0) << index;
}

TEST_F(DataSetTest, BossRaidAndPlayerVersusPlayer) {
    const auto& raids = ALLDATA::BOSSRAID_DATA;
    ASSERT_GE(raids.size(), 10u);  // levels of the summons change up to stage 10
    ASSERT_LE(raids.size(), 20u);  // one clear state per stage
    EXPECT_EQ(Keys(raids), Range(1, static_cast<int>(raids.size())));
    // Null for stage 1. As the keys run upward from 1, it then holds the stage just below.
    const ALLDATA::BOSSRAID_DATA_CLASS* previous = nullptr;
    for (const auto& [stage, raid] : raids) {
        SCOPED_TRACE(stage);
        // The summons' spawn points come from the stage row of the arena.
        EXPECT_TRUE(raid.Scene_Name == "1_20" || raid.Scene_Name == "1_40" || raid.Scene_Name == "1_60" ||
                    raid.Scene_Name == "1_80")
            << raid.Scene_Name;
        EXPECT_FALSE(raid.Display_Img.empty());
        EXPECT_GE(raid.Angry_Type, 0);
        EXPECT_LE(raid.Angry_Type, 3);
        // The first-time reward must beat the ordinary one in both coin and gold; equal values
        // fail.
        EXPECT_GT(raid.Reward_First_Coin, raid.Reward_Coin);
        EXPECT_GT(raid.Reward_First_Gold, raid.Reward_Gold);
        // Added attack may stay level between stages; added HP, the first coin reward and the EXP
        // must rise.
        if (previous) {
            EXPECT_GT(raid.Add_HP, previous->Add_HP);
            EXPECT_GE(raid.Add_Atk, previous->Add_Atk);
            EXPECT_GT(raid.Reward_First_Coin, previous->Reward_First_Coin);
            EXPECT_GT(raid.Reward_EXP, previous->Reward_EXP);
        }
        previous = &raid;
    }

    // 1000 must be the sole drone, since the level checks below cover just that one. A second
    // drone in the table fails here until it is checked too.
    ASSERT_EQ(ALLDATA::BOSSRAID_DRONE_LEVEL_MAX.size(), 1u);
    ASSERT_TRUE(ALLDATA::BOSSRAID_DRONE_LEVEL_MAX.contains(1000));
    int top = ALLDATA::BOSSRAID_DRONE_LEVEL_MAX.at(1000);
    ASSERT_GT(top, 1);
    for (int level = 1; level <= top; ++level) {
        SCOPED_TRACE(level);
        auto drone = ALLDATA::Drone_Data(1000, level);
        ASSERT_TRUE(drone);
        // As with the survival upgrades, a row below the top has a price in coin or gold and the
        // top row has none: with 5 levels, rows 1 to 4 cost something.
        EXPECT_EQ(drone->Cost_Coin > 0 || drone->Cost_Gold > 0, level < top);
        if (level > 1) {
            // Read without a check, because the round before has already asserted that this row
            // exists.
            auto lower = ALLDATA::Drone_Data(1000, level - 1);
            EXPECT_GT(drone->Atk, lower->Atk);
            EXPECT_GT(drone->Fire_Speed, lower->Fire_Speed);
            EXPECT_GT(drone->Critical, lower->Critical);
        }
    }

    const auto& counts = ALLDATA::PLAYCOUNT_REWARD_DATA;
    ASSERT_GE(counts.size(), 9u);  // rows 1 to 8 are the track
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const auto& row = counts.at(k);
        // Row 1 has no row before it to compare with, and at(0) would throw if the table has no
        // such row.
        if (k > 1) {
            EXPECT_GT(row.Pvpplay_Count_Max, counts.at(k - 1).Pvpplay_Count_Max);
        }
        // A slot counts as a reward when both its type and its value are above 0. Type 0 is
        // allowed, so types 0, 0, 3 with values 0, 0, 50 pass, while three slots of type 0 fail.
        bool any = false;
        for (auto [type, value] : {std::pair{row.Reward_Type_1, row.Reward_Value_1},
                                   std::pair{row.Reward_Type_2, row.Reward_Value_2},
                                   std::pair{row.Reward_Type_3, row.Reward_Value_3}}) {
            EXPECT_GE(type, 0);
            EXPECT_LE(type, 6);
            any |= type > 0 && value > 0;
        }
        EXPECT_TRUE(any);
    }

    std::set<std::string> names;
    for (const auto& [row, nickname] : ALLDATA::PVP_AI_NICKNAME_DATA) {
        EXPECT_FALSE(nickname.AI_Name.empty());
        // insert reports false for a name already in the set, so a nickname used twice fails and
        // is named.
        EXPECT_TRUE(names.insert(nickname.AI_Name).second) << nickname.AI_Name;
    }
    // The set counts distinct names, so repeated nicknames cannot help to reach 30.
    EXPECT_GE(names.size(), 30u);
}
