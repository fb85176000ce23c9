// GAMEPLAY_Script: kills, score, the rank gauge, player damage, the paid
// continue and the bonus clock.

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <optional>
#include <string>

#include "core/ALLDATA.h"
#include "core/CHEAT_Script.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "services/FIREBASE_SDK_Script.h"

namespace {

// Turns what happens in a fight into score, rank, waves and mission counts. Zombie_Kill_Count is
// the way in for a kill: it scores by game mode, moves the waves while play runs, then counts
// missions. GamePlay_State links the parts: a lethal hit or a won defence run moves it out of
// GAME_PLAY, which stops damage and wave progress, and a paid continue puts it back. Kills, boss
// damage and hits taken all move one rank gauge, from 0 to this value in steps of 100 a rank.
constexpr float kRank_Point_MAX = 500;

// Missions advanced by the weapon in hand at a kill, by its type.
std::optional<QUEST_INDEX> Weapon_Type_Mission(const std::string& type) {
    // Built once and matched by exact text, so a new weapon type needs a row here to advance a
    // mission.
    static const std::pair<const char*, QUEST_INDEX> kMissions[] = {
        {"PISTOL", QUEST_INDEX::R_110013},      {"REVOLVER", QUEST_INDEX::R_110014},
        {"SMG", QUEST_INDEX::R_110015},         {"RIFLE", QUEST_INDEX::R_110016},
        {"PUMPSHOTGUN", QUEST_INDEX::R_110017}, {"AUTOSHOTGUN", QUEST_INDEX::R_110018},
        {"HMG", QUEST_INDEX::R_110019},         {"MINIGUN", QUEST_INDEX::R_110020},
        {"LAUNCHER", QUEST_INDEX::R_110021},
    };
    for (const auto& [name, mission] : kMissions)
        if (type == name) return mission;
    // An unknown type is no error: the kill still counts for the other missions.
    return std::nullopt;
}

// Halves go to the even number whatever rounding mode the process was left in.
float Round_Half_Even(float value) {
    // nearbyint follows the current rounding mode, so that mode is set for the one call and then
    // put back for the rest of the process. Here 12.5 becomes 12, where std::round would give 13.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(value);
    std::fesetround(saved);
    return rounded;
}

}  // namespace

// ---- Kills ---------------------------------------------------------------------------

int GAMEPLAY_Script::Kill_Rank_Point(int wave_max, int zombie_max, bool head_shot) {
    // Guards the division below. With 4 waves of 8 zombies a kill is worth 500 / 32 = 15.625,
    // which gives 16 points for a head shot and, at 0.8, 12 for a body shot. Body shots alone then
    // reach 32 * 12 = 384, which is rank 3.
    if (wave_max <= 0 || zombie_max <= 0) return 0;
    // Single precision on purpose: in double 500/32*0.8 is a hair above 12.5.
    const float share = kRank_Point_MAX / static_cast<float>(wave_max * zombie_max);
    const float factor = head_shot ? 1.0f : 0.8f;
    return static_cast<int>(Round_Half_Even(share * factor));
}

