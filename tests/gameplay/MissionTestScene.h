/*
 * Builds a complete small mission in code, so that driver tests depend on known numbers instead of
 * shipped content. The Mission constructor launches the phone, loads the JSON tables, writes
 * templates to a temporary directory and sets the hub's selections. Build_Scene or Start_Play must
 * follow before the scene pointers are used, since they are null until then. Zombies made from the
 * written templates are of the recording kind, so a test can step frames, fetch one by id and read
 * which calls reached it. The same zombie keys feed both the tables and the templates, which keeps
 * the two in agreement.
 */
#pragma once

// A small mission for driver tests: the relaunchable phone of the hub tests,
// the tables a mission reads, stand-in templates for zombies and panels, and a
// mission scene built in code with every partner the driver finds by name.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Recording_HUD.h"
#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "core/LinkScriptTestHub.h"
#include "core/Link_Script.h"
#include "engine/fx/Light.h"
#include "engine/object/GameObject.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "engine/time/Time.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_OJ_LINK_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "gameplay/ZOMBIE_Script.h"
#include "support/TempDir.h"

namespace missiontest {

// A zombie that records the driver's calls in their order.
class Recording_Zombie : public ZOMBIE_Script {
  public:
    // Grows in call order for the life of the zombie; a test that wants only later calls has to
    // clear it first.
    std::vector<std::string> Calls;
    // Unlike the other overrides, this one does not call the base, so ZOMBIE_Script::Zombie_Init
    // does not run for these zombies.
    void Zombie_Init() override { Calls.push_back("Zombie_Init"); }
    void Respawn_Init(int wave) override {
        ZOMBIE_Script::Respawn_Init(wave);
        Calls.push_back("Respawn_Init " + std::to_string(wave));
    }
    void Animator_Speed_Init(float speed) override {
        ZOMBIE_Script::Animator_Speed_Init(speed);
        Calls.push_back("Animator_Speed_Init");
    }
    void Navi_Mesh_Speed_Init(ZOMBIE_MOVE_SPEED_STATE state) override {
        ZOMBIE_Script::Navi_Mesh_Speed_Init(state);
        Calls.push_back("Navi_Mesh_Speed_Init");
    }
    void DeathMode_Speed_ON() override {
        ZOMBIE_Script::DeathMode_Speed_ON();
        Calls.push_back("DeathMode_Speed_ON");
    }
    // Hits are recorded as "Hit <damage> <weapon kind>".
    void Zombi_Hit_Operation(float Damage, engine::Vector3 from, engine::Vector3 to, bool head,
                             const std::string& kind) override {
        // The base handles the hit before it is recorded. The cast drops the fraction, so damage
        // 12.9 from kind "A" is stored as "Hit 12 A".
        ZOMBIE_Script::Zombi_Hit_Operation(Damage, from, to, head, kind);
        Calls.push_back("Hit " + std::to_string(static_cast<int>(Damage)) + " " + kind);
    }
};

// Zombie keys with rows and templates: two story kinds, the fixed list, the bosses.
inline const std::vector<int>& Zombie_Keys() {
    // Built once on first use and returned by reference, so callers share one list. A key added
    // here gets a template, and below 340000 a table row too.
    static const std::vector<int> keys = {100,    200,   129103, 120100, 140300, 129100, 129101, 441203,
                                          420502, 820,   34000,  34001,  34002,  34003,  34010,  34011,
                                          34012,  34013, 340000, 340001, 340002, 340003};
    return keys;
}

// Zombie row: HP 100, power 10, speed 50, attack delay 150; bosses HP 1000.
inline std::string Zombie_Table() {
    std::string rows = "[";
    for (int key : Zombie_Keys()) {
        if (key >= 340000) continue;  // the raid's own templates share the story bosses' rows
        // Key 34000 falls in the range and gives [34000, 0, 4, 1, 150, 1000, 10, 50, 150]; key 100
        // gives [100, 0, 0, 1, 150, 100, 10, 50, 150].
        const bool boss = key >= 34000 && key <= 34013;
        // A size above 1 means that a row already follows the opening bracket, so skipped keys
        // leave no stray comma.
        if (rows.size() > 1) rows += ",";
        rows += "[" + std::to_string(key) + ", 0, " + (boss ? "4" : "0") + ", 1, 150, " +
                (boss ? "1000" : "100") + ", 10, 50, 150]";
    }
    return rows + "]";
}

// Row numbers start at 1, matching the ids in the tables; a count of 0 yields "[]".
inline std::string Rows(int count, const std::function<std::string(int)>& row) {
    std::string rows = "[";
    for (int n = 1; n <= count; ++n) rows += (n > 1 ? "," : "") + row(n);
    return rows + "]";
}

// ASSERT_TRUE leaves only this function when a load fails: the remaining tables are not loaded,
// yet the calling constructor carries on. It also requires the return type to be void.
inline void Load_Mission_Tables() {
    ASSERT_TRUE(ALLDATA::Table_Json_Load("zombie", Zombie_Table()));
    // Type 1 alternates the two story kinds; type 2 is all kind 200.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("type_zombie",
                                         "[[1, 100, 200, 100, 200, 100, 200, 100, 200, 100, 200],"
                                         " [2, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200]]"));
    // Stage-zombie row 160 alone names type 2.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("stage_zombie", Rows(160, [](int n) {
                                             // Row 1 becomes [1,1,1,1,1,1] and row 160 becomes
                                             // [160,2,2,2,2,2].
                                             const std::string t = n == 160 ? "2" : "1";
                                             return "[" + std::to_string(n) + "," + t + "," + t + "," + t +
                                                    "," + t + "," + t + "]";
                                         })));
    // Map n for stage row n; a first burst of 30 in 100 (the file holds one less).
    ASSERT_TRUE(ALLDATA::Table_Json_Load("stage_respawn", Rows(160, [](int n) {
                                             return "[" + std::to_string(n) + "," + std::to_string(n) +
                                                    ", 29, 1, 1, 1, 1, 1]";
                                         })));
    ASSERT_TRUE(ALLDATA::Table_Json_Load("type_respawn", "[[1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]]"));
    ASSERT_TRUE(
        ALLDATA::Table_Json_Load("gear", Rows(5, [](int n) { return "[" + std::to_string(n) + ", 5]"; })));
    // Survival defence: 12 zombies a wave, +10 HP, +2 power, +5 speed.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Wave", Rows(300, [](int n) {
                                             return "[" + std::to_string(n) + ", 1, 1, 12, 10, 2, 5, 10, 1]";
                                         })));
    ASSERT_TRUE(ALLDATA::Table_Json_Load("BossRaid_Attribute", Rows(12, [](int n) {
                                             // Only row 1 names a raid key, 340000; rows 2 to 12
                                             // name the story boss 34001.
                                             const std::string boss = n == 1 ? "340000" : "34001";
                                             return "[" + std::to_string(n) + "," + boss +
                                                    ", \"1_20\", 1, 500, 20, 0.5, \"img\", 0, 0, 0, 0, 0]";
                                         })));
}

