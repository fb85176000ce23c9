// Link_Script: the player block.

#include <string>

#include "core/Link_Script.h"
#include "core/SAVE_Script.h"

namespace {

// Every saved field of the player block with its key, in the order the block is
// written. The field's C++ type picks the store encoding (SAVE_Script): int and
// float natively, int64_t and uint8_t as decimal text, bool as "True"/"False".
// Array elements append their index to the key.
template <class F>
void VisitPlayerBlock(Link_Script& h, F&& f) {
    // Visits an array element by element: the third entry of User_Gear_Level goes out as
    // "User_Gear_Level2". The joined key is a temporary that lives only during the call to f, so f
    // must not keep the view. Elements are passed by reference, which lets the load write into
    // them.
    auto each = [&f](std::string_view key, auto& array) {
        for (size_t k = 0; k < array.size(); ++k) f(std::string(key) + std::to_string(k), array[k]);
    };
    // Saving and loading both run through this list, so a field added here is covered by both. The
    // key strings are what existing saves are stored under: changing one leaves the old value
    // unread.
    f("User_Coin", h.User_Coin);
    f("User_Gold", h.User_Gold);
    f("User_Level", h.User_Level);
    f("User_EXP", h.User_EXP);
    each("User_Gear_Level", h.User_Gear_Level);
    each("User_Item_Count", h.User_Item_Count);
    f("User_Weapon_Slot_1_Index", h.User_Weapon_Slot_1_Index);
    f("User_Weapon_Slot_2_Index", h.User_Weapon_Slot_2_Index);
    f("Survival_Mode_Play_Count", h.Survival_Mode_Play_Count);
    f("Bonus_Mode_Play_Count", h.Bonus_Mode_Play_Count);
    f("Weapon_Trial_State", h.Weapon_Trial_State);
    f("Weapon_Trial_Wait_Time", h.Weapon_Trial_Wait_Time);
    f("Weapon_Trial_Index", h.Weapon_Trial_Index);
    f("Survival_Wave_MAX", h.Survival_Wave_MAX);
    f("Survival_Score_MAX", h.Survival_Score_MAX);
    f("Free_Gold_Count", h.Free_Gold_Count);
    f("Last_Open_Stage", h.Last_Open_Stage);
    f("RemoveAdCheck", h.RemoveAdCheck);
    f("User_Turret_Slot_Index", h.User_Turret_Slot_Index);
    // The key's spelling differs from the member's name; it must stay as it is for stored counts
    // to be found.
    f("AD_COUNT", h.AD_Count);
    f("New_Survival_Ticket_Now_Count", h.New_Survival_Ticket_Now_Count);
    f("New_Survival_Best_Wave", h.New_Survival_Best_Wave);
    f("New_Survival_Main_Weapon_Index", h.New_Survival_Main_Weapon_Index);
    f("New_Survival_Sub_Weapon_Index", h.New_Survival_Sub_Weapon_Index);
    f("BossRaid_Drone_Index", h.BossRaid_Drone_Index);
    f("BossRaid_Drone_Level", h.BossRaid_Drone_Level);
    // The underscore belongs to the key, so the elements are stored as "BossRaid_Clear_State_0"
    // and so on, while the other arrays join the index directly.
    each("BossRaid_Clear_State_", h.BossRaid_Clear_State);
    f("BossRaid_Ticket_Now_Count", h.BossRaid_Ticket_Now_Count);
    each("Tutorial_Check", h.Tutorial_Check);
    each("Achievement_Count", h.Achievement_Count);
    f("User_Grade", h.User_Grade);
    f("User_Grade_Point", h.User_Grade_Point);
    f("Grade_Require", h.Grade_Require);
    f("PVP_Win", h.PVP_Win);
    f("PVP_Lose", h.PVP_Lose);
    // Saved with the rest, but the loaded value does not last: Player_Data_Load works the rate out
    // again from wins and matches.
    f("PVP_Rate", h.PVP_Rate);
    f("PVP_Frequency", h.PVP_Frequency);
    f("PVP_Ticket_Now_Count", h.PVP_Ticket_Now_Count);
    f("Player_Name", h.Player_Name);
    f("Grade_Up", h.Grade_Up);
    each("Reward_PVP_Play_Count", h.Reward_PVP_Play_Count);
    f("Last_Backup_Date", h.Last_Backup_Date);
}

}  // namespace

