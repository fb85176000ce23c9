#pragma once

// The hub of the game: one persistent component that every other class reaches
// through Link_Script::i(). It holds the game-wide constants, the lookups resolved
// at creation, the player's saved state and the operations on it.
//
// One class, several source files, one per block:
//   Link_Script.cpp            creation, start-up, lifecycle
//   Link_Script_Text.cpp       text lookup, number formats, device utilities
//   Link_Script_Player.cpp     player block
//   Link_Script_Cards.cpp      weapon and survival-weapon card blocks
//   Link_Script_Stages.cpp     stage progress store
//   Link_Script_Missions.cpp   mission, level-up package, attendance and option blocks
//   Link_Script_Currency.cpp   currency, counters and purchase grants
//   Link_Script_Scenes.cpp     scene moves, kept panels and panel openers
//   Link_Script_Cloud.cpp      cloud backup and restore, game services

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/DateTime.h"
#include "core/OrderedMap.h"
#include "core/PersistentSingleton.h"
#include "core/Scene_Object_Names.h"
#include "core/Shared_Types.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Sprite.h"

class LOADING_Panel_Script;
class LOADING_ROTATION_Panel_Script;
class TUTORIAL_UI_Script;
class LEVELUP_PACKAGE_Script;
// Scene moves and panel openers
class APPLICATION_QUIT_Script;
class NOTE_POPUP_Panel_Script;
// Front-end openers
class AGREEMENT_UI_Script;
class GDPR_UI_Script;
class MORE_GAME_UI_Script;
class ATTEND_UI_Script;
// Shop and reward openers
class AD_FREE_GOLD_WATCH_Panel_Script;
class TAPJOY_REWORD_UI_Script;
// Special offers
class PACKAGE_UI_Script;
class SPECIAL_SHOP_UI_Script;
class SPECIAL_WEAPON_UI_Script;
class SURVIVAL_GET_AI_WEAPON_UI_Script;

class Link_Script : public PersistentSingleton<Link_Script, Scene_Object_Names::Hub> {
  public:
    // ---- Saved-record classes -------------------------------------------------

    // One mission's progress.
    struct QUEST_SAVE_DATA_CLASS {
        int Index = 0;
        int Count = 0;
        int Get_Check = 0;  // 1 once the reward was claimed
    };

    // One reward step of a level-up package.
    struct LEVELUP_PACKAGE_SAVE_DATA_CLASS {
        int Package_Index = 0;
        int Get_Check = 0;
    };

    // ---- Access and lifecycle -------------------------------------------------

    // i(): the hub; the first call creates the persistent object "Link_Script"
    // with it, whose creation steps run before i() records the instance.
    // Does nothing: the boot controller calls it so the hub exists from the first scene.
    void Link_Script_Start() {}
    void SetiCloudNoBackupFlag() {}
    int Random(int a, int b);
    float Random(float a, float b);
    // Frame counter label (debug aid).
    void FrameView();
    // Drag threshold of the "EventSystem" object: half a centimetre in pixels.
    void EventSystem_DPI_Init();
    void Sprite_ALL_Load_Init();

    // Names of the creation and start-up steps in the order they ran, for checks
    // of the start-up sequence. Cleared when a hub is created.
    static const std::vector<std::string_view>& Step_Journal() { return s_Step_Journal; }
    // Forgets the journal and the texts reported missing (tests: a new process).
    static void ResetForTest();

    // ---- Constants and settings ------------------------------------------------

    bool Debug_Check = false;
    std::string Game_Version;
    std::string Google_Review_URL;
    std::string IOS_Review_URL;
    std::string Save_Key = "Grimhold_Save_Key";

