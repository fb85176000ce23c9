// The weapons screen: list order and rows, selection, gold and coin purchases
// (sale price), upgrades to level 9, ammunition, the slot panel, the sale's
// expiry, the unlock captions and the way back.

#include <gtest/gtest.h>

#include <string>

#include "FrontendPhone.h"
#include "core/DateTime.h"
#include "core/INVENTORY_Script.h"
#include "core/REAL_TIME_Script.h"
#include "core/SAVE_Script.h"
#include "core/TimeSpan.h"
#include "engine/object/Transform.h"
#include "frontend/WEAPON_LIST_ITEM_Script.h"
#include "frontend/WEAPON_UI_Script.h"

namespace {

using fronttest::Phone;

// index, gold, coin, upgrade, bullet coin, list order, magazine, carried.
std::string Row(int index, int gold, int coin, int upgrade, int bullet, int order, int magazine = 30,
                int carried = 90) {
    // The values are matched by position, and the parameters are not in table order: carried is
    // written before magazine, and the list order before the prices. The name becomes "W" plus the
    // index, which the event names checked below end with.
    return "[" + std::to_string(index) + ", \"W" + std::to_string(index) +
           "\", \"SMG\", \"MAGAZINE\", 1, 1, 100, 10, " + std::to_string(carried) + ", " +
           std::to_string(magazine) + ", 60, 55, 40, 45, 4, 1.5, 14, " + std::to_string(order) + ", " +
           std::to_string(gold) + ", " + std::to_string(coin) + ", " + std::to_string(upgrade) + ", 0, " +
           std::to_string(bullet) + ", 75, 70, \"B\", 1]";
}

// The rows are out of list order, 13000 with order 1 standing before 10000 with order 0, so a
// screen that kept table order would fail the row test. 19000 is in the table but is not expected
// among the rows.
const std::string& Weapon_Table() {
    // Built on first use and kept for the whole run, so the c_str() handed to the table loader
    // stays valid.
    static const std::string table =
        "[" + Row(13000, 0, 0, 1000, 200, 1) + "," + Row(10000, 0, 0, 1000, 200, 0) + "," +
        Row(12100, 1250, 0, 1000, 200, 2) + "," + Row(15100, 0, 3000, 1000, 200, 3) + "," +
        Row(18001, 900, 0, 1000, 200, 4) + "," + Row(13100, 1255, 0, 1000, 200, 5) + "," +
        Row(18002, 900, 0, 1000, 200, 6) + "," + Row(19000, 0, 0, 0, 0, 20) + "]";
    return table;
}

// The first value of a row is the mission id. Every id the tests pass to Mission has a row here.
constexpr const char* kMissions = R"([
    [100001, 1, 99, 1, 5], [100007, 1, 99, 1, 5],
    [120015, 3, 99, 2, 5], [120016, 3, 99, 2, 5], [120017, 3, 99, 2, 5], [120018, 3, 99, 2, 5],
    [120019, 3, 99, 2, 5], [120020, 3, 99, 2, 5], [120021, 3, 99, 2, 5], [120022, 3, 99, 2, 5]
])";

