// Spawning and waves: the per-mode spawn step of every play frame, the wave
// starts, which zombie row each new zombie comes from and how its stats scale.

#include <algorithm>

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"

namespace {

// Row key of a stage's stage-respawn and stage-zombie rows: the tables repeat
// every Data_Loop_Area stages.
int Loop_Row(int stage, int loop) {
    // With a loop of 100, stage 100 gives row 100 and stage 101 gives row 1 again. Adding the loop
    // before the second remainder keeps the result positive, so stage 0 gives row 100. The loop
    // must not be zero.
    return ((stage - 1) % loop + loop) % loop + 1;
}

// Tested with "at most", so a spawn at 9 entries brings the registry to 10. Opening groups and
// whole-wave spawns do not check it.
constexpr int kSpawnCap = 9;        // at most this many registry entries for a single spawn
// Tested with "less than", so the registry stops at 20.
constexpr int kBonusCap = 20;       // the bonus mode spawns while fewer than this
// Ordinary zombies pass their wave number minus one instead. Zombie_Start also recognises a boss
// by this value.
constexpr int kBossRespawn = -100;  // the boss start point

}  // namespace

// ---- Spawn step -------------------------------------------------------------------

void GAMEPLAY_Script::Make_Enemy_Operation() {
    Link_Script* hub = Link_Script::i();
    const float dt = engine::Time::deltaTime();
    // The size is read anew at each test, so zombies made earlier in the same frame already count.
    const auto registry = [this] { return static_cast<int>(Zombie_Script.size()); };
    switch (hub->GamePlay_Mode) {
        case GAMEPLAY_MODE::STAGE:
        case GAMEPLAY_MODE::TRIAL:
            // A new wave opens with a group made at once, ignoring the cap. The flag is cleared
            // first so this happens once per wave, and the timer does not run in that frame.
            if (Make_Enemy_Start_Check) {
                Make_Enemy_Start_Check = false;
                // Without a respawn row the ratio is 0: no opening group appears, and the whole
                // wave is left to the timer.
                auto row = ALLDATA::RESPAWN_DATA.find(Loop_Row(hub->Select_Stage_Index, hub->Data_Loop_Area));
                const int ratio = row != ALLDATA::RESPAWN_DATA.end() ? row->second.First_Ratio : 0;
                // In double: single precision would truncate 30 in 100 of 20 to 5.
                const int burst = static_cast<int>(static_cast<double>(ratio) * 0.01 * Wave_Zombie_MAX);
                // With 30 in 100 of 20 zombies, 6 appear now and 14 remain for the timed spawning.
                Wave_Zombie_Remain_Make -= burst;
                for (int n = 0; n < burst; ++n) Make_Zombie();
                break;
            }
            Make_Enemy_Time -= dt;
            if (Make_Enemy_Time <= 0) {
                // The wait shrinks as stages rise: 1 to 2 at stage 1, 0.5 to 1.5 at stage 51. At
                // high stages the range falls below zero, and the lower limit of 0.1 keeps the
                // spawning from happening every frame.
                const float a = static_cast<float>(hub->Select_Stage_Index - 1) * 0.01f;
                Make_Enemy_Time = std::max(0.1f, engine::Random::Range(1.0f - a, 2.0f - a));
                // When the registry is full the zombie is only delayed: the number still to make
                // is unchanged, and the next try comes after a new wait.
                if (Wave_Zombie_Remain_Make > 0 && registry() <= kSpawnCap) {
                    Make_Zombie();
                    --Wave_Zombie_Remain_Make;
                }
            }
            break;
        case GAMEPLAY_MODE::SURVIVAL:
            Make_Enemy_Time -= dt;
            if (Make_Enemy_Time <= 0) {
                // Wave 1 waits 0.5 between spawns and wave 21 waits 0.3; from wave 41 on it stays
                // at 0.1.
                Make_Enemy_Time = std::max(0.1f, 0.5f - static_cast<float>(Wave_NOW - 1) * 0.01f);
                if (Wave_Zombie_Remain_Make > 0 && registry() <= kSpawnCap) {
                    Make_Zombie();
                    --Wave_Zombie_Remain_Make;
                }
            }
            break;
        case GAMEPLAY_MODE::BONUS:
            Make_Enemy_Time -= dt;
            if (Make_Enemy_Time <= 0) {
                Make_Enemy_Time = engine::Random::Range(0.5f, 1.0f);
                // The limit is checked before each of the five, so a registry at 18 gets two more
                // and not the full group.
                for (int n = 0; n < 5; ++n)
                    if (registry() < kBonusCap) Make_Zombie();
            }
            break;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            // Works once per wave: when the timer runs out the whole wave appears together. The
            // timer then rests at 0 until New_Survival_Wave_Zombie_Init sets it again.
            if (Make_Enemy_Time > 0) {
                Make_Enemy_Time -= dt;
                if (Make_Enemy_Time <= 0) {
                    Make_Enemy_Time = 0;
                    Wave_Zombie_Remain_Make -= Wave_Zombie_MAX;
                    for (int n = 0; n < Wave_Zombie_MAX; ++n) Make_Zombie();
                }
            }
            break;
        case GAMEPLAY_MODE::BOSS_RAID:
            // Nothing spawns by time in a raid; the boss was made by the mission's start.
            break;
        case GAMEPLAY_MODE::PVP:
            PVP_Make_Enemy_Time -= dt;
            if (PVP_Make_Enemy_Time <= 0) {
                PVP_Make_Enemy_Time = engine::Random::Range(1.0f, 2.0f);
                // Two in a row get consecutive ids, one even and one odd, so Make_Zombie sends one
                // against each side.
                Make_Zombie();
                Make_Zombie();
            }
            break;
    }
    // Counts down in every mode and stops at zero.
    Sky_Respawn_Time = std::max(0.0f, Sky_Respawn_Time - dt);
}