    bool OnApplicationStart_Check = true;
    int Stage_Continue_Gold_Price_1 = 200;
    int Stage_Continue_Gold_Price_2 = 300;
    int Survival_Continue_Gold_Price_1 = 300;
    int Survival_Continue_Gold_Price_2 = 400;
    int Survival_Continue_Gold_Price_3 = 500;
    int First_Get_Weapon_Index_1 = 13000;
    int First_Get_Weapon_Index_2 = 10000;
    std::array<int, 4> Stage_5_Clear_Gold{20, 25, 30, 40};
    int Player_MAX_LEVEL = 9999;
    int Gear_MAX_LEVEL = 9999;
    int Survival_Mode_Play_MAX = 10;
    int Bonus_Mode_Play_MAX = 5;
    int Grenade_Index = 19000;
    int RPG_Index = 19001;
    int Data_Loop_Area = 160;
    int First_Inapp_Weapon_Index = 12100;
    int AdRemove_Inapp_Weapon_Index = 15100;
    int Special_Package_Weapon_Index = 18000;
    int Laser_Gun_Weapon_Index = 18001;
    int FlameThrower_Weapon_Index = 18002;
    int Survival_Special_P_Weapon = 1003;
    int Survival_Special_A_Weapon = 2002;
    std::array<int, 4> Levelup_Package_Now_Gold{1150, 3600, 6250, 13000};
    DateTime ServerTime;  // the smallest date
    int PVP_Maximum_Grade = 20;
    std::array<float, 12> Achievement_Count_MAX{4,     100,   100, 500, 150, 5000,
                                                10000, 30000, 13,  30,  200, 20000};

    // Every currency addition stops here.
    static constexpr int User_Currency_MAX = 2'000'000'000;

    // ---- Lookups resolved at creation -------------------------------------------

    int Ragdoll_Layer = 0;
    int Ragdoll_Die_Layer = 0;
    int Head_Shot_Target_Layer = 0;
    int Weapon_Layer = 0;
    int Zombie_Layer = 0;
    // Every bit but the one of the layer "New_Survival_Pass_Box".
    uint32_t New_Survival_Pass_Box_Layer = 0;

    int Animator_Speed_Hash = 0;
    int Animator_Idel_Hash = 0;
    int Animator_Move_Hash = 0;
    int Animator_Atk_Hash = 0;
    int Animator_Damage_Hash = 0;
    int Animator_Rise_Hash = 0;
    int Animator_Dog_Idel_Hash = 0;
    int Animator_Dog_Move_Hash = 0;
    int Animator_Dog_Atk_Hash = 0;
    int Animator_Dog_Damage_Hash = 0;
    int Animator_Bat_Idel_Hash = 0;
    int Animator_Bat_Move_Hash = 0;
    int Animator_Bat_Atk_Hash = 0;
    int Animator_Boss_Anger_Hash = 0;
    int Animator_Boss_SetBack_Hash = 0;
    int Animator_Die_0_Hash = 0;
    int Animator_Die_1_Hash = 0;
    int Animator_Die_2_Hash = 0;
    int Animator_Die_3_Hash = 0;
    int Animator_Die_4_Hash = 0;
    int Animator_Boss_Die_Hash = 0;

    std::unordered_map<std::string, engine::Sprite> Sprite_UI_Img;
    std::unordered_map<std::string, engine::Sprite> Sprite_Card_Img;
    std::unordered_map<std::string, engine::Sprite> Sprite_Area_Img;

    // ---- Kept panels ---------------------------------------------------------------

    engine::Ref<TUTORIAL_UI_Script> Tutorial_UI_Script;
    engine::Ref<LEVELUP_PACKAGE_Script> LevelUp_Package_UI_Panel_Script;
    float Loading_Value = 0;
    DATA_SAVE_STATE Data_Save_State = DATA_SAVE_STATE::IDLE;

    // ---- Player block (saved) ---------------------------------------------------------

