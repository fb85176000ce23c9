#pragma once

#include <cstdint>

#include "core/OrderedMap.h"

// The player's weapon cards, one per weapon of the weapon tables, held for the
// whole run. Screens and missions read and change the cards in place; the hub
// creates them when it loads the card blocks and writes them back when the
// owner of a change asks it to save.
//
// Both dictionaries keep insertion order (table order): the weapons list and the
// stored blocks walk them that way. Cards have stable addresses, so a reference
// to one stays valid while the dictionary grows.
class INVENTORY_Script {
  public:
    struct WEAPON_CARD_CLASS {
        int Index = 0;
        // 0 locked, 1 unlocked (buyable for coin), 2 owned; see LOCK_STATE.
        int Lock_State = 0;
        int Level = 0;
        int Totoal_Bullet = 0;
        int List_Order = 0;
        // End of the weapon's trial window as a stored date value; 0 for none.
        int64_t DC_Date = 0;
    };

    struct SURVIVAL_WEAPON_CARD_CLASS {
        int Index = 0;
        int Lock_State = 0;
        int Atk_Level = 0;
        int Speed_Fire_Level = 0;
        int Critical_Level = 0;
    };

    static inline OrderedMap<int, WEAPON_CARD_CLASS> W;
    static inline OrderedMap<int, SURVIVAL_WEAPON_CARD_CLASS> S;

    // Add a card with every field 0. The hub adds each key once; a second add of
    // the same key keeps the existing card (and its references) and logs it.
    static void Weapon_Dictionary_Add(int key);
    static void Survival_Weapon_Dictionary_Add(int key);

    // Empties both dictionaries (tests; a process starts with none).
    static void ResetForTest();
};
