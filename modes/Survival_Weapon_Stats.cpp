/*
 * Turns rows of the upgrade table into what a screen draws: a copy of the row, a rich-text rank
 * label and a gauge fraction.
 */
#include "modes/Survival_Weapon_Stats.h"

#include "core/Link_Script.h"
#include "frontend/Text_Format.h"

Survival_Weapon_Stats Survival_Weapon_Stats::Of(int index, TYPE type, int level) {
    Survival_Weapon_Stats stats;
    if (auto row = ALLDATA::SW_Upgrade(index, type, level)) {
        stats.Row = *row;
        stats.Found = true;
    }
    return stats;
}

// Only level + 1 is looked up; the level itself need not have a row.
bool Survival_Weapon_Stats::Has_Next(int index, TYPE type, int level) {
    return ALLDATA::SW_Upgrade(index, type, level + 1).has_value();
}

std::string Survival_Weapon_Stats::Rank_Label(const ALLDATA::SW_UPGRADE_LEVEL_DATA_CLASS& row,
                                              int text_index) {
    return "<color=#" + row.Text_Color + ">" +
           Text_Format::With(Link_Script::i()->Text_Data(text_index), row.Rank) + "</color>";
}

// The result is not clamped: 3 of 4 gives 0.75, 5 of 4 gives 1.25.
float Survival_Weapon_Stats::Fill(float part, float whole) {
    return whole == 0 ? 0.0f : part / whole;
}
