/*
 * Runs the menu scene from start-up to the launch of a mode. Awake picks the first state, Update
 * handles one state per frame, and buttons, lobbies and panels steer it by writing MainMenu_State,
 * mostly through callbacks. A launch needs the hub's GamePlay_Mode set before PLAY_GAME_INIT is
 * handled, because Play_Game_Init turns that mode into a scene name and Launch_Move checks the
 * name before moving. Screens that cannot open and launches that fail lead back to MAIN_MENU_INIT,
 * which shows the menu again. Callbacks hold a Ref to the menu and test it, since an answer may
 * come after the menu is gone.
 */
#include "frontend/MAINMENU_Script.h"

#include <charconv>
#include <iterator>

#include "core/ALLDATA.h"
#include "core/DEFINE_Script.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/SAVE_Script.h"
#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "frontend/Frontend_Names.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/MAINMENU_UI_Script.h"
#include "frontend/OPTION_UI_Script.h"
#include "frontend/QUEST_UI_Script.h"
#include "frontend/STAGE_SELECT_LIST_UI_Script.h"
#include "frontend/TITLE_UI_Script.h"
#include "frontend/WEAPON_UI_Script.h"
#include "modes/BOSSRAID_MAIN_UI_Script.h"
#include "modes/PVP_MAIN_UI_Script.h"
#include "modes/PVP_QUEUE_UI_Script.h"
#include "modes/SURVIVAL_MAIN_UI_Script.h"
#include "modes/SURVIVAL_WEAPON_OJ_Script.h"
#include "services/ATTRIBUTION_EVENT_Script.h"
#include "services/FIREBASE_SDK_Script.h"
#include "services/GDPR_UI_Script.h"

// The references to the weapons, missions, options and consent screens are not listed here: the
// *_UI_View methods fill them when a screen is first needed.
GRIMHOLD_COMPONENT(MAINMENU_Script, "MAINMENU_Script",
                   t.Field("DeathMode_Use_Time", &MAINMENU_Script::DeathMode_Use_Time)
                       .Field("Title_UI_Script", &MAINMENU_Script::Title_UI_Script)
                       .Field("MainMenu_Top_UI_Script", &MAINMENU_Script::MainMenu_Top_UI_Script)
                       .Field("MainMenu_UI_Script", &MAINMENU_Script::MainMenu_UI_Script)
                       .Field("Weapon_3D_OJ", &MAINMENU_Script::Weapon_3D_OJ)
                       .Field("Survival_Weapon_OJ_Script", &MAINMENU_Script::Survival_Weapon_OJ_Script))

