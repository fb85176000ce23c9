// Player-versus-player grades: what each grade pays and needs, the reward
// popup (one grade, several grades, a play-count reward) and the tier table.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/SAVE_Script.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendPhone.h"
#include "modes/PVP_GRADE_INFORM_Script.h"
#include "modes/PVP_GRADE_REWARD_Script.h"
#include "modes/PVP_Grade_Reward.h"
#include "modes/PVP_Reward_Popup_Script.h"

namespace {

using engine::GameObject;

// Holds the expected payout and points of one grade, and the tests below compare it with three
// things: the reward formula, what the popup grants and displays, and the rows of the tier table.
// The popup tests raise a grade flag on the hub, let Set_Quest pay at once, then read the purse,
// the entries and the stored flag. Each popup pass empties the purse first, because the expected
// amounts are totals and not differences.
struct GradeCase {
    int grade, coin, gold, grenades, requirement;
};
// Written out rather than derived, so a slip in a band's formula shows.
const GradeCase kGrades[] = {
    {2, 1000, 0, 0, 50},        {3, 1500, 0, 0, 150},       {4, 2000, 0, 0, 300},
    {5, 2500, 0, 0, 500},       {6, 3000, 10, 0, 750},      {7, 3500, 20, 0, 1050},
    {8, 4000, 30, 0, 1400},     {9, 4500, 40, 0, 1800},     {10, 5000, 50, 0, 2250},
    {11, 5500, 60, 1, 2750},    {12, 6000, 70, 2, 3300},    {13, 6500, 80, 3, 3900},
    {14, 7000, 90, 4, 4550},    {15, 7500, 100, 5, 5250},   {16, 16000, 220, 11, 6000},
    {17, 17000, 240, 12, 6800}, {18, 18000, 260, 13, 7650}, {19, 19000, 280, 14, 8550},
    {20, 20000, 300, 15, 9500},
};

// The badge of the grade's band of five.
int Band(int grade) {
    // The upper bounds are inclusive: 5 gives badge 0, 6 and 10 give 1, 15 gives 2 and 16 gives 3.
    // There is no range check, so callers pass grades of the ladder.
    return grade <= 5 ? 0 : grade <= 10 ? 1 : grade <= 15 ? 2 : 3;
}

TEST(PvpGradeReward, EachGradeOfTheLadderPaysItsBandsRewardAndNeedsItsPoints) {
    for (const GradeCase& c : kGrades) {
        SCOPED_TRACE(c.grade);
        const PVP_Grade_Reward r = PVP_Grade_Reward::Of(c.grade);
        EXPECT_EQ(r.Coin, c.coin);
        EXPECT_EQ(r.Gold, c.gold);
        EXPECT_EQ(r.Grenade, c.grenades);
        EXPECT_EQ(r.Badge, Band(c.grade));
        EXPECT_EQ(PVP_Grade_Reward::Requirement(c.grade), c.requirement);
    }
    // Grade 1 is the starting grade and pays nothing, like the numbers just outside the ladder, 0
    // and 21.
    for (int outside : {0, 1, 21}) {
        const PVP_Grade_Reward r = PVP_Grade_Reward::Of(outside);
        EXPECT_EQ(r.Coin + r.Gold + r.Grenade, 0) << outside;
    }
}

class PvpRewards : public ::testing::Test {
  protected:
    void SetUp() override {
        phone_.Menu();
        hub_ = Link_Script::i();
        hub_->Tutorial_Check.fill(1);
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        // The purse is emptied after the menu is reached, so nothing gained on the way there can
        // enter the totals.
        Empty_Purse();
    }
    void Empty_Purse() {
        hub_->User_Coin = 0;
        hub_->User_Gold = 0;
        // Assigning an empty value zeroes the whole item array; the tests read entry 0 of it as
        // the grenades.
        hub_->User_Item_Count = {};
    }
    PVP_Reward_Popup_Script* Popup() {
        GameObject* go = hub_->Prefab_Load("6_PVP_Prefab/", "PVP_Reward");
        return go ? go->GetComponent<PVP_Reward_Popup_Script>() : nullptr;
    }
    // Kind is an index from 0: coin, gold, grenades. The entry's own switch is read, not whether
    // its parents are visible.
    static bool Shown(const PVP_Reward_Popup_Script& p, int kind) {
        return p.m_rewardList[kind].Get()->activeSelf();
    }
    static std::string Count(const PVP_Reward_Popup_Script& p, int kind) {
        return p.m_rewardCntText[kind].Get()->text();
    }
    void Back_Key() {
        phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        // A queued tap has no effect until the game runs a step, so one step follows it here.
        phone_.Step();
    }
    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    Link_Script* hub_ = nullptr;
};

TEST_F(PvpRewards, OneGradesPopupGrantsShowsAndKeepsTheRewardAtOnce) {
    for (const GradeCase& c : kGrades) {
        SCOPED_TRACE(c.grade);
        Empty_Purse();
        hub_->User_Grade = c.grade;
        hub_->Grade_Up = true;
        // The flag is saved while still raised, so the 0 read from the save further down has to
        // come from the popup and not from an earlier state.
        hub_->Tier_Data_Save();
        PVP_Reward_Popup_Script* popup = Popup();
        ASSERT_NE(popup, nullptr);
        popup->Set_Quest(PVP_REWARD_TYPE::TIER);
        EXPECT_EQ(hub_->User_Coin, c.coin);
        EXPECT_EQ(hub_->User_Gold, c.gold);
        EXPECT_EQ(hub_->User_Item_Count[0], c.grenades);
        EXPECT_FALSE(hub_->Grade_Up);
        EXPECT_EQ(Count(*popup, 0), std::to_string(c.coin));
        // Gold starts with the second band and grenades with the third: grade 5 shows coin alone,
        // grade 6 adds 10 gold, grade 11 adds 1 grenade. A hidden entry's text is not checked.
        EXPECT_EQ(Shown(*popup, 1), c.grade >= 6);
        EXPECT_EQ(Shown(*popup, 2), c.grade >= 11);
        if (c.grade >= 6) {
            EXPECT_EQ(Count(*popup, 1), std::to_string(c.gold));
        }
        if (c.grade >= 11) {
            EXPECT_EQ(Count(*popup, 2), std::to_string(c.grenades));
        }
        // Both the grant and the cleared flag are stored before the popup closes.
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Grade_Up"), 0);
        // The popup is removed directly and a step is run, so the next pass does not work beside
        // the previous popup.
        engine::Destroy(&popup->gameObject());
        phone_.Step();
    }
}

TEST_F(PvpRewards, AGameEndingWithThePopupOpenKeepsTheReward) {
    hub_->User_Grade = 16;
    hub_->Grade_Up = true;
    hub_->Tier_Data_Save();
    Popup()->Set_Quest(PVP_REWARD_TYPE::TIER);
    // The popup is left open on purpose. The hub pointer must be replaced by the one Relaunch
    // returns, as the checks have to read the new run's state.
    hub_ = phone_.Relaunch();
    EXPECT_FALSE(hub_->Grade_Up);
    EXPECT_EQ(hub_->User_Coin, 16000);
    EXPECT_EQ(hub_->User_Gold, 220);
    EXPECT_EQ(hub_->User_Item_Count[0], 11);
}

TEST_F(PvpRewards, GradeOneGrantsNothingAndOnlyClearsTheFlag) {
    hub_->User_Grade = 1;
    hub_->Grade_Up = true;
    // The flag has to fall even with nothing to pay; otherwise the same empty reward would stay
    // pending.
    Popup()->Set_Quest(PVP_REWARD_TYPE::TIER);
    EXPECT_FALSE(hub_->Grade_Up);
    EXPECT_EQ(hub_->User_Coin + hub_->User_Gold + hub_->User_Item_Count[0], 0);
}

TEST_F(PvpRewards, SeveralGradesAddUpAndShowWhatTheCurrentGradeShows) {
    struct Case {
        std::vector<int> grades;
        int current, coin, gold, grenades;
        bool gold_shown, grenades_shown;
    };
    // Amounts are sums over the listed grades: 15 and 16 give 7500 + 16000 = 23500 coin, 100 + 220
    // = 320 gold and 5 + 11 = 16 grenades. Grades 0 and 1 add nothing, so the last case is 1000 +
    // 1500.
    const Case cases[] = {
        {{15, 16}, 16, 23500, 320, 16, true, true},
        {{5, 6}, 6, 5500, 10, 0, true, false},
        {{0, 1, 2, 3}, 3, 2500, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        Empty_Purse();
        hub_->User_Grade = c.current;
        hub_->Grade_Up = true;
        // The stack has a fixed 20 places. Places left at 0 are harmless because grade 0 pays
        // nothing, and a case may list at most 20 grades.
        std::array<int, 20> stack{};
        std::copy(c.grades.begin(), c.grades.end(), stack.begin());
        PVP_Reward_Popup_Script* popup = Popup();
        popup->Set_Quest(PVP_REWARD_TYPE::TIER, stack);
        EXPECT_EQ(hub_->User_Coin, c.coin);
        EXPECT_EQ(hub_->User_Gold, c.gold);
        EXPECT_EQ(hub_->User_Item_Count[0], c.grenades);
        EXPECT_EQ(Count(*popup, 0), std::to_string(c.coin));
        // Visibility follows the current grade and not the sum, so the last case, at grade 3,
        // shows coin alone.
        EXPECT_EQ(Shown(*popup, 1), c.gold_shown);
        EXPECT_EQ(Shown(*popup, 2), c.grenades_shown);
        EXPECT_FALSE(hub_->Grade_Up);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Grade_Up"), 0);
        engine::Destroy(&popup->gameObject());
        phone_.Step();
    }
}

TEST_F(PvpRewards, APlayCountRewardShowsItsPairsAndClosesThroughItsCallback) {
    PVP_Reward_Popup_Script* popup = Popup();
    ASSERT_NE(popup, nullptr);
    int closed = 0;
    // Types count from 1 while entries count from 0: type 1 fills entry 0 with 1000 and type 3
    // fills entry 2 with 2. Type 0 marks an unused pair.
    const std::array<int, 3> types{1, 0, 3};
    const std::array<int, 3> values{1000, 0, 2};
    popup->Set_Quest(types, values, [&] { ++closed; });
    EXPECT_EQ(hub_->User_Coin, 0) << "the row grants; the popup only shows";
    EXPECT_TRUE(Shown(*popup, 0));
    EXPECT_EQ(Count(*popup, 0), "1000");
    EXPECT_TRUE(Shown(*popup, 2));
    EXPECT_EQ(Count(*popup, 2), "2");
    EXPECT_TRUE(Shown(*popup, 1)) << "an entry no pair names keeps its template state";
    // The second press arrives before the step that removes the popup, and must not run the
    // callback again.
    popup->Button_Up_Event("OkBtn");
    popup->Button_Up_Event("OkBtn");
    phone_.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GameObject::Find("PVP_Reward"), nullptr);

    // A pair with its value 0 hides its entry.
    popup = Popup();
    popup->Set_Quest(std::array<int, 3>{2, 0, 0}, std::array<int, 3>{0, 0, 0}, nullptr);
    EXPECT_FALSE(Shown(*popup, 1));
}

TEST_F(PvpRewards, TheBackKeyClosesThePopupEvenBehindAnotherPanel) {
    int closed = 0;
    Popup()->Set_Quest(std::array<int, 3>{1, 0, 0}, std::array<int, 3>{10, 0, 0}, [&] { ++closed; });
    hub_->PVP_Mode_Open_UI_Panel_View(nullptr);
    // The other panel gets a step of its own before the key, so it is already open when the tap is
    // handled.
    phone_.Step();
    Back_Key();
    phone_.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GameObject::Find("PVP_Reward"), nullptr);
}

