#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "InProcessGame.h"
#include "app/ContentLocation.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/resource/TextAssets.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/ZOMBIE_Script.h"
#include "support/QuietLog.h"
#include "support/StaticTablesScope.h"

namespace {

// The built game in-process with its real content, a raid started by script.
class ZombieBossRaid : public apptest::InProcessGame {
  protected:
    ZombieBossRaid() { Boot(true); }

    void Run(const std::string& script) {
        std::string message;
        ASSERT_EQ(Run_Script(script, message), ScriptRunner::Outcome::Passed) << message;
    }
    bool Step_Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / HeadlessRunner::kFrameTime) && !done(); ++i) Step();
        return done();
    }
};

// Straight-line distance on the ground from the boss to a scene point.
float Distance_To(const ZOMBIE_Script& boss, const char* point) {
    const engine::GameObject* target = engine::GameObject::Find(point);
    if (!target) return std::numeric_limits<float>::infinity();
    const engine::Vector3 a = boss.transform().position(), b = target->transform().position();
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

TEST_F(ZombieBossRaid, TheRaidBossWalksToThrowThenChargesWhenHurt) {
    Link_Script::i()->Tutorial_Check[2] = 1;  // past the first mission's tutorial
    Run("start BOSS_RAID 1\nwait until state GAME_PLAY 10\n");
    engine::GameObject* driver_object = engine::GameObject::Find("GamePlay_Script_OJ");
    ASSERT_NE(driver_object, nullptr);
    auto* driver = driver_object->GetComponent<GAMEPLAY_Script>();
    ZOMBIE_Script* boss = nullptr;
    for (int id : driver->Zombie_Ids())
        if (ZOMBIE_Script* z = driver->Zombie_Script.at(id).Get(); z && z->Zombie_Sex == 4) boss = z;
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Zombie_Index, 340000);

    // Over the scene's own crowd to the throwing point, then a whole attack.
    ASSERT_TRUE(Step_Until([&] { return boss->Zombie_Move_State == ZOMBIE_MOVE_STATE::BOSS_THROW_STOP; }, 30))
        << static_cast<int>(boss->Zombie_Move_State);
    EXPECT_LT(Distance_To(*boss, "Zombie_Navi_Bossend_Pos_0"), boss->Navi_Mesh->radius * 3.5f + 0.3f);
    ASSERT_TRUE(Step_Until([&] { return boss->Atk_State == ATK_STATE::ATK_START; }, 5));
    ASSERT_TRUE(Step_Until([&] { return boss->Atk_State == ATK_STATE::IDLE; }, 5));
    EXPECT_EQ(driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);

    // A tenth of its HP sends it to the melee point, where its blows reach the player.
    boss->Zombi_Hit_Operation(boss->Zombie_MAX_HP * 0.1f, {}, {}, false, "RIFLE");
    EXPECT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_APPROACH_MOVE_INIT);
    ASSERT_TRUE(
        Step_Until([&] { return boss->Zombie_Move_State == ZOMBIE_MOVE_STATE::BOSS_APPROACH_STOP; }, 30))
        << static_cast<int>(boss->Zombie_Move_State);
    EXPECT_LT(Distance_To(*boss, "Zombie_Navi_Bossmelee_Pos_0"), boss->Navi_Mesh->radius * 3.6f + 0.3f);
    const float hp = driver->Player_HP;
    EXPECT_TRUE(Step_Until([&] { return driver->Player_HP < hp; }, 5));
}

// A story boss stage: the boss dies of its wounds and the stage's end countdown starts.
TEST_F(ZombieBossRaid, AStoryBossKilledEndsItsStage) {
    Link_Script::i()->Tutorial_Check[2] = 1;
    Run("start STAGE 20\nwait until state GAME_PLAY 10\n");
    auto* driver = engine::GameObject::Find("GamePlay_Script_OJ")->GetComponent<GAMEPLAY_Script>();
    ASSERT_EQ(driver->Zombie_Script.size(), 1u);
    engine::Ref<ZOMBIE_Script> boss = driver->Zombie_Script.begin()->second;
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->Zombie_Index, 34000);
    ASSERT_TRUE(
        Step_Until([&] { return boss->Zombie_Move_State == ZOMBIE_MOVE_STATE::BOSS_THROW_STOP; }, 30));
    for (int hit = 0; hit < 20 && boss->Zombie_NOW_HP > 0; ++hit) {
        boss->Zombi_Hit_Operation(boss->Zombie_MAX_HP * 0.3f, {}, {}, true, "RIFLE");
        Step();
    }
    EXPECT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_DIE);
    EXPECT_EQ(driver->GamePlay_State, GAMEPLAY_STATE::GAME_RESULT_INIT);
    EXPECT_FLOAT_EQ(driver->Game_Rank_Point, 500);  // all of its HP: rank S
    // The countdown runs out as the body's three seconds do, so the body lies on under the result.
    EXPECT_TRUE(Step_Until([&] { return driver->GamePlay_State != GAMEPLAY_STATE::GAME_RESULT_INIT; }, 10));
}
