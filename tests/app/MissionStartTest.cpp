#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "InProcessGame.h"
#include "app/ContentLocation.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "core/ALLDATA.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/resource/TextAssets.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/DRONE_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/TURRET_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "gameplay/ZOMBIE_Script.h"
#include "support/QuietLog.h"
#include "support/StaticTablesScope.h"

namespace fs = std::filesystem;

namespace {

// The built game booted with the player's data loaded.
class MissionStart : public apptest::InProcessGame {
  protected:
    MissionStart() { Boot(true); }

    ScriptRunner::Outcome Run(const std::string& script, std::string& message) {
        return Run_Script(script, message);
    }

    Link_Script& Hub() { return *Link_Script::i(); }
    std::string Scene() const { return engine::SceneManager::Current().activeSceneName(); }
};

// The story map of a stage, straight from the stage-respawn table's source.
std::string MapOfStage(int stage) {
    std::ifstream in(fs::path(GRIMHOLD_ASSETS_DIR) / "tables" / "stage_respawn.json");
    const nlohmann::json rows = nlohmann::json::parse(in);
    return "1_" + std::to_string(rows.at((stage - 1) % 160).at(1).get<int>());
}

}  // namespace

// Each mode sets what the main menu would set and ends in the mode's scene; the
// end path always starts from the main menu's.
TEST_F(MissionStart, StartSetsTheHubsSelectionAndMovesToTheModesScene) {
    struct Case {
        const char* line;
        GAMEPLAY_MODE mode;
        std::string scene;
        int stage, area, raid, trialWeapon;  // -1: left as it was
    } cases[] = {
        {"start STAGE 1", GAMEPLAY_MODE::STAGE, "1_1", 1, 1, -1, -1},
        {"start STAGE 20", GAMEPLAY_MODE::STAGE, "1_20", 20, 1, -1, -1},
        {"start STAGE 21", GAMEPLAY_MODE::STAGE, MapOfStage(21), 21, 2, -1, -1},
        {"start STAGE 161", GAMEPLAY_MODE::STAGE, MapOfStage(1), 161, 9, -1, -1},  // rows wrap at 160
        {"start STAGE 340", GAMEPLAY_MODE::STAGE, MapOfStage(20), 340, 17, -1, -1},
        {"start SURVIVAL", GAMEPLAY_MODE::SURVIVAL, "Survival", -1, -1, -1, -1},
        {"start BONUS", GAMEPLAY_MODE::BONUS, "BONUS", -1, -1, -1, -1},
        {"start TRIAL 13000", GAMEPLAY_MODE::TRIAL, "Trial", -1, -1, -1, 13000},
        {"start NEW_SURVIVAL", GAMEPLAY_MODE::NEW_SURVIVAL, "New_Survival", -1, -1, -1, -1},
        {"start BOSS_RAID 4", GAMEPLAY_MODE::BOSS_RAID, "1_80", -1, -1, 4, -1},
        {"start BOSS_RAID 9", GAMEPLAY_MODE::BOSS_RAID, "1_20", -1, -1, 9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Link_Script& hub = Hub();
        hub.Select_Stage_Index = hub.Select_Area_Index = hub.BossRaid_Select_Stage = hub.Weapon_Trial_Index =
            -1;
        hub.GamePlay_End_Path = GAMEPLAY_END_PATH::PVP_RETRY;
        std::string message;
        ASSERT_EQ(Run(std::string(c.line) + "\nexpect scene " + c.scene + "\n", message),
                  ScriptRunner::Outcome::Passed)
            << message;
        EXPECT_EQ(Scene(), c.scene);
        EXPECT_EQ(hub.GamePlay_Mode, c.mode);
        EXPECT_EQ(hub.GamePlay_End_Path, GAMEPLAY_END_PATH::STAGE_MAIN_MENU);
        EXPECT_EQ(hub.Select_Stage_Index, c.stage);
        EXPECT_EQ(hub.Select_Area_Index, c.area);
        EXPECT_EQ(hub.BossRaid_Select_Stage, c.raid);
        EXPECT_EQ(hub.Weapon_Trial_Index, c.trialWeapon);
    }
}

TEST_F(MissionStart, PlayerVersusPlayerDrawsOneOfItsThreeScenes) {
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        std::string message;
        ASSERT_EQ(Run("start PVP\n", message), ScriptRunner::Outcome::Passed) << message;
        EXPECT_EQ(Hub().GamePlay_Mode, GAMEPLAY_MODE::PVP);
        seen.insert(Scene());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"PVP_1", "PVP_2", "PVP_3"}));
}

