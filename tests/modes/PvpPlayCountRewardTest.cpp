// A play-count reward row of the player-versus-player lobby: its state from
// the matches played, its pairs, and a claim that pays exactly once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendPhone.h"
#include "modes/PVP_REPEAT_REWARD_Script.h"
#include "modes/PVP_Reward_Popup_Script.h"

namespace {

using engine::GameObject;

// Builds one reward row by hand, without the lobby around it, and checks how it looks and what it
// pays. Init takes the reward data and an index, and derives the row's state from the hub's match
// count and the claim flag at that index. Button_Up_Event then pays into the hub, sets the flag
// and opens the reward popup. The purse and item counts start at zero, so the amounts found
// afterwards are exactly what the row paid.
class PlayCountRow : public ::testing::Test {
  protected:
    void SetUp() override {
        phone_.Menu();
        hub_ = Link_Script::i();
        hub_->Tutorial_Check.fill(1);
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        hub_->User_Coin = 0;
        hub_->User_Gold = 0;
        hub_->User_Item_Count = {};
        row_ = Make_Row();
    }
    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }
    // The row as the lobby template lays it out: three reward slots and the marks.
    PVP_REPEAT_REWARD_Script* Make_Row() {
        GameObject* root = GameObject::Create("PVP_Reward_OJ_1");
        auto* row = root->AddComponent<PVP_REPEAT_REWARD_Script>();
        // The three lists run in parallel: index k is the same slot in each, so they have to be
        // filled together.
        for (int k = 0; k < 3; ++k) {
            GameObject* slot = Child(root, "Reward_Type_OJ_" + std::to_string(k));
            row->Reward_Type_OJ.emplace_back(slot);
            row->Reward_Image.emplace_back(Child(slot, "Image")->AddComponent<engine::Image>());
            row->Reward_Text.emplace_back(Child(slot, "Text")->AddComponent<engine::Text>());
        }
        row->Complete_Check_OJ = Child(root, "Complete_Check_OJ");
        row->NumberText = Child(root, "NumberText")->AddComponent<engine::Text>();
        row->Reward_Get_Button_OJ = Child(root, "Reward_Get_Button_OJ");
        row->Reward_Info_OJ = Child(root, "Reward_Info_OJ");
        row->Button_Reward_Img = Child(root, "Button_Reward_Img")->AddComponent<engine::Image>();
        row->Receive_Img_OJ = Child(root, "Receive_Img_OJ");
        row->Reward_Img = Child(root, "Reward_Img")->AddComponent<engine::Image>();
        row->Item_Img = {"icon_coin", "icon_gold", "icon_grenade", "icon_shield", "icon_reload", "icon_exp"};
        return row;
    }
    // The second pair is left unset to stand for an empty reward. The first pays 1000 coin, and
    // the third pays two of item 0.
    static ALLDATA::PVP_PLAYCOUNT_REWARD_CLASS Data(int max) {
        ALLDATA::PVP_PLAYCOUNT_REWARD_CLASS d;
        d.Pvpplay_Count_Max = max;
        d.Reward_Type_1 = 1;
        d.Reward_Value_1 = 1000;
        d.Reward_Type_3 = 3;
        d.Reward_Value_3 = 2;
        return d;
    }
    // Reads through the reference without a null test, so the row must have every object it is
    // asked about, as Make_Row provides.
    static bool Shown(const engine::Ref<GameObject>& go) { return go.Get()->activeSelf(); }
    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    Link_Script* hub_ = nullptr;
    PVP_REPEAT_REWARD_Script* row_ = nullptr;
};

