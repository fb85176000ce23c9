// The weapon model: the reload sequence of every reload kind over a fixed
// frame time, quick reload, the rate-of-fire gate of the "Fire" clip, the belt
// display, the zoom slide and fields of view, and pause/resume of its clip.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LinkScriptTestHub.h"
#include "core/Link_Script.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/fx/Camera.h"
#include "engine/fx/Light.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"
#include "support/TempDir.h"

namespace {

using engine::Animation;
using engine::GameObject;
using test_support::kFrame;

// Clip lengths in seconds; at reload speed 1 a wait of L is exactly L * 64 frames.
constexpr float kReload = 1.0f;
// Four times this gives each numbered reload clip a length of one second, so a chamber step that
// waits 1.1 clip lengths at speed 1 takes about 70 frames.
constexpr float kRevolverStep = 0.25f;

// A phone with the hub, the rig "Camera_SET" with both cameras and the weapon
// light, and one weapon model under it with every clip and named child.
class WeaponFixture : public ::testing::Test {
  protected:
    // The order matters: the template file and its root must exist before the weapon can load the
    // shell, and the rig, clips and named children must exist before the model is activated.
    void SetUp() override {
        hub = phone.Launch();
        hub->User_Item_Count[2] = 0;  // no quick-reload items unless a test gives them
        { std::ofstream(dir.path() / "Test_Revolver_Shell.json") << R"({"name": "Revolver_Shell"})"; }
        // The temporary stream above is destroyed at the end of its statement, so the JSON is on
        // disk before this directory becomes a text asset root.
        std::vector<std::filesystem::path> roots{dir.path()};
        roots_ = std::make_unique<engine::TextAssetRootsScope>(roots);
        // Templates cached by an earlier test would otherwise hide the file just written to this
        // test's own directory.
        engine::Templates::ClearCache();

        GameObject* rig_object = GameObject::Create("Camera_SET");
        rig = rig_object->AddComponent<GAMECAMERA_Script>();
        GameObject* view = GameObject::Create("Play_Camera_OJ", &rig_object->transform());
        engine::Camera* play = view->AddComponent<engine::Camera>();
        // The starting fields of view, 60 here and 50 for the weapon camera, are the numbers the
        // zoom tests compute their eased values from.
        play->set_fieldOfView(60);
        GameObject* weapon_view = GameObject::Create("Weapon_Camera", &view->transform());
        engine::Camera* weapon_camera = weapon_view->AddComponent<engine::Camera>();
        weapon_camera->set_fieldOfView(50);
        rig->Play_Camera = engine::Ref<engine::Camera>(play);
        rig->Weapon_Camera = engine::Ref<engine::Camera>(weapon_camera);
        GameObject* light_object = GameObject::Create("Char_Light", &view->transform());
        light = light_object->AddComponent<engine::Light>();
        rig->m_charLight = engine::Ref<engine::Light>(light);

        model = GameObject::Create("13000", &weapon_view->transform());
        // Keeping the model inactive delays the weapon's Awake until the clips, the children and
        // the weapon's own settings are all in place.
        model->SetActive(false);
        clips = model->AddComponent<Animation>();
        Add_Clip("Ready", 0.5f);
        // The event at time 0 passes 1 to Set_Light, so the light test expects the second entry of
        // the range and intensity lists.
        Add_Clip("Fire", 0.25f, {{0.0f, "Set_Light", 1}});
        for (const char* name : {"Reload", "Reload_Start", "Reload_End"}) Add_Clip(name, kReload);
        // The numbered clips serve two kinds: the revolver plays one per chamber, while the
        // thumper uses only the first two.
        for (int n = 1; n <= 6; ++n) Add_Clip("Reload_" + std::to_string(n), kRevolverStep * 4);
        for (int n = 1; n <= 6; ++n) Child("Revolver_Bullet_" + std::to_string(n));
        for (int n = 1; n <= 8; ++n) Child("HMG_Bullet_" + std::to_string(n));
        for (const char* name :
             {"PumpShotGun_Hand_Shell", "MiniGun_Barrels", "RPG_Bullet", "Revolver_ShellPos"})
            Child(name);
        weapon = model->AddComponent<WEAPON_Script>();
        weapon->Revolver_Shell = "Test_Revolver_Shell";
        weapon->Ani_Speed_Reload = 1;
        weapon->Ani_Speed_Fire = 1;
        model->SetActive(true);  // creation (Awake) finds the rig and the children
    }
    // The cached shell template came from this test's temporary directory, so it must not outlive
    // the test.
    void TearDown() override { engine::Templates::ClearCache(); }

