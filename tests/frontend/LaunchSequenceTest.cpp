// The boot controller, the intro and the eased load of the first two scene moves.

#include <gtest/gtest.h>

#include "FrontendPhone.h"
#include "core/SAVE_Script.h"
#include "engine/fx/PlayableDirector.h"
#include "frontend/Eased_Scene_Load.h"
#include "frontend/FIRST_Script.h"
#include "frontend/Intro.h"

namespace {

using fronttest::Phone;

Intro* The_Intro() {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    return canvas ? canvas->GetComponent<Intro>() : nullptr;
}

bool Step_Until_Scene(Phone& phone, const std::string& scene, int frames = 200) {
    for (int i = 0; i < frames && engine::SceneManager::Current().activeSceneName() != scene; ++i)
        phone.Step();
    return engine::SceneManager::Current().activeSceneName() == scene;
}

TEST(LaunchSequence, FirstLaunchPlaysTheIntroOnceAndLaterLaunchesGoToTheMenu) {
    fronttest::QuietLog quiet;
    Phone phone;
    phone.Boot_Scene();
    phone.Step();  // IDLE -> MOVE_INIT
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int(FIRST_Script::Intro_Flag_Key), 0);
    phone.Step();  // MOVE_INIT: the flag, the event, the move starts
    // Written and flushed before the intro even loads: a kill now shows it no more.
    EXPECT_EQ(std::get<int32_t>(phone.Saved().at(FIRST_Script::Intro_Flag_Key)), 1);
    EXPECT_EQ(Phone::Count(Phone::Events(), "First_Progress_1_Intro_Start"), 1);
    EXPECT_EQ(engine::SceneManager::Current().activeSceneName(), "Boot");
    ASSERT_TRUE(Step_Until_Scene(phone, "Intro"));

    phone.Boot();
    phone.Boot_Scene();
    ASSERT_TRUE(Step_Until_Scene(phone, "0_MainMenu"));
    EXPECT_EQ(Phone::Count(Phone::Events(), "First_Progress_1_Intro_Start"), 0);
}

TEST(LaunchSequence, SkipJumpsTwiceThenLeavesOnce) {
    fronttest::QuietLog quiet;
    struct Case {
        double pressed_at;
        double after_first;  // timeline time after the first press
        int caption_after;   // caption shown then (-1: none)
        int presses_to_leave;
    };
    const Case cases[] = {
        {10, 26.1, 2, 3},
        {30, 41.1, -1, 2},
        {42, 42, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed_at);
        Phone phone;
        phone.Create();
        phone.Tables();
        phone.Step();
        ASSERT_TRUE(engine::SceneManager::Current().LoadScene("Intro"));
        phone.Step();
        Intro* intro = The_Intro();
        ASSERT_NE(intro, nullptr);
        engine::PlayableDirector* timeline = intro->Timeline.Get();
        ASSERT_NE(timeline, nullptr);
        timeline->set_time(c.pressed_at);
        intro->Button_Down_Event("Skip");
        if (c.presses_to_leave > 1) {
            EXPECT_NEAR(timeline->time(), c.after_first, 1e-9);
            timeline->Pause();
            phone.Step();
            for (int n = 0; n < 4; ++n) {
                engine::Text* caption = intro->Story_Text_UI[n].Get();
                EXPECT_EQ(caption->enabled(), n == c.caption_after) << n;
                if (n == c.caption_after) {
                    EXPECT_NEAR(caption->color().a, 0.3 * (c.after_first - 18), 1e-4);
                }
            }
        }
        for (int press = 1; press < c.presses_to_leave; ++press) intro->Button_Down_Event("Skip");
        EXPECT_TRUE(intro->isLoadScene);
        // More presses and the timeline's stop change nothing: one event, one move.
        intro->Button_Down_Event("Skip");
        timeline->Stop();
        EXPECT_EQ(Phone::Count(Phone::Events(), "First_Progress_2_Intro_End"), 1);
        ASSERT_TRUE(Step_Until_Scene(phone, "0_MainMenu"));
    }
}

TEST(LaunchSequence, TheTimelineStoppingLeavesTheIntro) {
    fronttest::QuietLog quiet;
    Phone phone;
    phone.Create();
    phone.Tables();
    phone.Step();
    ASSERT_TRUE(engine::SceneManager::Current().LoadScene("Intro"));
    phone.Step();
    Intro* intro = The_Intro();
    ASSERT_NE(intro, nullptr);
    intro->Timeline.Get()->set_time(44.99);
    ASSERT_TRUE(Step_Until_Scene(phone, "0_MainMenu"));
    EXPECT_EQ(Phone::Count(Phone::Events(), "First_Progress_2_Intro_End"), 1);
}

// In single precision a + (1 - a) * t can round just below 1; the scene would
// then never activate. A fraction of 1 or more lands on the target exactly.
TEST(EasedSceneLoad, TheValueReachesTheTargetExactly) {
    struct Case {
        float from, to, t, expected;
    };
    const Case cases[] = {
        {0.3f, 1.0f, 1.0f, 1.0f},  {0.1f, 1.0f, 1.5f, 1.0f},        {0.0f, 0.9f, 0.5f, 0.45f},
        {0.2f, 1.0f, -1.0f, 0.2f}, {0.49999997f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(Eased_Scene_Load::Ease(c.from, c.to, c.t), c.expected) << c.from;
}

TEST(EasedSceneLoad, ActivatesWithinASecondOfRestingAtNinetyPercent) {
    fronttest::QuietLog quiet;
    Phone phone;
    phone.Create();
    phone.Tables();
    phone.Step();
    Eased_Scene_Load load;
    ASSERT_TRUE(load.Begin("0_MainMenu"));
    float value = 0;
    int frames = 0;
    while (!load.Step(value, 1.0f / 64) && frames < 200) {
        phone.Step();
        ++frames;
    }
    EXPECT_EQ(engine::SceneManager::Current().activeSceneName(), "0_MainMenu");
    EXPECT_EQ(value, 1.0f);
    // Three frames to reach 0.9, then at most 64 frames of eased time.
    EXPECT_LE(frames, 3 + 64 + 2);
    EXPECT_FALSE(Eased_Scene_Load().Begin("No_Such_Scene"));
}

}  // namespace
