// Link_Script: currency, counters, the PvP ladder and purchase grants.

#include <algorithm>
#include <limits>
#include <string>

#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/random/Random.h"
#include "services/FIREBASE_SDK_Script.h"

namespace {

// Sum in 64 bits, so a large grant cannot wrap around.
int CappedSum(int value, int plus) {
    int64_t sum = int64_t(value) + plus;
    // A value already above the cap comes down to it too, even when plus is 0.
    sum = std::min<int64_t>(sum, Link_Script::User_Currency_MAX);
    // The lower clamp only keeps the cast in range; it sits at the int minimum, not at zero.
    return static_cast<int>(std::max<int64_t>(sum, std::numeric_limits<int>::min()));
}

// Changes the card in memory only, so each caller goes on to Weapon_Data_Save. An unknown index is
// logged and skipped, and the rest of the caller's grant still runs.
void OwnWeapon(int index) {
    auto found = INVENTORY_Script::W.find(index);
    if (found == INVENTORY_Script::W.end()) {
        engine::Log::Error("grant: no weapon card " + std::to_string(index));
        return;
    }
    found->second.Lock_State = 2;
}

// Reports whether the card exists, so that callers set a New_Survival_ index only to a card that
// was found.
bool OwnSurvivalWeapon(int index) {
    auto found = INVENTORY_Script::S.find(index);
    if (found == INVENTORY_Script::S.end()) {
        engine::Log::Error("grant: no survival weapon card " + std::to_string(index));
        return false;
    }
    found->second.Lock_State = 2;
    return true;
}

}  // namespace

// ---- Currency ----------------------------------------------------------------------

void Link_Script::User_Gold_Plus(int Plus_Value) {
    // Changes the balance in memory only; the grants below save player data afterwards.
    User_Gold = CappedSum(User_Gold, Plus_Value);
}

void Link_Script::User_Coin_Plus(int Plus_Value) {
    User_Coin = CappedSum(User_Coin, Plus_Value);
}

// ---- Counters ----------------------------------------------------------------------

void Link_Script::Quest_Count_Check(QUEST_INDEX _Quest_Index, int _Count, bool Save_Check) {
    int id = static_cast<int>(_Quest_Index);
    auto row = ALLDATA::MAKE_QUEST_DATA.find(id);
    if (row == ALLDATA::MAKE_QUEST_DATA.end()) {
        engine::Log::Error("Quest_Count_Check: mission " + std::to_string(id) +
                           " is not in the mission table");
        return;
    }
    // The mission type picks a map and the save method that writes that same map, so a count
    // cannot be raised in one block and saved in another. The numbers 1 to 3 match those the
    // loaders pass to ResetQuests.
    OrderedMap<int, QUEST_SAVE_DATA_CLASS>* map = nullptr;
    void (Link_Script::*save)() = nullptr;
    switch (row->second.Mission_Type) {
        case 1:
            map = &Quest_Daily_Class;
            save = &Link_Script::Mission_Daily_Data_Save;
            break;
        case 2:
            map = &Quest_Repeat_Class;
            save = &Link_Script::Mission_Repeat_Data_Save;
            break;
        case 3:
            map = &Quest_Achievement_Class;
            save = &Link_Script::Mission_Achievement_Data_Save;
            break;
        default:
            return;
    }
    // Entries are created by the mission load methods, so those must have run before a count can
    // be recorded.
    auto entry = map->find(id);
    if (entry == map->end()) {
        engine::Log::Error("Quest_Count_Check: mission " + std::to_string(id) + " has no progress entry");
        return;
    }
    // With a target of 10, a count of 9 and a _Count of 5, the entry ends at 14. The next call
    // stops here, without a save.
    if (entry->second.Count >= row->second.Count) return;
    // The count may pass the target; only counting stops there.
    entry->second.Count = CappedSum(entry->second.Count, _Count);
    // Without Save_Check the new count stays in memory until the block is next saved. The save
    // writes every mission of the block, not just this one.
    if (Save_Check) (this->*save)();
}

