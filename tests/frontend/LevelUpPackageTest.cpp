// The level-up package panel against the store stand-in: reward steps unlocked
// by level and claimed once, the four package purchases granted by product
// (whatever tab shows when the store answers), the notes, the back key and the
// hub's kept handle.

#include <gtest/gtest.h>

#include <string>

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "frontend/LEVELUP_PACKAGE_LIST_ITEM_Script.h"
#include "frontend/LEVELUP_PACKAGE_Script.h"
#include "platform/store/Store.h"
#include "services/IN_APP_PURCHASE_Script.h"
#include "services/ServicePhone.h"

namespace {

// Package 1: 50 gold at level 2, 60 at level 4, 70 at level 6; the others one step each.
constexpr const char* kPackageTables[4] = {
    R"([[300101, 2, 50], [300102, 4, 60], [300103, 6, 70]])",
    R"([[300201, 5, 150]])",
    R"([[300301, 10, 300]])",
    R"([[300401, 20, 800]])",
};
// Gold that buying a package adds at once, separate from the step rewards in the tables above.
// Both arrays are indexed by package number minus one, so package 2 reads element 1: 3600 gold and
// note text 108.
constexpr int kPackageGold[] = {1150, 3600, 6250, 13000};
constexpr int kPackageNote[] = {107, 108, 109, 120};

class LevelUpPackageTest : public services_test::ServicePhoneTest {
  protected:
    void SetUp() override {
        hub_ = phone_.Launch();
        Tables();
    }
    // Must run again after a relaunch, because the new hub starts without these tables. A failed
    // load returns before the claim blocks are built; when that happens during SetUp, gtest skips
    // the test body.
    void Tables() {
        for (int n = 0; n < 4; ++n)
            ASSERT_TRUE(ALLDATA::Table_Json_Load("package" + std::to_string(n + 1), kPackageTables[n]));
        // The claim blocks follow the tables, as at a real start-up.
        hub_->LevelUp_Package_Data_Load();
    }
    // The returned pointer is good only until the panel closes. Tests that close it and go on must
    // call Open again.
    LEVELUP_PACKAGE_Script* Open(Delegate_Void exit = nullptr) {
        return hub_->LevelUp_Package_UI_Panel_View(std::move(exit));
    }
    // Returns null when the canvas has no such panel, which is how tests check that a popup is
    // gone. The canvas itself must exist, since it is dereferenced without a check.
    static engine::GameObject* Panel(const char* name) {
        engine::Transform* found = engine::GameObject::Find("Canvas")->transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    }
    // Packages count from 1 while the list array counts from 0, and rows are keyed by the step
    // number as text. An unknown step gives null, so callers that can't be sure of the row must
    // check it first.
    static LEVELUP_PACKAGE_LIST_ITEM_Script* Row(LEVELUP_PACKAGE_Script* panel, int package, int index) {
        auto& rows = panel->Package_List_Item[package - 1];
        auto row = rows.find(std::to_string(index));
        return row == rows.end() ? nullptr : row->second.Get();
    }
    // An empty reference counts as hidden, so a false result doesn't prove that the object exists.
    // Just the object's own active flag is read, not its parents'.
    static bool Shown(const engine::Ref<engine::GameObject>& go) {
        return go.Get() && go.Get()->activeSelf();
    }
    static bool Touchable(LEVELUP_PACKAGE_LIST_ITEM_Script* row) {
        return row->Reward_Button_Img.Get()->raycastTarget();
    }
    // A hidden note panel reads as an empty string whatever text it still holds, so comparing with
    // "" checks that the note is closed.
    static std::string Note(LEVELUP_PACKAGE_Script* panel) {
        if (!Shown(panel->Buy_Note_Panel_OJ)) return "";
        return panel->Buy_Note_Panel_Text.Get()->text();
    }
    static engine::Ref<engine::GameObject> Offer(LEVELUP_PACKAGE_Script* panel, int package) {
        const engine::Ref<engine::GameObject>* offers[] = {&panel->Buy_Package_1_OJ, &panel->Buy_Package_2_OJ,
                                                           &panel->Buy_Package_3_OJ,
                                                           &panel->Buy_Package_4_OJ};
        return *offers[package - 1];
    }
    // Gives -1 when the step has no claim entry, 0 when it is unclaimed and 1 when claimed. A
    // check for 0 therefore also proves that the claim block was built from the table.
    int Claim_Flag(int package, int index) {
        const OrderedMap<int, Link_Script::LEVELUP_PACKAGE_SAVE_DATA_CLASS>* claims[] = {
            &hub_->LevelUp_Package_1_Class, &hub_->LevelUp_Package_2_Class, &hub_->LevelUp_Package_3_Class,
            &hub_->LevelUp_Package_4_Class};
        auto claim = claims[package - 1]->find(index);
        return claim == claims[package - 1]->end() ? -1 : claim->second.Get_Check;
    }
    int Bought(int package) {
        const int flags[] = {hub_->LevelUp_Package_1_Buy_Check, hub_->LevelUp_Package_2_Buy_Check,
                             hub_->LevelUp_Package_3_Buy_Check, hub_->LevelUp_Package_4_Buy_Check};
        return flags[package - 1];
    }
    // Sets the first-purchase mark ahead of the test, so that a later buy follows the ordinary
    // path. The test of the first purchase leaves this call out on purpose.
    void Already_Bought() { hub_->First_InApp_Check_Save(); }
    std::string Bought_Note(int package) {
        return hub_->Text_Data(kPackageNote[package - 1]) + " " + hub_->Text_Data(71);
    }
    bool Busy() { return hub_->Loading_Rotate_Check(); }
    // The tap is only queued, and the frame that follows delivers it. One call is therefore one
    // key press and one frame.
    void Back_Key() {
        phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        phone_.Step();
    }
    // Replaced by Relaunch. A pointer to the earlier hub must not be used after that.
    Link_Script* hub_ = nullptr;
};

TEST_F(LevelUpPackageTest, StepsUnlockByLevelAndEachPaysOnceAcrossReopeningAndRelaunch) {
    hub_->User_Level = 4;
    hub_->User_Gold = 1000;
    LEVELUP_PACKAGE_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->LevelUp_Package_Now_Type, LEVELUP_PACKAGE_TYPE::PACKAGE_1);
    struct Step {
        int index;
        bool unlocked;
        const char* count;
    };
    // Level 4 covers a step below the level, one exactly at it and one above. The "4/4" case shows
    // that reaching the required level is enough, and "4/2" shows that the count isn't capped at
    // the requirement.
    for (const Step& s : {Step{300101, true, "4/2"}, Step{300102, true, "4/4"}, Step{300103, false, "4/6"}}) {
        SCOPED_TRACE(s.index);
        LEVELUP_PACKAGE_LIST_ITEM_Script* row = Row(panel, 1, s.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->gameObject().name(), std::to_string(s.index));
        EXPECT_EQ(Touchable(row), s.unlocked);
        EXPECT_FALSE(Shown(row->Reward_Get_Img_OJ));
        EXPECT_EQ(row->Progress_Count_Text.Get()->text(), s.count);
        EXPECT_EQ(row->Levelup_Package_Note_Text.Get()->text(), hub_->Text_Data(s.index));
    }
    EXPECT_FLOAT_EQ(Row(panel, 1, 300103)->Progress_Gauge_Now_Img.Get()->fillAmount(), 4.0f / 6.0f);

