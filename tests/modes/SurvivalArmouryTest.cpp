// The survival armoury: the list, what each card state offers, purchases for gold
// and coin, upgrades (gold first, then coin, up to "(MAX)"), a card whose level has
// no upgrade row, the special weapons' offers and the way out.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "core/LinkScriptTestHub.h"
#include "core/Link_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PrefValue.h"
#include "frontend/SHOP_UI_Script.h"
#include "modes/SURVIVAL_PACKAGE_UI_Script.h"
#include "modes/SURVIVAL_WEAPON_OJ_Script.h"
#include "modes/SURVIVAL_WEAPON_UI_ITEM_Script.h"
#include "modes/SURVIVAL_WEAPON_UI_Script.h"
#include "platform/analytics/Analytics.h"
#include "services/FIREBASE_SDK_Script.h"

namespace {

using engine::GameObject;
using TYPE = ALLDATA::SW_UPGADE_LEVEL_TYPE;

// index, name, atk, fire, crit, list order, starting weapon, gold, coin, wave, rank, bullet, top level.
constexpr const char* kWeapons = R"([
    [1000, "RIFLE", "Rifle", 30, 0.6, 3, 3, 1.5, 15, 1, 1, 0, 0, 0, "C", 2, 3],
    [1001, "SG", "Breaker", 22, 0.5, 4, 5, 3, 12, 2, 0, 0, 60000, 20, "B", 3, 2],
    [1002, "HMG", "Warden", 45, 0.7, 5, 4, 1, 15, 3, 0, 1500, 0, 0, "A", 4, 2],
    [1003, "MINIGUN", "Plasma", 60, 0.8, 6, 2, 0.5, 18, 4, 0, 0, 0, 0, "S", 6, 2],
    [1004, "SMG", "Stinger", 20, 0.4, 2, 2, 1, 10, 5, 0, 0, 800, 0, "C", 1, 2],
    [1005, "SMG", "Hidden", 20, 0.4, 2, 2, 1, 10, 99, 0, 0, 800, 0, "C", 1, 2],
    [2000, "HMG", "Sentry", 20, 0.4, 2, 3, 1, 15, 6, 0, 0, 900, 10, "C", 4, 2],
    [2002, "LAUNCHER", "Hailstorm", 70, 0.3, 4, 3, 2, 10, 7, 0, 0, 0, 0, "S", 5, 2]
])";

// weapon, stat, level, coin, gold, +atk, +fire speed, +critical, rank, colour.
std::string Steps(int weapon, int top) {
    // Builds rows for levels 1 to top of the three separate stats, priced at 400 coin. Bonuses
    // grow from zero at level 1, so level 2 adds 4 attack, 0.05 fire speed and 0.5 critical. The
    // comma goes before every row but the first, which leaves the text free to be joined to other
    // rows.
    std::string rows;
    for (const char* stat : {"ATK_TYPE", "ATKSPEED_TYPE", "CRITICALCHANCE_TYPE"})
        for (int level = 1; level <= top; ++level)
            rows += (rows.empty() ? "" : ",") + std::string("[") + std::to_string(weapon) + ", \"" + stat +
                    "\", " + std::to_string(level) + ", 400, 0, " + std::to_string(4 * (level - 1)) + ", " +
                    std::to_string(0.05 * (level - 1)) + ", " + std::to_string(0.5 * (level - 1)) +
                    ", \"D\", \"909090\"]";
    return rows;
}

// Joins the hand-written rows of weapons 1000 and 2002, whose prices the upgrade tests check, with
// generated ones for the weapons that just need valid levels. Weapon 1005 gets no rows, as it
// never appears in the list.
std::string Upgrade_Table() {
    // Weapon 1000's attack: gold first, then coin, then the top level (no price).
    // Its critical first step is free.
    std::string rows = R"(
        [1000, "ATK_TYPE", 1, 500, 100, 0, 0, 0, "D", "909090"],
        [1000, "ATK_TYPE", 2, 700, 0, 4, 0, 0, "C", "0DC300"],
        [1000, "ATK_TYPE", 3, 0, 0, 10, 0, 0, "B", "0082FF"],
        [1000, "ATKSPEED_TYPE", 1, 300, 0, 0, 0, 0, "D", "909090"],
        [1000, "ATKSPEED_TYPE", 2, 300, 0, 0, 0.1, 0, "D", "909090"],
        [1000, "ATKSPEED_TYPE", 3, 0, 0, 0, 0.2, 0, "C", "0DC300"],
        [1000, "CRITICALCHANCE_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
        [1000, "CRITICALCHANCE_TYPE", 2, 300, 0, 0, 0, 1, "D", "909090"],
        [1000, "CRITICALCHANCE_TYPE", 3, 0, 0, 0, 0, 2, "C", "0DC300"],
        [2002, "ALL_TYPE", 1, 0, 50, 0, 0, 0, "A", "FF0000"],
        [2002, "ALL_TYPE", 2, 0, 0, 20, 0.1, 1, "S", "D900FF"])";
    // The written block ends without a comma, so each generated group brings its own in front. A
    // stray comma at either end would make the JSON invalid.
    for (int weapon : {1001, 1002, 1003, 1004, 2000}) rows += "," + Steps(weapon, 2);
    return "[" + rows + "]";
}

