// Mission set-up per mode: the screen and shadow preparation, the weapon
// models, items, weapon in hand, HP and grenade power from the gear, barrels,
// turret and drone, each mode's start, and the in-mission tutorial pages.

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/ALLDATA.h"
#include "core/CHEAT_Script.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SoundManager.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/DRONE_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"
#include "gameplay/Survival_Upgrade.h"
#include "gameplay/TURRET_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "services/FIREBASE_SDK_Script.h"

namespace {

// The weapon index an object is named by; nothing unless the whole name is a number.
void Survival_Weapon_Fields(WEAPON_Script& model, const ALLDATA::SURVIVAL_WEAPON_DATA_CLASS& row) {
    // Weapon_Models_Init calls this before Weapon_Init, so the model already carries its row's
    // values when it starts up.
    model.Weapon_Index = row.Weapon_Index;
    model.Weapon_Name = row.Weapon_Name;
    model.Weapon_Type = row.Weapon_Type;
    model.Ani_Speed_Fire = row.Fire_Speed;
    model.ATK = row.Atk;
    model.Critical = row.Critical;
    // Reserve and magazine get fixed numbers because no ammunition figure is read from the
    // survival row. The camera angles below are likewise the same for each survival weapon.
    model.Totoal_Bullet = 99;
    model.Magazine_MAX = 99;
    model.Magazine_NOW = 99;
    model.Normal_Play_Camera_FOV = 30;
    model.Normal_Weapon_Camera_FOV = 50;
    model.ZoomIn_Play_Camera_FOV = 45;
    model.ZoomIn_Weapon_Camera_FOV = 35;
    // Player_Weapon_Init reads the start distance back when the weapon is taken in hand, so it
    // must be filled in before that call.
    model.Aim_Move_Distance_Start = row.Aim_Distance_Start;
    model.Aim_Move_Distance_Plus = row.Aim_Distance_Plus;
    model.Aim_Move_Distance_Minus = row.Aim_Distance_Minus;
}

}  // namespace

// Prepares values that GamePlay_Init relies on: its touch scan compares against Screen_Width_Half,
// so this has to run first.
void GAMEPLAY_Script::GameReady_Init() {
    // The play camera's own width wins when a camera is linked; the device width is the fallback.
    // A width of 1920 puts the border between the two halves at 960.
    Screen_Width = GameCamera_Script ? GameCamera_Script->Play_Camera_Width() : engine::Device::screenWidth();
    Screen_Width_Half = Screen_Width / 2;
    // Otherwise the scene's own shadows stay until a resume sets them.
    if (Link_Script::i()->Option_Shadow == 1)
        for (const auto& ref : m_lightObj)
            if (engine::Light* light = ref.Get()) light->set_shadows(engine::LightShadows::None);
    Result_AD_View_Check = false;
}