// ---- Wave starts --------------------------------------------------------------------

void GAMEPLAY_Script::Wave_Zombie_Init(int wave) {
    // Wave_Zombie_MAX and Wave_MAX must be set before this call, since it only reads them. The
    // same zombie count therefore serves each wave of a stage.
    Wave_NOW = wave;
    Wave_Zombie_Remain_Kill = Wave_Zombie_Remain_Make = Wave_Zombie_MAX;
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) {
        hud->Wave_Count_View(Wave_NOW, Wave_MAX);
        hud->Wave_Zombie_Count_Init(Wave_Zombie_Remain_Kill, Wave_Zombie_MAX);
    }
    // The timer governs the single zombies; the flag below makes the opening group appear on the
    // next spawn step without waiting for it.
    Make_Enemy_Time = 2;
    Make_Enemy_Start_Check = true;
}

// Works out its own zombie count, unlike the story waves: wave 4 has 10, wave 5 has 11, and from
// wave 200 on it stays at 50. It raises no opening-group flag, so its zombies come one by one from
// the timer.
void GAMEPLAY_Script::Survival_Wave_Zombie_Init(int wave) {
    Wave_NOW = wave;
    Wave_Zombie_MAX = Wave_Zombie_Remain_Kill = Wave_Zombie_Remain_Make =
        std::min(50, static_cast<int>(static_cast<float>(wave) * 0.2f) + 10);
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) {
        hud->Wave_Count_View(Wave_NOW);
        hud->Wave_Zombie_Count_Init(Wave_Zombie_Remain_Kill, Wave_Zombie_MAX);
    }
    Make_Enemy_Time = 2;
}

void GAMEPLAY_Script::New_Survival_Wave_Zombie_Init(int wave) {
    Link_Script* hub = Link_Script::i();
    Wave_NOW = wave;
    // The wave's size comes from its table row. Without one the count is 0, so the spawn step
    // makes nothing for that wave.
    auto row = ALLDATA::SURVIVAL_WAVE_DATA.find(wave);
    if (row == ALLDATA::SURVIVAL_WAVE_DATA.end())
        engine::Log::Error("GAMEPLAY_Script: no survival-wave row " + std::to_string(wave));
    Wave_Zombie_MAX = Wave_Zombie_Remain_Kill = Wave_Zombie_Remain_Make =
        row != ALLDATA::SURVIVAL_WAVE_DATA.end() ? row->second.Zombie_Make_Count : 0;
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) {
        hud->Wave_Count_View(Wave_NOW);
        hud->Wave_Zombie_Count_Init(Wave_Zombie_Remain_Kill, Wave_Zombie_MAX);
        hud->New_Survival_InGame_Reward_UI_Init(Wave_NOW);
    }
    Make_Enemy_Time = 2;
    // Make_Zombie and New_Survival_Zombie_Key take the zombie group and the bonuses from the row
    // of this number, so it must be set before the timer runs out.
    Survival_Wave_Value = wave;
    // The record is raised when a wave begins, not when it is cleared, and the data is saved only
    // if it changed.
    if (wave > hub->New_Survival_Best_Wave) {
        hub->New_Survival_Best_Wave = wave;
        hub->Player_Data_Save();
    }
}

