// The hub's scene move: the eased percentage on the loading panel, the moment
// of activation, the looping music, and moves that cannot happen.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "LinkScriptTestHub.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

constexpr int kLobbyMusic = 72;  // BGM_Lobby
constexpr int kStageMusic = 77;  // BGM_Stage

// Watches the loading label and the music at the end of every frame's updates,
// after the scene move's step and before a scene activates.
class Move_Probe : public engine::Component {
  public:
    engine::Ref<engine::Text> label;
    std::vector<std::string> labels;
    std::vector<bool> music;

  protected:
    void LateUpdate() override {
        if (engine::Text* text = label.Get()) labels.push_back(text->text());
        SoundManager* sound = SoundManager::i();
        music.push_back(sound->Audio_Source_Loop.Get()->isPlaying());
    }
};

class SceneMoveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hub_ = phone_.Launch();
        scenes().SetSceneDirectory(std::filesystem::path(GRIMHOLD_TEST_FIXTURES) / "SceneMove");
        ASSERT_TRUE(scenes().LoadScene("Move_From"));
        GameObject* probe = GameObject::Create("Move_Probe");
        engine::DontDestroyOnLoad(probe);
        probe_ = probe->AddComponent<Move_Probe>();
        sound_ = SoundManager::i();
        sound_->Sound_Loop_Play(sound_->Audio_Source_Loop, kLobbyMusic);
        ASSERT_TRUE(Music_Playing());
    }

    SceneManager& scenes() { return SceneManager::Current(); }
    bool Music_Playing() { return sound_->Audio_Source_Loop.Get()->isPlaying(); }
    engine::RecordingAudioBackend& recorder() { return *engine::AudioSystem::Current().recording(); }

    // Shows the loading panel and lets the probe watch its label.
    engine::Text* Show_Loading_Panel() {
        hub_->Loading_Panel_View(true);
        GameObject* panel = GameObject::Find("Canvas/Loading_Panel");
        if (!panel) return nullptr;
        engine::Transform* label = panel->transform().Find("Progress_Text");
        engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
        probe_->label = text;
        return text;
    }

    // Steps until the scene is active (or the limit); the frame count it took.
    int Step_Until_Active(const std::string& scene, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            phone_.Step();
            if (scenes().activeSceneName() == scene) return frame;
        }
        return -1;
    }

    hubtest::QuietLog quiet_;
    hubtest::Phone phone_;
    Link_Script* hub_ = nullptr;
    Move_Probe* probe_ = nullptr;
    SoundManager* sound_ = nullptr;
};

// ---- The eased percentage, for loads of different speeds ----------------------------------

class SceneMoveSpeedTest : public SceneMoveTest, public ::testing::WithParamInterface<float> {};

TEST_P(SceneMoveSpeedTest, PercentageClimbsToExactlyOneThenActivatesAfterStoppingTheMusic) {
    scenes().SetLoadStep(GetParam());
    engine::Text* label = Show_Loading_Panel();
    ASSERT_NE(label, nullptr);
    label->set_text("stale");

    struct Activation {
        bool seen = false;
        float value = -1;
        bool music = true;
    } activation;
    scenes().AddLoadedListener([&](const std::string&) {
        activation.seen = true;
        activation.value = hub_->Loading_Value;
        activation.music = Music_Playing();
    });

    hub_->Scene_Move("Move_Target");
    EXPECT_EQ(hub_->Loading_Value, 0.0f);
    EXPECT_EQ(label->text(), "0%");

    ASSERT_GT(Step_Until_Active("Move_Target"), 0);
    ASSERT_TRUE(activation.seen);
    EXPECT_EQ(activation.value, 1.0f) << "activation only once the shown value is exactly 1";
    EXPECT_FALSE(activation.music) << "the looping music stops before the new scene comes up";
    EXPECT_EQ(GameObject::Find("From_Marker"), nullptr);
    EXPECT_NE(GameObject::Find("Target_Marker"), nullptr);

    // Every frame of the move shows a whole percentage that never goes down,
    // ending on 100% in the frame the scene activates.
    const std::vector<std::string>& labels = probe_->labels;
    ASSERT_FALSE(labels.empty());
    const std::regex percent(R"(\d+%)");
    int previous = 0;
    for (size_t n = 0; n < labels.size(); ++n) {
        ASSERT_TRUE(std::regex_match(labels[n], percent)) << "frame " << n << ": " << labels[n];
        int value = std::stoi(labels[n]);
        EXPECT_GE(value, previous) << "frame " << n;
        EXPECT_LE(value, 100);
        if (n + 1 < labels.size()) {
            EXPECT_LT(value, 100) << "100% shows only in the activation frame";
        }
        previous = value;
    }
    EXPECT_EQ(labels.back(), "100%");

    // The music played through every frame but the last, the one it stopped in.
    const std::vector<bool>& music = probe_->music;
    ASSERT_GE(music.size(), 2u);
    for (size_t n = 0; n + 1 < music.size(); ++n) EXPECT_TRUE(music[n]) << "frame " << n;
    EXPECT_FALSE(music.back());
    EXPECT_EQ(recorder().LiveVoices(), 0u);
    EXPECT_EQ(hub_->Loading_Value, 1.0f) << "the last move's value stays until the next";
}

INSTANTIATE_TEST_SUITE_P(LoadSteps, SceneMoveSpeedTest, ::testing::Values(0.3f, 0.05f, 0.013f, 0.5f, 1.0f));