// The order of the steps matters. The panel is looked up before anything writes to it, the models
// are registered before one is taken in hand, and the counters are cleared before the mode's start
// creates zombies. Moving the mode's start earlier would let the resets wipe out what it has just
// set.
void GAMEPLAY_Script::GamePlay_Init() {
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;

    // 1. A finger already down on the look half becomes the look finger.
    Look_Drag_Reset();
    GameCamera_Now_Rotation_X = 0;
    GameCamera_Now_Rotation_Y = 0;
    for (int n = 0; n < engine::Input::touchCount(); ++n) {
        const engine::Touch touch = engine::Input::GetTouch(n);
        // Touches that have ended or lie right of the middle are passed over; one exactly on the
        // middle still counts as a look touch. The loop stops at the first match, so a second
        // finger on the same half is ignored.
        if (touch.phase == engine::TouchPhase::Ended || touch.position.x > Screen_Width_Half) continue;
        Touch_State = true;
        Touch_fingerId = touch.fingerId;
        break;
    }

    // 2-3.
    if (GAMECAMERA_Script* camera = GameCamera_Script.Get()) camera->PostProcess_Weight(0);
    // This caches Control_Panel_Script, which the later steps fetch again and test for null, so a
    // scene without the panel still gets through the set-up.
    Control_Panel_View(true);
    Turret_OJ_Init();
    Drone_OJ_Init();

    // 4.
    Weapon_Models_Init();

    // 5. Items: at most three grenades and three shields go along.
    Item_Grenade_Count = std::min(hub->User_Item_Count[0], 3);
    // Owning 5 gives 3 to carry and owning 2 gives 2. The stored counts are not reduced here;
    // these fields are the mission's own copies.
    Item_Shield_Count = std::min(hub->User_Item_Count[1], 3);
    Item_EXP_UP_Check = false;
    // The item is spent at the start of the mission and not at its result. The other modes leave
    // the stock alone and run with the flag false.
    if ((mode == GAMEPLAY_MODE::STAGE || mode == GAMEPLAY_MODE::BOSS_RAID) && hub->User_Item_Count[3] >= 1) {
        hub->User_Item_Count[3] -= 1;
        Item_EXP_UP_Check = true;
        hub->Quest_Count_Check(QUEST_INDEX::R_110008, 1, true);
    }
    // Saving after the deduction makes the spent item permanent even if the mission is never
    // finished. It happens in every mode, whether or not an item was used.
    hub->Player_Data_Save();
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) {
        hud->Item_Count_View(Item_Grenade_Count);
        // Quick reloads are shown with the full stored count, without the limit of three that
        // grenades and shields have.
        hud->Quick_Reload_Count_View(hub->User_Item_Count[2], true);
        hud->Shield_Count_View(Item_Shield_Count);
    }

    // 6.
    switch (mode) {
        // The index must be settled before Player_Weapon_Init, which shows the model registered
        // under it, and before Survival_Upgrade_Init, which looks up the bonuses for it. Story,
        // survival, boss raid and versus missions fall to the default, the first weapon slot.
        case GAMEPLAY_MODE::TRIAL:
            Player_Gun_Index = hub->Weapon_Trial_Index;
            break;
        case GAMEPLAY_MODE::BONUS:
            Player_Gun_Index = hub->RPG_Index;
            break;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            Player_Gun_Index = hub->New_Survival_Main_Weapon_Index;
            break;
        default:
            Player_Gun_Index = hub->User_Weapon_Slot_1_Index;
            break;
    }
    Player_Weapon_Init();

    // 7.
    if (mode == GAMEPLAY_MODE::NEW_SURVIVAL) Survival_Upgrade_Init();

    // 8.
    if (mode != GAMEPLAY_MODE::BOSS_RAID && mode != GAMEPLAY_MODE::PVP) Barrel_Init();

    // 9-10.
    Player_HP = Player_HP_MAX = 100 * Gear_Effect(2) + 100;
    // With a gear growth of 5 at level 5, Gear_Effect gives 0.25, so the player starts with 125
    // HP. At level 0 or without a gear row it is the plain 100.
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Player_HP_Init(Player_HP, Player_HP_MAX);
    // Only the gear's share is cut to a whole number. An effect of 0.25 gives 37.5, cut to 37, for
    // a power of 187.
    Grenade_Power = static_cast<int>(150 * Gear_Effect(1)) + 150;
    Grenade_Ani_Check = false;
    // Ids restart at 0 before the mode's start makes its first zombies. Zombie_Register uses this
    // number as the registry key and as the object's name.
    Zombie_ID_Count = 0;
    Head_Shot_Combo_Count = 0;

    // 11.
    if (engine::GameObject* ground = engine::GameObject::Find(Mission_Names::Ground_Pos_OJ))
        Ground_YPos = ground->transform().position().y;
    else
        engine::Log::Error("GAMEPLAY_Script: no \"Ground_Pos_OJ\" in the scene; ground height 0");

    // 12.
    Make_Enemy_Start_Check = false;
    // These resets must stay above the mode's start, which sets several of the same fields again:
    // the wave start raises Make_Enemy_Start_Check, the boss starts raise Boss_Mode_Check, and the
    // bonus mode sets Bonus_Time.
    Continue_Count = 0;
    // The position in the wave's zombie list goes back to the front here, once per mission.
    // Wave_Zombie_Init does not touch it, so later waves carry on from where the last one stopped.
    m_nMakeZombieTypeIdx = 0;
    DeathMode_Count_NOW = 0;
    Berserk_Mode_Already_Count = 0;
    Result_Kill_Count = Result_Head_Shot_Count = Result_Max_Head_Shot_Count = 0;
    Result_Score = Result_Exp = Result_Reward_Coin = Result_Reward_Gold = Result_Rank = 0;
    Bonus_Time = 0;
    Bonus_Coin = 0;
    Sky_Respawn_Time = 0;
    Boss_Mode_Check = false;
    DeathMode_Count_MAX = 100;
    DeathMode_Time_NOW = 0;
    DeathMode_Time_MAX = hub->DeathMode_Use_Time;

    // 13. The tutorial mission: no waves, no boss, no music.
    if (hub->Tutorial_Check[2] == 0) {
        // Tutorial_Operation measures how long a page has been up with this timer, so it starts
        // from zero before page 3 opens.
        Tutorial_Time = 0;
        hub->Tutorial_Panel_View(3);
        // Asking for the page right after opening it tells whether the overlay really exists. If
        // so, the set-up ends here and the mode's start is left to a later call of this method.
        if (hub->Tutorial_Panel_Page()) return;
        // Without its overlay the tutorial could never end and the mission would stay
        // empty: mark the pages seen and play the stage as usual.
        engine::Log::Error("GAMEPLAY_Script: no tutorial overlay; the tutorial mission is skipped");
        std::fill(hub->Tutorial_Check.begin(), hub->Tutorial_Check.begin() + 5, 1);
        hub->Player_Data_Save();
    }

    // 14.
    CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    auto waves = [this, hub] {
        // Both limits are set first because Wave_Zombie_Init copies Wave_Zombie_MAX into its
        // remaining counts and shows Wave_MAX on the panel.
        Wave_MAX = Stage_Wave_MAX(hub->Select_Stage_Index);
        Wave_Zombie_MAX = Stage_Wave_Zombie_MAX(hub->Select_Stage_Index);
        Wave_Zombie_Init(1);
    };
    switch (mode) {
        case GAMEPLAY_MODE::STAGE:
            Game_Score = 0;
            Game_Rank = 0;
            Game_Rank_Point = 0;
            Game_Rank_Section = 100;
            // Stages 20, 40, 60 and so on are boss stages without waves; stage 41 runs waves
            // again.
            if (hub->Select_Stage_Index % 20 == 0) {
                Boss_Mode_Check = true;
                if (hud) hud->Boss_Panel_Init();
                Wave_NOW = 1;
                Make_Boss();
            } else {
                waves();
            }
            break;
        case GAMEPLAY_MODE::SURVIVAL:
            Wave_NOW = 1;
            Survival_Wave_Zombie_Init(1);
            // Wave 1 has 10 zombies. Three appear at once and are taken off the number still to
            // make, leaving 7 for the timed spawning, while the number still to kill stays at 10.
            Wave_Zombie_Remain_Make -= 3;
            for (int n = 0; n < 3; ++n) Make_Zombie();
            break;
        case GAMEPLAY_MODE::BONUS:
            // No zombies are made here; Make_Enemy_Operation fills the bonus field while the
            // mission plays.
            Bonus_Time = 60;
            Bonus_Coin = 0;
            break;
        case GAMEPLAY_MODE::TRIAL:
            // The trial plays as stage 1, and this must come before waves(), which reads the
            // index: 2 waves of 10 zombies.
            hub->Select_Stage_Index = 1;
            waves();
            break;
        case GAMEPLAY_MODE::NEW_SURVIVAL: {
            // With the fast start on and a best wave of 12, play begins at wave 12. With the
            // option off or no record yet it begins at wave 1.
            int start = hub->Survival_Fast_Start_Check && hub->New_Survival_Best_Wave >= 1
                            ? hub->New_Survival_Best_Wave
                            : 1;
            // The cheat wave replaces the computed start only when cheats are on and the number is
            // above zero, so 0 leaves the normal start in force.
            if (CHEAT_Script::Cheat_Data_Use && CHEAT_Script::Cheat_New_Survival_Start_Wave > 0)
                start = CHEAT_Script::Cheat_New_Survival_Start_Wave;
            New_Survival_Wave_Zombie_Init(start);
            break;
        }
        case GAMEPLAY_MODE::BOSS_RAID:
            Game_Score = 0;
            Boss_Mode_Check = true;
            if (hud) hud->Boss_Panel_Init();
            Wave_NOW = 1;
            Make_Boss();
            break;
        case GAMEPLAY_MODE::PVP:
            // At zero the first pair of zombies appears on the first spawn step instead of after a
            // wait.
            PVP_Make_Enemy_Time = 0;
            // A versus match has no waves, so the wave and reward displays are hidden.
            if (hud)
                for (const auto& ref : {hud->Wave_Zombie_Set_OJ, hud->Alret_UI_OJ,
                                        hud->New_Survival_Wave_UI_Set_OJ, hud->New_Survival_Reward_UI_OJ})
                    if (engine::GameObject* object = ref.Get()) object->SetActive(false);
            break;
    }

    // 15.
    GamePlay_BGM_Play(Boss_Mode_Check);
}

