#pragma once

#include "engine/device/Device.h"

// Developer switches. Only an editor build may honour them: every switch but
// Cheat_PVP_Infinity is read through Cheat_Data_Use_Check, which is false on a
// device build whatever the switches hold. All are off (the language is
// Korean); a developer turns them on here in an editor build only.
struct CHEAT_Script {
    static bool Cheat_Data_Use;  // master switch of all the others
    static int Cheat_Gold_Count;
    static int Cheat_Coin_Count;
    static int Cheat_Exp_Up_Count;  // added to the experience of a cleared mission
    static int Cheat_Open_Stage_Count;
    static int Cheat_New_Survival_Ticket_Count;
    static int Cheat_New_Survival_Start_Wave;  // above 0: a survival-defence run starts at this wave
    static int Cheat_BossRaind_Open_Stage;
    static int Cheat_BossRaind_Ticket_Count;
    static int Cheat_PVP_Tier_Point;
    static int Cheat_PVP_Frequency;
    static bool Cheat_Zombie_Fast_Make;     // next spawn after 0.01 s, one more zombie at once
    static bool Cheat_DeathMode_Fast_Make;  // each kill fills the death-mode gauge
    static bool Cheat_DeathMode_Use;        // the death-mode button fills the gauge first
    static bool Cheat_Player_No_Damage;
    static bool Cheat_Player_No_Reload;   // each shot gives its bullet back
    static bool Cheat_Player_No_AimMove;  // no drift; shots go through the aim mark
    static bool Cheat_Player_Power_UP;    // with a value above 0, it replaces the attack
    static float Cheat_Player_Power_Value;
    static bool Cheat_Survival_Mode_Open;  // the older-survival button fills its play count
    static bool Cheat_Bonus_Mode_Open;     // the bonus button fills its play count
    static bool Cheat_Tutorial_Pass;
    // Read without the developer check: a match starts without the connection
    // and ticket test. Must stay false in every build that ships.
    static bool Cheat_PVP_Infinity;
    static bool Cheat_System_Language_Use;
    static engine::SystemLanguage Cheat_System_Language;

    // Does nothing; the hub calls it before its first frame.
    static void Cheat_Init() {}
    // Does nothing.
    static void Variable_Operation(int) {}
    // True only on a build that is not a device build with Cheat_Data_Use on.
    static bool Cheat_Data_Use_Check();
};