// ---- Zombie choice ---------------------------------------------------------------------

int GAMEPLAY_Script::Random_Key(const std::array<int, 10>& keys) {
    // A key that fills several of the ten places is drawn more often: three places mean three
    // draws in ten on average.
    return keys[engine::Random::Range(0, static_cast<int>(keys.size()))];
}

// Steps of three stages: 3 gives level 20, 4 gives 40, 7 gives 60, and 10 or higher gives 80.
int GAMEPLAY_Script::Boss_Raid_Level(int raid_stage) {
    if (raid_stage <= 3) return 20;
    if (raid_stage <= 6) return 40;
    if (raid_stage <= 9) return 60;
    return 80;
}

// The type row named by a stage-zombie row's entry for the current wave.
static const ALLDATA::MAKE_ZOMBIE_TYPE_DATA_CLASS* Wave_Type_Row(int stage_zombie_row, int wave) {
    // Two lookups lead to the result: the stage-zombie row names a type row for the wave, and that
    // type row holds the zombie list. A gap at either step is logged and gives null, which the
    // callers turn into no zombie.
    auto row = ALLDATA::MAKE_ZOMBIE_DATA.find(stage_zombie_row);
    if (row == ALLDATA::MAKE_ZOMBIE_DATA.end()) {
        engine::Log::Error("GAMEPLAY_Script: no stage-zombie row " + std::to_string(stage_zombie_row));
        return nullptr;
    }
    // The five entries repeat: wave 1 reads entry 0, wave 5 entry 4 and wave 6 entry 0 again.
    const int type_key = row->second.Wave_Zombie_Type[((wave - 1) % 5 + 5) % 5];
    auto type = ALLDATA::MAKE_ZOMBIE_TYPE_DATA.find(type_key);
    if (type == ALLDATA::MAKE_ZOMBIE_TYPE_DATA.end()) {
        engine::Log::Error("GAMEPLAY_Script: no zombie-type row " + std::to_string(type_key));
        return nullptr;
    }
    // This points into the table itself, so it holds as long as the row stays there.
    return &type->second;
}

// Story and trial zombies take the wave's list in turn. The position is shared
// across waves, so it is brought back into the list before it is read.
std::optional<int> GAMEPLAY_Script::Stage_Zombie_Key() {
    Link_Script* hub = Link_Script::i();
    const auto* type = Wave_Type_Row(Loop_Row(hub->Select_Stage_Index, hub->Data_Loop_Area), Wave_NOW);
    if (!type) return std::nullopt;
    const int size = static_cast<int>(type->Zombie_Index.size());
    // The stored position may come from another list, so it is checked against this list's size
    // before use.
    if (m_nMakeZombieTypeIdx < 0 || m_nMakeZombieTypeIdx >= size) m_nMakeZombieTypeIdx = 0;
    const int key = type->Zombie_Index[m_nMakeZombieTypeIdx];
    // After the last entry the next zombie starts from the front. If 13 zombies are taken from the
    // start of a list of ten, the next wave begins at the fourth entry.
    if (++m_nMakeZombieTypeIdx >= size) m_nMakeZombieTypeIdx = 0;
    return key;
}

// The wave number picks both the row and the entry inside it: with a loop of 100, wave 7 uses row
// 7 and its second entry. The zombie is drawn at random from the list, not taken in turn.
std::optional<int> GAMEPLAY_Script::Survival_Zombie_Key() {
    Link_Script* hub = Link_Script::i();
    const auto* type = Wave_Type_Row(Loop_Row(Wave_NOW, hub->Data_Loop_Area), Wave_NOW);
    if (!type) return std::nullopt;
    return Random_Key(type->Zombie_Index);
}