void Link_Script::Tutorial_Check_Save(int Kind) {
    if (!engine::Object::Resolve(Tutorial_UI_Script.Id())) return;
    // A nonzero Kind marks every step; zero marks the first five and leaves later ones as they
    // are.
    if (Kind != 0)
        Tutorial_Check.fill(1);
    else
        std::fill(Tutorial_Check.begin(), Tutorial_Check.begin() + 5, 1);
    Player_Data_Save();
}

// ---- PvP ladder and record -----------------------------------------------------------

void Link_Script::User_PVP_Point_Plus(int Plus_Value) {
    User_Grade_Point = CappedSum(User_Grade_Point, Plus_Value);
    User_PVP_Point_Set();
}

void Link_Script::User_PVP_Point_Set() {
    // One grade at most per call.
    if (User_Grade_Point < Grade_Require || User_Grade >= PVP_Maximum_Grade) return;
    // The old requirement is paid before it rises, and the rise uses the new grade. From grade 1
    // with 500 points and a requirement of 100, one call gives 400 points, grade 2 and a
    // requirement of 200. The 400 left wait for the next call.
    User_Grade_Point -= Grade_Require;
    User_Grade += 1;
    Grade_Require += 50 * User_Grade;
    Grade_Up = true;
}

void Link_Script::User_PVP_Win() {
    PVP_Frequency += 1;
    PVP_Win += 1;
    PVP_Rate = PVP_Win_Rate(PVP_Win, PVP_Frequency);
}

void Link_Script::User_PVP_Lose() {
    PVP_Frequency += 1;
    PVP_Lose += 1;
    PVP_Rate = PVP_Win_Rate(PVP_Win, PVP_Frequency);
}

void Link_Script::PVP_AI_Nickname_Set() {
    const auto& names = ALLDATA::PVP_AI_NICKNAME_DATA;
    if (names.empty()) {
        // The nickname table failed to load (logged there); the rival goes unnamed.
        AI_Nickname.clear();
        return;
    }
    int r = engine::Random::Range(0, static_cast<int>(names.size()));
    // The table is keyed by row number from 0.
    auto row = names.find(r);
    // A drawn number with no row gives an empty name instead of reading through the end iterator.
    AI_Nickname = row == names.end() ? std::string() : row->second.AI_Name;
}

void Link_Script::PVP_AI_Nickname_Erase() {
    AI_Nickname.clear();
}

// ---- Purchases and grants --------------------------------------------------------------

int Link_Script::First_InApp_Check_Load() {
    return SAVE_Script::LoadData_Get_Int("First_InApp_Check_Load");
}

void Link_Script::First_InApp_Check_Save() {
    SAVE_Script::SaveData("First_InApp_Check_Load", 100);
    SAVE_Script::SaveData_Record();
}

// The goods are saved before the flag. If the game stops between the two, the flag still reads 0
// and the next granted purchase gives the package again, so the player does not lose it.
void Link_Script::InApp_Package_Get_Init() {
    OwnWeapon(First_Inapp_Weapon_Index);
    User_Item_Count[0] += 5;
    User_Item_Count[1] += 50;
    User_Item_Count[2] += 100;
    User_Item_Count[3] += 10;
    Player_Data_Save();
    Weapon_Data_Save();
    First_InApp_Check_Save();
}

void Link_Script::Special_Package_Get_Init() {
    OwnWeapon(Special_Package_Weapon_Index);
    User_Gold_Plus(2000);
    Weapon_Data_Save();
    Player_Data_Save();
}

void Link_Script::Special_Flame_Thrower_Get_Init() {
    OwnWeapon(FlameThrower_Weapon_Index);
    User_Gold_Plus(2000);
    Weapon_Data_Save();
    Player_Data_Save();
}

void Link_Script::Survival_Player_Weapon_Get_Init() {
    if (OwnSurvivalWeapon(Survival_Special_P_Weapon))
        New_Survival_Main_Weapon_Index = Survival_Special_P_Weapon;
    Survival_Weapon_Data_Save();
    User_Gold_Plus(2000);
    Player_Data_Save();
}

void Link_Script::Survival_AI_Weapon_Get_Init() {
    if (OwnSurvivalWeapon(Survival_Special_A_Weapon))
        New_Survival_Sub_Weapon_Index = Survival_Special_A_Weapon;
    Survival_Weapon_Data_Save();
    User_Gold_Plus(2000);
    Player_Data_Save();
}