// One wave more for each 50 stages, because the fraction is cut off: stage 49 gives 2.98, so 2
// waves, and stage 50 gives 3.
int GAMEPLAY_Script::Stage_Wave_MAX(int stage) {
    return static_cast<int>(static_cast<float>(stage) * 0.02f + 2.0f);
}

// One zombie more for each 5 stages: stage 4 has 10, stage 5 has 11 and stage 50 has 20.
int GAMEPLAY_Script::Stage_Wave_Zombie_MAX(int stage) {
    return static_cast<int>(static_cast<float>(stage) * 0.2f + 10.0f);
}

// Models are registered once by index; a second set-up (after the tutorial)
// leaves a registered model's fields and ammunition as they are.
void GAMEPLAY_Script::Weapon_Models_Init() {
    // In survival defence the first loop takes just the grenade from Weapon_OJ and the guns come
    // from Survival_Weapon_OJ. In the other modes the second loop does not run.
    Link_Script* hub = Link_Script::i();
    const bool survival = hub->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL;
    // Registers a model under its index and reports whether it could. Both loops skip the object
    // when it lacks the component, so nothing below has to test the model again.
    auto add = [this](int index, WEAPON_Script* model) {
        if (!model) {
            engine::Log::Error("GAMEPLAY_Script: weapon object " + std::to_string(index) +
                               " has no WEAPON_Script");
            return false;
        }
        Weapon_Script[index] = engine::Ref(model);
        return true;
    };
    for (const auto& ref : Weapon_OJ) {
        engine::GameObject* object = ref.Get();
        std::optional<int> index = object ? WEAPON_Script::Index_Of(*object) : std::nullopt;
        // Objects without a usable index are skipped without a log entry, and so is an index that
        // is already registered.
        if (!index || Weapon_Script.contains(*index)) continue;
        if (survival && *index != hub->Grenade_Index) continue;
        auto row = ALLDATA::WEAPON_DATA.find(*index);
        if (row == ALLDATA::WEAPON_DATA.end()) continue;
        WEAPON_Script* model = object->GetComponent<WEAPON_Script>();
        if (!add(*index, model)) continue;
        // The row's values go in first, so the level and the ammunition written afterwards
        // override them; Weapon_Init comes last and sees the final fields.
        model->Weapon_Data_Init(row->second);
        const bool thrown = *index == hub->Grenade_Index;
        // Grenade and launcher have no inventory level here. A gun without an inventory card
        // counts as level 0.
        if (!survival && !thrown && *index != hub->RPG_Index) {
            auto card = INVENTORY_Script::W.find(*index);
            model->Level = card != INVENTORY_Script::W.end() ? card->second.Level : 0;
        }
        // The reserve depends on the mode: the launcher has a fixed 99, survival gives the full
        // amount of the table row, and the other modes use what the player's card holds, or 0
        // without a card.
        if (!survival && !thrown) {
            if (*index == hub->RPG_Index)
                model->Totoal_Bullet = 99;
            else if (hub->GamePlay_Mode == GAMEPLAY_MODE::SURVIVAL)
                model->Totoal_Bullet = row->second.Totoal_Bullet;
            else {
                auto card = INVENTORY_Script::W.find(*index);
                model->Totoal_Bullet = card != INVENTORY_Script::W.end() ? card->second.Totoal_Bullet : 0;
            }
        }
        model->Weapon_Init();
    }
    if (!survival) return;
    for (const auto& ref : Survival_Weapon_OJ) {
        engine::GameObject* object = ref.Get();
        std::optional<int> index = object ? WEAPON_Script::Index_Of(*object) : std::nullopt;
        // The grenade was registered by the first loop, so a survival object with the same index
        // would not replace it.
        if (!index || Weapon_Script.contains(*index)) continue;
        auto row = ALLDATA::SURVIVAL_WEAPON_DATA.find(*index);
        if (row == ALLDATA::SURVIVAL_WEAPON_DATA.end()) continue;
        WEAPON_Script* model = object->GetComponent<WEAPON_Script>();
        if (!add(*index, model)) continue;
        Survival_Weapon_Fields(*model, row->second);
        model->Weapon_Init();
    }
}

