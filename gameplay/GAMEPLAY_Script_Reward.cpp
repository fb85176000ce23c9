// GAMEPLAY_Script: the reward step at the end of a mission. Score, rank, kills
// and waves become coins, gold, experience and records; then everything the
// mission changed is saved and the result screen opens.

#include <algorithm>
#include <string>

#include "core/ALLDATA.h"
#include "core/CHEAT_Script.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "services/ATTRIBUTION_EVENT_Script.h"
#include "services/FIREBASE_SDK_Script.h"

namespace {

// Settles a finished mission in one pass. Result_Reward_Init picks a payout by game mode; that
// branch credits the player's totals on Link_Script and fills the Result_ fields with what was
// granted. Stage and boss-raid runs also pass through Result_Exp_Plus, and stage, new-survival and
// boss-raid runs log an event. The saves come last, after the payout and the head-shot missions,
// so later changes would miss them. Each call pays again, so it must run once per mission.
constexpr int kStages_Per_Area = 20;

// Experience by rank, D to S.
constexpr float kRank_Exp_Factor[5] = {0.6f, 0.7f, 0.8f, 0.9f, 1.0f};

void Log_Event(const std::string& name) {
    FIREBASE_SDK_Script::i()->Firebase_LogEvent(name);
}

// The attribution setting sent when a stage of the area is cleared; none for other areas.
const char* Area_Clear_Token_Setting(int area) {
    // Returns the name of a setting, not the token itself; Stage_Reward looks the token up and
    // sends nothing if the text is empty.
    switch (area) {
        case 5:
            return "adjust_area_5_clear_token";
        case 10:
            return "adjust_area_10_clear_token";
        case 20:
            return "adjust_area_20_clear_token";
        default:
            return nullptr;
    }
}

}  // namespace

// The position is the place inside the area, 1 to 20, not the running stage number.
std::string GAMEPLAY_Script::Stage_Clear_Event_Name(int area, int position) {
    const Link_Script* hub = Link_Script::i();
    return "sr_stage_clear_" + hub->String_Format(STRING_FORMAT::INTEGER_ZERO_1, area) + "_" +
           hub->String_Format(STRING_FORMAT::INTEGER_ZERO_1, position);
}

// The test for the last wave comes first, so that wave reports MAX even where a band below would
// also fit. Waves under 21 keep their own number and later ones share a band: 47 gives (4 + 1) *
// 10 = 50.
std::string GAMEPLAY_Script::New_Survival_Wave_Event_Name(int wave) {
    const std::string prefix = "sr_Defence_Wave_Count_";
    if (wave >= ALLDATA::NEW_SURVIVAL_WAVE_MAX) return prefix + "MAX";
    if (wave < 21) return prefix + Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_ZERO_2, wave);
    if (wave >= 100) return prefix + "100_Up";
    // 21-29 reads "030_Down", 30-39 "040_Down" ... 90-99 "100_Down".
    const int bucket = (wave / 10 + 1) * 10;
    return prefix + Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_ZERO_2, bucket) + "_Down";
}

void GAMEPLAY_Script::Result_Reward_Init() {
    Link_Script* hub = Link_Script::i();
    switch (hub->GamePlay_Mode) {
        case GAMEPLAY_MODE::STAGE:
            Stage_Reward();
            break;
        case GAMEPLAY_MODE::SURVIVAL:
            Survival_Reward();
            break;
        case GAMEPLAY_MODE::BONUS:
            hub->User_Coin_Plus(Bonus_Coin);
            Result_Reward_Coin = Bonus_Coin;
            break;
        case GAMEPLAY_MODE::TRIAL:
            Result_Reward_Coin = Result_Kill_Count * 10;
            hub->User_Coin_Plus(Result_Reward_Coin);
            break;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            New_Survival_Reward();
            break;
        case GAMEPLAY_MODE::BOSS_RAID:
            Boss_Raid_Reward();
            break;
        case GAMEPLAY_MODE::PVP:
            PVP_Reward();
            break;
        default:
            break;
    }

    // From here on the steps are shared by all modes, including those that paid nothing above.
    Zombie_Stop_ALL(true);
    Weapon_Bullet_Save();
    hub->Player_Data_Save();
    // The longest head-shot run decides: 19 earns nothing, 20 the first mission, and 50 or more
    // both.
    if (Result_Max_Head_Shot_Count > 19) {
        hub->Quest_Count_Check(QUEST_INDEX::A_120023, 1, true);
        if (Result_Max_Head_Shot_Count > 49) hub->Quest_Count_Check(QUEST_INDEX::A_120024, 1, true);
    }
    // These saves follow the last Quest_Count_Check so that the head-shot missions just counted
    // are included.
    hub->Mission_Daily_Data_Save();
    hub->Mission_Repeat_Data_Save();
    hub->Mission_Achievement_Data_Save();
}

