#include <gtest/gtest.h>

#include <set>
#include <string>

#include "InProcessGame.h"
#include "app/ScriptRunner.h"
#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/GAMEPLAY_Script.h"

namespace {

// One booted game plays match after match, each from its own seed, as a player
// would play them in a row.
class PvpSeededMatches : public apptest::InProcessGame {
  protected:
    PvpSeededMatches() { Boot(true); }

    ScriptRunner::Outcome Run(const std::string& script) {
        message_.clear();
        return Run_Script(script, message_);
    }

    template <class T>
    static T* Component(const char* object_name) {
        engine::GameObject* object = engine::GameObject::Find(object_name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    static std::string Scene() { return engine::SceneManager::Current().activeSceneName(); }

    std::string message_;
};

// A seed fixes the scene a match draws: the same seed twice draws the same, and a
// scene number holds the match to that scene.
TEST_F(PvpSeededMatches, ASeedRepeatsTheMatchScenesDraw) {
    std::set<std::string> drawn;
    for (int seed : {3, 3, 11, 11}) {
        ASSERT_EQ(Run("seed " + std::to_string(seed) + "\nstart PVP\n"), ScriptRunner::Outcome::Passed)
            << message_;
        drawn.insert(std::to_string(seed) + " " + Scene());
    }
    EXPECT_EQ(drawn.size(), 2u);  // one scene per seed
    for (int scene : {2, 1}) {
        ASSERT_EQ(Run("start PVP " + std::to_string(scene) + "\n"), ScriptRunner::Outcome::Passed)
            << message_;
        EXPECT_EQ(Scene(), "PVP_" + std::to_string(scene));
    }
}

// Twenty seeded matches played by autoplay against the rival: each is decided
// within five minutes of play by one side's HP reaching 0, the rival has killed
// zombies sent against it, the result screen shows the match and the tier
// points it paid are in the player's stored block.
TEST_F(PvpSeededMatches, EverySeededMatchEndsByHpWithinFiveMinutesAndStoresItsTierPoints) {
    Link_Script& hub = *Link_Script::i();
    int wins = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int grade_before = hub.User_Grade;
        const int points_before = hub.User_Grade_Point;
        const int matches_before = hub.PVP_Frequency;
        ASSERT_EQ(Run("seed " + std::to_string(seed) +
                      "\nstart PVP 1\nautoplay on\nwait until state GAME_PLAY 60\n"
                      "wait until state GAME_OVER 300\n"),
                  ScriptRunner::Outcome::Passed)
            << message_;
        const GAMEPLAY_Script* driver = Component<GAMEPLAY_Script>("GamePlay_Script_OJ");
        const AI_GAMEPLAY_Script* rival = Component<AI_GAMEPLAY_Script>("AI_Camera_SET");
        ASSERT_NE(driver, nullptr);
        ASSERT_NE(rival, nullptr);
        const bool won = hub.PVP_Result == PVP_RESULT::WIN;
        wins += won;
        if (won) {
            EXPECT_EQ(rival->AI_HP, 0.0f);
            EXPECT_GT(driver->Player_HP, 0.0f);
        } else {
            EXPECT_EQ(hub.PVP_Result, PVP_RESULT::LOSE);
            EXPECT_LE(driver->Player_HP, 0.0f);
            EXPECT_GT(rival->AI_HP, 0.0f);
        }
        EXPECT_GT(rival->Result_Kill_Count, 0);

        ASSERT_EQ(Run("wait until state GAME_RESULT 30\nexpect panel Result_Panel\nautoplay off\n"),
                  ScriptRunner::Outcome::Passed)
            << message_;
        const int paid = won ? 30 : 5;
        EXPECT_EQ(driver->Result_PVP_Point, paid);
        EXPECT_EQ(hub.PVP_Frequency, matches_before + 1);
        if (hub.User_Grade == grade_before)
            EXPECT_EQ(hub.User_Grade_Point, points_before + paid);
        else
            EXPECT_EQ(hub.User_Grade, grade_before + 1);
        EXPECT_EQ(rt_.prefs().GetInt("User_Grade"), hub.User_Grade);
        EXPECT_EQ(rt_.prefs().GetInt("User_Grade_Point"), hub.User_Grade_Point);
        EXPECT_EQ(rt_.prefs().GetInt("PVP_Frequency"), hub.PVP_Frequency);
    }
    RecordProperty("wins", wins);
}

}  // namespace