class WeaponScreen : public ::testing::Test {
  protected:
    // The order matters: the common tables come first, then this file's Weapon and mission tables,
    // and the menu scene is loaded last. A failed ASSERT in here keeps the test body from running.
    void SetUp() override {
        hub_ = phone_.Create();
        phone_.Tables();
        ASSERT_TRUE(ALLDATA::Table_Json_Load("Weapon", Weapon_Table().c_str()));
        ASSERT_TRUE(ALLDATA::Table_Json_Load("mission", kMissions));
        phone_.Step();
        hub_->OnApplicationStart_Check = false;
        ASSERT_TRUE(engine::SceneManager::Current().LoadScene("0_MainMenu"));
        menu_ = Phone::Menu_Now();
        hub_->Tutorial_Check.fill(1);
        hub_->Attend_Data_Check = false;
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        // 15100 starts unlocked but not yet bought, so the coin purchase has a step to make, from
        // UNLOCK to UPGRADE.
        Card(15100).Lock_State = static_cast<int>(LOCK_STATE::UNLOCK);
        hub_->User_Weapon_Slot_1_Index = 13000;
        hub_->User_Weapon_Slot_2_Index = 10000;
    }
    // Opens the screen from the menu on a weapon.
    WEAPON_UI_Script* Open(int index) {
        // As the weapons button does, but on the weapon the test names.
        menu_->Weapon_List_Start_Index = index;
        menu_->Weapon_Shop_Back_MainMenu_Check = WEAPON_SHOP_RETURN_CHECK::NONE;
        // The screen is entered through the menu's own state: WEAPON_INIT must have turned into
        // WEAPON after two steps. Cards, goods and slots that a test needs on opening are
        // therefore set before Open is called.
        menu_->MainMenu_State = MAINMENU_STATE::WEAPON_INIT;
        phone_.Step(2);
        EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::WEAPON);
        engine::GameObject* go = engine::GameObject::Find("Weapon_UI_Panel");
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value. The
        // caller gets null and has to check it.
        EXPECT_NE(go, nullptr);
        return go ? go->GetComponent<WEAPON_UI_Script>() : nullptr;
    }
    // Returns the live card by reference, so a test can change its state, level or sale date
    // directly, even while the screen is open.
    static INVENTORY_Script::WEAPON_CARD_CLASS& Card(int index) { return INVENTORY_Script::W.at(index); }
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        // An object under a hidden parent counts as not shown even if it is active itself, and so
        // does an empty reference.
        return o.Get() && o.Get()->activeInHierarchy();
    }
    // A missing text gives "?", which makes a comparison fail with a readable value instead of
    // ending the run on a null pointer.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t.Get() ? t.Get()->text() : "?"; }
    int Mission(int id) {
        auto a = hub_->Quest_Achievement_Class.find(id);
        if (a != hub_->Quest_Achievement_Class.end()) return a->second.Count;
        // The daily table is the fallback and its result is used without a check, so the id must
        // be in one of the two tables.
        return hub_->Quest_Daily_Class.find(id)->second.Count;
    }
    static int64_t From_Now(int64_t seconds) {
        // Negative seconds give a date already past, which is how a test ends a sale without
        // waiting.
        return REAL_TIME_Script::To_Stored_Date(DateTime::Now().Add(TimeSpan::FromSeconds(seconds)));
    }

    fronttest::QuietLog quiet_;
    Phone phone_;
    Link_Script* hub_ = nullptr;
    MAINMENU_Script* menu_ = nullptr;
};