namespace {

constexpr int kMenuMusic = 72;
constexpr float kTitleDotTime = 0.2f;
constexpr size_t kTitleNoteLength = 10;
// Seconds tutorial 9 stays up on the weapons screen before Update saves it and takes it down.
constexpr float kTutorial9Time = 2.0f;
// Side modes open once these stages of area 1 are cleared.
constexpr int kNewSurvivalGateStage = 3;
constexpr int kBossRaidGateStage = 10;
constexpr int kPvpGateStage = 15;
// Matchmaking: a countdown from 30 s, a match at a drawn 20..28 s left, found 95 times in 100.
constexpr float kQueueStart = 30;
constexpr int kQueueDrawLow = 20, kQueueDrawHigh = 28;
constexpr int kQueueSuccessPercent = 95;
// The draw in Play_Game_Init gives "PVP_1" to "PVP_3", so a scene of that name must exist for each
// number up to this count.
constexpr int kPvpScenes = 3;
constexpr int kStagesPerArea = 20;
// Models up to this index are guns, shown side-on.
constexpr int kSideOnModelLast = 599999;

// Accepts only text that is a number from end to end: "100200" passes, while "", "12a" and " 12"
// fail. A failed call may still have written value ("12a" leaves 12), so callers must test the
// result first.
bool Parse_Decimal(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Indexed by the numeric value of MAINMENU_STATE, so the order must match the enum. A state
// inserted in the enum needs its name at the same place here, or the names after it shift in the
// log and in State_By_Name.
constexpr const char* kStateNames[] = {
    "IDLE",
    "IOS_AD_AGREEMENT_INIT",
    "IOS_AD_AGREEMENT",
    "VERSION_CHECK_INIT",
    "VERSION_CHECK",
    "VERSION_CHECK_END",
    "UPDATE_REWORD_INIT",
    "UPDATE_REWORD",
    "AGREEMENT_INIT",
    "AGREEMENT",
    "GDPR_INIT",
    "GDPR",
    "TITLE_INIT",
    "TITLE",
    "MAIN_MENU_INIT",
    "MAIN_MENU",
    "WEAPON_INIT",
    "WEAPON",
    "QUEST_INIT",
    "QUEST",
    "OPTION_INIT",
    "OPTION",
    "STAGE_SELECT_INIT",
    "STAGE_SELECT",
    "PLAY_GAME_INIT",
    "PLAY_GAME_MOVE",
    "PVP_QUEUE",
};

// Only logs. The caller has to write MainMenu_State itself to bring the menu back.
void Screen_Not_Built(const char* what) {
    engine::Log::Warning(std::string("MainMenu: the ") + what + " is not in this build; staying in the menu");
}

}  // namespace

// ---- Creation ----------------------------------------------------------------------------

void MAINMENU_Script::Awake() {
    Link_Script* hub = Link_Script::i();
    // The flag is cleared on first use, so only the first menu of a run goes through agreement,
    // consent and title. Later menus are returns from a game and take the other branch.
    if (hub->OnApplicationStart_Check) {
        hub->OnApplicationStart_Check = false;
        ATTRIBUTION_EVENT_Script::i()->Attribution_Event(Game_Settings::Text("adjust_first_menu_token"));
        MainMenu_State = MAINMENU_STATE::IDLE;
    } else {
        Title_View(false);
        // The default for a return. The switch below overrides it for end paths that lead to a
        // particular screen.
        MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
        switch (hub->GamePlay_End_Path) {
            case GAMEPLAY_END_PATH::STAGE_SELECT_MENU:
                // Stage selection is entered directly here, not through GamePlay_Mode_Select, so
                // the mode has to be set by hand.
                hub->GamePlay_Mode = GAMEPLAY_MODE::STAGE;
                MainMenu_State = MAINMENU_STATE::STAGE_SELECT_INIT;
                break;
            case GAMEPLAY_END_PATH::NEW_SURVIVAL_MAIN_MENU:
                // Written before the button handler, because the handler sets MAIN_MENU_INIT when
                // its lobby cannot be placed; written afterwards, this would overwrite that.
                // MAIN_MENU also keeps the entry notices from running while the lobby is open.
                MainMenu_State = MAINMENU_STATE::MAIN_MENU;
                New_Survival_Button_Event();
                break;
            case GAMEPLAY_END_PATH::BOSS_RAID_MAIN_MENU:
            case GAMEPLAY_END_PATH::BOSS_RAID_SELECT_MENU:
                MainMenu_State = MAINMENU_STATE::MAIN_MENU;
                Boss_Raid_Button_Event();
                break;
            case GAMEPLAY_END_PATH::PVP_MAIN_MENU:
                MainMenu_State = MAINMENU_STATE::MAIN_MENU;
                PVP_Button_Event();
                break;
            default:
                break;
        }
    }

    for (const engine::Ref<engine::GameObject>& model : Weapon_3D_OJ) {
        engine::GameObject* object = model.Get();
        int index = 0;
        // Models are keyed by their object name, so an empty reference or a name that is not a
        // plain number is left out of the map.
        if (!object || !Parse_Decimal(object->name(), index)) continue;
        // try_emplace keeps the first model of a number. A second one with the same name stays out
        // of the map, and Weapon_3D_OJ_Init does not touch it.
        Weapon_3D_OJ_Class.try_emplace(index, WEAPON_3D_OJ_CLASS{index, model});
    }

    SoundManager* sound = SoundManager::i();
    sound->Sound_Loop_Play(sound->Audio_Source_Loop, kMenuMusic);
    // Here -1 stands for no weapon: models with any other number are switched off, which needs the
    // map filled above.
    Weapon_3D_OJ_Init(-1);
    hub->EventSystem_DPI_Init();
    hub->DeathMode_Use_Time = DeathMode_Use_Time;
}

// ---- The state machine ----------------------------------------------------------------------

const char* MAINMENU_Script::State_Name(MAINMENU_STATE state) {
    const int n = static_cast<int>(state);
    // A value outside the table yields "?" instead of a read past its end.
    return n >= 0 && n < static_cast<int>(std::size(kStateNames)) ? kStateNames[n] : "?";
}

// The match is exact and case-sensitive: "TITLE" gives the state with value 13, "title" gives
// nullopt.
std::optional<MAINMENU_STATE> MAINMENU_Script::State_By_Name(std::string_view name) {
    for (int n = 0; n < static_cast<int>(std::size(kStateNames)); ++n)
        if (name == kStateNames[n]) return static_cast<MAINMENU_STATE>(n);
    return std::nullopt;
}

// One state is handled per call, and a state written here is handled on the next frame. The *_INIT
// states run once because they write a following state themselves. A state entered and left
// between two calls leaves no log line.
void MAINMENU_Script::Update() {
    Link_Script* hub = Link_Script::i();
    // Each state the menu reaches is logged once, so a run shows where it got to.
    if (!State_Logged || Logged_State != MainMenu_State) {
        State_Logged = true;
        Logged_State = MainMenu_State;
        engine::Log::Debug(std::string("main menu: ") + State_Name(MainMenu_State));
    }
    switch (MainMenu_State) {
        case MAINMENU_STATE::IDLE:
            MainMenu_State = MAINMENU_STATE::VERSION_CHECK_INIT;
            break;
        case MAINMENU_STATE::VERSION_CHECK_INIT:
            // In the editor the agreement counts as given, in memory only, so the agreement screen
            // is skipped there.
            if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR)
                hub->Agreement_Check = 1;
            else
                FIREBASE_SDK_Script::i()->Firebase_SetUserProperty_Event(FIREBASE_PUSH_TYPE::EVENT_PUSH,
                                                                         FIREBASE_PUSH_PROPERTY::ON);
            MainMenu_State = MAINMENU_STATE::VERSION_CHECK_END;
            break;
        case MAINMENU_STATE::VERSION_CHECK_END:
            // The agreement comes before the consent. Agreement_End returns to this state, so the
            // consent is still checked once the agreement has been accepted.
            if (hub->Agreement_Check == 0) {
                FIREBASE_SDK_Script::i()->Firebase_LogEvent("First_Progress_3_Agreement_Start");
                MainMenu_State = MAINMENU_STATE::AGREEMENT_INIT;
            } else if (hub->GDPR_Check == 0) {
                MainMenu_State = MAINMENU_STATE::GDPR_INIT;
            } else {
                MainMenu_State = MAINMENU_STATE::TITLE_INIT;
            }
            break;
        case MAINMENU_STATE::AGREEMENT_INIT: {
            engine::Ref<MAINMENU_Script> self(this);
            hub->AGREEMENT_Panel([self] {
                if (MAINMENU_Script* menu = self.Get()) menu->Agreement_End();
            });
            // Written after the panel is requested, so the callback has to come later than that
            // call: an answer given inside it would have its state overwritten here.
            MainMenu_State = MAINMENU_STATE::AGREEMENT;
            break;
        }
        case MAINMENU_STATE::GDPR_INIT:
            GDPR_UI_View(true, GDPR_PANEL_NUM::PANEL_0);
            MainMenu_State = MAINMENU_STATE::GDPR;
            break;
        case MAINMENU_STATE::TITLE_INIT:
            Title_View(true);
            // Timer and label both start afresh, because the TITLE state measures its progress by
            // the length of the label's text.
            Title_Time = 0;
            if (TITLE_UI_Script* title = Title_UI_Script.Get())
                if (engine::Text* note = title->Note_Text.Get())
                    note->set_text(Frontend_Names::Title_Loading_Word);
            MainMenu_State = MAINMENU_STATE::TITLE;
            break;
        case MAINMENU_STATE::TITLE: {
            Title_Time += engine::Time::deltaTime();
            std::string note;
            engine::Text* label = nullptr;
            if (TITLE_UI_Script* title = Title_UI_Script.Get()) label = title->Note_Text.Get();
            if (label) note = label->text();
            // One dot is added each time 0.2 s have passed, and the title ends once the text
            // exceeds 10 bytes. A 7-letter ASCII word grows to 8, 9, 10 and 11, so it ends on the
            // fourth dot, after about 0.8 s.
            if (Title_Time >= kTitleDotTime) {
                Title_Time = 0;
                note += ".";
                if (label) label->set_text(note);
            }
            // Without a label the note cannot grow: the title would never end.
            if (!label || note.size() > kTitleNoteLength) MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
            break;
        }
        case MAINMENU_STATE::MAIN_MENU_INIT:
            Main_Menu_Init();
            break;
        case MAINMENU_STATE::WEAPON_INIT:
            Menu_Screen_View(false);
            // Main_Menu_Init shows the button again when the menu comes back.
            if (MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get()) top->Option_Button_View(false);
            // The next state first: a screen that cannot open sends the menu back itself.
            MainMenu_State = MAINMENU_STATE::WEAPON;
            if (hub->Tutorial_Check[9] == 0) hub->Tutorial_Panel_View(9);
            Weapon_UI_View(true);
            break;
        case MAINMENU_STATE::WEAPON:
            // While check 9 is still 0, the time spent in this state is added up; at 2 s the
            // tutorial is saved and its panel taken down.
            if (hub->Tutorial_Check[9] == 0) {
                Tutorial_Time += engine::Time::deltaTime();
                if (Tutorial_Time >= kTutorial9Time) {
                    Tutorial_Time = 0;
                    hub->Tutorial_Check_Save(-1);
                    hub->Tutorial_Panel_View_OFF();
                }
            }
            break;
        case MAINMENU_STATE::QUEST_INIT:
            Menu_Screen_View(false);
            MainMenu_State = MAINMENU_STATE::QUEST;
            Quest_UI_View(true);
            break;
        case MAINMENU_STATE::OPTION_INIT:
            Menu_Screen_View(false);
            MainMenu_State = MAINMENU_STATE::OPTION;
            Option_UI_View(true);
            break;
        case MAINMENU_STATE::STAGE_SELECT_INIT:
            Top_Bar_View(true);
            Top_Bar_View(false);
            Menu_Screen_View(false);
            // Done after the menu screen is hidden, so the background ends up on whatever that
            // hiding did to it.
            if (MAINMENU_UI_Script* screen = MainMenu_UI_Script.Get())
                if (engine::GameObject* back = screen->BG_Image_OJ.Get()) back->SetActive(true);
            // Set before the panel is loaded, because the failure branches below call
            // Stage_Select_Exit, whose MAIN_MENU_INIT must be the last word.
            MainMenu_State = MAINMENU_STATE::STAGE_SELECT;
            if (engine::GameObject* made = hub->Prefab_Load(Frontend_Names::MainMenu_Prefab,
                                                            Frontend_Names::Stage_Select_UI_Panel)) {
                if (auto* panel = made->GetComponent<STAGE_SELECT_LIST_UI_Script>()) {
                    engine::Ref<MAINMENU_Script> self = this;
                    panel->UI_Init(this, [self](bool launching) {
                        if (MAINMENU_Script* menu = self.Get()) menu->Stage_Select_Exit(launching);
                    });
                } else {
                    engine::Log::Error("MainMenu: the stage selection template has no panel; removed");
                    // Without its component the placed object could never report an exit, so it is
                    // removed and the exit is made by hand.
                    engine::Destroy(made);
                    Stage_Select_Exit(false);
                }
            } else {
                Stage_Select_Exit(false);  // logged by the loader
            }
            break;
        case MAINMENU_STATE::PLAY_GAME_INIT:
            // Set first so that a failed launch can overwrite it with MAIN_MENU_INIT.
            // PLAY_GAME_MOVE has no case of its own, so a launch that succeeds is not started
            // again on the next frame.
            MainMenu_State = MAINMENU_STATE::PLAY_GAME_MOVE;
            Play_Game_Init();
            break;
        case MAINMENU_STATE::PVP_QUEUE:
            Queue_Time -= engine::Time::deltaTime();
            // With 24 drawn, the match comes when the countdown from 30 reaches 24, about 6 s in.
            // If PVP_Proceed is false no match comes: the time runs on below zero until something
            // else changes the state, such as the popup's cancel.
            if (Queue_Time <= static_cast<float>(Random_Queue) && PVP_Proceed) {
                hub->GamePlay_Mode = GAMEPLAY_MODE::PVP;
                // The ticket is only marked here; Play_Game_Init takes it after the network check
                // has passed.
                PVP_Ticket_Pending = true;
                MainMenu_State = MAINMENU_STATE::PLAY_GAME_INIT;
            }
            break;
        // States such as AGREEMENT, GDPR, MAIN_MENU, QUEST, OPTION, STAGE_SELECT and
        // PLAY_GAME_MOVE do nothing per frame. They last until a callback, a button or a panel
        // writes another state.
        default:
            break;
    }
}

