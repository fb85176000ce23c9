#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/OrderedMap.h"

// How a survival-defence turret fires; fixed per survival weapon when its table loads.
enum class TURRET_ATK_TYPE { SHOT = 0, LAUNCHER = 1 };

// Every game table, held in memory for the whole run. The hub loads them once at
// creation; afterwards they are only read, so the tables are exposed read-only.
// Dictionaries keep file order, which the screens rely on when they enumerate.
class ALLDATA {
  public:
    enum class SW_UPGADE_LEVEL_TYPE {
        ATK_TYPE = 0,
        ATKSPEED_TYPE = 1,
        CRITICALCHANCE_TYPE = 2,
        ALL_TYPE = 3
    };

    // ---- Row classes -------------------------------------------------------

    struct WEAPON_DATA_CLASS {
        int Weapon_Index = 0;
        std::string Weapon_Name;
        std::string Weapon_Type;
        std::string Weapon_Reload_Kind;
        float Speed_Fire = 0;
        float Speed_Reload = 0;
        float Atk = 0;
        float Critical = 0;
        int Totoal_Bullet = 0;
        int Magazine_MAX = 0;
        float Normal_Play_FOV = 0;
        float Normal_Weapon_FOV = 0;
        float ZoomIn_Play_FOV = 0;
        float ZoomIn_Weapon_FOV = 0;
        float Aim_Distance_Start = 0;
        float Aim_Distance_Plus = 0;
        float Aim_Distance_Minus = 0;
        int List_Order = 0;
        int Unlock_Gold_Price = 0;
        int Unlock_Coin_Price = 0;
        int Upgrade_Coin_Price = 0;
        int Unlock_Mission_Index = 0;
        int Bullet_Coin = 0;
        int Fake_Fire_Speed = 0;
        int Fake_Reload_Speed = 0;
        std::string Weapon_Rank;
        int BulletType = 0;
    };

    struct SURVIVAL_WEAPON_DATA_CLASS {
        int Weapon_Index = 0;
        std::string Weapon_Type;
        std::string Weapon_Name;
        float Atk = 0;
        float Fire_Speed = 0;
        float Critical = 0;
        float Aim_Distance_Start = 0;
        float Aim_Distance_Plus = 0;
        float Aim_Distance_Minus = 0;
        int List_Order = 0;
        int Init_Weapon = 0;
        int Unlock_Gold_Price = 0;
        int Unlock_Coin_Price = 0;
        int Unlock_Wave_Value = 0;
        std::string Weapon_Rank;
        int Bullet_Type = 0;
        int Upgade_MAX_Value = 0;
        TURRET_ATK_TYPE Turret_Atk_Type = TURRET_ATK_TYPE::SHOT;
    };

    struct SW_UPGRADE_DATA_CLASS {
        int Weapon_Index = 0;
        SW_UPGADE_LEVEL_TYPE Level_Type = SW_UPGADE_LEVEL_TYPE::ATK_TYPE;
        int Level_Value = 0;
        int Cost_Coin = 0;
        int Cost_Gold = 0;
        float Add_Atk = 0;
        float Add_Fire_Speed = 0;
        float Add_Critical = 0;
        std::string Rank;
        std::string Text_Color;
    };

    // Result of SW_Upgrade: a fresh object the caller owns.
    struct SW_UPGRADE_LEVEL_DATA_CLASS {
        int Cost_Coin = 0;
        int Cost_Gold = 0;
        float Add_Atk = 0;
        float Add_Fire_Speed = 0;
        float Add_Critical = 0;
        std::string Rank;
        std::string Text_Color;
        float Max_Upgrade_Value = 0;
        float ALLType_Atk_Max_Value = 0;
        float ALLType_FireSpeed_Max_Value = 0;
        float ALLType_Critical_Max_Value = 0;
    };

