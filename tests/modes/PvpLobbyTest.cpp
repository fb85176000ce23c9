// The player-versus-player lobby: promotions applied and rewarded on opening,
// the record and tier texts, the play-count track, the start by ticket and
// network, the nickname, the way to the weapons screen and the menu's button.

#include <string>

#include <gtest/gtest.h>

#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/SAVE_Script.h"
#include "engine/input/Input.h"
#include "engine/math/Color32.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendPhone.h"
#include "modes/PVP_MAIN_UI_Script.h"
#include "modes/PVP_Reward_Popup_Script.h"
#include "modes/Player_Name_Change.h"

namespace {

using engine::GameObject;
using fronttest::Phone;

// Plays the lobby from the menu's PVP_Button onwards and compares what the labels, the hub's
// fields and the menu state hold afterwards. The fixture sets tickets, grade and points to known
// values and stores the stage results that let the lobby open; a test then changes the hub before
// Open, or while the lobby is up. Tests that open the lobby again call Leave first, which waits
// for the main menu, and they take a new lobby pointer from Open. Storage is checked by clearing a
// field in memory and loading the player data again.
std::string Text_Of(const engine::Ref<engine::Text>& label) {
    engine::Text* t = label.Get();
    return t ? t->text() : "<none>";
}

// A null object counts as hidden. For the rest the object's own active flag is read, not that of
// its parents.
bool Shown(const GameObject* o) {
    return o && o->activeSelf();
}

void Open_Pvp() {
    SAVE_Script::SaveData("Area_1", 1);
    SAVE_Script::SaveData("Stage_1_15", 3);
}

class PvpLobby : public ::testing::Test {
  protected:
    // With 0 points against a requirement of 100, no promotion is due unless a test changes these
    // values.
    void SetUp() override {
        menu_ = phone_.Menu_Past_Tutorials();
        hub_ = Link_Script::i();
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        hub_->PVP_Ticket_Now_Count = 5;
        hub_->User_Grade = 1;
        hub_->User_Grade_Point = 0;
        hub_->Grade_Require = 100;
        hub_->Grade_Up = false;
        Open_Pvp();
    }
    // Opens the lobby with the menu's own button.
    PVP_MAIN_UI_Script* Open() {
        // Yields null when the press did not bring up the lobby, as happens while the mode is
        // locked, so callers test the result before using it.
        menu_->MainMenu_UI_Script.Get()->Button_Up_Event("PVP_Button");
        GameObject* panel = GameObject::Find("PVP_Main_UI_Panel");
        return panel ? panel->GetComponent<PVP_MAIN_UI_Script>() : nullptr;
    }
    // Leaves with "Exit_Button" and waits for the menu to be back.
    void Leave(PVP_MAIN_UI_Script* lobby) {
        lobby->Button_Up_Event("Exit_Button");
        // This assertion ends Leave alone; the calling test goes on after a failure.
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU, 10));
    }
    static PVP_Reward_Popup_Script* Reward_Popup() {
        GameObject* go = GameObject::Find("PVP_Reward");
        return go ? go->GetComponent<PVP_Reward_Popup_Script>() : nullptr;
    }
    fronttest::QuietLog quiet_;
    Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

