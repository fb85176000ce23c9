#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Shared_Types.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class TITLE_UI_Script;
class MAINMENU_Top_UI_Script;
class MAINMENU_UI_Script;
class GDPR_UI_Script;

// One 3D weapon model of the menu's turntable.
struct WEAPON_3D_OJ_CLASS {
    int Weapon_Index = 0;
    engine::Ref<engine::GameObject> Weapon_OJ;
};

// The main menu's controller on "MainMenu_Script_OJ": one state machine,
// advanced once per frame, that leads a new player through the agreement, the
// consent and the title, runs the menu-entry notices, opens the sub-screens and
// launches every mode. Panels return to it by writing MainMenu_State.
//
// One class, two source files:
//   MAINMENU_Script.cpp          creation, the state machine, gates and launches
//   MAINMENU_Script_Notices.cpp  menu-entry notices, level-up, weapon unlocks, trials, gear
class MAINMENU_Script : public engine::Component {
  public:
    // ---- Scene fields ---------------------------------------------------------------
    float DeathMode_Use_Time = 5;
    engine::Ref<TITLE_UI_Script> Title_UI_Script;
    engine::Ref<MAINMENU_Top_UI_Script> MainMenu_Top_UI_Script;
    engine::Ref<MAINMENU_UI_Script> MainMenu_UI_Script;
    std::vector<engine::Ref<engine::GameObject>> Weapon_3D_OJ;
    engine::Ref<engine::GameObject> Weapon_UI_Script;
    engine::Ref<GDPR_UI_Script> gdpr_UI_Script;
    engine::Ref<engine::GameObject> Quest_UI_Script;
    engine::Ref<engine::GameObject> Option_UI_Script;
    engine::Ref<engine::GameObject> Survival_Weapon_OJ_Script;

    // ---- State ---------------------------------------------------------------------
    std::map<int, WEAPON_3D_OJ_CLASS> Weapon_3D_OJ_Class;
    MAINMENU_STATE MainMenu_State = MAINMENU_STATE::IDLE;
    int Weapon_List_Start_Index = 0;
    float Queue_Time = 30;
    int Random_Queue = 0;
    bool PVP_Proceed = true;
    WEAPON_SHOP_RETURN_CHECK Weapon_Shop_Back_MainMenu_Check = WEAPON_SHOP_RETURN_CHECK::NONE;
    bool InApp_Consume_Package_Check = false;
    bool Attend_Unlock_Weapon_15000 = false;
    bool Attend_Unlock_Weapon_12100 = false;

    // ---- Mode selection, gates, lobbies ----------------------------------------------
    void GamePlay_Mode_Select(GAMEPLAY_MODE mode);
    void New_Survival_Button_Event();
    void Boss_Raid_Button_Event();
    void PVP_Button_Event();
    // Whether a side mode is open: area 1 open and its stage at Position cleared.
    static bool Side_Mode_Open(int Position);
    // The lobbies' exits and the matchmaking popup's.
    void New_Survival_Exit(bool start);
    void Boss_Raid_Exit(bool start);
    void PVP_Lobby_Exit(bool start);
    void PVP_Queue_Exit();
    // The stage selection's exit: false returns to the menu, true is a launch under way.
    void Stage_Select_Exit(bool launching);
    // The agreement screen's completion.
    void Agreement_End();

    // ---- Models and sub-screens -------------------------------------------------------
    void Weapon_3D_OJ_Init(int Weapon_Index);
    void Weapon_UI_View(bool show);
    void Quest_UI_View(bool show);
    void Option_UI_View(bool show);
    void GDPR_UI_View(bool show, GDPR_PANEL_NUM panel);
    void Shop_UI_Button_Event(SHOP_TYPE type);
    // True in the frame the back key goes down.
    bool ESC_Key_Check() const;

    // ---- Menu-entry notices and progression (MAINMENU_Script_Notices.cpp) -------------
    bool Player_Level_Up_Check_Oeration();
    bool Attend_Check_Operation();
    bool Attend_Unlock_Weapon_Check();
    bool Weapon_Unlock_Check_Operation();
    bool InApp_Consume_Check_Operation();
    bool InApp_Consume_Package_Check_Operation();
    void Weapon_Unlock_Open(int Weapon_Index);
    // The reward of attendance day 1 to 7.
    void Attend_Reward_Grant(int day);
    void Weapon_Trial_Select();
    // The sale ended (bought: by a discounted purchase): the wait before the next offer.
    void Weapon_Trial_Wait_Init(bool bought);
    // The wait is over: the next trial can be offered.
    void Weapon_Trial_OK_Init();
    // Ticks from now until a stored date value; 0 or less once it has passed.
    static int64_t Stamp_Left(int64_t stored);
    // A time left as the two-digit hours, minutes and seconds of a time of day.
    static std::string Countdown_Text(int64_t ticks);
    bool Gear_Upgrade_Check(int slot) const;
    // Whether some card other than the two sold only in the store is still locked.
    static bool Trial_Candidate_Exists();

    // The states by their names (the log and the script runner's checks use them).
    static const char* State_Name(MAINMENU_STATE state);
    static std::optional<MAINMENU_STATE> State_By_Name(std::string_view name);

    // Level-up thresholds: the experience a level needs to rise.
    static float Level_Up_EXP(int level) { return 500.0f * static_cast<float>(level) + 500.0f; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Main_Menu_Init();
    void Side_Mode_Not_Built(const char* what);
    void Side_Mode_Locked_Notice(const char* folder, const char* name, const char* what);
    template <typename Lobby>
    Lobby* Side_Mode_Lobby(const char* folder, const char* name, const char* what);
    void Play_Game_Init();
    void PVP_Queue_Start();
    void PVP_Launch_Failed();
    void Launch_Move(const std::string& Scene_Name);
    void Top_Bar_View(bool show);
    void Menu_Screen_View(bool show);
    void Title_View(bool show);

    // The state last written to the log.
    MAINMENU_STATE Logged_State = MAINMENU_STATE::IDLE;
    bool State_Logged = false;
    float Title_Time = 0;
    float Tutorial_Time = 0;
    // Set when a match was found and the match scene move has not yet started:
    // the ticket is spent only once the move really starts.
    bool PVP_Ticket_Pending = false;
};
