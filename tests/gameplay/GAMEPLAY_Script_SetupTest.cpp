// Mission set-up per mode: items, the weapon in hand, HP and grenade power
// from the gear, waves by stage, boss stages, the trial, the fast start, the
// barrel draw and the weapon models.

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "engine/resource/Templates.h"
#include "frontend/TUTORIAL_UI_Script.h"
#include "gameplay/DRONE_Script.h"
#include "gameplay/TURRET_Script.h"

namespace {

using missiontest::Mission;
using S = GAMEPLAY_STATE;
using M = GAMEPLAY_MODE;

// Plays a real mission for nearly each case and reads back what its start left in the driver, the
// hub, the HUD and the saved data. The order is the same almost throughout: construct the mission
// with its mode, set the hub fields, cards or queued draws, then start it, because the set-up
// reads those inputs while it runs. Tests that must add scene objects or queue draws call
// Build_Scene and step three frames themselves instead of using Start_Play. The tutorial tests
// step on through a second set-up, and the scene-field test builds a driver from JSON without
// playing it.
TEST(MissionSetup, ItemsCarriedAndTheDoubleExperienceItemByMode) {
    struct Case {
        M mode;
        int grenades, shields, quick, double_exp;
        int carried_grenades, carried_shields;
        bool exp_up;
        int double_exp_after;
    };
    // Grenades and shields are carried up to 3 of each, so 5 grenades become 3 and 7 shields
    // become 3, while 2 stay 2. The double-experience item is used only in the stage and raid
    // cases that own one: 2 become 1 and 1 becomes 0. With none owned the count stays at 0 rather
    // than going negative, and the survival, trial and match cases keep theirs.
    const Case cases[] = {
        {M::STAGE, 5, 1, 2, 2, 3, 1, true, 1},  {M::BOSS_RAID, 0, 7, 0, 1, 0, 3, true, 0},
        {M::STAGE, 3, 3, 0, 0, 3, 3, false, 0}, {M::SURVIVAL, 2, 0, 0, 4, 2, 0, false, 4},
        {M::TRIAL, 9, 9, 0, 1, 3, 3, false, 1}, {M::PVP, 1, 1, 0, 1, 1, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Mission m(c.mode);
        // The slots are fixed by position: 0 grenades, 1 shields, 2 quick reloads, 3 double
        // experience. They must be filled before Start_Play, which copies them to the driver and
        // the HUD.
        m.hub->User_Item_Count = {c.grenades, c.shields, c.quick, c.double_exp};
        // The quest's count is compared as a difference, since it need not start at 0. The entry
        // may also be absent, and at() would throw on a missing key, so both reads are guarded by
        // contains().
        const int quest_before =
            m.hub->Quest_Repeat_Class.contains(110008) ? m.hub->Quest_Repeat_Class.at(110008).Count : 0;
        m.Start_Play();
        EXPECT_EQ(m.driver->Item_Grenade_Count, c.carried_grenades);
        EXPECT_EQ(m.driver->Item_Shield_Count, c.carried_shields);
        EXPECT_EQ(m.driver->Item_EXP_UP_Check, c.exp_up);
        EXPECT_EQ(m.hub->User_Item_Count[3], c.double_exp_after);
        EXPECT_EQ(m.hub->User_Item_Count[0], c.grenades) << "grenades are only counted here";
        EXPECT_EQ(m.hud->Grenade_Count, c.carried_grenades);
        EXPECT_EQ(m.hud->Shield_Count, c.carried_shields);
        EXPECT_EQ(m.hud->Quick_Reload_Count, c.quick);
        // The item used is saved at once.
        EXPECT_EQ(std::get<int32_t>(m.phone.Saved().at("User_Item_Count3")), c.double_exp_after);
        // Using the item also moves this quest on by one; a mission that uses none must leave the
        // count as it was.
        if (m.hub->Quest_Repeat_Class.contains(110008)) {
            EXPECT_EQ(m.hub->Quest_Repeat_Class.at(110008).Count - quest_before, c.exp_up ? 1 : 0);
        }
    }
}

TEST(MissionSetup, WeaponInHandByMode) {
    const std::pair<M, int> cases[] = {{M::STAGE, 13000},      {M::SURVIVAL, 13000}, {M::BOSS_RAID, 13000},
                                       {M::PVP, 13000},        {M::TRIAL, 14000},    {M::BONUS, 19001},
                                       {M::NEW_SURVIVAL, 1000}};
    for (auto [mode, weapon] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        Mission m(mode);
        m.Start_Play();
        EXPECT_EQ(m.driver->Player_Gun_Index, weapon);
        ASSERT_NE(m.driver->Weapon_In_Hand(), nullptr);
        // Several models are built for a mission but only the one in hand may be active, so the
        // loop checks the others are hidden as well as that the right one is shown.
        for (const auto& [index, model] : m.driver->Weapon_Script)
            EXPECT_EQ(model->gameObject().activeSelf(), index == weapon) << index;
        EXPECT_TRUE(m.hud->Aim_Shown);
    }
}

TEST(MissionSetup, WeaponModelsFromTheTablesAndCards) {
    Mission m(M::STAGE);
    // The card must be changed before the start, because the models take their level and
    // ammunition from it then. Only the sum is checked below: with a full magazine of 30, the
    // card's 95 would be split into 65 and 30.
    INVENTORY_Script::W[13000].Totoal_Bullet = 95;
    INVENTORY_Script::W[13000].Level = 4;
    m.Start_Play();
    // "Scope" is named by no index and stays out; survival models are not built here.
    EXPECT_EQ(m.driver->Weapon_Script.size(), 5u);
    WEAPON_Script* rifle = m.driver->Weapon_Script.at(13000).Get();
    EXPECT_EQ(rifle->Level, 4);
    EXPECT_EQ(rifle->Magazine_MAX, 30);
    // The card's ammunition, part of it moved into the magazine.
    EXPECT_EQ(rifle->Totoal_Bullet + rifle->Magazine_NOW, 95);
    EXPECT_EQ(rifle->Normal_Play_Camera_FOV, 60);
    // The launcher goes through the same move from reserve to magazine, so its 99 rounds are also
    // checked as a sum.
    WEAPON_Script* launcher = m.driver->Weapon_Script.at(19001).Get();
    EXPECT_EQ(launcher->Totoal_Bullet + launcher->Magazine_NOW, 99);
    EXPECT_EQ(m.driver->Weapon_Script.at(19001)->Level, 0);
    EXPECT_EQ(m.driver->Aim_Move_Distance, rifle->Aim_Move_Distance_Start);

    Mission s(M::NEW_SURVIVAL);
    s.Start_Play();
    // Comparing a vector checks the order as well as the set: the registry is expected to be
    // walked by ascending index, with no stage weapon among the survival ones.
    std::vector<int> built;
    for (const auto& [index, model] : s.driver->Weapon_Script) built.push_back(index);
    EXPECT_EQ(built, (std::vector<int>{1000, 1003, 19000}));
    WEAPON_Script* survival = s.driver->Weapon_Script.at(1000).Get();
    // Unlike a stage model, the survival weapon holds 99 in the reserve and 99 in the magazine:
    // filling the magazine takes nothing from the reserve.
    EXPECT_EQ(survival->Totoal_Bullet, 99);
    EXPECT_EQ(survival->Magazine_NOW, 99);
    EXPECT_EQ(survival->Normal_Play_Camera_FOV, 30);
    EXPECT_EQ(survival->ZoomIn_Weapon_Camera_FOV, 35);
}

// HP starts from 100 and grenade power from 150, each multiplied by 1 + 0.05 per level. Grenade
// power is a whole number and drops its fraction: level 3 gives 150 * 1.15 = 172.5, kept as 172,
// and level 1 gives 157.5, kept as 157. Level 200 shows that growth is not capped there: 100 * 11
// = 1100.
TEST(MissionSetup, HpAndGrenadePowerFromTheGear) {
    // Every gear row grows 5 per level: level 3 gives 0.15.
    const struct {
        int hp_level, grenade_level;
        float hp;
        int grenade;
    } cases[] = {{0, 0, 100, 150}, {3, 3, 115, 172}, {10, 1, 150, 157}, {200, 200, 1100, 1650}};
    for (const auto& c : cases) {
        Mission m(M::STAGE);
        // Grenade gear sits in slot 1 and HP gear in slot 2, the reverse of the case's field
        // order. The case with levels 10 and 1 would fail if the two were swapped.
        m.hub->User_Gear_Level = {0, c.grenade_level, c.hp_level, 0, 0};
        m.Start_Play();
        EXPECT_FLOAT_EQ(m.driver->Player_HP, c.hp);
        EXPECT_FLOAT_EQ(m.driver->Player_HP_MAX, c.hp);
        EXPECT_EQ(m.driver->Grenade_Power, c.grenade);
        EXPECT_FLOAT_EQ(m.hud->Player_HP_Max, c.hp);
    }
}

// The table fits 2 + stage / 50 waves and 10 + stage / 5 zombies, both rounded down: stage 49
// gives 2 and 19, stage 50 gives 3 and 20. Exact multiples such as 50, 100 and 150 matter most,
// since a product landing just under the whole number would lose a wave.
TEST(MissionSetup, WavesByStageInSinglePrecision) {
    const struct {
        int stage, waves, zombies;
    } cases[] = {{1, 2, 10}, {49, 2, 19}, {50, 3, 20}, {100, 4, 30}, {150, 5, 40}, {1000, 22, 210}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(GAMEPLAY_Script::Stage_Wave_MAX(c.stage), c.waves);
        EXPECT_EQ(GAMEPLAY_Script::Stage_Wave_Zombie_MAX(c.stage), c.zombies);
    }
    // The second half checks that the set-up uses both formulas and passes the wave count to the
    // HUD. Stage 50 is chosen because it is not a multiple of 20 and so still has waves.
    Mission m(M::STAGE);
    m.hub->Select_Stage_Index = 50;
    m.Start_Play();
    EXPECT_EQ(m.driver->Wave_MAX, 3);
    EXPECT_EQ(m.driver->Wave_Zombie_MAX, 20);
    EXPECT_EQ(m.driver->Wave_NOW, 1);
    EXPECT_FALSE(m.driver->Boss_Mode_Check);
    EXPECT_EQ(m.hud->Wave_Max, 3);
}

TEST(MissionSetup, EveryTwentiethStageIsABossStageWithoutWaves) {
    const struct {
        int stage, area, boss;
    } cases[] = {{20, 1, 34000}, {40, 2, 34001}, {80, 4, 34003}, {100, 5, 34010}, {180, 9, 34010}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        Mission m(M::STAGE);
        m.hub->Select_Stage_Index = c.stage;
        // The boss follows the area, not the stage: areas 1, 2 and 4 give 34000 plus the area less
        // one, while 5 and 9 both give 34010. The test must set the area itself to match the
        // stage, here stage / 20.
        m.hub->Select_Area_Index = c.area;
        m.Start_Play();
        EXPECT_TRUE(m.driver->Boss_Mode_Check);
        EXPECT_TRUE(m.hud->Boss_Gauge_Shown);
        ASSERT_EQ(m.driver->Zombie_Script.size(), 1u);
        EXPECT_EQ(m.Zombie(0)->Zombie_Index, c.boss);
        EXPECT_EQ(m.driver->Wave_MAX, 0);
        // A second is 64 frames, so this waits five seconds, long enough for an ordinary stage to
        // have made its burst and begun its single spawns.
        m.Step(64 * 5);
        EXPECT_EQ(m.driver->Zombie_Script.size(), 1u) << "a boss stage spawns nothing itself";
    }
}

TEST(MissionSetup, TrialAlwaysPlaysStageOnesWaves) {
    Mission m(M::TRIAL);
    // Stage 77 would give 3 waves of 25. The trial writes 1 back into the hub's own selection, and
    // the 2 waves of 10 follow from that.
    m.hub->Select_Stage_Index = 77;
    m.Start_Play();
    EXPECT_EQ(m.hub->Select_Stage_Index, 1);
    EXPECT_EQ(m.driver->Wave_MAX, 2);
    EXPECT_EQ(m.driver->Wave_Zombie_MAX, 10);
    EXPECT_EQ(m.driver->Weapon_In_Hand()->Magazine_NOW, m.driver->Weapon_In_Hand()->Magazine_MAX);
}

TEST(MissionSetup, SurvivalDefenceStartWave) {
    const struct {
        bool fast;
        int best, start;
    } cases[] = {{false, 7, 1}, {true, 7, 7}, {true, 0, 1}};
    // The best wave is used only when the fast start is on, and never below 1: a best of 7 starts
    // at 7, but a best of 0 still starts at 1. The wave size is 12 at both starts.
    for (const auto& c : cases) {
        Mission m(M::NEW_SURVIVAL);
        m.hub->Survival_Fast_Start_Check = c.fast;
        m.hub->New_Survival_Best_Wave = c.best;
        m.Start_Play();
        EXPECT_EQ(m.driver->Wave_NOW, c.start);
        EXPECT_EQ(m.driver->Survival_Wave_Value, c.start);
        EXPECT_EQ(m.driver->Wave_Zombie_MAX, 12);
    }
}

// A first draw below 20 places a barrel, so 19 and 20 test the two sides of the edge. In the shown
// column, -1 means all four are hidden and -2 means the mode never touches them, leaving them
// active as the scene built them.
TEST(MissionSetup, OneBarrelInFiveMissionsAndNoneInRaidsOrMatches) {
    const struct {
        M mode;
        int chance, position, shown;
    } cases[] = {{M::STAGE, 19, 2, 2},   {M::STAGE, 0, 3, 3},      {M::STAGE, 20, 0, -1},
                 {M::SURVIVAL, 5, 1, 1}, {M::BOSS_RAID, 0, 0, -2}, {M::PVP, 0, 0, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Mission m(c.mode);
        m.Build_Scene();
        // The chance is drawn first and the position only if it succeeds. The position is
        // therefore queued only for a hit; left in the queue after a miss, it could be taken by
        // some later draw. Raids and matches queue nothing.
        if (c.shown != -2) {
            m.phone.random().QueueInt(c.chance);
            if (c.shown >= 0) m.phone.random().QueueInt(c.position);
        }
        m.Step(3);
        for (int n = 0; n < 4; ++n) {
            const bool expected = c.shown == -2 ? true : n == c.shown;  // untouched in raids and matches
            EXPECT_EQ(m.driver->Barrel_OJ[n]->activeSelf(), expected) << n;
        }
    }
}

TEST(MissionSetup, BossRaidAlwaysFliesDroneOneThousand) {
    Mission m(M::BOSS_RAID);
    // The hub asks for another drone on purpose, to show that the choice has no effect in a raid.
    m.hub->BossRaid_Drone_Index = 1003;
    m.Build_Scene();
    // The points must be in the driver's list before the first step, because the start hands them
    // to the drone and then switches their objects off.
    for (int n = 0; n < 2; ++n)
        m.driver->Drone_Move_Point.emplace_back(engine::GameObject::Create("P" + std::to_string(n)));
    m.Step(3);
    engine::GameObject* drone = engine::GameObject::Find("Drone_1000");
    ASSERT_NE(drone, nullptr);
    DRONE_Script* script = drone->GetComponent<DRONE_Script>();
    ASSERT_EQ(m.driver->Drone_Script.size(), 1u);
    EXPECT_EQ(m.driver->Drone_Script[0].Get(), script);
    EXPECT_EQ(script->GamePlay_Script.Get(), m.driver);
    // The drone holds a pointer to the driver's own registry rather than a copy, so it sees
    // zombies come and go without being told, and the registry must outlive its use.
    EXPECT_EQ(script->Zombie_Script, &m.driver->Zombie_Script);
    EXPECT_EQ(script->Drone_Move_Point.size(), 2u);
    EXPECT_FALSE(m.driver->Drone_Move_Point[0]->activeSelf());
}

// The tutorial mission has no waves; its three pages are the hub's overlay,
// two seconds each; after them the overlay is gone, the set-up runs again, and
// the model in hand keeps its refilled ammunition.
TEST(MissionSetup, TutorialMissionRunsTheSetUpTwice) {
    Mission m(M::STAGE);
    m.hub->Tutorial_Check[2] = 0;
    m.Start_Play();
    // The hub's reference is read afresh on each call because the overlay is destroyed after its
    // last page; a pointer kept from the start would dangle. -1 stands for no overlay.
    auto page = [&] {
        const TUTORIAL_UI_Script* overlay = m.hub->Tutorial_UI_Script.Get();
        return overlay ? overlay->Tutorial_Index : -1;
    };
    ASSERT_NE(m.hub->Tutorial_UI_Script.Get(), nullptr);
    EXPECT_EQ(m.Panel<TUTORIAL_UI_Script>("Tutorial_UI_Panel"), m.hub->Tutorial_UI_Script.Get());
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(m.driver->Wave_MAX, 0);
    m.Step(64 * 2);
    EXPECT_EQ(page(), 4);
    // The button is held down during the second page so that the turn to the last page has
    // something to release.
    m.driver->Shot_Button_Down_Check = true;
    m.Step(64 * 2);
    EXPECT_EQ(page(), 5);
    EXPECT_FALSE(m.driver->Shot_Button_Down_Check) << "the fire control is released with the last page";
    EXPECT_TRUE(m.driver->Zombie_Script.empty());
    m.Step(64 * 2);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_READY);
    EXPECT_EQ(m.hub->Tutorial_Check[2], 1);
    EXPECT_EQ(m.hub->Tutorial_UI_Script.Get(), nullptr);
    WEAPON_Script* rifle = m.driver->Weapon_In_Hand();
    // The card's 240 rounds less one magazine of 30. The same figure is checked again after the
    // second set-up, which would otherwise take another 30 or restore the full 240.
    EXPECT_EQ(rifle->Totoal_Bullet, 240 - 30);
    EXPECT_EQ(rifle->Magazine_NOW, 30);
    m.Step();
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    EXPECT_EQ(m.driver->Wave_MAX, 2);
    EXPECT_EQ(rifle->Totoal_Bullet, 240 - 30) << "a registered model keeps its ammunition";
}

}  // namespace

namespace {

// An overlay that cannot be placed would leave the tutorial mission empty for
// ever: the pages are marked seen and the stage is played as usual.
TEST(MissionSetup, WithoutItsOverlayTheTutorialMissionIsSkipped) {
    Mission m(M::STAGE);
    m.templates.Write("0_MainMenu_Prefab/Tutorial_UI_Panel.json", R"({"name": "Tutorial_UI_Panel"})");
    // Templates are cached once read, so the cache is emptied after the file is overwritten;
    // otherwise the usual panel could still be placed. The new panel has a name but no tutorial
    // component.
    engine::Templates::ClearCache();
    m.hub->Tutorial_Check[2] = 0;
    m.Start_Play();
    EXPECT_EQ(m.hub->Tutorial_UI_Script.Get(), nullptr);
    EXPECT_EQ(m.hub->Tutorial_Check[2], 1);
    EXPECT_EQ(m.driver->Wave_MAX, 2);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
}

// The set-up runs twice in a tutorial mission, and so does its use of the
// double-experience item.
TEST(MissionSetup, TutorialMissionUsesTheDoubleExperienceItemOnEachSetUp) {
    Mission m(M::STAGE);
    m.hub->Tutorial_Check[2] = 0;
    m.hub->User_Item_Count[3] = 2;
    m.Start_Play();
    EXPECT_EQ(m.hub->User_Item_Count[3], 1);
    // Three pages of two seconds, plus the one frame in which the second set-up runs and play
    // begins.
    m.Step(64 * 6 + 1);
    EXPECT_EQ(m.driver->GamePlay_State, S::GAME_PLAY);
    EXPECT_EQ(m.hub->User_Item_Count[3], 0);
}

// The driver's scene fields as a scene file sets them: references are paths
// from the driver's own object.
TEST(MissionSetup, SceneFieldsLoadUnderTheRegisteredTypeName) {
    Mission m(M::STAGE);
    const auto node = nlohmann::json::parse(R"({
        "name": "GamePlay_Script_OJ",
        "components": [{"type": "GAMEPLAY_Script",
            "Turret_OJ": [{"ref": "Turrets/T0"}], "Survival_Respawn_Point_OJ": [{"ref": "Points/S0"}],
            "Drone_Move_Point": [{"ref": "Points/D0"}, {"ref": "Points/D1"}], "Barrel_OJ": [{"ref": "Barrels/B0"}],
            "m_lightObj": [{"ref": "Sun"}], "Limit_Angle_X": 5, "Limit_Angle_Y": 3, "PVP_Zombie_Level": 2}],
        "children": [
            {"name": "Turrets", "children": [{"name": "T0", "components": [{"type": "TURRET_Script", "Turret_Index": 2000}]}]},
            {"name": "Points", "children": [{"name": "S0"}, {"name": "D0"}, {"name": "D1"}]},
            {"name": "Barrels", "children": [{"name": "B0"}]},
            {"name": "Sun", "components": [{"type": "Light", "shadows": 1}]}]})");
    int errors = 0;
    engine::GameObject* object = engine::Templates::Build(node, "test scene", nullptr, &errors);
    EXPECT_EQ(errors, 0);
    GAMEPLAY_Script* driver = object->GetComponent<GAMEPLAY_Script>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->TypeName(), "GAMEPLAY_Script");
    EXPECT_EQ(driver->Turret_OJ.size(), 1u);
    EXPECT_EQ(driver->Turret_OJ[0]->GetComponent<TURRET_Script>()->Turret_Index, 2000);
    EXPECT_EQ(driver->Survival_Respawn_Point_OJ[0]->name(), "S0");
    EXPECT_EQ(driver->Drone_Move_Point.size(), 2u);
    EXPECT_EQ(driver->Barrel_OJ[0]->name(), "B0");
    ASSERT_EQ(driver->m_lightObj.size(), 1u);
    // The scene file stores the shadow mode as a number, and 1 must arrive as Hard. The reference
    // names an object, yet the field holds its Light component.
    EXPECT_EQ(driver->m_lightObj[0]->shadows(), engine::LightShadows::Hard);
    EXPECT_EQ(driver->Limit_Angle_X, 5);
    EXPECT_EQ(driver->Limit_Angle_Y, 3);
    EXPECT_EQ(driver->PVP_Zombie_Level, 2);
}

}  // namespace
