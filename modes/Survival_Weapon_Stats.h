#pragma once

#include <string>

#include "core/ALLDATA.h"

// What the survival screens show of a weapon's upgrade step: the table's row of
// that level, or, when the table has none (a table changed under a save), a row
// of bonuses 0 so the screens still draw; Found tells which.
struct Survival_Weapon_Stats {
    using TYPE = ALLDATA::SW_UPGADE_LEVEL_TYPE;

    ALLDATA::SW_UPGRADE_LEVEL_DATA_CLASS Row;
    bool Found = false;

    static Survival_Weapon_Stats Of(int index, TYPE type, int level);
    // Whether the table has a row for the level after this one.
    static bool Has_Next(int index, TYPE type, int level);
    // "<color=#" + the row's colour + ">" + the text with {0} = its rank + "</color>".
    static std::string Rank_Label(const ALLDATA::SW_UPGRADE_LEVEL_DATA_CLASS& row, int text_index);
    // part / whole, or 0 when the whole is 0 (a gauge never reads a NaN).
    static float Fill(float part, float whole);
};