// The wave row names its zombie group directly, so the stage-zombie table is not used. The group
// comes from Survival_Wave_Value and not from Wave_NOW.
std::optional<int> GAMEPLAY_Script::New_Survival_Zombie_Key() {
    auto wave = ALLDATA::SURVIVAL_WAVE_DATA.find(Survival_Wave_Value);
    if (wave == ALLDATA::SURVIVAL_WAVE_DATA.end()) {
        engine::Log::Error("GAMEPLAY_Script: no survival-wave row " + std::to_string(Survival_Wave_Value));
        return std::nullopt;
    }
    auto type = ALLDATA::MAKE_ZOMBIE_TYPE_DATA.find(wave->second.Make_Group_Index);
    if (type == ALLDATA::MAKE_ZOMBIE_TYPE_DATA.end()) {
        engine::Log::Error("GAMEPLAY_Script: no zombie-type row " +
                           std::to_string(wave->second.Make_Group_Index));
        return std::nullopt;
    }
    return Random_Key(type->second.Zombie_Index);
}

// ---- Making zombies --------------------------------------------------------------------

engine::GameObject* GAMEPLAY_Script::Instantiate_Zombie_OJ(const std::string& name, int key) {
    // The key selects the template and the name labels the new object, so zombies made from one
    // template can still be told apart.
    engine::GameObject* zombie =
        engine::Templates::Instantiate(std::string(Mission_Names::Char_Prefab) + std::to_string(key));
    if (zombie) zombie->set_name(name);
    return zombie;
}