    LEVELUP_PACKAGE_LIST_ITEM_Script* first = Row(panel, 1, 300101);
    // Pressed twice in a row: the first press takes gold from 1000 to 1050, and the second must
    // find the claim flag set and add nothing.
    first->Button_Up_Event("Reward_Button");
    first->Button_Up_Event("Reward_Button");
    EXPECT_EQ(hub_->User_Gold, 1050);
    EXPECT_EQ(Claim_Flag(1, 300101), 1);
    EXPECT_FALSE(Touchable(first));
    EXPECT_TRUE(Shown(first->Reward_Get_Img_OJ));
    EXPECT_EQ(panel->Gold_Num_Text.Get()->text(), "1,050");
    // A locked step pays nothing, however its claim arrives.
    panel->Reward_Button_Init(LEVELUP_PACKAGE_TYPE::PACKAGE_1, "300103");
    EXPECT_EQ(hub_->User_Gold, 1050);
    EXPECT_EQ(Claim_Flag(1, 300103), 0);

    int closed = 0;
    panel->Button_Up_Event("Back_Button");
    // The hub's handle is read after one more frame, once the closed panel has gone.
    phone_.Step();
    EXPECT_EQ(hub_->LevelUp_Package_UI_Panel_Script.Get(), nullptr);
    panel = Open([&closed] { ++closed; });
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(Row(panel, 1, 300101)->Reward_Get_Img_OJ));
    // This is a new row in a new panel, so the refusal has to come from the hub's claim flag and
    // not from anything the old row remembered.
    Row(panel, 1, 300101)->Button_Up_Event("Reward_Button");
    EXPECT_EQ(hub_->User_Gold, 1050);
    panel->Button_Up_Event("Back_Button");
    // No frame has passed since the button event, so the exit callback must run within the event
    // itself.
    EXPECT_EQ(closed, 1);

    // Gold and claims must now come from the save. Step 300102 was unlocked but never claimed, so
    // it has to come back as 0 and not as claimed along with its neighbour.
    hub_ = phone_.Relaunch();
    Tables();
    EXPECT_EQ(Claim_Flag(1, 300101), 1);
    EXPECT_EQ(Claim_Flag(1, 300102), 0);
    EXPECT_EQ(hub_->User_Gold, 1050);
}