// Sets up a small game with its own weapon tables, a purse of 5000 gold and 5000 coin, and a
// turntable holding one model per card. Tests open the armoury through Open, press its controls by
// name, and compare the panel with the cards, the hub and the saved preferences. Cards are shared
// static state, so a change made through Card or Own is seen by the armoury the next time it
// draws.
class SurvivalArmoury : public ::testing::Test {
  protected:
    void SetUp() override {
        hub_ = phone_.Create();
        // Both tables are in place before the first step, and the cards are walked further down,
        // after that step. The assertions stop the test if either text fails to load.
        ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Weapon", kWeapons));
        ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Weapon_Upgrade", Upgrade_Table()));
        phone_.Step();
        FIREBASE_SDK_Script::i()->Firebase_Available_Check = true;
        GameObject::Create("Canvas");
        // The player holds the starting weapon 1000, and 0 means that the companion has none.
        // Tests about the companion set their own weapon before opening the armoury.
        hub_->New_Survival_Main_Weapon_Index = 1000;
        hub_->New_Survival_Sub_Weapon_Index = 0;
        hub_->User_Gold = 5000;
        hub_->User_Coin = 5000;
        GameObject* table = GameObject::Create("Turntable");
        turntable_ = table->AddComponent<SURVIVAL_WEAPON_OJ_Script>();
        // Each model is named after its card's index, because Model_Shown finds it among the
        // turntable's children by that name.
        for (const auto& [index, card] : INVENTORY_Script::S) {
            GameObject* model = GameObject::Create(std::to_string(index), &table->transform());
            turntable_->Weapon_OJ.emplace_back(model);
        }
    }
    // Opens the panel for the player by default, or for the companion with false. It returns a
    // pointer, so it reports a failure with EXPECT and gives null: the fatal ASSERT macros work
    // only in functions returning void. The caller asserts on the result.
    SURVIVAL_WEAPON_UI_Script* Open(bool player = true) {
        GameObject* go = hub_->Prefab_Load("4_New_Survival_Prefab/", "Survival_Weapon_UI_Panel");
        EXPECT_NE(go, nullptr);
        auto* armoury = go ? go->GetComponent<SURVIVAL_WEAPON_UI_Script>() : nullptr;
        // The close callback counts into the fixture, which lets a test tell one close from two.
        if (armoury) armoury->UI_Init(player, turntable_, [this] { ++closed_; });
        return armoury;
    }
    static INVENTORY_Script::SURVIVAL_WEAPON_CARD_CLASS& Card(int index) {
        // Gives the live card, not a copy, so writing to it changes the game's state. An index
        // without a card throws.
        return INVENTORY_Script::S.at(index);
    }
    // Makes the card owned in memory alone, without payment or saving. An open panel has to be
    // redrawn before it shows the change.
    static void Own(int index) { Card(index).Lock_State = static_cast<int>(LOCK_STATE::UPGRADE); }
    // Looks at the whole chain of parents, so a button that is switched on inside a hidden group
    // counts as hidden. An empty reference counts as hidden too.
    static bool Shown(const engine::Ref<GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
    // An unset reference yields a question mark, so a comparison fails with a readable message
    // instead of crashing the test.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t.Get() ? t.Get()->text() : "?"; }
    bool Model_Shown(int index) {
        // The lookup goes by name among the turntable's children. A missing model is reported as
        // not shown.
        engine::Transform* model = turntable_->gameObject().transform().Find(std::to_string(index));
        return model && model->gameObject().activeSelf();
    }
    std::string Rank(const char* colour, int text, const char* rank) {
        std::string format = hub_->Text_Data(text);
        // Puts the rank letter in place of the three characters of the placeholder. The text must
        // contain it: without a match, replace is given a position past the end and throws.
        format.replace(format.find("{0}"), 3, rank);
        return std::string("<color=#") + colour + ">" + format + "</color>";
    }
    static int Events(const std::string& name) {
        int n = 0;
        // Adds 1 for each recorded event whose name matches exactly, so an expected 1 fails on a
        // missing event as well as on a repeated one.
        for (const auto& e : platform::Analytics::Current().Events()) n += e["event"] == name;
        return n;
    }
    // Answers the not-enough-goods notice with yes; the shop it opens, if any.
    SHOP_UI_Script* Notice_Yes() {
        // The notice is found by its object name. If it is absent, the failure is recorded and
        // null is returned, so the caller's own assertion ends the test.
        GameObject* notice = GameObject::Find("No_Gold_Coin_Popup_Panel");
        EXPECT_NE(notice, nullptr);
        if (!notice) return nullptr;
        notice->GetComponent<NOTE_POPUP_Panel_Script>()->Button_Up_Event("Yes_Button");
        // One step runs between the answer and the search for the shop.
        phone_.Step();
        GameObject* shop = GameObject::Find("Shop_UI_Panel");
        return shop ? shop->GetComponent<SHOP_UI_Script>() : nullptr;
    }

    // Declared before the phone, so it is constructed earlier and destroyed later and covers the
    // phone's whole life, startup and shutdown included.
    hubtest::QuietLog quiet_;
    hubtest::Phone phone_;
    Link_Script* hub_ = nullptr;
    SURVIVAL_WEAPON_OJ_Script* turntable_ = nullptr;
    // Never reset within a test: a second opening and closing in the same test brings it to 2.
    int closed_ = 0;
};

TEST_F(SurvivalArmoury, RowsFollowTheListOrderWithTheirMarks) {
    Own(2000);
    // Giving the companion a weapon makes two rows carry the equipped mark, while the selection
    // mark still belongs to the player's weapon alone.
    hub_->New_Survival_Sub_Weapon_Index = 2000;
    SURVIVAL_WEAPON_UI_Script* armoury = Open();
    ASSERT_NE(armoury, nullptr);
    engine::Transform& content = armoury->ScrollList_Content.Get()->transform();
    // Weapon 1005's list order lies past the card count: it gets no row.
    const int expected[] = {1000, 1001, 1002, 1003, 1004, 2000, 2002};
    // The count must match before the loop asks for children by position.
    ASSERT_EQ(content.childCount(), static_cast<int>(std::size(expected)));
    for (size_t n = 0; n < std::size(expected); ++n) {
        const int index = expected[n];
        SCOPED_TRACE(index);
        GameObject& object = content.GetChild(static_cast<int>(n)).gameObject();
        EXPECT_EQ(object.name(), std::to_string(index));
        auto* row = object.GetComponent<SURVIVAL_WEAPON_UI_ITEM_Script>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Index, index);
        EXPECT_EQ(Text(row->Weapon_Name_Text), ALLDATA::SURVIVAL_WEAPON_DATA.at(index).Weapon_Name);
        // The lock picture stands for state 0 alone. A weapon that is unlocked but not yet bought,
        // state 1, would show none.
        EXPECT_EQ(Shown(row->Lock_Img), Card(index).Lock_State == 0);
        EXPECT_EQ(Shown(row->Equip_UI_OJ), index == 1000 || index == 2000);
        EXPECT_EQ(Shown(row->Weapon_Select_Img), index == 1000);
        const int bullet = ALLDATA::SURVIVAL_WEAPON_DATA.at(index).Bullet_Type;
        // Bullet types count from 1 and pictures from 0, so weapon 1000 with type 2 lights picture
        // 1. Checking every picture also shows that no second one is lit.
        for (size_t k = 0; k < row->Bullet_Type_Img_OJ.size(); ++k)
            EXPECT_EQ(Shown(row->Bullet_Type_Img_OJ[k]), static_cast<int>(k) + 1 == bullet) << k;
        // The rank background keeps a fixed transparency of 114 out of 255, about 0.447, whatever
        // the rank.
        EXPECT_NEAR(row->Rank_BG_Img[1].Get()->color().a, 114 / 255.0f, 1e-6);
    }
    EXPECT_EQ(armoury->Now_Select_Index, 1000);
    EXPECT_TRUE(Model_Shown(1000));
    EXPECT_FALSE(Model_Shown(1002));