void GAMEPLAY_Script::Survival_Upgrade_Init() {
    // The bonuses belong to the weapon in hand, so Player_Gun_Index must already be chosen. Attack
    // and critical are kept in fields here, and only the fire speed is written to the model.
    const Survival_Upgrade add = Survival_Upgrade::Of(Player_Gun_Index);
    Survival_Add_Atk = add.Add_Atk;
    Survival_Add_Fire_Speed = add.Add_Fire_Speed;
    Survival_Add_Critical = add.Add_Critical;
    // Added on top of the speed copied from the weapon's row, so the model must be registered
    // first. With no weapon in hand, just the fields are set.
    if (WEAPON_Script* model = Weapon_In_Hand()) model->Ani_Speed_Fire += Survival_Add_Fire_Speed;
}

// One barrel in five missions, among the first four of the scene.
void GAMEPLAY_Script::Barrel_Init() {
    // An empty list has to leave here, since the index worked out below would become -1.
    if (Barrel_OJ.empty()) return;
    // Hiding them all first means at most one barrel stands in the mission, whatever the scene had
    // switched on.
    for (const auto& ref : Barrel_OJ)
        if (engine::GameObject* barrel = ref.Get()) barrel->SetActive(false);
    // The upper bound is not drawn, so the values are 0 to 99 and 20 of them, 0 to 19, go on to
    // show a barrel.
    if (engine::Random::Range(0, 100) > 19) return;
    const int drawn = engine::Random::Range(0, 4);
    // A scene with fewer than four barrels uses its last one for the higher draws. With two
    // barrels, a draw of 0 shows the first and 1, 2 or 3 show the second.
    const int shown = std::min<int>(drawn, static_cast<int>(Barrel_OJ.size()) - 1);
    if (engine::GameObject* barrel = Barrel_OJ[shown].Get()) barrel->SetActive(true);
}

