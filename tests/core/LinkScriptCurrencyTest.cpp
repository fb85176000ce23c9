// Currency caps, mission counting, tutorial marks, the PvP ladder and the goods
// of every store product.

#include <string>

#include <gtest/gtest.h>

#include "LinkScriptTestHub.h"
#include "core/INVENTORY_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "platform/analytics/Analytics.h"
#include "services/FIREBASE_SDK_Script.h"

namespace {

using hubtest::Phone;
using hubtest::QuietLog;

// Drives a hub on a fake phone and checks the amounts that change in play: capped gold and coin,
// mission counts, ladder grades, win rate and the goods of purchases. Launch creates the hub, puts
// the small test tables in place and steps one frame to load the save, so it comes before a hub is
// used. Tests then set public fields directly to reach an edge, call one method and compare the
// fields with the store, read through Saved and Commits. Relaunch builds a new runtime over the
// same store, so the pointer it returns must replace the old one.
TEST(LinkScriptCurrency, AdditionsStopAtTwoBillion) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    struct Case {
        int start, plus, want;
    };
    // The cap is below the largest int, but a sum of two ints can still pass it. In the fourth row
    // the true sum is 4,294,966,647, which would wrap to -649 in 32 bits. That row also starts
    // above the cap and must come down to it. The last row shows that a negative amount subtracts.
    const Case cases[] = {
        {1'999'998'000, 5000, 2'000'000'000},
        {2'000'000'000, 1, 2'000'000'000},
        {2'000'000'000, 2'147'483'647, 2'000'000'000},
        {2'147'483'000, 2'147'483'647, 2'000'000'000},  // no wrap-around on the way
        {0, 2'000'000'000, 2'000'000'000},
        {100, 50, 150},
        {100, -30, 70},
    };
    for (const Case& c : cases) {
        hub->User_Gold = c.start;
        hub->User_Gold_Plus(c.plus);
        EXPECT_EQ(hub->User_Gold, c.want) << c.start << " + " << c.plus;
        hub->User_Coin = c.start;
        hub->User_Coin_Plus(c.plus);
        EXPECT_EQ(hub->User_Coin, c.want) << c.start << " + " << c.plus;
    }
    // Neither saves.
    EXPECT_EQ(std::get<int32_t>(phone.Saved().at("User_Gold")), 0);
}

TEST(LinkScriptCurrency, QuestCountsUntilTheTargetThenStops) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // Set in memory only, one short of the target, so the next call has to cross it.
    hub->Quest_Daily_Class.at(100000).Count = 9;  // target 10
    // A first launch writes to the store too, so commits are compared with this baseline rather
    // than with zero.
    int commits = phone.Commits();
    hub->Quest_Count_Check(QUEST_INDEX::D_100000, 5, true);
    // The count is not clamped to the target: 9 + 5 stays 14.
    EXPECT_EQ(hub->Quest_Daily_Class.at(100000).Count, 14);
    EXPECT_EQ(phone.Commits(), commits + 1);
    EXPECT_EQ(std::get<int32_t>(phone.Saved().at("Mission_Daily_100000")), 14);

    // 14 is already past 10, so this call must neither add nor commit, even though it asks for a
    // save.
    hub->Quest_Count_Check(QUEST_INDEX::D_100000, 5, true);
    EXPECT_EQ(hub->Quest_Daily_Class.at(100000).Count, 14);
    EXPECT_EQ(phone.Commits(), commits + 1) << "nothing saved past the target";
}

TEST(LinkScriptCurrency, QuestCountGoesToTheMapOfItsType) {
    QuietLog quiet;
    struct Case {
        QUEST_INDEX id;
        bool save;
        const char* key;
    };
    // The three maps match types 1, 2 and 3 in the second column of the mission table. The last
    // row repeats an id with saving off.
    const Case cases[] = {
        {QUEST_INDEX::D_100001, true, "Mission_Daily_100001"},
        {QUEST_INDEX::R_110000, true, "Mission_Repeat_110000"},
        {QUEST_INDEX::A_120000, true, "Mission_Achievement_120000"},
        {QUEST_INDEX::R_110000, false, "Mission_Repeat_110000"},
    };
    for (const Case& c : cases) {
        // A fresh phone for each case keeps the two 110000 rows apart; on a shared one the second
        // would start from a count of 1.
        Phone phone;
        Link_Script* hub = phone.Launch();
        hub->Quest_Count_Check(c.id, 1, c.save);
        int id = static_cast<int>(c.id);
        // Takes the count from whichever map holds the id. If none does, the last at() throws and
        // the test fails.
        int count = hub->Quest_Daily_Class.contains(id)    ? hub->Quest_Daily_Class.at(id).Count
                    : hub->Quest_Repeat_Class.contains(id) ? hub->Quest_Repeat_Class.at(id).Count
                                                           : hub->Quest_Achievement_Class.at(id).Count;
        EXPECT_EQ(count, 1) << c.key;
        // The key must exist even when nothing was saved, because at() throws on a missing one.
        // With saving off, memory holds 1 while the store still holds the 0 written at launch.
        EXPECT_EQ(std::get<int32_t>(phone.Saved().at(c.key)), c.save ? 1 : 0) << c.key;
    }
}

TEST(LinkScriptCurrency, QuestMissingFromTheTableIsLoggedAndIgnored) {
    Phone phone;
    // Declared outside the block so that the hub outlives the first QuietLog. The capture opens
    // after launch and therefore holds only messages from the calls under test.
    Link_Script* hub;
    {
        QuietLog quiet;
        hub = phone.Launch();
    }
    engine::LogCapture log;
    QuietLog quiet;
    int commits = phone.Commits();
    // The enum has this id, but the test mission table has no row for it.
    hub->Quest_Count_Check(QUEST_INDEX::A_120037, 3, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "120037"));
    EXPECT_EQ(phone.Commits(), commits);
    // A row of another type counts nowhere.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("mission", R"([[100000, 1, 10, 2, 10], [110005, 7, 10, 2, 10]])"));
    // 110005 now has a row, but its type is 7, which belongs to none of the three maps.
    hub->Quest_Count_Check(QUEST_INDEX::R_110005, 3, true);
    EXPECT_FALSE(hub->Quest_Repeat_Class.contains(110005));
    EXPECT_EQ(phone.Commits(), commits);
}