// A weapon or raid stage without a table row is known once the game has read its
// tables: the line is bad input, and nothing was started.
TEST_F(MissionStart, ANumberWithoutATableRowIsABadLine) {
    for (const char* line : {"start TRIAL 4242", "start BOSS_RAID 13"}) {
        SCOPED_TRACE(line);
        Hub().GamePlay_Mode = GAMEPLAY_MODE::STAGE;
        std::string message;
        EXPECT_EQ(Run(std::string(line) + "\n", message), ScriptRunner::Outcome::Malformed);
        EXPECT_NE(message.find("no "), std::string::npos) << message;
        EXPECT_EQ(Hub().GamePlay_Mode, GAMEPLAY_MODE::STAGE);
        EXPECT_EQ(Scene(), "Boot");
    }
}

// Each zombie of the first story stage comes out standing on a start point that its stage's
// respawn rows name (point 0 stands in for a sky point while the sky waits).
TEST_F(MissionStart, EachZombieAppearsOnAStartPointOfItsRespawnRows) {
    std::string message;
    ASSERT_EQ(Run("start STAGE 1\nwait until state GAME_PLAY 10\n", message), ScriptRunner::Outcome::Passed)
        << message;
    engine::GameObject* driver_object = engine::GameObject::Find("GamePlay_Script_OJ");
    ASSERT_NE(driver_object, nullptr);
    GAMEPLAY_Script* driver = driver_object->GetComponent<GAMEPLAY_Script>();
    ASSERT_NE(driver, nullptr);

    const int stage_row = (Hub().Select_Stage_Index - 1) % Hub().Data_Loop_Area + 1;
    std::set<int> points{0};
    for (int type : ALLDATA::RESPAWN_DATA.at(stage_row).Wave_Respawn_Type)
        for (int n : ALLDATA::RESPAWN_TYPE_DATA.at(type).Respawn_Index) points.insert(n);
    auto point_at = [&points](engine::Vector3 at) -> std::optional<int> {
        for (int n : points) {
            const engine::GameObject* p =
                engine::GameObject::Find("Zombie_Navi_Start_Pos_" + std::to_string(n));
            if (p && engine::Vector3::Distance(p->transform().position(), at) < 1e-4f) return n;
        }
        return std::nullopt;
    };

    // Zombies are placed as they are made; their own first step comes a frame later.
    std::set<int> seen;
    for (int frame = 0; frame < 64 * 30 && seen.size() < 6; ++frame) {
        rt_.Step(HeadlessRunner::kFrameTime);
        for (const auto& [id, zombie] : driver->Zombie_Script) {
            if (!zombie || !seen.insert(id).second) continue;
            const std::optional<int> n = point_at(zombie->transform().position());
            ASSERT_TRUE(n) << "zombie " << id;
            EXPECT_EQ(zombie->Zombie_Move_State,
                      *n >= 100 ? ZOMBIE_MOVE_STATE::UP_START : ZOMBIE_MOVE_STATE::NORMAL_START)
                << "zombie " << id;
        }
    }
    EXPECT_GE(seen.size(), 6u);
}

// The first story stage from a script: the slot-1 weapon is in hand, and a
// look drag turns the aim within its cone (45 degrees up and down, the
// scene's limits being 0), holding at a limit however far the finger goes.
TEST_F(MissionStart, LookDragsTurnTheFirstStagesViewWithinItsLimits) {
    std::string message;
    ASSERT_EQ(Run("start STAGE 1\nwait until state GAME_PLAY 10\n", message), ScriptRunner::Outcome::Passed)
        << message;
    ASSERT_EQ(Scene(), "1_1");
    engine::GameObject* driver_object = engine::GameObject::Find("GamePlay_Script_OJ");
    ASSERT_NE(driver_object, nullptr);
    auto* driver = driver_object->GetComponent<GAMEPLAY_Script>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->Player_Gun_Index, Hub().User_Weapon_Slot_1_Index);
    ASSERT_NE(driver->Weapon_In_Hand(), nullptr);
    EXPECT_TRUE(driver->Weapon_In_Hand()->gameObject().activeInHierarchy());
    ASSERT_TRUE(driver->GameCamera_Script && driver->GameCamera_Script->Play_Camera_Rotation_OJ);
    const engine::Transform& aim = driver->GameCamera_Script->Play_Camera_Rotation_OJ.Get()->transform();
    const float k = Hub().Option_Control * 0.12f;
    ASSERT_GT(k, 0);

    // 10 degrees to the right.
    const int right = static_cast<int>(10 / k);
    ASSERT_EQ(Run("look " + std::to_string(right) + " 0\n", message), ScriptRunner::Outcome::Passed)
        << message;
    EXPECT_NEAR(aim.localEulerAngles().y, k * static_cast<float>(right), 0.01f);
    EXPECT_NEAR(aim.localEulerAngles().x, 0, 0.01f);

    // Dragging up by 144 degrees' worth looks up and holds at 315 (45 up); down past level holds at 45.
    const int far = static_cast<int>(144 / k);
    ASSERT_EQ(Run("look 0 " + std::to_string(far) + "\n", message), ScriptRunner::Outcome::Passed) << message;
    EXPECT_FLOAT_EQ(aim.localEulerAngles().x, 315);
    const int down = static_cast<int>(96 / k);  // steps of 24 degrees, past 0 and on to the limit
    ASSERT_EQ(Run("look 0 -" + std::to_string(down) + "\n", message), ScriptRunner::Outcome::Passed)
        << message;
    EXPECT_FLOAT_EQ(aim.localEulerAngles().x, 45);
    EXPECT_NEAR(aim.localEulerAngles().y, k * static_cast<float>(right), 0.01f);
    EXPECT_EQ(driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
}