    struct SURVIVAL_WAVE_DATA_CLASS {
        int Wave_Index = 0;
        int Make_Group_Index = 0;
        int Respawn_Count = 0;
        int Zombie_Make_Count = 0;
        float Add_HP = 0;
        float Add_Power = 0;
        float Add_Move_Speed = 0;
        int Reward_Coin = 0;
        int Reward_Gold = 0;
    };

    struct GEAR_DATA_CLASS {
        int Index = 0;
        float Gear_Grow = 0;
    };

    struct ZOMBIE_DATA_CLASS {
        int Index = 0;
        int OJ_Type = 0;
        int Sex = 0;
        int Atk_Type = 0;
        int Atk_Distance = 0;
        float HP = 0;
        float Power = 0;
        int Speed = 0;
        int Atk_Delay = 0;
    };

    struct RESPAWN_TYPE_DATA_CLASS {
        int Index = 0;
        std::array<int, 10> Respawn_Index{};
    };

    struct RESPAWN_DATA_CLASS {
        int Index = 0;
        int Map_Index = 0;
        int First_Ratio = 0;  // the file's value plus 1
        std::array<int, 5> Wave_Respawn_Type{};
    };

    struct MAKE_ZOMBIE_TYPE_DATA_CLASS {
        int Index = 0;
        std::array<int, 10> Zombie_Index{};
    };

    struct MAKE_ZOMBIE_DATA_CLASS {
        int Index = 0;
        std::array<int, 5> Wave_Zombie_Type{};
    };

    struct MAKE_QUEST_DATA_CLASS {
        int Index = 0;
        int Mission_Type = 0;
        int Count = 0;
        int Reward_Type = 0;
        int Reward_Value = 0;
    };

    struct SHOP_DATA_CLASS {
        int Shop_Index = 0;
        std::string Shop_Type;
        int Value_Main = 0;
        int Value_Bonus = 0;
        std::string Price_Type;
        int Price_Value = 0;
    };

    struct LEVELUP_PACKAGE_DATA_CLASS {
        int Package_Index = 0;
        int Package_Count = 0;
        int Package_Value = 0;
    };

    struct BOSSRAID_DRONE_DATA_CLASS {
        int Key_Result = 0;
        int Index = 0;
        int Level = 0;
        int Cost_Coin = 0;
        int Cost_Gold = 0;
        int Atk = 0;
        float Fire_Speed = 0;
        float Critical = 0;
    };

    struct BOSSRAID_DATA_CLASS {
        int Stage_Index = 0;
        int Boss_Index = 0;
        std::string Scene_Name;
        int Angry_Type = 0;
        int Add_HP = 0;
        int Add_Atk = 0;
        float Add_MoveSpeed = 0;
        std::string Display_Img;
        int Reward_Coin = 0;
        int Reward_Gold = 0;
        int Reward_First_Coin = 0;
        int Reward_First_Gold = 0;
        int Reward_EXP = 0;
    };

    struct PVP_PLAYCOUNT_REWARD_CLASS {
        int Pvpplay_Count_Min = 0;
        int Pvpplay_Count_Max = 0;
        int Reward_Type_1 = 0;
        int Reward_Value_1 = 0;
        int Reward_Type_2 = 0;
        int Reward_Value_2 = 0;
        int Reward_Type_3 = 0;
        int Reward_Value_3 = 0;
    };

    struct PVP_AI_NICKNAME_CLASS {
        std::string AI_Name;
    };

    struct TEXT_DATA_CLASS {
        int Index = 0;
        std::string Text_Data;
    };