TEST(WeaponPrices, SalePriceRoundsHalvesToEven) {
    struct Case {
        int list;
        bool sale;
        // The sale takes 30 % off. 1255 gives 878.5 and 1265 gives 885.5, both exact halves: the
        // first goes down to 878 and the second up to 886, each to the even neighbour. Always
        // rounding halves up would give 879 for the first.
        int price;
    } cases[] = {{1250, true, 875}, {1255, true, 878}, {1265, true, 886}, {1250, false, 1250}, {0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(WEAPON_UI_Script::Gold_Price(c.list, c.sale), c.price);
    }
}

TEST(WeaponPrices, UpgradePricePerLevel) {
    // A tenth of the base price is added per level above the first, so a base of 1000 runs from
    // 1000 at level 1 to 1700 at level 8.
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(WEAPON_UI_Script::Upgrade_Price(1000, level), 1000 + 100 * (level - 1)) << level;
    // 333 * 3 = 999 -> 99.9 + 333 = 432.9, whole number toward zero.
    EXPECT_EQ(WEAPON_UI_Script::Upgrade_Price(333, 4), 432);
}

TEST_F(WeaponScreen, RowsStandInListOrderWithTheirMarks) {
    WEAPON_UI_Script* screen = Open(13000);
    ASSERT_NE(screen, nullptr);
    engine::Transform& content = screen->Weapon_List_Content.Get()->transform();
    // The table's indexes sorted by list order, without 19000.
    const int expected[] = {10000, 13000, 12100, 15100, 18001, 13100, 18002};
    ASSERT_EQ(content.childCount(), static_cast<int>(std::size(expected)));
    for (size_t n = 0; n < std::size(expected); ++n) {
        engine::GameObject& row = content.GetChild(static_cast<int>(n)).gameObject();
        // The row's object name is its weapon index, and the same name serves as the control name
        // when the row is pressed.
        EXPECT_EQ(row.name(), std::to_string(expected[n]));
        auto* item = row.GetComponent<WEAPON_LIST_ITEM_Script>();
        ASSERT_NE(item, nullptr);
        // The list order counts from 0 and the label from 1, so 10000 with order 0 reads "1".
        EXPECT_EQ(Text(item->List_Item_Order_Text), std::to_string(Card(expected[n]).List_Order + 1));
        EXPECT_EQ(Shown(item->Lock_Img), Card(expected[n]).Lock_State == 0) << expected[n];
        EXPECT_EQ(Shown(item->Slot_1_Equip_Img), expected[n] == 13000);
        EXPECT_EQ(Shown(item->Slot_2_Equip_Img), expected[n] == 10000);
        EXPECT_EQ(Shown(item->Hot_Img_OJ), expected[n] == 12100 || expected[n] == 15100);
        EXPECT_EQ(Shown(item->Weapon_Select_Img), expected[n] == 13000);
    }
    // A row press selects it and shows its model; an unknown name does nothing.
    screen->Button_Up_Event("15100");
    EXPECT_EQ(screen->Now_Select_Index, 15100);
    EXPECT_FALSE(screen->ScrillList_Move_Check);
    EXPECT_TRUE(Shown(menu_->Weapon_3D_OJ_Class.at(15100).Weapon_OJ));
    screen->Button_Up_Event("99999");
    // "99999" is a number without a row and "12x" is not a whole number. Both must leave the
    // selection on 15100.
    screen->Button_Up_Event("12x");
    EXPECT_EQ(screen->Now_Select_Index, 15100);
    // Reopening reuses the rows.
    screen->Button_Up_Event("Back_Button");
    phone_.Step();
    // The same pointer shows that the panel survived closing, and the row count below that its
    // list was not filled a second time.
    ASSERT_EQ(Open(12100), screen);
    EXPECT_EQ(content.childCount(), static_cast<int>(std::size(expected)));
}

TEST_F(WeaponScreen, GoldPurchaseDuringTheSale) {
    Card(12100).DC_Date = From_Now(3600);
    hub_->Weapon_Trial_Index = 12100;
    hub_->Weapon_Trial_State = 1;
    // 1000 gold is below the list price of 1250 but covers the sale price of 875, so the purchase
    // succeeds only if the reduced price is charged, leaving 125.
    hub_->User_Gold = 1000;
    WEAPON_UI_Script* screen = Open(12100);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(screen->DisCount_Set_OJ));
    EXPECT_EQ(Text(screen->Gold_Price_Text), "875");
    EXPECT_FALSE(Shown(screen->Equip_Button_OJ));
    screen->Button_Up_Event("Buy_Gold_Button");
    EXPECT_EQ(hub_->User_Gold, 125);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("User_Gold"), 125);
    EXPECT_EQ(Card(12100).Lock_State, static_cast<int>(LOCK_STATE::UPGRADE));
    // Buying ends the sale as well: the date goes to 0 and the trial state from 1 to 2, which also
    // takes down the discount marks.
    EXPECT_EQ(Card(12100).DC_Date, 0);
    EXPECT_EQ(hub_->Weapon_Trial_State, 2);
    EXPECT_FALSE(Shown(screen->DisCount_Set_OJ));
    EXPECT_FALSE(Shown(screen->Buy_Gold_Button_OJ));
    EXPECT_TRUE(Shown(screen->Equip_Button_OJ));
    EXPECT_FALSE(Shown(screen->Weapon_List_Item.at(12100).Get()->Lock_Img));
    // A single purchase moves four missions, by one each.
    for (int id : {120015, 120016, 120017, 120018}) EXPECT_EQ(Mission(id), 1) << id;
    EXPECT_EQ(Phone::Count(Phone::Events(), "Weapon_Gold_DC_Buy_W12100"), 1);
    // A second press on the owned card does nothing.
    screen->Button_Up_Event("Buy_Gold_Button");
    EXPECT_EQ(hub_->User_Gold, 125);
}

