/*
 * Checks a thrown object's flight, its hits on the player or the rival, and its removal by age or
 * by shots. The fixture sets up a driver, a player body and a rival body along +z, and its throws
 * start at the origin's side of that line at height 1. Tests then step the mission and read the
 * driver's HP, the rival's recorded damage and a handle that turns false once the object is gone.
 * Play state matters throughout, since the object moves only while the driver is in play.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resource/Templates.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/MissionTestScene.h"
#include "gameplay/THROW_ITEM_Script.h"

namespace {

// Records each damage value instead of applying it, so a test can check both the amount and the
// number of hits.
class Hit_Rival : public AI_GAMEPLAY_Script {
  public:
    std::vector<float> Damage;
    void AI_HP_Minus(float damage, DAMAGE_EFFECT_STATE) override { Damage.push_back(damage); }
};

// A driver in play that is never stepped, the player's body trigger 3 units ahead on +z
// and the rival's rig with a body trigger 6 units ahead.
struct Thrown_Object : ::testing::Test {
    missiontest::Mission mission{GAMEPLAY_MODE::STAGE};
    GAMEPLAY_Script* driver = nullptr;
    Hit_Rival* rival = nullptr;

    void SetUp() override {
        engine::GameObject* holder = engine::GameObject::Create("Driver_Holder");
        // Switched off before the driver is added, so the driver holds state for the tests without
        // running its own frames.
        holder->SetActive(false);
        driver = holder->AddComponent<GAMEPLAY_Script>();
        driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
        driver->Player_HP = driver->Player_HP_MAX = 100;
        engine::GameObject* rig = engine::GameObject::Create("Camera_SET");
        rig->transform().set_position({0, 1, 3});
        Body(rig, "Player");
        engine::GameObject* rival_rig = engine::GameObject::Create("AI_Camera_SET");
        rival_rig->transform().set_position({0, 1, 6});
        rival = rival_rig->AddComponent<Hit_Rival>();
        Body(rival_rig, "Untagged");
    }
    // The box is 0.2 deep, while an object at 4 units a second covers 4/64 = 0.0625 a frame, so it
    // cannot skip the body between two frames.
    static void Body(engine::GameObject* rig, const char* tag) {
        engine::GameObject* body = engine::GameObject::Create("Body", &rig->transform());
        body->set_tag(tag);
        auto* box = body->AddComponent<engine::BoxCollider>();
        box->set_size({1, 1.8f, 0.2f});
        box->set_isTrigger(true);
    }
    THROW_ITEM_Script* Throw(engine::Vector3 target, float hp = 1) {
        engine::GameObject* thrown = engine::Templates::Instantiate("10_Effect_Prefab/Emeny_Throw_0");
        EXPECT_NE(thrown, nullptr);
        auto* item = thrown->GetComponent<THROW_ITEM_Script>();
        // The driver is set before the init call; the object reads its play state from it.
        item->GamePlay_Script = engine::Ref(driver);
        item->Thow_Item_Init({0, 1, 0}, target, engine::Quaternion::identity(), 8, hp,
                             DAMAGE_EFFECT_STATE::THROW);
        return item;
    }
};

}  // namespace

TEST_F(Thrown_Object, FliesOnPastItsTargetFreezesOutsidePlayAndGoesAfterFiveSeconds) {
    // Aimed sideways, so it meets neither body.
    THROW_ITEM_Script* item = Throw({2, 1, 0});
    engine::Ref<THROW_ITEM_Script> handle(item);
    mission.Step(64);
    EXPECT_NEAR(item->transform().position().x, 4, 1e-4);  // 4 units a second, past the target at 2
    driver->GamePlay_State = GAMEPLAY_STATE::GAME_PAUSE;
    mission.Step(64);
    EXPECT_NEAR(item->transform().position().x, 4, 1e-4);
    EXPECT_TRUE(handle);
    driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
    mission.Step(191);  // its age ran through the pause: 5 s less one frame
    EXPECT_TRUE(handle);
    // Frame 64 + 64 + 191 + 1 = 320, which at 64 frames a second is exactly 5 s.
    mission.Step();
    EXPECT_FALSE(handle);
}

TEST_F(Thrown_Object, HurtsThePlayerOnceWhenItReachesTheBody) {
    THROW_ITEM_Script* item = Throw({0, 1, 3});
    engine::Ref<THROW_ITEM_Script> handle(item);
    // 64 frames cover up to 4 units, enough for the body at 3; a second hit would leave 84, not
    // 92.
    mission.Step(64);
    EXPECT_FLOAT_EQ(driver->Player_HP, 92);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(rival->Damage.empty());
}

TEST_F(Thrown_Object, OneAimedAtTheRivalPassesThePlayerAndHurtsTheRival) {
    THROW_ITEM_Script* item = Throw({0, 1, 6});
    // The rival's body is untagged, so the target is handed over explicitly.
    item->Target_AI_Init(engine::Ref<AI_GAMEPLAY_Script>(rival));
    engine::Ref<THROW_ITEM_Script> handle(item);
    mission.Step(100);  // through the player's body at 3 units, on to the rival's at 6
    EXPECT_FLOAT_EQ(driver->Player_HP, 100);
    EXPECT_EQ(rival->Damage, std::vector<float>{8});
    EXPECT_FALSE(handle);
}

TEST_F(Thrown_Object, ShotsBringDownOnlyAnObjectThrownWithHp) {
    struct Case {
        float hp;
        float shot;
        bool gone;
    };
    // Zero HP makes the object immune to shots; otherwise 5 - 5 = 0 removes it and 5 - 4 = 1 does
    // not.
    const Case cases[] = {{0, 1000, false}, {5, 5, true}, {5, 4, false}};
    for (const Case& c : cases) {
        THROW_ITEM_Script* item = Throw({2, 1, 0}, c.hp);
        engine::Ref<THROW_ITEM_Script> handle(item);
        EXPECT_EQ(item->Destroy_Check, c.hp != 0);
        item->Minus_HP(c.shot);
        mission.Step();
        EXPECT_EQ(!handle, c.gone) << c.hp << " " << c.shot;
        // A survivor is removed here, so the next case starts without it.
        if (handle) engine::Destroy(&item->gameObject());
        mission.Step();
    }
}