// A step is claimable by level and claim flag alone: an unbought package's
// steps pay too, and a claim of another package than the one shown redraws nothing.
TEST_F(LevelUpPackageTest, AnUnboughtPackagesStepsAreClaimable) {
    hub_->User_Level = 30;
    hub_->User_Gold = 0;
    LEVELUP_PACKAGE_Script* panel = Open();
    panel->Button_Up_Event("Package3_Slot_Button");
    ASSERT_EQ(Bought(3), 0);
    EXPECT_TRUE(Shown(Offer(panel, 3)));
    EXPECT_TRUE(Shown(panel->Package_3_Scroll_OJ));
    EXPECT_FALSE(Shown(panel->Package_1_Scroll_OJ));
    Row(panel, 3, 300301)->Button_Up_Event("Reward_Button");
    EXPECT_EQ(hub_->User_Gold, 300);
    // Package 3 is on show while package 2's step is claimed. The 150 gold is added to the 300
    // already paid, giving 450, so the claim goes by the type passed in and not by the open tab.
    panel->Reward_Button_Init(LEVELUP_PACKAGE_TYPE::PACKAGE_2, "300201");
    EXPECT_EQ(hub_->User_Gold, 450);
    EXPECT_EQ(Claim_Flag(2, 300201), 1);
    // Package 4's step wants level 20; 30 is enough. Level 19 would not be.
    hub_->User_Level = 19;
    panel->Reward_Button_Init(LEVELUP_PACKAGE_TYPE::PACKAGE_4, "300401");
    EXPECT_EQ(hub_->User_Gold, 450);
    // None of these names matches a step of package 1: empty, with a letter in it, negative, and a
    // number the table doesn't hold. Each must be turned away without paying.
    for (const char* name : {"", "30x", "-1", "999999"})
        panel->Reward_Button_Init(LEVELUP_PACKAGE_TYPE::PACKAGE_1, name);
    // Step 300101 is unclaimed and level 19 is enough for it, so the missing package type is the
    // one thing that stops the payment.
    panel->Reward_Button_Init(LEVELUP_PACKAGE_TYPE::NONE, "300101");
    EXPECT_EQ(hub_->User_Gold, 450);
}

TEST_F(LevelUpPackageTest, EachPackageBoughtGrantsItsGoldOnceAndTheUpperThreeRemoveAdverts) {
    Already_Bought();
    LEVELUP_PACKAGE_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Cleared in each round, or the advert removal granted by package 2 would make the checks
        // for packages 3 and 4 pass without their own grant.
        hub_->RemoveAdCheck = 0;
        const int gold = hub_->User_Gold;
        panel->Button_Up_Event("Package" + std::to_string(n) + "_Slot_Button");
        EXPECT_TRUE(Shown(Offer(panel, n)));
        panel->Button_Up_Event("Package_" + std::to_string(n) + "_Buy_Button");
        EXPECT_TRUE(Busy());
        phone_.Seconds(1);
        EXPECT_EQ(hub_->User_Gold, gold + kPackageGold[n - 1]);
        EXPECT_EQ(Bought(n), 1);
        EXPECT_EQ(hub_->CheckAdRemove(), n >= 2);
        EXPECT_FALSE(Shown(Offer(panel, n)));
        EXPECT_EQ(Note(panel), Bought_Note(n));
        EXPECT_FALSE(Busy());
        EXPECT_EQ(IN_APP_PURCHASE_Script::i()->InApp_Buy_State, INAPP_BUY_STATE::IDLE);
        panel->Button_Up_Event("Buy_Note_OK_Button");
        EXPECT_EQ(Note(panel), "");
        // Leaves time for a repeated answer from the store to arrive after the note is closed. The
        // gold must still be up by one grant, for example 1150 for package 1 and not 2300.
        phone_.Seconds(1);
        EXPECT_EQ(hub_->User_Gold, gold + kPackageGold[n - 1]) << "granted a second time";
        // A bought package's offer stays hidden for good.
        panel->Button_Up_Event("Package" + std::to_string(n) + "_Slot_Button");
        EXPECT_FALSE(Shown(Offer(panel, n)));
    }
}