TEST(LinkScriptCurrency, TutorialMarksNeedTheOverlay) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    int commits = phone.Commits();
    // The test sets up no overlay, so both calls must leave all twenty marks at zero and commit
    // nothing.
    hub->Tutorial_Check_Save(0);
    hub->Tutorial_Check_Save(1);
    EXPECT_EQ(hub->Tutorial_Check, (std::array<int, 20>{}));
    EXPECT_EQ(phone.Commits(), commits);
}

TEST(LinkScriptCurrency, PvpPromotionOneGradeAtATime) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // The sums below start from these two values, so the test stops here if they differ.
    ASSERT_EQ(hub->User_Grade, 1);
    ASSERT_EQ(hub->Grade_Require, 50);
    // 120 points cover the 50 needed, so the grade rises to 2 and 120 - 50 = 70 points carry over
    // towards the next 150.
    hub->User_PVP_Point_Plus(120);
    EXPECT_EQ(hub->User_Grade, 2);
    EXPECT_EQ(hub->User_Grade_Point, 70);
    EXPECT_EQ(hub->Grade_Require, 150);
    EXPECT_TRUE(hub->Grade_Up);
    // Checks for a promotion again without adding points.
    hub->User_PVP_Point_Set();
    EXPECT_EQ(hub->User_Grade, 2) << "70 < 150";

    // Points left over promote again on the next set, one grade per call.
    hub->Grade_Up = false;
    // 70 + 1000 = 1070, less the 150 needed, leaves 920. That already covers the next 300, yet the
    // grade rises only once in this call.
    hub->User_PVP_Point_Plus(1000);  // 1070 points, 150 needed
    EXPECT_EQ(hub->User_Grade, 3);
    EXPECT_EQ(hub->User_Grade_Point, 920);
    EXPECT_EQ(hub->Grade_Require, 300);
    // The 920 points left over now pay the 300 for grade 4.
    hub->User_PVP_Point_Set();
    EXPECT_EQ(hub->User_Grade, 4);
    EXPECT_EQ(hub->Grade_Require, 500);

    // At the top grade the points keep growing and nothing else changes.
    hub->User_Grade = 20;
    // Earlier promotions raised the flag, so it is cleared here; otherwise the last check could
    // not tell whether a new promotion happened.
    hub->Grade_Up = false;
    // The grade was assigned directly, so this still holds the 500 of grade 4. It is compared with
    // itself, not with a value for grade 20.
    int require = hub->Grade_Require;
    hub->User_PVP_Point_Plus(100000);
    EXPECT_EQ(hub->User_Grade, 20);
    EXPECT_EQ(hub->Grade_Require, require);
    EXPECT_FALSE(hub->Grade_Up);
}