    // A row press selects the row and shows its model; the selected row, a name
    // that is no number and an index without a row change nothing.
    armoury->Button_Up_Event("1002");
    EXPECT_EQ(armoury->Now_Select_Index, 1002);
    // A press on a row ends the list's own scrolling, so it does not pull away from what the user
    // is looking at.
    EXPECT_FALSE(armoury->ScrillList_Move_Check);
    EXPECT_TRUE(Model_Shown(1002));
    EXPECT_FALSE(Model_Shown(1000));
    // These are, in order, the row already selected, the card that has no row, a name that merely
    // begins with digits, and a plain word.
    for (const char* name : {"1002", "1005", "12x", "Nothing_Button"}) armoury->Button_Up_Event(name);
    EXPECT_EQ(armoury->Now_Select_Index, 1002);

    // Opened for the companion it selects the companion's weapon.
    armoury->Button_Up_Event("Exit_Button");
    // The closed panel needs a step to leave the scene before the second one is opened.
    phone_.Step();
    SURVIVAL_WEAPON_UI_Script* companion = Open(false);
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(companion->Now_Select_Index, 2000);
    EXPECT_TRUE(Model_Shown(2000));
}

TEST_F(SurvivalArmoury, EachCardStateOffersItsOwnButton) {
    struct Case {
        int index;
        // The states are 0 for locked, 1 for unlocked but not bought, and 2 for owned.
        int lock_state;
        const char* gold;  // price shown on the gold button, nullptr: hidden
        const char* coin;
        bool offer;
        bool equip;
        bool unlock_note;
    } cases[] = {
        {1002, 0, "1,500", nullptr, false, false, false},   // gold price
        {1001, 0, nullptr, nullptr, false, false, true},    // waits for its wave
        {1001, 1, nullptr, "60,000", false, false, false},  // unlocked by the wave: coin
        {1004, 0, nullptr, "800", false, false, false},     // no gold price, no wave: coin
        {2000, 1, nullptr, "900", false, false, false},
        {1003, 0, nullptr, nullptr, true, false, false},  // sold only as a package
        {1003, 1, nullptr, nullptr, false, false, false},
        {2002, 0, nullptr, nullptr, true, false, false},
        {1000, 2, nullptr, nullptr, false, true, false},
    };
    SURVIVAL_WEAPON_UI_Script* armoury = Open();
    ASSERT_NE(armoury, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " state " + std::to_string(c.lock_state));
        // The state is written directly and the selection redrawn after it, which lets one open
        // panel walk through several states of the same card.
        Card(c.index).Lock_State = c.lock_state;
        armoury->Select_Weapon_UI_Init(c.index, SURVIVAL_WEAPON_UI_Script::Type_By_Kind(c.index));
        // The price text carries a thousands separator, so 1500 reads "1,500". The text is checked
        // just when a price is expected, since a hidden button's text means nothing.
        EXPECT_EQ(Shown(armoury->Buy_Gold_Button_OJ), c.gold != nullptr);
        if (c.gold) {
            EXPECT_EQ(Text(armoury->Gold_Buy_Price_Text), c.gold);
        }
        EXPECT_EQ(Shown(armoury->Buy_Coin_Button_OJ), c.coin != nullptr);
        if (c.coin) {
            EXPECT_EQ(Text(armoury->Coin_Buy_Price_Text), c.coin);
        }
        EXPECT_EQ(Shown(armoury->InApp_Buy_Button_OJ), c.offer);
        EXPECT_EQ(Shown(armoury->Equip_Button_OJ), c.equip);
        EXPECT_EQ(Shown(armoury->UnLock_UI_OJ), c.lock_state == 2);
        EXPECT_EQ(Shown(armoury->Lock_UI_OJ), c.lock_state != 2);
        const engine::Text* note = armoury->Lock_Weapon_Unlock_Text.Get();
        // The note is judged with its parents, because it can be switched on itself while the
        // group around it is hidden.
        EXPECT_EQ(note->gameObject().activeInHierarchy(), c.unlock_note);
        if (c.unlock_note) {
            std::string expected = hub_->Text_Data(1000126);
            // The number is the wave in weapon 1001's table row, the one case here that has to
            // wait for a wave.
            expected.replace(expected.find("{0}"), 3, "20");
            EXPECT_EQ(note->text(), expected);
        }
        // The buttons not shown do nothing when pressed anyway.
        const int gold = hub_->User_Gold;
        const int coin = hub_->User_Coin;
        // A button that does show a price is not pressed: with 5000 gold in the purse, weapon 1002
        // would really be bought for 1500 and its state would change.
        if (!c.gold) armoury->Button_Up_Event("Buy_Gold_Button");
        if (!c.coin) armoury->Button_Up_Event("Buy_Coin_Button");
        EXPECT_EQ(Card(c.index).Lock_State, c.lock_state);
        EXPECT_EQ(hub_->User_Gold, gold);
        EXPECT_EQ(hub_->User_Coin, coin);
    }
}