// A kill landing once the mission is over for a dead player is dropped. Kills
// after the lethal hit (shells and grenades in flight) still count for score and
// missions, but waves and the end countdown move only while play runs: a dead
// player never clears.
void GAMEPLAY_Script::Zombie_Kill_Count(bool Head_Shot_Check, int Body_Kind, ZOMBIE_ATK_TYPE Atk_Type) {
    // Both tests are needed: a living player's late kill in this state still scores and counts for
    // missions, while the GAME_PLAY test further down keeps it away from the waves.
    if (Player_HP <= 0 && GamePlay_State == GAMEPLAY_STATE::GAME_RESULT_INIT) return;
    Link_Script* hub = Link_Script::i();
    CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    switch (hub->GamePlay_Mode) {
        case GAMEPLAY_MODE::STAGE:
            Game_Score += Head_Shot_Check ? 40.0f : 20.0f;
            // In a boss fight kills add score but leave the gauge alone; Boss_Game_Rank_Point_Init
            // moves it by the share of health taken.
            if (Boss_Mode_Check) {
                Game_Score += 1000;
            } else {
                Game_Rank_Point_Set(Game_Rank_Point + static_cast<float>(Kill_Rank_Point(
                                                          Wave_MAX, Wave_Zombie_MAX, Head_Shot_Check)));
            }
            Game_Rank_View();
            Kill_Counters(Head_Shot_Check);
            DeathMode_Point_Plus(Head_Shot_Check ? ALLDATA::DeathMode_Point_Stage_HeadShot
                                                 : ALLDATA::DeathMode_Point_Stage_Normal);
            break;
        case GAMEPLAY_MODE::SURVIVAL:
            Game_Score += Head_Shot_Check ? 80.0f : 40.0f;
            if (hud) hud->Game_Rank_View_Update(Game_Score, 0, 0);
            Kill_Counters(Head_Shot_Check);
            // A head shot gives one bullet back, except while the gun in use is
            // First_Get_Weapon_Index_2.
            if (Head_Shot_Check && Player_Gun_Index != hub->First_Get_Weapon_Index_2) {
                if (WEAPON_Script* weapon = Weapon_In_Hand()) weapon->Totoal_Bullet += 1;
                if (hud) hud->Bullet_Plus_Num_View(1);
            }
            break;
        case GAMEPLAY_MODE::BONUS:
            // Collected here and credited at the end by Result_Reward_Init.
            Bonus_Coin += Head_Shot_Check ? 200 : 100;
            Kill_Counters(Head_Shot_Check);
            break;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            Kill_Counters(Head_Shot_Check);
            DeathMode_Point_Plus(Head_Shot_Check ? ALLDATA::DeathMode_Point_Survival_HeadShot
                                                 : ALLDATA::DeathMode_Point_Survival_Normal);
            break;
        case GAMEPLAY_MODE::BOSS_RAID:
            Kill_Counters(Head_Shot_Check);
            DeathMode_Point_Plus(Head_Shot_Check ? ALLDATA::DeathMode_Point_BossRaid_HeadShot
                                                 : ALLDATA::DeathMode_Point_BossRaid_Normal);
            break;
        case GAMEPLAY_MODE::PVP:
            Kill_Counters(Head_Shot_Check);
            // Reads the count that Kill_Counters has just raised, so it must stay after that call.
            // Every second kill adds 4 levels: six kills add 12.
            if (Result_Kill_Count % 2 == 0) PVP_Zombie_Level += 4;
            break;
        default:  // the trial: counters and waves only
            Kill_Counters(Head_Shot_Check);
            break;
    }
    // The state is tested before Kill_Waves, which may itself end play. Kill_Missions runs either
    // way, so the kill that wins the mission is counted too.
    if (GamePlay_State == GAMEPLAY_STATE::GAME_PLAY) Kill_Waves(Body_Kind);
    Kill_Missions(Head_Shot_Check, Body_Kind, Atk_Type);
}

void GAMEPLAY_Script::Kill_Counters(bool Head_Shot_Check) {
    Result_Kill_Count += 1;
    if (Head_Shot_Check) Result_Head_Shot_Count += 1;
    // The zombie has counted the run before it reports the kill.
    Result_Max_Head_Shot_Count = std::max(Result_Max_Head_Shot_Count, Head_Shot_Combo_Count);
}

void GAMEPLAY_Script::DeathMode_Point_Plus(float points) {
    // The cheat sets the gauge to 100 first and the points are still added on top, so the sum may
    // pass 100.
    if (CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_DeathMode_Fast_Make)
        DeathMode_Count_NOW = 100;
    DeathMode_Count_NOW += points;
}

