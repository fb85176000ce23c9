#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ContentLocation.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/TextAssets.h"
#include "engine/scene/SceneManager.h"
#include "frontend/FIRST_Script.h"
#include "support/QuietLog.h"
#include "support/StaticTablesScope.h"

namespace apptest {

// The built game in-process, as the headless runner brings it up: its content and
// settings, the player's data in memory, scripts stepped on the runner's frame time.
// A test sets up the device first, then calls Boot.
class InProcessGame : public ::testing::Test {
  protected:
    InProcessGame() {
        EXPECT_TRUE(Game_Settings::Load(ContentLocation::Settings(kContent)));
        engine::SceneManager::Current().SetSceneDirectory(ContentLocation::Scenes(kContent));
    }

    // Loads the boot scene; with Wait_For_Player, steps until the hub has loaded the
    // player's blocks, so fields a test then sets on the hub are not overwritten by the load.
    void Boot(bool Wait_For_Player) {
        EXPECT_TRUE(engine::SceneManager::Current().LoadScene("Boot"));
        if (!Wait_For_Player) return;
        for (int i = 0; i < 640 && !Link_Script::i()->Player_Blocks_Loaded(); ++i) Step();
        EXPECT_TRUE(Link_Script::i()->Player_Blocks_Loaded());
    }

    // Boots a returning player: the intro seen, the agreement and consent given and every
    // tutorial done, so the boot goes straight to the menu; today's attendance is taken
    // unless the test wants its panel.
    void Boot_Returning_Player(bool attendance_taken = true) {
        rt_.prefs().SetInt(FIRST_Script::Intro_Flag_Key, 1);
        Boot(true);
        Link_Script* hub = Link_Script::i();
        hub->Agreement_Check = 1;
        hub->GDPR_Check = 1;
        hub->Tutorial_Check.fill(1);
        if (attendance_taken) hub->Attend_Data_Check = false;
    }

    void Step() { rt_.Step(HeadlessRunner::kFrameTime); }

    // Runs a script; Passed, Failed or Malformed with the runner's message.
    ScriptRunner::Outcome Run_Script(const std::string& script, std::string& message) {
        std::vector<ScriptRunner::Command> commands;
        if (ScriptRunner::Parse(script, commands, message) != ScriptRunner::Outcome::Passed)
            return ScriptRunner::Outcome::Malformed;
        ScriptRunner runner(rt_, log_, [this] { Step(); });
        return runner.Run(commands, message);
    }

    static inline const std::filesystem::path kContent = GRIMHOLD_GENERATED_DIR;
    test_support::QuietLog quiet_;
    test_support::StaticTablesScope tables_;
    engine::TextAssetRootsScope resources_{{ContentLocation::Resources(kContent)}};
    engine::LogCapture log_;
    engine::Runtime rt_;
};

}  // namespace apptest
