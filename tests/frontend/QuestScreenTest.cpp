// The missions screen: tabs and their rows, badges, claims of each mission
// kind (refused for a mission that is not claimable), receive-all with its
// summary, the row highlight and the back key.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "FrontendPhone.h"
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "frontend/QUEST_LIST_ITEM_Script.h"
#include "frontend/QUEST_UI_Script.h"

namespace {

using fronttest::Phone;
using Saved = Link_Script::QUEST_SAVE_DATA_CLASS;

// id, kind, target, reward type, reward value.
constexpr const char* kMissions = R"([
    [100000, 1, 10, 1, 100], [100002, 1, 1, 2, 50], [100003, 1, 1, 1, 5],
    [110000, 2, 5, 2, 50], [110001, 2, 2, 5, 3],
    [120001, 3, 50, 6, 2], [120002, 3, 50, 7, 9]
])";

// Boots a phone with a seven-mission table, brings the main menu up and seeds progress, wallet and
// items, so a test opens the screen on a known state. At the start one daily mission (100002) and
// one repeat mission (110000) can be claimed, and no achievement can. Tests reach the data through
// hub_ and the rows through the screen that Open() returns.
class QuestScreen : public ::testing::Test {
  protected:
    // The order matters: the mission table is loaded before the scene, and progress is seeded only
    // after MAIN_MENU is reached. A failed ASSERT here ends the setup, and gtest then skips the
    // test body, so no test runs on a null menu_.
    void SetUp() override {
        hub_ = phone_.Create();
        phone_.Tables();
        ASSERT_TRUE(ALLDATA::Table_Json_Load("mission", kMissions));
        phone_.Step();
        hub_->OnApplicationStart_Check = false;
        ASSERT_TRUE(engine::SceneManager::Current().LoadScene("0_MainMenu"));
        menu_ = Phone::Menu_Now();
        hub_->Tutorial_Check.fill(1);
        hub_->Attend_Data_Check = false;
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        // Daily: 100000 under way, 100002 finished, 100003 finished and claimed.
        Progress(hub_->Quest_Daily_Class, {{100000, 3, 0}, {100002, 1, 0}, {100003, 4, 1}});
        // Repeat: 110000 finished past its target, 110001 short of it.
        Progress(hub_->Quest_Repeat_Class, {{110000, 7, 0}, {110001, 1, 0}});
        // Both achievements are short of their target of 50, so this tab starts without a badge.
        Progress(hub_->Quest_Achievement_Class, {{120001, 10, 0}, {120002, 0, 0}});
        // Round starting sums let the tests compare absolute totals: a 50 gold claim must read
        // 1050.
        hub_->User_Coin = 1000;
        hub_->User_Gold = 1000;
        hub_->User_Item_Count = {0, 0, 0, 0};
    }
    // Replaces the whole map, so no progress from elsewhere survives. A triple gives Index, Count
    // and Get_Check in that order; {100003, 4, 1} is four counted and already claimed. Entries are
    // keyed by their own Index, and a repeated one would overwrite the earlier.
    static void Progress(OrderedMap<int, Saved>& map, std::initializer_list<Saved> entries) {
        map.clear();
        for (const Saved& e : entries) map[e.Index] = e;
    }
    // Opened as the menu's missions button does.
    QUEST_UI_Script* Open() {
        // Asks for the screen through the menu's state and gives it two frames; by then the menu
        // must have moved on from QUEST_INIT to QUEST by itself.
        menu_->MainMenu_State = MAINMENU_STATE::QUEST_INIT;
        phone_.Step(2);
        // EXPECT is used because gtest's ASSERT macros need a function returning void. A missing
        // panel therefore comes back as null, which the callers stop on.
        EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::QUEST);
        engine::GameObject* go = engine::GameObject::Find("Quest_UI_Panel");
        EXPECT_NE(go, nullptr);
        return go ? go->GetComponent<QUEST_UI_Script>() : nullptr;
    }
    // Uses activeInHierarchy, so an object that is switched on under a hidden parent counts as
    // hidden, as does an empty reference.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeInHierarchy();
    }
    // An unset label reads as "?", which matches no expected text, so the comparison fails and
    // nothing null is dereferenced.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t.Get() ? t.Get()->text() : "?"; }
    static QUEST_LIST_ITEM_Script* Row(
        const OrderedMap<std::string, engine::Ref<QUEST_LIST_ITEM_Script>>& rows, int id) {
        // Rows are keyed by the mission id written in decimal. An id without a row gives null.
        auto found = rows.find(std::to_string(id));
        return found == rows.end() ? nullptr : found->second.Get();
    }
    // The reward button can be pressed: drawn and hit-testable.
    static bool Claim_Offered(const QUEST_LIST_ITEM_Script& row) {
        const engine::Image* button = row.Reward_Button_Img.Get();
        return button && button->enabled() && button->raycastTarget();
    }
    void Badges(QUEST_UI_Script* s, bool daily, bool repeat, bool achievement) {
        EXPECT_EQ(Shown(s->Daily_mark_OJ), daily);
        EXPECT_EQ(Shown(s->Repeat_mark_OJ), repeat);
        EXPECT_EQ(Shown(s->Achievement_mark_OJ), achievement);
        // The receive-all button must be visible exactly when at least one badge is, so its state
        // is derived from the three arguments and checked on each call.
        EXPECT_EQ(Shown(s->Receiveall_Button_OJ), daily || repeat || achievement);
    }

    // Declared before phone_, so it is constructed first and destroyed last and covers the phone's
    // whole life.
    fronttest::QuietLog quiet_;
    Phone phone_;
    Link_Script* hub_ = nullptr;
    MAINMENU_Script* menu_ = nullptr;
};

