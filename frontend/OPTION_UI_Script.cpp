/*
 * Runs the options screen: it shows the settings held in Link_Script, changes them as buttons and
 * sliders are used, and drives cloud backup, restore and the support reward request.
 * Option_UI_Init fills the widgets, Update polls once per frame, and Button_Up_Event dispatches on
 * the control's name; the back key takes the same route through Back_Key_Control. Backup and
 * restore talk to the game service through the shared Data_Save_State, which Backup_Poll reads and
 * resets to IDLE. The reward request answers through a callback, matched to its request by a
 * serial number. Both waits are timed in Update, so a silent service can't hold the screen for
 * good.
 */
#include "frontend/OPTION_UI_Script.h"

#include <charconv>

#include "core/DateTime.h"
#include "core/Game_Settings.h"
#include "core/LANGUAGE_LIST_ITEM_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/REAL_TIME_Script.h"
#include "core/Scene_Object_Names.h"
#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/Text_Format.h"
#include "platform/http/HttpGet.h"
#include "services/FIREBASE_SDK_Script.h"
#include "services/GDPR_UI_Script.h"
#include "services/VELK_PLUGIN_Script.h"

using O = OPTION_UI_Script;
GRIMHOLD_COMPONENT(OPTION_UI_Script, "OPTION_UI_Script",
                   t.Field("Sound_Slider", &O::Sound_Slider)
                       .Field("Sound_BGM_Slider", &O::Sound_BGM_Slider)
                       .Field("Control_Slider", &O::Control_Slider)
                       .Field("Zoom_Control_Slider", &O::Zoom_Control_Slider)
                       .Field("Push_On_OJ", &O::Push_On_OJ)
                       .Field("Push_Off_OJ", &O::Push_Off_OJ)
                       .Field("Vibration_OJ", &O::Vibration_OJ)
                       .Field("Vibration_ON_Select_Img", &O::Vibration_ON_Select_Img)
                       .Field("Vibration_OFF_Select_Img", &O::Vibration_OFF_Select_Img)
                       .Field("FPS_30_Select_Img", &O::FPS_30_Select_Img)
                       .Field("FPS_60_Select_Img", &O::FPS_60_Select_Img)
                       .Field("Resolution_NHD_Img", &O::Resolution_NHD_Img)
                       .Field("Resolution_QHD_Img", &O::Resolution_QHD_Img)
                       .Field("Resolution_HD_Img", &O::Resolution_HD_Img)
                       .Field("Shadow_ON_Img", &O::Shadow_ON_Img)
                       .Field("Shadow_Off_Img", &O::Shadow_Off_Img)
                       .Field("UserID_Text", &O::UserID_Text)
                       .Field("Language_Popup_OJ", &O::Language_Popup_OJ)
                       .Field("Language_List_Item", &O::Language_List_Item)
                       .Field("Zendesk_Popup_OJ", &O::Zendesk_Popup_OJ)
                       .Field("Zendesk_Popup_Text", &O::Zendesk_Popup_Text)
                       .Field("Zendesk_Result_Popup_OJ", &O::Zendesk_Result_Popup_OJ)
                       .Field("Zendesk_Result_Popup_OK_OJ", &O::Zendesk_Result_Popup_OK_OJ)
                       .Field("Zendesk_Result_Popup_Text", &O::Zendesk_Result_Popup_Text)
                       .Field("Help_Popup_OJ", &O::Help_Popup_OJ)
                       .Field("Help_Image_OJ", &O::Help_Image_OJ)
                       .Field("GDPR_Button_OJ", &O::GDPR_Button_OJ)
                       .Field("Version_Text", &O::Version_Text)
                       .Field("Last_Backup_Text", &O::Last_Backup_Text)
                       .Field("Gamedata_UI_OJ", &O::Gamedata_UI_OJ)
                       .Field("Backup_Total_Popup_OJ", &O::Backup_Total_Popup_OJ)
                       .Field("Backup_YesNo_Popup_OJ", &O::Backup_YesNo_Popup_OJ)
                       .Field("Backup_Complete_Popup_OJ", &O::Backup_Complete_Popup_OJ)
                       .Field("Restore_YesNo_Popup_OJ", &O::Restore_YesNo_Popup_OJ)
                       .Field("Restore_Complete_Popup_OJ", &O::Restore_Complete_Popup_OJ)
                       .Field("Backup_Nodata_Popup_OJ", &O::Backup_Nodata_Popup_OJ))

