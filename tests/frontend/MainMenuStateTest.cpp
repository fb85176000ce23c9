// The main menu's state machine: the first entry, the end paths, launches and
// the simulated matchmaking wait.

#include <gtest/gtest.h>

#include "FrontendPhone.h"
#include "core/DEFINE_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/SAVE_Script.h"
#include "engine/device/Device.h"
#include "engine/time/Time.h"
#include "frontend/OPTION_UI_Script.h"
#include "frontend/STAGE_SELECT_LIST_UI_Script.h"
#include "frontend/TITLE_UI_Script.h"
#include "services/AGREEMENT_UI_Script.h"
#include "services/GDPR_UI_Script.h"

namespace {

using fronttest::Phone;

TEST(MainMenuState, FirstEntryWalksThroughTheAgreementConsentAndTitle) {
    struct Case {
        int agreement, gdpr;
        // Each state must be reached in turn. The editor path ends at TITLE_INIT, which shows that
        // both the agreement and the consent were passed over.
        std::vector<MAINMENU_STATE> path;  // the states it passes, in order
        bool agreement_event;
        bool editor = false;
    };
    using S = MAINMENU_STATE;
    const Case cases[] = {
        // An editor build counts the agreement as given in memory at every launch.
        {0, 1, {S::VERSION_CHECK_END, S::TITLE_INIT}, false, true},
        {0, 0, {S::VERSION_CHECK_END, S::AGREEMENT_INIT, S::AGREEMENT}, true},
        {1, 0, {S::VERSION_CHECK_END, S::GDPR_INIT, S::GDPR}, false},
        {1, 1, {S::VERSION_CHECK_END, S::TITLE_INIT, S::TITLE, S::MAIN_MENU_INIT, S::MAIN_MENU}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agreement * 10 + c.gdpr);
        fronttest::QuietLog quiet;
        Phone phone;
        Link_Script* hub = phone.Create();
        phone.Tables();
        phone.Step();
        // Set after the hub has run a frame and before the scene loads, so the menu finds these
        // values when it starts.
        hub->Agreement_Check = c.agreement;
        hub->GDPR_Check = c.gdpr;
        hub->Tutorial_Check.fill(1);
        // The device setting is static and outlives this round's Phone. It is put back at the end
        // of the round, or the cases after the editor one would run as an editor too.
        const DEFINE_DEVICE device = DEFINE_Script::Define_DEVICE;
        if (c.editor) DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
        ASSERT_TRUE(engine::SceneManager::Current().LoadScene("0_MainMenu"));
        for (S state : c.path) EXPECT_TRUE(phone.Until(state)) << MAINMENU_Script::State_Name(state);
        // The start event belongs to the agreement screen, so it is counted once in the case that
        // opens it and not at all where the agreement was already given.
        EXPECT_EQ(Phone::Count(Phone::Events(), "First_Progress_3_Agreement_Start"),
                  c.agreement_event ? 1 : 0);
        if (c.editor) {
            EXPECT_EQ(hub->Agreement_Check, 1);
        }
        DEFINE_Script::Define_DEVICE = device;
    }
}

TEST(MainMenuState, TheTitleNoteGrowsADotEveryFifthOfASecondToElevenCharacters) {
    fronttest::QuietLog quiet;
    Phone phone;
    MAINMENU_Script* menu = phone.Menu(true);
    Link_Script::i()->Tutorial_Check.fill(1);
    ASSERT_TRUE(phone.Until(MAINMENU_STATE::TITLE));
    engine::Text* note = menu->Title_UI_Script.Get()->Note_Text.Get();
    EXPECT_EQ(note->text(), "Loading");
    int frames = 0;
    // The limit of 200 frames makes a title that never ends fail the checks below instead of
    // hanging the test.
    while (menu->MainMenu_State == MAINMENU_STATE::TITLE && frames < 200) {
        phone.Step();
        ++frames;
    }
    // "Loading" has seven characters and four dots bring it to eleven, the length at which the
    // title moves on.
    EXPECT_EQ(note->text(), "Loading....");
    // Four dots of 0.2 s (13 frames of 1/64 s each, the first one counted from TITLE_INIT).
    EXPECT_NEAR(frames, 4 * 13, 2);
    EXPECT_EQ(Link_Script::i()->Game_Version.empty()
                  ? "V."
                  : menu->Title_UI_Script.Get()->Version_Text.Get()->text(),
              "V." + Link_Script::i()->Game_Version);
}

TEST(MainMenuState, TheAgreementCallbackSavesAndGoesOnToTheConsent) {
    fronttest::QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Create();
    phone.Tables();
    phone.Step();
    hub->Agreement_Check = 0;
    hub->GDPR_Check = 0;
    hub->Tutorial_Check.fill(1);
    ASSERT_TRUE(engine::SceneManager::Current().LoadScene("0_MainMenu"));
    ASSERT_TRUE(phone.Until(MAINMENU_STATE::AGREEMENT));
    engine::GameObject* panel = engine::GameObject::Find("AGREEMENT_UI_Panel");
    ASSERT_NE(panel, nullptr);
    auto* agreement = panel->GetComponent<AGREEMENT_UI_Script>();
    EXPECT_FALSE(agreement->Personal_Information_1_Text.Get()->text().empty());
    agreement->Button_Up_Event("Check_Box_Button");
    ASSERT_TRUE(phone.Until(MAINMENU_STATE::GDPR, 60));
    // Reads the saved value, not the hub's field, so the agreement must have been written by the
    // time the consent opens. A missing key or another stored type throws and fails the test as
    // well.
    EXPECT_EQ(std::get<int32_t>(phone.Saved().at("Agreement_Check")), 1);
    EXPECT_EQ(Phone::Count(Phone::Events(), "First_Progress_4_Agreement_End"), 1);
    EXPECT_NE(engine::GameObject::Find("GDPR_Panel"), nullptr);
}

TEST(MainMenuState, EndPathsReopenTheirScreen) {
    struct Case {
        GAMEPLAY_END_PATH path;
        MAINMENU_STATE state;
    };
    using P = GAMEPLAY_END_PATH;
    using S = MAINMENU_STATE;
    const Case cases[] = {
        // The lobbies not in this build: their end paths initialise the menu instead.
        {P::STAGE_MAIN_MENU, S::MAIN_MENU_INIT},
        {P::STAGE_SELECT_MENU, S::STAGE_SELECT_INIT},
        {P::NEW_SURVIVAL_MAIN_MENU, S::MAIN_MENU},  // the survival lobby (or its notice) is open
        {P::BOSS_RAID_MAIN_MENU, S::MAIN_MENU},     // the raid lobby (or its notice) is open
        {P::BOSS_RAID_SELECT_MENU, S::MAIN_MENU},
        // Player versus player still locked here: its notice opens over the menu.
        {P::PVP_MAIN_MENU, S::MAIN_MENU},
        {P::STAGE_NEXT, S::MAIN_MENU_INIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.path));
        fronttest::QuietLog quiet;
        Phone phone;
        Link_Script* hub = phone.Create();
        phone.Tables();
        phone.Step();
        // Marks this as a return from play and not the first start of the application. That is why
        // the title must be hidden below.
        hub->OnApplicationStart_Check = false;
        hub->GamePlay_End_Path = c.path;
        // Starts from a mode that none of these paths stands for, so the check for STAGE on the
        // stage selection path proves that the menu set it.
        hub->GamePlay_Mode = GAMEPLAY_MODE::BONUS;
        // The survival path needs this saved progress for its lobby to open; the panel check
        // further down relies on it.
        if (c.path == P::NEW_SURVIVAL_MAIN_MENU) {
            SAVE_Script::SaveData("Area_1", 1);
            SAVE_Script::SaveData("Stage_1_3", 1);
        }
        ASSERT_TRUE(engine::SceneManager::Current().LoadScene("0_MainMenu"));
        // The state is read straight after the load, with no frame stepped, so it is the one the
        // menu chose from the end path while starting.
        MAINMENU_Script* menu = Phone::Menu_Now();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->MainMenu_State, c.state);
        if (c.path == P::NEW_SURVIVAL_MAIN_MENU) {
            EXPECT_NE(engine::GameObject::Find("Survival_Main_UI_Panel"), nullptr) << "the lobby reopens";
        }
        EXPECT_FALSE(menu->Title_UI_Script.Get()->gameObject().activeSelf());
        if (c.path == P::STAGE_SELECT_MENU) {
            EXPECT_EQ(hub->GamePlay_Mode, GAMEPLAY_MODE::STAGE);
            // Stage selection opens and stays until the player leaves it.
            EXPECT_TRUE(phone.Until(S::STAGE_SELECT, 5));
            // Two more frames in the same state show that the screen waits for the player and
            // doesn't fall through to the menu by itself.
            phone.Step(2);
            EXPECT_EQ(menu->MainMenu_State, S::STAGE_SELECT);
            engine::GameObject* panel = engine::GameObject::Find("STAGE_SELECT_UI_Panel");
            ASSERT_NE(panel, nullptr);
            panel->GetComponent<STAGE_SELECT_LIST_UI_Script>()->Button_Up_Event("Exit_Button");
        }
        // Whatever opened, the menu ends idle with its screen shown.
        EXPECT_TRUE(phone.Until(S::MAIN_MENU, 5));
        EXPECT_TRUE(menu->MainMenu_UI_Script.Get()->gameObject().activeSelf());
    }
}