// Starts on the daily tab, then walks through the three tabs and checks that one list and one
// selection marker show at a time.
TEST_F(QuestScreen, TabsShowTheirRowsInProgressOrder) {
    QUEST_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Quest_Now_Type, QUEST_TYPE::DAILY);
    Badges(screen, true, true, false);

    // The reference members point at the screen's own fields, so a check reads what the field
    // holds at that moment. The table must not outlive the screen.
    struct Tab {
        const char* button;
        QUEST_TYPE type;
        const engine::Ref<engine::GameObject>& list;
        const engine::Ref<engine::GameObject>& content;
        const engine::Ref<engine::GameObject>& select;
        std::vector<int> ids;
    };
    // Daily comes last because the screen opens on it: this way its button is pressed while
    // another tab is showing, and the return is tested too.
    const Tab tabs[] = {
        {"Repeat_Slot_Button",
         QUEST_TYPE::REPEAT,
         screen->Repeat_Scroll_OJ,
         screen->Repeat_Scroll_Content,
         screen->Repeat_Slot_Select,
         {110000, 110001}},
        {"Achievement_Slot_Button",
         QUEST_TYPE::ACHIEVEMENT,
         screen->Achievement_Scroll_OJ,
         screen->Achievement_Scroll_Content,
         screen->Achievement_Slot_Select,
         {120001, 120002}},
        {"Daily_Slot_Button",
         QUEST_TYPE::DAILY,
         screen->Daily_Scroll_OJ,
         screen->Daily_Scroll_Content,
         screen->Daily_Slot_Select,
         {100000, 100002, 100003}},
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.button);
        screen->Button_Up_Event(tab.button);
        EXPECT_EQ(screen->Quest_Now_Type, tab.type);
        // The comparison by address makes the expectation true for the pressed tab and false for
        // the two others, so a list left open behind the new one fails.
        for (const Tab& other : tabs) {
            EXPECT_EQ(Shown(other.list), &other == &tab);
            EXPECT_EQ(Shown(other.select), &other == &tab);
        }
        engine::Transform& content = tab.content.Get()->transform();
        // ASSERT, because the loop below indexes children up to this count.
        ASSERT_EQ(content.childCount(), static_cast<int>(tab.ids.size()));
        // A row object is named by its mission id, and the children must stand in the order in
        // which the progress was seeded.
        for (size_t n = 0; n < tab.ids.size(); ++n)
            EXPECT_EQ(content.GetChild(static_cast<int>(n)).gameObject().name(), std::to_string(tab.ids[n]));
    }
    // Rows are made once and redrawn on every visit.
    screen->Button_Up_Event("Daily_Slot_Button");
    // Daily has been shown more than once by now. A visit that added rows would leave more than 3
    // children here.
    EXPECT_EQ(screen->Daily_Scroll_Content.Get()->transform().childCount(), 3);
}

