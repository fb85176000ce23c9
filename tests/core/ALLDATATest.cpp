/*
 * Runs ALLDATA's loaders on small tables and language files and compares the static tables, lookup
 * results and log lines that come out. SetUp loads the test settings and then makes a temporary
 * folder the resource root; a typical test puts or damages files there, opens a log capture, runs
 * Load_All or a single loader, and checks rows and messages. Other tests hand plain JSON straight
 * to Table_Json_Load and need no files. The tables are static, so loops over many cases call
 * ResetForTest before each round. Bad input has a graded cost: a faulty cell empties its table, a
 * bad language entry costs only itself, and a missing package or language file also stops the ones
 * after it.
 */
#include "core/ALLDATA.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/EncryptionScript.h"
#include "core/Game_Settings.h"
#include "engine/log/Log.h"
#include "engine/resource/TextAssets.h"
#include "support/QuietLog.h"
#include "support/StaticTablesScope.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using T = ALLDATA::SW_UPGADE_LEVEL_TYPE;

namespace {

const fs::path kFixtures = fs::path(GRIMHOLD_TEST_FIXTURES) / "tables";

// Reads in binary so that the bytes pass through unchanged. A file that cannot be opened gives an
// empty string and no error here; a missing fixture shows up only later, when its table fails to
// load.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces a file already there, which lets a test put the full fixture set first and then
// overwrite one table. The unnamed stream closes at the end of its statement, so the text is
// written out before a loader looks for it.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A resource folder of enciphered fixture tables (test key) and plain language
// files, searched instead of the game's own resources while the test runs.
class ALLDATATest : public ::testing::Test {
  public:
    void SetUp() override {
        // The settings come first because the Put helpers encipher with the key in force when they
        // are called, and the loaders must decipher with the same one. A failed assertion leaves
        // SetUp before the resource root is changed.
        ASSERT_TRUE(Game_Settings::Load(kFixtures / "test_settings.json"));
        roots_.emplace(std::vector<fs::path>{root_.path()});
    }

    void TearDown() override {
        // Ends the search of the temporary folder before that folder is deleted with the fixture's
        // members. If SetUp stopped early the optional is empty and the reset does nothing.
        roots_.reset();
        // The settings are shared by the whole process, so the default ones are put back for tests
        // that run later.
        Game_Settings::Load(Game_Settings::DefaultPath());
    }

    // The file has no extension: table Weapon becomes 110_DataFile/encry_Weapon under the root,
    // the same path that callers of Text_Data_Load pass.
    fs::path TablePath(const std::string& name) const { return root_ / "110_DataFile" / ("encry_" + name); }

    // Enciphers plain JSON with the test key as the table's resource.
    void PutTable(const std::string& name, const std::string& plain) {
        WriteFile(TablePath(name), EncryptionScript::get_StringEncrypt(plain));
    }
    // Stores the text without enciphering it, for cases where the Base64 or the cipher text itself
    // is at fault.
    void PutRawTable(const std::string& name, const std::string& text) { WriteFile(TablePath(name), text); }
    void PutFixtureTable(const std::string& name) { PutTable(name, ReadFile(kFixtures / (name + ".json"))); }
    // Takes its names from ALLDATA itself, so a table added there also needs a fixture file and an
    // entry in both TableSizes and kFixtureSizes.
    void PutAllFixtureTables() {
        for (const auto& name : ALLDATA::Table_Names()) PutFixtureTable(name);
    }
    // Language files are stored as plain JSON, one folder per language code, with a .json ending
    // that the loaders' resource names leave out.
    void PutLanguage(std::string_view code, const std::string& json) {
        WriteFile(root_ / "111_LanguageFile" / std::string(code) / "TextData.json", json);
    }
    void RemoveTable(const std::string& name) { fs::remove(TablePath(name)); }

    test_support::QuietLog quiet_;
    test_support::StaticTablesScope tables_;
    test_support::TempDir root_{"grimhold-alldata"};
    // Optional so that the scope can start in SetUp, after the settings are loaded, and end in
    // TearDown. It is declared after root_ and is therefore destroyed before the folder it points
    // to.
    std::optional<engine::TextAssetRootsScope> roots_;
};

// Row counts of every table, for checking which ones loaded.
std::vector<size_t> TableSizes() {
    // The order must match kFixtureSizes entry for entry, and the weapon table must stay first
    // because the fault test patches entry 0. Death mode keeps single values and no rows, so it
    // counts as 1 once its first value is not zero.
    return {ALLDATA::WEAPON_DATA.size(),
            ALLDATA::SURVIVAL_WEAPON_DATA.size(),
            ALLDATA::SW_UPGRADE_DATA.size(),
            ALLDATA::SURVIVAL_WAVE_DATA.size(),
            ALLDATA::GEAR_DATA.size(),
            ALLDATA::ZOMBIE_DATA.size(),
            ALLDATA::RESPAWN_TYPE_DATA.size(),
            ALLDATA::RESPAWN_DATA.size(),
            ALLDATA::MAKE_ZOMBIE_TYPE_DATA.size(),
            ALLDATA::MAKE_ZOMBIE_DATA.size(),
            ALLDATA::MAKE_QUEST_DATA.size(),
            ALLDATA::SHOP_DATA.size(),
            ALLDATA::LEVELUP_PACKAGE_DATA_1.size(),
            ALLDATA::LEVELUP_PACKAGE_DATA_2.size(),
            ALLDATA::LEVELUP_PACKAGE_DATA_3.size(),
            ALLDATA::LEVELUP_PACKAGE_DATA_4.size(),
            ALLDATA::DeathMode_Point_Stage_Normal != 0 ? 1u : 0u,
            ALLDATA::BOSSRAID_DRONE_DATA.size(),
            ALLDATA::BOSSRAID_DATA.size(),
            ALLDATA::PLAYCOUNT_REWARD_DATA.size(),
            ALLDATA::PVP_AI_NICKNAME_DATA.size()};
}

// Rows kept from each fixture file, in the order of TableSizes. The 1 in the seventeenth place
// stands for death mode having loaded at all.
const std::vector<size_t> kFixtureSizes = {3, 3, 11, 2, 5, 3, 1, 2, 1, 2, 3, 2, 2, 2, 2, 2, 1, 3, 2, 2, 3};

}  // namespace