void MAINMENU_Script::Main_Menu_Init() {
    Link_Script* hub = Link_Script::i();
    Title_View(false);
    if (MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get()) {
        top->Panel_View(true);
        top->Option_Button_View(true);
        top->AD_Free_Gold_Button_Init();
        top->Top_UI_Update();
    }
    if (MAINMENU_UI_Script* screen = MainMenu_UI_Script.Get()) {
        screen->Panel_View(true);
        screen->MainMenu_UI_Init();
    }
    // Set before the notices run, so that a notice which writes another state keeps it.
    MainMenu_State = MAINMENU_STATE::MAIN_MENU;

    // The || chain stops at the first check that returns true, so at most one of them reports per
    // menu entry and their order is their priority. The checks after it, the tutorials and the
    // more-games panel wait for a later MAIN_MENU_INIT.
    if (Player_Level_Up_Check_Oeration() || Attend_Check_Operation() || Attend_Unlock_Weapon_Check() ||
        Weapon_Unlock_Check_Operation() || InApp_Consume_Check_Operation() ||
        InApp_Consume_Package_Check_Operation())
        return;
    if (hub->Tutorial_Check[0] == 0) {
        FIREBASE_SDK_Script::i()->Firebase_LogEvent("First_Progress_6_Tutorial_Start");
        hub->Tutorial_Panel_View(0);
    } else if (hub->Tutorial_Check[5] == 0) {
        hub->Tutorial_Panel_View(5);
    } else if (hub->MoreGame_Panel_View_Check) {
        // Set by a BONUS launch. It stays set until a menu entry has no notice and no tutorial to
        // show, and is cleared here so the panel opens once per launch.
        hub->MoreGame_Panel_View_Check = false;
        hub->MORE_GAME_Panel(nullptr);
    }
}

