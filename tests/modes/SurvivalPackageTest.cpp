// The two survival weapon packages bought for real money: the price label with the
// store's price list empty and filled, purchases through the store stand-in (the
// goods, the first-purchase package, failure), and the back key while busy.

#include <gtest/gtest.h>

#include <string>

#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "modes/SURVIVAL_PACKAGE_UI_Script.h"
#include "platform/analytics/Analytics.h"
#include "platform/store/Store.h"
#include "services/FIREBASE_SDK_Script.h"
#include "services/IN_APP_PURCHASE_Script.h"
#include "services/ServicePhone.h"

namespace {

using engine::GameObject;
using KIND = SURVIVAL_PACKAGE_UI_TYPE;

// Opens the package panel directly from its prefab on a launched phone, without the lobby, and
// follows a purchase through its effects: card, gold, note, analytics event and the closing
// callback.
class SurvivalPackage : public services_test::ServicePhoneTest {
  protected:
    void SetUp() override {
        hub_ = phone_.Launch();
        FIREBASE_SDK_Script::i()->Firebase_Available_Check = true;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; callers assert
    // on the result. Each closing adds one to closed_.
    SURVIVAL_PACKAGE_UI_Script* Open(KIND kind) {
        GameObject* go = hub_->Prefab_Load("4_New_Survival_Prefab/", "Survival_Package_UI_Panel");
        EXPECT_NE(go, nullptr);
        auto* panel = go ? go->GetComponent<SURVIVAL_PACKAGE_UI_Script>() : nullptr;
        if (panel) panel->UI_Init(kind, [this] { ++closed_; });
        return panel;
    }
    // Gives "" while the result panel is hidden, so a test can state "no note" as a plain
    // comparison.
    static std::string Note(SURVIVAL_PACKAGE_UI_Script* panel) {
        GameObject* note = panel->Complete_Panel_OJ.Get();
        return note && note->activeSelf() ? panel->Complete_Note_Text.Get()->text() : "";
    }
    static bool Shown(const engine::Ref<GameObject>& go) { return go.Get() && go.Get()->activeSelf(); }
    // Counts the recorded events with exactly this name, so both a lost and a doubled event are
    // noticed.
    static int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : platform::Analytics::Current().Events()) n += e["event"] == name;
        return n;
    }
    // Reads with at, so asking for an absent weapon does not create a blank card as [] would.
    static const INVENTORY_Script::SURVIVAL_WEAPON_CARD_CLASS& Card(int index) {
        return INVENTORY_Script::S.at(index);
    }
    Link_Script* hub_ = nullptr;
    int closed_ = 0;
};