// The launch scene of each mode, and the stage's map row wrapping every 160 stages.
TEST(MainMenuState, LaunchesMoveToTheModesScene) {
    struct Case {
        GAMEPLAY_MODE mode;
        int stage;
        const char* scene;
        const char* event;
    };
    // Stage 161 is one past a full round of 160: (161 - 1) % 160 is 0, the same as for stage 1, so
    // both launch scene 1_1.
    const Case cases[] = {
        {GAMEPLAY_MODE::STAGE, 1, "1_1", "First_Progress_9_GameStart"},
        {GAMEPLAY_MODE::STAGE, 161, "1_1", "First_Progress_9_GameStart"},
        {GAMEPLAY_MODE::SURVIVAL, 0, "Survival", nullptr},
        {GAMEPLAY_MODE::BONUS, 0, "BONUS", nullptr},
        {GAMEPLAY_MODE::TRIAL, 0, "Trial", nullptr},
        {GAMEPLAY_MODE::NEW_SURVIVAL, 0, "New_Survival", "NS_Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + std::string(" ") + std::to_string(c.stage));
        fronttest::QuietLog quiet;
        Phone phone;
        MAINMENU_Script* menu = phone.Menu();
        Link_Script* hub = Link_Script::i();
        // Checked first, so a scene that doesn't exist is reported here and not as a move that
        // never arrives.
        ASSERT_TRUE(engine::SceneManager::Current().Exists(c.scene));
        hub->GamePlay_Mode = c.mode;
        hub->Select_Stage_Index = c.stage;
        // Set to something other than the expected result, so the check after the step proves that
        // the launch resets the end path.
        hub->GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_SELECT_MENU;
        // Enters the launch state directly, without going through a lobby. The single step after
        // it runs the launch, while the scene itself may take many more frames to become active.
        menu->MainMenu_State = MAINMENU_STATE::PLAY_GAME_INIT;
        phone.Step();
        EXPECT_EQ(hub->GamePlay_End_Path, GAMEPLAY_END_PATH::STAGE_MAIN_MENU);
        if (c.event) {
            EXPECT_EQ(Phone::Count(Phone::Events(), c.event), 1);
        }
        EXPECT_EQ(hub->MoreGame_Panel_View_Check, c.mode == GAMEPLAY_MODE::BONUS);
        for (int i = 0; i < 200 && engine::SceneManager::Current().activeSceneName() != c.scene; ++i)
            phone.Step();
        EXPECT_EQ(engine::SceneManager::Current().activeSceneName(), c.scene);
    }
}

class Matchmaking : public ::testing::Test {
  protected:
    void SetUp() override {
        menu_ = phone_.Menu();
        hub_ = Link_Script::i();
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        // The starting balance that the tests count from: 5 means nothing was spent, 4 means one
        // match was paid for.
        hub_->PVP_Ticket_Now_Count = 5;
    }
    // The draws are used in the order they are queued, the wait first and the chance second, and
    // both must be in place before the lobby exit that opens the queue.
    void Queue(int wait_draw, int chance_draw) {
        phone_.random().QueueInt(wait_draw);
        phone_.random().QueueInt(chance_draw);
        menu_->PVP_Lobby_Exit(true);
    }
    // Frames until the menu leaves the queue (or the limit).
    int Frames_To_Match(int limit = 64 * 40) {
        int frames = 0;
        while (menu_->MainMenu_State == MAINMENU_STATE::PVP_QUEUE && frames < limit) {
            phone_.Step();
            ++frames;
        }
        return frames;
    }
    // Declared before the phone, so it is built first and destroyed last and covers the phone's
    // start and shutdown.
    fronttest::QuietLog quiet_;
    Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

TEST_F(Matchmaking, TheDrawnWaitDecidesWhenTheMatchIsFound) {
    struct Case {
        int wait_draw;
        double seconds;  // from the wait's opening to the match
    };
    // The wait is 30 seconds less the draw: 28 gives 2, 20 gives 10 and 24 gives 6.
    for (const Case c : {Case{28, 2}, Case{20, 10}, Case{24, 6}}) {
        SCOPED_TRACE(c.wait_draw);
        // A chance draw of 94 still finds a match, while 95 in the next test doesn't, so the two
        // sit on either side of the limit.
        Queue(c.wait_draw, 94);
        EXPECT_EQ(menu_->Random_Queue, c.wait_draw);
        EXPECT_TRUE(menu_->PVP_Proceed);
        const int frames = Frames_To_Match();
        EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PLAY_GAME_INIT);
        // Counted in frames of 1/64 second: 2 seconds is exactly 128 frames, 6 seconds 384 and 10
        // seconds 640.
        EXPECT_EQ(frames, static_cast<int>(std::ceil(c.seconds * 64)));
        EXPECT_EQ(hub_->GamePlay_Mode, GAMEPLAY_MODE::PVP);
        // Not spent yet: only the match scene's move spends it.
        EXPECT_EQ(hub_->PVP_Ticket_Now_Count, 5);
        // Returns to the menu before the launch state gets a frame, so no match starts, the ticket
        // stays and the next round can queue.
        menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU;
    }
}

TEST_F(Matchmaking, FiveDrawsInAHundredFindNoMatchUntilThePopupCloses) {
    Queue(20, 95);
    EXPECT_FALSE(menu_->PVP_Proceed);
    // A draw of 20 would give a match after 10 seconds. Waiting for 40 shows that the failed
    // chance holds the queue open and doesn't merely delay it.
    Frames_To_Match(64 * 40);
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PVP_QUEUE);
    EXPECT_LT(menu_->Queue_Time, 0.0f);  // the countdown runs on below zero
    menu_->PVP_Queue_Exit();
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
    EXPECT_EQ(hub_->PVP_Ticket_Now_Count, 5);
}