void MAINMENU_Script::Agreement_End() {
    Link_Script* hub = Link_Script::i();
    hub->Agreement_Check = 1;
    hub->Option_Data_Save();
    // Goes back to the check instead of straight to the title: with GDPR_Check still 0, the next
    // frame leads to the consent dialog.
    MainMenu_State = MAINMENU_STATE::VERSION_CHECK_END;
    FIREBASE_SDK_Script::i()->Firebase_LogEvent("First_Progress_4_Agreement_End");
}

// ---- Mode selection and launch ------------------------------------------------------------------

void MAINMENU_Script::GamePlay_Mode_Select(GAMEPLAY_MODE mode) {
    // Stored before the switch, as the launching modes are read back from the hub by
    // Play_Game_Init on a later frame.
    Link_Script::i()->GamePlay_Mode = mode;
    switch (mode) {
        case GAMEPLAY_MODE::SURVIVAL:
        case GAMEPLAY_MODE::BONUS:
        case GAMEPLAY_MODE::TRIAL:
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            MainMenu_State = MAINMENU_STATE::PLAY_GAME_INIT;
            break;
        case GAMEPLAY_MODE::PVP:
            // Not a launch yet: this goes through the stage gate, the lobby and the queue, and the
            // queue sets PLAY_GAME_INIT when a match is found.
            PVP_Button_Event();
            break;
        case GAMEPLAY_MODE::STAGE:
            MainMenu_State = MAINMENU_STATE::STAGE_SELECT_INIT;
            break;
        case GAMEPLAY_MODE::BOSS_RAID:
            // Only the mode is recorded; the launch comes from Boss_Raid_Exit when its lobby
            // reports a start.
            break;
    }
}