// Once the load holds at 0.9, the easing reaches exactly 1 within one second
// (sooner when the remainder rounds away): with a load that gets there in one
// frame, the scene is up by the 65th frame of 1/64 s.
TEST_F(SceneMoveTest, OneSecondOfEasingFromTheHeldLoadIsEnough) {
    scenes().SetLoadStep(1.0f);
    Show_Loading_Panel();
    hub_->Scene_Move("Move_Target");
    const int frames = Step_Until_Active("Move_Target");
    EXPECT_GT(frames, 2);
    EXPECT_LE(frames, 65);
}

// ---- Music ---------------------------------------------------------------------------------------

TEST_F(SceneMoveTest, TheMainMenuKeepsItsMusicAcrossTheMove) {
    scenes().SetLoadStep(0.3f);
    Show_Loading_Panel();
    hub_->Scene_Move("0_MainMenu");
    ASSERT_GT(Step_Until_Active("0_MainMenu"), 0);
    phone_.Step(3);
    EXPECT_TRUE(Music_Playing());
    for (bool playing : probe_->music) EXPECT_TRUE(playing);
    EXPECT_EQ(recorder().Count("BGM_Lobby"), 1) << "never stopped nor restarted";
    EXPECT_EQ(recorder().LiveVoices(), 1u);
}

// The move ends with the activation: music the new scene starts as it comes up
// is not stopped by a late step of the old move.
TEST_F(SceneMoveTest, MusicStartedByTheNewSceneKeepsPlaying) {
    scenes().SetLoadStep(0.5f);
    scenes().AddLoadedListener(
        [&](const std::string&) { sound_->Sound_Loop_Play(sound_->Audio_Source_Loop, kStageMusic); });
    hub_->Scene_Move("Move_Target");
    ASSERT_GT(Step_Until_Active("Move_Target"), 0);
    phone_.Step(5);
    EXPECT_TRUE(Music_Playing());
    EXPECT_EQ(recorder().Last()->clip, "BGM_Stage");
}

// ---- Without a loading panel, and to scenes that do not exist ---------------------------------

TEST_F(SceneMoveTest, MovesWithNoLoadingPanelOnScreen) {
    scenes().SetLoadStep(1.0f);
    hub_->Scene_Move("Move_Target");
    EXPECT_GT(Step_Until_Active("Move_Target"), 0);
    EXPECT_EQ(GameObject::Find("Loading_Panel"), nullptr) << "the move never places a panel itself";
    EXPECT_EQ(hub_->Loading_Value, 1.0f);
    EXPECT_FALSE(Music_Playing());
}

TEST_F(SceneMoveTest, AMissingSceneIsLoggedAndTheCurrentSceneStaysUncovered) {
    const std::string names[] = {"No_Such_Scene", "../SceneMove/Move_Target", ""};
    for (const std::string& name : names) {
        SCOPED_TRACE("scene \"" + name + "\"");
        engine::LogCapture log;
        Show_Loading_Panel();
        GameObject* panel = GameObject::Find("Canvas/Loading_Panel");
        ASSERT_NE(panel, nullptr);

        hub_->Scene_Move(name);
        phone_.Step(100);

        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scene not found: " + name));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene_Move: no scene \"" + name + "\""));
        EXPECT_EQ(scenes().activeSceneName(), "Move_From");
        EXPECT_NE(GameObject::Find("From_Marker"), nullptr);
        EXPECT_FALSE(panel->activeSelf()) << "the loading panel is left hidden";
        EXPECT_TRUE(Music_Playing());
        EXPECT_EQ(hub_->Loading_Value, 0.0f);
    }
    // The hub is still good for a real move afterwards.
    hub_->Scene_Move("Move_Target");
    EXPECT_GT(Step_Until_Active("Move_Target"), 0);
}

// The hidden loading panel goes behind its siblings, so the back key reaches
// the panel the player sees.
TEST_F(SceneMoveTest, AfterAFailedMoveTheBackKeyReachesThePanelInFront) {
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* popup = GameObject::Create("Popup");
    popup->transform().SetParent(&canvas->transform(), false);
    Show_Loading_Panel();
    GameObject* panel = GameObject::Find("Canvas/Loading_Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->transform().GetSiblingIndex(), canvas->transform().childCount() - 1);

    engine::LogCapture log;
    hub_->Scene_Move("No_Such_Scene");
    phone_.Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform().GetSiblingIndex(), 0);

    engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
    phone_.Step();
    EXPECT_TRUE(OBJECT_SIBLING_Script::i()->ESC_Key_Event(popup));
}

// A second move asked for while one is under way (a double tap) is ignored with
// one log line: the target activates once, and a later move works again.
TEST_F(SceneMoveTest, ASecondMoveWhileOneIsUnderWayIsIgnored) {
    scenes().SetLoadStep(0.3f);
    Show_Loading_Panel();
    std::vector<std::string> activated;
    scenes().AddLoadedListener([&](const std::string& name) { activated.push_back(name); });

    engine::LogCapture log;
    hub_->Scene_Move("Move_Target");
    hub_->Scene_Move("Move_Target");
    phone_.Step(3);
    hub_->Scene_Move("0_MainMenu");
    ASSERT_GT(Step_Until_Active("Move_Target"), 0);
    phone_.Step(120);
    EXPECT_EQ(activated, (std::vector<std::string>{"Move_Target"}));
    int ignored = 0;
    for (const engine::LogLine& line : log.Lines())
        ignored += line.text.find("is under way") != std::string::npos;
    EXPECT_EQ(ignored, 2) << "one line per ignored move";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Scene_Move: a move to \"Move_Target\" is under way; \"0_MainMenu\" ignored"));

    hub_->Scene_Move("0_MainMenu");
    EXPECT_GT(Step_Until_Active("0_MainMenu"), 0);
}

}  // namespace