TEST_F(QuestScreen, RowsShowProgressRewardAndWhetherTheyCanBeClaimed) {
    QUEST_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        int id;
        std::string count;
        float fill;
        std::string reward;
        bool offered;
        bool claimed;
    };
    // 3 of 10 fills the gauge to 0.3. 4 of 1 keeps its raw count in the text while the gauge stops
    // at 1.0. A claimed mission shows the claimed mark and offers no button, although its target
    // is reached.
    const Case cases[] = {
        {100000, "3/10", 0.3f, "100", false, false},
        {100002, "1/1", 1.0f, "50", true, false},
        {100003, "4/1", 1.0f, "5", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QUEST_LIST_ITEM_Script* row = Row(screen->Daily_List_Item, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row->Quest_Note_Text), hub_->Text_Data(c.id));
        EXPECT_EQ(Text(row->Progress_Count_Text), c.count);
        // The fill is a float quotient, so 3/10 is compared within a small tolerance.
        EXPECT_NEAR(row->Progress_Gauge_Now_Img.Get()->fillAmount(), c.fill, 1e-6);
        EXPECT_EQ(Text(row->Reward_Note_Text), c.reward);
        EXPECT_EQ(Claim_Offered(*row), c.offered);
        EXPECT_EQ(Shown(row->Reward_Get_Img_OJ), c.claimed);
        EXPECT_EQ(row->List_Index, c.id);
    }
}