// Waves, the end countdown and the companion unlock of a kill made while play runs.
void GAMEPLAY_Script::Kill_Waves(int Body_Kind) {
    const GAMEPLAY_MODE mode = Link_Script::i()->GamePlay_Mode;
    CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    // Takes one kill off the wave and tells whether that finished it. The rest is held at 0, so an
    // extra kill cannot show a negative count.
    auto wave_kill = [this]() -> bool {
        Wave_Zombie_Remain_Kill -= 1;
        if (Wave_Zombie_Remain_Kill > 0) return false;
        Wave_Zombie_Remain_Kill = 0;
        return true;
    };
    switch (mode) {
        case GAMEPLAY_MODE::STAGE:
        case GAMEPLAY_MODE::TRIAL:
            if (Boss_Mode_Check) {
                // With a boss present, body kind 4 alone ends the mission; other kills leave the
                // waves and their display untouched.
                if (Body_Kind == 4) End_Countdown_Start();
                return;
            }
            // With 3 waves, finishing the third makes Wave_NOW 4, which is past the maximum and
            // starts the end countdown; finishing an earlier one sets up the next wave.
            if (wave_kill()) {
                Wave_NOW += 1;
                if (Wave_NOW > Wave_MAX)
                    End_Countdown_Start();
                else
                    Wave_Zombie_Init(Wave_NOW);
            }
            if (hud) hud->Wave_Zombie_Count_Init(Wave_Zombie_Remain_Kill, Wave_Zombie_MAX);
            break;
        case GAMEPLAY_MODE::SURVIVAL:
            // This mode has no last wave: a finished one always leads to the next, and the zombie
            // type index goes back to 0 before that wave is set up.
            if (wave_kill()) {
                m_nMakeZombieTypeIdx = 0;
                Survival_Wave_Zombie_Init(Wave_NOW + 1);
            }
            if (hud) hud->Wave_Zombie_Count_Init(Wave_Zombie_Remain_Kill, Wave_Zombie_MAX);
            break;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            if (wave_kill()) {
                // The next number is tested before any set-up, so no wave past the last is
                // started.
                if (Wave_NOW + 1 > ALLDATA::NEW_SURVIVAL_WAVE_MAX) {
                    // Won: no companion unlock for a wave that never starts.
                    Wave_NOW += 1;
                    GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
                } else {
                    // The new wave is set up before the unlock check, which compares Wave_NOW with
                    // the unlock wave.
                    New_Survival_Wave_Zombie_Init(Wave_NOW + 1);
                    Companion_Unlock_Check();
                }
            }
            if (hud) hud->Wave_Zombie_Count_Init(Wave_Zombie_Remain_Kill, Wave_Zombie_MAX);
            break;
        case GAMEPLAY_MODE::BOSS_RAID:
            if (Body_Kind == 4) End_Countdown_Start();
            break;
        default:
            break;
    }
}

void GAMEPLAY_Script::Kill_Missions(bool Head_Shot_Check, int Body_Kind, ZOMBIE_ATK_TYPE Atk_Type) {
    Link_Script* hub = Link_Script::i();
    auto count = [hub](QUEST_INDEX mission) { hub->Quest_Count_Check(mission, 1, false); };
    // These three count on any kill; the tests below add to them. A pistol head shot on body kind
    // 0 advances eight missions in all: these, one for the weapon, one for the body and three for
    // the head shot.
    count(QUEST_INDEX::D_100006);
    count(QUEST_INDEX::A_120026);
    count(QUEST_INDEX::A_120027);
    // The weapon in hand when the kill is reported, whatever made it (barrels and grenades too).
    if (WEAPON_Script* weapon = Weapon_In_Hand())
        if (auto mission = Weapon_Type_Mission(weapon->Weapon_Type)) count(*mission);
    // Kinds 0 and 5 share a mission, as do 1 and 6. Kinds without a branch, such as 2 and the boss
    // kind 4, advance none here.
    if (Body_Kind == 0 || Body_Kind == 5)
        count(QUEST_INDEX::R_110009);
    else if (Body_Kind == 1 || Body_Kind == 6)
        count(QUEST_INDEX::R_110010);
    else if (Body_Kind == 3)
        count(QUEST_INDEX::R_110011);
    if (Atk_Type == ZOMBIE_ATK_TYPE::DIE_EFFECT) count(QUEST_INDEX::R_110022);
    if (Head_Shot_Check) {
        count(QUEST_INDEX::R_110012);
        count(QUEST_INDEX::A_120025);
        count(QUEST_INDEX::A_120028);
    }
    // Six records grow with any kill; INDEX_2 below grows with head shots alone.
    for (ACHIVMENT_INDEX index :
         {ACHIVMENT_INDEX::INDEX_3, ACHIVMENT_INDEX::INDEX_4, ACHIVMENT_INDEX::INDEX_6,
          ACHIVMENT_INDEX::INDEX_7, ACHIVMENT_INDEX::INDEX_8, ACHIVMENT_INDEX::INDEX_12})
        hub->Achievement_Record(index, 1);
    if (Head_Shot_Check) hub->Achievement_Record(ACHIVMENT_INDEX::INDEX_2, 1);
}