TEST_F(PvpRewards, TheTierTableListsGradesTwoUpAndMarksThoseReached) {
    hub_->User_Grade = 7;
    GameObject* go = hub_->Prefab_Load("6_PVP_Prefab/", "PVP_Grade_Reward_UI_Panel");
    ASSERT_NE(go, nullptr);
    auto* table = go->GetComponent<PVP_GRADE_INFORM_Script>();
    table->UI_Init();
    phone_.Step();
    std::vector<PVP_GRADE_REWARD_Script*> rows = go->GetComponentsInChildren<PVP_GRADE_REWARD_Script>(true);
    // This must stop the test on a mismatch, since the loop uses the row number as an index into
    // the 19 expected grades.
    ASSERT_EQ(rows.size(), 19u);
    for (size_t n = 0; n < rows.size(); ++n) {
        const GradeCase& c = kGrades[n];
        SCOPED_TRACE(c.grade);
        const PVP_GRADE_REWARD_Script& row = *rows[n];
        EXPECT_EQ(row.Grade, c.grade);
        EXPECT_EQ(row.Grade_Text.Get()->text(), std::to_string(c.grade));
        EXPECT_EQ(row.Require_Point.Get()->text(), std::to_string(c.requirement));
        // With grade 7 reached, the rows for 2 to 7 carry the mark and those from 8 do not; the
        // current grade itself counts as reached.
        EXPECT_EQ(row.Received.Get()->activeSelf(), c.grade <= 7);
        for (int b = 0; b < 4; ++b) EXPECT_EQ(row.Grade_Img[b].Get()->activeSelf(), b == Band(c.grade)) << b;
        EXPECT_EQ(row.m_rewardCntText[0].Get()->text(), std::to_string(c.coin));
        EXPECT_EQ(row.m_rewardList[1].Get()->activeSelf(), c.grade >= 6);
        EXPECT_EQ(row.m_rewardList[2].Get()->activeSelf(), c.grade >= 11);
    }
    Back_Key();
    phone_.Step();
    EXPECT_EQ(GameObject::Find("PVP_Grade_Reward_UI_Panel"), nullptr);
}

}  // namespace
