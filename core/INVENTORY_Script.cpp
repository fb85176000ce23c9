/*
 * Adds blank cards to the two shared dictionaries by key; try_emplace leaves an existing card
 * untouched and reports false, so a repeated key ends in a log warning.
 */
#include "core/INVENTORY_Script.h"

#include <string>

#include "engine/log/Log.h"

void INVENTORY_Script::Weapon_Dictionary_Add(int key) {
    if (!W.try_emplace(key).second)
        engine::Log::Warning("INVENTORY_Script: weapon card " + std::to_string(key) + " already exists");
}

void INVENTORY_Script::Survival_Weapon_Dictionary_Add(int key) {
    if (!S.try_emplace(key).second)
        engine::Log::Warning("INVENTORY_Script: survival weapon card " + std::to_string(key) +
                             " already exists");
}

void INVENTORY_Script::ResetForTest() {
    W.clear();
    S.clear();
}