// Experience of a cleared mission; a player at the top level gains none.
void GAMEPLAY_Script::Result_Exp_Plus(float exp) {
    Link_Script* hub = Link_Script::i();
    // Returning here leaves Result_Exp as it was, so the top-level case must not rely on this
    // method to set it.
    if (hub->User_Level >= hub->Player_MAX_LEVEL) return;
    // The doubling comes before the cheat bonus, which is therefore not doubled: 300 with the item
    // and a bonus of 50 gives 650.
    if (Item_EXP_UP_Check) exp *= 2;
    if (CHEAT_Script::Cheat_Data_Use_Check()) exp += static_cast<float>(CHEAT_Script::Cheat_Exp_Up_Count);
    // The total keeps the fraction; the result figure drops it.
    hub->User_EXP += exp;
    Result_Exp = static_cast<int>(exp);
}

void GAMEPLAY_Script::Stage_Reward() {
    Link_Script* hub = Link_Script::i();
    const int stage = hub->Select_Stage_Index;
    const int area = hub->Select_Area_Index;
    // Shifting by one before and after the remainder keeps the last stage of an area at 20 instead
    // of 0: stage 20 gives 20, stage 21 gives 1.
    const int position = (stage - 1) % kStages_Per_Area + 1;

    // Areas below 20 report all their stages, area 20 just its first, and later areas none.
    if (area < 20 || (area == 20 && position == 1)) Log_Event(Stage_Clear_Event_Name(area, position));
    if (const char* setting = Area_Clear_Token_Setting(area)) {
        const std::string token = Game_Settings::Text(setting);
        if (!token.empty()) ATTRIBUTION_EVENT_Script::i()->Attribution_Event(token);
    }

    // Read before the record is overwritten. A value of -1 marks a stage still to be opened, 0 one
    // that is open but not cleared, and a higher value the best rank plus one.
    const int before = hub->Area_Data_Load(area, position);
    // Stage 1 is worth 500 and stage 10 is worth 680. The tenth set below stays the pay unless
    // this turns out to be a first clear, so a replay of stage 10 pays 68.
    const int full_pay = stage * 20 + 480;
    // A multiple of 20 times 0.1: exact in whole numbers.
    Result_Reward_Coin = full_pay / 10;
    const int record = Game_Rank + 1;
    // Entered on a first clear or a better rank; an equal or worse replay changes no record and
    // opens nothing.
    if (record > before) {
        if (before == 0) {
            Result_Reward_Coin = full_pay;
            for (QUEST_INDEX mission : {QUEST_INDEX::R_110003, QUEST_INDEX::A_120029, QUEST_INDEX::A_120030,
                                        QUEST_INDEX::A_120031, QUEST_INDEX::A_120032, QUEST_INDEX::A_120033})
                hub->Quest_Count_Check(mission, 1, true);
            static const std::pair<int, QUEST_INDEX> kStage_Missions[] = {{20, QUEST_INDEX::A_120034},
                                                                          {40, QUEST_INDEX::A_120035},
                                                                          {60, QUEST_INDEX::A_120036},
                                                                          {70, QUEST_INDEX::A_120037},
                                                                          {80, QUEST_INDEX::A_120000}};
            for (const auto& [at, mission] : kStage_Missions)
                if (stage == at) hub->Quest_Count_Check(mission, 1, true);
        }
        // Sits inside the better-record branch, so a stage whose saved record is already 5 does
        // not count again.
        if (Game_Rank == 4) hub->Quest_Count_Check(QUEST_INDEX::R_110000, 1, false);
        hub->Area_Data_Save(area, position, record);
        // The last stage of an area leads into the next area, whose data is made before its first
        // stage is read. The -1 test, here and in the other branch, keeps a better rank on an old
        // stage from resetting the next stage's record to 0.
        if (position == kStages_Per_Area) {
            hub->Area_Data_Make(area + 1);
            if (hub->Area_Data_Load(area + 1, 1) == -1) hub->Area_Data_Save(area + 1, 1, 0);
        } else if (hub->Area_Data_Load(area, position + 1) == -1) {
            hub->Area_Data_Save(area, position + 1, 0);
        }
    }
    hub->User_Coin_Plus(Result_Reward_Coin);
    Result_Rank = Game_Rank;
    // Running number of the stage after this one: area 2, position 5 gives 20 + 5 + 1 = 26. Taking
    // the maximum keeps a replay of an early stage from moving it back.
    hub->Last_Open_Stage = std::max(hub->Last_Open_Stage, (area - 1) * kStages_Per_Area + position + 1);

    // The rank indexes a table of five factors, so it is held to 0-4. Area 1, stage 1 has a base
    // of 400 + 20 - 120 = 300, of which rank 1 earns 0.7.
    const int rank = std::clamp(Game_Rank, 0, 4);
    // Single precision, as the factor is: 0.7 of 300 is 210 here, 209 in double.
    Result_Exp_Plus(kRank_Exp_Factor[rank] * static_cast<float>(area * 400 + stage * 20 - 120));
    Result_Score = static_cast<int>(Game_Score);
    // A cleared stage, replay or not, adds one play to each of these two modes, up to their caps.
    hub->Survival_Mode_Play_Count = std::min(hub->Survival_Mode_Play_Count + 1, hub->Survival_Mode_Play_MAX);
    hub->Bonus_Mode_Play_Count = std::min(hub->Bonus_Mode_Play_Count + 1, hub->Bonus_Mode_Play_MAX);
    hub->Quest_Count_Check(QUEST_INDEX::D_100004, 1, true);
    hub->Quest_Count_Check(QUEST_INDEX::R_110001, 1, true);
    if (Boss_Mode_Check) hub->Quest_Count_Check(QUEST_INDEX::R_110006, 1, true);
}

