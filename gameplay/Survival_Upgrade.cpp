/*
 * Turns a weapon's card levels into the amounts added to its table values, through one shared row
 * or three separate ones.
 */
#include "gameplay/Survival_Upgrade.h"

#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "engine/log/Log.h"

Survival_Upgrade Survival_Upgrade::Of(int weapon_index) {
    using Type = ALLDATA::SW_UPGADE_LEVEL_TYPE;
    Survival_Upgrade add;
    auto card = INVENTORY_Script::S.find(weapon_index);
    // A weapon without a card is looked up at the levels of a default-built card.
    const INVENTORY_Script::SURVIVAL_WEAPON_CARD_CLASS levels =
        card != INVENTORY_Script::S.end() ? card->second : INVENTORY_Script::SURVIVAL_WEAPON_CARD_CLASS{};
    if (ALLDATA::All_Type_Check(weapon_index)) {
        // The attack level alone picks the shared row; the card's speed and critical levels play
        // no part.
        auto all = ALLDATA::SW_Upgrade(weapon_index, Type::ALL_TYPE, levels.Atk_Level);
        if (!all) {
            engine::Log::Error("무기 업그레이드 데이터가 없다.");
            return add;
        }
        add.Add_Atk = all->Add_Atk;
        add.Add_Fire_Speed = all->Add_Fire_Speed;
        add.Add_Critical = all->Add_Critical;
        return add;
    }
    auto atk = ALLDATA::SW_Upgrade(weapon_index, Type::ATK_TYPE, levels.Atk_Level);
    // Returning here skips the speed and critical rows too, so all three additions stay 0.
    if (!atk) {
        engine::Log::Error("무기 업그레이드 데이터가 없다.");
        return add;
    }
    add.Add_Atk = atk->Add_Atk;
    if (auto speed = ALLDATA::SW_Upgrade(weapon_index, Type::ATKSPEED_TYPE, levels.Speed_Fire_Level))
        add.Add_Fire_Speed = speed->Add_Fire_Speed;
    if (auto critical = ALLDATA::SW_Upgrade(weapon_index, Type::CRITICALCHANCE_TYPE, levels.Critical_Level))
        add.Add_Critical = critical->Add_Critical;
    return add;
}