// One full load with nothing wrong. The sizes show that each table arrived, and the single cells
// picked after that show that columns land in the right fields.
TEST_F(ALLDATATest, LoadsEveryFixtureTableInHubOrderWithoutErrors) {
    PutAllFixtureTables();
    PutLanguage("en", R"([{"IDX": 1, "Text": "One"}])");
    engine::LogCapture log;
    ALLDATA::Load_All();

    // The message prints the first captured line to explain a failure, and tests for an empty list
    // first because indexing an empty vector is undefined.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(TableSizes(), kFixtureSizes);

    // File order, not key order.
    EXPECT_EQ(ALLDATA::WEAPON_DATA.keys(), (std::vector<int>{13000, 10000, 19001}));
    const auto& pistol = ALLDATA::WEAPON_DATA.at(10000);
    EXPECT_EQ(pistol.Weapon_Index, 10000);
    EXPECT_EQ(pistol.Weapon_Name, "Viper P9");
    EXPECT_EQ(pistol.Magazine_MAX, 12);
    EXPECT_FLOAT_EQ(pistol.Aim_Distance_Minus, 12.0f);
    EXPECT_EQ(pistol.Weapon_Rank, "D");
    EXPECT_EQ(pistol.BulletType, 1);

    const auto& upgrade = ALLDATA::SW_UPGRADE_DATA.at(4);
    EXPECT_EQ(upgrade.Level_Type, T::ATKSPEED_TYPE);
    EXPECT_FLOAT_EQ(upgrade.Add_Fire_Speed, 0.25f);
    // The side dictionary leads from the text of weapon, type and level back to the row key: this
    // step is found under 4, the row read just above.
    EXPECT_EQ(ALLDATA::Key_Save_Data.at("1000_ATKSPEED_TYPE_3"), 4);

    EXPECT_EQ(ALLDATA::SURVIVAL_WAVE_DATA.at(2).Reward_Coin, 260);
    EXPECT_FLOAT_EQ(ALLDATA::GEAR_DATA.at(2).Gear_Grow, 5.0f);
    EXPECT_EQ(ALLDATA::ZOMBIE_DATA.at(34000).Sex, 4);
    EXPECT_EQ(ALLDATA::MAKE_ZOMBIE_TYPE_DATA.at(1).Zombie_Index[2], 820);
    EXPECT_EQ(ALLDATA::MAKE_QUEST_DATA.at(120000).Reward_Type, 6);
    EXPECT_EQ(ALLDATA::SHOP_DATA.at(51000).Price_Value, 100);
    // The package tables load one after another and stop at a missing one, so a row in the fourth
    // shows that the chain ran to its end.
    EXPECT_EQ(ALLDATA::LEVELUP_PACKAGE_DATA_4.at(304102).Package_Count, 4);
    EXPECT_EQ(ALLDATA::BOSSRAID_DATA.at(2).Scene_Name, "1_40");
    EXPECT_FLOAT_EQ(ALLDATA::BOSSRAID_DATA.at(2).Add_MoveSpeed, 0.25f);
    EXPECT_EQ(ALLDATA::PLAYCOUNT_REWARD_DATA.at(1).Reward_Value_3, 2);
    EXPECT_EQ(ALLDATA::PVP_AI_NICKNAME_DATA.at(2).AI_Name, "7");  // a number cell in a text column
    // Slot 0 belongs to "en", the only language file put here. The loader stops quietly at the
    // next language, which is why no error was counted above.
    EXPECT_EQ(ALLDATA::TEXT_DATA[0]->at(1).Text_Data, "One");
}