TEST_F(SurvivalArmoury, BuyingSpendsSavesAndEquipsByKind) {
    // The companion weapon has a wave condition, so it must be unlocked first before its coin
    // price is offered. The other two can be bought while still locked.
    Card(2000).Lock_State = 1;
    SURVIVAL_WEAPON_UI_Script* armoury = Open();
    ASSERT_NE(armoury, nullptr);
    struct Case {
        int index;
        const char* control;
        int gold_spent;
        int coin_spent;
        const char* event;
    } cases[] = {{1002, "Buy_Gold_Button", 1500, 0, "NS_Weapon_Gold_Buy_Warden"},
                 {1004, "Buy_Coin_Button", 0, 800, "NS_Weapon_Coin_Buy_Stinger"},
                 {2000, "Buy_Coin_Button", 0, 900, "NS_Weapon_Coin_Buy_Sentry"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Balances carry over from one purchase to the next, so each pass measures from its own
        // start. In the end 3500 gold and 3300 coin remain.
        const int gold = hub_->User_Gold;
        const int coin = hub_->User_Coin;
        const int main = hub_->New_Survival_Main_Weapon_Index;
        // The row press selects the weapon; the buy button then acts on whatever is selected.
        armoury->Button_Up_Event(std::to_string(c.index));
        armoury->Button_Up_Event(c.control);
        EXPECT_EQ(hub_->User_Gold, gold - c.gold_spent);
        EXPECT_EQ(hub_->User_Coin, coin - c.coin_spent);
        EXPECT_EQ(Card(c.index).Lock_State, 2);
        // In these tables the companion's weapons start at 2000. Buying one must leave the
        // player's weapon as it was, which is why the old value is kept above.
        const bool companion = c.index >= 2000;
        EXPECT_EQ(hub_->New_Survival_Main_Weapon_Index, companion ? main : c.index);
        if (companion) {
            EXPECT_EQ(hub_->New_Survival_Sub_Weapon_Index, c.index);
        }
        // The first check reads the current preference, the second the stored copy. A value that
        // was set but not yet written out would pass the first and fail the second.
        EXPECT_EQ(phone_.prefs().GetInt("Survival_Weapon_Lock_State" + std::to_string(c.index)), 2);
        EXPECT_EQ(phone_.Saved().count("Survival_Weapon_Lock_State" + std::to_string(c.index)), 1u)
            << "flushed at once";
        EXPECT_EQ(Events(c.event), 1);
        // The row in the list must be refreshed together with the detail side: its lock goes and
        // its equipped mark appears without reopening the panel.
        auto* row = armoury->Survival_Weapon_List_Item.at(c.index).Get();
        EXPECT_FALSE(Shown(row->Lock_Img));
        EXPECT_TRUE(Shown(row->Equip_UI_OJ));
        EXPECT_TRUE(Shown(armoury->Equip_Button_OJ));
        EXPECT_FALSE(Shown(armoury->Buy_Gold_Button_OJ) || Shown(armoury->Buy_Coin_Button_OJ));
    }
    // The player's earlier weapon lost its mark; equipping it back moves the mark.
    EXPECT_FALSE(Shown(armoury->Survival_Weapon_List_Item.at(1002).Get()->Equip_UI_OJ));
    // Weapon 1000 was owned from the start, so selecting it offers equipping. The mark leaves
    // 1004, the last player weapon bought, while the companion's mark on 2000 is untouched.
    armoury->Button_Up_Event("1000");
    armoury->Button_Up_Event("Equip_Button");
    EXPECT_EQ(hub_->New_Survival_Main_Weapon_Index, 1000);
    EXPECT_TRUE(Shown(armoury->Survival_Weapon_List_Item.at(1000).Get()->Equip_UI_OJ));
    EXPECT_FALSE(Shown(armoury->Survival_Weapon_List_Item.at(1004).Get()->Equip_UI_OJ));
    EXPECT_TRUE(Shown(armoury->Survival_Weapon_List_Item.at(2000).Get()->Equip_UI_OJ));
}

// Too little of the goods opens the notice and changes nothing; its yes opens the
// shop on the gold tab for a locked weapon and on the coin tab otherwise.
TEST_F(SurvivalArmoury, ShortOfGoodsOpensTheShopByLockState) {
    // State 1 makes this a weapon that is not locked, so its notice leads to the coin tab. Weapon
    // 1004 is also priced in coin but still locked, and leads to the gold tab.
    Card(2000).Lock_State = 1;
    struct Case {
        int index;
        const char* control;
        SHOP_TYPE tab;
    } cases[] = {{1002, "Buy_Gold_Button", SHOP_TYPE::GOLD},
                 {1004, "Buy_Coin_Button", SHOP_TYPE::GOLD},
                 {2000, "Buy_Coin_Button", SHOP_TYPE::COIN},
                 {1000, "Upgrade_Button", SHOP_TYPE::COIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Ten of each is below every price tried here: 1500 gold, 800 and 900 coin, and 100 gold
        // for the first attack upgrade.
        hub_->User_Gold = 10;
        hub_->User_Coin = 10;
        // This is a copy, not a reference, so it keeps the old levels for the comparison after the
        // press.
        const auto before = Card(c.index);
        SURVIVAL_WEAPON_UI_Script* armoury = Open();
        ASSERT_NE(armoury, nullptr);
        armoury->Button_Up_Event(std::to_string(c.index));
        armoury->Button_Up_Event(c.control);
        EXPECT_EQ(hub_->User_Gold, 10);
        EXPECT_EQ(hub_->User_Coin, 10);
        EXPECT_EQ(Card(c.index).Lock_State, before.Lock_State);
        EXPECT_EQ(Card(c.index).Atk_Level, before.Atk_Level);
        SHOP_UI_Script* shop = Notice_Yes();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->Shop_Type, c.tab);
        // Shop and armoury are both gone before the next pass, because panels are looked up by
        // name and an old one could be found instead.
        engine::Destroy(&shop->gameObject());
        armoury->Button_Up_Event("Exit_Button");
        phone_.Step();
    }
}

TEST_F(SurvivalArmoury, UpgradesPayGoldFirstThenCoinUpToTheTopLevel) {
    SURVIVAL_WEAPON_UI_Script* armoury = Open();
    ASSERT_NE(armoury, nullptr);
    EXPECT_EQ(armoury->Upgrade_Type, TYPE::ATK_TYPE);
    EXPECT_TRUE(Shown(armoury->Atk_Select_Img_OJ));
    EXPECT_EQ(Text(armoury->Atk_Note_Text), Rank("909090", 1000116, "D"));
    EXPECT_EQ(Text(armoury->Atk_Level_Text), "Lv.1");

    // The price comes from the row of the current level. Level 1 lists 500 coin and 100 gold, and
    // the gold price is the one taken; level 2 has no gold price, so its 700 coin applies.
    struct Step {
        int gold_spent;
        int coin_spent;
        const char* price;
        bool gold_icon;
        bool coin_icon;
    } steps[] = {{100, 0, "100", true, false}, {0, 700, "700", false, true}};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const Step& s = steps[n];
        EXPECT_TRUE(Shown(armoury->Upurade_Button_OJ));
        EXPECT_EQ(Text(armoury->Coin_Upgrade_Price_Text), s.price);
        EXPECT_EQ(Shown(armoury->Upgrade_Gold_Icon_Img_OJ), s.gold_icon);
        EXPECT_EQ(Shown(armoury->Upgrade_Coin_Icon_Img_OJ), s.coin_icon);
        // The particle marks the gauge of the stat chosen for upgrading, attack here, and must not
        // appear on fire speed.
        EXPECT_TRUE(Shown(armoury->Gauge_Particle_OJ[0]));
        EXPECT_FALSE(Shown(armoury->Gauge_Particle_OJ[1]));
        const int gold = hub_->User_Gold;
        const int coin = hub_->User_Coin;
        armoury->Button_Up_Event("Upgrade_Button");
        EXPECT_EQ(hub_->User_Gold, gold - s.gold_spent);
        EXPECT_EQ(hub_->User_Coin, coin - s.coin_spent);
        // Pass 0 goes from level 1 to 2 and pass 1 from 2 to 3. The fire speed level is checked
        // beside it because attack must rise alone.
        EXPECT_EQ(Card(1000).Atk_Level, n + 2);
        EXPECT_EQ(Card(1000).Speed_Fire_Level, 1);
        // Compared with the stored copy right after the press, so a level that was paid for
        // survives a game that ends now.
        EXPECT_EQ(phone_.Saved().at("Survival_Weapon_Atk_Level1000"), engine::PrefValue(int32_t{n + 2}));
        EXPECT_TRUE(Shown(armoury->Upgrade_Complete_Panel_OJ));
    }
    // The top level: "(MAX)", no upgrade button, and the press does nothing.
    EXPECT_EQ(Text(armoury->Atk_Level_Text), "Lv.3(MAX)");
    EXPECT_EQ(Text(armoury->Atk_Note_Text), Rank("0082FF", 1000116, "B"));
    EXPECT_FALSE(Shown(armoury->Upurade_Button_OJ));
    EXPECT_FALSE(Shown(armoury->Gauge_Particle_OJ[0]));
    // Coin alone is compared here; the gold total at the end of the test shows that this press
    // took no gold either.
    const int coin = hub_->User_Coin;
    armoury->Button_Up_Event("Upgrade_Button");
    EXPECT_EQ(Card(1000).Atk_Level, 3);
    EXPECT_EQ(hub_->User_Coin, coin);

    // The complete panel goes after a second; the gauges have eased onto their
    // targets: attack 30 of 150, bonus 10 of the top step's 10, points 40.
    phone_.Step(65);
    EXPECT_FALSE(Shown(armoury->Upgrade_Complete_Panel_OJ));
    EXPECT_FLOAT_EQ(armoury->Gauge_Now_Img[0].Get()->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(armoury->Gauge_Upgrade_Img[0].Get()->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(armoury->Gauge_Now_Img[1].Get()->fillAmount(), 0.6f / 0.8f);
    // Points are the base value plus the bonus: attack 30 + 10. Fire speed and critical are still
    // at level 1 with no bonus, so they show their base values of 0.6 and 3.
    EXPECT_EQ(Text(armoury->Gauge_Point_Text[0]), "+40");
    EXPECT_EQ(Text(armoury->Gauge_Point_Text[1]), "+0.60");
    EXPECT_EQ(Text(armoury->Gauge_Point_Text[2]), "+3.00%");

    // Critical's first step costs nothing: priced in coin at 0, bought with none.
    hub_->User_Coin = 0;
    armoury->Button_Up_Event("Critical_UI_Gauge_Button");
    EXPECT_EQ(armoury->Upgrade_Type, TYPE::CRITICALCHANCE_TYPE);
    EXPECT_TRUE(Shown(armoury->Critical_Select_Img_OJ));
    EXPECT_FALSE(Shown(armoury->Atk_Select_Img_OJ));
    EXPECT_EQ(Text(armoury->Coin_Upgrade_Price_Text), "0");
    // With nothing to pay neither currency applies, so both icons are hidden while the button
    // still works.
    EXPECT_FALSE(Shown(armoury->Upgrade_Gold_Icon_Img_OJ) || Shown(armoury->Upgrade_Coin_Icon_Img_OJ));
    armoury->Button_Up_Event("Upgrade_Button");
    EXPECT_EQ(Card(1000).Critical_Level, 2);
    EXPECT_EQ(hub_->User_Coin, 0);
    // Of the three upgrades only the first took gold: 5000 - 100.
    EXPECT_EQ(hub_->User_Gold, 4900);
}

TEST_F(SurvivalArmoury, AllAtOnceWeaponsRaiseEveryLevelTogether) {
    Own(2002);
    // The weapon is set before opening, since the companion's view starts on its equipped weapon.
    // Its upgrade kind then decides which buttons are drawn.
    hub_->New_Survival_Sub_Weapon_Index = 2002;
    SURVIVAL_WEAPON_UI_Script* armoury = Open(false);
    ASSERT_NE(armoury, nullptr);
    EXPECT_EQ(armoury->Upgrade_Type, TYPE::ALL_TYPE);
    EXPECT_TRUE(Shown(armoury->ALL_UI_Button_OJ));
    EXPECT_FALSE(Shown(armoury->Atk_UI_Button_OJ) || Shown(armoury->Atk_UI_Gauge_Button_OJ));
    EXPECT_EQ(Text(armoury->ALL_Note_Text), Rank("FF0000", 1000128, "A"));
    EXPECT_EQ(Text(armoury->ALL_Level_Text), "Lv.1");
    EXPECT_EQ(Text(armoury->Coin_Upgrade_Price_Text), "50");
    // One purchase moves the three stats, so all the gauges are marked and not just a chosen one.
    for (const auto& particle : armoury->Gauge_Particle_OJ) EXPECT_TRUE(Shown(particle));
    armoury->Button_Up_Event("Upgrade_Button");
    // The price of 50 is charged once for the three levels, not once for each.
    EXPECT_EQ(hub_->User_Gold, 4950);
    const auto& card = Card(2002);
    EXPECT_EQ(card.Atk_Level, 2);
    EXPECT_EQ(card.Speed_Fire_Level, 2);
    EXPECT_EQ(card.Critical_Level, 2);
    EXPECT_EQ(Text(armoury->ALL_Level_Text), "Lv.2(MAX)");
    EXPECT_EQ(Text(armoury->ALL_Note_Text), Rank("D900FF", 1000128, "S"));
    // Companion scales: attack 70 of 80; bonuses against the top step's.
    EXPECT_FLOAT_EQ(armoury->Gauge_Now_UI_Num[0], 70.0f / 80.0f);
    EXPECT_FLOAT_EQ(armoury->Gauge_Upgrade_UI_Num[0], 1.0f);
    EXPECT_FLOAT_EQ(armoury->Gauge_Point_UI_Num[0], 90.0f);
    EXPECT_FLOAT_EQ(armoury->Gauge_Point_UI_Num[2], 5.0f);
}

// A card whose level has no upgrade row (a table changed under a save): one log
// line, the stat texts keep what they showed, bonuses count as 0 and no upgrade
// is offered, so the armoury never shows a price it cannot charge.
TEST_F(SurvivalArmoury, ALevelWithoutAnUpgradeRowShowsBonusesZero) {
    Own(1002);
    SURVIVAL_WEAPON_UI_Script* armoury = Open();
    ASSERT_NE(armoury, nullptr);
    armoury->Button_Up_Event("1002");
    // The texts are taken while the level is still valid, so there is something to compare with
    // after the failed lookup.
    const std::string note = Text(armoury->Atk_Note_Text);
    const std::string level = Text(armoury->Atk_Level_Text);
    // The table has levels 1 and 2 for this weapon, so 7 finds no row.
    Card(1002).Atk_Level = 7;
    // Capturing starts after the panel is open, so just the lines from this redraw are counted.
    // One line is expected even though three stats are drawn.
    engine::LogCapture log;
    armoury->Select_Weapon_UI_Init(1002, TYPE::ATK_TYPE);
    int lines = 0;
    for (const engine::LogLine& line : log.Lines())
        lines += line.level == engine::LogLevel::Error && line.text == "무기 업그레이드 데이터가 없다.";
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Text(armoury->Atk_Note_Text), note);
    EXPECT_EQ(Text(armoury->Atk_Level_Text), level);
    EXPECT_FALSE(Shown(armoury->Upurade_Button_OJ));
    EXPECT_EQ(armoury->Gauge_Upgrade_UI_Num[0], 0.0f);
    // The points fall back to the base attack of 45, as the missing bonus counts as 0.
    EXPECT_FLOAT_EQ(armoury->Gauge_Point_UI_Num[0], 45.0f);
    const int gold = hub_->User_Gold;
    const int coin = hub_->User_Coin;
    // The button is hidden, but the press must also be refused by the handler itself: without a
    // row there is no price to charge.
    armoury->Button_Up_Event("Upgrade_Button");
    EXPECT_EQ(Card(1002).Atk_Level, 7);
    EXPECT_EQ(hub_->User_Gold, gold);
    EXPECT_EQ(hub_->User_Coin, coin);
    // The pictures need steps to ease. A division of 0 by 0 in a target would reach them as NaN,
    // and easing from NaN never recovers.
    phone_.Step(70);
    for (const auto& gauge : armoury->Gauge_Upgrade_Img) EXPECT_FALSE(std::isnan(gauge.Get()->fillAmount()));
}

// The offer button opens the package of the selected special weapon, whatever its
// upgrade kind; closing the offer redraws the selection and its row.
TEST_F(SurvivalArmoury, OfferButtonOpensThePackageOfTheSelectedWeapon) {
    SURVIVAL_WEAPON_UI_Script* armoury = Open();
    ASSERT_NE(armoury, nullptr);
    struct Case {
        int index;
        SURVIVAL_PACKAGE_UI_TYPE kind;
    } cases[] = {{1003, SURVIVAL_PACKAGE_UI_TYPE::PLAYER_WEAPON},
                 {2002, SURVIVAL_PACKAGE_UI_TYPE::AI_WEAPON}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The panel was opened for the player, yet a companion weapon can be selected by its row.
        // The offer must follow the selection and not the side the panel was opened for.
        armoury->Button_Up_Event(std::to_string(c.index));
        armoury->Button_Up_Event("InApp_Buy_Button");
        GameObject* go = GameObject::Find("Survival_Package_UI_Panel");
        ASSERT_NE(go, nullptr);
        auto* offer = go->GetComponent<SURVIVAL_PACKAGE_UI_Script>();
        EXPECT_EQ(offer->Package_UI_Type, c.kind);
        // As the package's grant would: the weapon is owned when the offer closes.
        Own(c.index);
        offer->Button_Up_Event("Exit_Button");
        phone_.Step();
        // The card was changed behind the panel's back, so these checks pass only if closing the
        // offer causes a redraw of both the row and the buttons.
        EXPECT_FALSE(Shown(armoury->Survival_Weapon_List_Item.at(c.index).Get()->Lock_Img));
        EXPECT_TRUE(Shown(armoury->UnLock_UI_OJ));
        EXPECT_FALSE(Shown(armoury->InApp_Buy_Button_OJ));
    }
    // Any other weapon opens nothing.
    armoury->Button_Up_Event("1002");
    // Weapon 1002 has a gold price and belongs to no package, so pressing its hidden offer button
    // has no result.
    armoury->Button_Up_Event("InApp_Buy_Button");
    EXPECT_EQ(GameObject::Find("Survival_Package_UI_Panel"), nullptr);
}

// The list eases toward the selected weapon (two cells from the left edge) as far
// as its end allows, until another row is chosen.
TEST_F(SurvivalArmoury, TheListScrollsItselfToTheSelectionUntilARowIsChosen) {
    Own(2002);
    hub_->New_Survival_Sub_Weapon_Index = 2002;
    // The companion's view starts on 2002, the last card in the list, which gives the scrolling
    // the longest way to go.
    SURVIVAL_WEAPON_UI_Script* armoury = Open(false);
    ASSERT_NE(armoury, nullptr);
    engine::Transform& content = armoury->ScrollList_Content.Get()->transform();
    // Two seconds give the easing time to settle, and the check allows half a unit for what is
    // left.
    phone_.Step(128);
    // List order 7 asks for five cells of 200 plus spacing 10 (-1050); seven cells
    // (1460) in a view of 1240 end at -110.
    EXPECT_NEAR(content.localPosition().x, -110.0f, 0.5f);
    // Reaching the end does not stop the self-scrolling; the flag stays set until a row is
    // pressed.
    EXPECT_TRUE(armoury->ScrillList_Move_Check);
    armoury->Button_Up_Event("1000");
    EXPECT_FALSE(armoury->ScrillList_Move_Check);
    const float x = content.localPosition().x;
    // Without the cleared flag, a second of steps would ease the list toward weapon 1000 at the
    // other end.
    phone_.Step(64);
    EXPECT_FLOAT_EQ(content.localPosition().x, x);
}

TEST_F(SurvivalArmoury, ExitAndTheBackKeyCloseOnceWithTheCallback) {
    SURVIVAL_WEAPON_UI_Script* armoury = Open();
    ASSERT_NE(armoury, nullptr);
    armoury->Button_Up_Event("Exit_Button");
    // The panel still exists at this point, as removal waits for the step, so the second press
    // reaches a panel that is already closing and must be ignored.
    armoury->Button_Up_Event("Exit_Button");
    // The callback has run before any step, so the owner learns of the close at once.
    EXPECT_EQ(closed_, 1);
    phone_.Step();
    EXPECT_EQ(GameObject::Find("Survival_Weapon_UI_Panel"), nullptr);

    ASSERT_NE(Open(), nullptr);
    phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
    // One step handles the key and another lets the panel leave the scene.
    phone_.Step(2);
    // The count continues from the first close, so 2 means the back key closed the second panel
    // exactly once.
    EXPECT_EQ(closed_, 2);
    EXPECT_EQ(GameObject::Find("Survival_Weapon_UI_Panel"), nullptr);
}

}  // namespace