    // Rank colour, channels 0 to 255.
    struct Color32 {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Color32&, const Color32&) = default;
    };

    template <class Row>
    using Table = OrderedMap<int, Row>;
    using TextTable = Table<TEXT_DATA_CLASS>;

    static constexpr int LANGUAGE_COUNT = 15;

  private:
    // Storage; the public names below are read-only views of it.
    static inline Table<WEAPON_DATA_CLASS> s_WEAPON_DATA;
    static inline Table<SURVIVAL_WEAPON_DATA_CLASS> s_SURVIVAL_WEAPON_DATA;
    static inline Table<SW_UPGRADE_DATA_CLASS> s_SW_UPGRADE_DATA;
    static inline OrderedMap<std::string, int> s_Key_Save_Data;
    static inline OrderedMap<int, bool> s_All_Type_Data;
    static inline Table<SURVIVAL_WAVE_DATA_CLASS> s_SURVIVAL_WAVE_DATA;
    static inline Table<GEAR_DATA_CLASS> s_GEAR_DATA;
    static inline Table<ZOMBIE_DATA_CLASS> s_ZOMBIE_DATA;
    static inline Table<RESPAWN_TYPE_DATA_CLASS> s_RESPAWN_TYPE_DATA;
    static inline Table<RESPAWN_DATA_CLASS> s_RESPAWN_DATA;
    static inline Table<MAKE_ZOMBIE_TYPE_DATA_CLASS> s_MAKE_ZOMBIE_TYPE_DATA;
    static inline Table<MAKE_ZOMBIE_DATA_CLASS> s_MAKE_ZOMBIE_DATA;
    static inline Table<MAKE_QUEST_DATA_CLASS> s_MAKE_QUEST_DATA;
    static inline Table<SHOP_DATA_CLASS> s_SHOP_DATA;
    static inline std::array<Table<LEVELUP_PACKAGE_DATA_CLASS>, 4> s_LEVELUP_PACKAGE_DATA;
    static inline std::array<float, 6> s_DeathMode{};
    static inline Table<BOSSRAID_DRONE_DATA_CLASS> s_BOSSRAID_DRONE_DATA;
    static inline OrderedMap<int, int> s_BOSSRAID_DRONE_LEVEL_MAX;
    static inline Table<BOSSRAID_DATA_CLASS> s_BOSSRAID_DATA;
    static inline Table<PVP_PLAYCOUNT_REWARD_CLASS> s_PLAYCOUNT_REWARD_DATA;
    static inline Table<PVP_AI_NICKNAME_CLASS> s_PVP_AI_NICKNAME_DATA;
    static inline std::array<std::optional<TextTable>, LANGUAGE_COUNT> s_TEXT_DATA;
    static inline OrderedMap<std::string, Color32> s_Rank_Color;

  public:
    // ---- Tables ------------------------------------------------------------

    static inline const Table<WEAPON_DATA_CLASS>& WEAPON_DATA = s_WEAPON_DATA;
    static inline const Table<SURVIVAL_WEAPON_DATA_CLASS>& SURVIVAL_WEAPON_DATA = s_SURVIVAL_WEAPON_DATA;
    // Keyed by row number from 0.
    static inline const Table<SW_UPGRADE_DATA_CLASS>& SW_UPGRADE_DATA = s_SW_UPGRADE_DATA;
    // Upgrade key ("1000_ATK_TYPE_5") to its row number in SW_UPGRADE_DATA.
    static inline const OrderedMap<std::string, int>& Key_Save_Data = s_Key_Save_Data;
    // Survival weapon to "its first upgrade row is ALL_TYPE".
    static inline const OrderedMap<int, bool>& All_Type_Data = s_All_Type_Data;
    static inline const Table<SURVIVAL_WAVE_DATA_CLASS>& SURVIVAL_WAVE_DATA = s_SURVIVAL_WAVE_DATA;
    static inline const Table<GEAR_DATA_CLASS>& GEAR_DATA = s_GEAR_DATA;
    static inline const Table<ZOMBIE_DATA_CLASS>& ZOMBIE_DATA = s_ZOMBIE_DATA;
    static inline const Table<RESPAWN_TYPE_DATA_CLASS>& RESPAWN_TYPE_DATA = s_RESPAWN_TYPE_DATA;
    static inline const Table<RESPAWN_DATA_CLASS>& RESPAWN_DATA = s_RESPAWN_DATA;
    static inline const Table<MAKE_ZOMBIE_TYPE_DATA_CLASS>& MAKE_ZOMBIE_TYPE_DATA = s_MAKE_ZOMBIE_TYPE_DATA;
    static inline const Table<MAKE_ZOMBIE_DATA_CLASS>& MAKE_ZOMBIE_DATA = s_MAKE_ZOMBIE_DATA;
    static inline const Table<MAKE_QUEST_DATA_CLASS>& MAKE_QUEST_DATA = s_MAKE_QUEST_DATA;
    static inline const Table<SHOP_DATA_CLASS>& SHOP_DATA = s_SHOP_DATA;
    static inline const Table<LEVELUP_PACKAGE_DATA_CLASS>& LEVELUP_PACKAGE_DATA_1 = s_LEVELUP_PACKAGE_DATA[0];
    static inline const Table<LEVELUP_PACKAGE_DATA_CLASS>& LEVELUP_PACKAGE_DATA_2 = s_LEVELUP_PACKAGE_DATA[1];
    static inline const Table<LEVELUP_PACKAGE_DATA_CLASS>& LEVELUP_PACKAGE_DATA_3 = s_LEVELUP_PACKAGE_DATA[2];
    static inline const Table<LEVELUP_PACKAGE_DATA_CLASS>& LEVELUP_PACKAGE_DATA_4 = s_LEVELUP_PACKAGE_DATA[3];
    // Death-mode points per kill; 0 until loaded.
    static inline const float& DeathMode_Point_Stage_Normal = s_DeathMode[0];
    static inline const float& DeathMode_Point_Stage_HeadShot = s_DeathMode[1];
    static inline const float& DeathMode_Point_Survival_Normal = s_DeathMode[2];
    static inline const float& DeathMode_Point_Survival_HeadShot = s_DeathMode[3];
    static inline const float& DeathMode_Point_BossRaid_Normal = s_DeathMode[4];
    static inline const float& DeathMode_Point_BossRaid_HeadShot = s_DeathMode[5];
    // Keyed by row number from 0 (also in Key_Result).
    static inline const Table<BOSSRAID_DRONE_DATA_CLASS>& BOSSRAID_DRONE_DATA = s_BOSSRAID_DRONE_DATA;
    // Drone index to its highest level: one entry, from the drone table's last row.
    static inline const OrderedMap<int, int>& BOSSRAID_DRONE_LEVEL_MAX = s_BOSSRAID_DRONE_LEVEL_MAX;
    static inline const Table<BOSSRAID_DATA_CLASS>& BOSSRAID_DATA = s_BOSSRAID_DATA;
    // Keyed by row number from 0.
    static inline const Table<PVP_PLAYCOUNT_REWARD_CLASS>& PLAYCOUNT_REWARD_DATA = s_PLAYCOUNT_REWARD_DATA;
    static inline const Table<PVP_AI_NICKNAME_CLASS>& PVP_AI_NICKNAME_DATA = s_PVP_AI_NICKNAME_DATA;
    // Interface texts per language slot. A slot without a table (loading stopped
    // before it) holds nothing.
    static inline const std::array<std::optional<TextTable>, LANGUAGE_COUNT>& TEXT_DATA = s_TEXT_DATA;
    static inline const OrderedMap<std::string, Color32>& Rank_Color = s_Rank_Color;

    // Language slot to language code.
    static constexpr std::array<std::string_view, LANGUAGE_COUNT> Language_Kind{
        "en", "kr", "jp", "zhhans", "zhhant", "pt", "es", "id", "fr", "de", "it", "ru", "th", "tr", "vi"};

    // ---- Fixed game constants ----------------------------------------------

    static constexpr int AD_CONTINUE_MAX = 5;
    static constexpr std::array<int, 5> AD_Continue_Reward_Value{10, 15, 20, 25, 30};
    static constexpr int NEW_SURVIVAL_TICKET_MAX = 3;
    static constexpr int NEW_SURVIVAL_FAST_START_PRICE = 5000;
    static constexpr int AI_Weapon_Start_Index = 2000;
    static constexpr int Weapon_Unlock_12100_Value = 30;
    static constexpr int Weapon_Unlock_14100_Value = 60;
    static constexpr int NEW_SURVIVAL_WAVE_MAX = 300;
    static constexpr int BOSS_RAID_TICKET_MAX = 2;
    static constexpr int PVP_TICKET_MAX = 5;
    static constexpr int PVP_Maximum_Grade = 20;

    // ---- Loaders, in the order the hub calls them ---------------------------

    static void Weapon_Data_Init();
    static void Survival_Weapon_Data_Init();
    static void Survival_Weapon_Upgade_Data_Init();
    static void Survival_Wave_Data_Init();
    static void Gear_Data_Init();
    static void Zombie_Data_Init();
    static void Respawn_Type_Data_Init();
    static void Respawn_Data_Init();
    static void Make_Zombie_Type_Data_Init();
    static void Make_Zombie_Data_Init();
    static void Make_Quest_Data_Init();
    static void Shop_Data_Init();
    static void LevelUp_Package_Data_Init();
    static void DeathMode_Point_Data_Init();
    static void BossRaid_Drone_Data_Init();
    static void BossRaid_Data_Init();
    static void Make_Text_Data_Init();
    static void Rank_Color_Init();
    static void PVP_Playcount_Data_Init();
    static void PVP_AI_Nickname_Data_Init();

    // Deciphers and parses an enciphered table resource. Nothing when the resource
    // is missing, cannot be deciphered or parsed, or holds null or an empty array.
    static std::optional<nlohmann::json> Text_Data_Load(std::string_view path);
    // The same for a plain resource (the language files).
    static std::optional<nlohmann::json> Text_Data_Non_Decrypt_Load(std::string_view path);

    // Fills one table ("Weapon", "package2", "DeathMode", ...) from its plain JSON
    // text through the same row parsing as the loaders. On any fault the table's
    // error is logged and the table is left empty. False for a fault or an unknown
    // table name. Used by the data-set checks and by tests that need table rows.
    static bool Table_Json_Load(std::string_view table_name, std::string_view json_text);
    // The 21 table names ("Weapon" … "PVP_AI_Nickname") in loading order.
    static std::vector<std::string> Table_Names();
    // Runs the twenty loaders in the hub's creation order; `after`, when given,
    // hears each loader's name once it has run.
    static void Load_All(const std::function<void(std::string_view)>& after = {});

    // ---- Lookups -------------------------------------------------------------

    // The upgrade step of a survival weapon; nothing when that level has no row.
    static std::optional<SW_UPGRADE_LEVEL_DATA_CLASS> SW_Upgrade(int weapon_index, SW_UPGADE_LEVEL_TYPE type,
                                                                 int level);
    // A value of the weapon's highest upgrade row: for ALL_TYPE, kind 0 attack,
    // 1 fire speed, 2 critical; 0 when there is no such row.
    static float Get_Upgade_MAX_Value(int weapon_index, SW_UPGADE_LEVEL_TYPE type, int kind);
    // True when the weapon upgrades all three stats together (false for a weapon
    // without upgrade rows).
    static bool All_Type_Check(int weapon_index);
    // A copy of the first drone row of that drone and level; nothing when none.
    static std::optional<BOSSRAID_DRONE_DATA_CLASS> Drone_Data(int drone_index, int level);

    // The upgrade key of Key_Save_Data: weapon, type name and level joined by "_".
    static std::string Upgrade_Key(int weapon_index, SW_UPGADE_LEVEL_TYPE type, int level);
    static std::string_view Level_Type_Name(SW_UPGADE_LEVEL_TYPE type);

    // Empties every table and value (tests).
    static void ResetForTest();

  private:
    friend struct ALLDATA_Parse;
};