void MAINMENU_Script::Play_Game_Init() {
    Link_Script* hub = Link_Script::i();
    Top_Bar_View(false);
    Menu_Screen_View(false);
    // The default way back: Awake has no case for this value, so a game that leaves it unchanged
    // returns to the plain main menu.
    hub->GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_MAIN_MENU;
    // The loading panel is up from here on, so each branch below has to end in Launch_Move or
    // PVP_Launch_Failed, which take it down when no scene follows.
    hub->Loading_Panel_View(true);

    switch (hub->GamePlay_Mode) {
        case GAMEPLAY_MODE::STAGE: {
            // The saved flag makes this event fire on the first stage launch only, across restarts
            // too, as it is recorded before the event is sent.
            if (!SAVE_Script::LoadData_Get_Bool("First_Progress_9_GameStart")) {
                SAVE_Script::SaveData("First_Progress_9_GameStart", true);
                SAVE_Script::SaveData_Record();
                FIREBASE_SDK_Script::i()->Firebase_LogEvent("First_Progress_9_GameStart");
            }
            // Stages past the end of the table reuse its rows. If Data_Loop_Area were 100, stage
            // 100 would use row 100, stage 101 row 1 and stage 250 row 50. Data_Loop_Area must not
            // be 0, as the remainder would be undefined.
            const int row = (hub->Select_Stage_Index - 1) % hub->Data_Loop_Area + 1;
            auto found = ALLDATA::RESPAWN_DATA.find(row);
            // The lower bound is tested separately because the wrap can turn a bad number into a
            // valid row: with a loop of 100, stage -99 would give row 1.
            if (hub->Select_Stage_Index < 1 || found == ALLDATA::RESPAWN_DATA.end()) {
                engine::Log::Error("MainMenu: no stage-respawn row for stage " +
                                   std::to_string(hub->Select_Stage_Index));
                // An empty name tells Launch_Move that there is no scene and that the reason is
                // already logged.
                Launch_Move("");
                return;
            }
            // The row's Map_Index picks the scene: 3 gives "1_3". Several stages can share one
            // map.
            Launch_Move("1_" + std::to_string(found->second.Map_Index));
            return;
        }
        case GAMEPLAY_MODE::SURVIVAL:
            Launch_Move("Survival");
            return;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            FIREBASE_SDK_Script::i()->Firebase_LogEvent("NS_Start");
            hub->Quest_Count_Check(QUEST_INDEX::D_100003, 1, true);
            Launch_Move("New_Survival");
            return;
        case GAMEPLAY_MODE::BOSS_RAID: {
            FIREBASE_SDK_Script::i()->Firebase_LogEvent("BOSS_RAID_Start");
            auto found = ALLDATA::BOSSRAID_DATA.find(hub->BossRaid_Select_Stage);
            if (found == ALLDATA::BOSSRAID_DATA.end()) {
                engine::Log::Error("MainMenu: no boss-raid stage " +
                                   std::to_string(hub->BossRaid_Select_Stage));
                Launch_Move("");
                return;
            }
            Launch_Move(found->second.Scene_Name);
            return;
        }
        case GAMEPLAY_MODE::BONUS:
            hub->MoreGame_Panel_View_Check = true;
            Launch_Move("BONUS");
            return;
        case GAMEPLAY_MODE::TRIAL:
            hub->Quest_Count_Check(QUEST_INDEX::D_100002, 1, true);
            Launch_Move("Trial");
            return;
        case GAMEPLAY_MODE::PVP:
            // Tested at the launch itself, since the connection may have been lost during the wait
            // in the queue.
            if (!hub->Network_Connect_Check()) {
                PVP_Launch_Failed();
                return;
            }
            {
                // The upper end of Range is exclusive, hence the + 1: the draw is 1, 2 or 3.
                const int n = engine::Random::Range(1, kPvpScenes + 1);
                FIREBASE_SDK_Script::i()->Firebase_LogEvent("PVP_MODE_Start");
                if (PVP_Ticket_Pending) {
                    // Spent now that the match scene move really starts.
                    PVP_Ticket_Pending = false;
                    hub->PVP_Ticket_Now_Count -= 1;
                }
                Launch_Move("PVP_" + std::to_string(n));
            }
            return;
    }
}

// A launch with no scene to go to must not leave the player behind the loading
// panel: the move logs, hides the panel, and the menu comes back.
void MAINMENU_Script::Launch_Move(const std::string& Scene_Name) {
    Link_Script* hub = Link_Script::i();
    if (Scene_Name.empty() || !hub->Scene_Exists(Scene_Name)) {
        // Callers that pass an empty literal have logged why, so only a named scene that does not
        // exist is reported here.
        if (!Scene_Name.empty()) engine::Log::Error("MainMenu: no scene \"" + Scene_Name + "\" to launch");
        hub->Loading_Panel_View(false);
        // MAIN_MENU would not be enough: Play_Game_Init has hidden the top bar and the menu
        // screen, and only the INIT state shows them again.
        MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
        return;
    }
    hub->Scene_Move(Scene_Name);
}