TEST_F(WeaponScreen, ShortOfGoodsOpensTheNoticeAndSpendsNothing) {
    struct Case {
        int index;
        const char* control;
    } cases[] = {{12100, "Buy_Gold_Button"},
                 {15100, "Buy_Coin_Button"},
                 {13000, "Upgrade_Button"},
                 {13000, "Weapon_Bullet_Buy_Button"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        hub_->User_Gold = 10;
        hub_->User_Coin = 10;
        // A copy, not a reference, so the checks after the press compare with the card as it was
        // before.
        const INVENTORY_Script::WEAPON_CARD_CLASS before = Card(c.index);
        WEAPON_UI_Script* screen = Open(c.index);
        ASSERT_NE(screen, nullptr);
        screen->Button_Up_Event(c.control);
        engine::GameObject* notice = engine::GameObject::Find("No_Gold_Coin_Popup_Panel");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(hub_->User_Gold, 10);
        EXPECT_EQ(hub_->User_Coin, 10);
        EXPECT_EQ(Card(c.index).Lock_State, before.Lock_State);
        EXPECT_EQ(Card(c.index).Level, before.Level);
        EXPECT_EQ(Card(c.index).Totoal_Bullet, before.Totoal_Bullet);
        // The notice is removed before the next round, or Find could return the old one and hide
        // that a new one failed to open.
        engine::Destroy(notice);
        screen->Button_Up_Event("Back_Button");
        phone_.Step();
    }
}

TEST_F(WeaponScreen, CoinPurchaseThenUpgradesToLevelNine) {
    // 3000 buys the weapon. The eight upgrades cost 1000, 1100 and so on up to 1700, together
    // 10800, so the last one is paid with exactly the coin that is left.
    hub_->User_Coin = 3000 + 10800;
    WEAPON_UI_Script* screen = Open(15100);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->Coin_Price_Text), "3,000");
    screen->Button_Up_Event("Buy_Coin_Button");
    EXPECT_EQ(hub_->User_Coin, 10800);
    EXPECT_EQ(Card(15100).Lock_State, static_cast<int>(LOCK_STATE::UPGRADE));
    EXPECT_EQ(Mission(120015), 1);
    EXPECT_TRUE(Phone::Events().empty() || Phone::Count(Phone::Events(), "Weapon_Gold_Buy_W15100") == 0);
    for (int level = 1; level <= 8; ++level) {
        EXPECT_TRUE(Shown(screen->Upurade_Button_OJ)) << level;
        // The shown price belongs to the level before the press: "1,000" at level 1, "1,700" at
        // level 8.
        EXPECT_EQ(Text(screen->Upgrade_Price_Text),
                  hub_->String_Format(STRING_FORMAT::INTEGER_COMMA, 1000 + 100 * (level - 1)));
        screen->Button_Up_Event("Upgrade_Button");
        EXPECT_EQ(Card(15100).Level, level + 1);
    }
    EXPECT_EQ(hub_->User_Coin, 0);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("User_Coin"), 0);
    EXPECT_FALSE(Shown(screen->Upurade_Button_OJ));
    // The eight upgrades count one by one on 100001, while the four missions below end at 1.
    EXPECT_EQ(Mission(100001), 8);
    for (int id : {120019, 120020, 120021, 120022}) EXPECT_EQ(Mission(id), 1) << id;
    EXPECT_EQ(Phone::Count(Phone::Events(), "Weapon_Max_Level_W15100"), 1);
    // Enough coin for another upgrade, so the refusal that follows comes from level 9 and not from
    // a short purse.
    hub_->User_Coin = 5000;
    screen->Button_Up_Event("Upgrade_Button");
    EXPECT_EQ(Card(15100).Level, 9);
    EXPECT_EQ(hub_->User_Coin, 5000);
}

TEST_F(WeaponScreen, AmmunitionWithExactlyTheCoin) {
    hub_->User_Coin = 200;
    const int carried = Card(13000).Totoal_Bullet;
    WEAPON_UI_Script* screen = Open(13000);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->Bullet_Price_Text), "200");
    screen->Button_Up_Event("Weapon_Bullet_Buy_Button");
    EXPECT_EQ(hub_->User_Coin, 0);
    // One purchase adds 30 rounds, the magazine size Row gives by default.
    EXPECT_EQ(Card(13000).Totoal_Bullet, carried + 30);
    EXPECT_EQ(Mission(100007), 1);
    EXPECT_EQ(Text(screen->Bullet_Now_Text), "30");
    // The reserve text leaves out the loaded magazine: the card now holds carried + 30, shown as
    // 30 loaded and carried in reserve.
    EXPECT_EQ(Text(screen->Bullet_Total_Text), std::to_string(carried));
}

TEST_F(WeaponScreen, SlotChoicesSwapOnlyFromTheOtherSlot) {
    Card(15100).Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
    struct Case {
        int selected;
        const char* control;
        int slot1, slot2;
    } cases[] = {{10000, "Slot_1_Button", 10000, 13000},
                 {13000, "Slot_2_Button", 10000, 13000},
                 {15100, "Slot_1_Button", 15100, 10000},
                 {10000, "Slot_2_Button", 13000, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // Reset each round, because the round before has left its own choice in the slots.
        hub_->User_Weapon_Slot_1_Index = 13000;
        hub_->User_Weapon_Slot_2_Index = 10000;
        WEAPON_UI_Script* screen = Open(c.selected);
        ASSERT_NE(screen, nullptr);
        screen->Button_Up_Event("Equip_Button");
        EXPECT_TRUE(Shown(screen->Weapon_Change_Panel_OJ));
        screen->Button_Up_Event(c.control);
        EXPECT_FALSE(Shown(screen->Weapon_Change_Panel_OJ));
        EXPECT_EQ(hub_->User_Weapon_Slot_1_Index, c.slot1);
        EXPECT_EQ(hub_->User_Weapon_Slot_2_Index, c.slot2);
        // The choice is saved on the press itself, without waiting for the screen to close.
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int("User_Weapon_Slot_1_Index"), c.slot1);
        EXPECT_TRUE(Shown(screen->Weapon_List_Item.at(c.slot1).Get()->Slot_1_Equip_Img));
        screen->Button_Up_Event("Back_Button");
        phone_.Step();
    }
}