// Covers rules that belong to one table each and change or drop what the file says, so a plain
// comparison of cells would miss them.
TEST_F(ALLDATATest, RowRulesOfSingleTables) {
    PutAllFixtureTables();
    ALLDATA::Load_All();

    // The stored opening burst is the file's value plus 1.
    EXPECT_EQ(ALLDATA::RESPAWN_DATA.at(1).First_Ratio, 10);
    EXPECT_EQ(ALLDATA::RESPAWN_DATA.at(2).First_Ratio, 20);
    // Array columns take exactly their cells; later cells of the row are ignored.
    EXPECT_EQ(ALLDATA::RESPAWN_TYPE_DATA.at(1).Respawn_Index,
              (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ALLDATA::RESPAWN_DATA.at(1).Wave_Respawn_Type, (std::array<int, 5>{1, 1, 1, 1, 1}));
    // Only the companion launcher fires shells.
    EXPECT_EQ(ALLDATA::SURVIVAL_WEAPON_DATA.at(2002).Turret_Atk_Type, TURRET_ATK_TYPE::LAUNCHER);
    EXPECT_EQ(ALLDATA::SURVIVAL_WEAPON_DATA.at(2001).Turret_Atk_Type, TURRET_ATK_TYPE::SHOT);
    EXPECT_EQ(ALLDATA::SURVIVAL_WEAPON_DATA.at(1000).Turret_Atk_Type, TURRET_ATK_TYPE::SHOT);
    // Death mode: named rows only; the unknown row is skipped.
    EXPECT_FLOAT_EQ(ALLDATA::DeathMode_Point_Stage_Normal, 2);
    EXPECT_FLOAT_EQ(ALLDATA::DeathMode_Point_Stage_HeadShot, 4);
    EXPECT_FLOAT_EQ(ALLDATA::DeathMode_Point_Survival_Normal, 1);
    EXPECT_FLOAT_EQ(ALLDATA::DeathMode_Point_Survival_HeadShot, 2);
    EXPECT_FLOAT_EQ(ALLDATA::DeathMode_Point_BossRaid_Normal, 5);
    EXPECT_FLOAT_EQ(ALLDATA::DeathMode_Point_BossRaid_HeadShot, 10);
    // Drones: keyed by row number, one level-maximum entry from the last row.
    EXPECT_EQ(ALLDATA::BOSSRAID_DRONE_DATA.at(2).Key_Result, 2);
    EXPECT_EQ(ALLDATA::BOSSRAID_DRONE_LEVEL_MAX.size(), 1u);
    // The three fixture rows are levels 1 to 3 of drone 1000, so the last row read leaves 3 as its
    // maximum.
    EXPECT_EQ(ALLDATA::BOSSRAID_DRONE_LEVEL_MAX.at(1000), 3);
    // Rank colours, in their fixed order; "A" is the only translucent one.
    EXPECT_EQ(ALLDATA::Rank_Color.keys(), (std::vector<std::string>{"SSS", "SS", "S", "A", "B", "C", "D"}));
    EXPECT_EQ(ALLDATA::Rank_Color.at("A"), (ALLDATA::Color32{255, 13, 0, 144}));
    EXPECT_EQ(ALLDATA::Rank_Color.at("S"), (ALLDATA::Color32{255, 174, 0, 255}));
    EXPECT_EQ(ALLDATA::Rank_Color.at("D"), (ALLDATA::Color32{144, 144, 144, 255}));
}

// Upgrade steps are found by a text key built from weapon, type and level, and come back with
// maximum values added. A step that does not exist gives an empty optional.
TEST_F(ALLDATATest, UpgradeAndDroneLookups) {
    PutAllFixtureTables();
    ALLDATA::Load_All();

    EXPECT_EQ(ALLDATA::Upgrade_Key(1000, T::ATK_TYPE, 5), "1000_ATK_TYPE_5");
    // An unknown type text ("ATTACK") is an attack step, keyed as such.
    EXPECT_EQ(ALLDATA::SW_UPGRADE_DATA.at(2).Level_Type, T::ATK_TYPE);
    EXPECT_TRUE(ALLDATA::Key_Save_Data.contains("1000_ATK_TYPE_3"));

    struct Case {
        int weapon;
        T type;
        int level;
        bool found;
        float add_atk, max_value, all_atk_max, all_speed_max, all_critical_max;
    };
    // Max_Upgrade_Value is what the type reaches at its top level: attack step 2 of weapon 1000
    // adds 4 and step 3 adds 8, so both report 8. An ALL_TYPE step leaves that field at 0 and
    // fills the three ALLType maxima instead.
    const Case cases[] = {
        {1000, T::ATK_TYPE, 2, true, 4, 8, 0, 0, 0},
        {1000, T::ATK_TYPE, 3, true, 8, 8, 0, 0, 0},
        {1000, T::ATK_TYPE, 4, false, 0, 0, 0, 0, 0},  // no row for that level
        {1000, T::ATKSPEED_TYPE, 1, true, 0, 0.25f, 0, 0, 0},
        {1000, T::CRITICALCHANCE_TYPE, 1, true, 0, 0, 0, 0, 0},  // top level has no row: maximum 0
        {2002, T::ALL_TYPE, 1, true, 0, 0, 6.5f, 0.015f, 0.3f},
        {2002, T::ALL_TYPE, 2, true, 6.5f, 0, 6.5f, 0.015f, 0.3f},
        {9999, T::ATK_TYPE, 1, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ALLDATA::Upgrade_Key(c.weapon, c.type, c.level));
        auto row = ALLDATA::SW_Upgrade(c.weapon, c.type, c.level);
        // Fatal on purpose: if a row were missing where one is expected, the comparisons below
        // would read an empty optional.
        ASSERT_EQ(row.has_value(), c.found);
        // A step that is rightly absent has nothing more to compare, so the zeros in its case are
        // only fillers.
        if (!row) continue;
        EXPECT_FLOAT_EQ(row->Add_Atk, c.add_atk);
        EXPECT_FLOAT_EQ(row->Max_Upgrade_Value, c.max_value);
        EXPECT_FLOAT_EQ(row->ALLType_Atk_Max_Value, c.all_atk_max);
        EXPECT_FLOAT_EQ(row->ALLType_FireSpeed_Max_Value, c.all_speed_max);
        EXPECT_FLOAT_EQ(row->ALLType_Critical_Max_Value, c.all_critical_max);
    }
    auto gold_step = ALLDATA::SW_Upgrade(2002, T::ALL_TYPE, 1);
    ASSERT_TRUE(gold_step);
    EXPECT_EQ(gold_step->Cost_Gold, 30);
    EXPECT_EQ(gold_step->Rank, "D");
    EXPECT_EQ(gold_step->Text_Color, "909090");

    // For an ALL_TYPE weapon the result is the fire speed maximum, the same 0.015 as in the cases
    // above, and not the attack maximum of 6.5. The next two calls show that a lookup without a
    // match answers 0.
    EXPECT_FLOAT_EQ(ALLDATA::Get_Upgade_MAX_Value(2002, T::ALL_TYPE, 1), 0.015f);
    EXPECT_FLOAT_EQ(ALLDATA::Get_Upgade_MAX_Value(2002, T::ALL_TYPE, 5), 0);
    EXPECT_FLOAT_EQ(ALLDATA::Get_Upgade_MAX_Value(4242, T::ATK_TYPE, 0), 0);

    // Decided by each weapon's first upgrade row only.
    EXPECT_TRUE(ALLDATA::All_Type_Check(2002));
    EXPECT_FALSE(ALLDATA::All_Type_Check(1000));
    EXPECT_FALSE(ALLDATA::All_Type_Check(2001));

    // Level 2 is held by row number 1, one less than the level, so a drone must be looked up by
    // index and level and not by taking the level as the row key.
    auto drone = ALLDATA::Drone_Data(1000, 2);
    ASSERT_TRUE(drone);
    EXPECT_EQ(drone->Key_Result, 1);
    EXPECT_EQ(drone->Cost_Coin, 4500);
    EXPECT_EQ(drone->Atk, 15);
    EXPECT_FLOAT_EQ(drone->Critical, 5.5f);
    EXPECT_FALSE(ALLDATA::Drone_Data(1000, 4));  // beyond the table
    EXPECT_FALSE(ALLDATA::Drone_Data(1001, 1));
}

// Loads plain JSON directly, so only the conversion of cells is tested and no file or cipher takes
// part. Both loads must succeed without an error although many cells have a type other than their
// column's.
TEST_F(ALLDATATest, CellConversionFollowsTheColumnType) {
    engine::LogCapture log;
    // Whole-number columns round halves to even and take decimal text; text
    // columns take a number's shortest decimal form; float columns take text.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("zombie", R"([
        [1, 2.5, 3.5, "7", " 8 ", "12.5", 1e2, -0.5, 1.5],
        [2, 0, 0, 0, 0, "1e3", 0, 0, 0]])"));
    const auto& z = ALLDATA::ZOMBIE_DATA.at(1);
    // 2.5 lies halfway between 2 and 3 and goes to the even 2, while 3.5 in the next column goes
    // to the even 4. Rounding halves upwards would give 3 here.
    EXPECT_EQ(z.OJ_Type, 2);
    EXPECT_EQ(z.Sex, 4);
    EXPECT_EQ(z.Atk_Type, 7);
    // The cell is the text " 8 ", so spaces around a number are accepted.
    EXPECT_EQ(z.Atk_Distance, 8);
    EXPECT_FLOAT_EQ(z.HP, 12.5f);
    EXPECT_FLOAT_EQ(z.Power, 100);
    EXPECT_EQ(z.Speed, 0);  // -0.5 rounds to the even 0
    EXPECT_EQ(z.Atk_Delay, 2);
    // The cell is the text "1e3", which shows that a float column also reads exponents.
    EXPECT_FLOAT_EQ(ALLDATA::ZOMBIE_DATA.at(2).HP, 1000);

    ASSERT_TRUE(ALLDATA::Table_Json_Load("shop", R"([[50000, 5, 1, 2, 0.25, 3]])"));
    // The number 5 in a text column becomes "5" without a decimal point, and 0.25 below keeps just
    // the digits it needs.
    EXPECT_EQ(ALLDATA::SHOP_DATA.at(50000).Shop_Type, "5");
    EXPECT_EQ(ALLDATA::SHOP_DATA.at(50000).Price_Type, "0.25");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Every way a table file can be unreadable: logged with the table's message,