    int User_Coin = 0;
    int User_Gold = 0;
    int User_Level = 0;
    float User_EXP = 0;
    std::array<int, 5> User_Gear_Level{};
    std::array<int, 4> User_Item_Count{};
    int User_Weapon_Slot_1_Index = 0;
    int User_Weapon_Slot_2_Index = 0;
    int Survival_Mode_Play_Count = 0;
    int Bonus_Mode_Play_Count = 0;
    int Weapon_Trial_State = 0;
    int64_t Weapon_Trial_Wait_Time = 0;  // stored date value
    int Weapon_Trial_Index = 0;
    int Survival_Wave_MAX = 0;
    int Survival_Score_MAX = 0;
    int Free_Gold_Count = 0;
    int Last_Open_Stage = 0;
    int RemoveAdCheck = 0;  // 50 once advertising is removed
    int User_Turret_Slot_Index = 0;
    int AD_Count = 0;  // key "AD_COUNT"
    int New_Survival_Ticket_Now_Count = 0;
    int New_Survival_Best_Wave = 0;
    int New_Survival_Main_Weapon_Index = 0;
    int New_Survival_Sub_Weapon_Index = 0;
    int BossRaid_Drone_Index = 0;
    int BossRaid_Drone_Level = 0;
    std::array<uint8_t, 20> BossRaid_Clear_State{};  // 0 locked, 1 open, 2 cleared
    int BossRaid_Ticket_Now_Count = 0;
    std::array<int, 20> Tutorial_Check{};
    std::array<int, 12> Achievement_Count{};
    int User_Grade = 0;
    int User_Grade_Point = 0;
    int Grade_Require = 0;
    int PVP_Win = 0;
    int PVP_Lose = 0;
    float PVP_Rate = 0;
    int PVP_Frequency = 0;
    int PVP_Ticket_Now_Count = 0;
    std::string Player_Name;
    bool Grade_Up = false;
    std::array<bool, 20> Reward_PVP_Play_Count{};
    int64_t Last_Backup_Date = 0;  // stored date value

    // ---- Transient state (never saved) ---------------------------------------------------

    GAMEPLAY_MODE GamePlay_Mode = GAMEPLAY_MODE::STAGE;
    int Select_Area_Index = 0;
    int Select_Stage_Index = 0;
    int BossRaid_Select_Stage = 0;
    GAMEPLAY_END_PATH GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_MAIN_MENU;
    PVP_RESULT PVP_Result = PVP_RESULT::LOSE;
    bool Survival_Fast_Start_Check = false;
    float DeathMode_Use_Time = 0;
    bool MoreGame_Panel_View_Check = false;
    bool Attend_Data_Check = false;
    std::string AI_Nickname;
    std::string Send_GameCenter_Data;

    // ---- Mission, level-up package, attendance and option blocks (saved) -------------------

    OrderedMap<int, QUEST_SAVE_DATA_CLASS> Quest_Daily_Class;
    OrderedMap<int, QUEST_SAVE_DATA_CLASS> Quest_Repeat_Class;
    OrderedMap<int, QUEST_SAVE_DATA_CLASS> Quest_Achievement_Class;

    int LevelUp_Package_1_Buy_Check = 0;
    int LevelUp_Package_2_Buy_Check = 0;
    int LevelUp_Package_3_Buy_Check = 0;
    int LevelUp_Package_4_Buy_Check = 0;
    OrderedMap<int, LEVELUP_PACKAGE_SAVE_DATA_CLASS> LevelUp_Package_1_Class;
    OrderedMap<int, LEVELUP_PACKAGE_SAVE_DATA_CLASS> LevelUp_Package_2_Class;
    OrderedMap<int, LEVELUP_PACKAGE_SAVE_DATA_CLASS> LevelUp_Package_3_Class;
    OrderedMap<int, LEVELUP_PACKAGE_SAVE_DATA_CLASS> LevelUp_Package_4_Class;

    int Attend_Date_Count = 0;

    float Option_Sound = 0;
    float Option_Sound_BGM = 0;
    float Option_Control = 0;
    float Option_Zoom_Control = 0;
    int Option_Push = 0;
    int Option_Language = 0;
    int Option_Vibration = 0;
    std::string User_ID;
    int Agreement_Check = 0;
    int GDPR_Check = 0;
    int Review_Popup_Check = 0;
    int Option_FPS = 0;
    int Option_Resolution = 0;
    int Option_Shadow = 0;

    // ---- Text lookup, number formats, device utilities ----------------------------------------

