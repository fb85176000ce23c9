/*
 * Compares the local day of the month with the stored one each frame and, when they differ, zeroes
 * the advert counter and stores the new day.
 */
#include "core/GAME_SYSTEM_TIME_Script.h"

#include "core/DateTime.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/object/GameObject.h"

void GAME_SYSTEM_TIME_Script::Game_System_Time_Init() {
    if (SAVE_Script::LoadData_Get_Bool("AD_Continue_Time_Init")) {
        AD_Continue_Day = SAVE_Script::LoadData_Get_Int("AD_Continue_Day");
    } else {
        SAVE_Script::SaveData("AD_Continue_Time_Init", true);
        AD_Continue_Reset();
    }
    // Set last, so that Update never compares against the initial 0, which matches no day and
    // would force a reset.
    Operation_Check = true;
}

void GAME_SYSTEM_TIME_Script::Update() {
    if (Operation_Check && DateTime::Now().Day() != AD_Continue_Day) AD_Continue_Reset();
}

void GAME_SYSTEM_TIME_Script::AD_Continue_Reset() {
    // The counter itself is stored with the player block at its next save.
    Link_Script::i()->AD_Count = 0;
    AD_Continue_Day = DateTime::Now().Day();
    SAVE_Script::SaveData("AD_Continue_Day", AD_Continue_Day);
    SAVE_Script::SaveData_Record();
}