// that table empty, every other table loaded.
TEST_F(ALLDATATest, UnreadableTableIsLoggedAndLeftEmptyWhileTheOthersLoad) {
    // A fault is applied to a complete set of tables through the fixture's Put helpers. The reason
    // is a part of the log text that only has to appear somewhere in the line.
    struct Fault {
        const char* what;
        std::function<void(ALLDATATest&)> make;
        const char* reason;
    };
    // A valid row with exactly the 27 cells the table needs. Counting from 0, cell 8 is 96 and
    // cell 25 is "D"; the cases below find these two by their text, so neither may appear earlier
    // in the row.
    const std::string weaponRow =
        R"([10000, "P", "PISTOL", "MAGAZINE", 1, 1, 15, 5, 96, 12, 60, 55, 40, 45, 3, 2, 12, 0, 0, 0, 500, 0, 10, 40, 80, "D", 1])";
    // Must differ from the key in the test settings, or the table enciphered with it would be read
    // without a fault.
    const std::vector<uint8_t> otherKey(32, 0x5a);
    // The order follows the way a table is read: finding the resource, deciphering it, parsing the
    // JSON, then checking the array, its rows and their cells. Each case passes the steps before
    // its own, so the reason logged shows which check caught it.
    const std::vector<Fault> faults = {
        {"missing resource", [](ALLDATATest& t) { t.RemoveTable("Weapon"); }, "no resource"},
        {"bad Base64", [](ALLDATATest& t) { t.PutRawTable("Weapon", "not*base64!"); }, "decipher"},
        {"empty resource", [](ALLDATATest& t) { t.PutRawTable("Weapon", ""); }, "decipher"},
        {"truncated cipher text",
         [](ALLDATATest& t) {
             // The cut is made before the Base64 step. The text therefore still decodes, and the
             // fault is first met when the bytes are deciphered.
             auto bytes = EncryptionScript::Encrypt(std::string(40, 'x'));
             bytes.resize(bytes.size() - 3);
             t.PutRawTable("Weapon", EncryptionScript::ToBase64(bytes));
         },
         "decipher"},
        {"wrong key (bad padding)",
         [&](ALLDATATest& t) {
             // Base64 and length are both in order here; only the key is wrong, so the failure has
             // to come from the deciphering itself.
             auto bytes = EncryptionScript::Encrypt(EncryptionScript::get_toBytesg("[[1]]"), otherKey, {});
             t.PutRawTable("Weapon", EncryptionScript::ToBase64(bytes));
         },
         "decipher"},
        {"invalid JSON", [](ALLDATATest& t) { t.PutTable("Weapon", "[[10000, "); }, "invalid JSON"},
        {"null", [](ALLDATATest& t) { t.PutTable("Weapon", "null"); }, "null"},
        {"empty array", [](ALLDATATest& t) { t.PutTable("Weapon", "[]"); }, "no rows"},
        {"not an array", [](ALLDATATest& t) { t.PutTable("Weapon", R"({"rows": []})"); }, "not an array"},
        {"row not an array", [&](ALLDATATest& t) { t.PutTable("Weapon", "[" + weaponRow + ", 7]"); },
         "row 1"},
        {"short row",
         [&](ALLDATATest& t) { t.PutTable("Weapon", "[" + weaponRow + ", [10001, \"P\", \"PISTOL\"]]"); },
         "row 1 has 3 cells, needs 27"},
        {"wrong cell type",
         [&](ALLDATATest& t) {
             // The faulty row goes second behind a good one, so the message must name row 1. The
             // good row is the same text with characters 1 to 5 changed from 10000 to 10001;
             // without that, both rows would carry the same key.
             std::string bad = weaponRow;
             bad.replace(bad.find("96"), 2, "\"many\"");
             t.PutTable("Weapon",
                        "[" + weaponRow.substr(0, 1) + "10001" + weaponRow.substr(6) + ", " + bad + "]");
         },
         "row 1, cell 8"},
        {"bool cell",
         [&](ALLDATATest& t) {
             std::string bad = weaponRow;
             bad.replace(bad.find("\"D\""), 3, "true");
             t.PutTable("Weapon", "[" + bad + "]");
         },
         "cell 25"},
        {"duplicate key",
         [&](ALLDATATest& t) { t.PutTable("Weapon", "[" + weaponRow + ", " + weaponRow + "]"); },
         "repeats the key 10000"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Clears what the previous round loaded. The next line then rewrites all the files, which
        // also restores a table that the last fault removed or damaged.
        ALLDATA::ResetForTest();
        PutAllFixtureTables();
        fault.make(*this);
        engine::LogCapture log;
        ALLDATA::Load_All();

        auto lines = log.Lines();
        // Exactly one line means that the other tables logged nothing and that the language files,
        // absent in this test, are passed over in silence.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        // A search from the end limited to position 0 succeeds only if the line starts with this
        // text. The start is the table's own message, followed by its name in brackets.
        EXPECT_EQ(lines[0].text.rfind("무기 데이터 로드 실패 (Weapon: ", 0), 0u) << lines[0].text;
        EXPECT_NE(lines[0].text.find(fault.reason), std::string::npos) << lines[0].text;
        auto sizes = TableSizes();
        EXPECT_EQ(sizes[0], 0u);
        // Once the weapon count is known to be 0, it is set to the fixture's count so that one
        // comparison covers the other twenty entries.
        sizes[0] = kFixtureSizes[0];
        EXPECT_EQ(sizes, kFixtureSizes);
    }
}

TEST_F(ALLDATATest, EveryTableLogsItsOwnMessage) {
    // Listed in loading order, since lines are matched by position. There are 18 messages for the
    // 21 entries of TableSizes because packages 2 to 4 are not tried once package 1 is missing.
    const std::vector<std::pair<std::string, std::string>> messages = {
        {"Weapon", "무기 데이터 로드 실패"},
        {"Survival_Weapon", "서바이벌 무기 데이터 로드 실패"},
        {"Survival_Weapon_Upgrade", "서바이벌 무기 업그레이드 데이터 로드 실패"},
        {"Survival_Wave", "서바이벌 웨이브 데이터 로드 실패"},
        {"gear", "기어 데이터 로드 실패"},
        {"zombie", "좀비 데이터 로드 실패"},
        {"type_respawn", "리스폰 타입 데이터 로드 실패"},
        {"stage_respawn", "리스폰 데이터 로드 실패"},
        {"type_zombie", "등장 좀비 타입 데이터 로드 실패"},
        {"stage_zombie", "등장 좀비 데이터 로드 실패"},
        {"mission", "미션 데이터 로드 실패"},
        {"shop", "상점 데이터 로드 실패"},
        {"package1", "레벨업 패키지 데이터 로드 실패 = 1"},
        {"DeathMode", "데스모드 포인트 데이터 로드 실패"},
        {"BossRaid_Support_unit", "encry_BossRaid_Support_unit 데이터 로드 실패"},
        {"BossRaid_Attribute", "encry_BossRaid_Attribute 데이터 로드 실패"},
        {"PVP_Playcount", "PVP개별보상 데이터 로드 실패"},
        {"PVP_AI_Nickname", "AI 이름 데이터 로드 실패"},
    };
    engine::LogCapture log;
    ALLDATA::Load_All();  // nothing present
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), messages.size());  // a missing package 1 ends the package loader
    for (size_t i = 0; i < messages.size(); ++i) {
        // The whole beginning is checked, as in "무기 데이터 로드 실패 (Weapon: ", which ties the message
        // to its table; the reason after it is left open.
        EXPECT_EQ(lines[i].text.rfind(messages[i].second + " (" + messages[i].first + ": ", 0), 0u)
            << lines[i].text;
    }
    EXPECT_EQ(TableSizes(), std::vector<size_t>(kFixtureSizes.size(), 0));
    EXPECT_FLOAT_EQ(ALLDATA::DeathMode_Point_BossRaid_HeadShot, 0);
    EXPECT_TRUE(ALLDATA::Key_Save_Data.empty());
    EXPECT_TRUE(ALLDATA::BOSSRAID_DRONE_LEVEL_MAX.empty());
}

