// Tracers, damage numbers and the self-removing labels and effects.

#include <cmath>

#include <gtest/gtest.h>

#include "HelperShooterScene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/resource/Templates.h"
#include "engine/ui/Text.h"
#include "gameplay/Auto_Destroy_Script.h"
#include "gameplay/BULLET_BUY_NUM_Script.h"
#include "gameplay/DAMAGE_NUM_Script.h"
#include "gameplay/LASERSHOT_Script.h"

namespace {

using helpertest::Helper_Scene;

// The tail closes a fixed fraction of the gap per frame: 10 m at 0.2 is under 0.1 after
// 21 frames (0.8^21 × 10 = 0.092), at 0.4 after 10 (0.6^10 × 10 = 0.060).
TEST(Tracer, ShrinksByItsFractionPerFrame) {
    struct Case {
        float speed;
        int frames;
    };
    for (const Case& c : {Case{0.2f, 21}, Case{0.4f, 10}, Case{1.5f, 1}}) {
        Helper_Scene s;
        engine::GameObject* object = engine::GameObject::Create("Tracer");
        auto* line = object->AddComponent<engine::LineRenderer>();
        line->set_positionCount(2);
        auto* tracer = object->AddComponent<LASERSHOT_Script>();
        tracer->Laser_Shot_Init({0, 0, 0}, {0, 0, 10}, c.speed);
        EXPECT_FALSE(line->enabled()) << "hidden until its first frame";
        engine::Ref<engine::GameObject> ref(object);
        s.Step();
        if (c.frames > 1) {
            EXPECT_TRUE(line->enabled());
            EXPECT_EQ(line->GetPosition(0), (engine::Vector3{0, 0, 0})) << "drawn, then moved";
            EXPECT_EQ(line->GetPosition(1), (engine::Vector3{0, 0, 10}));
            EXPECT_NEAR(tracer->LineRenderer_Pos[0].z, 10 * c.speed, 1e-5);
        }
        s.Step(c.frames - 2 > 0 ? c.frames - 2 : 0);
        if (c.frames > 1) {
            EXPECT_TRUE(ref) << c.speed;
        }
        if (c.frames > 1) s.Step();
        s.Step();  // the destroy takes effect at the end of the frame
        EXPECT_FALSE(ref) << c.speed;
    }
}

TEST(Tracer, TemplatesCarryTheTracer) {
    Helper_Scene s;
    for (const char* path : {"10_Effect_Prefab/Shot_Laser", "10_Effect_Prefab/Turret_Shot_Laser"}) {
        engine::GameObject* made = engine::Templates::Instantiate(path);
        ASSERT_NE(made, nullptr) << path;
        auto* tracer = made->GetComponent<LASERSHOT_Script>();
        ASSERT_NE(tracer, nullptr) << path;
        EXPECT_TRUE(tracer->LineRenderer_Component) << path;
    }
}

DAMAGE_NUM_Script* Label() {
    engine::GameObject* object = engine::GameObject::Create("Damage_Num_OJ");
    object->AddComponent<engine::Text>();
    return object->AddComponent<DAMAGE_NUM_Script>();
}

// Screen pixels: 10 up and up to 20 sideways from the hit, aiming 200 higher; the
// survival-defence number starts on the point and rises 100.
TEST(DamageNumber, StartsAndAimsInPixels) {
    struct Case {
        bool survival;
        float side;
        engine::Vector3 start;
        engine::Vector3 target;
    };
    const engine::Vector3 p{300, 400, 0};
    for (const Case& c :
         {Case{false, -20, {280, 410, 0}, {280, 610, 0}}, Case{false, 20, {320, 410, 0}, {320, 610, 0}},
          Case{true, 0, {300, 400, 0}, {300, 500, 0}}}) {
        Helper_Scene s;
        if (!c.survival) s.phone.random().QueueFloat(c.side);
        DAMAGE_NUM_Script* label = Label();
        if (c.survival)
            label->New_Survaval_Damage_Num_Init(123, p);
        else
            label->Damage_Num_Init(p, 123, false);
        EXPECT_EQ(label->transform().position(), c.start);
        EXPECT_EQ(label->Target_Pos, c.target);
        EXPECT_EQ(label->Damage_Num->text(), "123");
        EXPECT_EQ(s.phone.random().Misses(), 0);
        // It closes on its target by the frame time's fraction of the gap.
        s.Step();
        const float expected = c.start.y + (c.target.y - c.start.y) / 64;
        EXPECT_NEAR(label->transform().position().y, expected, 1e-3);
    }
}

TEST(DamageNumber, ColourFadeAndEnd) {
    for (bool critical : {true, false}) {
        Helper_Scene s;
        s.phone.random().QueueFloat(0);
        DAMAGE_NUM_Script* label = Label();
        label->Damage_Num_Init({0, 0, 0}, 7, critical);
        engine::Ref<engine::GameObject> ref(&label->gameObject());
        const float red = 1, rest = critical ? 0 : 1;
        s.Step(32);  // half a second: alpha 1 − 0.75
        engine::Color colour = label->Damage_Num->color();
        EXPECT_EQ(colour.r, red);
        EXPECT_EQ(colour.g, rest);
        EXPECT_EQ(colour.b, rest);
        EXPECT_FLOAT_EQ(colour.a, 0.25f);
        s.Step(11);  // past two thirds of a second: faded out, never below 0
        EXPECT_EQ(label->Damage_Num->color().a, 0);
        s.Step(52);  // 95 frames: still there
        EXPECT_TRUE(ref);
        s.Step(1);  // 1.5 s
        EXPECT_FALSE(ref);
    }
}

// Labels and effects remove themselves their time after they start.
TEST(SelfRemoving, GoAfterTheirTime) {
    struct Case {
        const char* what;
        float time;
    };
    for (const Case& c : {Case{"Auto_Destroy", 5}, Case{"Auto_Destroy", 0.5f}, Case{"Bullet_Buy_Num", 5},
                          Case{"Bullet_Buy_Num", 1}}) {
        Helper_Scene s;
        engine::GameObject* object = engine::GameObject::Create(c.what);
        if (std::string(c.what) == "Auto_Destroy")
            object->AddComponent<Auto_Destroy_Script>()->Auto_Destroy_Time = c.time;
        else
            object->AddComponent<BULLET_BUY_NUM_Script>()->Auto_Destroy_Time = c.time;
        engine::Ref<engine::GameObject> ref(object);
        const int frames = static_cast<int>(c.time * 64);
        s.Step(frames);  // started in the first frame, so one frame short here
        EXPECT_TRUE(ref) << c.what << " " << c.time;
        s.Step(1);
        EXPECT_FALSE(ref) << c.what << " " << c.time;
    }
}

TEST(SelfRemoving, LabelTemplatesLinkTextAndIcon) {
    Helper_Scene s;
    for (const char* path : {"1_GamePlay_Prefab/Bullet_Buy_Num", "1_GamePlay_Prefab/Bullet_head_Num"}) {
        engine::GameObject* made = engine::Templates::Instantiate(path);
        ASSERT_NE(made, nullptr) << path;
        auto* label = made->GetComponent<BULLET_BUY_NUM_Script>();
        ASSERT_NE(label, nullptr) << path;
        EXPECT_TRUE(label->Num_Text) << path;
        EXPECT_TRUE(label->Icon_Image) << path;
        EXPECT_EQ(label->Auto_Destroy_Time, 5) << path;
    }
}

}  // namespace
