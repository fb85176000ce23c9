/*
 * Drives the currency shop through its button events on a simulated phone and checks gold, coin,
 * notes and flags on the hub. A store purchase is answered as the phone's clock moves, so those
 * tests press, advance a second and then read the result. Coin purchases and the editor's
 * offerwall settle within the press itself and are checked at once. Hub state such as gold, advert
 * count and device kind is set before the shop is opened or pressed, and several loops close and
 * reopen the shop between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "frontend/AD_FREE_GOLD_WATCH_Panel_Script.h"
#include "frontend/SHOP_UI_Script.h"
#include "frontend/TAPJOY_REWORD_UI_Script.h"
#include "platform/store/Store.h"
#include "services/AD_MAX_Script.h"
#include "services/IN_APP_PURCHASE_Script.h"
#include "services/ServicePhone.h"
#include "services/Tapjoy_Script.h"

namespace {

// Gold rows 50000 + j (main + bonus) and coin rows 51000 + i (amount, gold price).
constexpr const char* kShopTable = R"([
    [50000, "GOLD", 300, 0, "KRW", 1200], [50001, "GOLD", 1000, 100, "KRW", 3900],
    [50002, "GOLD", 2000, 300, "KRW", 7500], [50003, "GOLD", 3500, 700, "KRW", 12000],
    [50004, "GOLD", 6000, 1500, "KRW", 19000], [50005, "GOLD", 12000, 4000, "KRW", 37000],
    [50006, "GOLD", 25000, 10000, "KRW", 75000],
    [51000, "COIN", 10000, 0, "GOLD", 100], [51001, "COIN", 30000, 3000, "GOLD", 300],
    [51002, "COIN", 50000, 7500, "GOLD", 500], [51003, "COIN", 100000, 20000, "GOLD", 1000],
    [51004, "COIN", 300000, 75000, "GOLD", 3000], [51005, "COIN", 500000, 150000, "GOLD", 5000]
])";
// Each entry is the main amount plus the bonus of the gold row at the same index, for example 6000
// + 1500 = 7500 at index 4, so it must change together with the table.
constexpr int kGoldPack[] = {300, 1100, 2300, 4200, 7500, 16000, 35000};

class ShopTest : public services_test::ServicePhoneTest {
  protected:
    void SetUp() override {
        hub_ = phone_.Launch();
        ASSERT_TRUE(ALLDATA::Table_Json_Load("shop", kShopTable));
    }
    static engine::GameObject* Panel(const char* name) {
        engine::Transform* found = engine::GameObject::Find("Canvas")->transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    }
    // Returns null when the panel or its script is missing, so callers assert the pointer before
    // pressing anything. The callback is handed on to the hub and is expected to run when the shop
    // closes.
    SHOP_UI_Script* Open(SHOP_TYPE type, Delegate_Void exit = nullptr) {
        hub_->Shop_UI_Panel_View(type, std::move(exit));
        engine::GameObject* go = Panel("Shop_UI_Panel");
        return go ? go->GetComponent<SHOP_UI_Script>() : nullptr;
    }
    // Gives an empty string both for a missing note panel and for a hidden one, so comparing with
    // "" means that no note is on screen. The label is read only while the panel is active,
    // because a hidden panel may still hold its last text.
    static std::string Note(SHOP_UI_Script* shop) {
        engine::GameObject* note = shop->Complete_Panel_OJ.Get();
        if (!note || !note->activeSelf()) return "";
        return shop->Complete_Note_Text.Get()->text();
    }
    static std::string Text(const engine::Ref<engine::Text>& label) { return label.Get()->text(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) {
        return go.Get() && go.Get()->activeSelf();
    }
    bool Busy() { return hub_->Loading_Rotate_Check(); }
    // Sets the first-purchase mark beforehand. Without it the first gold purchase would also raise
    // Package_UI_Panel_Complete_Check, and tests about plain purchases would meet that extra step.
    void Already_Bought() {
        hub_->First_InApp_Check_Save();
        ASSERT_NE(hub_->First_InApp_Check_Load(), 0);
    }
    // Builds the expected note from the hub's own text rows and number format. Gold purchases pass
    // row 14 and coin purchases row 13.
    std::string Received(int text, int amount) {
        return hub_->Text_Data(text) + " x" + hub_->String_Format(STRING_FORMAT::INTEGER_COMMA, amount) +
               " " + hub_->Text_Data(71);
    }
    Link_Script* hub_ = nullptr;
};

TEST_F(ShopTest, EachGoldRowGrantsItsPackOnceAndTheTopRowsRemoveAdverts) {
    Already_Bought();
    SHOP_UI_Script* shop = Open(SHOP_TYPE::GOLD);
    ASSERT_NE(shop, nullptr);
    for (int j = 0; j < 7; ++j) {
        SCOPED_TRACE(j);
        // Cleared on each pass because rows 4 to 6 set it: without the reset, rows 5 and 6 would
        // pass on what row 4 had left behind.
        hub_->RemoveAdCheck = 0;
        const int gold = hub_->User_Gold;
        shop->Button_Up_Event("Gold_Buy_Button_" + std::to_string(j));
        EXPECT_TRUE(Busy());
        phone_.Seconds(1);
        EXPECT_EQ(hub_->User_Gold, gold + kGoldPack[j]);
        EXPECT_EQ(hub_->CheckAdRemove(), j >= 4);
        EXPECT_EQ(Note(shop), Received(14, kGoldPack[j]));
        EXPECT_FALSE(Busy());
        EXPECT_EQ(IN_APP_PURCHASE_Script::i()->InApp_Buy_State, INAPP_BUY_STATE::IDLE);
        EXPECT_FALSE(shop->Package_UI_Panel_Complete_Check);
        shop->Button_Up_Event("Complete_OK_Button");
        EXPECT_EQ(Note(shop), "");
        // A further second gives a repeated store answer time to arrive, so a pack paid twice
        // would show up in the gold below.
        phone_.Seconds(1);
        EXPECT_EQ(hub_->User_Gold, gold + kGoldPack[j]) << "granted a second time";
    }
}

TEST_F(ShopTest, TheFirstPurchaseBringsThePackageOnceAndItsCompletedPanelAfterTheNote) {
    SHOP_UI_Script* shop = Open(SHOP_TYPE::GOLD);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(hub_->First_InApp_Check_Load(), 0);
    shop->Button_Up_Event("Gold_Buy_Button_0");
    phone_.Seconds(1);
    EXPECT_NE(hub_->First_InApp_Check_Load(), 0);
    EXPECT_TRUE(shop->Package_UI_Panel_Complete_Check);
    shop->Button_Up_Event("Complete_OK_Button");
    // The flag holds while the note is open and is used up by the note's OK. The second purchase
    // below must leave it down, since the first-purchase mark is no longer zero.
    EXPECT_FALSE(shop->Package_UI_Panel_Complete_Check);
    shop->Button_Up_Event("Gold_Buy_Button_1");
    phone_.Seconds(1);
    EXPECT_FALSE(shop->Package_UI_Panel_Complete_Check);
}

// The busy indicator stands in front of the shop while the store answers: a tab
// switch or a second buy press in between changes nothing about the goods.
TEST_F(ShopTest, PressesWhileAPurchaseIsWatchedChangeNothing) {
    Already_Bought();
    SHOP_UI_Script* shop = Open(SHOP_TYPE::GOLD);
    ASSERT_NE(shop, nullptr);
    const int gold = hub_->User_Gold;
    shop->Button_Up_Event("Gold_Buy_Button_1");
    // Each press would leave a trace if it got through: the coin tab would change Shop_Type, row 5
    // would add 16,000 gold and remove adverts, and Back would close the panel.
    for (const char* press : {"Coin_Slot_Button", "Gold_Buy_Button_5", "Back_Button"})
        shop->Button_Up_Event(press);
    EXPECT_EQ(shop->Shop_Type, SHOP_TYPE::GOLD);
    phone_.Seconds(1);
    ASSERT_NE(Panel("Shop_UI_Panel"), nullptr);
    EXPECT_EQ(hub_->User_Gold, gold + kGoldPack[1]);
    EXPECT_FALSE(hub_->CheckAdRemove());
    EXPECT_EQ(Note(shop), Received(14, kGoldPack[1]));
}

TEST_F(ShopTest, AFailedPurchaseShowsItsNoteGrantsNothingAndClearsTheBusyIndicator) {
    Already_Bought();
    // Scripted before the press, so that the purchase this test makes is the one that fails.
    platform::Store::Current().script().purchases = {platform::StoreScript::Purchase::Fail};
    SHOP_UI_Script* shop = Open(SHOP_TYPE::GOLD);
    ASSERT_NE(shop, nullptr);
    const int gold = hub_->User_Gold;
    shop->Button_Up_Event("Gold_Buy_Button_3");
    phone_.Seconds(1);
    EXPECT_EQ(hub_->User_Gold, gold);
    EXPECT_EQ(Note(shop), hub_->Text_Data(72));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(IN_APP_PURCHASE_Script::i()->InApp_Buy_State, INAPP_BUY_STATE::IDLE);
}

TEST_F(ShopTest, GoldPricesComeFromTheStoreOnlyWhenItCanSell) {
    struct Case {
        DEFINE_DEVICE device;
        bool online;
        bool store_price;
    };
    for (const Case& c : {Case{DEFINE_DEVICE::DEVICE, true, true}, Case{DEFINE_DEVICE::DEVICE, false, false},
                          Case{DEFINE_DEVICE::EDITOR, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.device) * 10 + c.online);
        // Device kind and connection are set before the shop opens, because the price labels are
        // read straight after opening with no further frame.
        DEFINE_Script::Define_DEVICE = c.device;
        phone_.SetOnline(c.online);
        SHOP_UI_Script* shop = Open(SHOP_TYPE::GOLD);
        ASSERT_NE(shop, nullptr);
        const auto& prices = IN_APP_PURCHASE_Script::i()->Product_Price;
        // Gold row j uses price j, so the size is asserted before indexes 0 to 6 are read.
        ASSERT_EQ(prices.size(), 19u);
        for (int j = 0; j < 7; ++j) {
            SHOP_LIST_ITEM_Script* row = shop->Gold_List_Item[j].Get();
            EXPECT_EQ(Text(row->Count_Text),
                      "x" + hub_->String_Format(STRING_FORMAT::INTEGER_COMMA, kGoldPack[j]));
            // A store price is drawn after a leading space. Offline or in the editor the label
            // falls back to BUY, while the count above comes from the table either way.
            EXPECT_EQ(Text(row->Price_Text), c.store_price ? " " + prices[j] : "BUY");
        }
        shop->Button_Up_Event("Back_Button");
        phone_.Step();
    }
}

TEST_F(ShopTest, CoinRowsAreBoughtWithGold) {
    // Row 2 is tried with exactly its price, with more than enough, and with one gold too little:
    // 500 leaves 0, 2000 leaves 1500, and 499 stays as it is.
    struct Case {
        int row;
        int gold;
        bool bought;
    };
    // Row 2: 57,500 coin for 500 gold.
    for (const Case& c : {Case{2, 500, true}, Case{2, 2000, true}, Case{2, 499, false}}) {
        SCOPED_TRACE(c.gold);
        hub_->User_Gold = c.gold;
        hub_->User_Coin = 1000;
        SHOP_UI_Script* shop = Open(SHOP_TYPE::COIN);
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(Shown(shop->Coin_List_Set_OJ));
        EXPECT_FALSE(Shown(shop->Gold_List_Set_OJ));
        EXPECT_EQ(Text(shop->Coin_List_Item[c.row].Get()->Price_Text), " 500");
        shop->Button_Up_Event("Coin_Buy_Button_" + std::to_string(c.row));
        EXPECT_EQ(hub_->User_Gold, c.bought ? c.gold - 500 : c.gold);
        EXPECT_EQ(hub_->User_Coin, c.bought ? 1000 + 57500 : 1000);
        EXPECT_EQ(Note(shop), c.bought ? Received(13, 57500) : "");
        engine::GameObject* notice = Panel("No_Gold_Coin_Popup_Panel");
        EXPECT_EQ(notice != nullptr, !c.bought);
        if (notice) {
            // Yes on the not-enough notice turns this shop to its gold tab.
            notice->GetComponent<NOTE_POPUP_Panel_Script>()->Button_Up_Event("Yes_Button");
            EXPECT_EQ(shop->Shop_Type, SHOP_TYPE::GOLD);
            EXPECT_TRUE(Shown(shop->Gold_List_Set_OJ));
        }
        shop->Button_Up_Event("Complete_OK_Button");
        shop->Button_Up_Event("Back_Button");
        phone_.Step();
    }
}

TEST_F(ShopTest, TheBackKeyClosesTheNoteFirstThenTheShopWithItsCallback) {
    Already_Bought();
    int closed = 0;
    SHOP_UI_Script* shop = Open(SHOP_TYPE::COIN, [&closed] { ++closed; });
    ASSERT_NE(shop, nullptr);
    hub_->User_Gold = 100;
    shop->Button_Up_Event("Coin_Buy_Button_0");
    ASSERT_NE(Note(shop), "");
    // Queued as a key tap instead of a button event, so frames must run before the shop can react
    // to it.
    engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step(2);
    ASSERT_NE(Panel("Shop_UI_Panel"), nullptr);
    EXPECT_EQ(Note(shop), "");
    EXPECT_EQ(closed, 0);
    engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step(2);
    EXPECT_EQ(Panel("Shop_UI_Panel"), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopTest, TheEditorOfferwallPaysItsCurrentRewardAndShowsTheNotice) {
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    // A reward of 0 is included because the notice has to open even then, showing x0 and leaving
    // the gold unchanged.
    for (int reward : {0, 40}) {
        SCOPED_TRACE(reward);
        Tapjoy_Script::i()->TapJoy_Reword = reward;
        SHOP_UI_Script* shop = Open(SHOP_TYPE::GOLD);
        ASSERT_NE(shop, nullptr);
        const int gold = hub_->User_Gold;
        shop->Button_Up_Event("AD_Tapjoy_Shop_Button");
        EXPECT_EQ(hub_->User_Gold, gold + reward);
        EXPECT_FALSE(Busy());
        engine::GameObject* notice = Panel("Tapjoy_Reward_Panel");
        ASSERT_NE(notice, nullptr);
        auto* reward_note = notice->GetComponent<TAPJOY_REWORD_UI_Script>();
        EXPECT_EQ(Text(reward_note->Reword_Num_Text), "x" + std::to_string(reward));
        EXPECT_TRUE(Shown(reward_note->Gold_Icon_Img_OJ));
        EXPECT_FALSE(Shown(reward_note->Coin_Icon_Img_OJ));
        reward_note->Button_Up_Event("OK_Button");
        shop->Button_Up_Event("Back_Button");
        phone_.Step();
        EXPECT_EQ(Panel("Tapjoy_Reward_Panel"), nullptr);
    }
}

TEST_F(ShopTest, TheFreeGoldBlockHidesAfterTheDaysFifthAdvertAndRedrawsWhenItsPanelCloses) {
    // The limit is five a day, so 4 still shows the block and 5 is the first count that hides it.
    for (int count : {0, 4, 5}) {
        SCOPED_TRACE(count);
        hub_->AD_Count = count;
        SHOP_UI_Script* shop = Open(SHOP_TYPE::GOLD);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Shown(shop->Gold_Free_UI_OJ), count < 5);
        shop->Button_Up_Event("Back_Button");
        phone_.Step();
    }
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    AD_MAX_Script::i()->Reward_Load_State = REWARD_LOAD_STATE::COMPLETE;
    // One advert is left for the day. With the editor's advert marked as loaded, the view button
    // pays within the press and takes the count from 4 to 5.
    hub_->AD_Count = 4;
    SHOP_UI_Script* shop = Open(SHOP_TYPE::GOLD);
    ASSERT_NE(shop, nullptr);
    shop->Button_Up_Event("Gold_Free_Button");
    engine::GameObject* panel = Panel("AD_Free_Gold_Watch_Panel");
    ASSERT_NE(panel, nullptr);
    auto* free_gold = panel->GetComponent<AD_FREE_GOLD_WATCH_Panel_Script>();
    free_gold->Button_Up_Event("AD_View_Button");
    free_gold->Button_Up_Event("Reward_Panel_OK_Button");
    // The same shop stayed open throughout, so hiding the block depends on the redraw made when
    // the advert panel closes, not on a fresh opening.
    EXPECT_FALSE(Shown(shop->Gold_Free_UI_OJ));
}

}  // namespace