// The goods follow the product bought, never the tab shown when the answer arrives.
TEST_F(LevelUpPackageTest, ATabSwitchWhileAPurchaseIsPendingNeverChangesWhatIsGranted) {
    Already_Bought();
    LEVELUP_PACKAGE_Script* panel = Open();
    const int gold = hub_->User_Gold;
    panel->Button_Up_Event("Package_1_Buy_Button");
    // The busy indicator stands in front: the tab and a second buy are not taken.
    panel->Button_Up_Event("Package4_Slot_Button");
    panel->Button_Up_Event("Package_4_Buy_Button");
    EXPECT_EQ(panel->LevelUp_Package_Now_Type, LEVELUP_PACKAGE_TYPE::PACKAGE_1);
    phone_.Seconds(1);
    EXPECT_EQ(hub_->User_Gold, gold + 1150);
    EXPECT_EQ(Bought(1), 1);
    EXPECT_EQ(Bought(4), 0);
    EXPECT_FALSE(hub_->CheckAdRemove());
    EXPECT_EQ(Note(panel), Bought_Note(1));
}

// A payment the store keeps pending past the busy indicator: the player moves
// on to another tab, and the late payment still brings package 1's goods.
TEST_F(LevelUpPackageTest, ALatePaymentAfterTheTabChangedGrantsThePackageBought) {
    Already_Bought();
    // The purchase stays pending for 15 seconds. The 11 seconds below outlast the busy indicator
    // but not the payment, and 6 more make 17, which is past it.
    platform::Store::Current().script().purchases = {platform::StoreScript::Purchase::Pending};
    platform::Store::Current().script().pendingSeconds = 15;
    LEVELUP_PACKAGE_Script* panel = Open();
    const int gold = hub_->User_Gold;
    panel->Button_Up_Event("Package_1_Buy_Button");
    phone_.Seconds(11);
    EXPECT_FALSE(Busy());
    EXPECT_NE(Panel("InApp_Pending_Popup_Panel"), nullptr);
    panel->Button_Up_Event("Package4_Slot_Button");
    ASSERT_EQ(panel->LevelUp_Package_Now_Type, LEVELUP_PACKAGE_TYPE::PACKAGE_4);
    phone_.Seconds(6);
    EXPECT_EQ(hub_->User_Gold, gold + 1150);
    EXPECT_EQ(Bought(1), 1);
    EXPECT_EQ(Bought(4), 0);
    EXPECT_FALSE(hub_->CheckAdRemove());
    // Package 4's offer is the one on screen when package 1's payment lands. It has to stay,
    // because only the bought package's offer may go.
    EXPECT_TRUE(Shown(Offer(panel, 4)));
}

TEST_F(LevelUpPackageTest, AFailedPurchaseShowsItsNoteAndGrantsNothing) {
    Already_Bought();
    platform::Store::Current().script().purchases = {platform::StoreScript::Purchase::Fail};
    LEVELUP_PACKAGE_Script* panel = Open();
    const int gold = hub_->User_Gold;
    panel->Button_Up_Event("Package2_Slot_Button");
    panel->Button_Up_Event("Package_2_Buy_Button");
    phone_.Seconds(1);
    EXPECT_EQ(hub_->User_Gold, gold);
    EXPECT_EQ(Bought(2), 0);
    // The offer stays on show after a failure, so the player can try the purchase again.
    EXPECT_TRUE(Shown(Offer(panel, 2)));
    EXPECT_EQ(Note(panel), hub_->Text_Data(72));
    EXPECT_FALSE(Busy());
}

TEST_F(LevelUpPackageTest, TheFirstPurchaseMadeHereMarksThePackagePanelForTheNotesOk) {
    // Confirms that no purchase is on record yet. With the mark already set, the checks below
    // would not be testing a first purchase.
    ASSERT_EQ(hub_->First_InApp_Check_Load(), 0);
    LEVELUP_PACKAGE_Script* panel = Open();
    panel->Button_Up_Event("Package_1_Buy_Button");
    phone_.Seconds(1);
    EXPECT_NE(hub_->First_InApp_Check_Load(), 0);
    // The flag is raised by the purchase and holds until the note's OK button clears it.
    EXPECT_TRUE(panel->Package_UI_Panel_Complete_Check);
    panel->Button_Up_Event("Buy_Note_OK_Button");
    EXPECT_FALSE(panel->Package_UI_Panel_Complete_Check);
    EXPECT_EQ(Note(panel), "");
}

