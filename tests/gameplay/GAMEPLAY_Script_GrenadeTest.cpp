// The grenade throw and the death mode through the driver, and the floating
// cost of a bought magazine.

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "core/SoundManager.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/FrameStepper.h"

namespace {

using missiontest::Mission;

// Half a second is 32 frames at 64 a second, and both 0.5 and 1/64 are exact in binary, so adding
// up frame times brings no rounding drift into the frame counts below.
constexpr float kThrow = 0.5f;  // the grenade model's "Grenade_Shot" clip
constexpr int kFramesPerSecond = 64;

// Looks the weapon model up by its name under "Weapon_Set" and gives null when either the set or
// the child is missing. Give_Clips asserts on that null; the throw test dereferences the result
// directly, relying on Start having found "19000" first.
engine::GameObject* Model(const char* index) {
    engine::GameObject* set = engine::GameObject::Find("Weapon_Set");
    if (!set) return nullptr;
    engine::Transform* child = set->transform().Find(index);
    return child ? &child->gameObject() : nullptr;
}

class MissionGrenade : public ::testing::Test {
  protected:
    // The order matters: the grenade count goes into the hub before the scene is built, because
    // the driver's Item_Grenade_Count is expected to match it afterwards. Clips and the explosion
    // point are attached before the first frame runs. An ASSERT that fails in here or in
    // Give_Clips leaves only that function, which is also why both return void.
    void Start(int grenades) {
        m.hub->User_Item_Count[0] = grenades;
        m.Build_Scene();
        Give_Clips("19000", {"Grenade_Shot"});
        Give_Clips("13000", {"Ready", "Reload"});
        engine::GameObject* point =
            engine::GameObject::Create("Grenade_Explosion_Pos", &m.camera->gameObject().transform());
        point->transform().set_position({1, 2, 3});
        m.camera->Grenade_Explosion_Pos = engine::Ref(point);
        m.Step(3);
        ASSERT_EQ(m.driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
        gun = m.driver->Weapon_In_Hand();
        ASSERT_NE(gun, nullptr);
    }

    // Clips of the throw's length on a model of the scene.
    static void Give_Clips(const char* index, std::initializer_list<const char*> names) {
        engine::GameObject* object = Model(index);
        ASSERT_NE(object, nullptr);
        auto* clips = object->AddComponent<engine::Animation>();
        for (const char* name : names) {
            // A fresh clip for each name, since the previous one was moved into the component.
            engine::Animation::Clip clip;
            clip.name = name;
            clip.length = kThrow;
            clips->AddClip(std::move(clip));
        }
        // The weapon script is pointed at the new component explicitly; adding it to the object
        // does not by itself set this field.
        object->GetComponent<WEAPON_Script>()->Animation_Component = engine::Ref(clips);
    }

    // Steps frames until the driver drops its throw flag and returns how many that took. The limit
    // of 200 is far above the 32 frames a throw needs, so a throw that never ends shows up as a
    // wrong count or state instead of a hang.
    int Frames_Until_Thrown() {
        return test_support::StepUntil(
            m.phone.runtime(), [&] { return !m.driver->Grenade_Ani_Check; }, 200);
    }

    Mission m{GAMEPLAY_MODE::STAGE};
    // Borrowed from the scene and null until Start has run.
    WEAPON_Script* gun = nullptr;
};

TEST_F(MissionGrenade, ThrowHidesTheGunForTheClipThenShakesTheRig) {
    Start(2);
    ASSERT_EQ(m.driver->Item_Grenade_Count, 2);
    m.driver->Grenade_Button_Event();
    // With two grenades at hand, a second press that was accepted would leave 0 instead of 1 in
    // the counts below.
    m.driver->Grenade_Button_Event();  // one throw at a time
    EXPECT_EQ(m.driver->Item_Grenade_Count, 1);
    EXPECT_EQ(m.hub->User_Item_Count[0], 1);
    // The default of -1 tells a count that was never saved apart from a saved one.
    EXPECT_EQ(m.phone.prefs().GetInt("User_Item_Count0", -1), 1);
    EXPECT_EQ(m.hud->Grenade_Count, 1);
    EXPECT_TRUE(m.driver->Grenade_Ani_Check);
    // The press itself only sets the flag and the counts; the models are checked after a frame has
    // run.
    m.Step();
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_TRUE(Model("19000")->activeSelf());
    EXPECT_EQ(m.camera->Shake_Time, 0);

    // The throw lasts the clip: 32 frames of 1/64 s.
    const int frames = Frames_Until_Thrown();
    // One frame has already been stepped before the counting began, so 31 to 33 frames are
    // accepted around the computed 32.
    EXPECT_NEAR(frames, kThrow * kFramesPerSecond, 1);
    EXPECT_TRUE(gun->gameObject().activeSelf());
    EXPECT_FALSE(Model("19000")->activeSelf());
    EXPECT_GT(m.camera->Shake_Time, 0.9f);
    EXPECT_EQ(m.camera->Shake_Size, 1);
}

TEST_F(MissionGrenade, NothingIsThrownWithoutGrenadesOrOutsidePlay) {
    Start(0);
    m.driver->Grenade_Button_Event();
    EXPECT_FALSE(m.driver->Grenade_Ani_Check);
    EXPECT_EQ(m.hub->User_Item_Count[0], 0);

    // Now there is a grenade in both the driver and the hub, so the paused state is the only thing
    // left that can refuse the throw.
    m.driver->Item_Grenade_Count = 1;
    m.hub->User_Item_Count[0] = 1;
    m.driver->GamePlay_State = GAMEPLAY_STATE::GAME_PAUSE;
    m.driver->Grenade_Button_Event();
    EXPECT_FALSE(m.driver->Grenade_Ani_Check);
    EXPECT_EQ(m.driver->Item_Grenade_Count, 1);
}

TEST_F(MissionGrenade, AThrowAbandonsAReloadAndANewReloadFillsTheMagazine) {
    Start(1);
    // An empty magazine with 100 rounds in reserve gives the reload something to do, and the zoom
    // is set so that the throw can be seen to cancel it.
    gun->Magazine_NOW = 0;
    gun->Totoal_Bullet = 100;
    gun->Zoom_State = ZOOM_STATE::ZOOM_IN;
    m.driver->Reload_Button_Event();
    test_support::StepUntil(
        m.phone.runtime(), [&] { return m.driver->Shooting_State == SHOOTING_STATE::RELOADING; }, 100);
    // Two frames into a clip of 32, the reload is under way but has not yet filled anything; the
    // two asserts confirm it before the throw cuts in.
    m.Step(2);
    ASSERT_EQ(m.driver->Shooting_State, SHOOTING_STATE::RELOADING);
    ASSERT_EQ(gun->Magazine_NOW, 0);
    m.driver->Grenade_Button_Event();
    EXPECT_EQ(m.driver->Shooting_State, SHOOTING_STATE::IDLE);
    EXPECT_EQ(gun->Zoom_State, ZOOM_STATE::ZOOM_OUT);
    Frames_Until_Thrown();
    // Had the abandoned reload kept running behind the throw, which lasts as long as the reload
    // clip, the magazine could be full by now.
    EXPECT_EQ(gun->Magazine_NOW, 0);

    // Back in the shooting step, the empty magazine starts a new reload of its own.
    test_support::StepUntil(
        m.phone.runtime(), [&] { return m.driver->Shooting_State == SHOOTING_STATE::RELOADING; }, 100);
    test_support::StepUntil(
        m.phone.runtime(), [&] { return m.driver->Shooting_State == SHOOTING_STATE::IDLE; }, 300);
    EXPECT_EQ(gun->Magazine_NOW, gun->Magazine_MAX);
}

// Survival defence halves every living zombie (the -200 command) on either
// side; elsewhere the blast goes through the driver's damage to the player's
// zombies and never uses the command.
TEST(MissionGrenadeBlast, SurvivalDefenceHalvesEveryLivingZombie) {
    for (GAMEPLAY_MODE mode : {GAMEPLAY_MODE::NEW_SURVIVAL, GAMEPLAY_MODE::STAGE}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Mission m(mode);
        m.hub->User_Item_Count[0] = 3;
        m.Start_Play();
        std::vector<missiontest::Recording_Zombie*> zombies;
        for (int n = 0; n < 3; ++n) {
            auto* zombie = dynamic_cast<missiontest::Recording_Zombie*>(m.driver->Make_Zombie());
            ASSERT_NE(zombie, nullptr);
            // Drops whatever was recorded while spawning, so that later entries come from the
            // grenade.
            zombie->Calls.clear();
            zombies.push_back(zombie);
        }
        // The three cases are a living zombie with its default target, a living one targeting the
        // AI, and a dead one. In survival the command is expected for 0 and 1 but not for 2; in
        // the stage mode for none.
        zombies[1]->Enemy_Target = ENEMY_TARGET::AI;
        zombies[2]->Zombie_NOW_HP = 0;
        ASSERT_GT(zombies[0]->Zombie_NOW_HP, 0);
        m.driver->Item_Grenade_Count = 1;
        m.driver->Grenade_Button_Event();
        ASSERT_TRUE(m.driver->Grenade_Ani_Check);
        test_support::StepUntil(
            m.phone.runtime(), [&] { return !m.driver->Grenade_Ani_Check; }, 200);
        const bool survival = mode == GAMEPLAY_MODE::NEW_SURVIVAL;
        for (int n = 0; n < 3; ++n) {
            const auto& calls = zombies[n]->Calls;
            const bool commanded = std::find(calls.begin(), calls.end(), "Hit -200 GRENADE") != calls.end();
            EXPECT_EQ(commanded, survival && n < 2) << n;
        }
    }
}

class MissionDeathMode : public ::testing::Test {
  protected:
    // Can be called more than once in a test, each time building a new mission. The use time has
    // to be in the hub before the scene is built, and the volume on the camera before the first
    // frame.
    void Start(GAMEPLAY_MODE mode, bool boss = false) {
        m = std::make_unique<Mission>(mode);
        m->hub->DeathMode_Use_Time = 2;
        m->Build_Scene();
        volume = m->camera->gameObject().AddComponent<engine::PostProcessVolume>();
        m->camera->PostProcess_Volume = engine::Ref(volume);
        m->Step(3);
        ASSERT_EQ(m->driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
        m->driver->Boss_Mode_Check = boss;
        zombie = dynamic_cast<missiontest::Recording_Zombie*>(m->driver->Make_Zombie());
        ASSERT_NE(zombie, nullptr);
    }
    const engine::AudioClipPtr& Music() const { return SoundManager::i()->Audio_Source_Loop.Get()->clip(); }
    const engine::AudioClipPtr& Clip(int index) const { return SoundManager::i()->Audio_Clip.at(index); }

    // Held by pointer because each test picks its own mode. The two raw pointers below belong to
    // this mission's scene and are stale once it is reset, until the next Start.
    std::unique_ptr<Mission> m;
    engine::PostProcessVolume* volume = nullptr;
    missiontest::Recording_Zombie* zombie = nullptr;
};

TEST_F(MissionDeathMode, TheControlWaitsForAFullGaugeAndActsOncePerRun) {
    Start(GAMEPLAY_MODE::STAGE);
    // Each refusal breaks one condition: a gauge just under 100, time still left from a run, or a
    // paused game. The last case shows that a gauge above 100 and a negative time left also allow
    // a start.
    struct Case {
        float gauge;
        float time_left;
        GAMEPLAY_STATE state;
        bool starts;
    } cases[] = {
        {99.9f, 0, GAMEPLAY_STATE::GAME_PLAY, false}, {100, 0.5f, GAMEPLAY_STATE::GAME_PLAY, false},
        {100, 0, GAMEPLAY_STATE::GAME_PAUSE, false},  {100, 0, GAMEPLAY_STATE::GAME_PLAY, true},
        {150, -1, GAMEPLAY_STATE::GAME_PLAY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        m->driver->DeathMode_Count_NOW = c.gauge;
        m->driver->DeathMode_Time_NOW = c.time_left;
        m->driver->GamePlay_State = c.state;
        // Clears the slowdown a previous case may have left, so the check below sees only this
        // press.
        zombie->DeathMode_Speed_OFF();
        m->driver->DeathMode_Button_Event();
        EXPECT_EQ(m->driver->DeathMode_Time_NOW, c.starts ? 2.0f : c.time_left);
        EXPECT_EQ(zombie->DeatMode_Speed_Down_Check, c.starts);
        EXPECT_EQ(m->driver->DeathMode_Count_NOW, c.gauge);  // the gauge empties at the end
    }
}

TEST_F(MissionDeathMode, RunsItsTimeThenEmptiesTheGaugeAndGivesTheSpeedAndMusicBack) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        Start(GAMEPLAY_MODE::STAGE, boss);
        m->driver->DeathMode_Count_NOW = 100;
        m->driver->DeathMode_Button_Event();
        EXPECT_EQ(Music(), Clip(93));
        m->Step(kFramesPerSecond);
        EXPECT_TRUE(zombie->DeatMode_Speed_Down_Check);
        EXPECT_NEAR(m->driver->DeathMode_Time_NOW, 1.0f, 1e-4f);
        EXPECT_GT(volume->weight(), 0.9f);     // faded in over the first second
        // Set above 100 to show that the whole gauge is emptied at the end, not just 100 taken
        // off, which would leave 30.
        m->driver->DeathMode_Count_NOW = 130;  // kills while it runs still count, until the end
        auto* newcomer = dynamic_cast<missiontest::Recording_Zombie*>(m->driver->Make_Zombie());
        ASSERT_NE(newcomer, nullptr);
        EXPECT_TRUE(newcomer->DeatMode_Speed_Down_Check);  // new zombies start slowed

        // The run is 2 s, or 128 frames: 64 and 63 leave 1/64 s on the clock, and the single step
        // after that must end it at exactly 0.
        m->Step(kFramesPerSecond - 1);
        EXPECT_GT(m->driver->DeathMode_Time_NOW, 0);
        m->Step();
        EXPECT_EQ(m->driver->DeathMode_Time_NOW, 0);
        EXPECT_EQ(m->driver->DeathMode_Count_NOW, 0);
        EXPECT_FALSE(zombie->DeatMode_Speed_Down_Check);
        EXPECT_FALSE(newcomer->DeatMode_Speed_Down_Check);
        EXPECT_EQ(Music(), Clip(boss ? 78 : 77));
        m->Step(kFramesPerSecond + 2);
        EXPECT_LT(volume->weight(), 0.05f);
        // Start builds the new mission before the assignment frees the old one, so without this
        // reset two missions would exist at once in the second round.
        m.reset();
    }
}

// A bought magazine floats its cost under "Canvas": through the label's own text
// where the template carries the label (its children named anyhow), by the
// children's names where it does not, and on the game's template.
TEST(MissionBulletBuy, APaidPurchaseFloatsItsCost) {
    const char* by_name = R"({"name": "Bullet_Buy_Num", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Num_Text", "components": [{"type": "Text"}]},
                     {"name": "Icon_Image", "components": [{"type": "Image"}]}]})";
    const char* through_label = R"({"name": "Bullet_Buy_Num", "components": [{"type": "RectTransform"},
            {"type": "BULLET_BUY_NUM_Script", "Num_Text": {"ref": "Amount"}, "Icon_Image": {"ref": "Coin"}}],
        "children": [{"name": "Amount", "components": [{"type": "Text"}]},
                     {"name": "Coin", "components": [{"type": "Image"}]}]})";
    // Null stands for leaving the game's own template in place. The cast is needed because a bare
    // nullptr has a different type from the two strings and the list's type could not be deduced.
    for (const char* own_template : {by_name, through_label, static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(own_template ? own_template : "the game's");
        Mission m(GAMEPLAY_MODE::STAGE);
        if (own_template) m.templates.Write("1_GamePlay_Prefab/Bullet_Buy_Num.json", own_template);
        // Each round uses the same template name, so a copy cached in an earlier round could
        // otherwise be used instead of this one.
        engine::Templates::ClearCache();
        m.Start_Play();
        m.hub->User_Coin = 1000;
        m.driver->Bullet_Buy_Button_Event();
        // One purchase costs 20: 1000 coins become 980, and the label reads "-20".
        EXPECT_EQ(m.hud->Bullet_Buy_Num, 20);
        EXPECT_EQ(m.hub->User_Coin, 980);
        engine::GameObject* num = nullptr;
        // Only direct children of the canvas are searched, so a label attached deeper would fail
        // the test.
        for (int n = 0; n < m.canvas->transform().childCount(); ++n) {
            engine::GameObject& child = m.canvas->transform().GetChild(n).gameObject();
            if (child.name() == "Bullet_Buy_Num") num = &child;
        }
        ASSERT_NE(num, nullptr);
        EXPECT_EQ(num->transform().GetSiblingIndex(), m.canvas->transform().childCount() - 1);
        EXPECT_EQ(num->GetComponentInChildren<engine::Text>(true)->text(), "-20");
    }
}

// In this mode the same button charges nothing, so the cost shown by the HUD stays at 0.
TEST(MissionBulletBuy, AFreeRefillFloatsNoCost) {
    Mission m(GAMEPLAY_MODE::PVP);
    m.Start_Play();
    m.driver->Bullet_Buy_Button_Event();
    EXPECT_EQ(m.hud->Bullet_Buy_Num, 0);
}

}  // namespace
