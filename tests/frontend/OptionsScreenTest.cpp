// The options screen: its controls and what they save and apply, the language
// rows, and the cloud backup and restore started from it.

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "FrontendPhone.h"
#include "core/DateTime.h"
#include "core/LANGUAGE_LIST_ITEM_Script.h"
#include "core/REAL_TIME_Script.h"
#include "core/SAVE_Script.h"
#include "core/SoundManager.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "frontend/OPTION_UI_Script.h"
#include "platform/gameservices/GameServices.h"
#include "platform/http/HttpGet.h"

namespace {

namespace fs = std::filesystem;
using fronttest::Phone;
using platform::Answer;
using platform::GameServices;
using platform::GameServicesScript;

// Opens the options screen from the top bar as a player does, works its controls and checks what
// reaches the hub's options, the saved data, the device and the cloud. Toggles change the hub at
// once but are saved on Back, or when a language is picked. Backup, restore and the support reward
// are answered over later steps by scripted services, so those tests step the phone until the busy
// indicator drops or a popup shows. Each test has its own cloud directory, and its objects are
// found through handles that may be null.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}

// Selection marks are switched by the image's enabled flag, not by activating an object, so Shown
// would not tell them apart.
bool On(const engine::Ref<engine::Image>& image) {
    engine::Image* i = image.Get();
    return i && i->enabled();
}

class OptionsScreen : public ::testing::Test {
  protected:
    // The process id keeps parallel runs apart and the counter keeps tests within one process
    // apart. A directory left by an earlier process with the same id is removed, so that each test
    // starts with an empty cloud.
    OptionsScreen() {
        static std::atomic<int> counter{0};
        cloud_ = fs::temp_directory_path() /
                 ("grimhold-options-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(cloud_);
    }
    ~OptionsScreen() override {
        std::error_code ec;
        // The overload with an error code is used because a destructor must not throw; a failed
        // removal is ignored.
        fs::remove_all(cloud_, ec);
    }
    void SetUp() override {
        menu_ = phone_.Menu_Past_Tutorials();
        hub_ = Link_Script::i();
        // Set before any backup or restore can run, so that no record is written to or read from
        // another directory.
        GameServices::Current().SetCloudDir(cloud_);
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    }
    // Opened as the player does, from the top bar.
    OPTION_UI_Script* Open() {
        menu_->MainMenu_Top_UI_Script.Get()->Button_Up_Event("Option_Button");
        phone_.Step(2);
        engine::GameObject* screen = engine::GameObject::Find("Option_UI_Panel");
        return screen ? screen->GetComponent<OPTION_UI_Script>() : nullptr;
    }
    void Back_Key() {
        // The tap is only queued here; the Step is what delivers it.
        phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        phone_.Step();
    }
    // Steps until the popup shows or the notice opens (at most `frames`).
    bool Until_Shown(const engine::Ref<engine::GameObject>& popup, int frames = 100) {
        // The popup is tested before each step, so one that is already up costs no time.
        for (int i = 0; i < frames && !Shown(popup); ++i) phone_.Step();
        return Shown(popup);
    }
    static bool Notice_Open() { return engine::GameObject::Find("Networkerror_Popup_Panel") != nullptr; }
    fs::path cloud_;
    fronttest::QuietLog quiet_;
    Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

TEST_F(OptionsScreen, ToggleControlsSetTheirOptionAndItsMark) {
    struct Case {
        const char* control;
        // Pointers to members let one loop check every control: each row names the hub field it
        // sets and the screen image it marks.
        int Link_Script::*option;
        int value;
        engine::Ref<engine::Image> OPTION_UI_Script::*mark;
    };
    using O = OPTION_UI_Script;
    // The numbers are not all on = 1: for shadow and vibration 0 is on and 1 is off, and for the
    // frame rate 1 is 30 and 0 is 60.
    const Case cases[] = {
        {"fps30_Button", &Link_Script::Option_FPS, 1, &O::FPS_30_Select_Img},
        {"fps60_Button", &Link_Script::Option_FPS, 0, &O::FPS_60_Select_Img},
        {"HD_Button", &Link_Script::Option_Resolution, 0, &O::Resolution_HD_Img},
        {"qHD_Button", &Link_Script::Option_Resolution, 1, &O::Resolution_QHD_Img},
        {"nHD_Button", &Link_Script::Option_Resolution, 2, &O::Resolution_NHD_Img},
        {"shadow_Off_Button", &Link_Script::Option_Shadow, 1, &O::Shadow_Off_Img},
        {"shadow_On_Button", &Link_Script::Option_Shadow, 0, &O::Shadow_ON_Img},
        {"Vibration_Off_Button", &Link_Script::Option_Vibration, 1, &O::Vibration_OFF_Select_Img},
        {"Vibration_On_Button", &Link_Script::Option_Vibration, 0, &O::Vibration_ON_Select_Img},
    };
    OPTION_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        screen->Button_Up_Event(c.control);
        EXPECT_EQ(hub_->*c.option, c.value);
        EXPECT_TRUE(On(screen->*c.mark));
    }
    // nHD was the last resolution pressed, so the marks of the two before it must have been taken
    // off.
    EXPECT_FALSE(On(screen->Resolution_HD_Img));
    EXPECT_FALSE(On(screen->Resolution_QHD_Img));
    // Push is shown by two objects instead of image marks, so it does not fit the table.
    screen->Button_Up_Event("Off_Button");
    EXPECT_EQ(hub_->Option_Push, 1);
    EXPECT_TRUE(Shown(screen->Push_Off_OJ));
    EXPECT_FALSE(Shown(screen->Push_On_OJ));
}

TEST_F(OptionsScreen, BackSavesTheSlidersAndTogglesAndAppliesThem) {
    struct Case {
        const char* fps;
        int frame_rate;
        const char* resolution;
        int lines;
    };
    // Each case differs from the one before in resolution, so the last request recorded by the
    // device must come from this case's Back.
    const Case cases[] = {{"fps30_Button", 30, "qHD_Button", 540},
                          {"fps60_Button", 60, "nHD_Button", 360},
                          {"fps60_Button", 60, "HD_Button", 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        OPTION_UI_Script* screen = Open();
        ASSERT_NE(screen, nullptr);
        screen->Sound_Slider.Get()->set_value(0.25f);
        screen->Sound_BGM_Slider.Get()->set_value(0.75f);
        screen->Control_Slider.Get()->set_value(0.5f);
        screen->Zoom_Control_Slider.Get()->set_value(0.125f);
        // The sliders are read during a step, so setting their values alone would not yet change
        // the volumes.
        phone_.Step();
        EXPECT_FLOAT_EQ(SoundManager::i()->Sound_Volume, 0.25f);  // the volumes apply at once
        EXPECT_FLOAT_EQ(SoundManager::i()->Sound_BGM_Volume, 0.75f);
        screen->Button_Up_Event(c.fps);
        screen->Button_Up_Event(c.resolution);
        // Flipped from the present value, so that each case makes a real change. The saved value
        // must still be the old one, 1 - shadow, before Back and the new one after it.
        const int shadow = 1 - hub_->Option_Shadow;
        screen->Button_Up_Event(shadow == 1 ? "shadow_Off_Button" : "shadow_On_Button");
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Option_Shadow"), 1 - shadow) << "kept in memory until Back";
        screen->Button_Up_Event("Back_Button");
        EXPECT_FALSE(screen->gameObject().activeSelf());
        EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU_INIT);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Option_Shadow"), shadow);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Option_FPS"), c.frame_rate == 30 ? 1 : 0);
        EXPECT_FLOAT_EQ(hub_->Option_Zoom_Control, 0.125f);
        EXPECT_FLOAT_EQ(hub_->Option_Control, 0.5f);
        EXPECT_EQ(engine::Device::targetFrameRate(), c.frame_rate);
        // Asserted because back() on an empty list is undefined.
        ASSERT_FALSE(engine::Device::State().resolutionRequests.empty());
        EXPECT_EQ(engine::Device::State().resolutionRequests.back().second, c.lines);
        // Back leaves the menu in MAIN_MENU_INIT, and the next case's Open works only once it is
        // idle again.
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU, 5));
    }
}

