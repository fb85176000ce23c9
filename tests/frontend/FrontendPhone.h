#pragma once

// A headless phone for the front end: the hub tests' relaunchable phone, with
// the real boot, intro and menu scenes, mission rows for the level-up counts,
// analytics that deliver (so the first-launch events can be read back) and
// helpers to reach the menu's parts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ALLDATA.h"
#include "core/LinkScriptTestHub.h"
#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/MAINMENU_UI_Script.h"
#include "platform/analytics/Analytics.h"
#include "services/FIREBASE_SDK_Script.h"

namespace fronttest {

// The hub tests' missions plus the six level achievements.
constexpr const char* kMissionTable = R"([
    [100000, 1, 10, 2, 10], [100002, 1, 1, 1, 5], [100003, 1, 1, 1, 5],
    [120001, 3, 50, 2, 5], [120002, 3, 50, 2, 5], [120003, 3, 50, 2, 5],
    [120004, 3, 50, 2, 5], [120005, 3, 50, 2, 5], [120006, 3, 50, 2, 5]
])";

class Phone : public hubtest::Phone {
  public:
    // The hub as the boot scene brings it up, with the test tables, after its first frame.
    Link_Script* Boot_Scene() {
        EXPECT_TRUE(engine::SceneManager::Current().LoadScene("Boot"));
        Link_Script* hub = Link_Script::i();
        Tables();
        return hub;
    }
    void Tables() {
        hubtest::LoadTables();
        ASSERT_TRUE(ALLDATA::Table_Json_Load("mission", kMissionTable));
        FIREBASE_SDK_Script::i()->Firebase_Available_Check = true;
    }
    // A launched hub (start-up done), then the main menu scene built at once.
    MAINMENU_Script* Menu(bool first_entry = false) {
        Link_Script* hub = Create();
        Tables();
        Step();
        hub->OnApplicationStart_Check = first_entry;
        EXPECT_TRUE(engine::SceneManager::Current().LoadScene("0_MainMenu"));
        return Menu_Now();
    }
    // The main menu scene of a player past every tutorial, with no attendance day due.
    MAINMENU_Script* Menu_Past_Tutorials() {
        MAINMENU_Script* menu = Menu();
        Link_Script::i()->Tutorial_Check.fill(1);
        Link_Script::i()->Attend_Data_Check = false;
        return menu;
    }
    static MAINMENU_Script* Menu_Now() {
        engine::GameObject* go = engine::GameObject::Find("MainMenu_Script_OJ");
        return go ? go->GetComponent<MAINMENU_Script>() : nullptr;
    }
    // Steps until the menu reaches the state (at most `frames` frames).
    bool Until(MAINMENU_STATE state, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            MAINMENU_Script* menu = Menu_Now();
            if (menu && menu->MainMenu_State == state) return true;
            Step();
        }
        MAINMENU_Script* menu = Menu_Now();
        return menu && menu->MainMenu_State == state;
    }
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& e : platform::Analytics::Current().Events()) names.push_back(e["event"]);
        return names;
    }
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        int n = 0;
        for (const auto& s : names) n += s == name;
        return n;
    }
    static bool Active(const char* name) { return engine::GameObject::Find(name) != nullptr; }
};

using hubtest::QuietLog;

}  // namespace fronttest
