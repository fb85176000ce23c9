// Link_Script: the weapon and survival-weapon card blocks.

#include <algorithm>
#include <string>

#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"

namespace {

std::string Key(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

// The level key is these two characters exactly: saves in the field carry it.
constexpr std::string_view kLevelKey = "\xE5\x85\xB3\xE5\x8D\xA1";  // "关卡"

}  // namespace

void Link_Script::Weapon_Data_Save() {
    for (auto& [index, card] : INVENTORY_Script::W) {
        int k = card.Index;
        SAVE_Script::SaveData(Key("Index", k), card.Index);
        SAVE_Script::SaveData(Key("Lock_Check", k), card.Lock_State);
        SAVE_Script::SaveData(Key(kLevelKey, k), card.Level);
        SAVE_Script::SaveData(Key("Totoal_Bullet", k), card.Totoal_Bullet);
        SAVE_Script::SaveData(Key("List_Order", k), card.List_Order);
        SAVE_Script::SaveData(Key("DC_Date", k), card.DC_Date);
    }
    SAVE_Script::SaveData_Record();
}

void Link_Script::Survival_Weapon_Data_Save() {
    for (auto& [index, card] : INVENTORY_Script::S) {
        int k = card.Index;
        SAVE_Script::SaveData(Key("Survival_Weapon_Lock_State", k), card.Lock_State);
        SAVE_Script::SaveData(Key("Survival_Weapon_Atk_Level", k), card.Atk_Level);
        SAVE_Script::SaveData(Key("Survival_Weapon_Speed_Fire_Level", k), card.Speed_Fire_Level);
        SAVE_Script::SaveData(Key("Survival_Weapon_Critical_Level", k), card.Critical_Level);
    }
    SAVE_Script::SaveData_Record();
}

void Link_Script::Weapon_Data_Load() {
    // Table defaults first, so a weapon added to the table after the last save
    // loads as a fresh locked card. The grenade and the rocket launcher get none.
    for (const auto& [weapon_index, row] : ALLDATA::WEAPON_DATA) {
        if (weapon_index == Grenade_Index || weapon_index == RPG_Index) continue;
        if (!INVENTORY_Script::W.contains(weapon_index))
            INVENTORY_Script::Weapon_Dictionary_Add(weapon_index);
        INVENTORY_Script::WEAPON_CARD_CLASS& card = INVENTORY_Script::W.at(weapon_index);
        card.Index = weapon_index;
        card.Lock_State = 0;
        card.Level = 1;
        card.Totoal_Bullet = row.Totoal_Bullet;
        card.List_Order = row.List_Order;
        card.DC_Date = 0;
    }

    if (SAVE_Script::LoadData_Get_Int("Weapon_Data_Load_Check") == 0) {
        // Without the table there is no card to own: marking the first run done
        // would lose the starting weapons for good, so the next launch tries again.
        if (ALLDATA::WEAPON_DATA.empty()) {
            engine::Log::Error(
                "Weapon_Data_Load: the weapon table is empty; the starting weapons wait for a launch with "
                "it");
            return;
        }
        SAVE_Script::SaveData("Weapon_Data_Load_Check", 1);
        for (int owned : {First_Get_Weapon_Index_1, First_Get_Weapon_Index_2}) {
            auto found = INVENTORY_Script::W.find(owned);
            if (found != INVENTORY_Script::W.end()) found->second.Lock_State = 2;
        }
        Weapon_Data_Save();
        return;
    }

    for (auto& [index, card] : INVENTORY_Script::W) {
        int k = index;
        if (SAVE_Script::LoadData_Get_Int(Key("Index", k)) == 0) continue;
        card.Index = SAVE_Script::LoadData_Get_Int(Key("Index", k));
        card.Lock_State = SAVE_Script::LoadData_Get_Int(Key("Lock_Check", k));
        card.Level = SAVE_Script::LoadData_Get_Int(Key(kLevelKey, k));
        card.Totoal_Bullet = SAVE_Script::LoadData_Get_Int(Key("Totoal_Bullet", k));
        card.List_Order = SAVE_Script::LoadData_Get_Int(Key("List_Order", k));
        card.DC_Date = SAVE_Script::LoadData_Get_Long(Key("DC_Date", k));
    }
}

void Link_Script::Survival_Weapon_Data_Load() {
    for (const auto& [weapon_index, row] : ALLDATA::SURVIVAL_WEAPON_DATA) {
        if (!INVENTORY_Script::S.contains(weapon_index))
            INVENTORY_Script::Survival_Weapon_Dictionary_Add(weapon_index);
        INVENTORY_Script::S.at(weapon_index).Index = weapon_index;
    }

    if (SAVE_Script::LoadData_Get_Int("Survival_Weapon_Data_Load_Check") == 0) {
        if (ALLDATA::SURVIVAL_WEAPON_DATA.empty()) {
            engine::Log::Error(
                "Survival_Weapon_Data_Load: the survival-weapon table is empty; the starting weapons wait "
                "for a "
                "launch with it");
            return;
        }
        SAVE_Script::SaveData("Survival_Weapon_Data_Load_Check", 1);
        for (auto& [index, card] : INVENTORY_Script::S) {
            card.Lock_State = 0;
            card.Atk_Level = 1;
            card.Speed_Fire_Level = 1;
            card.Critical_Level = 1;
            auto row = ALLDATA::SURVIVAL_WEAPON_DATA.find(index);
            if (row != ALLDATA::SURVIVAL_WEAPON_DATA.end() && row->second.Init_Weapon == 1)
                card.Lock_State = 2;
        }
        Survival_Weapon_Data_Save();
    }

    // Also right after a first run. A card with no stored keys (a weapon added to
    // the table after the last save) reads its levels as 0, which no upgrade row
    // has: levels start at 1.
    for (auto& [index, card] : INVENTORY_Script::S) {
        int k = index;
        card.Lock_State = SAVE_Script::LoadData_Get_Int(Key("Survival_Weapon_Lock_State", k));
        card.Atk_Level = std::max(1, SAVE_Script::LoadData_Get_Int(Key("Survival_Weapon_Atk_Level", k)));
        card.Speed_Fire_Level =
            std::max(1, SAVE_Script::LoadData_Get_Int(Key("Survival_Weapon_Speed_Fire_Level", k)));
        card.Critical_Level =
            std::max(1, SAVE_Script::LoadData_Get_Int(Key("Survival_Weapon_Critical_Level", k)));
    }
}