// One mission on a launched phone. The scene is built when the mission starts.
class Mission {
  public:
    // The phone's store is in memory unless one is given.
    explicit Mission(GAMEPLAY_MODE mode, std::shared_ptr<engine::PrefBackend> store = nullptr)
        : phone(store ? std::move(store) : std::make_shared<engine::MemoryPrefBackend>()) {
        hub = phone.Launch();
        Load_Mission_Tables();
        Write_Templates();
        std::vector<std::filesystem::path> roots{templates.path()};
        // The temporary directory is listed ahead of the roots already in force, which are read
        // before the new scope replaces them.
        for (const auto& root : engine::TextAssets::Roots()) roots.push_back(root);
        roots_ = std::make_unique<engine::TextAssetRootsScope>(roots);
        // Clearing after the root change keeps templates cached by an earlier test from standing
        // in for the ones just written.
        engine::Templates::ClearCache();
        hub->GamePlay_Mode = mode;
        hub->Select_Stage_Index = 1;
        hub->Select_Area_Index = 1;
        hub->BossRaid_Select_Stage = 1;
        hub->Tutorial_Check[2] = 1;
        hub->User_Weapon_Slot_1_Index = 13000;
        hub->New_Survival_Main_Weapon_Index = 1000;
        hub->Weapon_Trial_Index = 14000;
    }
    ~Mission() {
        // The cache and the time scale are static state that outlives this object, so both are
        // reset for the next test. The body runs before the members are destroyed, while the roots
        // are still in place.
        engine::Templates::ClearCache();
        engine::Time::set_timeScale(1);
    }