TEST(LinkScriptCurrency, WinRate) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // The rate is wins over games played, in percent: 1 of 1 is 100, 1 of 2 is 50 and 1 of 3 is
    // about 33.3.
    hub->User_PVP_Win();
    EXPECT_EQ(hub->PVP_Rate, 100.0f);
    hub->User_PVP_Lose();
    EXPECT_EQ(hub->PVP_Rate, 50.0f);
    hub->User_PVP_Lose();
    // A third has no exact binary value, so this check allows rounding while the two before it are
    // exact.
    EXPECT_FLOAT_EQ(hub->PVP_Rate, 100.0f / 3.0f);
    EXPECT_EQ(hub->PVP_Frequency, 3);
    EXPECT_EQ(hub->PVP_Win, 1);
    EXPECT_EQ(hub->PVP_Lose, 2);
}

TEST(LinkScriptCurrency, RivalNickname) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // Rows count from zero, so a draw of 2 picks the third name.
    phone.random().QueueInt(2);
    hub->PVP_AI_Nickname_Set();
    EXPECT_EQ(hub->AI_Nickname, "Charlie");
    EXPECT_EQ(phone.random().Misses(), 0) << "the draw is over the table's rows";
    hub->PVP_AI_Nickname_Erase();
    EXPECT_EQ(hub->AI_Nickname, "");

    ALLDATA::Table_Json_Load("PVP_AI_Nickname", "[]");  // a failed table is empty
    // A leftover name makes the next check meaningful: with no rows to draw from, the old rival
    // must be cleared, not kept.
    hub->AI_Nickname = "old";
    hub->PVP_AI_Nickname_Set();
    EXPECT_EQ(hub->AI_Nickname, "");
}

TEST(LinkScriptCurrency, FirstPurchaseBonus) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    EXPECT_EQ(hub->First_InApp_Check_Load(), 0);
    // Gives the four item counts and weapon card 12100, and moves the first-purchase mark from 0
    // to 100.
    hub->InApp_Package_Get_Init();
    EXPECT_EQ(hub->First_InApp_Check_Load(), 100);
    EXPECT_EQ(hub->User_Item_Count, (std::array<int, 4>{5, 50, 400, 10}));
    EXPECT_EQ(INVENTORY_Script::W.at(12100).Lock_State, 2);
    // From here the values come from the store, which proves that the bonus was saved and not just
    // held in memory.
    hub = phone.Relaunch();
    EXPECT_EQ(INVENTORY_Script::W.at(12100).Lock_State, 2);
    EXPECT_EQ(hub->User_Item_Count[1], 50);
    EXPECT_EQ(hub->First_InApp_Check_Load(), 100);
}

// What one product grants, compared with a new save.
struct Goods {
    int gold = 0;
    int coin = 0;
    bool ads_removed = false;
    // Compared as an ordered list, so the indexes must stand in the order in which the inventory
    // map yields them.
    std::vector<int> weapons{};           // owned afterwards, besides the starting two
    std::vector<int> survival_weapons{};  // owned afterwards, besides the starting one
    // The weapon equipped afterwards. 1000 is the one a new save starts with, and a bought main
    // weapon replaces it.
    int main_weapon = 1000;
    int sub_weapon = 0;
    int package = 0;  // level-up package bought
};