TEST_F(WeaponScreen, SaleThatExpiresEndsWithinAFrame) {
    Card(12100).DC_Date = From_Now(2);
    hub_->Weapon_Trial_Index = 12100;
    hub_->Weapon_Trial_State = 1;
    WEAPON_UI_Script* screen = Open(12100);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->Gold_Price_Text), "875");
    // The date is moved into the past under the open screen, so the next frame has to notice the
    // expiry by itself, with no press and no reopening.
    Card(12100).DC_Date = From_Now(-1);
    phone_.Step();
    EXPECT_EQ(Card(12100).DC_Date, 0);
    EXPECT_EQ(hub_->Weapon_Trial_State, 2);
    EXPECT_FALSE(Shown(screen->DisCount_Set_OJ));
    EXPECT_EQ(Text(screen->Gold_Price_Text), "1,250");
}

TEST_F(WeaponScreen, UnlockCaptionsOfLockedWeapons) {
    // Two areas are saved as 1, which is where the 2 in the "(2/3)" caption of 13100 comes from.
    SAVE_Script::SaveData(Link_Script::Area_Key(1), 1);
    SAVE_Script::SaveData(Link_Script::Area_Key(2), 1);
    WEAPON_UI_Script* screen = Open(18001);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->Unlock_Text), "");
    EXPECT_FALSE(Shown(screen->Weapon_Level_Icon_Set_OJ));
    screen->Button_Up_Event("18002");
    EXPECT_TRUE(Shown(screen->InApp_Buy_Button_OJ));
    // 18002 has a gold price of 900 in the table, yet the screen offers the in-app button in place
    // of the gold one.
    EXPECT_FALSE(Shown(screen->Buy_Gold_Button_OJ));
    // The flame-thrower shows the special package's condition, which has no progress.
    EXPECT_EQ(Text(screen->Unlock_Text).find('('), std::string::npos);
    // More than the 900 in the table, so unchanged gold means the press was refused and not that
    // gold was short. The press is sent by name although the button is hidden.
    hub_->User_Gold = 5000;
    screen->Button_Up_Event("Buy_Gold_Button");
    EXPECT_EQ(hub_->User_Gold, 5000);
    screen->Button_Up_Event("13100");
    EXPECT_NE(Text(screen->Unlock_Text).find("(2/3)"), std::string::npos);
    screen->Button_Up_Event("13000");
    EXPECT_EQ(Text(screen->Unlock_Text), "");
    EXPECT_TRUE(Shown(screen->Weapon_Level_Icon_Set_OJ));
}

TEST_F(WeaponScreen, StarsAppearOneEveryStepUpToTheLevel) {
    Card(13000).Level = 3;
    WEAPON_UI_Script* screen = Open(13000);
    ASSERT_NE(screen, nullptr);
    // Stars come up over time, so the test runs well past the last one. At level 3, stars 0 to 2
    // are lit, the rest stay dark, and the state returns to -1 when done.
    for (int n = 0; n < 40; ++n) phone_.Step();
    for (int n = 0; n < WEAPON_UI_Script::Star_Count; ++n)
        EXPECT_EQ(Shown(screen->Weapon_Level_Icon[n]), n < 3) << n;
    EXPECT_EQ(screen->Star_Icon_Ani_State, -1);
}

TEST_F(WeaponScreen, BackKeyClosesThePanelThenTheScreen) {
    WEAPON_UI_Script* screen = Open(13000);
    ASSERT_NE(screen, nullptr);
    screen->Button_Up_Event("Equip_Button");
    // A queued tap is read by the next step, so each Escape needs its own. The first is used up by
    // the slot panel and leaves the menu in WEAPON.
    phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step();
    EXPECT_FALSE(Shown(screen->Weapon_Change_Panel_OJ));
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::WEAPON);
    phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step();
    // The panel is switched off rather than destroyed, which is why the screen pointer can still
    // be read here.
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_FALSE(Shown(menu_->Weapon_3D_OJ_Class.at(13000).Weapon_OJ));
    EXPECT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU, 5));
}

}  // namespace