// Turns a gear's level into a fraction that callers multiply with a base value. Slots count from 0
// but the rows from 1, so slot 2 reads row 3. A bad slot or a missing row gives 0, which leaves
// the caller's base unchanged.
float GAMEPLAY_Script::Gear_Effect(int slot) const {
    if (slot < 0 || slot >= 5) return 0;
    auto row = ALLDATA::GEAR_DATA.find(slot + 1);
    if (row == ALLDATA::GEAR_DATA.end()) return 0;
    return row->second.Gear_Grow * static_cast<float>(Link_Script::i()->User_Gear_Level[slot]) * 0.01f;
}

// The panel is looked up when the reference is empty and kept for later calls. It is initialised
// again on each call, also when it is being hidden.
void GAMEPLAY_Script::Control_Panel_View(bool View_Check) {
    if (!Control_Panel_Script)
        Control_Panel_Script = Partner_Link::Component<CONTROL_Panel_Script>(
            Mission_Names::Control_Panel, "GAMEPLAY_Script", "CONTROL_Panel_Script");
    CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    if (!hud) return;
    hud->Panel_View(View_Check);
    hud->Panel_Init();
}

// Brings the models, the panel and the aiming state in line with Player_Gun_Index. Models and
// panel must be set up before it, but it copes with either one missing.
void GAMEPLAY_Script::Player_Weapon_Init() {
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    // Going through the whole registry hides the previous weapon as well as showing the new one.
    for (const auto& [index, ref] : Weapon_Script)
        if (WEAPON_Script* model = ref.Get()) model->Weapon_View(index == Player_Gun_Index);
    CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    WEAPON_Script* model = Weapon_In_Hand();
    if (hud) {
        // The display is touched only in survival, where weapon 10000 switches it on and any other
        // weapon switches it off.
        if (mode == GAMEPLAY_MODE::SURVIVAL) hud->Infinite_Bullet_View(Player_Gun_Index == 10000);
        if (model) hud->Weapon_Name_Init(model->Weapon_Name);
        // Survival defence guns have their own table, so the bullet type is looked up by mode; a
        // missing row leaves the panel's bullet type as it was.
        if (mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
            auto row = ALLDATA::SURVIVAL_WEAPON_DATA.find(Player_Gun_Index);
            if (row != ALLDATA::SURVIVAL_WEAPON_DATA.end())
                hud->Weapon_BulletType_Init(row->second.Bullet_Type);
        } else {
            auto row = ALLDATA::WEAPON_DATA.find(Player_Gun_Index);
            if (row != ALLDATA::WEAPON_DATA.end()) hud->Weapon_BulletType_Init(row->second.BulletType);
        }
        hud->Aim_OJ_Active(true);
    }
    // Shooting starts from rest with the new weapon, so a button held during the change does not
    // carry over.
    Shooting_State = SHOOTING_STATE::IDLE;
    Shot_Button_Down_Check = false;
    Shot_Hit_Target_Pos = engine::Vector3{};
    // With no model in hand the aim distance is 0 and the muzzle reference is empty, so nothing of
    // the previous weapon remains.
    Aim_Move_Distance = model ? model->Aim_Move_Distance_Start : 0;
    Shot_Hit_Start_Transform = model ? model->Shot_Start_Transform : engine::Ref<engine::GameObject>{};
    if (mode != GAMEPLAY_MODE::NEW_SURVIVAL && hud) {
        auto row = ALLDATA::WEAPON_DATA.find(Player_Gun_Index);
        // A weapon without a row costs 0, so the button is enabled for a player with no coins.
        const int price = row != ALLDATA::WEAPON_DATA.end() ? row->second.Bullet_Coin : 0;
        hud->Bullet_Buy_Button_Init(hub->User_Coin >= price);
    }
}