TEST_F(OptionsScreen, LanguageRowsAreParsedExactlyAndSavedAtOnce) {
    int row = -1;
    // With 15 rows the valid numbers are 0 to 14. A leading zero, inner space, sign, missing
    // bracket, missing space before the bracket, empty number and trailing letter are each
    // refused, so no name reaches a row by loose parsing.
    for (const char* name : {"Language_List_Item (15)", "Language_List_Item (01)", "Language_List_Item ( 1)",
                             "Language_List_Item (-1)", "Language_List_Item (1", "Language_List_Item(1)",
                             "Language_List_Item ()", "Language_List_Item (1x)"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(OPTION_UI_Script::Language_Row(name, 15, row));
    }
    EXPECT_TRUE(OPTION_UI_Script::Language_Row("Language_List_Item (14)", 15, row));
    EXPECT_EQ(row, 14);

    OPTION_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->Button_Up_Event("Change_Button");
    EXPECT_TRUE(Shown(screen->Language_Popup_OJ));
    // Changed without pressing Back, so that the later check can tell whether picking a language
    // saved this option too.
    screen->Button_Up_Event("fps30_Button");
    screen->Button_Up_Event("Language_List_Item (1)");
    EXPECT_EQ(hub_->Option_Language, 1);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Language"), 1);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Option_FPS"), 1) << "the whole option block is saved";
    // Both rows are checked, because the mark has to leave the old language as well as reach the
    // new one.
    EXPECT_TRUE(On(screen->Language_List_Item[1].Get()->Check_Box_Img));
    EXPECT_FALSE(On(screen->Language_List_Item[0].Get()->Check_Box_Img));
    // The back key closes the popup first, then the screen.
    Back_Key();
    EXPECT_FALSE(Shown(screen->Language_Popup_OJ));
    EXPECT_TRUE(screen->gameObject().activeSelf());
    Back_Key();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Language"), 1);
}