namespace {

constexpr float kVibrationTime = 0.2f;
// A cloud request the game service never answers is given up after this long.
constexpr float kRequestTimeout = 30.0f;
// Row buttons are named like "Language_List_Item (3)"; Language_Row reads the digits between this
// prefix and the closing bracket, so the space and the opening bracket belong to the match.
constexpr char kLanguageRowPrefix[] = "Language_List_Item (";
constexpr int kRewardPort = 33364;
constexpr char kRewardPath[] = "/TarveloGameData/GameReward.aspx";
constexpr int kTextSupport = 500002, kTextNoReward = 500003, kTextReward = 500004, kTextNoServer = 500008;
constexpr int kTextGold = 14;

// Does nothing when the reference resolves to no object, so callers can pass scene fields without
// checking them first.
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

// A missing object counts as not shown, so Back_Key_Control simply passes over a popup that isn't
// there.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}

void Enable(const engine::Ref<engine::Image>& image, bool on) {
    if (engine::Image* i = image.Get()) i->set_enabled(on);
}

void Set_Text(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->set_text(text);
}

// Callers pass the stored setting as the fallback, so a missing slider leaves that setting as it
// was instead of zeroing it.
float Slider_Value(const engine::Ref<engine::Slider>& slider, float fallback) {
    engine::Slider* s = slider.Get();
    return s ? s->value() : fallback;
}

void Set_Slider(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.Get()) s->set_value(value);
}

}  // namespace

// If the menu object isn't found, MainMenu_Script keeps the value it had; the other methods
// therefore test the pointer before they use it.
void OPTION_UI_Script::Awake() {
    if (engine::GameObject* menu = engine::GameObject::Find(Scene_Object_Names::MainMenu_Script_OJ))
        MainMenu_Script = menu->GetComponent<MAINMENU_Script>();
}

// Zero stands for no backup yet and gives "---", as does a stored value that can't be turned into
// a date. Month and day aren't padded: 5 March 2024 reads "2024.3.5".
std::string OPTION_UI_Script::Backup_Date_Text(int64_t stored) {
    if (stored == 0) return "---";
    std::optional<DateTime> date = REAL_TIME_Script::From_Stored_Date(stored);
    if (!date) return "---";
    return std::to_string(date->Year()) + "." + std::to_string(date->Month()) + "." +
           std::to_string(date->Day());
}

// Returns true only when the name is a row button whose number lies in 0 to rows - 1. For
// "Language_List_Item (3)" with 10 rows, the 20-character prefix and the closing bracket are cut
// off, "3" is parsed and row becomes 3. On false, row may still have been written, so use it only
// after a true result.
bool OPTION_UI_Script::Language_Row(const std::string& name, int rows, int& row) {
    const std::string_view prefix = kLanguageRowPrefix;
    // The + 2 asks for at least one digit and the closing bracket, which also keeps the length
    // passed to substr from wrapping below zero.
    if (name.size() < prefix.size() + 2 || !name.starts_with(prefix) || name.back() != ')') return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    // Leading zeros are refused: "0" passes, "03" doesn't.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return false;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    // from_chars reports overflow in ec and stops at the first character it can't use, so ptr must
    // have reached the end: "3x" fails here. A minus sign does parse, which is why row >= 0 is
    // tested.
    return ec == std::errc() && ptr == digits.data() + digits.size() && row >= 0 && row < rows;
}

// ---- Opening ------------------------------------------------------------------------------

void OPTION_UI_Script::Option_UI_Init() {
    Link_Script* hub = Link_Script::i();
    Show(Language_Popup_OJ, false);
    Help_Image_Index = 0;
    // Update copies the two sound sliders back into the settings each frame, so they must take the
    // stored values here first; otherwise their old positions would overwrite the settings.
    Set_Slider(Sound_Slider, hub->Option_Sound);
    Set_Slider(Sound_BGM_Slider, hub->Option_Sound_BGM);
    Set_Slider(Control_Slider, hub->Option_Control);
    Set_Slider(Zoom_Control_Slider, hub->Option_Zoom_Control);
    Now_Language_Index = hub->Option_Language;
    Show(Vibration_OJ, true);
    Displays_Refresh();
    Show(Gamedata_UI_OJ, true);
    Set_Text(Last_Backup_Text, Backup_Date_Text(hub->Last_Backup_Date));
    Set_Text(UserID_Text, "USER ID : " + hub->User_ID);
    Show(GDPR_Button_OJ, VELK_PLUGIN_Script::i()->GDPR_Country_Check());
    Set_Text(Version_Text, "V." + hub->Game_Version);
}