// ---- Rank gauge ----------------------------------------------------------------------

void GAMEPLAY_Script::Game_Rank_Point_Set(float points) {
    // Points and rank are set together so they cannot drift apart. A full gauge divides to 5,
    // hence the cap at 4: 399 is rank 3, while 400 and 500 are both rank 4.
    Game_Rank_Point = std::clamp(points, 0.0f, kRank_Point_MAX);
    Game_Rank = std::min(4, static_cast<int>(Game_Rank_Point / 100));
}

void GAMEPLAY_Script::Game_Rank_View() {
    CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    if (!hud) return;
    // The bar shows progress inside the current rank: 250 points fill half. A full gauge has
    // remainder 0 and would look empty, so it is handled apart; the clamp yields exactly the
    // maximum, which makes the equality test reliable.
    const float fill =
        Game_Rank_Point == kRank_Point_MAX ? 1.0f : std::fmod(Game_Rank_Point, 100.0f) / 100.0f;
    hud->Game_Rank_View_Update(Game_Score, Game_Rank, fill);
}

void GAMEPLAY_Script::Boss_Game_Rank_Point_Init(float Damage, float Zombie_MAX_HP) {
    // The health test also guards the division below.
    if (Link_Script::i()->GamePlay_Mode != GAMEPLAY_MODE::STAGE || Zombie_MAX_HP <= 0) return;
    // Taking a boss's whole health is worth the full gauge: 200 damage out of 1000 adds 100
    // points, one rank.
    Game_Rank_Point_Set(Game_Rank_Point + Damage / Zombie_MAX_HP * kRank_Point_MAX);
    Game_Rank_View();
}

// ---- Player damage --------------------------------------------------------------------

void GAMEPLAY_Script::Player_HP_Minus(float Damage, DAMAGE_EFFECT_STATE effect) {
    // Hits outside running play are dropped, so a player already dead cannot die twice.
    if (GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) return;
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    // The hit goes on with zero damage, so it can still use up a shield, lower the stage rank and
    // shake the camera.
    if (CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_Player_No_Damage) Damage = 0;
    // In the trial a hit always reaches the health; in the bonus mode it costs neither shield nor
    // health and just plays the effects below.
    const bool shields = mode != GAMEPLAY_MODE::TRIAL && mode != GAMEPLAY_MODE::BONUS;
    const bool shielded = shields && Item_Shield_Count > 0;
    if (shielded) {
        Shield_Use();
    } else if (mode != GAMEPLAY_MODE::BONUS) {
        if (mode == GAMEPLAY_MODE::STAGE) {
            // An unshielded hit in a stage costs half a rank section, never below zero, and the
            // rank is worked out again before the gauge is drawn.
            Game_Rank_Point = std::max(0.0f, Game_Rank_Point - Game_Rank_Section / 2);
            Game_Rank = static_cast<int>(Game_Rank_Point / 100);
            Game_Rank_View();
        }
        Player_HP -= Damage;
        if (Player_HP <= 0) {
            // Health stops at exactly 0, so the display never shows less.
            Player_HP = 0;
            // Set at the moment of death, because PVP_Reward later pays by this value.
            if (mode == GAMEPLAY_MODE::PVP) hub->PVP_Result = PVP_RESULT::LOSE;
            GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
        }
    }
    // Reached by blocked and harmless hits as well; the flag tells the display whether a shield
    // took this one.
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) {
        hud->Player_HP_Init(Player_HP, Player_HP_MAX);
        hud->Damage_Effect(effect, shielded);
    }
    if (GAMECAMERA_Script* rig = GameCamera_Script.Get()) rig->Camera_Shake_Time(0.3f, 3);
}

