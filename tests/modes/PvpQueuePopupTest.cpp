// The matchmaking wait popup over the menu's queue: the seconds left, the
// no-opponent text, and cancelling.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendPhone.h"
#include "frontend/Text_Format.h"
#include "modes/PVP_QUEUE_UI_Script.h"

namespace {

using engine::GameObject;

// Drives the menu into its matchmaking queue and reads the resulting popup back from the scene.
// SetUp waits for the main menu, Queue scripts the two random draws and then leaves the lobby, and
// the tests step the simulated phone, where 64 steps pass one second. A failed wait in SetUp ends
// the test before its body runs.
class QueuePopup : public ::testing::Test {
  protected:
    void SetUp() override {
        menu_ = phone_.Menu();
        hub_ = Link_Script::i();
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        hub_->PVP_Ticket_Now_Count = 5;
    }
    // Starts the queue with a drawn wait cut-off and a drawn chance (95 and up: no match).
    PVP_QUEUE_UI_Script* Queue(int wait_draw, int chance_draw) {
        // Both draws must be queued before the lobby is left, in the order they are taken: wait
        // first, then chance. Swapped, Queue(24, 10) would cut off at 10 and draw 24 as the
        // chance.
        phone_.random().QueueInt(wait_draw);
        phone_.random().QueueInt(chance_draw);
        menu_->PVP_Lobby_Exit(true);
        GameObject* go = GameObject::Find("PVP_Queue_UI_Panel");
        return go ? go->GetComponent<PVP_QUEUE_UI_Script>() : nullptr;
    }
    std::string Seconds_Text(int seconds) const {
        return Text_Format::With(hub_->Text_Data(PVP_QUEUE_UI_Script::kTimeText), std::to_string(seconds));
    }
    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

TEST_F(QueuePopup, ShowsTheSecondsLeftUntilTheMatchIsFound) {
    PVP_QUEUE_UI_Script* popup = Queue(24, 10);
    ASSERT_NE(popup, nullptr);
    engine::Text* time = popup->Time_Text.Get();
    EXPECT_EQ(time->text(), Seconds_Text(30));
    EXPECT_FALSE(popup->Failed_Text.Get()->activeSelf());
    // Three seconds bring the count from 30 to 27, still above the drawn cut-off of 24, so the
    // menu must remain in its queue state.
    phone_.Step(64 * 3);
    EXPECT_EQ(time->text(), Seconds_Text(27));
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PVP_QUEUE);
}

TEST_F(QueuePopup, WithNoOpponentTheFailureTextStaysFromTheCutOff) {
    PVP_QUEUE_UI_Script* popup = Queue(28, 95);
    ASSERT_NE(popup, nullptr);
    phone_.Step(64);
    EXPECT_TRUE(popup->Time_Text.Get()->gameObject().activeSelf()) << "29 s left, cut-off 28";
    // Two more seconds leave 27, past the cut-off of 28, and a chance of 95 means no match, so the
    // failure text replaces the countdown.
    phone_.Step(64 * 2);
    EXPECT_FALSE(popup->Time_Text.Get()->gameObject().activeSelf());
    EXPECT_TRUE(popup->Failed_Text.Get()->activeSelf());
    phone_.Step(64 * 20);
    EXPECT_TRUE(popup->Failed_Text.Get()->activeSelf());
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PVP_QUEUE);
}

TEST_F(QueuePopup, OkOrTheBackKeyCancelsTheQueue) {
    // Both ways run in the same game, so the second pass also shows that a cancelled queue can be
    // started again.
    for (bool back_key : {false, true}) {
        SCOPED_TRACE(back_key);
        PVP_QUEUE_UI_Script* popup = Queue(20, 95);
        ASSERT_NE(popup, nullptr);
        phone_.Step();
        if (back_key)
            phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        else
            popup->Button_Up_Event("OK_Button");
        phone_.Step(2);
        EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
        EXPECT_EQ(GameObject::Find("PVP_Queue_UI_Panel"), nullptr);
        EXPECT_EQ(hub_->PVP_Ticket_Now_Count, 5);
    }
}

}  // namespace