TEST_F(PvpLobby, OpeningAppliesThePromotionsTheStoredPointsAllow) {
    struct Case {
        int grade, points, require;
        int grade_after, points_after;
        const char* reward_title;  // nullptr: no reward popup
        const char* points_text;
        bool to_go_shown;
    };
    // Grade 7 at its requirement: one step, the reward of grade 8 alone. From grade 4 with
    // points for three steps (250, 500, 800): 5, 6 and 7 rewarded together. Grade 20 stays.
    const Case cases[] = {
        {7, 400, 400, 8, 0, "single", "0 / 800", true},
        {4, 250 + 500 + 800 + 10, 250, 7, 10, "stack", "10 / 1150", true},
        {20, 75, 0, 20, 75, nullptr, "75 / 0", false},
        {3, 50, 200, 3, 50, nullptr, "50 / 200", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        // Opening the lobby changes these fields, so each case sets them again. In the second case
        // 1560 points pay 250, 500 and 800, which leaves 10. In the third the 75 points exceed a
        // requirement of 0 and grade 20 still stays, so the top grade has to be held by its number
        // and not by its requirement.
        hub_->User_Grade = c.grade;
        hub_->User_Grade_Point = c.points;
        hub_->Grade_Require = c.require;
        hub_->Grade_Up = false;
        PVP_MAIN_UI_Script* lobby = Open();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(hub_->User_Grade, c.grade_after);
        EXPECT_EQ(hub_->User_Grade_Point, c.points_after);
        EXPECT_EQ(Text_Of(lobby->Grade_Stat_Text[0]), std::to_string(c.grade_after));
        EXPECT_EQ(Text_Of(lobby->Grade_Stat_Text[1]), c.points_text);
        // The third label is hidden at grade 20, where no further grade follows.
        EXPECT_EQ(Shown(&lobby->Grade_Stat_Text[2].Get()->gameObject()), c.to_go_shown);
        PVP_Reward_Popup_Script* popup = Reward_Popup();
        EXPECT_EQ(popup != nullptr, c.reward_title != nullptr);
        if (popup) {
            // The popup grants and saves; a second opening grants nothing more.
            popup->Button_Up_Event("OkBtn");
            phone_.Step();
            // Accepting the reward clears the flag that the promotion raised, which is why the
            // next opening does not reward it again.
            EXPECT_FALSE(hub_->Grade_Up);
        }
        Leave(lobby);
        EXPECT_EQ(Reward_Popup(), nullptr);
    }
}

TEST_F(PvpLobby, EachPromotionRaisesTheRequirementByFiftyTimesTheOldGradePlusFifty) {
    // Each step adds 50 times the old grade plus 50: 250 + 250 = 500 after grade 4, 500 + 300 =
    // 800 after grade 5, and 800 + 350 = 1150 after grade 6. The points are exactly the sum of the
    // first three requirements, so meeting a requirement is enough and 0 remains.
    hub_->User_Grade = 4;
    hub_->Grade_Require = 250;
    hub_->User_Grade_Point = 250 + 500 + 800;
    const std::vector<int> promoted = PVP_MAIN_UI_Script::Apply_Pending_Promotions();
    EXPECT_EQ(promoted, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(hub_->Grade_Require, 1150);
    EXPECT_EQ(hub_->User_Grade_Point, 0);
    EXPECT_TRUE(hub_->Grade_Up);
}

TEST_F(PvpLobby, RecordRateAndTierColour) {
    // The values show the formatting: a comma between thousands, none for 56, and a rate rounded
    // to two decimals, 95.658 to 95.66.
    hub_->PVP_Win = 1234;
    hub_->PVP_Lose = 56;
    hub_->PVP_Rate = 95.658f;
    PVP_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(Text_Of(lobby->PVP_Stat_Text[0]), "1,234");
    EXPECT_EQ(Text_Of(lobby->PVP_Stat_Text[1]), "56");
    EXPECT_EQ(Text_Of(lobby->PVP_Stat_Text[2]), "95.66 %");
    // The rate changes while the lobby is closed, and the next opening has to show it. A zero rate
    // keeps its two decimals.
    Leave(lobby);
    hub_->PVP_Rate = 0;
    lobby = Open();
    EXPECT_EQ(Text_Of(lobby->PVP_Stat_Text[2]), "0.00 %");

    struct Tier {
        int grade;
        engine::Color32 colour;
    };
    // The grades are the two ends of each tier, 1 to 5, 6 to 10, 11 to 15 and 16 to 20, so a
    // boundary moved by one grade fails here.
    for (const Tier t :
         {Tier{1, {124, 146, 157, 255}}, Tier{5, {124, 146, 157, 255}}, Tier{6, {206, 93, 81, 255}},
          Tier{10, {206, 93, 81, 255}}, Tier{11, {255, 255, 255, 255}}, Tier{15, {255, 255, 255, 255}},
          Tier{16, {255, 168, 0, 255}}, Tier{20, {255, 168, 0, 255}}}) {
        SCOPED_TRACE(t.grade);
        EXPECT_EQ(PVP_MAIN_UI_Script::Grade_Colour(t.grade), engine::Color(t.colour));
    }
}

TEST_F(PvpLobby, ThePlayCountTrack) {
    struct Case {
        int played;
        float gauge;
        const char* count;  // nullptr: the text keeps what it held
    };
    // The gauge is not proportional to the count: 1000 of 2000 stands at 0.75, not at 0.5. Within
    // a section it is, so 35 matches lie half an eighth beyond the 0.125 of 20 matches. Past 2000
    // the gauge stays full.
    const Case cases[] = {
        {0, 0.0f, "0 / 2000"},        {20, 0.125f, "20 / 2000"},   {35, 0.1875f, "35 / 2000"},
        {1000, 0.75f, "1000 / 2000"}, {2000, 1.0f, "2000 / 2000"}, {2500, 1.0f, nullptr},
    };
    PVP_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->PVP_Reward_OJ.size(), 8u);
    // Taken before the loop below lays the track out again, so it is the fixed point that the rows
    // are measured from at the end.
    const float first_x = lobby->PVP_Reward_OJ[0].Get()->transform().localPosition().x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        EXPECT_FLOAT_EQ(PVP_MAIN_UI_Script::Play_Gauge_Value(c.played), c.gauge);
        // Read before the refresh for the case without a text of its own: at 2500 the label must
        // still hold the "2000 / 2000" of the case before.
        const std::string before = Text_Of(lobby->Frequency_Reward_Count);
        hub_->PVP_Frequency = c.played;
        lobby->Repeat_UI_Init();
        EXPECT_FLOAT_EQ(lobby->PVP_Play_Gauge.Get()->value(), c.gauge);
        EXPECT_EQ(Text_Of(lobby->Frequency_Reward_Count), c.count ? c.count : before);
    }
    // Re-laying the track keeps the rows 250 apart, not drifting further each time.
    for (int k = 0; k < 8; ++k) {
        GameObject* row = lobby->PVP_Reward_OJ[static_cast<size_t>(k)].Get();
        EXPECT_TRUE(row->activeSelf());
        EXPECT_FLOAT_EQ(row->transform().localPosition().x, first_x + 250.0f * static_cast<float>(k));
    }
}