TEST_F(ALLDATATest, AFaultInTheLastRowLeavesNoPartOfTheTable) {
    // A good load comes first so that there is something to lose. After the failed one the table
    // must be empty: neither the two old rows nor the two good rows of the new text may stay.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("gear", "[[1, 2], [2, 5]]"));
    ASSERT_EQ(ALLDATA::GEAR_DATA.size(), 2u);
    engine::LogCapture log;
    EXPECT_FALSE(ALLDATA::Table_Json_Load("gear", R"([[1, 2], [2, 5], [3, "x"]])"));
    EXPECT_TRUE(ALLDATA::GEAR_DATA.empty());

    // The upgrade table's side dictionaries go with it.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Weapon_Upgrade",
                                         R"([[1000, "ALL_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"]])"));
    // The unknown type "ATTACK" counts as ATK_TYPE, so both rows build the key 1000_ATK_TYPE_1
    // although their texts differ.
    EXPECT_FALSE(ALLDATA::Table_Json_Load("Survival_Weapon_Upgrade", R"([
        [1000, "ATK_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
        [1000, "ATTACK", 1, 0, 0, 0, 0, 0, "D", "909090"]])"));  // same step twice
    EXPECT_TRUE(ALLDATA::SW_UPGRADE_DATA.empty());
    EXPECT_TRUE(ALLDATA::Key_Save_Data.empty());
    // The first load had an ALL_TYPE row for weapon 1000, so a true here would mean that its entry
    // outlived the failed load.
    EXPECT_FALSE(ALLDATA::All_Type_Check(1000));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "repeats the upgrade step 1000_ATK_TYPE_1"));

    // A name that belongs to no table is refused with false, even though the JSON itself is well
    // formed.
    EXPECT_FALSE(ALLDATA::Table_Json_Load("NoSuchTable", "[[1]]"));
}