TEST_F(LevelUpPackageTest, OfferPricesComeFromTheStoreOnlyWhenItCanSell) {
    struct Case {
        DEFINE_DEVICE device;
        bool online;
        bool store_price;
    };
    // The store's price needs both a device build and a connection. Losing either one, as the
    // second and third cases do, leaves the plain "BUY" label.
    for (const Case& c : {Case{DEFINE_DEVICE::DEVICE, true, true}, Case{DEFINE_DEVICE::DEVICE, false, false},
                          Case{DEFINE_DEVICE::EDITOR, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.device) * 10 + c.online);
        DEFINE_Script::Define_DEVICE = c.device;
        phone_.SetOnline(c.online);
        LEVELUP_PACKAGE_Script* panel = Open();
        const auto& prices = IN_APP_PURCHASE_Script::i()->Product_Price;
        // Guards the indexing below, where package n reads entry 6 + n: 7 for package 1 up to 10
        // for package 4. A shorter list would be read out of range.
        ASSERT_EQ(prices.size(), 19u);
        const engine::Ref<engine::Text>* labels[] = {
            &panel->Buy_Package_1_Value_Text, &panel->Buy_Package_2_Value_Text,
            &panel->Buy_Package_3_Value_Text, &panel->Buy_Package_4_Value_Text};
        for (int n = 1; n <= 4; ++n) {
            panel->Button_Up_Event("Package" + std::to_string(n) + "_Slot_Button");
            EXPECT_EQ(labels[n - 1]->Get()->text(), c.store_price ? " " + prices[6 + n] : "BUY");
        }
        panel->Button_Up_Event("Back_Button");
        // Gives the closed panel a frame to go, so the next round opens a new one under its own
        // device and network settings.
        phone_.Step();
    }
}

TEST_F(LevelUpPackageTest, TheBackKeyClosesTheNoteFirstThenThePanelAndTheHubsHandleEmpties) {
    Already_Bought();
    int closed = 0;
    LEVELUP_PACKAGE_Script* panel = Open([&closed] { ++closed; });
    // A second opening while it shows reuses the panel and starts it on package 1 again.
    panel->Button_Up_Event("Package2_Slot_Button");
    // Both callbacks raise the same counter, so the final value of 1 shows that reopening didn't
    // leave two exits to run.
    EXPECT_EQ(Open([&closed] { ++closed; }), panel);
    EXPECT_EQ(panel->LevelUp_Package_Now_Type, LEVELUP_PACKAGE_TYPE::PACKAGE_1);
    panel->Button_Up_Event("Package_1_Buy_Button");
    phone_.Seconds(1);
    ASSERT_EQ(Note(panel), Bought_Note(1));
    Back_Key();
    EXPECT_EQ(Note(panel), "");
    EXPECT_EQ(closed, 0);
    Back_Key();
    phone_.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Panel("LevelUp_Package_UI_Panel"), nullptr);
    EXPECT_EQ(hub_->LevelUp_Package_UI_Panel_Script.Get(), nullptr);
}

TEST_F(LevelUpPackageTest, TheBackKeyWaitsWhileTheStoreHasNotAnswered) {
    Already_Bought();
    // With no answer ever coming, the busy indicator stays up for the two frames of this test.
    // Neither key press may close the panel behind it.
    platform::Store::Current().script().purchases = {platform::StoreScript::Purchase::Never};
    int closed = 0;
    LEVELUP_PACKAGE_Script* panel = Open([&closed] { ++closed; });
    panel->Button_Up_Event("Package_1_Buy_Button");
    Back_Key();
    Back_Key();
    EXPECT_TRUE(Busy());
    EXPECT_EQ(closed, 0);
    EXPECT_NE(Panel("LevelUp_Package_UI_Panel"), nullptr);
}

TEST_F(LevelUpPackageTest, APressedStepTakesTheHighlightFromTheLastOne) {
    LEVELUP_PACKAGE_Script* panel = Open();
    // Looks the row up on each call instead of keeping a pointer, so the check holds even if
    // showing the package builds its rows anew.
    auto highlighted = [&](int index) { return Shown(Row(panel, 1, index)->Card_Select_Img); };
    // A row's button event carries the step number, which is also the name of the row's object.
    panel->Button_Up_Event("300101");
    EXPECT_TRUE(highlighted(300101));
    panel->Button_Up_Event("300102");
    EXPECT_FALSE(highlighted(300101));
    EXPECT_TRUE(highlighted(300102));
    EXPECT_EQ(panel->Now_Select_OJ_Name, "300102");
    // Showing a package again clears the highlight.
    panel->Button_Up_Event("Package1_Slot_Button");
    EXPECT_FALSE(highlighted(300102));
    EXPECT_EQ(panel->Now_Select_OJ_Name, "");
}

}  // namespace