TEST_F(Matchmaking, AMatchSpendsTheTicketWhenItsSceneMoveStarts) {
    Queue(28, 0);
    Frames_To_Match();
    // Order matters here too: the launch draws the background before the scene, so the 2 must come
    // second to lead to PVP_2.
    phone_.random().QueueInt(0);  // the loading panel's background
    phone_.random().QueueInt(2);  // the match scene
    phone_.Step();                // PLAY_GAME_INIT: the launch
    // The ticket is gone in the launch frame itself, before the match scene has become active.
    EXPECT_EQ(hub_->PVP_Ticket_Now_Count, 4);
    EXPECT_EQ(Phone::Count(Phone::Events(), "PVP_MODE_Start"), 1);
    for (int i = 0; i < 200 && engine::SceneManager::Current().activeSceneName() != "PVP_2"; ++i)
        phone_.Step();
    EXPECT_EQ(engine::SceneManager::Current().activeSceneName(), "PVP_2");
}

// Offline at the launch: the notice replaces the move, its answer takes the
// loading panel down and returns to the menu, and the ticket stays.
TEST_F(Matchmaking, AnOfflineLaunchKeepsTheTicketAndComesBackToTheMenu) {
    Queue(28, 0);
    Frames_To_Match();
    // The connection is cut after the match is found and before the launch frame, so it is the
    // launch that meets the missing network.
    phone_.device().internetReachability = engine::NetworkReachability::NotReachable;
    phone_.Step();
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PLAY_GAME_MOVE);
    engine::GameObject* notice = engine::GameObject::Find("Networkerror_Popup_Panel");
    ASSERT_NE(notice, nullptr);
    engine::GameObject* loading = engine::GameObject::Find("Loading_Panel");
    ASSERT_NE(loading, nullptr);
    // The notice is in front of the loading panel, so its answer can be given.
    EXPECT_GT(notice->transform().GetSiblingIndex(), loading->transform().GetSiblingIndex());
    notice->GetComponent<NOTE_POPUP_Panel_Script>()->Button_Up_Event("OK_Button");
    // Answering the notice sets the state within the button event, with no frame between. The menu
    // then initialises itself again and comes to rest within the limit below.
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU_INIT);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(hub_->PVP_Ticket_Now_Count, 5);
    EXPECT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU, 5));
}

}  // namespace

