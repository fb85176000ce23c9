/*
 * Tests the panels that sell for money: the special shop, the two special-weapon offers, the
 * advert-removal popup and the package that comes with a first purchase. A test opens a panel
 * through the hub, presses controls by name with Button_Up_Event, advances the phone's time until
 * the scripted store has answered, and then checks goods, note, busy indicator and purchase count.
 * One fixture holds the shared helpers, a parameterised one runs the same purchase rules over
 * three panels, and a last one opens the offers from the main menu. The first purchase adds goods
 * and a panel of its own, so tests that count exact grants mark it as already made beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FrontendPhone.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "frontend/PACKAGE_UI_Script.h"
#include "frontend/SPECIAL_SHOP_UI_Script.h"
#include "frontend/SPECIAL_WEAPON_UI_Script.h"
#include "platform/store/Store.h"
#include "services/IN_APP_PURCHASE_Script.h"
#include "services/ServicePhone.h"

namespace {

// The first two ids are looked up through Owned and the last two through Survival_Owned, so a case
// must list them in the matching vector.
constexpr int kSpecial = 18000, kFlame = 18002, kPlayer = 1003, kCompanion = 2002;

// Launches the phone for each test and supplies the lookups for panels, notes and ownership that
// the tests below share.
class SpecialOffersTest : public services_test::ServicePhoneTest {
  protected:
    void SetUp() override { hub_ = phone_.Launch(); }

    // Gives null when the canvas holds no such panel, which is how the tests recognise a closed
    // one. The check belongs after a Step, since a closed panel may still be found until the frame
    // has run.
    static engine::GameObject* Panel(const char* name) {
        engine::Transform* found = engine::GameObject::Find("Canvas")->transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    }
    // Reads the object's own switch only, whatever the state of its parents.
    static bool Shown(const engine::Ref<engine::GameObject>& go) {
        return go.Get() && go.Get()->activeSelf();
    }
    // A hidden note reads as empty, so one comparison checks both that the note is open and what
    // it says.
    static std::string Note(const engine::Ref<engine::GameObject>& note,
                            const engine::Ref<engine::Text>& text) {
        return Shown(note) ? text.Get()->text() : "";
    }
    // Any state other than LOCK counts as owned.
    static bool Owned(int weapon) {
        return INVENTORY_Script::W.at(weapon).Lock_State != static_cast<int>(LOCK_STATE::LOCK);
    }
    static bool Survival_Owned(int weapon) {
        return INVENTORY_Script::S.at(weapon).Lock_State != static_cast<int>(LOCK_STATE::LOCK);
    }
    // Resets only the four goods named above. Others that a purchase may grant, such as 12100 or
    // 15100, keep their state.
    static void Lock_All() {
        for (int w : {kSpecial, kFlame}) INVENTORY_Script::W.at(w).Lock_State = 0;
        for (int s : {kPlayer, kCompanion}) INVENTORY_Script::S.at(s).Lock_State = 0;
    }
    // Saves the first-purchase mark, which keeps the package's goods and its panel out of the
    // test's totals.
    void Already_Bought() { hub_->First_InApp_Check_Save(); }
    bool Busy() { return hub_->Loading_Rotate_Check(); }
    // A success note is the name text of the goods, a space and text 71. A failure note is text 72
    // alone.
    std::string Received(int text) { return hub_->Text_Data(text) + " " + hub_->Text_Data(71); }
    // The completed first-purchase package panel in front, if any.
    PACKAGE_UI_Script* Completed_Package_Panel() {
        // Also null when the package panel is open in its plain form, so a test can tell the two
        // forms apart.
        engine::GameObject* go = Panel("Package_UI_Panel");
        auto* panel = go ? go->GetComponent<PACKAGE_UI_Script>() : nullptr;
        return panel && Shown(panel->Complete_Panel_OJ) ? panel : nullptr;
    }

    Link_Script* hub_ = nullptr;
};

// ---- Special shop ----------------------------------------------------------------------------

TEST_F(SpecialOffersTest, EverySpecialShopRowGrantsItsGoodsOnceAndMarksThemSoldOut) {
    Already_Bought();
    struct Case {
        int row;
        std::vector<int> weapons, survival;
    };
    // Row 2 is rows 0 and 1 together, row 5 is rows 3 and 4, and row 6 holds all four goods.
    const Case cases[] = {{0, {kSpecial}, {}},
                          {1, {kFlame}, {}},
                          {2, {kSpecial, kFlame}, {}},
                          {3, {}, {kPlayer}},
                          {4, {}, {kCompanion}},
                          {5, {}, {kPlayer, kCompanion}},
                          {6, {kSpecial, kFlame}, {kPlayer, kCompanion}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The previous case has left its goods in the inventory, and a row whose goods are owned
        // starts no purchase, so everything is locked again.
        Lock_All();
        hub_->User_Gold = 100;
        SPECIAL_SHOP_UI_Script* shop = hub_->Special_Weapon_UI_Panel(nullptr);
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->Weapon_Package_List_Item.size(), 7u);
        // The store's count keeps growing across the cases, so only the difference is compared.
        const int started = platform::Store::Current().purchasesStarted();
        shop->Button_Up_Event(std::to_string(c.row));
        // The press only starts the purchase. The indicator must be up before any time passes, and
        // the grant comes with the store's answer during the next second.
        EXPECT_TRUE(Busy());
        phone_.Seconds(1);
        EXPECT_EQ(platform::Store::Current().purchasesStarted(), started + 1);
        const size_t goods = c.weapons.size() + c.survival.size();
        // Each item in a row brings 2000 gold: row 0 ends at 2100, row 6 with four goods at 8100.
        EXPECT_EQ(hub_->User_Gold, 100 + 2000 * static_cast<int>(goods));
        // All four goods are checked, not just those sold, so a row that unlocks a neighbour's
        // item fails.
        for (int w : {kSpecial, kFlame})
            EXPECT_EQ(Owned(w), std::ranges::find(c.weapons, w) != c.weapons.end()) << w;
        for (int s : {kPlayer, kCompanion})
            EXPECT_EQ(Survival_Owned(s), std::ranges::find(c.survival, s) != c.survival.end()) << s;
        EXPECT_EQ(Note(shop->Complete_Panel_OJ, shop->Complete_Note_Text), Received(500022));
        EXPECT_FALSE(Busy());
        EXPECT_EQ(IN_APP_PURCHASE_Script::i()->InApp_Buy_State, INAPP_BUY_STATE::IDLE);
        shop->Button_Up_Event("Complete_OK_Button");
        EXPECT_FALSE(Shown(shop->Complete_Panel_OJ));
        EXPECT_NE(Panel("SPECIAL_SHOP_UI_Panel"), nullptr) << "the shop stays open after the note";
        EXPECT_TRUE(shop->Weapon_Package_List_Item.at(c.row).Get()->Sold_Out());
        // Another second runs after the note is closed, to catch a grant that arrives twice.
        phone_.Seconds(1);
        EXPECT_EQ(hub_->User_Gold, 100 + 2000 * static_cast<int>(goods)) << "granted a second time";
        // The step after the exit lets the panel go before the next case opens its own shop.
        shop->Button_Up_Event("Exit_Button");
        phone_.Step();
    }
}

TEST_F(SpecialOffersTest, SoldOutRowsFollowOwnershipAndStartNothing) {
    Already_Bought();
    struct Case {
        std::vector<int> weapons, survival;
        std::vector<bool> sold;
    };
    // A row is sold out only when everything in it is owned. With kSpecial and kCompanion owned,
    // rows 0 and 4 are sold out, while rows 2, 5 and 6 still hold something new and stay on sale.
    const Case cases[] = {
        {{}, {}, {false, false, false, false, false, false, false}},
        {{kSpecial, kFlame}, {}, {true, true, true, false, false, false, false}},
        {{kSpecial}, {kCompanion}, {true, false, false, false, true, false, false}},
        {{}, {kPlayer, kCompanion}, {false, false, false, true, true, true, false}},
        {{kSpecial, kFlame}, {kPlayer, kCompanion}, {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        // The trace shows the number of weapons as tens and of survival goods as units: one of
        // each reads 11.
        SCOPED_TRACE(c.weapons.size() * 10 + c.survival.size());
        Lock_All();
        for (int w : c.weapons) INVENTORY_Script::W.at(w).Lock_State = 2;
        for (int s : c.survival) INVENTORY_Script::S.at(s).Lock_State = 2;
        SPECIAL_SHOP_UI_Script* shop = hub_->Special_Weapon_UI_Panel(nullptr);
        ASSERT_NE(shop, nullptr);
        const int gold = hub_->User_Gold;
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(shop->Weapon_Package_List_Item.at(k).Get()->Sold_Out(), c.sold[k]);
            // Rows still on sale are not pressed, because that would start a real purchase and
            // change the gold compared below.
            if (!c.sold[k]) continue;
            shop->Button_Up_Event(std::to_string(k));
            EXPECT_FALSE(Busy());
            // A press on a sold-out row still selects it; it only starts no purchase.
            EXPECT_EQ(shop->Now_Select_Index, k);
        }
        phone_.Seconds(1);
        EXPECT_EQ(hub_->User_Gold, gold);
        shop->Button_Up_Event("Exit_Button");
        phone_.Step();
    }
}

TEST_F(SpecialOffersTest, RowsAreNamedByNumberReportToTheShopAndScrollToTheRowBought) {
    Already_Bought();
    SPECIAL_SHOP_UI_Script* shop = hub_->Special_Weapon_UI_Panel(nullptr);
    ASSERT_NE(shop, nullptr);
    for (int k = 0; k < 7; ++k) {
        // The row's number serves as both its Index and the name its button sends, and the button
        // reports to the shop object. That is why pressing "5" on the shop equals pressing row 5.
        SPECIAL_SHOP_ITEM_Script* row = shop->Weapon_Package_List_Item.at(k).Get();
        EXPECT_EQ(row->Index, k);
        EXPECT_EQ(row->Button_Event_Script.Get()->Transform_Name, std::to_string(k));
        EXPECT_EQ(row->Button_Event_Script.Get()->Panel_Transform.Get(), &shop->gameObject());
    }
    shop->Button_Up_Event("5");
    phone_.Seconds(2);
    shop->Button_Up_Event("Complete_OK_Button");
    phone_.Seconds(2);
    const engine::GridLayoutGroup* grid = shop->List_Grid.Get();
    // Buying row 5 moves the list by three columns, leftwards and so negative. With cells 400 wide
    // and a spacing of 20, for instance, the target would be -1260.
    const float target = -(grid->cellSize().x + grid->spacing().x) * 3;
    EXPECT_NEAR(shop->List_Content.Get()->transform().localPosition().x, target, 1.0f);
    // The flag stays set after the list has arrived, so the list keeps being held at its target
    // until the player scrolls.
    EXPECT_TRUE(shop->ScrillList_Move_Check);

    // A hand scroll ends the easing for good.
    shop->List_Scroll.Get()->set_velocity({50, 0});
    phone_.Step();
    EXPECT_FALSE(shop->ScrillList_Move_Check);
}

// ---- Special-weapon offers ---------------------------------------------------------------------

TEST_F(SpecialOffersTest, EachSpecialWeaponOfferSellsItsProductAndReturnsThroughItsCallback) {
    Already_Bought();
    using Opener = SPECIAL_WEAPON_UI_Script* (*)(Link_Script&, Delegate_Void);
    // Opener is a plain function pointer, so the lambdas below cannot capture anything and take
    // the hub as an argument.
    struct Case {
        Opener open;
        const char* templ;
        int product, weapon;
    };
    for (const Case& c :
         {Case{[](Link_Script&h, Delegate_Void cb) { return h.Special_Weapon_1_UI_Panel(std::move(cb)); },
               "SPECIAL_WEAPON_1_UI_Panel", 11, kSpecial},
          Case{[](Link_Script&h, Delegate_Void cb) { return h.Special_Weapon_2_UI_Panel(std::move(cb)); },
               "SPECIAL_WEAPON_2_UI_Panel", 15, kFlame}}) {
        SCOPED_TRACE(c.templ);
        Lock_All();
        // Counts the callback runs over both openings of the panel. The callbacks hold it by
        // reference, so it has to live until both are closed.
        int closed = 0;
        SPECIAL_WEAPON_UI_Script* offer = c.open(*hub_, [&closed] { ++closed; });
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->Product(), c.product);
        EXPECT_EQ(offer->Price_Text.Get()->text(),
                  " " + IN_APP_PURCHASE_Script::i()->Product_Price[c.product]);
        const int gold = hub_->User_Gold;
        // These two controls must neither buy nor close the panel; the gold check below allows for
        // exactly one purchase.
        for (const char* nothing : {"Left_Button", "Right_Button"}) offer->Button_Up_Event(nothing);
        offer->Button_Up_Event("InApp_Buy_Button");
        phone_.Seconds(1);
        EXPECT_TRUE(Owned(c.weapon));
        // The two bools add up as integers, so 1 means that one weapon is owned and the other is
        // not.
        EXPECT_EQ(Owned(kSpecial) + Owned(kFlame), 1) << "only the offer's own weapon";
        EXPECT_EQ(hub_->User_Gold, gold + 2000);
        EXPECT_EQ(Note(offer->Complete_Panel_OJ, offer->Complete_Note_Text), Received(500022));
        EXPECT_FALSE(Busy());
        offer->Button_Up_Event("Complete_OK_Button");
        // The callback runs within the press itself, while the panel is looked for only after a
        // frame has passed.
        EXPECT_EQ(closed, 1);
        phone_.Step();
        EXPECT_EQ(Panel(c.templ), nullptr);
        EXPECT_EQ(Completed_Package_Panel(), nullptr);

        // Leaving without buying must call back as well, which brings the same counter to 2.
        offer = c.open(*hub_, [&closed] { ++closed; });
        offer->Button_Up_Event("Exit_Button");
        EXPECT_EQ(closed, 2);
        phone_.Step();
        EXPECT_EQ(Panel(c.templ), nullptr);
    }
}

// ---- The three buying panels, one case each ------------------------------------------------

// Opens one offer panel, presses its buy control and, for the note's OK, finds it again.
struct Offer_Case {
    // Becomes the suffix of the test name, so it must be unique and free of spaces and
    // punctuation, as gtest requires.
    const char* name;
    const char* templ;
    // The control that starts the purchase. For the shop it is a row number, and row 3 sells
    // kPlayer.
    const char* buy;
    std::function<Button_Relay_Panel*(Link_Script&)> open;
};

// The test parameter is an index into this array. All three open without a callback.
const Offer_Case kOffers[] = {
    {"SpecialShop", "SPECIAL_SHOP_UI_Panel", "3",
     [](Link_Script& hub) -> Button_Relay_Panel* { return hub.Special_Weapon_UI_Panel(nullptr); }},
    {"SpecialWeapon", "SPECIAL_WEAPON_2_UI_Panel", "InApp_Buy_Button",
     [](Link_Script& hub) -> Button_Relay_Panel* { return hub.Special_Weapon_2_UI_Panel(nullptr); }},
    {"AdvertRemoval", "AD_Remove_Popup_Panel_v4", "AD_Remove_Buy_Button",
     [](Link_Script& hub) -> Button_Relay_Panel* { return hub.AD_Remove_UI_Panel(nullptr); }},
};

// Runs each purchase rule below once per entry of kOffers, using only what the panels share: the
// relay base class and the note's place in the tree.
class EachOffer : public SpecialOffersTest, public ::testing::WithParamInterface<int> {
  protected:
    const Offer_Case& Offer() const { return kOffers[GetParam()]; }
    // Returns null without pressing anything when the panel does not open, and the caller decides
    // whether to stop.
    Button_Relay_Panel* Open_And_Buy() {
        Button_Relay_Panel* panel = Offer().open(*hub_);
        if (panel) panel->Button_Up_Event(Offer().buy);
        return panel;
    }
    // Finds the note by its path in the tree, since the panels are handled through a common base
    // here and their own note fields are out of reach. A closed panel and a hidden note both read
    // as empty.
    std::string Shown_Note() {
        engine::Transform* found = engine::GameObject::Find("Canvas")->transform().Find(Offer().templ);
        engine::Transform* note = found ? found->Find("Complete_Panel_OJ") : nullptr;
        if (!note || !note->gameObject().activeSelf()) return "";
        return note->Find("Complete_Window/Complete_Note_Text")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text();
    }
    // Destroys whichever offers are open and runs a frame so that they are gone before the next
    // one is opened.
    void Close_All() {
        for (const Offer_Case& c : kOffers)
            if (engine::GameObject* go = Panel(c.templ)) engine::Destroy(go);
        phone_.Step();
    }
};

// The range has to match the length of kOffers: a larger one would index past its end, and an
// added entry would go untested until the range grows.
INSTANTIATE_TEST_SUITE_P(Offers, EachOffer, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return kOffers[info.param].name; });

TEST_P(EachOffer, TheFirstPurchaseBringsThePackageOnceAndItsCompletedPanelAfterTheNote) {
    ASSERT_EQ(hub_->First_InApp_Check_Load(), 0);
    // Weapon 12100 is the evidence that the package was granted, so it must be locked at the
    // start.
    ASSERT_FALSE(Owned(12100));
    Button_Relay_Panel* panel = Open_And_Buy();
    ASSERT_NE(panel, nullptr);
    phone_.Seconds(1);
    EXPECT_EQ(hub_->First_InApp_Check_Load(), 100);
    EXPECT_TRUE(Owned(12100));
    // Taken after the package has been paid, so the second purchase can be shown to add no more.
    const int grenades = hub_->User_Item_Count[0];
    EXPECT_EQ(Completed_Package_Panel(), nullptr) << "the package panel waits for the note";
    // The OK on the purchase note is what brings the package panel up, so the two do not cover
    // each other.
    panel->Button_Up_Event("Complete_OK_Button");
    phone_.Step();
    PACKAGE_UI_Script* package = Completed_Package_Panel();
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Package_UI_Type, PACKAGE_UI_TYPE::PACKAGE_UI);
    package->Button_Up_Event("Complete_OK_Button");
    phone_.Step();
    EXPECT_EQ(Panel("Package_UI_Panel"), nullptr);

    // A second purchase brings no package and no panel.
    Close_All();
    // The first purchase left its goods owned or the adverts off, and the offers start nothing in
    // that state. Both are undone so that the second purchase really reaches the store.
    Lock_All();
    hub_->RemoveAdCheck = 0;
    const int started = platform::Store::Current().purchasesStarted();
    panel = Open_And_Buy();
    phone_.Seconds(1);
    EXPECT_EQ(platform::Store::Current().purchasesStarted(), started + 1);
    panel->Button_Up_Event("Complete_OK_Button");
    phone_.Step();
    EXPECT_EQ(hub_->User_Item_Count[0], grenades);
    EXPECT_EQ(Completed_Package_Panel(), nullptr);
}

TEST_P(EachOffer, AFailedPurchaseShowsTheFailureNoteGrantsNothingAndClearsTheBusyIndicator) {
    Already_Bought();
    // The outcome has to be scripted before the purchase starts. With Fail the store answers, but
    // refuses.
    platform::Store::Current().script().purchases = {platform::StoreScript::Purchase::Fail};
    const int gold = hub_->User_Gold, coin = hub_->User_Coin;
    ASSERT_NE(Open_And_Buy(), nullptr);
    EXPECT_TRUE(Busy());
    phone_.Seconds(1);
    EXPECT_FALSE(Busy());
    // The failure note is text 72 alone, without the name of any goods.
    EXPECT_EQ(Shown_Note(), hub_->Text_Data(72));
    EXPECT_EQ(hub_->User_Gold, gold);
    EXPECT_EQ(hub_->User_Coin, coin);
    EXPECT_EQ(hub_->RemoveAdCheck, 0);
    EXPECT_EQ(IN_APP_PURCHASE_Script::i()->InApp_Buy_State, INAPP_BUY_STATE::IDLE);
}

TEST_P(EachOffer, APendingPaymentGivesWayToItsNoteAndThePanelAnswersAgain) {
    Already_Bought();
    // The store gives no answer at all, so only the time limit can release the panel.
    platform::Store::Current().script().purchases = {platform::StoreScript::Purchase::Never};
    Button_Relay_Panel* panel = Open_And_Buy();
    ASSERT_NE(panel, nullptr);
    // Stops one second short of the limit, where the panel must still be busy. The two seconds
    // further down end one second past it, so the limit is tested from both sides.
    phone_.Seconds(IN_APP_PURCHASE_Driver::Pending_Note_Time - 1);
    EXPECT_TRUE(Busy());
    // An exit pressed while the indicator is up must be ignored, or the panel would be gone before
    // the purchase ends.
    panel->Button_Up_Event("Exit_Button");
    EXPECT_NE(Panel(Offer().templ), nullptr) << "closed behind the busy indicator";
    phone_.Seconds(2);
    EXPECT_FALSE(Busy());
    ASSERT_NE(Panel("InApp_Pending_Popup_Panel"), nullptr);
    // The pending notice is a panel of its own; the offer's note stays closed because nothing has
    // succeeded or failed.
    EXPECT_EQ(Shown_Note(), "");
    panel->Button_Up_Event("Exit_Button");
    phone_.Step();
    EXPECT_EQ(Panel(Offer().templ), nullptr);
}

TEST_P(EachOffer, WithoutAStorePriceListItShowsBuyAndBuyingOpensTheReconnectNotice) {
    Already_Bought();
    // Cleared before the panel opens, so its price labels are drawn without a price to show.
    IN_APP_PURCHASE_Script::i()->Product_Price.clear();
    const int started = platform::Store::Current().purchasesStarted();
    ASSERT_NE(Open_And_Buy(), nullptr);
    EXPECT_FALSE(Busy());
    EXPECT_NE(Panel("Networkerror_Popup_Panel"), nullptr);
    EXPECT_EQ(platform::Store::Current().purchasesStarted(), started);
    engine::Transform* root = engine::GameObject::Find("Canvas")->transform().Find(Offer().templ);
    std::vector<std::string> prices;
    // Collects the text of all objects called Price_Text under the panel, as the shop has several
    // rows while the other offers may have a single label.
    root->gameObject().VisitSelfAndDescendants(true, [&prices](engine::GameObject& go) {
        if (go.name() == "Price_Text") prices.push_back(go.GetComponent<engine::Text>()->text());
        return true;
    });
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(prices.empty());
    for (const std::string& price : prices) EXPECT_EQ(price, "BUY");
}

TEST_F(SpecialOffersTest, ThePackagePanelShowsItsCompletedFormOnlyWhenAskedAndClosesThroughItsCallback) {
    for (bool completed : {false, true}) {
        // Both controls close the panel in either form, and a fresh panel is opened for each of
        // the four combinations.
        for (const char* control : {"Exit_Button", "Shop_Move_Button"}) {
            SCOPED_TRACE(std::string(control) + (completed ? " completed" : ""));
            int closed = 0;
            hub_->Package_UI_Panel_View(completed, [&closed] { ++closed; });
            engine::GameObject* go = Panel("Package_UI_Panel");
            ASSERT_NE(go, nullptr);
            auto* panel = go->GetComponent<PACKAGE_UI_Script>();
            EXPECT_EQ(Shown(panel->Complete_Panel_OJ), completed);
            panel->Button_Up_Event(control);
            // The callback must have run exactly once as soon as the press returns, before any
            // frame passes.
            EXPECT_EQ(closed, 1);
            phone_.Step();
            EXPECT_EQ(Panel("Package_UI_Panel"), nullptr);
        }
    }
}

// ---- Advert removal --------------------------------------------------------------------------

TEST_F(SpecialOffersTest, AdvertRemovalIsBoughtOnceAndDoesNothingOnceAdvertsAreOff) {
    Already_Bought();
    // Starting from 500 shows that the 100000 coins are added to the balance and do not replace
    // it: the total is 100500.
    hub_->User_Coin = 500;
    PACKAGE_UI_Script* offer = hub_->AD_Remove_UI_Panel(nullptr);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Price_Text.Get()->text(), " " + IN_APP_PURCHASE_Script::i()->Product_Price[12]);
    offer->Button_Up_Event("AD_Remove_Buy_Button");
    EXPECT_TRUE(Busy());
    phone_.Seconds(1);
    // RemoveAdCheck goes from 0 to 50 when adverts are switched off.
    EXPECT_EQ(hub_->RemoveAdCheck, 50);
    EXPECT_EQ(hub_->User_Coin, 500 + 100000);
    EXPECT_TRUE(Owned(15100));
    EXPECT_EQ(Note(offer->Complete_Panel_OJ, offer->Complete_Note_Text), Received(500035));
    EXPECT_FALSE(Busy());
    offer->Button_Up_Event("Complete_OK_Button");
    phone_.Step();
    EXPECT_EQ(Panel("AD_Remove_Popup_Panel_v4"), nullptr);

    const int started = platform::Store::Current().purchasesStarted();
    // The popup can still be opened with adverts off, but its buy button must neither raise the
    // indicator nor reach the store.
    offer = hub_->AD_Remove_UI_Panel(nullptr);
    offer->Button_Up_Event("AD_Remove_Buy_Button");
    EXPECT_FALSE(Busy());
    phone_.Seconds(1);
    EXPECT_EQ(platform::Store::Current().purchasesStarted(), started);
    EXPECT_EQ(hub_->User_Coin, 500 + 100000);
}

TEST_F(SpecialOffersTest, TheRestoreButtonIsShownOnIosOnlyAndTheRefundNoteInKoreanOnly) {
    struct Case {
        DEFINE_OS os;
        int language;
        bool restore, refund;
    };
    // The restore button follows the system and the refund note follows the language, where 1
    // selects Korean.
    for (const Case& c : {Case{DEFINE_OS::IOS, 0, true, false}, Case{DEFINE_OS::ANDROID, 0, false, false},
                          Case{DEFINE_OS::ANDROID, 1, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.os) * 10 + c.language);
        // System and language are set before the panel opens, and the panel is closed after each
        // case, so the next one is built for its own settings.
        DEFINE_Script::Define_OS = c.os;
        hub_->Option_Language = c.language;
        PACKAGE_UI_Script* offer = hub_->AD_Remove_UI_Panel(nullptr);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(Shown(offer->Retore_Purchase_Button), c.restore);
        EXPECT_EQ(Shown(offer->Retraction_Only_Korea_OJ), c.refund);
        offer->Button_Up_Event("Exit_Button");
        phone_.Step();
    }
}

// A restore pays the advert-removal package only while adverts are still on:
// a second restore, with or without closing the note, pays nothing.
TEST_F(SpecialOffersTest, ARestoreGrantsAdvertRemovalOnce) {
    Already_Bought();
    DEFINE_Script::Define_OS = DEFINE_OS::IOS;
    // The restore succeeds with this setting. The next test leaves Define_DEVICE alone and gets
    // the failure note.
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    hub_->User_Coin = 0;
    PACKAGE_UI_Script* offer = hub_->AD_Remove_UI_Panel(nullptr);
    ASSERT_NE(offer, nullptr);
    offer->Button_Up_Event("Retore_Purchase_Button");
    EXPECT_TRUE(Busy());
    // One frame is enough for the restore to be answered, unlike a purchase, which is given a
    // second.
    phone_.Step();
    EXPECT_FALSE(Busy());
    EXPECT_EQ(hub_->RemoveAdCheck, 50);
    EXPECT_EQ(hub_->User_Coin, 100000);
    EXPECT_TRUE(Owned(15100));
    EXPECT_EQ(Note(offer->Complete_Panel_OJ, offer->Complete_Note_Text), Received(500035));
    EXPECT_EQ(IN_APP_PURCHASE_Script::i()->InApp_Buy_State, INAPP_BUY_STATE::IDLE);

    // Pressed again while the note is still open. RemoveAdCheck is already 50, so the coins must
    // stay at 100000 and not reach 200000.
    offer->Button_Up_Event("Retore_Purchase_Button");
    phone_.Step();
    EXPECT_FALSE(Busy());
    EXPECT_EQ(hub_->User_Coin, 100000);
    offer->Button_Up_Event("Complete_OK_Button");
    phone_.Step();

    // The same attempt from a newly opened panel, so the refusal cannot rest on anything the old
    // panel remembered.
    offer = hub_->AD_Remove_UI_Panel(nullptr);
    offer->Button_Up_Event("Retore_Purchase_Button");
    phone_.Seconds(1);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(hub_->User_Coin, 100000);
}

TEST_F(SpecialOffersTest, ARestoreOnADeviceFailsWithTheFailureNote) {
    DEFINE_Script::Define_OS = DEFINE_OS::IOS;
    hub_->User_Coin = 0;
    PACKAGE_UI_Script* offer = hub_->AD_Remove_UI_Panel(nullptr);
    offer->Button_Up_Event("Retore_Purchase_Button");
    phone_.Step();
    EXPECT_FALSE(Busy());
    // A failed restore shows the same text as a failed purchase.
    EXPECT_EQ(Note(offer->Complete_Panel_OJ, offer->Complete_Note_Text), hub_->Text_Data(72));
    EXPECT_EQ(hub_->RemoveAdCheck, 0);
    EXPECT_EQ(hub_->User_Coin, 0);
}

TEST_F(SpecialOffersTest, TheBackKeyClosesTheNoteFirstThenTheOffer) {
    Already_Bought();
    int closed = 0;
    SPECIAL_SHOP_UI_Script* shop = hub_->Special_Weapon_UI_Panel([&closed] { ++closed; });
    // Buying row 0 opens the note, which gives the back key two layers to close.
    shop->Button_Up_Event("0");
    phone_.Seconds(1);
    ASSERT_TRUE(Shown(shop->Complete_Panel_OJ));
    engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step(2);
    EXPECT_FALSE(Shown(shop->Complete_Panel_OJ));
    // The first tap closes the note only. The callback belongs to the shop and must wait for the
    // second tap.
    EXPECT_EQ(closed, 0);
    engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step(2);
    EXPECT_EQ(Panel("SPECIAL_SHOP_UI_Panel"), nullptr);
    EXPECT_EQ(closed, 1);
}

}  // namespace

// ---- From the main menu ------------------------------------------------------------------------

namespace {

// Drives the offers from a running main menu, where closing one has to refresh the screen behind
// it.
class SpecialOffersMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        menu_ = phone_.Menu_Past_Tutorials();
        hub_ = Link_Script::i();
        // Gives all weapons the UPGRADE state before the wait, so the menu settles with that
        // inventory.
        for (auto& [index, card] : INVENTORY_Script::W)
            card.Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    }
    // Read through the menu on each call, so it follows whatever screen the menu currently refers
    // to.
    MAINMENU_UI_Script* Screen() { return menu_->MainMenu_UI_Script.Get(); }
    static engine::GameObject* Panel(const char* name) {
        engine::Transform* found = engine::GameObject::Find("Canvas")->transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    }
    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

TEST_F(SpecialOffersMenu, TheMenuOffersRedrawTheBottomBarWhenTheyClose) {
    for (const char* control : {"AD_Remove_Button", "Special_Shop_Button"}) {
        SCOPED_TRACE(control);
        // Adverts are switched back on and the bar redrawn, because the previous pass ended with
        // the button hidden.
        hub_->RemoveAdCheck = 0;
        Screen()->ADRemove_Package_Button_UI_Init();
        ASSERT_TRUE(Screen()->AD_Remove_Button_OJ.Get()->activeSelf());
        Screen()->Button_Up_Event(control);
        const char* templ =
            std::string(control) == "AD_Remove_Button" ? "AD_Remove_Popup_Panel_v4" : "SPECIAL_SHOP_UI_Panel";
        engine::GameObject* offer = Panel(templ);
        ASSERT_NE(offer, nullptr);
        // Switches adverts off directly, without a purchase and without a redraw. The button can
        // then disappear only if closing the offer redraws the bar.
        hub_->RemoveAdCheck = 50;
        // Both offers are closed through their common base class, so the loop needs no knowledge
        // of the concrete panel.
        offer->GetComponent<Button_Relay_Panel>()->Button_Up_Event("Exit_Button");
        phone_.Step();
        EXPECT_EQ(Panel(templ), nullptr);
        EXPECT_FALSE(Screen()->AD_Remove_Button_OJ.Get()->activeSelf());
    }
}

TEST_F(SpecialOffersMenu, APendingFirstPurchaseNoticeOpensTheCompletedPackagePanel) {
    // The flag is read when the menu enters its main state, so the state is set back to
    // MAIN_MENU_INIT to make it enter again on the next frame.
    menu_->InApp_Consume_Package_Check = true;
    menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
    phone_.Step();
    engine::GameObject* go = Panel("Package_UI_Panel");
    ASSERT_NE(go, nullptr);
    auto* panel = go->GetComponent<PACKAGE_UI_Script>();
    EXPECT_TRUE(panel->Complete_Panel_OJ.Get()->activeSelf());
    // The flag must be used up by showing the panel, or the next entry to the menu would open it
    // again.
    EXPECT_FALSE(menu_->InApp_Consume_Package_Check);
}

}  // namespace