TEST(LinkScriptCurrency, EveryProductGrantsItsGoodsAndKeepsThemAfterARestart) {
    QuietLog quiet;
    // The position in the array is the product number. The first seven add columns three and four
    // of the shop table, for example 3000 + 600 = 3600 for product 3. The last three are bundles:
    // 16 is 11 plus 15, 17 is 13 plus 14, and 18 is 16 plus 17, hence 4000 + 4000 = 8000 gold.
    const Goods products[19] = {
        {.gold = 100},
        {.gold = 550},
        {.gold = 1150},
        {.gold = 3600},
        {.gold = 6500, .ads_removed = true},
        {.gold = 14000, .ads_removed = true},
        {.gold = 45000, .ads_removed = true},
        {.gold = 1150, .package = 1},
        {.gold = 3600, .ads_removed = true, .package = 2},
        {.gold = 6250, .ads_removed = true, .package = 3},
        {.gold = 13000, .ads_removed = true, .package = 4},
        {.gold = 2000, .weapons = {18000}},
        {.coin = 100000, .ads_removed = true, .weapons = {15100}},
        {.gold = 2000, .survival_weapons = {1003}, .main_weapon = 1003},
        {.gold = 2000, .survival_weapons = {2002}, .sub_weapon = 2002},
        {.gold = 2000, .weapons = {18002}},
        {.gold = 4000, .weapons = {18000, 18002}},
        {.gold = 4000, .survival_weapons = {1003, 2002}, .main_weapon = 1003, .sub_weapon = 2002},
        {.gold = 8000,
         .weapons = {18000, 18002},
         .survival_weapons = {1003, 2002},
         .main_weapon = 1003,
         .sub_weapon = 2002},
    };
    for (int product = 0; product <= 18; ++product) {
        const Goods& want = products[product];
        // A new save for each product, so goods from one never count towards the next.
        Phone phone;
        Link_Script* hub = phone.Launch();
        ASSERT_TRUE(hub->InApp_Product_Goods_Grant(product));
        // The first pass checks the hub that made the grant, the second a hub loaded from the
        // store. Goods changed only in memory would fail the second.
        for (int pass = 0; pass < 2; ++pass) {
            std::string what = "product " + std::to_string(product) + (pass ? " after a restart" : "");
            EXPECT_EQ(hub->User_Gold, want.gold) << what;
            // A new save already holds 1000 coins.
            EXPECT_EQ(hub->User_Coin, 1000 + want.coin) << what;
            EXPECT_EQ(hub->CheckAdRemove(), want.ads_removed) << what;
            std::vector<int> owned, owned_survival;
            // Lock state 2 means owned. Cards 13000 and 10000 are owned from the start and are
            // left out.
            for (const auto& [index, card] : INVENTORY_Script::W)
                if (card.Lock_State == 2 && index != 13000 && index != 10000) owned.push_back(index);
            // Weapon 1000 is the starting one, marked as such in its table row.
            for (const auto& [index, card] : INVENTORY_Script::S)
                if (card.Lock_State == 2 && index != 1000) owned_survival.push_back(index);
            EXPECT_EQ(owned, want.weapons) << what;
            EXPECT_EQ(owned_survival, want.survival_weapons) << what;
            EXPECT_EQ(hub->New_Survival_Main_Weapon_Index, want.main_weapon) << what;
            EXPECT_EQ(hub->New_Survival_Sub_Weapon_Index, want.sub_weapon) << what;
            const int bought[4] = {hub->LevelUp_Package_1_Buy_Check, hub->LevelUp_Package_2_Buy_Check,
                                   hub->LevelUp_Package_3_Buy_Check, hub->LevelUp_Package_4_Buy_Check};
            // Packages count from 1 and the array from 0. A want of 0 matches no n, so all four
            // flags must then be clear.
            for (int n = 1; n <= 4; ++n)
                EXPECT_EQ(bought[n - 1], want.package == n ? 1 : 0) << what << " package " << n;
            EXPECT_EQ(hub->First_InApp_Check_Load(), 0)
                << what << ": the first-purchase bonus is the caller's";
            hub = phone.Relaunch();
        }
    }
}

TEST(LinkScriptCurrency, UnknownProductsGrantNothing) {
    Phone phone;
    Link_Script* hub;
    {
        QuietLog quiet;
        hub = phone.Launch();
    }
    engine::LogCapture log;
    QuietLog quiet;
    // Products run from 0 to 18, so -1 and 19 are the nearest numbers outside. Each refusal logs
    // exactly one error.
    for (int product : {-1, 19, 100}) EXPECT_FALSE(hub->InApp_Product_Goods_Grant(product));
    EXPECT_EQ(hub->User_Gold, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST(LinkScriptCurrency, AGoldPackWithoutItsShopRowIsLogged) {
    Phone phone;
    Link_Script* hub;
    {
        QuietLog quiet;
        hub = phone.Launch();
    }
    // Replaces the whole shop table, leaving only the row of product 0.
    ALLDATA::Table_Json_Load("shop", R"([[50000, "GOLD", 100, 0, "KRW", 1200]])");
    engine::LogCapture log;
    QuietLog quiet;
    // Product 3 looks for row 50000 + 3. Without it the grant must return false, add no gold and
    // name the row in the log.
    EXPECT_FALSE(hub->InApp_Product_Goods_Grant(3));
    EXPECT_EQ(hub->User_Gold, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "50003"));
}

TEST(LinkScriptCurrency, PurchaseEventNamesTheCurrentStageInThreeDigits) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // Analytics becomes ready some frames after launch. The limit of 600 frames turns a service
    // that never starts into a failed check instead of an endless loop.
    for (int f = 0; f < 600 && !FIREBASE_SDK_Script::i()->Firebase_Available_Check; ++f) phone.Step();
    ASSERT_TRUE(FIREBASE_SDK_Script::i()->Firebase_Available_Check)
        << "the analytics stand-in never got ready";
    // Saves stages 1 to 6 of area 1 in order, so that the next one to play is 7.
    for (int s = 1; s <= 6; ++s) hub->Area_Data_Save(1, s, 3);  // current stage 7
    hub->InApp_Open_Stage_Event();
    std::string events;
    // All events are joined as text. The search includes the closing quote, so a longer name that
    // merely begins with 007 would not match.
    for (const auto& event : platform::Analytics::Current().Events()) events += event.dump() + "\n";
    EXPECT_NE(events.find("\"InApp_Open_Stage_007\""), std::string::npos) << events;
}

}  // namespace