TEST_F(OptionsScreen, TheLastBackupDateReadsAsPlainNumbers) {
    // A stored 0 means that no backup was made.
    EXPECT_EQ(OPTION_UI_Script::Backup_Date_Text(0), "---");
    const DateTime march5 = DateTime(2024, 3, 5, 14, 30, 0);
    // Month and day carry no leading zeros, 3 and not 03, and the time of day is dropped.
    EXPECT_EQ(OPTION_UI_Script::Backup_Date_Text(REAL_TIME_Script::To_Stored_Date(march5)), "2024.3.5");
}

// A backup, a change of progress, a restore: the progress comes back.
TEST_F(OptionsScreen, BackupThenRestoreBringsTheProgressBack) {
    hub_->User_Gold = 777;
    hub_->Player_Data_Save();
    OPTION_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Last_Backup_Text.Get()->text(), "---");
    // This opens the question; the request itself is started by the second button, which answers
    // it.
    screen->Button_Up_Event("Backup_Button");
    screen->Button_Up_Event("BUYN_Backup_Button");
    EXPECT_TRUE(hub_->Loading_Rotate_Check());
    Back_Key();  // the busy indicator is shown: the key does nothing
    EXPECT_TRUE(screen->gameObject().activeSelf());
    // The answer comes over later steps, so the popup is waited for and the indicator is checked
    // only afterwards.
    ASSERT_TRUE(Until_Shown(screen->Backup_Complete_Popup_OJ));
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    EXPECT_NE(hub_->Last_Backup_Date, 0);
    EXPECT_NE(screen->Last_Backup_Text.Get()->text(), "---");
    EXPECT_EQ(Phone::Count(Phone::Events(), "Server_Data_Save"), 1);
    screen->Button_Up_Event("BUC_Backup_Button");

    // Overwritten in memory and in the local save, so that 777 can only come back from the cloud.
    hub_->User_Gold = 5;
    hub_->Player_Data_Save();
    screen->Button_Up_Event("Restore_Button");
    screen->Button_Up_Event("RYN_Restore_Button");
    ASSERT_TRUE(Until_Shown(screen->Restore_Complete_Popup_OJ));
    EXPECT_EQ(hub_->User_Gold, 777);
    EXPECT_EQ(hub_->Data_Save_State, DATA_SAVE_STATE::IDLE);
    // Closing the restore popup sends the menu to the title, not back to the menu, once the
    // progress has been replaced.
    screen->Button_Up_Event("RYC_Backup_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::TITLE_INIT);
}