TEST_F(PvpLobby, TheStartByTicketAndNetwork) {
    struct Case {
        int tickets;
        bool online;
        MAINMENU_STATE state;
        const char* popup;
    };
    const Case cases[] = {
        {1, true, MAINMENU_STATE::PVP_QUEUE, "PVP_Queue_UI_Panel"},
        {0, true, MAINMENU_STATE::MAIN_MENU, "PVP_Entry_Time_UI_Panel"},
        // The ticket test comes first: no ticket and offline is the countdown too.
        {0, false, MAINMENU_STATE::MAIN_MENU, "PVP_Entry_Time_UI_Panel"},
        {2, false, MAINMENU_STATE::MAIN_MENU, "Networkerror_Popup_Panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tickets) + (c.online ? " online" : " offline"));
        hub_->PVP_Ticket_Now_Count = c.tickets;
        phone_.device().internetReachability = c.online
                                                   ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                   : engine::NetworkReachability::NotReachable;
        PVP_MAIN_UI_Script* lobby = Open();
        ASSERT_NE(lobby, nullptr);
        // Set by hand after the lobby has opened, so the state checked below comes from the start
        // button alone.
        menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU;
        lobby->Button_Up_Event("GameStart_Button");
        EXPECT_EQ(menu_->MainMenu_State, c.state);
        GameObject* popup = GameObject::Find(c.popup);
        // Not a fatal check, so the clean-up below still runs when the popup is absent; hence the
        // null test before it is destroyed.
        EXPECT_NE(popup, nullptr);
        // Nothing is spent by the lobby: the menu spends the ticket when a match is found.
        EXPECT_EQ(hub_->PVP_Ticket_Now_Count, c.tickets);
        // The lobby stays under whatever opened.
        EXPECT_NE(GameObject::Find("PVP_Main_UI_Panel"), nullptr);
        if (popup) engine::Destroy(popup);
        // Called in every case, also where no queue was entered, so the next one does not start
        // from PVP_QUEUE.
        menu_->PVP_Queue_Exit();
        Leave(lobby);
    }
}

TEST_F(PvpLobby, TheTicketLineCountsDownWhileNoTicketIsLeft) {
    hub_->PVP_Ticket_Now_Count = 3;
    PVP_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(Text_Of(lobby->Ticket_Count_Text), "(3/5)");
    // The count drops while the lobby is open, and one frame has to be enough to turn the line
    // into a countdown.
    hub_->PVP_Ticket_Now_Count = 0;
    phone_.Step();
    const std::string countdown = Text_Of(lobby->Ticket_Count_Text);
    // The time left is not fixed by the test, so just the shape is checked: eight characters with
    // colons at 2 and 5. The size is asserted first because the indexing relies on it.
    ASSERT_EQ(countdown.size(), 8u);
    EXPECT_EQ(countdown[2], ':');
    EXPECT_EQ(countdown[5], ':');
}

TEST_F(PvpLobby, ItemsAreBoughtWithTheirCurrencyAndSaved) {
    // The amounts cover two purchases and a refusal: 2000 - 1500 leaves 500 coin, 3 - 1 leaves 2
    // gold, and the item for 5 gold then finds too little.
    hub_->User_Coin = 2000;
    hub_->User_Gold = 3;
    hub_->User_Item_Count = {};
    PVP_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // Item 2 is selected on opening, so the first purchase needs no item button.
    EXPECT_EQ(lobby->Now_Select_Item_Index, 2);
    lobby->Button_Up_Event("Upgrade_Button");  // quick reloads: 1500 coin for five
    EXPECT_EQ(hub_->User_Coin, 500);
    EXPECT_EQ(hub_->User_Item_Count[2], 5);
    EXPECT_EQ(Text_Of(lobby->Item_Count_Text[2]), "x5");
    lobby->Button_Up_Event("1_Item_Button");  // a shield: 1 gold
    lobby->Button_Up_Event("Upgrade_Button");
    EXPECT_EQ(hub_->User_Gold, 2);
    EXPECT_EQ(hub_->User_Item_Count[1], 1);
    lobby->Button_Up_Event("3_Item_Button");  // double EXP: 5 gold, too little
    lobby->Button_Up_Event("Upgrade_Button");
    EXPECT_EQ(hub_->User_Gold, 2);
    EXPECT_EQ(hub_->User_Item_Count[3], 0);
    EXPECT_NE(GameObject::Find("No_Gold_Coin_Popup_Panel"), nullptr);
    // What was bought is stored.
    Link_Script::i()->User_Item_Count = {};
    // The counts in memory were emptied just before, so the numbers expected below can come from
    // storage alone.
    hub_->Player_Data_Load();
    EXPECT_EQ(hub_->User_Item_Count[2], 5);
    EXPECT_EQ(hub_->User_Item_Count[1], 1);
}

TEST_F(PvpLobby, TheWeaponChangeGoesToTheWeaponsScreenAndBack) {
    PVP_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // The slot tapped here decides where the weapon list starts; the index checked below is that
    // of slot 2.
    lobby->Button_Up_Event("Slot_Tap_2_Button");
    lobby->Button_Up_Event("Weapon_Change_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::WEAPON_INIT);
    EXPECT_EQ(menu_->Weapon_Shop_Back_MainMenu_Check, WEAPON_SHOP_RETURN_CHECK::PVP);
    EXPECT_EQ(menu_->Weapon_List_Start_Index, hub_->User_Weapon_Slot_2_Index);
    // The state changes at the press itself, while the panel is looked for after one more frame.
    phone_.Step();
    EXPECT_EQ(GameObject::Find("PVP_Main_UI_Panel"), nullptr);
}

TEST_F(PvpLobby, TheNicknameIsShownAndSavedWhenThePopupAnswers) {
    PVP_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->Button_Up_Event("Player_Name");
    GameObject* go = GameObject::Find("Player_Name_Change_Popup");
    ASSERT_NE(go, nullptr);
    auto* popup = go->GetComponent<Player_Name_Change>();
    popup->Name_Field.Get()->set_text("  Rook  ");
    popup->Button_Up_Event("OK_Button");
    // No frame runs between OK and this check, so the popup's answer has to update the label
    // within the button event.
    EXPECT_EQ(Text_Of(lobby->Player_Name), "Rook");
    hub_->Player_Name.clear();
    hub_->Player_Data_Load();
    EXPECT_EQ(hub_->Player_Name, "Rook");
}

TEST_F(PvpLobby, TheBackKeyLeavesAndTheMenuComesBack) {
    PVP_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step();
    EXPECT_EQ(GameObject::Find("PVP_Main_UI_Panel"), nullptr);
    EXPECT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU, 5));
}