void GAMEPLAY_Script::Survival_Reward() {
    Link_Script* hub = Link_Script::i();
    // The old best must be copied before it is raised below, or the result could not tell a new
    // record from an old one.
    Result_Before_Wave = hub->Survival_Wave_MAX;
    Result_Wave = Wave_NOW;
    Result_Score = static_cast<int>(Game_Score);
    hub->Survival_Wave_MAX = std::max(hub->Survival_Wave_MAX, Result_Wave);
    hub->Survival_Score_MAX = std::max(hub->Survival_Score_MAX, Result_Score);
    // One coin per whole point of score.
    hub->User_Coin_Plus(Result_Score);
    Result_Reward_Coin = Result_Score;
}

// The rewards of the wave in progress at the end (the last one after a won run).
void GAMEPLAY_Script::New_Survival_Reward() {
    Link_Script* hub = Link_Script::i();
    // Winning the last wave leaves Wave_NOW one past the maximum (see Kill_Waves), a number beyond
    // the last wave, so it is brought back.
    const int wave = std::min(Wave_NOW, ALLDATA::NEW_SURVIVAL_WAVE_MAX);
    auto row = ALLDATA::SURVIVAL_WAVE_DATA.find(wave);
    if (row == ALLDATA::SURVIVAL_WAVE_DATA.end()) {
        // A missing row costs just the coins and gold; the best wave and the event below are still
        // recorded.
        engine::Log::Error("GAMEPLAY_Script: no survival-wave row " + std::to_string(wave) +
                           "; no wave reward");
    } else {
        Result_Reward_Coin = row->second.Reward_Coin;
        Result_Reward_Gold = row->second.Reward_Gold;
        hub->User_Coin_Plus(Result_Reward_Coin);
        hub->User_Gold_Plus(Result_Reward_Gold);
    }
    hub->New_Survival_Best_Wave = std::max(hub->New_Survival_Best_Wave, wave);
    Log_Event(New_Survival_Wave_Event_Name(wave));
}