// A match from a script: the rival in the scene is set up with its drawn
// weapons (the one in hand shown), its light and full health, and plays on
// among its zombies.
TEST_F(MissionStart, AMatchsRivalIsArmedAndPlays) {
    std::string message;
    ASSERT_EQ(Run("start PVP\nwait until state GAME_PLAY 10\nwait 10\nexpect state GAME_PLAY\n", message),
              ScriptRunner::Outcome::Passed)
        << message;
    engine::GameObject* rival_object = engine::GameObject::Find("AI_Camera_SET");
    ASSERT_NE(rival_object, nullptr);
    auto* rival = rival_object->GetComponent<AI_GAMEPLAY_Script>();
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
    for (int index : {rival->WeaponSlot_1, rival->WeaponSlot_2, Hub().Grenade_Index})
        EXPECT_TRUE(rival->Weapon_Script.contains(index)) << index;
    ASSERT_NE(rival->Weapon_In_Hand(), nullptr);
    EXPECT_TRUE(rival->Weapon_In_Hand()->gameObject().activeInHierarchy());
    EXPECT_TRUE(rival->Weapon_In_Hand()->AI);
    EXPECT_EQ(rival->m_lightObj.size(), 1u);
    EXPECT_GE(rival->AI_HP, 100);
    EXPECT_NE(rival->AI_State, PVP_AI_STATE::IDLE);
}

// ---- Helper shooters in their real scenes ---------------------------------------------------

namespace {

GAMEPLAY_Script* Driver() {
    engine::GameObject* object = engine::GameObject::Find("GamePlay_Script_OJ");
    return object ? object->GetComponent<GAMEPLAY_Script>() : nullptr;
}

// HP the zombies of the mission have lost so far.
float Damage_Dealt(const GAMEPLAY_Script& driver) {
    float lost = 0;
    for (const auto& [id, ref] : driver.Zombie_Script)
        if (const ZOMBIE_Script* zombie = ref.Get()) lost += zombie->Zombie_MAX_HP - zombie->Zombie_NOW_HP;
    return lost;
}

// Nobody fires for the player here: what the zombies lose is the companion turret's doing.
TEST_F(MissionStart, SurvivalDefenceTurretShootsZombies) {
    Hub().New_Survival_Sub_Weapon_Index = 2000;
    std::string message;
    ASSERT_EQ(Run("start NEW_SURVIVAL\nwait until state GAME_PLAY\n", message), ScriptRunner::Outcome::Passed)
        << message;
    GAMEPLAY_Script* driver = Driver();
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->Turret_Script.size(), 3u);
    const TURRET_Script* active = nullptr;
    for (const auto& ref : driver->Turret_Script)
        if (ref && ref->gameObject().activeInHierarchy()) active = ref.Get();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Turret_Index, 2000);
    bool hurt = false;
    for (int frame = 0; frame < 64 * 40 && !hurt; ++frame) {
        rt_.Step(HeadlessRunner::kFrameTime);
        hurt = Damage_Dealt(*driver) > 0;
    }
    EXPECT_TRUE(hurt) << "the turret never hurt a zombie; turret state "
                      << static_cast<int>(active->Turret_State);
}

TEST_F(MissionStart, BossRaidDroneShootsTheBoss) {
    Hub().BossRaid_Drone_Index = 1000;
    Hub().BossRaid_Drone_Level = 1;
    std::string message;
    ASSERT_EQ(Run("start BOSS_RAID 1\nwait until state GAME_PLAY\n", message), ScriptRunner::Outcome::Passed)
        << message;
    GAMEPLAY_Script* driver = Driver();
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->Drone_Script.size(), 1u);
    ASSERT_TRUE(driver->Drone_Script[0]);
    EXPECT_GT(driver->Drone_Script[0]->Drone_Atk, 0);
    float boss_lost = 0;
    for (int frame = 0; frame < 64 * 40 && boss_lost <= 0; ++frame) {
        rt_.Step(HeadlessRunner::kFrameTime);
        for (const auto& [id, ref] : driver->Zombie_Script)
            if (const ZOMBIE_Script* zombie = ref.Get(); zombie && zombie->Zombie_Sex == 4)
                boss_lost = zombie->Zombie_MAX_HP - zombie->Zombie_NOW_HP;
    }
    EXPECT_GT(boss_lost, 0) << "the drone never hurt the boss";
}

}  // namespace