// A percentage from 0 to 100 when wins do not exceed matches: 3 wins in 4 matches give 75. No
// matches give 0 instead of a division by zero, and the casts keep the division from dropping the
// fraction.
float Link_Script::PVP_Win_Rate(int wins, int matches) {
    return matches == 0 ? 0.0f : static_cast<float>(wins) / static_cast<float>(matches) * 100.0f;
}

void Link_Script::Player_Data_Save() {
    // The generic lambda is compiled for each field type, which is how the matching SaveData
    // overload gets chosen; one record call follows after the whole block.
    VisitPlayerBlock(*this, [](std::string_view key, auto& field) { SAVE_Script::SaveData(key, field); });
    SAVE_Script::SaveData_Record();
}

void Link_Script::Tier_Data_Save() {
    // Writes a single field without the rest of the block; the key has to match the one in
    // VisitPlayerBlock, or the next load would miss this value.
    SAVE_Script::SaveData("Grade_Up", Grade_Up);
    SAVE_Script::SaveData_Record();
}

void Link_Script::Player_Data_Load() {
    // A marker of 0 means the block has not been set up in this store, so starting values are
    // filled in and saved instead of loaded.
    if (SAVE_Script::LoadData_Get_Int("Player_Data_Check") == 0) {
        SAVE_Script::SaveData("Player_Data_Check", 1);
        // RemoveAdCheck and User_Turret_Slot_Index keep what they hold in memory.
        User_Coin = 1000;
        User_Gold = 0;
        User_Level = 1;
        User_EXP = 0;
        User_Gear_Level.fill(0);
        User_Item_Count = {0, 0, 300, 0};
        User_Weapon_Slot_1_Index = First_Get_Weapon_Index_1;
        User_Weapon_Slot_2_Index = First_Get_Weapon_Index_2;
        Survival_Mode_Play_Count = 0;
        Bonus_Mode_Play_Count = 0;
        Weapon_Trial_State = 0;
        Weapon_Trial_Wait_Time = 0;
        Weapon_Trial_Index = 0;
        Survival_Wave_MAX = 0;
        Survival_Score_MAX = 0;
        Free_Gold_Count = 0;
        Last_Open_Stage = 1;
        AD_Count = 0;
        New_Survival_Ticket_Now_Count = 0;
        New_Survival_Best_Wave = 0;
        New_Survival_Main_Weapon_Index = 1000;
        New_Survival_Sub_Weapon_Index = 0;
        BossRaid_Drone_Index = 1000;
        BossRaid_Drone_Level = 1;
        BossRaid_Clear_State.fill(0);
        // Has to follow the fill, which would otherwise clear it; the first entry starts at 1, and
        // the load path below restores the same value.
        BossRaid_Clear_State[0] = 1;
        BossRaid_Ticket_Now_Count = 2;
        Tutorial_Check.fill(0);
        Achievement_Count.fill(0);
        User_Grade = 1;
        User_Grade_Point = 0;
        Grade_Require = 50;
        PVP_Win = 0;
        PVP_Lose = 0;
        PVP_Rate = 0;
        PVP_Frequency = 0;
        PVP_Ticket_Now_Count = 5;
        Player_Name.clear();
        Grade_Up = false;
        Reward_PVP_Play_Count.fill(false);
        Last_Backup_Date = 0;
        // Writes every field of the list, including the two left untouched above, so their current
        // values in memory end up in the store.
        Player_Data_Save();
        return;
    }

    // Each field is passed by reference together with its key, so LoadData can fill it in place;
    // the repairs below must come after this.
    VisitPlayerBlock(*this, [](std::string_view key, auto& field) { SAVE_Script::LoadData(key, field); });

    // Repairs in memory only; they reach the store with the next save.
    if (New_Survival_Main_Weapon_Index == 0) New_Survival_Main_Weapon_Index = 1000;
    // Zero is replaced by the value a new player starts with, here and for the neighbouring
    // fields.
    if (BossRaid_Drone_Index == 0) BossRaid_Drone_Index = 1000;
    if (BossRaid_Drone_Level == 0) BossRaid_Drone_Level = 1;
    if (BossRaid_Clear_State[0] == 0) BossRaid_Clear_State[0] = 1;
    // Raises the losses when wins and losses do not add up to the matches played: 3 wins, 1 loss
    // and 6 matches give 3 losses. The sum is taken in 64 bits so that two large counts cannot
    // overflow; losses are never lowered here.
    if (int64_t(PVP_Win) + PVP_Lose < PVP_Frequency) PVP_Lose = PVP_Frequency - PVP_Win;
    // Divides by the match count, not by wins plus losses; the example above gives 50.
    PVP_Rate = PVP_Win_Rate(PVP_Win, PVP_Frequency);
}