    void Add_Clip(const std::string& name, float length, std::vector<Animation::Event> events = {}) {
        Animation::Clip clip;
        clip.name = name;
        clip.length = length;
        clip.events = std::move(events);
        clips->AddClip(std::move(clip));
    }
    GameObject* Child(const std::string& name) {
        GameObject* child = GameObject::Create(name, &model->transform());
        // Children start hidden, so one that is later found shown was switched on by the weapon or
        // by the test itself.
        child->SetActive(false);
        return child;
    }
    // Reads the child's own flag, not whether its parents are active. A missing child also reads
    // as not shown, so a misspelt name would satisfy an EXPECT_FALSE.
    bool Shown(const std::string& name) const {
        engine::Transform* child = model->transform().Find(name);
        return child && child->gameObject().activeSelf();
    }

    // Sets the ammunition data only. Reload_State is left alone, so a test that reloads twice must
    // first return the weapon to IDLE and step before arming it again.
    void Arm(const std::string& kind, const std::string& name, int max, int now, int reserve) {
        weapon->Weapon_Reload_Kind = kind;
        weapon->Weapon_Name = name;
        weapon->Magazine_MAX = max;
        weapon->Magazine_NOW = now;
        weapon->Totoal_Bullet = reserve;
    }

    // What a reload did: the clips in the order they started, and the frames it took.
    struct Run {
        std::vector<std::string> clips;
        int frames = 0;
    };
    // Starts a reload and steps until the weapon reports RELOAD_END or the limit is reached. The
    // limit turns a reload that hangs into a failed expectation instead of an endless loop. The
    // weapon is left in the state it ended in.
    Run Reload(int limit = 1000) {
        Run run;
        weapon->Reload_State = RELOAD_STATE::RELOAD_START;
        // A clip counts as started when another one plays, or the same one starts over.
        std::string last;
        // The previous clip time reveals a restart of the same clip: when "Reload" follows
        // "Reload", the name is unchanged but the time falls from near 1 s back to near 0.
        float last_time = 0;
        bool was_playing = false;
        auto note = [&] {
            const std::string now = weapon->Now_Play_Ani_Name;
            const bool playing = weapon->Animation_isPlaying(now);
            const float time = playing ? clips->GetTime(now) : 0;
            if (playing && (!was_playing || now != last || time < last_time)) run.clips.push_back(now);
            was_playing = playing;
            last = now;
            last_time = time;
        };
        // Sampling once before the first step sets the baseline; a clip already playing at this
        // point would be listed as the first one.
        note();
        while (weapon->Reload_State != RELOAD_STATE::RELOAD_END && run.frames < limit) {
            phone.Step();
            ++run.frames;
            note();
        }
        return run;
    }