TEST_F(PlayCountRow, StateFollowsMatchesPlayedAndTheClaimFlag) {
    struct Case {
        bool claimed;
        int played;
        int state;
        bool button, complete, receive;
    };
    const Case cases[] = {
        {false, 19, 0, false, false, true},
        {false, 20, 1, true, false, false},
        {true, 50, 2, false, true, true},
    };
    // With 20 matches required, 19 gives state 0 and 20 gives state 1, so reaching the number is
    // enough. With 50 the claim flag wins over the count and gives state 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        hub_->Reward_PVP_Play_Count[1] = c.claimed;
        hub_->PVP_Frequency = c.played;
        // The same row is initialised for each case, so Init has to hide what the state before had
        // shown as well as show the new marks.
        row_->Init(Data(20), 1);
        EXPECT_EQ(row_->Reward_State, c.state);
        EXPECT_EQ(Shown(row_->Reward_Get_Button_OJ), c.button);
        EXPECT_EQ(Shown(row_->Reward_Info_OJ), c.button);
        EXPECT_EQ(Shown(row_->Complete_Check_OJ), c.complete);
        EXPECT_EQ(Shown(row_->Receive_Img_OJ), c.receive);
    }
}

TEST_F(PlayCountRow, EmptyPairsAreSkippedAndTheOthersShowTheirAmounts) {
    // An empty pair leaves a gap: the third reward stays in slot 2 and does not move up into slot
    // 1.
    row_->Init(Data(20), 1);
    EXPECT_TRUE(Shown(row_->Reward_Type_OJ[0]));
    EXPECT_FALSE(Shown(row_->Reward_Type_OJ[1]));
    EXPECT_TRUE(Shown(row_->Reward_Type_OJ[2]));
    EXPECT_EQ(row_->Reward_Text[0].Get()->text(), "x 1000");
    EXPECT_EQ(row_->Reward_Text[2].Get()->text(), "x 2");
    EXPECT_EQ(row_->NumberText.Get()->text(), "20");
}

TEST_F(PlayCountRow, AClaimPaysOnceKeepsTheFlagAndShowsThePopup) {
    hub_->PVP_Frequency = 20;
    row_->Init(Data(20), 1);
    row_->Button_Up_Event("Reward_Get_Button");
    // Paying twice would show as 2000 coin, four items and a second event; the checks below expect
    // 1000, 2 and 1.
    row_->Button_Up_Event("Reward_Get_Button");  // before the popup closes
    EXPECT_EQ(hub_->User_Coin, 1000);
    EXPECT_EQ(hub_->User_Item_Count[0], 2);
    EXPECT_TRUE(hub_->Reward_PVP_Play_Count[1]);
    EXPECT_EQ(fronttest::Phone::Count(fronttest::Phone::Events(), "QX_PVP_PlayCountReward_PVP_1"), 1);
    GameObject* popup = GameObject::Find("PVP_Reward");
    ASSERT_NE(popup, nullptr);
    // The marks are compared after the popup has been accepted and a frame has run.
    popup->GetComponent<PVP_Reward_Popup_Script>()->Button_Up_Event("OkBtn");
    phone_.Step();
    EXPECT_TRUE(Shown(row_->Complete_Check_OJ));
    EXPECT_FALSE(Shown(row_->Reward_Get_Button_OJ));

    // This press comes with the popup gone, so the claimed state has to refuse it, not the open
    // popup.
    row_->Button_Up_Event("Reward_Get_Button");
    EXPECT_EQ(hub_->User_Coin, 1000) << "a claimed row pays nothing more";
    // Relaunch returns the hub to use from here on, so the old pointer is replaced. The flag and
    // the coin read from it have to come from what the claim saved.
    hub_ = phone_.Relaunch();
    EXPECT_TRUE(hub_->Reward_PVP_Play_Count[1]);
    EXPECT_EQ(hub_->User_Coin, 1000);
}

TEST_F(PlayCountRow, ARowNotYetEarnedRefusesTheClaim) {
    // The button event is sent directly, although a row in state 0 hides its button, so the
    // refusal must come from the row's own check: 5 matches are short of 20.
    hub_->PVP_Frequency = 5;
    row_->Init(Data(20), 1);
    row_->Button_Up_Event("Reward_Get_Button");
    EXPECT_EQ(hub_->User_Coin, 0);
    EXPECT_FALSE(hub_->Reward_PVP_Play_Count[1]);
    EXPECT_EQ(GameObject::Find("PVP_Reward"), nullptr);
}

}  // namespace