// Offline at a match launch: the notice replaces the move; its answer takes the
// loading panel down and returns to the menu, the ticket still unspent.
void MAINMENU_Script::PVP_Launch_Failed() {
    Link_Script* hub = Link_Script::i();
    // Cleared so that this abandoned match cannot charge a ticket at a later launch.
    PVP_Ticket_Pending = false;
    engine::Ref<MAINMENU_Script> self(this);
    NOTE_POPUP_Panel_Script* popup = hub->Network_ReConnect_UI_Panel();
    // Either answer leads the same way, so the bool is ignored. The loading panel belongs to the
    // hub and is taken down even if this menu no longer exists.
    auto back_to_menu = [self](bool) {
        Link_Script::i()->Loading_Panel_View(false);
        if (MAINMENU_Script* menu = self.Get()) menu->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
    };
    if (!popup) {
        // With no popup there is no answer to wait for, so the return to the menu happens at once.
        back_to_menu(false);
        return;
    }
    popup->UI_Init(back_to_menu);
    // In front of the loading panel, which covers the whole screen.
    popup->transform().SetAsLastSibling();
}

// ---- Side-mode gates and lobbies ------------------------------------------------------------------

bool MAINMENU_Script::Side_Mode_Open(int Position) {
    // Position 10, for instance, needs "Area_1" to be 1 and "Stage_1_10" to be above 0 in the save
    // data.
    return SAVE_Script::LoadData_Get_Int("Area_1") == 1 &&
           SAVE_Script::LoadData_Get_Int("Stage_1_" + std::to_string(Position)) > 0;
}

// The lobbies and their not-yet-open notices come with the side modes. Until
// then the menu initialises again, so it is never left idle behind a lobby that
// never opened (a return from a side mode sets MAIN_MENU without initialising).
void MAINMENU_Script::Side_Mode_Not_Built(const char* what) {
    Screen_Not_Built(what);
    MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
}

// A locked side mode's notice: yes goes to stage selection, no stays on the menu.
void MAINMENU_Script::Side_Mode_Locked_Notice(const char* folder, const char* name, const char* what) {
    engine::GameObject* go = Link_Script::i()->Prefab_Load(folder, name);
    NOTE_POPUP_Panel_Script* notice = go ? go->GetComponent<NOTE_POPUP_Panel_Script>() : nullptr;
    if (!notice) {
        // A template without its component could not be answered or closed through it, so it is
        // not left on screen.
        if (go) engine::Destroy(go);
        Side_Mode_Not_Built(what);
        return;
    }
    engine::Ref<MAINMENU_Script> self(this);
    notice->UI_Init([self](bool yes) {
        // "No" writes nothing, so the menu stays in whatever state it was in.
        if (MAINMENU_Script* menu = self.Get(); menu && yes) menu->GamePlay_Mode_Select(GAMEPLAY_MODE::STAGE);
    });
}

// A lobby's template placed and its component found; otherwise the template is
// removed and the menu initialises again.
template <typename Lobby>
Lobby* MAINMENU_Script::Side_Mode_Lobby(const char* folder, const char* name, const char* what) {
    // A nullptr result means the state has already been set to MAIN_MENU_INIT, so callers only
    // have to return. The body stands in this source file, so only code here can instantiate it
    // for a new lobby type.
    engine::GameObject* go = Link_Script::i()->Prefab_Load(folder, name);
    Lobby* lobby = go ? go->GetComponent<Lobby>() : nullptr;
    if (!lobby) {
        if (go) engine::Destroy(go);
        Side_Mode_Not_Built(what);
    }
    return lobby;
}

void MAINMENU_Script::New_Survival_Button_Event() {
    if (!Side_Mode_Open(kNewSurvivalGateStage)) {
        Side_Mode_Locked_Notice(Frontend_Names::New_Survival_Prefab, "Survival_Entry_Fail_UI_Panel",
                                "survival-defence not-yet-open notice");
        return;
    }
    auto* lobby = Side_Mode_Lobby<SURVIVAL_MAIN_UI_Script>(
        Frontend_Names::New_Survival_Prefab, "Survival_Main_UI_Panel", "survival-defence lobby");
    if (!lobby) return;
    engine::Ref<MAINMENU_Script> self(this);
    // The turntable is optional: without the scene reference or its component, the lobby is given
    // nullptr.
    engine::GameObject* turntable = Survival_Weapon_OJ_Script.Get();
    lobby->UI_Init(this, turntable ? turntable->GetComponent<SURVIVAL_WEAPON_OJ_Script>() : nullptr,
                   [self](bool start) {
                       if (MAINMENU_Script* menu = self.Get()) menu->New_Survival_Exit(start);
                   });
}

void MAINMENU_Script::Boss_Raid_Button_Event() {
    if (!Side_Mode_Open(kBossRaidGateStage)) {
        Side_Mode_Locked_Notice(Frontend_Names::Boss_Raid_Prefab, "BossRaid_Entry_Fail_UI_Panel",
                                "boss-raid not-yet-open notice");
        return;
    }
    auto* lobby = Side_Mode_Lobby<BOSSRAID_MAIN_UI_Script>(Frontend_Names::Boss_Raid_Prefab,
                                                           "BossRaid_Main_UI_Panel", "boss-raid lobby");
    if (!lobby) return;
    engine::Ref<MAINMENU_Script> self(this);
    lobby->UI_Init(this, [self](bool start) {
        if (MAINMENU_Script* menu = self.Get()) menu->Boss_Raid_Exit(start);
    });
}