    hubtest::Phone phone;
    Link_Script* hub = nullptr;
    test_support::TempDir dir{"weapon"};
    // Members are destroyed in reverse order, so the root scope declared after the directory ends
    // before the directory is removed.
    std::unique_ptr<engine::TextAssetRootsScope> roots_;
    GAMECAMERA_Script* rig = nullptr;
    engine::Light* light = nullptr;
    GameObject* model = nullptr;
    Animation* clips = nullptr;
    WEAPON_Script* weapon = nullptr;
};

// The reload moves the smaller of the free space and the reserve. With 3 of 30 loaded, 27 are
// missing: a reserve of 100 drops to 73, while a reserve of 10 is used up and gives 13. With
// nothing in reserve the clip still plays and the counts stay at zero.
TEST_F(WeaponFixture, MagazineReloadTakesTheClipAndDrawsOnTheReserve) {
    struct Case {
        int now, reserve, want_now, want_reserve;
    };
    for (Case c : {Case{3, 100, 30, 73}, Case{3, 10, 13, 0}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.reserve);
        Arm("MAGAZINE", "AK", 30, c.now, c.reserve);
        const Run run = Reload();
        EXPECT_EQ(run.clips, std::vector<std::string>{"Reload"});
        EXPECT_NEAR(run.frames, 64, 2);
        EXPECT_EQ(weapon->Magazine_NOW, c.want_now);
        EXPECT_EQ(weapon->Totoal_Bullet, c.want_reserve);
        // Two idle frames let the weapon leave the finished reload before the next case starts
        // one.
        weapon->Reload_State = RELOAD_STATE::IDLE;
        phone.Step(2);
    }
}

TEST_F(WeaponFixture, QuickReloadDoublesTheClipSpeedAndHalvesTheWaitExceptForTheRocketWeapons) {
    hub->User_Item_Count[2] = 1;
    Arm("MAGAZINE", "AK", 30, 0, 100);
    Run run = Reload();
    // The one-second clip at speed 2 lasts half a second, which is 32 frames.
    EXPECT_NEAR(run.frames, 32, 2);
    EXPECT_FLOAT_EQ(clips->GetSpeed("Reload"), 2.0f);

    weapon->Reload_State = RELOAD_STATE::IDLE;
    phone.Step(2);
    // The rocket exception is keyed to the weapon index, so it has to match the hub's RPG_Index;
    // the name and reload kind alone are those of a magazine weapon.
    weapon->Weapon_Index = hub->RPG_Index;
    Arm("MAGAZINE", "ROCKET", 1, 0, 5);
    // Hidden explicitly so that finding the rocket shown afterwards proves that the reload did it.
    model->transform().Find("RPG_Bullet")->gameObject().SetActive(false);
    run = Reload();
    EXPECT_NEAR(run.frames, 64, 2);  // 0.2 L then 0.8 L at the normal length
    EXPECT_TRUE(Shown("RPG_Bullet"));
    EXPECT_EQ(weapon->Magazine_NOW, 1);
}

// In trial mode the magazine fills although the reserve is zero, and the reserve does not go
// negative.
TEST_F(WeaponFixture, TrialReloadsAreFreeAndTheRivalsClipsRunFastOnNormalWaits) {
    hub->GamePlay_Mode = GAMEPLAY_MODE::TRIAL;
    Arm("MAGAZINE", "AK", 30, 0, 0);
    Reload();
    EXPECT_EQ(weapon->Magazine_NOW, 30);
    EXPECT_EQ(weapon->Totoal_Bullet, 0);

    weapon->Reload_State = RELOAD_STATE::IDLE;
    // Back in a normal mode, so the second half measures the rival's timing with a reserve that
    // counts.
    hub->GamePlay_Mode = GAMEPLAY_MODE::STAGE;
    weapon->AI = true;
    phone.Step(2);
    Arm("MAGAZINE", "AK", 30, 0, 50);
    const Run run = Reload();
    // Speed and wait part ways here: the clip runs at 2 and is over after about 32 frames, yet the
    // reload still ends only after the full 64.
    EXPECT_FLOAT_EQ(clips->GetSpeed("Reload"), 2.0f);
    EXPECT_NEAR(run.frames, 64, 2);
}

// Two of six are loaded, so four cases are ejected and four chambers filled. The clip order 3, 4,
// 2, 1 matches the order in which the cylinder table in the next test gains bullets from a count
// of two upward.
TEST_F(WeaponFixture, RevolverEjectsTheEmptyCasesThenLoadsChamberByChamber) {
    Arm("REVOLVER", "PYTHON", 6, 2, 30);
    const Run run = Reload();
    EXPECT_EQ(run.clips, (std::vector<std::string>{"Reload_Start", "Reload_3", "Reload_4", "Reload_2",
                                                   "Reload_1", "Reload_End"}));
    EXPECT_EQ(weapon->Magazine_NOW, 6);
    EXPECT_EQ(weapon->Totoal_Bullet, 26);
    int cases = 0;
    // Ejected cases are looked for among the scene roots, under the name given inside the JSON
    // rather than the name of the template file.
    for (engine::Transform* root : engine::World::Current().Roots())
        if (root->gameObject().name() == "Revolver_Shell") ++cases;
    EXPECT_EQ(cases, 4);
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(Shown("Revolver_Bullet_" + std::to_string(n))) << n;
    // 1.1 of the opening, 4 steps of 1.1 each, then the closing clip.
    EXPECT_NEAR(run.frames, (1.1f + 4 * 1.1f + 1.0f) * 64, 6);
}

// Each row is indexed by the bullet count and lists the visible children. The cylinder fills in
// the order 5, 6, 3, 4, 2, 1, so a count of three shows 3, 5 and 6.
TEST_F(WeaponFixture, CylinderShowsTheBulletsOfEachCount) {
    const std::vector<std::vector<int>> shown = {
        {}, {5}, {5, 6}, {3, 5, 6}, {3, 4, 5, 6}, {2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}};
    for (int count = 0; count <= 6; ++count) {
        weapon->Revolver_Bullet_OJ_Init(count);
        for (int n = 1; n <= 6; ++n) {
            const bool want = std::find(shown[count].begin(), shown[count].end(), n) != shown[count].end();
            EXPECT_EQ(Shown("Revolver_Bullet_" + std::to_string(n)), want) << count << " " << n;
        }
    }
    weapon->Revolver_Bullet_OJ_Init(7);  // no such count: nothing changes
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(Shown("Revolver_Bullet_" + std::to_string(n)));
}

// Three shells are missing from 5 of 8, so the loop clip plays three times and the reserve falls
// from 10 to 7. The repeats are told apart by the clip time dropping back.
TEST_F(WeaponFixture, PumpShotgunLoadsShellByShellAndSkipsTheLoopWithAnEmptyReserve) {
    Arm("PUMPSHOTGUN", "SPAS", 8, 5, 10);
    Run run = Reload();
    EXPECT_EQ(run.clips,
              (std::vector<std::string>{"Reload_Start", "Reload", "Reload", "Reload", "Reload_End"}));
    EXPECT_EQ(weapon->Magazine_NOW, 8);
    EXPECT_EQ(weapon->Totoal_Bullet, 7);
    // The shell in the hand belongs to the loading loop and must be gone once the reload is over.
    EXPECT_FALSE(Shown("PumpShotGun_Hand_Shell"));

    weapon->Reload_State = RELOAD_STATE::IDLE;
    phone.Step(2);
    Arm("PUMPSHOTGUN", "SPAS", 8, 5, 0);
    run = Reload();
    EXPECT_EQ(run.clips, (std::vector<std::string>{"Reload_Start", "Reload_End"}));
    EXPECT_EQ(weapon->Magazine_NOW, 5);
}

// Here the number in the clip name is how many rounds go in at once: an empty magazine of two
// plays "Reload_2" and takes two from the reserve, and one holding a single round plays
// "Reload_1". There is no opening or closing clip.
TEST_F(WeaponFixture, ThumperLoadsOneOrTwoAndEndsOnDataNoBranchFits) {
    Arm("THUMPER", "M79", 2, 0, 10);
    Run run = Reload();
    EXPECT_EQ(run.clips, std::vector<std::string>{"Reload_2"});
    EXPECT_EQ(weapon->Magazine_NOW, 2);
    EXPECT_EQ(weapon->Totoal_Bullet, 8);
    EXPECT_NEAR(run.frames, 1.1f * 64, 3);

    weapon->Reload_State = RELOAD_STATE::IDLE;
    phone.Step(2);
    Arm("THUMPER", "M79", 2, 1, 10);
    run = Reload();
    EXPECT_EQ(run.clips, std::vector<std::string>{"Reload_1"});
    EXPECT_EQ(weapon->Magazine_NOW, 2);

    // A magazine of three breaks the kind's rule: the reload ends instead of spinning.
    weapon->Reload_State = RELOAD_STATE::IDLE;
    phone.Step(2);
    Arm("THUMPER", "M79", 3, 2, 10);
    // The small limit matters: a reload that kept spinning would stop after 10 frames without
    // reaching RELOAD_END and fail the check below.
    run = Reload(10);
    EXPECT_EQ(weapon->Reload_State, RELOAD_STATE::RELOAD_END);
    EXPECT_LE(run.frames, 2);
}

// The revolver is used because its reload passes through several clips and waits, yet the warning
// may appear only once. Staying under 1000 frames shows that the waits still end.
TEST_F(WeaponFixture, ReloadSpeedZeroIsReadAsOneWithOneLogLine) {
    engine::LogCapture log;
    test_support::QuietLog quiet;
    weapon->Ani_Speed_Reload = 0;
    Arm("REVOLVER", "PYTHON", 6, 5, 10);
    const Run run = Reload();
    EXPECT_EQ(weapon->Reload_State, RELOAD_STATE::RELOAD_END);
    EXPECT_LT(run.frames, 1000);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// With n rounds left, bullets 1 to n are shown, bullet n + 1 is shown only while "Fire" plays, and
// the later ones are hidden. From seven rounds up all eight stay visible.
TEST_F(WeaponFixture, BeltShowsItsNextBulletExactlyWhileFireIsPlaying) {
    Arm("MAGAZINE", "M249", 100, 0, 0);
    for (int n = 0; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // Each round starts with the whole belt visible, so a bullet found hidden was hidden by
        // the weapon in this very step.
        for (int b = 1; b <= 8; ++b)
            model->transform().Find("HMG_Bullet_" + std::to_string(b))->gameObject().SetActive(true);
        weapon->Magazine_NOW = n;
        phone.Step();
        for (int b = n + 2; b <= 8 && n <= 6; ++b)
            EXPECT_FALSE(Shown("HMG_Bullet_" + std::to_string(b))) << b;
        for (int b = 1; b <= n && b <= 8; ++b) EXPECT_TRUE(Shown("HMG_Bullet_" + std::to_string(b))) << b;
        if (n <= 6) {
            EXPECT_FALSE(Shown("HMG_Bullet_" + std::to_string(n + 1)));
            weapon->Weapon_Shot_Ani();
            phone.Step();
            EXPECT_TRUE(Shown("HMG_Bullet_" + std::to_string(n + 1)));
            // "Fire" lasts 16 frames at speed 1, so 21 frames after the shot it has ended and the
            // spare bullet must vanish again.
            phone.Step(20);  // "Fire" (0.25 s) is over
            EXPECT_FALSE(Shown("HMG_Bullet_" + std::to_string(n + 1)));
        } else {
            for (int b = 1; b <= 8; ++b) EXPECT_TRUE(Shown("HMG_Bullet_" + std::to_string(b)));
        }
    }
}

TEST_F(WeaponFixture, FireClipGatesTheRateOfFireAndLightsTheShot) {
    weapon->Ani_Speed_Fire = 2;  // 0.25 s at double speed: 8 frames a shot
    rig->m_lightRange = {1, 7};
    rig->m_lightIntensity = {0.5f, 3};
    int shots = 0;
    for (int frame = 0; frame < 64; ++frame) {
        // The test fires only when no clip is playing, so the length of "Fire" alone sets the
        // pace: 64 frames hold about 8 shots.
        if (!weapon->Animation_isPlaying()) {
            weapon->Weapon_Shot_Ani();
            ++shots;
        }
        phone.Step();
    }
    EXPECT_NEAR(shots, 64 / 8, 1);
    // The first entries, 1 and 0.5, differ from the expected 7 and 3, so a light set from the
    // wrong index would show.
    EXPECT_FLOAT_EQ(light->range(), 7);
    EXPECT_FLOAT_EQ(light->intensity(), 3);
    EXPECT_EQ(light->cullingMask(), engine::LayerBit(hub->Weapon_Layer));
}

// The position moves linearly while the fields of view close a fraction of 5 × frame time of the
// remaining gap. After one frame the play camera stands at 60 - 30 × 5/64, about 57.66; after 64
// frames about 0.16 of the 30 degrees is left.
TEST_F(WeaponFixture, ZoomSlidesAtOneUnitASecondAndEasesBothFieldsOfView) {
    weapon->ZoomIn_Position = {0, 0, 1};
    weapon->ZoomIn_Play_Camera_FOV = 30;
    weapon->ZoomIn_Weapon_Camera_FOV = 40;
    weapon->Normal_Play_Camera_FOV = 60;
    weapon->Normal_Weapon_Camera_FOV = 50;
    weapon->Zoom_State = ZOOM_STATE::ZOOM_IN;
    phone.Step();
    EXPECT_FLOAT_EQ(model->transform().localPosition().z, kFrame);
    EXPECT_FLOAT_EQ(rig->Play_Camera_FOV(), 60 + (30 - 60) * kFrame * 5);
    EXPECT_FLOAT_EQ(rig->Weapon_Camera_FOV(), 50 + (40 - 50) * kFrame * 5);
    phone.Step(63);
    EXPECT_NEAR(model->transform().localPosition().z, 1, 1e-4);
    EXPECT_NEAR(rig->Play_Camera_FOV(), 30, 0.3);  // an ease: within 1 % after a second

    weapon->Zoom_State = ZOOM_STATE::ZOOM_OUT;
    test_support::StepFrames(phone.runtime(), 1);
    EXPECT_NEAR(model->transform().localPosition().z, 1 - kFrame, 1e-5);
    phone.Step(200);
    EXPECT_NEAR(rig->Play_Camera_FOV(), 60, 0.01);
    EXPECT_NEAR(rig->Weapon_Camera_FOV(), 50, 0.01);
}

// Half a second times the rate of 5 gives a fraction of 2.5. Without a cap at 1 the play camera
// would go from 60 to -15 instead of stopping at 30.
TEST_F(WeaponFixture, LongFrameLandsTheZoomOnItsTargetWithoutOvershoot) {
    weapon->ZoomIn_Play_Camera_FOV = 30;
    weapon->ZoomIn_Weapon_Camera_FOV = 40;
    weapon->Zoom_State = ZOOM_STATE::ZOOM_IN;
    phone.runtime().world().Step(0.5f);
    EXPECT_FLOAT_EQ(rig->Play_Camera_FOV(), 30);
    EXPECT_FLOAT_EQ(rig->Weapon_Camera_FOV(), 40);
}

// The second pause must not save the already paused speed, or the resume would bring back a
// stopped clip. "Ready" lasts 16 frames at speed 2, so surviving 64 paused frames shows that it
// was held, and 20 frames after the resume it is over.
TEST_F(WeaponFixture, PauseTwiceThenResumeRestoresTheClipSpeed) {
    hub->User_Item_Count[2] = 1;
    weapon->Weapon_View(true);
    EXPECT_TRUE(weapon->Animation_isPlaying("Ready"));
    EXPECT_FLOAT_EQ(clips->GetSpeed("Ready"), 2);
    weapon->Animation_Pause();
    weapon->Animation_Pause();
    phone.Step(64);
    EXPECT_TRUE(weapon->Animation_isPlaying("Ready"));
    weapon->Animation_Resume();
    EXPECT_FLOAT_EQ(clips->GetSpeed("Ready"), 2);
    phone.Step(20);
    EXPECT_FALSE(weapon->Animation_isPlaying());
}

// The speed closes a fraction of 2 × frame time of the gap to 600, so the first frame gives 600 ×
// 2/64 = 18.75. Both directions are eases, hence the long runs and tolerances: about 1 is still
// missing after 201 frames, and the spin-down returns to IDLE once little speed remains.
TEST_F(WeaponFixture, BarrelsSpinUpTowardTheirTargetAndDownAgain) {
    weapon->Weapon_Name = "M134";
    weapon->MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATE_START;
    phone.Step();
    EXPECT_EQ(weapon->MiniGun_Barrels_State, MINIGUN_BARRELS_STATE::ROTATING);
    EXPECT_FLOAT_EQ(weapon->MiniGun_Wanted_Speed, 600 * 2 * kFrame);
    phone.Step(200);
    EXPECT_NEAR(weapon->MiniGun_Wanted_Speed, 600, 2);
    weapon->MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATE_END;
    phone.Step(300);
    EXPECT_EQ(weapon->MiniGun_Barrels_State, MINIGUN_BARRELS_STATE::IDLE);
    EXPECT_LT(weapon->MiniGun_Wanted_Speed, 1);
}

}  // namespace