// A shield takes a whole hit, whatever its size.
void GAMEPLAY_Script::Shield_Use() {
    Link_Script* hub = Link_Script::i();
    // Two counts go down: the stock the player owns and the shields left in this mission. The
    // stock is held at 0; the mission count needs no floor, as the caller has checked it is above
    // 0. Saving at once keeps the loss even if the mission is never finished.
    hub->User_Item_Count[1] = std::max(0, hub->User_Item_Count[1] - 1);
    Item_Shield_Count -= 1;
    hub->Player_Data_Save();
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Shield_Count_View(Item_Shield_Count);
    hub->Quest_Count_Check(QUEST_INDEX::R_110005, 1, true);
}

// ---- Companion weapon --------------------------------------------------------------

// Survival defence: the companion weapon unlocks at its wave, once.
void GAMEPLAY_Script::Companion_Unlock_Check() {
    auto row = ALLDATA::SURVIVAL_WEAPON_DATA.find(ALLDATA::AI_Weapon_Start_Index);
    auto card = INVENTORY_Script::S.find(ALLDATA::AI_Weapon_Start_Index);
    // The weapon needs both its data row and its inventory card; without either there is nothing
    // to unlock.
    if (row == ALLDATA::SURVIVAL_WEAPON_DATA.end() || card == INVENTORY_Script::S.end()) return;
    // A lock state other than 0 means it was already unlocked, which is what makes this happen
    // once. Since the wave is compared by order, not equality, a player past the unlock wave still
    // gets it on the next new wave.
    if (Wave_NOW < row->second.Unlock_Wave_Value || card->second.Lock_State != 0) return;
    Link_Script* hub = Link_Script::i();
    card->second.Lock_State = 2;
    hub->Survival_Weapon_Data_Save();
    // Index 0 means no companion is chosen. The new one is then equipped and saved at once, while
    // an existing choice is kept.
    if (hub->New_Survival_Sub_Weapon_Index == 0) {
        hub->New_Survival_Sub_Weapon_Index = ALLDATA::AI_Weapon_Start_Index;
        hub->Player_Data_Save();
        Turret_OJ_Init();
    }
    // Leaving GAME_PLAY holds the fight: until the state returns, hits are ignored and kills do
    // not move the waves.
    GamePlay_State = GAMEPLAY_STATE::GAME_AI_GET_INIT;
}

// ---- The paid continue ----------------------------------------------------------------

int GAMEPLAY_Script::Continue_Gold_Price() const {
    // The price follows the continues already bought in this mission. Stage, trial and raid use
    // their second price from the second continue on; survival has a third price from the third
    // on. Other modes cost 0.
    const Link_Script* hub = Link_Script::i();
    switch (hub->GamePlay_Mode) {
        case GAMEPLAY_MODE::STAGE:
        case GAMEPLAY_MODE::TRIAL:
        case GAMEPLAY_MODE::BOSS_RAID:
            return Continue_Count == 0 ? hub->Stage_Continue_Gold_Price_1 : hub->Stage_Continue_Gold_Price_2;
        case GAMEPLAY_MODE::SURVIVAL:
            if (Continue_Count == 0) return hub->Survival_Continue_Gold_Price_1;
            if (Continue_Count == 1) return hub->Survival_Continue_Gold_Price_2;
            return hub->Survival_Continue_Gold_Price_3;
        default:
            return 0;
    }
}