void GAMEPLAY_Script::Boss_Raid_Reward() {
    Link_Script* hub = Link_Script::i();
    const int raid = hub->BossRaid_Select_Stage;
    Log_Event("sr_BossRaid_clear_" + std::to_string(raid));
    auto row = ALLDATA::BOSSRAID_DATA.find(raid);
    const int states = static_cast<int>(hub->BossRaid_Clear_State.size());
    // Raids count from 1 and the state list from 0, so the range must be proved before raid - 1 is
    // used as an index.
    if (row == ALLDATA::BOSSRAID_DATA.end() || raid < 1 || raid > states) {
        engine::Log::Error("GAMEPLAY_Script: no boss-raid row " + std::to_string(raid) + "; no raid reward");
    } else {
        uint8_t& state = hub->BossRaid_Clear_State[raid - 1];
        // State 1 is open but not beaten: it pays the first-time reward and becomes 2. State 2
        // pays the repeat reward. Other states set no amounts.
        if (state == 1) {
            state = 2;
            Result_Reward_Coin = row->second.Reward_First_Coin;
            Result_Reward_Gold = row->second.Reward_First_Gold;
        } else if (state == 2) {
            Result_Reward_Coin = row->second.Reward_Coin;
            Result_Reward_Gold = row->second.Reward_Gold;
        }
        hub->User_Coin_Plus(Result_Reward_Coin);
        hub->User_Gold_Plus(Result_Reward_Gold);
        const int rows = static_cast<int>(ALLDATA::BOSSRAID_DATA.size());
        // Index raid is the next raid's entry: after raid 3, index 3 belongs to raid 4. The size
        // tests come first to guard that index, and only a 0 is raised, so a raid already beaten
        // keeps its 2.
        if (raid < rows && raid < states &&
            ALLDATA::BOSSRAID_DATA.find(raid + 1) != ALLDATA::BOSSRAID_DATA.end() &&
            hub->BossRaid_Clear_State[raid] == 0)
            hub->BossRaid_Clear_State[raid] = 1;
    }
    // The ticket is taken outside the branch above, so it goes even when no reward was found.
    hub->BossRaid_Ticket_Now_Count -= 1;
    if (row != ALLDATA::BOSSRAID_DATA.end()) Result_Exp_Plus(static_cast<float>(row->second.Reward_EXP));
    Result_Score = static_cast<int>(Game_Score);
}

void GAMEPLAY_Script::PVP_Reward() {
    Link_Script* hub = Link_Script::i();
    // A win pays 20 coins a kill and a loss 10, so 12 kills bring 240 or 120. Player_HP_Minus sets
    // LOSE when the player dies.
    switch (hub->PVP_Result) {
        case PVP_RESULT::WIN:
            Result_Reward_Coin = Result_Kill_Count * 20;
            Result_Reward_Gold = 5;
            hub->User_Coin_Plus(Result_Reward_Coin);
            hub->User_Gold_Plus(Result_Reward_Gold);
            hub->User_PVP_Win();
            Result_PVP_Point = 30;
            hub->User_PVP_Point_Plus(30);
            break;
        case PVP_RESULT::LOSE:
            Result_Reward_Coin = Result_Kill_Count * 10;
            Result_Reward_Gold = 0;
            hub->User_Coin_Plus(Result_Reward_Coin);
            hub->User_PVP_Lose();
            Result_PVP_Point = 5;
            hub->User_PVP_Point_Plus(5);
            break;
        default:  // a lost connection grants and records nothing
            break;
    }
}