// All turrets are switched off before the chosen one is looked for, so a mission without a sub
// weapon shows none.
void GAMEPLAY_Script::Turret_OJ_Init() {
    Link_Script* hub = Link_Script::i();
    if (hub->GamePlay_Mode != GAMEPLAY_MODE::NEW_SURVIVAL) return;
    for (const auto& ref : Turret_OJ)
        if (engine::GameObject* turret = ref.Get()) turret->SetActive(false);
    if (hub->New_Survival_Sub_Weapon_Index == 0) return;
    Turret_Script.clear();
    for (const auto& ref : Turret_OJ) {
        engine::GameObject* object = ref.Get();
        TURRET_Script* turret = object ? object->GetComponent<TURRET_Script>() : nullptr;
        if (!turret) continue;
        // Each turret with the component is listed, including those that stay switched off; only
        // one whose index matches the chosen sub weapon is initialised and shown.
        Turret_Script.emplace_back(turret);
        if (turret->Turret_Index != hub->New_Survival_Sub_Weapon_Index) continue;
        // The turret gets the address of the zombie registry, not a copy. It is initialised before
        // its object is switched on.
        turret->Turret_Init(engine::Ref(this), &Zombie_Script);
        object->SetActive(true);
    }
}

// Every raid flies drone 1000, whichever drone the player picked.
void GAMEPLAY_Script::Drone_OJ_Init() {
    // The movement points are hidden in every mode, before the raid check.
    for (const auto& ref : Drone_Move_Point)
        if (engine::GameObject* point = ref.Get()) point->SetActive(false);
    if (Link_Script::i()->GamePlay_Mode != GAMEPLAY_MODE::BOSS_RAID) return;
    const std::string name = std::string(Mission_Names::Drone_) + std::to_string(Mission_Names::Drone_Number);
    engine::GameObject* drone =
        engine::Templates::Instantiate(std::string(Mission_Names::Boss_Raid_Prefab) + name);
    if (!drone) {
        engine::Log::Error("GAMEPLAY_Script: no drone template \"" + name + "\"");
        return;
    }
    drone->set_name(name);
    // The list is emptied first, so after a repeated set-up it holds just the new drone.
    Drone_Script.clear();
    if (DRONE_Script* script = drone->GetComponent<DRONE_Script>()) {
        Drone_Script.emplace_back(script);
        script->Drone_Init(engine::Ref(this), &Zombie_Script, Drone_Move_Point);
    }
}