void Link_Script::Ad_Remove_Reward_Init() {
    RemoveAdCheck = 50;
    Player_Data_Save();
}

void Link_Script::Ad_Remove_Package_Init() {
    RemoveAdCheck = 50;
    Player_Data_Save();
    // The coins come after the first player save, so the second one below is what stores them.
    User_Coin_Plus(100000);
    OwnWeapon(AdRemove_Inapp_Weapon_Index);
    Weapon_Data_Save();
    Player_Data_Save();
}

void Link_Script::InApp_Open_Stage_Event() {
    FIREBASE_SDK_Script::i()->Firebase_LogEvent(
        "InApp_Open_Stage_" + String_Format(STRING_FORMAT::INTEGER_ZERO_2, Get_NowStageIdx()));
}

// False is returned only before anything has been changed, so a failed grant leaves no partial
// goods behind.
bool Link_Script::InApp_Product_Goods_Grant(int Product_Index) {
    if (Product_Index >= 0 && Product_Index <= 6) {
        // Products 0 to 6 map onto shop rows 50000 to 50006.
        auto row = ALLDATA::SHOP_DATA.find(50000 + Product_Index);
        if (row == ALLDATA::SHOP_DATA.end()) {
            engine::Log::Error("product " + std::to_string(Product_Index) + ": no shop row " +
                               std::to_string(50000 + Product_Index));
            return false;
        }
        User_Gold_Plus(CappedSum(row->second.Value_Main, row->second.Value_Bonus));
        // Products 4 to 6 also set RemoveAdCheck. Ad_Remove_Reward_Init ends in Player_Data_Save,
        // so both branches save after the gold is added.
        if (Product_Index >= 4)
            Ad_Remove_Reward_Init();
        else
            Player_Data_Save();
        return true;
    }
    if (Product_Index >= 7 && Product_Index <= 10) {
        // Product 7 becomes package 1 and product 10 package 4. The gold array counts from 0, so
        // package 4 reads element 3.
        int package = Product_Index - 6;
        LevelUp_Package_Buy_Check(package) = 1;
        LevelUp_Package_Buy_Data_Save();
        User_Gold_Plus(Levelup_Package_Now_Gold[package - 1]);
        if (package >= 2)
            Ad_Remove_Reward_Init();
        else
            Player_Data_Save();
        return true;
    }
    switch (Product_Index) {
        case 11:
            Special_Package_Get_Init();
            return true;
        case 12:
            Ad_Remove_Package_Init();
            return true;
        case 13:
            Survival_Player_Weapon_Get_Init();
            return true;
        case 14:
            Survival_AI_Weapon_Get_Init();
            return true;
        case 15:
            Special_Flame_Thrower_Get_Init();
            return true;
        // The bundles run the single grants in turn, so their gold adds up: 16 and 17 give 4000
        // each and 18 gives 8000, up to the currency cap.
        case 16:
            Special_Package_Get_Init();
            Special_Flame_Thrower_Get_Init();
            return true;
        case 17:
            Survival_Player_Weapon_Get_Init();
            Survival_AI_Weapon_Get_Init();
            return true;
        case 18:
            Special_Package_Get_Init();
            Special_Flame_Thrower_Get_Init();
            Survival_Player_Weapon_Get_Init();
            Survival_AI_Weapon_Get_Init();
            return true;
        default:
            engine::Log::Error("InApp_Product_Goods_Grant: no product " + std::to_string(Product_Index));
            return false;
    }
}

Link_Script::INAPP_GRANT_RESULT Link_Script::InApp_Purchase_Grant(int Product_Index) {
    INAPP_GRANT_RESULT result;
    result.Goods_Granted = InApp_Product_Goods_Grant(Product_Index);
    // A purchase that granted nothing must not use up the first-purchase package.
    if (!result.Goods_Granted) return result;
    // InApp_Package_Get_Init makes this flag nonzero, so later purchases skip the package.
    if (First_InApp_Check_Load() == 0) {
        InApp_Package_Get_Init();
        result.First_Package_Granted = true;
    }
    return result;
}