namespace {

// The menu's sub-screens open and stay until the player leaves them.
TEST(MainMenuState, SubScreensOpenAndStayUntilLeft) {
    fronttest::QuietLog quiet;
    Phone phone;
    MAINMENU_Script* menu = phone.Menu();
    ASSERT_TRUE(phone.Until(MAINMENU_STATE::MAIN_MENU));
    // The options screen opens and stays until its back.
    menu->MainMenu_Top_UI_Script.Get()->Button_Up_Event("Option_Button");
    // Three frames are enough for the screen to open and for a state that falls straight back to
    // the menu to show up.
    phone.Step(3);
    EXPECT_EQ(menu->MainMenu_State, MAINMENU_STATE::OPTION);
    EXPECT_NE(engine::GameObject::Find("Option_UI_Panel"), nullptr);
    // So is the missions screen.
    engine::GameObject::Find("Option_UI_Panel")
        ->GetComponent<OPTION_UI_Script>()
        ->Button_Up_Event("Back_Button");
    // The menu must be idle again before the next button is pressed, so the missions screen opens
    // from the menu and not over the closing options.
    ASSERT_TRUE(phone.Until(MAINMENU_STATE::MAIN_MENU));
    menu->MainMenu_UI_Script.Get()->Button_Up_Event("Quest_Button");
    phone.Step(3);
    EXPECT_EQ(menu->MainMenu_State, MAINMENU_STATE::QUEST);
    EXPECT_NE(engine::GameObject::Find("Quest_UI_Panel"), nullptr);
}

}  // namespace
