// The gear menu in the skill panel: gear upgrades (price, the player-level cap,
// the warning), item purchases, the survival kind's layout and the way out.

#include <gtest/gtest.h>

#include <string>

#include "FrontendPhone.h"
#include "core/SAVE_Script.h"
#include "frontend/GEAR_MENU_UI_Script.h"
#include "frontend/SKILL_UI_Script.h"

namespace {

using fronttest::Phone;

class GearMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        menu_ = phone_.Menu_Past_Tutorials();
        hub_ = Link_Script::i();
        // The menu has to reach this state before the skill button is pressed, since the panel
        // looked up below is opened by that press.
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        menu_->MainMenu_UI_Script.Get()->Button_Up_Event("Skill_Button");
        engine::GameObject* panel = engine::GameObject::Find("SKILL_UI_Panel");
        ASSERT_NE(panel, nullptr);
        skill_ = panel->GetComponent<SKILL_UI_Script>();
        gear_ = skill_->Gear_Menu_UI_Script.Get();
        ASSERT_NE(gear_, nullptr);
    }
    // Unlike a check of activeSelf, this also needs every parent to be active, so an object inside
    // a hidden panel counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeInHierarchy();
    }

    // Declared before the phone, so it is built first and destroyed last and covers the phone's
    // whole life.
    fronttest::QuietLog quiet_;
    Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
    SKILL_UI_Script* skill_ = nullptr;
    GEAR_MENU_UI_Script* gear_ = nullptr;
};

TEST_F(GearMenu, GearUpgradeCostsByLevelAndStopsAtThePlayersLevel) {
    hub_->User_Level = 10;
    hub_->User_Gear_Level[2] = 3;
    hub_->User_Coin = 2000;
    gear_->Button_Up_Event("2_Gear_Button");
    EXPECT_EQ(gear_->Gear_Item_List_Index, 2);
    EXPECT_EQ(gear_->Upgrade_Button_Price_Text.Get()->text(), "2,000");
    phone_.Step();
    // The mark is read after a frame. It shows while level 3's price of 2,000 can be paid and is
    // gone once the coin is spent.
    EXPECT_TRUE(Shown(gear_->Active_Img_OJ[2]));
    gear_->Button_Up_Event("Upgrade_Button");
    EXPECT_EQ(hub_->User_Coin, 0);
    EXPECT_EQ(hub_->User_Gear_Level[2], 4);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("User_Coin"), 0);
    phone_.Step();
    EXPECT_FALSE(Shown(gear_->Active_Img_OJ[2]));
    // At the player's level: the warning, nothing spent.
    hub_->User_Gear_Level[2] = 10;
    // Far more coin than the earlier price, so that the level and not the balance is the reason
    // for the refusal.
    hub_->User_Coin = 100000;
    gear_->Button_Up_Event("Upgrade_Button");
    EXPECT_NE(engine::GameObject::Find("GEAR_WARRING_UI_Panel"), nullptr);
    EXPECT_EQ(hub_->User_Gear_Level[2], 10);
    EXPECT_EQ(hub_->User_Coin, 100000);
}

TEST_F(GearMenu, ItemsCostTheirPriceInTheirCurrency) {
    // The first four rows pay the exact price: 10, 1 and 5 gold for a single item, and 1500 coin
    // for five of item 2. The last two are one short, so nothing changes and the notice opens.
    struct Case {
        const char* button;
        int slot;
        int gold, coin;  // before
        int gold_after, coin_after;
        int gained;
    } cases[] = {{"0_Item_Button", 0, 10, 0, 0, 0, 1},      {"1_Item_Button", 1, 1, 0, 0, 0, 1},
                 {"2_Item_Button", 2, 0, 1500, 0, 0, 5},    {"3_Item_Button", 3, 5, 0, 0, 0, 1},
                 {"2_Item_Button", 2, 0, 1499, 0, 1499, 0}, {"0_Item_Button", 0, 9, 0, 9, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.gold) + "/" + std::to_string(c.coin));
        hub_->User_Gold = c.gold;
        hub_->User_Coin = c.coin;
        const int before = hub_->User_Item_Count[c.slot];
        gear_->Button_Up_Event(c.button);
        // Items follow the five gears in one shared index, so slot 2 is selected as 7.
        EXPECT_EQ(gear_->Gear_Item_List_Index, 5 + c.slot);
        gear_->Button_Up_Event("Upgrade_Button");
        EXPECT_EQ(hub_->User_Gold, c.gold_after);
        EXPECT_EQ(hub_->User_Coin, c.coin_after);
        EXPECT_EQ(hub_->User_Item_Count[c.slot], before + c.gained);
        engine::GameObject* notice = engine::GameObject::Find("No_Gold_Coin_Popup_Panel");
        EXPECT_EQ(notice != nullptr, c.gained == 0);
        // Removed before the next case, which would otherwise find this notice and take it for its
        // own.
        if (notice) engine::Destroy(notice);
        phone_.Step();
    }
}

// With gears 1 and 4 hidden, later buttons close the gaps: button 2 moves one place to position 1,
// and button 8, which comes after both, moves two places to position 6.
TEST_F(GearMenu, SurvivalKindHidesTwoGearsAndIgnoresGearFour) {
    gear_->Gear_Menu_UI_Init(GEAR_UI_KIND::SURVIVAL, menu_, nullptr);
    EXPECT_FALSE(Shown(gear_->Gear_Button_OJ[1]));
    EXPECT_FALSE(Shown(gear_->Gear_Button_OJ[4]));
    EXPECT_EQ(gear_->Gear_Button_OJ[2].Get()->transform().position(),
              gear_->Position_UI_OJ[1].Get()->transform().position());
    EXPECT_EQ(gear_->Gear_Button_OJ[8].Get()->transform().position(),
              gear_->Position_UI_OJ[6].Get()->transform().position());
    // The event can still be sent to a hidden button, so the handler has to ignore it and keep the
    // selection at 0.
    gear_->Button_Up_Event("4_Gear_Button");
    EXPECT_EQ(gear_->Gear_Item_List_Index, 0);
    EXPECT_EQ(gear_->Gear_Item_Num_Text[4].Get()->text(), "");
}

TEST_F(GearMenu, ExitClosesThePanel) {
    phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step(2);
    EXPECT_EQ(engine::GameObject::Find("SKILL_UI_Panel"), nullptr);
}

}  // namespace
