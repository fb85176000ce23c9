/*
 * Holds the storage of the developer switches and the gate that joins the master switch with the
 * kind of build. The switches are plain shared variables, so a value changed while the game runs
 * is what the next read sees.
 */
#include "core/CHEAT_Script.h"

#include "core/DEFINE_Script.h"

bool CHEAT_Script::Cheat_Data_Use = false;
int CHEAT_Script::Cheat_Gold_Count = 0;
int CHEAT_Script::Cheat_Coin_Count = 0;
int CHEAT_Script::Cheat_Exp_Up_Count = 0;
int CHEAT_Script::Cheat_Open_Stage_Count = 0;
int CHEAT_Script::Cheat_New_Survival_Ticket_Count = 0;
int CHEAT_Script::Cheat_New_Survival_Start_Wave = 0;
int CHEAT_Script::Cheat_BossRaind_Open_Stage = 0;
int CHEAT_Script::Cheat_BossRaind_Ticket_Count = 0;
int CHEAT_Script::Cheat_PVP_Tier_Point = 0;
int CHEAT_Script::Cheat_PVP_Frequency = 0;
bool CHEAT_Script::Cheat_Zombie_Fast_Make = false;
bool CHEAT_Script::Cheat_DeathMode_Fast_Make = false;
bool CHEAT_Script::Cheat_DeathMode_Use = false;
bool CHEAT_Script::Cheat_Player_No_Damage = false;
bool CHEAT_Script::Cheat_Player_No_Reload = false;
bool CHEAT_Script::Cheat_Player_No_AimMove = false;
bool CHEAT_Script::Cheat_Player_Power_UP = false;
float CHEAT_Script::Cheat_Player_Power_Value = 0.0f;
bool CHEAT_Script::Cheat_Survival_Mode_Open = false;
bool CHEAT_Script::Cheat_Bonus_Mode_Open = false;
bool CHEAT_Script::Cheat_Tutorial_Pass = false;
bool CHEAT_Script::Cheat_PVP_Infinity = false;
bool CHEAT_Script::Cheat_System_Language_Use = false;
engine::SystemLanguage CHEAT_Script::Cheat_System_Language = engine::SystemLanguage::Korean;

// The build kind is tested on every call, not cached. Before Define_Init runs it still holds
// EDITOR, so until then the result rests on Cheat_Data_Use alone.
bool CHEAT_Script::Cheat_Data_Use_Check() {
    return DEFINE_Script::Define_DEVICE != DEFINE_DEVICE::DEVICE && Cheat_Data_Use;
}