namespace {

// A raid table of n stages numbered 1..n.
std::string RaidTable(int n) {
    // The rows differ only in their number, which is the key, so there are no duplicates and the
    // count alone decides. For n = 2 the text is "[[1, ...],[2, ...]]".
    std::string rows = "[";
    for (int s = 1; s <= n; ++s)
        rows += (s > 1 ? "," : "") + std::string("[") + std::to_string(s) +
                R"(, 340000, "1_20", 0, 5000, 0, 0.0, "BossRaid_01", 3000, 5, 10000, 30, 1500])";
    return rows + "]";
}

}  // namespace

// Tests both sides of the limit: 20 stages load, and 21 are refused as a whole. The table is not
// cut to the first 20, and the stages of the earlier good load are gone as well.
TEST_F(ALLDATATest, ARaidTableLongerThanTheTwentyClearStatesIsRefused) {
    ASSERT_TRUE(ALLDATA::Table_Json_Load("BossRaid_Attribute", RaidTable(20)));
    EXPECT_EQ(ALLDATA::BOSSRAID_DATA.size(), 20u);

    engine::LogCapture log;
    EXPECT_FALSE(ALLDATA::Table_Json_Load("BossRaid_Attribute", RaidTable(21)));
    EXPECT_TRUE(ALLDATA::BOSSRAID_DATA.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds 21 raid stages; at most 20"));
}

// A survival weapon's bullet type names its mark from 1 up; a row without one is
// left out with an error naming it, and the other rows load.
TEST_F(ALLDATATest, SurvivalWeaponRowsWithoutABulletTypeAreLeftOut) {
    // The bullet type is the second cell from the end: 2, 0, -1 and 1 in these rows. The load
    // still returns true, because this fault drops a row where a cell of the wrong type would
    // empty the table.
    engine::LogCapture log;
    ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Weapon", R"([
        [1000, "RIFLE", "A", 30, 0.6, 3, 3, 1.5, 15, 1, 1, 0, 0, 0, "C", 2, 10],
        [1001, "RIFLE", "B", 30, 0.6, 3, 3, 1.5, 15, 2, 0, 0, 0, 0, "C", 0, 10],
        [1002, "RIFLE", "C", 30, 0.6, 3, 3, 1.5, 15, 3, 0, 0, 0, 0, "C", -1, 10],
        [2000, "HMG", "D", 20, 0.4, 2, 3, 1, 15, 4, 0, 0, 0, 0, "C", 1, 10]])"));
    std::vector<int> kept;
    // Walks the table in its own order, so the comparison also shows that the rows kept stay in
    // file order.
    for (const auto& [index, row] : ALLDATA::SURVIVAL_WEAPON_DATA) kept.push_back(index);
    EXPECT_EQ(kept, (std::vector<int>{1000, 2000}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "weapon 1001 has bullet type 0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "weapon 1002 has bullet type -1"));
}

// Package 2 is left out while 3 and 4 are present. Package 1 keeps its rows, only package 2 is
// logged, and the later two stay empty although their files could be read.
TEST_F(ALLDATATest, PackageLoaderStopsAtTheFirstMissingPackage) {
    PutFixtureTable("package1");
    PutFixtureTable("package3");
    PutFixtureTable("package4");
    engine::LogCapture log;
    ALLDATA::LevelUp_Package_Data_Init();

    EXPECT_EQ(ALLDATA::LEVELUP_PACKAGE_DATA_1.keys(), (std::vector<int>{301101, 301102}));
    EXPECT_EQ(ALLDATA::LEVELUP_PACKAGE_DATA_1.at(301102).Package_Value, 60);
    EXPECT_TRUE(ALLDATA::LEVELUP_PACKAGE_DATA_2.empty());
    EXPECT_TRUE(ALLDATA::LEVELUP_PACKAGE_DATA_3.empty());
    EXPECT_TRUE(ALLDATA::LEVELUP_PACKAGE_DATA_4.empty());
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("레벨업 패키지 데이터 로드 실패 = 2", 0), 0u) << lines[0].text;
}

TEST_F(ALLDATATest, TextResourceReaders) {
    PutTable("Plain", R"([[1, "a"]])");
    PutTable("Null", "null");
    PutTable("Empty", "[]");
    auto rows = ALLDATA::Text_Data_Load("110_DataFile/encry_Plain");
    // Fatal because the next line reads through the optional. The three results after it show that
    // null, an empty array and an absent resource all look the same to a caller: no value.
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, nlohmann::json::parse(R"([[1, "a"]])"));
    EXPECT_FALSE(ALLDATA::Text_Data_Load("110_DataFile/encry_Null"));
    EXPECT_FALSE(ALLDATA::Text_Data_Load("110_DataFile/encry_Empty"));
    EXPECT_FALSE(ALLDATA::Text_Data_Load("110_DataFile/encry_Absent"));

    PutLanguage("en", R"([{"IDX": 1, "Text": "One"}])");
    PutLanguage("kr", "[]");
    // This reader takes the file as it stands, without deciphering. An empty list again counts as
    // no data, just like the file for "jp" that does not exist.
    EXPECT_TRUE(ALLDATA::Text_Data_Non_Decrypt_Load("111_LanguageFile/en/TextData"));
    EXPECT_FALSE(ALLDATA::Text_Data_Non_Decrypt_Load("111_LanguageFile/kr/TextData"));
    EXPECT_FALSE(ALLDATA::Text_Data_Non_Decrypt_Load("111_LanguageFile/jp/TextData"));
}

// The first file also tests conversion: a number becomes text, the index "8" becomes 8, null
// becomes an empty text and an extra field does no harm.
TEST_F(ALLDATATest, LanguageFilesLoadIntoTheirSlotsUntilTheFirstMissingOne) {
    PutLanguage("en", R"([{"IDX": 1000153, "Text": "{0}"}, {"IDX": 7, "Text": 5}, {"IDX": "8", "Text": null},
                          {"IDX": 9, "Text": 0.5, "Note": "ignored"}])");
    PutLanguage("kr", R"([{"IDX": 1000153, "Text": "{0}"}])");
    PutLanguage("jp", R"([{"IDX": 1, "Text": "一"}])");
    // Slot 3 ("zhhans") is missing; the later files exist but are never read.
    PutLanguage("zhhant", R"([{"IDX": 1, "Text": "x"}])");
    PutLanguage("vi", R"([{"IDX": 1, "Text": "x"}])");
    engine::LogCapture log;
    ALLDATA::Make_Text_Data_Init();

    // A missing language file is not logged, unlike a missing table.
    EXPECT_EQ(log.Lines().size(), 0u);
    ASSERT_TRUE(ALLDATA::TEXT_DATA[0]);
    const auto& en = *ALLDATA::TEXT_DATA[0];
    EXPECT_EQ(en.at(1000153).Text_Data, "{0}");
    EXPECT_EQ(en.at(1000153).Index, 1000153);
    EXPECT_EQ(en.at(7).Text_Data, "5");
    EXPECT_EQ(en.at(8).Text_Data, "");
    EXPECT_EQ(en.at(9).Text_Data, "0.5");
    EXPECT_EQ(en.keys(), (std::vector<int>{1000153, 7, 8, 9}));
    ASSERT_TRUE(ALLDATA::TEXT_DATA[1]);
    EXPECT_EQ(ALLDATA::TEXT_DATA[1]->at(1000153).Text_Data, "{0}");
    ASSERT_TRUE(ALLDATA::TEXT_DATA[2]);
    EXPECT_EQ(ALLDATA::TEXT_DATA[2]->at(1).Text_Data, "一");
    // The slot of the missing file is there but empty, while the slots after it hold nothing at
    // all. Code that reads a slot must tell the two apart.
    ASSERT_TRUE(ALLDATA::TEXT_DATA[3]);
    EXPECT_TRUE(ALLDATA::TEXT_DATA[3]->empty());
    for (int slot = 4; slot < ALLDATA::LANGUAGE_COUNT; ++slot) EXPECT_FALSE(ALLDATA::TEXT_DATA[slot]) << slot;
}