TEST_F(SurvivalPackage, PriceShowsTheStoresTextOnlyWhenItsListHoldsIt) {
    auto& prices = IN_APP_PURCHASE_Script::i()->Product_Price;
    // The cases index slots 13 and 14 of this list, so its size is asserted before they are read.
    ASSERT_EQ(prices.size(), 19u);
    // A copy is needed: prices refers to the live list, which each case overwrites.
    const std::vector<std::string> filled = prices;
    // The player's package reads slot 13, the companion's slot 14. A list of two entries is not
    // empty but does not reach slot 14, so the label falls back to "BUY"; so it does in the editor
    // even with a full list.
    struct Case {
        DEFINE_DEVICE device;
        std::vector<std::string> list;
        KIND kind;
        std::string shown;
    } cases[] = {
        {DEFINE_DEVICE::DEVICE, filled, KIND::PLAYER_WEAPON, " " + filled[13]},
        {DEFINE_DEVICE::DEVICE, filled, KIND::AI_WEAPON, " " + filled[14]},
        {DEFINE_DEVICE::DEVICE, {}, KIND::PLAYER_WEAPON, "BUY"},  // the store has not answered yet
        {DEFINE_DEVICE::DEVICE, {"a", "b"}, KIND::AI_WEAPON, "BUY"},
        {DEFINE_DEVICE::EDITOR, filled, KIND::AI_WEAPON, "BUY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + " " + std::to_string(c.list.size()));
        // Device and list must be set before Open, as the label is checked right after it with no
        // step between.
        DEFINE_Script::Define_DEVICE = c.device;
        prices = c.list;
        SURVIVAL_PACKAGE_UI_Script* panel = Open(c.kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Price_Text.Get()->text(), c.shown);
        EXPECT_EQ(Shown(panel->Player_Weapon_UI), c.kind == KIND::PLAYER_WEAPON);
        EXPECT_EQ(Shown(panel->AI_Weapon_UI), c.kind == KIND::AI_WEAPON);
        EXPECT_FALSE(Shown(panel->Complete_Panel_OJ));
        EXPECT_FALSE(Shown(panel->Retraction_Only_Korea_OJ));
        panel->Button_Up_Event("Exit_Button");
        phone_.Step();
    }
    // One callback for each of the five cases.
    EXPECT_EQ(closed_, 5);
}

TEST_F(SurvivalPackage, WithoutAPriceListTheBuyOpensTheReconnectNoticeOnly) {
    IN_APP_PURCHASE_Script::i()->Product_Price.clear();
    SURVIVAL_PACKAGE_UI_Script* panel = Open(KIND::PLAYER_WEAPON);
    ASSERT_NE(panel, nullptr);
    const int gold = hub_->User_Gold;
    panel->Button_Up_Event("Weapon_Buy_Button");
    EXPECT_NE(GameObject::Find("Networkerror_Popup_Panel"), nullptr);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    // Time passes so that a purchase started by mistake would have finished and shown up in the
    // checks below.
    phone_.Seconds(1);
    EXPECT_EQ(Card(1003).Lock_State, 0);
    EXPECT_EQ(hub_->User_Gold, gold);
    EXPECT_EQ(Note(panel), "");
}

TEST_F(SurvivalPackage, EachKindGrantsItsWeaponAndGoldThenTheFirstPackageOnce) {
    // The order matters: the first purchase uses up the first-purchase package, so only the
    // player's case expects it and the companion's case must come second.
    struct Case {
        KIND kind;
        int weapon;
        int text;
        bool first;
    } cases[] = {{KIND::PLAYER_WEAPON, 1003, 1000001, true}, {KIND::AI_WEAPON, 2002, 1000002, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        ASSERT_EQ(hub_->First_InApp_Check_Load() == 0, c.first);
        SURVIVAL_PACKAGE_UI_Script* panel = Open(c.kind);
        ASSERT_NE(panel, nullptr);
        const int gold = hub_->User_Gold;
        panel->Button_Up_Event("Weapon_Buy_Button");
        EXPECT_TRUE(hub_->Loading_Rotate_Check());
        // The back key waits while the purchase runs.
        engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
        // This second covers both the queued back key and the purchase. The panel must still be
        // there afterwards, or the result could not be shown.
        phone_.Seconds(1);
        ASSERT_NE(GameObject::Find("Survival_Package_UI_Panel"), nullptr);
        EXPECT_FALSE(hub_->Loading_Rotate_Check());
        EXPECT_EQ(Card(c.weapon).Lock_State, 2);
        // The bought weapon is also equipped, in the main slot for the player and the sub slot for
        // the companion.
        const int equipped = c.kind == KIND::PLAYER_WEAPON ? hub_->New_Survival_Main_Weapon_Index
                                                           : hub_->New_Survival_Sub_Weapon_Index;
        EXPECT_EQ(equipped, c.weapon);
        // A lower bound, which leaves room for anything the first-purchase package adds to the
        // 2000 gold.
        EXPECT_GE(hub_->User_Gold, gold + 2000);
        EXPECT_EQ(Note(panel), hub_->Text_Data(c.text) + " " + hub_->Text_Data(71));
        EXPECT_EQ(panel->Package_UI_Panel_Complete_Check, c.first);
        EXPECT_EQ(Events("NS_Weapon_Cash_Buy_S" + std::to_string(c.weapon)), 1);
        EXPECT_EQ(IN_APP_PURCHASE_Script::i()->InApp_Buy_State, INAPP_BUY_STATE::IDLE);
        const int before = closed_;
        panel->Button_Up_Event("Complete_OK_Button");
        // The callback runs within the press, while the panel itself is gone only after a step.
        EXPECT_EQ(closed_, before + 1);
        phone_.Step();
        EXPECT_EQ(GameObject::Find("Survival_Package_UI_Panel"), nullptr);
    }
}

TEST_F(SurvivalPackage, AFailedPurchaseShowsItsNoteAndGrantsNothing) {
    // Scripts the outcome of the next purchase; it has to be in place before the buy button is
    // pressed.
    platform::Store::Current().script().purchases = {platform::StoreScript::Purchase::Fail};
    SURVIVAL_PACKAGE_UI_Script* panel = Open(KIND::AI_WEAPON);
    ASSERT_NE(panel, nullptr);
    const int gold = hub_->User_Gold;
    panel->Button_Up_Event("Weapon_Buy_Button");
    phone_.Seconds(1);
    // Failure uses the same result panel as success, with text 72 alone instead of the package
    // name and text 71.
    EXPECT_EQ(Note(panel), hub_->Text_Data(72));
    EXPECT_EQ(Card(2002).Lock_State, 0);
    EXPECT_EQ(hub_->User_Gold, gold);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    EXPECT_FALSE(panel->Package_UI_Panel_Complete_Check);
    // Idle again, the back key closes the panel with its callback.
    engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step(2);
    EXPECT_EQ(GameObject::Find("Survival_Package_UI_Panel"), nullptr);
    EXPECT_EQ(closed_, 1);
}

TEST_F(SurvivalPackage, TheRefundButtonIsForTheKoreanSlotOnly) {
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        // The language is set before the panel opens, and each round opens a new one, so the
        // button's state belongs to that language.
        hub_->Option_Language = language;
        SURVIVAL_PACKAGE_UI_Script* panel = Open(KIND::PLAYER_WEAPON);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Shown(panel->Retraction_Only_Korea_OJ), language == 1);
        panel->Button_Up_Event("Exit_Button");
        phone_.Step();
    }
}

}  // namespace