// Daily and achievement claims are marked taken; a repeat claim starts the
// mission over. Each pays its reward type and is saved with the player block.
TEST_F(QuestScreen, ClaimsPayByRewardTypeAndSave) {
    QUEST_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Progress is raised in the hub after the screen has opened. The claims below succeed only if
    // they read the hub's current counts, not those drawn at opening: 120001 was drawn at 10 of
    // 50.
    hub_->Quest_Achievement_Class[120001].Count = 50;
    hub_->Quest_Achievement_Class[120002].Count = 50;
    hub_->Quest_Repeat_Class[110001].Count = 2;
    // coin, gold and items are running totals after the claim, not the amounts it pays, since the
    // cases share one wallet. Reordering or removing a case changes the numbers of those after it.
    struct Case {
        QUEST_TYPE type;
        int id;
        int coin, gold;
        std::array<int, 4> items;
        const char* key;  // saved progress or claim mark
        int saved;
    };
    // Traced from 1000 gold: 100002 pays 50 for 1050, 110000 pays 50 for 1100. 110001 has reward
    // type 5 and value 3, which puts 3 in item slot 2; 120001 has type 6 and value 2, which puts 2
    // in slot 3. Coin stays at 1000 throughout.
    const Case cases[] = {
        {QUEST_TYPE::DAILY, 100002, 1000, 1050, {0, 0, 0, 0}, "Mission_Daily_Get_Check_100002", 1},
        {QUEST_TYPE::REPEAT, 110000, 1000, 1100, {0, 0, 0, 0}, "Mission_Repeat_110000", 0},
        {QUEST_TYPE::REPEAT, 110001, 1000, 1100, {0, 0, 3, 0}, "Mission_Repeat_110001", 0},
        {QUEST_TYPE::ACHIEVEMENT,
         120001,
         1000,
         1100,
         {0, 0, 3, 2},
         "Mission_Achievement_Get_Check_120001",
         1},
        // An unknown reward type pays nothing, but the mission is still taken.
        {QUEST_TYPE::ACHIEVEMENT,
         120002,
         1000,
         1100,
         {0, 0, 3, 2},
         "Mission_Achievement_Get_Check_120002",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(screen->Reward_Button_Init(c.type, std::to_string(c.id)));
        EXPECT_EQ(hub_->User_Coin, c.coin);
        EXPECT_EQ(hub_->User_Gold, c.gold);
        EXPECT_EQ(hub_->User_Item_Count, c.items);
        // The default of -1 keeps a key that was not written apart from the expected 0 or 1.
        EXPECT_EQ(phone_.prefs().GetInt(c.key, -1), c.saved);
        EXPECT_EQ(phone_.prefs().GetInt("User_Gold", -1), c.gold);
    }
    // A repeat mission is open again, unclaimed, until its target comes round.
    EXPECT_EQ(hub_->Quest_Repeat_Class[110000].Count, 0);
    // A repeat claim resets the count of 7 to 0; the 2 beyond the target of 5 are not carried
    // over. Get_Check must stay 0, or the mission could not be earned again.
    EXPECT_EQ(hub_->Quest_Repeat_Class[110000].Get_Check, 0);
    // The screen is still on the daily tab. Visiting the repeat tab redraws its rows from the
    // reset progress before they are read.
    screen->Button_Up_Event("Repeat_Slot_Button");
    QUEST_LIST_ITEM_Script* row = Row(screen->Repeat_List_Item, 110000);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(Claim_Offered(*row));
    EXPECT_FALSE(Shown(row->Reward_Get_Img_OJ));
    EXPECT_EQ(Text(row->Progress_Count_Text), "0/5");
}

TEST_F(QuestScreen, AClaimThatIsNotDueIsRefused) {
    QUEST_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* name;
        QUEST_TYPE type;
        std::string id;
    };
    // Mission 100002 is itself due, so where it appears the refusal can only come from the wrong
    // kind, the trailing letter or the plus sign. 100009 is in neither the table nor the progress.
    const Case cases[] = {
        {"short of its target", QUEST_TYPE::DAILY, "100000"},
        {"already claimed", QUEST_TYPE::DAILY, "100003"},
        {"short repeat", QUEST_TYPE::REPEAT, "110001"},
        {"of another kind", QUEST_TYPE::REPEAT, "100002"},
        {"no such mission", QUEST_TYPE::DAILY, "100009"},
        {"not a number", QUEST_TYPE::DAILY, "100002x"},
        {"signed", QUEST_TYPE::DAILY, "+100002"},
        {"no kind", QUEST_TYPE::NONE, "100002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(screen->Reward_Button_Init(c.type, c.id));
    }
    // The row's own reward button cannot claim a mission that is under way either.
    Row(screen->Daily_List_Item, 100000)->Button_Up_Event("Reward_Button");
    // The unchanged wallet shows that none of the refusals, nor the row button above, paid
    // anything.
    EXPECT_EQ(hub_->User_Coin, 1000);
    EXPECT_EQ(hub_->User_Gold, 1000);
    EXPECT_EQ(hub_->Quest_Daily_Class[100003].Get_Check, 1);
    // A refused repeat claim must not start the mission over, so the count stays at 1.
    EXPECT_EQ(hub_->Quest_Repeat_Class[110001].Count, 1);
    // ...and claims the finished one, redrawn as claimed.
    QUEST_LIST_ITEM_Script* done = Row(screen->Daily_List_Item, 100002);
    // The same button pays here because 100002 is finished: 1000 becomes 1050. The row must redraw
    // itself without a visit to its tab.
    done->Button_Up_Event("Reward_Button");
    EXPECT_EQ(hub_->User_Gold, 1050);
    EXPECT_FALSE(Claim_Offered(*done));
    EXPECT_TRUE(Shown(done->Reward_Get_Img_OJ));
}

TEST_F(QuestScreen, BadgesGoWithTheLastClaimOfTheirTab) {
    QUEST_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    Badges(screen, true, true, false);
    // Each of the two badged tabs holds one due mission, so a single claim empties it and must
    // leave the other tab's badge alone.
    screen->Reward_Button_Init(QUEST_TYPE::DAILY, "100002");
    Badges(screen, false, true, false);
    screen->Reward_Button_Init(QUEST_TYPE::REPEAT, "110000");
    // With the last badge gone, Badges also expects the receive-all button to be hidden.
    Badges(screen, false, false, false);
}

TEST_F(QuestScreen, ReceiveAllClaimsEverythingDueAndSumsItUp) {
    QUEST_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    // 100 coin from a daily, 50 + 50 gold from a daily and a repeat.
    hub_->Quest_Daily_Class[100000].Count = 10;
    // Three claims are due after the raise to 10 of 10: 100000, 100002 and 110000. They span two
    // tabs, although only the daily one is showing.
    screen->Button_Up_Event("Receive_All_Button");
    EXPECT_EQ(hub_->User_Coin, 1100);
    EXPECT_EQ(hub_->User_Gold, 1100);
    EXPECT_EQ(hub_->Quest_Daily_Class[100000].Get_Check, 1);
    EXPECT_EQ(hub_->Quest_Daily_Class[100002].Get_Check, 1);
    EXPECT_EQ(hub_->Quest_Repeat_Class[110000].Count, 0);
    ASSERT_TRUE(Shown(screen->Receiveall_Panel_OJ));
    // ASSERT, because the loop below indexes the entries up to 5.
    ASSERT_EQ(screen->Receiveall_List_OJ.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // Entries are per reward, not per claim. The three claims make two lines, 100 coin and the
        // 50 + 50 gold added together, so both read X100 and the other four stay hidden.
        EXPECT_EQ(Shown(screen->Receiveall_List_OJ[k]), k < 2);
        if (k < 2) {
            EXPECT_EQ(Text(screen->Receiveall_Panel_Text[k]), "X100");
        }
    }
    Badges(screen, false, false, false);
    // The shown tab's rows are redrawn as claimed.
    EXPECT_TRUE(Shown(Row(screen->Daily_List_Item, 100000)->Reward_Get_Img_OJ));

    screen->Button_Up_Event("Receiveall_Exit_Button");
    EXPECT_FALSE(Shown(screen->Receiveall_Panel_OJ));
    // Nothing left to claim: no summary.
    screen->Button_Up_Event("Receive_All_Button");
    EXPECT_FALSE(Shown(screen->Receiveall_Panel_OJ));
    EXPECT_EQ(hub_->User_Gold, 1100);
}

TEST_F(QuestScreen, ARowPressMovesTheHighlight) {
    QUEST_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    QUEST_LIST_ITEM_Script* first = Row(screen->Daily_List_Item, 100000);
    QUEST_LIST_ITEM_Script* second = Row(screen->Daily_List_Item, 100002);
    // A press on a row reaches the screen with the row's mission id as the control name.
    screen->Button_Up_Event("100000");
    EXPECT_TRUE(Shown(first->Card_Select_Img));
    screen->Button_Up_Event("100002");
    EXPECT_FALSE(Shown(first->Card_Select_Img));
    EXPECT_TRUE(Shown(second->Card_Select_Img));
    EXPECT_EQ(screen->Now_Select_OJ_Name, "100002");
    // A tab change clears it.
    screen->Button_Up_Event("Daily_Slot_Button");
    EXPECT_FALSE(Shown(second->Card_Select_Img));
    EXPECT_EQ(screen->Now_Select_OJ_Name, "");
}

TEST_F(QuestScreen, BackKeyClosesTheSummaryThenTheScreen) {
    QUEST_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->Button_Up_Event("Receive_All_Button");
    ASSERT_TRUE(Shown(screen->Receiveall_Panel_OJ));
    // The tap is only queued here; the step after it lets the screen see it. One tap may close one
    // layer only.
    phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step();
    EXPECT_FALSE(Shown(screen->Receiveall_Panel_OJ));
    EXPECT_TRUE(screen->gameObject().activeSelf());
    // The first tap is used up by the summary, so the screen stays open and the menu stays in
    // QUEST.
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::QUEST);
    phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU, 5));
    // Opened again, the same screen on the daily tab.
    ASSERT_EQ(Open(), screen);
    EXPECT_EQ(screen->Quest_Now_Type, QUEST_TYPE::DAILY);
}

}  // namespace