    // The number in one of the six formats; any other format gives "". Integers
    // format exactly; floating values are rounded half away from zero on their
    // shortest round-trip decimal. Group separator ",", decimal point ".",
    // whatever the machine's locale.
    template <typename T>
    requires std::is_arithmetic_v<T> std::string String_Format(STRING_FORMAT format, T Num)
    const {
        if constexpr (std::is_floating_point_v<T>)
            return Format_Real(format, static_cast<double>(Num), std::is_same_v<T, float>);
        else if constexpr (std::is_same_v<T, bool>)
            return Format_Integer(format, Num ? 1 : 0);
        else if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t))
            return Format_Unsigned(format, static_cast<uint64_t>(Num));
        else
            return Format_Integer(format, static_cast<int64_t>(Num));
    }
    // The text of an id in the current language; "" (logged once) when missing.
    std::string Text_Data(int Index) const;
    std::string Color_String(std::string_view Note, std::string_view Color) const;
    std::string Get_Device_Unique_ID() const;
    void Vibration_Start(float Vibration_Time);
    bool Network_Connect_Check() const;
    void Open_URL(const std::string& url);

    // ---- Player block -----------------------------------------------------------------------

    void Player_Data_Save();
    void Player_Data_Load();
    void Tier_Data_Save();

    // ---- Card blocks ------------------------------------------------------------------------

    void Weapon_Data_Save();
    void Survival_Weapon_Data_Save();

    // ---- Stage progress store --------------------------------------------------------------

    void Area_Data_Make(int Select_Area);
    // -100 when the area is not open.
    int Area_Data_Load(int Select_Area, int Stage_Index);
    std::optional<std::array<int, 20>> Area_ALL_Data_Load(int Select_Area);
    void Area_Data_Save(int Select_Area, int Stage_Index, int Stage_Result);
    void Area_ALL_Data_Save(int Select_Area, const std::array<int, 20>& Stage_Data_Array);
    int Area_Data_MAX_Check();
    int Get_NowStageIdx();

    // ---- Mission, level-up package, attendance and option blocks ------------------------------

    void Mission_Daily_Data_Load();
    void Mission_Repeat_Data_Load();
    void Mission_Achievement_Data_Load();
    void Mission_Daily_Data_Save();
    void Mission_Repeat_Data_Save();
    void Mission_Achievement_Data_Save();
    void LevelUp_Package_Buy_Data_Load();
    void LevelUp_Package_Buy_Data_Save();
    void LevelUp_Package_Data_Load();
    void LevelUp_Package_Data_Save();
    void Attend_Data_Load();
    void Attend_Data_Save();
    void Option_Data_Load();
    void Option_Data_Save();

    // ---- Currency, counters and purchase grants ----------------------------------------------

    void User_Gold_Plus(int Plus_Value);
    void User_Coin_Plus(int Plus_Value);
    void Quest_Count_Check(QUEST_INDEX _Quest_Index, int _Count, bool Save_Check);
    void Tutorial_Check_Save(int Kind);
    void User_PVP_Point_Plus(int Plus_Value);
    void User_PVP_Point_Set();
    void User_PVP_Win();
    void User_PVP_Lose();
    void PVP_AI_Nickname_Set();
    void PVP_AI_Nickname_Erase();
    int First_InApp_Check_Load();
    void First_InApp_Check_Save();
    void InApp_Package_Get_Init();
    void Special_Package_Get_Init();
    void Special_Flame_Thrower_Get_Init();
    void Survival_Player_Weapon_Get_Init();
    void Survival_AI_Weapon_Get_Init();
    void Ad_Remove_Reward_Init();
    void Ad_Remove_Package_Init();
    bool CheckAdRemove() const { return RemoveAdCheck > 0; }
    void InApp_Open_Stage_Event();
    // The goods of store product 0 to 18 (the first-purchase bonus is the
    // caller's); false, logged, for any other index.
    bool InApp_Product_Goods_Grant(int Product_Index);
    // What a paid purchase brought, granted by InApp_Purchase_Grant.
    struct INAPP_GRANT_RESULT {
        bool Goods_Granted = false;
        bool First_Package_Granted = false;
    };
    // The one place a paid purchase is granted: the product's goods and, while
    // the first-purchase flag reads 0, the first-purchase package; both saved
    // before this returns.
    INAPP_GRANT_RESULT InApp_Purchase_Grant(int Product_Index);

    // ---- Scene moves and panel openers -------------------------------------------------
    // (Link_Script_Scenes.cpp)

    // An instance of the template path + Prefab_Name placed last under "Canvas"
    // (in front of the panels already there) at local position 0 and scale 1,
    // with its own interface size kept. nullptr, logged, when the template
    // cannot be loaded; the caller goes on without it.
    engine::GameObject* Prefab_Load(std::string_view path, std::string_view Prefab_Name);
    // Shows or hides the kept loading panel (placed on first use) and brings it
    // to the front.
    void Loading_Panel_View(bool View_Check);
    void Loading_Progress_Value(const std::string& Progress_Value);
    // The busy indicator: true places it once (a second true does nothing),
    // false destroys it.
    void Loading_Rotate(bool View_Check);
    bool Loading_Rotate_Check() const;
    // Moves to the scene behind the loading panel's eased percentage. A scene
    // that does not exist is logged; the loading panel is hidden behind its
    // siblings (so the back key reaches the panel in front) and the current
    // scene stays. A move asked for while one is under way is logged and
    // ignored: a double tap must not activate the target twice.
    void Scene_Move(const std::string& Scene_Name);
    void Tutorial_Panel_View_OFF();

    // Panel openers: each answers the opened panel, or nullptr (logged) when its
    // template cannot be loaded.
    APPLICATION_QUIT_Script* APP_QUIT_Panel();
    NOTE_POPUP_Panel_Script* GOODS_EMPTY_Panel(Delegate_Bool callback);
    NOTE_POPUP_Panel_Script* REVIEW_UI_Panel(Delegate_Bool callback);
    NOTE_POPUP_Panel_Script* Network_ReConnect_UI_Panel();
    NOTE_POPUP_Panel_Script* Ad_Reload_Fail_PopUp(Delegate_Bool callback);

    // Openers of the shop, the advert-failure notice, the raid ticket countdown and the
    // three mode-open notices (Link_Script_Openers.cpp).
    void Shop_UI_Panel_View(SHOP_TYPE Shop_Type, Delegate_Void callback);
    void AD_FAIL_Panel_Panel_View(Delegate_Void callback);
    void BossRaid_Entry_Time_Panel_View(Delegate_Void callback);
    void Survival_Mode_Open_UI_Panel_View(Delegate_Int callback);
    void BossRiad_Mode_Open_UI_Panel_View(Delegate_Int callback);
    void PVP_Mode_Open_UI_Panel_View(Delegate_Int callback);
    // ---- Shop and reward openers (Link_Script_Openers.cpp) -------------------------------
    // The free-gold advert panel; the callback runs when it closes.
    AD_FREE_GOLD_WATCH_Panel_Script* AD_Watch_UI_Panel(Delegate_Void callback);
    // What the offerwall paid (gold or coin icon, "x" and the amount).
    TAPJOY_REWORD_UI_Script* Tapjoy_Reword_Panel(bool gold, const std::string& amount,
                                                 Delegate_Void callback);
    // The first-purchase package offer; completed shows it as already bought.
    void Package_UI_Panel_View(bool completed, Delegate_Void callback);
    // ---- end of shop and reward openers ----------------------------------------------------
    // ---- Special offer openers (Link_Script_Openers.cpp) ---------------------------------
    // The advert-removal offer.
    PACKAGE_UI_Script* AD_Remove_UI_Panel(Delegate_Void callback);
    // The special shop of the main menu.
    SPECIAL_SHOP_UI_Script* Special_Weapon_UI_Panel(Delegate_Void callback);
    // The single offers of the special package weapon and of the flame-thrower.
    SPECIAL_WEAPON_UI_Script* Special_Weapon_1_UI_Panel(Delegate_Void callback);
    SPECIAL_WEAPON_UI_Script* Special_Weapon_2_UI_Panel(Delegate_Void callback);
    // ---- end of special offer openers ------------------------------------------------------
    // ---- Level-up package opener (Link_Script_Openers.cpp) ---------------------------------
    // The level-up package panel, kept in LevelUp_Package_UI_Panel_Script while it is
    // open (a second call reuses it), showing package 1; the callback runs when it closes.
    LEVELUP_PACKAGE_Script* LevelUp_Package_UI_Panel_View(Delegate_Void callback);
    // ---- end of level-up package opener ------------------------------------------------------
    // ---- Front-end openers (Link_Script_Scenes.cpp) ------------------------------------
    // The personal-information agreement screen, with its completion callback.
    AGREEMENT_UI_Script* AGREEMENT_Panel(Delegate_Void callback);
    // The cross-promotion panel; the callback may be empty.
    MORE_GAME_UI_Script* MORE_GAME_Panel(Delegate_Void callback);
    // The attendance calendar; animate when today's reward is being granted.
    ATTEND_UI_Script* Attend_Panel(bool animate, Delegate_Void callback);
    // A fresh consent dialog (the menu keeps it and shows the panel it needs).
    GDPR_UI_Script* GDPR_Panel_Load();
    // The tutorial overlay on a page; logged while the overlay is not in the build.
    void Tutorial_Panel_View(int Page);
    // The page the tutorial overlay shows; none while there is no overlay (a
    // mission reads its tutorial pages here).
    std::optional<int> Tutorial_Panel_Page() const;
    // Whether a stored template or a scene exists, for screens that open
    // something another build step brings.
    bool Prefab_Exists(std::string_view path, std::string_view Prefab_Name) const;
    bool Scene_Exists(const std::string& Scene_Name) const;
    // ---- end of front-end openers --------------------------------------------------------
    // ---- Survival-defence openers (Link_Script_Openers.cpp) ------------------------------
    // The weapon-unlocked popup on its companion page (AI_Weapon_Check) or its
    // player page; the callback (which may be empty) runs when it closes.
    // nullptr, logged, when it cannot be placed: nothing will answer.
    SURVIVAL_GET_AI_WEAPON_UI_Script* Survival_Get_AI_Weapon_UI_Panel_View(bool AI_Weapon_Check,
                                                                           Delegate_Void callback);
    // ---- end of survival-defence openers -----------------------------------------------

  private:
    // Kept panels placed by the panel openers.
    engine::Ref<LOADING_Panel_Script> Loading_Panel_Script;
    engine::Ref<LOADING_ROTATION_Panel_Script> Loading_Script;
    engine::Routine Scene_Move_Routine(std::string Scene_Name);
    // The move under way, and where to.
    engine::RoutineHandle Scene_Move_Handle;
    std::string Scene_Move_Target;
    // Writes the loading panel's progress label when the panel and label exist.
    void Loading_Progress_Show(const std::string& text);
    // The panel component of a freshly placed template; nullptr, logged, when
    // the template is missing or lacks the component.
    template <typename Panel>
    Panel* Panel_Load(std::string_view path, std::string_view Prefab_Name);
    // ---- end of scene moves and panel openers ------------------------------------------

  public:
    // ---- Cloud backup and game services ------------------------------------------------
    // (Link_Script_Cloud.cpp)

    // Signs in through the game services, then runs Callback whatever the outcome
    // (the action tests the sign-in itself).
    void GPGS_Login(Delegate_Void Callback);
    // Opens the leaderboards: the four scores, then the leaderboard screen.
    void GPGS_Leaderboard_Record();
    void Leaderboard_Send_Record();
    // Opens the achievements: all twelve reported, then the achievements screen.
    void GPGS_Achievement_Record();
    void Achievement_ALL_Record();
    // Reports the counter as a percentage of its target, while signed in.
    void Achievement_Send_Record(ACHIVMENT_INDEX Achivment_Index);
    // Adds to a counter still below its target, saves the player block, and
    // reports the counter once it reaches the target.
    void Achievement_Record(ACHIVMENT_INDEX Achivment_Index, int Count);

    // True once the start-up has loaded every player block. Until then a backup or
    // restore answers SAVE_FAIL / LOAD_FAIL at once and touches nothing: the fields
    // still hold the constructor's zeros, not the player.
    bool Player_Blocks_Loaded() const { return Blocks_Loaded; }

    // Cloud backup: the record goes to the saved game Save_Key; the outcome is
    // SAVE_SUCCEED or SAVE_FAIL in Data_Save_State. Last_Backup_Date takes the
    // record's date only when the write succeeded. A player block of nothing but
    // zeros is never uploaded.
    void GPGS_Game_Data_Save();
    void GPGS_Game_Data_Save_Record();
    void GPGS_Game_Data_Save_Result(bool success);
    // Cloud restore: NO_DATA for a missing or empty saved game, LOAD_SUCCEED once
    // the record has replaced the local blocks and that reached the store, LOAD_FAIL
    // (nothing changed) for a record that is not one or a store that did not save.
    void GPGS_Game_Data_Load();
    void GPGS_Game_Data_Load_Record();
    void GPGS_Game_Data_Load_Result(std::optional<std::string> text);
    // Builds the record text into Send_GameCenter_Data.
    void GameCenter_Data_Save_Make();
    // One block of the record (0 to 8, 20 to 28; any other number is empty).
    std::vector<uint8_t> Server_Data_Save(int Data_Return_Index);
    // Checks the whole record, then resets the local save and fills it from the
    // record, all of it as one commit of the store. False (logged) when the record is
    // not valid or the commit failed; then nothing changed, in memory or stored.
    bool GameCenter_Data_Receive_Make(const std::string& Receive_GameCenter_Data);

  private:
    // The date written into the record being built; Last_Backup_Date once it is saved.
    int64_t Pending_Backup_Date = 0;
    bool Blocks_Loaded = false;
    // The block loaders a restore reruns, in their order.
    void Restore_Block_Loaders();
    // Block 0 without its backup date is all zeros: a player that was never loaded.
    bool Player_Record_Is_Blank();
    // ---- end of cloud backup and game services -----------------------------------------

  public:
    // Preference keys of the stage progress store: "Area_" + area holds 1 when the
    // area is open; "Stage_" + area + "_" + position its stage's record.
    static std::string Area_Key(int area);
    static std::string Stage_Key(int area, int position);
    static bool Area_Open(int area);

  protected:
    void Awake() override;
    void Start() override;
    // Going to the background may be the last the game sees of the process.
    void OnApplicationPause(bool paused) override;

  private:
    // ---- Link_Script.cpp: creation and start-up -----------------------------------------

    void Review_URL_Init();
    void Creation_Steps();
    void Layer_Init();
    void Animator_Hash_Init();
    // Number of a named physics layer; -1 for an unknown or empty name.
    static int Layer_Number(std::string_view name);
    void Table_Data_Init();
    void Start_Up_Steps();
    // Records a creation or start-up step (and logs it, so a run shows the order).
    static void Journal(std::string_view step);
    static inline std::vector<std::string_view> s_Step_Journal;

    // FrameView's state.
    engine::Ref<engine::GameObject> Frame_Text_Set;
    float Frame_Time = 0;
    int Frame_Count = 0;

    // ---- Link_Script_Text.cpp ------------------------------------------------------------

    int Get_Language_Index() const;
    static std::string Format_Integer(STRING_FORMAT format, int64_t value);
    static std::string Format_Unsigned(STRING_FORMAT format, uint64_t value);
    static std::string Format_Real(STRING_FORMAT format, double value, bool single_precision);
    static void Forget_Missing_Texts();

    // ---- Link_Script_Player.cpp ----------------------------------------------------------

    // Percent of matches won, single precision; 0 before the first match.
    static float PVP_Win_Rate(int wins, int matches);

    // ---- Link_Script_Cards.cpp (block loaders, also run by the cloud restore) -----------

    void Weapon_Data_Load();
    void Survival_Weapon_Data_Load();

    // ---- Link_Script_Missions.cpp --------------------------------------------------------

    void SetResolution();
    OrderedMap<int, LEVELUP_PACKAGE_SAVE_DATA_CLASS>& LevelUp_Package_Class(int package);
    int& LevelUp_Package_Buy_Check(int package);
    // Today's day of the month (1 to 31) by the device's local clock.
    static int Today_Day_Of_Month();
};