void GAMEPLAY_Script::GamePlay_BGM_Play(bool boss) {
    SoundManager* sound = SoundManager::i();
    sound->Sound_Loop_Play(sound->Audio_Source_Loop, boss ? 78 : 77);
}

// The page on screen is the overlay's own; the overlay is the hub's, so the pages
// are timed only while it exists.
void GAMEPLAY_Script::Tutorial_Operation() {
    Link_Script* hub = Link_Script::i();
    // The three pages 3, 4 and 5 follow each other after two seconds each. On any other page, or
    // with no overlay, the timer stands still.
    const std::optional<int> shown = hub->Tutorial_Panel_Page();
    if (!shown || *shown < 3 || *shown > 5) return;
    const int page = *shown;
    Tutorial_Time += engine::Time::deltaTime();
    if (Tutorial_Time < 2) return;
    // The timer restarts from zero, so time beyond the two seconds is not credited to the next
    // page.
    Tutorial_Time = 0;
    switch (page) {
        case 3:
            hub->Tutorial_Panel_View(4);
            break;
        case 4:
            // A press made on page 4 is dropped before page 5 opens.
            Shot_Button_Down_Check = false;
            hub->Tutorial_Panel_View(5);
            break;
        default:
            // Ammunition and game state are put right first, then the pages are recorded as seen,
            // and the overlay closes last.
            Tutorial_InGame_End_Init();
            hub->Tutorial_Check_Save(0);
            hub->Tutorial_Panel_View_OFF();
            break;
    }
}

// Gives back the ammunition fired in the tutorial and returns the game to its ready state, so the
// set-up can run again for the real mission.
void GAMEPLAY_Script::Tutorial_InGame_End_Init() {
    Link_Script* hub = Link_Script::i();
    if (WEAPON_Script* model = Weapon_In_Hand()) {
        // The magazine's share is taken out of the row's total because the magazine is filled
        // separately. A total of 120 with a magazine of 30 leaves 90 in reserve and 30 loaded.
        auto row = ALLDATA::WEAPON_DATA.find(Player_Gun_Index);
        if (row != ALLDATA::WEAPON_DATA.end())
            model->Totoal_Bullet = row->second.Totoal_Bullet - model->Magazine_MAX;
        model->Magazine_NOW = model->Magazine_MAX;
    }
    // Saved after the ammunition is restored. The next Weapon_Models_Init leaves a registered
    // model alone, so the refilled values stay.
    hub->Player_Data_Save();
    GamePlay_State = GAMEPLAY_STATE::GAME_READY;
    FIREBASE_SDK_Script::i()->Firebase_LogEvent(Mission_Names::Tutorial_InGame_End_Event);
}