void MAINMENU_Script::PVP_Button_Event() {
    if (!Side_Mode_Open(kPvpGateStage)) {
        Side_Mode_Locked_Notice(Frontend_Names::PVP_Prefab, "PVP_Entry_Fail_UI_Panel",
                                "player-versus-player not-yet-open notice");
        return;
    }
    Top_Bar_View(true);
    Top_Bar_View(false);
    Menu_Screen_View(false);
    auto* lobby = Side_Mode_Lobby<PVP_MAIN_UI_Script>(Frontend_Names::PVP_Prefab, "PVP_Main_UI_Panel",
                                                      "player-versus-player lobby");
    if (!lobby) {
        // Undoes the hiding above. The menu screen itself comes back through the MAIN_MENU_INIT
        // that Side_Mode_Lobby has set.
        Top_Bar_View(true);
        return;
    }
    engine::Ref<MAINMENU_Script> self(this);
    lobby->UI_Init(this, [self](bool start) {
        if (MAINMENU_Script* menu = self.Get()) menu->PVP_Lobby_Exit(start);
    });
}

void MAINMENU_Script::New_Survival_Exit(bool start) {
    if (start) {
        // Mode and state are written together, because the next Update launches whatever mode the
        // hub holds. Leaving without a start does not touch the mode.
        Link_Script::i()->GamePlay_Mode = GAMEPLAY_MODE::NEW_SURVIVAL;
        MainMenu_State = MAINMENU_STATE::PLAY_GAME_INIT;
    } else {
        MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
    }
}

void MAINMENU_Script::Boss_Raid_Exit(bool start) {
    if (start) {
        Link_Script::i()->GamePlay_Mode = GAMEPLAY_MODE::BOSS_RAID;
        MainMenu_State = MAINMENU_STATE::PLAY_GAME_INIT;
    } else {
        MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
    }
}

void MAINMENU_Script::PVP_Lobby_Exit(bool start) {
    if (start) {
        // A start only opens the queue. GamePlay_Mode becomes PVP later, when Update finds the
        // match.
        PVP_Queue_Start();
        return;
    }
    Top_Bar_View(true);
    MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
}

void MAINMENU_Script::PVP_Queue_Start() {
    // Restarted for each search. A draw of 28 gives the shortest wait, about 2 s, and a draw of 20
    // the longest, about 10 s.
    Queue_Time = kQueueStart;
    // The wait popup; the queue runs here, the popup only shows it and cancels it.
    if (engine::GameObject* go =
            Link_Script::i()->Prefab_Load(Frontend_Names::PVP_Prefab, "PVP_Queue_UI_Panel")) {
        if (auto* popup = go->GetComponent<PVP_QUEUE_UI_Script>()) {
            engine::Ref<MAINMENU_Script> self(this);
            popup->UI_Init([self] {
                if (MAINMENU_Script* menu = self.Get()) menu->PVP_Queue_Exit();
            });
        }
    }
    // Whole numbers 20 to 28, and 0 to 99 for the 95-in-100 chance.
    Random_Queue = engine::Random::Range(kQueueDrawLow, kQueueDrawHigh + 1);
    PVP_Proceed = engine::Random::Range(0, 100) < kQueueSuccessPercent;
    MainMenu_State = MAINMENU_STATE::PVP_QUEUE;
}

void MAINMENU_Script::PVP_Queue_Exit() {
    // MAIN_MENU and not MAIN_MENU_INIT: cancelling the search runs no entry notices and leaves the
    // menu parts hidden by PVP_Button_Event as they are. PVP_Lobby_Exit brings them back when the
    // lobby is left.
    MainMenu_State = MAINMENU_STATE::MAIN_MENU;
}

void MAINMENU_Script::Stage_Select_Exit(bool launching) {
    // A launch has its own state under way; writing MAIN_MENU_INIT here would cancel it.
    if (launching) return;
    Top_Bar_View(true);
    MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
}

// ---- Models and sub-screens ------------------------------------------------------------------------

void MAINMENU_Script::Weapon_3D_OJ_Init(int Weapon_Index) {
    for (auto& [index, model] : Weapon_3D_OJ_Class) {
        engine::GameObject* object = model.Weapon_OJ.Get();
        if (!object) continue;
        const bool shown = index == Weapon_Index;
        object->SetActive(shown);
        // The turn is set only on the model being shown. Index 599999 is still turned to -90
        // degrees about the vertical axis, while 600000 keeps the rotation it has.
        if (shown && index <= kSideOnModelLast)
            object->transform().set_rotation(engine::Quaternion::Euler(0, -90, 0));
    }
}

