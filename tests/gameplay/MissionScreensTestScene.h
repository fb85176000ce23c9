/*
 * Control starts in the Screens constructor, which launches the phone, loads the mission tables,
 * sets mode and stage on the hub, and only then builds the canvas from scene JSON and links panel
 * and driver to each other. A test then writes to the hub or driver, calls Step or Back_Key to let
 * frames run, and reads the outcome through Shown, Text_Of or Panel. The canvas is the shared root
 * of those lookups by name, so they need a canvas that was built.
 */
#pragma once

// The mission screens on a launched phone: the head-up display exactly as the
// mission scenes carry it (built from "1_1"'s "Canvas"), a driver that does not
// run by itself (tests write its state), and the real panel templates.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "MissionTestScene.h"
#include "core/LinkScriptTestHub.h"
#include "core/Link_Script.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMEPLAY_Script.h"

namespace screentest {

inline nlohmann::json Scene_Canvas(const std::string& scene) {
    for (const auto& root : engine::TextAssets::Roots()) {
        std::ifstream in(root.parent_path() / "Scenes" / (scene + ".json"));
        if (!in) continue;
        nlohmann::json file = nlohmann::json::parse(in);
        // A file without a "Canvas" object does not end the search; the next root is tried, and
        // the failure below is reported once the roots run out.
        for (const auto& object : file["objects"])
            if (object["name"] == "Canvas") return object;
    }
    ADD_FAILURE() << "no scene " << scene << " beside the content roots";
    return nlohmann::json::object();
}

class Screens {
  public:
    explicit Screens(GAMEPLAY_MODE mode, int tutorial_seen = 1) {
        hub = phone.Launch();
        missiontest::Load_Mission_Tables();
        hub->GamePlay_Mode = mode;
        hub->Tutorial_Check[2] = tutorial_seen;
        hub->Select_Stage_Index = 1;
        hub->BossRaid_Select_Stage = 1;
        engine::GameObject* driver_object = engine::GameObject::Create("GamePlay_Script_OJ");
        driver = driver_object->AddComponent<GAMEPLAY_Script>();
        // The driver's own steps stay out of the way; each test sets the state it needs.
        driver->set_enabled(false);
        driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
        canvas = engine::Templates::Build(Scene_Canvas("1_1"), "1_1", nullptr, &load_errors);
        engine::Transform* panel = canvas ? canvas->transform().Find("Control_Panel") : nullptr;
        hud = panel ? panel->gameObject().GetComponent<CONTROL_Panel_Script>() : nullptr;
        // The link runs both ways, and hud stays null when the canvas has no "Control_Panel" child
        // carrying the script.
        if (hud) hud->GamePlay_Script = engine::Ref(driver);
        driver->Control_Panel_Script = engine::Ref(hud);
        Step();
    }

    void Step(int frames = 1) { phone.Step(frames); }
    void Back_Key() {
        phone.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        Step();
    }
    engine::GameObject* Find(const std::string& name) const {
        // Depth-first search: a match nested under an earlier sibling wins over a later direct
        // child, and the canvas itself is not tested.
        engine::Transform* found = Find_Under(canvas->transform(), name);
        return found ? &found->gameObject() : nullptr;
    }
    bool Shown(const std::string& name) const {
        engine::GameObject* object = Find(name);
        // EXPECT_NE records the failure but lets the test continue, hence the null check in the
        // return.
        EXPECT_NE(object, nullptr) << name;
        return object && object->activeSelf();
    }
    std::string Text_Of(const engine::Ref<engine::Text>& label) const {
        return label ? label.Get()->text() : "<no label>";
    }
    // A panel placed under "Canvas" by its template name.
    template <typename T>
    T* Panel(const std::string& name) const {
        for (int n = 0; n < canvas->transform().childCount(); ++n) {
            engine::GameObject& child = canvas->transform().GetChild(n).gameObject();
            // A closing panel can still be a child of the canvas, so one pending destruction is
            // passed over in favour of a live one with the same name.
            if (child.name() == name && !child.destroyPending()) return child.GetComponent<T>();
        }
        return nullptr;
    }

    // Declaration order counts: quiet and log are constructed before phone and destroyed after it,
    // so they cover its whole life.
    hubtest::QuietLog quiet;
    engine::LogCapture log;
    hubtest::Phone phone;
    Link_Script* hub = nullptr;
    GAMEPLAY_Script* driver = nullptr;
    engine::GameObject* canvas = nullptr;
    CONTROL_Panel_Script* hud = nullptr;
    int load_errors = 0;

  private:
    static engine::Transform* Find_Under(engine::Transform& t, const std::string& name) {
        for (int n = 0; n < t.childCount(); ++n) {
            engine::Transform& child = t.GetChild(n);
            if (child.gameObject().name() == name) return &child;
            if (engine::Transform* deeper = Find_Under(child, name)) return deeper;
        }
        return nullptr;
    }
};

}  // namespace screentest