TEST_F(OptionsScreen, FailedRefusedOrUnansweredRequestsLeaveEverythingAsItWas) {
    struct Case {
        const char* what;
        bool backup;
        GameServicesScript script;
        bool no_data;  // the no-data popup instead of the failure notice
        // An upper limit, as the wait ends when the busy indicator drops. The two cases without an
        // answer get 64 * 31 = 1984 steps, 31 seconds, so that the request can time out.
        int frames;
    };
    const Case cases[] = {
        {"backup refused", true, {Answer::Fail}, false, 100},
        {"sign-in never answered", true, {Answer::Never}, false, 64 * 31},
        {"corrupt record", false, {.corruptReads = true}, false, 100},
        {"nothing in the cloud", false, {}, true, 100},
        {"saved game never opened", false, {Answer::Succeed, Answer::Never}, false, 64 * 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that a record from an earlier one cannot turn the no-data case
        // into a restore.
        fs::remove_all(cloud_);
        if (!c.no_data && !c.backup) {  // a backup to read back
            // The record must be a good one, so the script of the previous case, which may refuse
            // or stay silent, is replaced first.
            GameServices::Current().SetScript({});
            hub_->Data_Save_State = DATA_SAVE_STATE::SAVE_START;
            hub_->GPGS_Game_Data_Save();
            // Leaves as soon as the save is no longer in SAVE_START, whatever its result.
            for (int i = 0; i < 100 && hub_->Data_Save_State == DATA_SAVE_STATE::SAVE_START; ++i)
                phone_.Step();
            // Set by hand because this save was started on the hub and not from the screen, and
            // the case must begin at rest.
            hub_->Data_Save_State = DATA_SAVE_STATE::IDLE;
        }
        // The fault is installed only after the backup above has been written.
        GameServices::Current().SetScript(c.script);
        hub_->User_Gold = 4321;
        // The preparing backup may have set a date, and the check after the request needs a known
        // value to find unchanged.
        hub_->Last_Backup_Date = 0;
        OPTION_UI_Script* screen = Open();
        ASSERT_NE(screen, nullptr);
        screen->Button_Up_Event(c.backup ? "Backup_Button" : "Restore_Button");
        screen->Button_Up_Event(c.backup ? "BUYN_Backup_Button" : "RYN_Restore_Button");
        for (int i = 0; i < c.frames && hub_->Loading_Rotate_Check(); ++i) phone_.Step();
        EXPECT_FALSE(hub_->Loading_Rotate_Check());
        // The failure notice and the no-data popup exclude each other: an empty cloud is an
        // answer, not a failure.
        EXPECT_EQ(Notice_Open(), !c.no_data);
        EXPECT_EQ(Shown(screen->Backup_Nodata_Popup_OJ), c.no_data);
        EXPECT_FALSE(Shown(screen->Backup_Complete_Popup_OJ));
        EXPECT_FALSE(Shown(screen->Restore_Complete_Popup_OJ));
        EXPECT_EQ(hub_->User_Gold, 4321);
        EXPECT_EQ(hub_->Last_Backup_Date, 0);
        EXPECT_EQ(hub_->Data_Save_State, DATA_SAVE_STATE::IDLE);
        // Removed so that the next case does not find this notice and take it for its own.
        if (engine::GameObject* notice = engine::GameObject::Find("Networkerror_Popup_Panel"))
            engine::Destroy(notice);
        if (c.no_data) screen->Button_Up_Event("NODATA_Backup_Button");
        screen->Button_Up_Event("Back_Button");
        phone_.Step(3);
    }
    // The service is shared, so the last case's script, which does not answer, is taken off it
    // again.
    GameServices::Current().SetScript({});
}

TEST_F(OptionsScreen, OfflineBackupOpensTheNoticeAndSendsNothing) {
    OPTION_UI_Script* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Cut only now, with the screen already open, so that the refusal comes from the backup
    // request.
    engine::Device::State().internetReachability = engine::NetworkReachability::NotReachable;
    screen->Button_Up_Event("Backup_Button");
    screen->Button_Up_Event("BUYN_Backup_Button");
    EXPECT_TRUE(Notice_Open());
    EXPECT_TRUE(Shown(screen->Backup_YesNo_Popup_OJ));  // the question stays open
    // The save state still at rest and no busy indicator are the signs that no request was begun.
    EXPECT_EQ(hub_->Data_Save_State, DATA_SAVE_STATE::IDLE);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    // The device state is shared as well, so the connection is put back for whatever runs next.
    engine::Device::State().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

TEST(SupportReward, OnlyAWholeNumberInRangeIsGold) {
    fronttest::QuietLog quiet;
    struct Case {
        const char* body;
        int gold;
    };
    // Accepted are whole numbers from 1 to 100000, with white space allowed around them.
    // Everything else gives 0: trailing text, signs, hex, an inner space, and values too large,
    // such as 2147483648, one past the largest 32-bit int.
    const Case cases[] = {
        {"250", 250}, {" 250\r\n", 250}, {"100000", 100000}, {"250abc", 0},
        {"abc", 0},   {"", 0},           {"0", 0},           {"-5", 0},
        {"+5", 0},    {"2147483648", 0}, {"99999999999", 0}, {"100001", 0},
        {"2 50", 0},  {"0x10", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(OPTION_UI_Script::Reward_Gold(c.body), c.gold);
    }
}

TEST_F(OptionsScreen, TheSupportRewardGrantsGoldOrSaysWhyNot) {
    using K = platform::HttpGetScript::Kind;
    struct Case {
        const char* what;
        platform::HttpGetScript script;
        int gold;
        int text;  // the result's text index
        int frames;
    };
    // 4294967546 is 2^32 + 250, so a reader that wrapped at 32 bits would take it for 250 and pay.
    // No connection and no answer share one text, while an unusable answer has its own.
    const Case cases[] = {
        {"good number", {K::Body, "250"}, 250, 500004, 2},
        {"number and text", {K::Body, "250abc"}, 0, 500003, 2},
        {"overflow", {K::Body, "4294967546"}, 0, 500003, 2},
        {"negative", {K::Body, "-250"}, 0, 500003, 2},
        {"offline", {K::Error, ""}, 0, 500008, 2},
        {"no answer in 10 s", {K::Never, ""}, 0, 500008, 64 * 10 + 2},
    };
    // The space and the ampersand are there to test the encoding of the name in the request, which
    // is checked after the loop.
    hub_->User_ID = "player one&two";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::HttpGet::Current().SetScript(c.script);
        hub_->User_Gold = 1000;
        OPTION_UI_Script* screen = Open();
        ASSERT_NE(screen, nullptr);
        screen->Button_Up_Event("Inquiry_Button");
        EXPECT_TRUE(Shown(screen->Zendesk_Popup_OJ));
        screen->Button_Up_Event("Handling_Button");
        EXPECT_FALSE(Shown(screen->Zendesk_Popup_OJ));
        EXPECT_EQ(screen->Zendesk_Result_Popup_Text.Get()->text(), "Network Connecting");
        // There is no OK button until an answer or the timeout arrives, so the waiting text cannot
        // be dismissed.
        EXPECT_FALSE(Shown(screen->Zendesk_Result_Popup_OK_OJ));
        if (c.script.kind == K::Never) {
            Back_Key();  // still waiting: the key does nothing
            EXPECT_TRUE(Shown(screen->Zendesk_Result_Popup_OJ));
            EXPECT_FALSE(Shown(screen->Zendesk_Result_Popup_OK_OJ));
            EXPECT_TRUE(screen->gameObject().activeSelf());
        }
        // The case without an answer needs the full 10 seconds, 64 * 10 = 640 steps, and two more.
        phone_.Step(c.frames);
        EXPECT_TRUE(Shown(screen->Zendesk_Result_Popup_OK_OJ));
        const std::string text = screen->Zendesk_Result_Popup_Text.Get()->text();
        // rfind from position 0 matches only at the start, so this tests that the result begins
        // with the expected text.
        EXPECT_EQ(text.rfind(hub_->Text_Data(c.text), 0), 0u) << text;
        if (c.gold) {
            // The amount is written out, which works because the one paying row pays 250.
            EXPECT_NE(text.find(" x250)"), std::string::npos) << text;
        }
        EXPECT_EQ(hub_->User_Gold, 1000 + c.gold);
        Back_Key();  // answered: the key closes the result
        EXPECT_FALSE(Shown(screen->Zendesk_Result_Popup_OJ));
        screen->Button_Up_Event("Back_Button");
        phone_.Step(3);
    }
    const auto& urls = platform::HttpGet::Current().urls();
    // The last case was not answered, yet its request is still in the list, since requests are
    // recorded when sent.
    ASSERT_FALSE(urls.empty());
    // The space becomes %20 and the ampersand %26. Left as it is, the ampersand would end the name
    // there and begin a new parameter.
    EXPECT_EQ(urls.back(),
              "http://rewards.grimhold.game:33364/TarveloGameData/"
              "GameReward.aspx?idx=player%20one%26two&gameid=1047");
}

}  // namespace