void MAINMENU_Script::Weapon_UI_View(bool show) {
    WEAPON_UI_Script* screen =
        Weapon_UI_Script.Get() ? Weapon_UI_Script.Get()->GetComponent<WEAPON_UI_Script>() : nullptr;
    // The screen is built on the first show and then reused. A hide before any show finds no
    // screen and does nothing.
    if (!screen && show) {
        engine::GameObject* made =
            Link_Script::i()->Prefab_Load(Frontend_Names::MainMenu_Prefab, Frontend_Names::Weapon_UI_Panel);
        screen = made ? made->GetComponent<WEAPON_UI_Script>() : nullptr;
        if (!screen) {
            Screen_Not_Built("weapons screen");
            // Overrides the WEAPON state that Update wrote just before this call, so the menu is
            // not left waiting on a screen that never opened.
            MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
            return;
        }
        Weapon_UI_Script = made;
    }
    if (!screen) return;
    screen->Panel_View(show);
    // Runs on each show, not only when the screen is built, so the list is set up anew from the
    // current start index.
    if (show) screen->Weapon_UI_Init(Weapon_List_Start_Index);
}

void MAINMENU_Script::Quest_UI_View(bool show) {
    QUEST_UI_Script* screen =
        Quest_UI_Script.Get() ? Quest_UI_Script.Get()->GetComponent<QUEST_UI_Script>() : nullptr;
    if (!screen && show) {
        engine::GameObject* made =
            Link_Script::i()->Prefab_Load(Frontend_Names::MainMenu_Prefab, Frontend_Names::Quest_UI_Panel);
        screen = made ? made->GetComponent<QUEST_UI_Script>() : nullptr;
        if (!screen) {
            // Separates two failures: a template that was placed but lacks its component is logged
            // and removed here, while a template that was not placed leaves nothing to remove.
            if (made) {
                engine::Log::Error("MainMenu: the missions template has no screen; removed");
                engine::Destroy(made);
            }
            MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
            return;
        }
        Quest_UI_Script = made;
    }
    if (!screen) return;
    screen->Panel_View(show);
    // Each opening starts on the daily missions, whichever type was shown last.
    if (show) screen->Quest_UI_Init(QUEST_TYPE::DAILY);
}

void MAINMENU_Script::Option_UI_View(bool show) {
    engine::GameObject* screen = Option_UI_Script.Get();
    if (!screen && show) {
        screen =
            Link_Script::i()->Prefab_Load(Frontend_Names::MainMenu_Prefab, Frontend_Names::Option_UI_Panel);
        if (screen && !screen->GetComponent<OPTION_UI_Script>()) {
            engine::Log::Error("MainMenu: the options template has no screen; removed");
            engine::Destroy(screen);
            // Cleared so that both failures share the exit below and the removed object is not
            // stored.
            screen = nullptr;
        }
        if (!screen) {
            MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;  // logged above or by the loader
            return;
        }
        Option_UI_Script = screen;
    }
    if (!screen) return;
    // Needs no null check as long as Option_UI_Script holds only objects that passed the component
    // test above; code that sets the field elsewhere must keep to that.
    OPTION_UI_Script* options = screen->GetComponent<OPTION_UI_Script>();
    options->Panel_View(show);
    if (show) options->Option_UI_Init();
}

void MAINMENU_Script::GDPR_UI_View(bool show, GDPR_PANEL_NUM panel) {
    GDPR_UI_Script* dialog = gdpr_UI_Script.Get();
    // Unlike the other sub-screens, the dialog is loaded on a hide as well, and it is raised to
    // the front and initialised on each call.
    if (!dialog) {
        dialog = Link_Script::i()->GDPR_Panel_Load();
        if (!dialog) return;  // logged by the loader
        gdpr_UI_Script = dialog;
    }
    dialog->Panel_View(show);
    dialog->Panel_View_SetAsLastSibling();
    dialog->GDPR_UI_Init(panel);
}

void MAINMENU_Script::Shop_UI_Button_Event(SHOP_TYPE type) {
    engine::Ref<MAINMENU_Script> self(this);
    // MainMenu_State is left alone, so the shop opens over the current state. Its callback
    // refreshes the gold-ad button, the top bar and the ad-removal package, which a purchase may
    // have changed.
    Link_Script::i()->Shop_UI_Panel_View(type, [self] {
        MAINMENU_Script* menu = self.Get();
        if (!menu) return;
        if (MAINMENU_Top_UI_Script* top = menu->MainMenu_Top_UI_Script.Get()) {
            top->Top_UI_Update();
            top->AD_Free_Gold_Button_Init();
        }
        if (MAINMENU_UI_Script* screen = menu->MainMenu_UI_Script.Get())
            screen->ADRemove_Package_Button_UI_Init();
    });
}

bool MAINMENU_Script::ESC_Key_Check() const {
    return OBJECT_SIBLING_Script::i()->ESC_Key_Check();
}

// ---- Showing the menu's parts ----------------------------------------------------------------------

void MAINMENU_Script::Top_Bar_View(bool show) {
    // Like the two helpers below, this does nothing when the scene reference is empty, so the
    // state machine still advances in a scene without that part.
    if (MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get()) top->Panel_View(show);
}

void MAINMENU_Script::Menu_Screen_View(bool show) {
    if (MAINMENU_UI_Script* screen = MainMenu_UI_Script.Get()) screen->Panel_View(show);
}

void MAINMENU_Script::Title_View(bool show) {
    if (TITLE_UI_Script* title = Title_UI_Script.Get()) title->Panel_View(show);
}