void OPTION_UI_Script::Panel_View(bool show) {
    gameObject().SetActive(show);
    if (show) OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

// Redraws the choices from the stored values, so handlers change the setting first and then call
// this. For vibration, shadow and push, 0 means on and anything else off. FPS is 0 for 60 and 1
// for 30; resolution is 0 for HD, 1 for qHD and 2 for nHD. An FPS or resolution value outside
// those lights none of its images.
void OPTION_UI_Script::Displays_Refresh() {
    Link_Script* hub = Link_Script::i();
    Enable(Vibration_ON_Select_Img, hub->Option_Vibration == 0);
    Enable(Vibration_OFF_Select_Img, hub->Option_Vibration != 0);
    Enable(FPS_30_Select_Img, hub->Option_FPS == 1);
    Enable(FPS_60_Select_Img, hub->Option_FPS == 0);
    Enable(Resolution_HD_Img, hub->Option_Resolution == 0);
    Enable(Resolution_QHD_Img, hub->Option_Resolution == 1);
    Enable(Resolution_NHD_Img, hub->Option_Resolution == 2);
    Enable(Shadow_ON_Img, hub->Option_Shadow == 0);
    Enable(Shadow_Off_Img, hub->Option_Shadow != 0);
    Show(Push_On_OJ, hub->Option_Push == 0);
    Show(Push_Off_OJ, hub->Option_Push != 0);
}

// Ticks the row equal to Now_Language_Index and unticks the others; an index outside the list
// leaves all of them unticked.
void OPTION_UI_Script::Language_Check_Refresh() {
    for (int row = 0; row < static_cast<int>(Language_List_Item.size()); ++row)
        if (LANGUAGE_LIST_ITEM_Script* item = Language_List_Item[row].Get())
            Enable(item->Check_Box_Img, row == Now_Language_Index);
}

// ---- Per frame ------------------------------------------------------------------------------

void OPTION_UI_Script::Update() {
    Link_Script* hub = Link_Script::i();
    SoundManager* sound = SoundManager::i();
    // Sound and music levels follow their sliders at once, so the player hears the change while
    // dragging. The control and zoom sliders are read only when Back_Button is handled.
    hub->Option_Sound = Slider_Value(Sound_Slider, hub->Option_Sound);
    sound->Sound_Volume = hub->Option_Sound;
    hub->Option_Sound_BGM = Slider_Value(Sound_BGM_Slider, hub->Option_Sound_BGM);
    sound->Sound_BGM_Volume = hub->Option_Sound_BGM;
    // Polled before the back key is read, so a result popup opened in this frame is already the
    // one the key closes.
    Backup_Poll();
    if (Reward_Pending) {
        Reward_Time += engine::Time::deltaTime();
        // A time-out takes the same path as a failed reply. It passes the current serial, so
        // Reward_Answer accepts it and clears Reward_Pending, after which the real reply is
        // ignored.
        if (Reward_Time >= Reward_Timeout) Reward_Answer(Reward_Serial, true, "");
    }

    MAINMENU_Script* menu = MainMenu_Script.Get();
    // While the consent screen exists, the back key is left to it. ESC_Key_Check comes late in the
    // condition below, so it isn't called at all while consent is open or loading is shown.
    const bool consent_open = menu && menu->gdpr_UI_Script.Get();
    // Read directly, as the screen sits under the menu's own panels.
    if (!consent_open && !hub->Loading_Rotate_Check() && menu && menu->ESC_Key_Check())
        if (const char* control = Back_Key_Control()) Button_Up_Event(control);
}

// Names the button that the back key stands for, so key and tap run the same handler. Popups are
// tested before the screen itself, and the first one shown wins; a new popup needs a line here, or
// the key would leave the options behind it.
const char* OPTION_UI_Script::Back_Key_Control() const {
    if (Shown(Language_Popup_OJ)) return "OK_Button";
    if (Shown(Zendesk_Popup_OJ)) return "Back_Zendesk_Button";
    // While the reward request is waiting, the OK button is hidden and null is returned, so the
    // key does nothing until Reward_Answer shows the button.
    if (Shown(Zendesk_Result_Popup_OJ))
        return Shown(Zendesk_Result_Popup_OK_OJ) ? "Zendesk_Result_OK_Button" : nullptr;
    if (Shown(Help_Popup_OJ)) return "Help_Panel_Back_Button";
    if (Shown(Backup_YesNo_Popup_OJ)) return "BUYN_Cancel_Button";
    if (Shown(Restore_YesNo_Popup_OJ)) return "RYN_Cancel_Button";
    if (Shown(Backup_Complete_Popup_OJ)) return "BUC_Backup_Button";
    if (Shown(Restore_Complete_Popup_OJ)) return "RYC_Backup_Button";
    if (Shown(Backup_Nodata_Popup_OJ)) return "NODATA_Backup_Button";
    return "Back_Button";
}

// Consumes the state that the backup and restore buttons start and the game service answers.
// Result states are handled once and then reset to IDLE. A START state is reset too, on the first
// poll after the button, so from then on Request_Pending is what remembers that an answer is still
// due.
void OPTION_UI_Script::Backup_Poll() {
    Link_Script* hub = Link_Script::i();
    const DATA_SAVE_STATE state = hub->Data_Save_State;
    // IDLE and the two START states carry no answer, so they leave the wait running; any other
    // state ends it.
    if (state != DATA_SAVE_STATE::IDLE && state != DATA_SAVE_STATE::SAVE_START &&
        state != DATA_SAVE_STATE::LOAD_START)
        Request_Pending = false;
    // Adds up frame time from the button press: at 0.5 seconds a frame, the limit of 30 would be
    // reached on the 60th poll.
    if (Request_Pending) {
        Request_Time += engine::Time::deltaTime();
        if (Request_Time >= kRequestTimeout) {
            // No answer: the player gets the failure and the screen back.
            engine::Log::Warning("Options: the game service did not answer; the request is given up");
            Request_Pending = false;
            Show(Backup_Total_Popup_OJ, false);
            Show(Backup_YesNo_Popup_OJ, false);
            Show(Restore_YesNo_Popup_OJ, false);
            hub->Loading_Rotate(false);
            hub->Network_ReConnect_UI_Panel();
        }
    }
    switch (state) {
        case DATA_SAVE_STATE::IDLE:
            return;
        case DATA_SAVE_STATE::SAVE_START:
        case DATA_SAVE_STATE::LOAD_START:
            break;
        case DATA_SAVE_STATE::SAVE_SUCCEED:
            // The new date is set before Player_Data_Save so that it is in place when the save is
            // made, and the label is then built from the same stored value.
            hub->Last_Backup_Date = REAL_TIME_Script::To_Stored_Date(DateTime::Now());
            hub->Player_Data_Save();
            Set_Text(Last_Backup_Text, Backup_Date_Text(hub->Last_Backup_Date));
            // Backup_Total_Popup_OJ is still open from Backup_Button; the button on this notice
            // closes both.
            Show(Backup_Complete_Popup_OJ, true);
            hub->Loading_Rotate(false);
            FIREBASE_SDK_Script::i()->Firebase_LogEvent("Server_Data_Save");
            break;
        case DATA_SAVE_STATE::SAVE_FAIL:
        case DATA_SAVE_STATE::LOAD_FAIL:
            // Nothing changed: the questions close and the screen is idle again.
            Show(Backup_Total_Popup_OJ, false);
            Show(Backup_YesNo_Popup_OJ, false);
            Show(Restore_YesNo_Popup_OJ, false);
            hub->Network_ReConnect_UI_Panel();
            hub->Loading_Rotate(false);
            break;
        case DATA_SAVE_STATE::LOAD_SUCCEED:
            // Unlike after a backup, the date isn't set here, only shown again, since the load may
            // have changed it.
            Set_Text(Last_Backup_Text, Backup_Date_Text(hub->Last_Backup_Date));
            Show(Restore_Complete_Popup_OJ, true);
            hub->Loading_Rotate(false);
            FIREBASE_SDK_Script::i()->Firebase_LogEvent("Server_Data_Load");
            break;
        case DATA_SAVE_STATE::NO_DATA:
            Show(Backup_Nodata_Popup_OJ, true);
            hub->Loading_Rotate(false);
            break;
        // A state with no case of its own still has to lift the loading display, or the screen
        // would stay blocked.
        default:
            hub->Loading_Rotate(false);
            break;
    }
    // Without this reset the same result would be handled again next frame, reopening its popup
    // and logging its event again.
    hub->Data_Save_State = DATA_SAVE_STATE::IDLE;
}

// ---- Controls ---------------------------------------------------------------------------------

void OPTION_UI_Script::Button_Down_Event(const std::string&) {}

// Shows one help page and hides the rest, wrapping at both ends. In C++ the remainder of a
// negative number is negative, so pages is added before the second remainder: with 5 pages, -1
// gives -1 + 5 = 4, the last page, and 5 gives 0. An empty list returns early, as the remainder by
// zero is undefined.
void OPTION_UI_Script::Help_Page(int page) {
    const int pages = static_cast<int>(Help_Image_OJ.size());
    if (pages == 0) return;
    Help_Image_Index = ((page % pages) + pages) % pages;
    for (int i = 0; i < pages; ++i) Show(Help_Image_OJ[i], i == Help_Image_Index);
}

// The name picks the action; a name that matches no branch does nothing. Back_Key_Control returns
// names from this chain, so a button renamed here must be renamed there as well.
void OPTION_UI_Script::Button_Up_Event(const std::string& name) {
    Link_Script* hub = Link_Script::i();
    MAINMENU_Script* menu = MainMenu_Script.Get();
    // Filled by the Language_Row test in the chain below and read only in that branch.
    int row = 0;
    if (name == "Back_Button") {
        // The sliders are read one last time so that their final positions are in the settings
        // before Option_Data_Save; for control and zoom this is the only place they are taken
        // over.
        hub->Option_Sound = Slider_Value(Sound_Slider, hub->Option_Sound);
        hub->Option_Sound_BGM = Slider_Value(Sound_BGM_Slider, hub->Option_Sound_BGM);
        hub->Option_Control = Slider_Value(Control_Slider, hub->Option_Control);
        hub->Option_Zoom_Control = Slider_Value(Zoom_Control_Slider, hub->Option_Zoom_Control);
        hub->Option_Data_Save();
        Panel_View(false);
        if (menu) menu->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
    } else if (name == "Vibration_On_Button") {
        if (!Shown(Vibration_OJ)) return;
        // The sample buzz comes only on a change from off to on; pressing On again just redraws.
        if (hub->Option_Vibration != 0) {
            hub->Option_Vibration = 0;
            hub->Vibration_Start(kVibrationTime);
        }
        Displays_Refresh();
    } else if (name == "Vibration_Off_Button") {
        if (!Shown(Vibration_OJ)) return;
        hub->Option_Vibration = 1;
        Displays_Refresh();
    } else if (name == "fps30_Button" || name == "fps60_Button") {
        hub->Option_FPS = name == "fps30_Button" ? 1 : 0;
        Displays_Refresh();
    } else if (name == "shadow_On_Button" || name == "shadow_Off_Button") {
        hub->Option_Shadow = name == "shadow_On_Button" ? 0 : 1;
        Displays_Refresh();
    } else if (name == "HD_Button" || name == "qHD_Button" || name == "nHD_Button") {
        hub->Option_Resolution = name == "HD_Button" ? 0 : name == "qHD_Button" ? 1 : 2;
        Displays_Refresh();
    } else if (name == "On_Button" || name == "Off_Button") {
        hub->Option_Push = name == "On_Button" ? 0 : 1;
        Displays_Refresh();
    } else if (name == "Change_Button") {
        Show(Language_Popup_OJ, true);
        Language_Check_Refresh();
    } else if (Language_Row(name, static_cast<int>(Language_List_Item.size()), row)) {
        // A language choice is stored and saved at once, while the other settings changed here
        // wait for the next save, normally the one on Back_Button.
        Now_Language_Index = row;
        hub->Option_Language = row;
        Language_Check_Refresh();
        Show(GDPR_Button_OJ, VELK_PLUGIN_Script::i()->GDPR_Country_Check());
        hub->Option_Data_Save();
    } else if (name == "OK_Button") {
        Show(Language_Popup_OJ, false);
        // Hidden and shown again so the fixed labels take the new language.
        gameObject().SetActive(false);
        gameObject().SetActive(true);
    } else if (name == "Inquiry_Button") {
        Show(Zendesk_Popup_OJ, true);
        // Kept in a member so that Inquiry_URL_Button opens the same address the popup shows.
        Zendesk_Text_URL = Game_Settings::Text("support_url");
        Set_Text(Zendesk_Popup_Text, Text_Format::With(hub->Text_Data(kTextSupport), Zendesk_Text_URL));
    } else if (name == "Inquiry_URL_Button") {
        if (!Zendesk_Text_URL.empty()) hub->Open_URL(Zendesk_Text_URL);
    } else if (name == "Back_Zendesk_Button") {
        Show(Zendesk_Popup_OJ, false);
    } else if (name == "Handling_Button") {
        Show(Zendesk_Popup_OJ, false);
        Show(Zendesk_Result_Popup_OJ, true);
        // OK stays hidden until Reward_Answer, so the player can't close the popup while the
        // request runs. The waiting text is set before the request starts; set afterwards, it
        // could overwrite an answer that came at once.
        Show(Zendesk_Result_Popup_OK_OJ, false);
        Set_Text(Zendesk_Result_Popup_Text, "Network Connecting");
        Tarvelo_Door_Connect();
    } else if (name == "Zendesk_Result_OK_Button") {
        Show(Zendesk_Result_Popup_OJ, false);
    } else if (name == "GDPR_Button") {
        if (menu) menu->GDPR_UI_View(true, GDPR_PANEL_NUM::PANEL_1);
    } else if (name == "Help_Button") {
        Show(Help_Popup_OJ, true);
        Help_Page(0);
    } else if (name == "Left_Move_Img") {
        Help_Page(Help_Image_Index - 1);
    } else if (name == "Right_Move_Img") {
        Help_Page(Help_Image_Index + 1);
    } else if (name == "Help_Panel_Back_Button") {
        Show(Help_Popup_OJ, false);
    } else if (name == "Backup_Button") {
        Show(Backup_Total_Popup_OJ, true);
        Show(Backup_YesNo_Popup_OJ, true);
    } else if (name == "Restore_Button") {
        Show(Backup_Total_Popup_OJ, true);
        Show(Restore_YesNo_Popup_OJ, true);
    } else if (name == "BUYN_Backup_Button" || name == "RYN_Restore_Button") {
        // With no connection the question stays open, so the player can confirm again once back
        // online.
        if (!hub->Network_Connect_Check()) {
            hub->Network_ReConnect_UI_Panel();
            return;
        }
        const bool backup = name == "BUYN_Backup_Button";
        // The START state and the timer are set before the service is called, because the answer
        // comes back through the same field; writing START afterwards could wipe out a quick
        // result.
        hub->Data_Save_State = backup ? DATA_SAVE_STATE::SAVE_START : DATA_SAVE_STATE::LOAD_START;
        hub->Loading_Rotate(true);
        Request_Pending = true;
        Request_Time = 0;
        if (backup) {
            hub->GPGS_Game_Data_Save();
            Show(Backup_YesNo_Popup_OJ, false);
        } else {
            hub->GPGS_Game_Data_Load();
            Show(Restore_YesNo_Popup_OJ, false);
        }
    } else if (name == "BUYN_Cancel_Button") {
        Show(Backup_Total_Popup_OJ, false);
        Show(Backup_YesNo_Popup_OJ, false);
    } else if (name == "RYN_Cancel_Button") {
        Show(Backup_Total_Popup_OJ, false);
        Show(Restore_YesNo_Popup_OJ, false);
    } else if (name == "BUC_Backup_Button") {
        Show(Backup_Total_Popup_OJ, false);
        Show(Backup_Complete_Popup_OJ, false);
    } else if (name == "RYC_Backup_Button") {
        Show(Backup_Total_Popup_OJ, false);
        Show(Restore_Complete_Popup_OJ, false);
        // A restore replaces the player's data, so the menu goes back to TITLE_INIT rather than
        // MAIN_MENU_INIT. The sliders aren't read and Option_Data_Save isn't called on this way
        // out.
        Panel_View(false);
        if (menu) menu->MainMenu_State = MAINMENU_STATE::TITLE_INIT;
    } else if (name == "NODATA_Backup_Button") {
        Show(Backup_Total_Popup_OJ, false);
        Show(Backup_Nodata_Popup_OJ, false);
    }
}

// ---- Support reward ---------------------------------------------------------------------------

int OPTION_UI_Script::Reward_Gold(const std::string& body) {
    // Turns the reply into an amount of gold, with 0 for no reward. Surrounding white space is
    // trimmed first because from_chars doesn't skip it: " 250\r\n" gives 250, while an empty reply
    // or "250 gold" gives 0.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t begin = 0, end = body.size();
    while (begin < end && space(body[begin])) ++begin;
    while (end > begin && space(body[end - 1])) --end;
    if (begin == end) return 0;
    int32_t value = 0;
    const char* first = body.data() + begin;
    const char* last = body.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return 0;  // not a number, or past 32 bits
    // An amount over the limit is refused outright, not cut down to Reward_Max.
    if (value > Reward_Max) {
        engine::Log::Warning("Options: a support reward of " + std::to_string(value) + " is beyond " +
                             std::to_string(Reward_Max) + "; nothing granted");
        return 0;
    }
    return value > 0 ? value : 0;
}

void OPTION_UI_Script::Tarvelo_Door_Connect() {
    Link_Script* hub = Link_Script::i();
    platform::HttpGetRequest request;
    request.host = Game_Settings::Text("reward_service_host");
    request.port = kRewardPort;
    request.path = kRewardPath;
    request.query = {{"idx", hub->User_ID}, {"gameid", Game_Settings::Text("reward_game_id")}};
    // Each request takes a new number and the callback keeps its own copy, so a reply to an
    // earlier request no longer matches Reward_Serial. The pending flag is raised before Get, or a
    // reply delivered at once would be dropped.
    const int serial = ++Reward_Serial;
    Reward_Pending = true;
    Reward_Time = 0;
    // The callback holds a reference instead of a bare this and resolves it when the reply comes,
    // so a reply that finds the screen gone is ignored.
    engine::Ref<OPTION_UI_Script> self = this;
    platform::HttpGet::Current().Get(request, [self, serial](platform::HttpGetResult result) {
        if (OPTION_UI_Script* screen = self.Get()) screen->Reward_Answer(serial, result.error, result.body);
    });
}

// Ends the wait for both the network reply and the time-out; whichever comes first clears
// Reward_Pending, so gold is granted at most once per request.
void OPTION_UI_Script::Reward_Answer(int serial, bool error, const std::string& body) {
    // One answer per request: a late one after the time-out is dropped.
    if (!Reward_Pending || serial != Reward_Serial) return;
    Reward_Pending = false;
    Link_Script* hub = Link_Script::i();
    // Shown before the outcome is looked at, since failure, no reward and reward all need a way to
    // close the popup.
    Show(Zendesk_Result_Popup_OK_OJ, true);
    if (error) {
        Set_Text(Zendesk_Result_Popup_Text, hub->Text_Data(kTextNoServer));
        return;
    }
    const int gold = Reward_Gold(body);
    if (gold <= 0) {
        Set_Text(Zendesk_Result_Popup_Text, hub->Text_Data(kTextNoReward));
        return;
    }
    // For 250 gold this is the reward text followed by the gold word and the amount in brackets,
    // ending in " x250)".
    Set_Text(Zendesk_Result_Popup_Text, hub->Text_Data(kTextReward) + "(" + hub->Text_Data(kTextGold) + " x" +
                                            std::to_string(gold) + ")");
    // The gold is added before the save so that the save includes it, and the top bar is redrawn
    // last to show the new total. A missing menu or bar skips only the redraw.
    hub->User_Gold_Plus(gold);
    hub->Player_Data_Save();
    if (MAINMENU_Script* menu = MainMenu_Script.Get())
        if (MAINMENU_Top_UI_Script* top = menu->MainMenu_Top_UI_Script.Get()) top->Top_UI_Update();
}
