#include <gtest/gtest.h>

#include <string>

#include "InProcessGame.h"
#include "app/ScriptRunner.h"
#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "frontend/TUTORIAL_UI_Script.h"
#include "gameplay/GAMEPLAY_Script.h"

namespace {

// A new player's first stage is the tutorial mission, its pages shown on the
// hub's overlay over the head-up display.
class TutorialMissionScript : public apptest::InProcessGame {
  protected:
    TutorialMissionScript() { Boot(true); }

    ScriptRunner::Outcome Run(const std::string& script) {
        message_.clear();
        return Run_Script(script, message_);
    }

    static GAMEPLAY_Script* Driver() {
        engine::GameObject* object = engine::GameObject::Find("GamePlay_Script_OJ");
        return object ? object->GetComponent<GAMEPLAY_Script>() : nullptr;
    }

    static int Page() {
        const TUTORIAL_UI_Script* overlay = Link_Script::i()->Tutorial_UI_Script.Get();
        return overlay ? overlay->Tutorial_Index : -1;
    }

    std::string message_;
};

// The fire control takes the finger through the pages; the last page lets go of
// it, and after it the overlay is gone and the stage plays with its waves.
TEST_F(TutorialMissionScript, ThePagesLieOverTheDisplayThePlayerShootsThrough) {
    ASSERT_EQ(Link_Script::i()->Tutorial_Check[2], 0);
    ASSERT_EQ(Run("start STAGE 1\nwait until state GAME_PLAY 10\nexpect panel Tutorial_UI_Panel\n"
                  "down Shot_Button\n"),
              ScriptRunner::Outcome::Passed)
        << message_;
    GAMEPLAY_Script* driver = Driver();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(Page(), 3);
    EXPECT_TRUE(driver->Shot_Button_Down_Check);
    EXPECT_EQ(driver->Wave_MAX, 0);

    ASSERT_EQ(Run("wait 4.1\n"), ScriptRunner::Outcome::Passed) << message_;
    EXPECT_EQ(Page(), 5);
    EXPECT_FALSE(driver->Shot_Button_Down_Check);
    // The overlay's own control leaves the mission's pages to the mission.
    ASSERT_EQ(Run("press Next_Button\n"), ScriptRunner::Outcome::Passed) << message_;
    EXPECT_EQ(Page(), 5);

    ASSERT_EQ(Run("up Shot_Button\nwait 2.1\nexpect state GAME_PLAY\nexpect pref Tutorial_Check2 int:1\n"),
              ScriptRunner::Outcome::Passed)
        << message_;
    EXPECT_EQ(Link_Script::i()->Tutorial_UI_Script.Get(), nullptr);
    EXPECT_GT(driver->Wave_MAX, 0);
}

}  // namespace