// Each bad entry is placed between two good ones as entry 1, counting from 0. The second good one
// proves that loading goes on behind the fault.
TEST_F(ALLDATATest, ABadLanguageEntryIsSkippedAndTheRestOfItsFileLoads) {
    struct Case {
        const char* entry;
        const char* names;  // what the warning must name beside the file
    } cases[] = {
        {R"({"IDX": 1, "Text": "again"})", "IDX 1"},    // repeated index: the first is kept
        {R"({"IDX": 5})", "IDX 5"},                     // no text
        {R"({"IDX": 5, "Text": [1]})", "IDX 5"},        // text not text
        {R"({"IDX": "one", "Text": "a"})", "entry 1"},  // index not a number
        {R"({"Text": "a"})", "entry 1"},                // no index
        {R"(3)", "entry 1"},                            // entry not an object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ALLDATA::ResetForTest();
        for (auto code : ALLDATA::Language_Kind) PutLanguage(code, R"([{"IDX": 1, "Text": "ok"}])");
        // Overwrites the good "kr" file from the loop above. All the other languages stay
        // complete, so the single warning can only come from this file.
        PutLanguage("kr", std::string(R"([{"IDX": 1, "Text": "one"}, )") + c.entry +
                              R"(, {"IDX": 2, "Text": "two"}])");
        engine::LogCapture log;
        ALLDATA::Make_Text_Data_Init();

        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("111_LanguageFile/kr/TextData"), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.names), std::string::npos) << lines[0].text;
        ASSERT_TRUE(ALLDATA::TEXT_DATA[1]);
        // Two entries remain in every case, and index 1 still reads "one", so a repeated index
        // does not replace the first text.
        EXPECT_EQ(ALLDATA::TEXT_DATA[1]->size(), 2u);
        EXPECT_EQ(ALLDATA::TEXT_DATA[1]->at(1).Text_Data, "one");
        EXPECT_EQ(ALLDATA::TEXT_DATA[1]->at(2).Text_Data, "two");
        // Slot 1 belongs to "kr". Slots 0 and 2 lie on either side of it and 14 far behind, which
        // shows that the loader did not stop there.
        for (int slot : {0, 2, 14}) {
            ASSERT_TRUE(ALLDATA::TEXT_DATA[slot]) << slot;
            EXPECT_EQ(ALLDATA::TEXT_DATA[slot]->at(1).Text_Data, "ok");
        }
    }
}