// Makes the object of template `key`, registers it under the next id and
// writes its identity. Nothing (logged) without a template, component or row.
ZOMBIE_Script* GAMEPLAY_Script::Zombie_Register(int key, int row_key) {
    // The row is checked before anything is created, so a missing row leaves no object to clean
    // up. The two keys differ for raid bosses, which have their own templates but share stat rows.
    auto row = ALLDATA::ZOMBIE_DATA.find(row_key);
    if (row == ALLDATA::ZOMBIE_DATA.end()) {
        engine::Log::Error("GAMEPLAY_Script: no zombie row " + std::to_string(row_key));
        return nullptr;
    }
    // The counter is read here but moves on only in Zombie_Start. A failed attempt therefore uses
    // up no id, and a successful one must reach Zombie_Start before the next registration or its
    // entry would be overwritten.
    const int id = Zombie_ID_Count;
    engine::GameObject* object = Instantiate_Zombie_OJ(std::to_string(id), key);
    ZOMBIE_Script* zombie = object ? object->GetComponent<ZOMBIE_Script>() : nullptr;
    if (!zombie) {
        engine::Log::Error("GAMEPLAY_Script: zombie template " + std::to_string(key) +
                           " missing or without ZOMBIE_Script");
        // An object without the component is removed again, so it does not stay in the scene
        // unregistered.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    Zombie_Script[id] = engine::Ref(zombie);
    zombie->Zombie_Name = std::to_string(id);
    zombie->Zombie_ID = id;
    zombie->Zombie_Index = key;
    zombie->Zombie_Atk_Distance = row->second.Atk_Distance;
    // The table holds hundredths: 150 becomes 1.5.
    zombie->Atk_Delay = static_cast<float>(row->second.Atk_Delay) * 0.01f;
    zombie->Link_Init(engine::Ref(this), GameCamera_Script, Control_Panel_Script, AI_GamePlay_Script);
    return zombie;
}

// The last step for zombies and bosses alike, called once their stats are written.
void GAMEPLAY_Script::Zombie_Start(ZOMBIE_Script& zombie, int respawn) {
    zombie.Zombie_Init();
    zombie.Respawn_Init(respawn);
    zombie.Animator_Speed_Init(1);
    zombie.Navi_Mesh_Speed_Init(ZOMBIE_MOVE_SPEED_STATE::NORMAL);
    // A zombie made while the death mode runs joins it at once. This comes after the normal speed
    // is set, which would otherwise replace it; bosses are left out.
    if (respawn != kBossRespawn && DeathMode_Time_NOW > 0) zombie.DeathMode_Speed_ON();
    ++Zombie_ID_Count;
}

// Picks a key and level by mode, registers the zombie, then scales its stats. It returns null when
// no key was found or the registration failed.
ZOMBIE_Script* GAMEPLAY_Script::Make_Zombie() {
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    std::optional<int> key;
    int level = 1;
    switch (mode) {
        case GAMEPLAY_MODE::STAGE:
        case GAMEPLAY_MODE::TRIAL:
            key = Stage_Zombie_Key();
            level = hub->Select_Stage_Index;
            break;
        case GAMEPLAY_MODE::SURVIVAL:
            key = Survival_Zombie_Key();
            level = Wave_NOW;
            break;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            // The level stays at 1 here, because this mode grows its zombies through the wave
            // row's bonuses.
            key = New_Survival_Zombie_Key();
            break;
        case GAMEPLAY_MODE::BONUS:
        case GAMEPLAY_MODE::BOSS_RAID:
        case GAMEPLAY_MODE::PVP:
            // Drawn from the first eight places of the fixed list, whatever the stage or wave.
            key = Fixed_Zombie_List[engine::Random::Range(0, 8)];
            if (mode == GAMEPLAY_MODE::BOSS_RAID) level = Boss_Raid_Level(hub->BossRaid_Select_Stage);
            if (mode == GAMEPLAY_MODE::PVP) level = PVP_Zombie_Level;
            break;
    }
    if (!key) return nullptr;
    ZOMBIE_Script* zombie = Zombie_Register(*key, *key);
    if (!zombie) return nullptr;
    // The lookup cannot fail: Zombie_Register returned a zombie, so it found this same row.
    const ALLDATA::ZOMBIE_DATA_CLASS& z = ALLDATA::ZOMBIE_DATA.at(*key);
    zombie->Zombie_OJ_Type = z.OJ_Type;
    zombie->Zombie_Sex = z.Sex;
    zombie->Zombie_Atk_Type = static_cast<ZOMBIE_ATK_TYPE>(z.Atk_Type);
    zombie->Zombie_Level = level;

    const float L = static_cast<float>(level);
    if (mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
        auto wave = ALLDATA::SURVIVAL_WAVE_DATA.find(Survival_Wave_Value);
        const ALLDATA::SURVIVAL_WAVE_DATA_CLASS add =
            wave != ALLDATA::SURVIVAL_WAVE_DATA.end() ? wave->second : ALLDATA::SURVIVAL_WAVE_DATA_CLASS{};
        zombie->Zombie_NOW_HP = zombie->Zombie_MAX_HP = z.HP + add.Add_HP;
        zombie->Zombie_Power = z.Power + add.Add_Power;
        // The bonus is added before the conversion and so uses the table's unit: a speed of 100
        // with a bonus of 20 gives 1.2.
        zombie->Zombie_Move_Speed = (static_cast<float>(z.Speed) + add.Add_Move_Speed) * 0.01f;
    } else {
        // Each level above 1 adds a tenth of the row's HP. On story stages 1 to 10 a factor from
        // 0.5 to 0.95 follows: at stage 5, 100 HP grow to 140 and are then cut to 98. From stage
        // 11 on the full value counts.
        float hp = z.HP + z.HP * (L - 1) * 0.1f;
        // The first story stages are gentler.
        if (mode == GAMEPLAY_MODE::STAGE && hub->Select_Stage_Index <= 10)
            hp *= static_cast<float>(hub->Select_Stage_Index - 1) * 0.05f + 0.5f;
        zombie->Zombie_NOW_HP = zombie->Zombie_MAX_HP = hp;
        // Power grows by a fifth of the row's value per level, twice as fast as HP, and has no
        // reduction on early stages: 10 becomes 30 at level 11.
        zombie->Zombie_Power = z.Power + z.Power * (L - 1) * 0.2f;
        // Survival zombies get 45 on top of the table speed, which is 0.45 after the conversion.
        zombie->Zombie_Move_Speed =
            (static_cast<float>(z.Speed) + (mode == GAMEPLAY_MODE::SURVIVAL ? 45.0f : 0.0f)) * 0.01f;
    }
    zombie->Animator_Idel_Index = 1;
    zombie->Animator_Move_Index = 1;
    zombie->Animator_Atk_Index = 1;
    zombie->Animator_Rise_Move_Index = 2;
    // The two sides of a match get alternate zombies.
    zombie->Enemy_Target =
        mode == GAMEPLAY_MODE::PVP && zombie->Zombie_ID % 2 == 1 ? ENEMY_TARGET::AI : ENEMY_TARGET::PLAYER;
    // Called after the stats are written, so the zombie starts with its final values.
    Zombie_Start(*zombie, Wave_NOW - 1);
    return zombie;
}

// Raid and story bosses differ in where the key, level and stats come from, but share the
// registration and the final start. Null means a missing row or template.
ZOMBIE_Script* GAMEPLAY_Script::Make_Boss() {
    Link_Script* hub = Link_Script::i();
    const bool raid = hub->GamePlay_Mode == GAMEPLAY_MODE::BOSS_RAID;
    int key = 0;
    int row_key = 0;
    int level = 0;
    // Stays null for a story boss; it is read only in the raid branches.
    const ALLDATA::BOSSRAID_DATA_CLASS* raid_row = nullptr;
    if (raid) {
        auto it = ALLDATA::BOSSRAID_DATA.find(hub->BossRaid_Select_Stage);
        if (it == ALLDATA::BOSSRAID_DATA.end()) {
            engine::Log::Error("GAMEPLAY_Script: no boss-raid row " +
                               std::to_string(hub->BossRaid_Select_Stage));
            return nullptr;
        }
        raid_row = &it->second;
        // A raid boss may need a different row from its template: key 340002 is made from its own
        // template but reads row 34002. Keys outside that range use the same number for both.
        key = raid_row->Boss_Index;
        // The raid's own boss templates share the rows of the story bosses.
        row_key = key >= 340000 && key <= 340003 ? key - 340000 + 34000 : key;
        level = Boss_Raid_Level(hub->BossRaid_Select_Stage);
    } else {
        const int area = hub->Select_Area_Index;
        // Areas 1 to 4 give 34000 to 34003 and areas 5 to 8 give 34010 to 34013. Later areas
        // repeat the second group, so area 9 gives 34010.
        key = ((area - 1) % 4 + 4) % 4 + (area <= 4 ? 34000 : 34010);
        row_key = key;
        level = hub->Select_Stage_Index;
    }
    ZOMBIE_Script* boss = Zombie_Register(key, row_key);
    if (!boss) return nullptr;
    const ALLDATA::ZOMBIE_DATA_CLASS& z = ALLDATA::ZOMBIE_DATA.at(row_key);
    // Type, sex and attack type are fixed for bosses and not taken from the row.
    boss->Zombie_OJ_Type = 2;
    boss->Zombie_Sex = 4;
    boss->Zombie_Atk_Type = ZOMBIE_ATK_TYPE::APPROACH;
    boss->Zombie_Level = level;
    const float L = static_cast<float>(level);
    if (raid) {
        // Raid stats are the row's values plus the raid row's additions. The level is stored on
        // the boss but does not scale them.
        boss->Zombie_NOW_HP = boss->Zombie_MAX_HP = z.HP + static_cast<float>(raid_row->Add_HP);
        boss->Zombie_Power = z.Power + static_cast<float>(raid_row->Add_Atk);
        // The raid's speed bonus is added after the scaling, unlike survival defence.
        boss->Zombie_Move_Speed = static_cast<float>(z.Speed) * 0.01f + raid_row->Add_MoveSpeed;
    } else {
        // The same growth per level as ordinary zombies: the boss of stage 20 has 2.9 times the
        // row's HP and 4.8 times its power.
        boss->Zombie_NOW_HP = boss->Zombie_MAX_HP = z.HP + z.HP * (L - 1) * 0.1f;
        boss->Zombie_Power = z.Power + z.Power * (L - 1) * 0.2f;
        boss->Zombie_Move_Speed = static_cast<float>(z.Speed) * 0.01f;
    }
    boss->Animator_Idel_Index = 1;
    boss->Animator_Move_Index = 1;
    boss->Animator_Atk_Index = 2;
    // The boss value picks its own start point and keeps the death mode speed off.
    Zombie_Start(*boss, kBossRespawn);
    return boss;
}