TEST_F(PvpLobby, ALockedModesNoticeLeadsToStageSelectionOrStays) {
    // Takes back the stage result that SetUp stored, which locks the mode again.
    SAVE_Script::SaveData("Stage_1_15", 0);
    struct Case {
        const char* answer;
        MAINMENU_STATE state;
    };
    // The refusal comes first because it stays in the main menu, where the button can be pressed
    // again; the other answer leaves for stage selection.
    for (const Case c :
         {Case{"No_Button", MAINMENU_STATE::MAIN_MENU}, Case{"Yes_Button", MAINMENU_STATE::STAGE_SELECT}}) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU, 10));
        menu_->MainMenu_UI_Script.Get()->Button_Up_Event("PVP_Button");
        // A locked mode opens the notice in place of the lobby, not on top of it.
        EXPECT_EQ(GameObject::Find("PVP_Main_UI_Panel"), nullptr);
        GameObject* go = GameObject::Find("PVP_Entry_Fail_UI_Panel");
        ASSERT_NE(go, nullptr);
        auto* notice = go->GetComponent<NOTE_POPUP_Panel_Script>();
        ASSERT_NE(notice, nullptr);
        notice->Button_Up_Event(c.answer);
        EXPECT_TRUE(phone_.Until(c.state, 10));
        EXPECT_EQ(GameObject::Find("PVP_Entry_Fail_UI_Panel"), nullptr);
    }
}

}  // namespace