TEST_F(ALLDATATest, ALanguageFileThatIsNoListCostsOnlyItsOwnSlot) {
    // The first text is an object where a list is needed; the second is a list that breaks off
    // before its closing brackets and cannot be parsed.
    for (const char* text : {R"({"IDX": 1})", R"([{"IDX": 1, "Text": "a")"}) {
        SCOPED_TRACE(text);
        ALLDATA::ResetForTest();
        for (auto code : ALLDATA::Language_Kind) PutLanguage(code, R"([{"IDX": 1, "Text": "ok"}])");
        PutLanguage("kr", text);
        engine::LogCapture log;
        ALLDATA::Make_Text_Data_Init();

        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("111_LanguageFile/kr/TextData"), std::string::npos) << lines[0].text;
        ASSERT_TRUE(ALLDATA::TEXT_DATA[1]);
        // The slot exists but is empty, as with a missing file. The difference is that this fault
        // is logged and the languages after it still load.
        EXPECT_TRUE(ALLDATA::TEXT_DATA[1]->empty());
        for (int slot : {0, 2, 14}) {
            ASSERT_TRUE(ALLDATA::TEXT_DATA[slot]) << slot;
            EXPECT_EQ(ALLDATA::TEXT_DATA[slot]->at(1).Text_Data, "ok");
        }
    }
}

// An empty list counts as no data, so the loader stops at slot 0 as it would for a missing file.
// The later slots stay unset although their files are good.
TEST_F(ALLDATATest, AnEmptyEnglishFileEmptiesEveryLanguage) {
    for (auto code : ALLDATA::Language_Kind) PutLanguage(code, R"([{"IDX": 1, "Text": "ok"}])");
    PutLanguage("en", "[]");
    ALLDATA::Make_Text_Data_Init();
    ASSERT_TRUE(ALLDATA::TEXT_DATA[0]);
    EXPECT_TRUE(ALLDATA::TEXT_DATA[0]->empty());
    for (int slot = 1; slot < ALLDATA::LANGUAGE_COUNT; ++slot) EXPECT_FALSE(ALLDATA::TEXT_DATA[slot]) << slot;
}
