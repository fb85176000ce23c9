// Autoplay through the player's own controls on real physics: it turns the
// view onto the nearest zombie in sight, fires until the magazine is empty,
// reloads, throws a grenade into a crowd, and lets go when switched off or
// nothing is in sight.

#include <cmath>

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "engine/fx/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/Autoplay_Script.h"

namespace {

using missiontest::Mission;

class Shot_Zombie : public ZOMBIE_Script {
  public:
    int Hits = 0;
    void Zombi_Hit_Operation(float Damage, engine::Vector3, engine::Vector3, bool,
                             const std::string&) override {
        ++Hits;
        Zombie_NOW_HP -= Damage;
    }
};

struct Autoplay_Scene {
    Autoplay_Scene() {
        m.Start_Play();
        engine::Transform& rig = m.camera->gameObject().transform();
        aim = engine::GameObject::Create("Play_Camera_Rotation_OJ", &rig);
        engine::GameObject* view = engine::GameObject::Create("Play_Camera_OJ", &rig);
        m.camera->Play_Camera_Rotation_OJ = engine::Ref<engine::GameObject>(aim);
        m.camera->Play_Camera_OJ = engine::Ref<engine::GameObject>(view);
        m.camera->Play_Camera = engine::Ref<engine::Camera>(view->AddComponent<engine::Camera>());
        weapon = m.driver->Weapon_In_Hand();
        weapon->Weapon_Type = "RIFLE";
        weapon->ATK = 1;
        weapon->Magazine_MAX = 5;
        weapon->Magazine_NOW = 5;
        weapon->Totoal_Bullet = 50;
        m.driver->Zombie_Stop_ALL(true);
    }
    // A zombie standing at `at` with a body box 2.4 high, registered with the driver.
    Shot_Zombie* Zombie(int id, engine::Vector3 at) {
        engine::GameObject* root = engine::GameObject::Create("Shot_Zombie_" + std::to_string(id));
        root->transform().set_position(at);
        auto* z = root->AddComponent<Shot_Zombie>();
        z->Zombie_ID = id;
        z->Zombie_NOW_HP = 1000;
        engine::GameObject* body = engine::GameObject::Create("Body", &root->transform());
        body->set_tag("Body");
        auto* box = body->AddComponent<engine::BoxCollider>();
        box->set_center({0, 1.2f, 0});
        box->set_size({1, 2.4f, 1});
        m.driver->Zombie_Script[id] = engine::Ref<ZOMBIE_Script>(z);
        return z;
    }
    Mission m{GAMEPLAY_MODE::STAGE};
    engine::GameObject* aim = nullptr;
    WEAPON_Script* weapon = nullptr;
};

TEST(Autoplay, TurnsOntoTheNearestZombieInSightFiresAndReloads) {
    Autoplay_Scene s;
    Shot_Zombie* near = s.Zombie(9001, {3, 0, 10});
    Shot_Zombie* far = s.Zombie(9002, {-4, 0, 30});
    Autoplay_Script::i()->Autoplay_Set(true);
    s.m.Step(40);
    const float yaw = s.aim->transform().localEulerAngles().y;
    const engine::Vector3 eye = s.aim->transform().position();  // the walk-in moves the rig
    const float wanted = std::atan2(3.0f - eye.x, 10.0f - eye.z) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, wanted), 0, 0.5f);
    EXPECT_GT(near->Hits, 0);
    EXPECT_EQ(far->Hits, 0);
    // Five shots empty the magazine; the reload brings it back from the reserve.
    const int frames = test_support::StepUntil(
        s.m.phone.runtime(), [&] { return s.weapon->Totoal_Bullet < 50 && s.weapon->Magazine_NOW == 5; },
        400);
    EXPECT_LT(frames, 400);

    Autoplay_Script::i()->Autoplay_Set(false);
    s.m.Step(2);
    EXPECT_FALSE(s.m.driver->Shot_Button_Down_Check);
    const int hits = near->Hits;
    s.m.Step(60);
    EXPECT_EQ(near->Hits, hits);
}

TEST(Autoplay, NothingInSightOrOutsideTheLookLimitsHoldsNoFire) {
    Autoplay_Scene s;
    s.m.driver->Limit_Angle_Y = 0;
    Shot_Zombie* behind = s.Zombie(9001, {0, 0, -10});  // 180 degrees: outside the cone
    Shot_Zombie* hidden = s.Zombie(9002, {0, 0, 20});
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->set_tag("WALL");
    wall->transform().set_position({0, 1, 10});
    wall->AddComponent<engine::BoxCollider>()->set_size({6, 6, 0.5f});
    Autoplay_Script::i()->Autoplay_Set(true);
    s.m.Step(30);
    EXPECT_FALSE(s.m.driver->Shot_Button_Down_Check);
    EXPECT_EQ(behind->Hits + hidden->Hits, 0);
    EXPECT_EQ(s.weapon->Magazine_NOW, 5);
}

// A grenade goes when three living zombies coming for the player stand within 5 m
// of him; the dead, the rival's and those farther off do not make a crowd.
TEST(Autoplay, ThrowsAGrenadeWhenThreeLivingPlayerSideZombiesAreClose) {
    struct Near {
        float distance;
        float hp;
        ENEMY_TARGET side;
    };
    struct Case {
        const char* name;
        std::vector<Near> zombies;
        bool thrown;
    };
    const Near close{4, 1000, ENEMY_TARGET::PLAYER};
    const std::vector<Case> cases = {
        {"three close", {close, close, close}, true},
        {"two close, one at 6 m", {close, close, {6, 1000, ENEMY_TARGET::PLAYER}}, false},
        {"one of three dead", {close, close, {4, 0, ENEMY_TARGET::PLAYER}}, false},
        {"one of three the rival's", {close, close, {4, 1000, ENEMY_TARGET::AI}}, false},
        {"four close", {close, close, close, close}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Autoplay_Scene s;
        s.m.driver->Item_Grenade_Count = 2;
        const engine::Vector3 player = s.m.camera->gameObject().transform().position();
        std::vector<std::pair<Shot_Zombie*, engine::Vector3>> placed;
        int id = 9001;
        for (const Near& n : c.zombies) {
            // Around the player, behind him: the crowd counts wherever it stands.
            const float angle = static_cast<float>(id - 9001) * 40.0f * engine::Mathf::Deg2Rad;
            const engine::Vector3 at =
                player + engine::Vector3{std::sin(angle), 0, -std::cos(angle)} * n.distance;
            Shot_Zombie* z = s.Zombie(id++, at);
            z->Zombie_NOW_HP = n.hp;
            z->Enemy_Target = n.side;
            placed.push_back({z, at});
        }
        // A zombie's first frame places it by its own rules; the case puts it back, and
        // only its own zombies count (the stage's wave may stand anywhere in the test scene).
        s.m.Step(1);
        s.m.driver->Zombie_Script.clear();
        for (auto& [z, at] : placed) {
            z->transform().set_position(at);
            s.m.driver->Zombie_Script[z->Zombie_ID] = engine::Ref<ZOMBIE_Script>(z);
        }
        Autoplay_Script::i()->Autoplay_Set(true);
        s.m.Step(1);
        EXPECT_EQ(s.m.driver->Item_Grenade_Count, c.thrown ? 1 : 2);
        Autoplay_Script::i()->Autoplay_Set(false);
    }
}

}  // namespace