    // Builds the scene; the driver's first step runs on the next frame.
    GAMEPLAY_Script* Build_Scene() {
        canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* driver_object = engine::GameObject::Create("GamePlay_Script_OJ");
        driver = driver_object->AddComponent<GAMEPLAY_Script>();
        camera = engine::GameObject::Create("Camera_SET")->AddComponent<GAMECAMERA_Script>();
        if (hub->GamePlay_Mode == GAMEPLAY_MODE::PVP)
            rival = engine::GameObject::Create("AI_Camera_SET")->AddComponent<AI_GAMEPLAY_Script>();
        engine::GameObject* hud_object = engine::GameObject::Create("Control_Panel", &canvas->transform());
        hud = hud_object->AddComponent<Recording_HUD>();
        // Each pair ties an object name to the panel field that must refer to it, through a
        // pointer to member, so one loop creates, activates and links the parts.
        for (auto [name, field] : {std::pair{"Clear_UI_OJ", &CONTROL_Panel_Script::Clear_UI_OJ},
                                   std::pair{"Timeup_UI_OJ", &CONTROL_Panel_Script::Timeup_UI_OJ},
                                   std::pair{"Wave_Zombie_Set_OJ", &CONTROL_Panel_Script::Wave_Zombie_Set_OJ},
                                   std::pair{"Alret_UI_OJ", &CONTROL_Panel_Script::Alret_UI_OJ}}) {
            engine::GameObject* part = engine::GameObject::Create(name, &hud_object->transform());
            // The std::string makes this a comparison of text; two plain character pointers would
            // be compared by address. The clear and time-up parts start hidden.
            part->SetActive(name == std::string("Wave_Zombie_Set_OJ") || name == std::string("Alret_UI_OJ"));
            hud->*field = engine::Ref(part);
        }
        engine::GameObject* weapons = engine::GameObject::Create("Weapon_Set");
        auto* link = weapons->AddComponent<WEAPON_OJ_LINK_Script>();
        // Models are named by weapon index: 13000 and 14000 match the slot and trial weapons
        // chosen in the constructor. The survival weapons, including the chosen 1000, go into a
        // separate list below.
        for (const char* index : {"13000", "14000", "10000", "19000", "19001", "Scope"}) {
            engine::GameObject* model = engine::GameObject::Create(index, &weapons->transform());
            model->AddComponent<WEAPON_Script>();
            link->Weapon_OJ.emplace_back(model);
        }
        for (const char* index : {"1000", "1003"}) {
            engine::GameObject* model = engine::GameObject::Create(index, &weapons->transform());
            model->AddComponent<WEAPON_Script>();
            link->Survival_Weapon_OJ.emplace_back(model);
        }
        engine::GameObject* ground = engine::GameObject::Create("Ground_Pos_OJ");
        ground->transform().set_position({0, 0.5f, 0});
        for (int n = 0; n < 4; ++n)
            driver->Barrel_OJ.emplace_back(
                engine::GameObject::Create("Barrel_" + std::to_string(n), &driver_object->transform()));
        light =
            engine::GameObject::Create("Light", &driver_object->transform())->AddComponent<engine::Light>();
        driver->m_lightObj.emplace_back(light);
        return driver;
    }

    // Builds the scene and steps into play: three frames from IDLE.
    GAMEPLAY_Script* Start_Play() {
        Build_Scene();
        Step(3);
        // A wrong state fails the test without stopping it, and the driver is returned either way.
        EXPECT_EQ(driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
        return driver;
    }

    void Step(int frames = 1) { phone.Step(frames); }
    // Needs a built scene, because the condition reads the driver; limit is passed on to
    // StepUntil.
    int Step_Until_State(GAMEPLAY_STATE state, int limit) {
        return test_support::StepUntil(
            phone.runtime(), [&] { return driver->GamePlay_State == state; }, limit);
    }

    // Gives null both for an id the driver does not hold and for a zombie that is not a
    // Recording_Zombie.
    Recording_Zombie* Zombie(int id) const {
        auto it = driver->Zombie_Script.find(id);
        return it == driver->Zombie_Script.end() ? nullptr
                                                 : dynamic_cast<Recording_Zombie*>(it->second.Get());
    }
    // A panel placed under "Canvas" by its template name.
    template <typename T>
    T* Panel(const std::string& name) const {
        for (int n = 0; n < canvas->transform().childCount(); ++n) {
            engine::GameObject& child = canvas->transform().GetChild(n).gameObject();
            // Skips a panel already marked for destruction, so reopening one does not return the
            // old instance.
            if (child.name() == name && !child.destroyPending()) return child.GetComponent<T>();
        }
        return nullptr;
    }

    hubtest::QuietLog quiet;
    hubtest::Phone phone;
    Link_Script* hub = nullptr;
    // Declared before roots_, so it is destroyed after it: the root scope ends while the directory
    // object still exists.
    test_support::TempDir templates{"mission_templates"};
    engine::GameObject* canvas = nullptr;
    GAMEPLAY_Script* driver = nullptr;
    GAMECAMERA_Script* camera = nullptr;
    Recording_HUD* hud = nullptr;
    AI_GAMEPLAY_Script* rival = nullptr;
    engine::Light* light = nullptr;

  private:
    void Write_Templates() {
        for (int key : Zombie_Keys())
            templates.Write("2_Char_Prefab/" + std::to_string(key) + ".json",
                            R"({"name": "Zombie", "components": [{"type": "Recording_Zombie"}]})");
        auto panel = [this](const std::string& path, const std::string& type) {
            // The part after the slash becomes the object name, so
            // "1_GamePlay_Prefab/Result_Panel" yields "Result_Panel", the name to pass to Panel.
            const std::string name = path.substr(path.find('/') + 1);
            templates.Write(path + ".json",
                            R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"("}]})");
        };
        panel("1_GamePlay_Prefab/GameOver_Panel", "GAMEOVER_Panel_Script");
        panel("1_GamePlay_Prefab/Result_Panel", "RESULT_Panel_Script");
        panel("1_GamePlay_Prefab/GameOption_Panel", "GAME_OPTION_Script");
        panel("6_PVP_Prefab/PVP_Surrender_Panel", "PVP_Surrender_Script");
        panel("5_Boss_Raid_Prefab/Drone_1000", "DRONE_Script");
    }

    std::unique_ptr<engine::TextAssetRootsScope> roots_;
};

}  // namespace missiontest