void GAMEPLAY_Script::GameOver_Continue_Operation() {
    // Only a player lying dead on the game-over panel can be brought back.
    if (GamePlay_State != GAMEPLAY_STATE::GAME_OVER || Player_HP > 0) {
        // A won defence run also leaves play through GAME_OVER_INIT, with health left, so the
        // state alone does not prove a death.
        engine::Log::Warning("GAMEPLAY_Script: a continue asked for outside the game over; ignored");
        return;
    }
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    const bool stage_like =
        mode == GAMEPLAY_MODE::STAGE || mode == GAMEPLAY_MODE::TRIAL || mode == GAMEPLAY_MODE::BOSS_RAID;
    // In a mode without a price the player is revived with no charge, no count and no event.
    const bool priced = stage_like || mode == GAMEPLAY_MODE::SURVIVAL;
    // Taken before Continue_Count rises, so the amount checked here is the amount charged below.
    const int price = Continue_Gold_Price();
    if (priced && hub->User_Gold < price) {
        // The gold shop is the place to fill an empty purse; until this build
        // has one the continue just does not happen.
        engine::Log::Warning("GAMEPLAY_Script: not enough gold for a continue (" + std::to_string(price) +
                             "); no gold shop to open");
        return;
    }

    // Play resumes before the blast and the damage to all zombies, so kills they report pass the
    // GAME_PLAY test and move the waves.
    GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
    if (GAMECAMERA_Script* rig = GameCamera_Script.Get())
        if (engine::GameObject* point = rig->Grenade_Explosion_Pos.Get())
            Grenade_Explosion_Make(point->transform().position());
    Zombie_ALL_Damage(-100);
    Player_HP = Player_HP_MAX;
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Player_HP_Init(Player_HP, Player_HP_MAX);

    if (priced) {
        if (stage_like && GamePlay_State == GAMEPLAY_STATE::GAME_PLAY && !Boss_Mode_Check &&
            Wave_Zombie_Remain_Kill <= 0 && Wave_NOW == Wave_MAX)
            End_Countdown_Start();
        // Charged after the checks have passed and then saved. Raising the count afterwards makes
        // the next continue use the next price.
        hub->User_Gold = std::max(0, hub->User_Gold - price);
        hub->Player_Data_Save();
        Continue_Count += 1;
        FIREBASE_SDK_Script::i()->Firebase_LogEvent(stage_like ? "Continue_Stage_Mode"
                                                               : "Continue_Survival_Mode");
    }
    // The same reset as lifting the finger, so a drag from before the death does not carry on into
    // the revived game.
    Look_Drag_Reset();
}

// ---- Bonus clock ------------------------------------------------------------------------

void GAMEPLAY_Script::Bonus_Time_Step() {
    if (Link_Script::i()->GamePlay_Mode != GAMEPLAY_MODE::BONUS ||
        GamePlay_State != GAMEPLAY_STATE::GAME_PLAY)
        return;
    Bonus_Time -= engine::Time::deltaTime();
    // Time is held at 0 before it is shown below, so a long last frame cannot display a negative
    // clock.
    if (Bonus_Time <= 0) {
        Bonus_Time = 0;
        End_Countdown_Start();
    }
    // Coins, time and the hidden aim mark are sent again on each step while the bonus round runs.
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) {
        hud->Bonus_Coin_Update(static_cast<float>(Bonus_Coin), Bonus_Time);
        hud->Aim_OJ_Active(false);
    }
    // The bonus mode is played zoomed in.
    if (WEAPON_Script* weapon = Weapon_In_Hand())
        if (weapon->Zoom_State != ZOOM_STATE::ZOOM_IN) ZoomIn_Button_Event();
}
