// The notices that a side mode has just opened: their answers, the back key,
// a notice without a callback, and their shipped templates.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "frontend/FrontendPhone.h"
#include "modes/BOSSRAID_MODE_OPEN_UI_Script.h"
#include "modes/PVP_MODE_OPEN_UI_Script.h"
#include "modes/SURVIVAL_MODE_OPEN_UI_Script.h"

namespace {

using engine::GameObject;

// Drives the three notices through one table, so that each test states a rule once and loops it
// over them. An entry carries the object's name, a call on Link_Script that opens the notice, and
// a check for its component type. The fixture brings the phone to the main menu; Open then hands
// over a callback that appends to the test's own vector, which is compared with the expected
// answers. Closing is judged by name: after a frame has run, GameObject::Find must return null.
struct Notice {
    const char* object;
    std::function<void(Link_Script&, Delegate_Int)> open;
    std::function<bool(const GameObject&)> has_own_type;
};

template <typename T>
bool Has(const GameObject& go) {
    return go.GetComponent<T>() != nullptr;
}

const std::vector<Notice>& Notices() {
    // Find takes these names literally, and the third lacks the "Mode" that its opening method
    // carries.
    static const std::vector<Notice> all = {
        {"Survival_Mode_Open_UI_Panel",
         [](Link_Script& hub, Delegate_Int cb) { hub.Survival_Mode_Open_UI_Panel_View(std::move(cb)); },
         Has<SURVIVAL_MODE_OPEN_UI_Script>},
        {"BossRaid_Mode_Open_UI_Panel",
         [](Link_Script& hub, Delegate_Int cb) { hub.BossRiad_Mode_Open_UI_Panel_View(std::move(cb)); },
         Has<BOSSRAID_MODE_OPEN_UI_Script>},
        {"PVP_Open_UI_Panel",
         [](Link_Script& hub, Delegate_Int cb) { hub.PVP_Mode_Open_UI_Panel_View(std::move(cb)); },
         Has<PVP_MODE_OPEN_UI_Script>},
    };
    return all;
}

class ModeOpenNotices : public ::testing::Test {
  protected:
    void SetUp() override {
        phone_.Menu();
        hub_ = Link_Script::i();
        hub_->Tutorial_Check.fill(1);
        // A fatal failure in SetUp keeps the test body from running, so no notice is opened from
        // another menu state.
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    }
    // The callback holds a reference to answers, so the vector must outlive the notice. The tests
    // declare it before opening and expect the notice gone before it leaves scope.
    GameObject* Open(const Notice& n, std::vector<int>& answers) {
        n.open(*hub_, [&answers](int a) { answers.push_back(a); });
        return GameObject::Find(n.object);
    }
    void Back_Key() {
        // The tap is queued here and takes effect in the frame run next.
        phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        phone_.Step();
    }
    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    Link_Script* hub_ = nullptr;
};

TEST_F(ModeOpenNotices, EachOpensInFrontWithItsOwnType) {
    for (const Notice& n : Notices()) {
        SCOPED_TRACE(n.object);
        std::vector<int> answers;
        GameObject* go = Open(n, answers);
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(n.has_own_type(*go));
        const engine::Transform* parent = go->transform().parent();
        ASSERT_NE(parent, nullptr);
        // The last sibling is the one in front: with four children the index must be 3.
        EXPECT_EQ(go->transform().GetSiblingIndex(), parent->childCount() - 1);
        for (const char* control : {"Yes_Button", "No_Button", "OK_Button"})
            EXPECT_NE(go->transform().Find(std::string("Window/") + control), nullptr) << control;
        // No button is pressed in this test, so the notice is removed by hand before the next one
        // opens.
        engine::Destroy(go);
        phone_.Step();
    }
}

TEST_F(ModeOpenNotices, ButtonsAnswerOnceAndClose) {
    struct Case {
        const char* press;
        std::vector<int> answers;
    };
    const Case cases[] = {{"Yes_Button", {0}}, {"No_Button", {1}}, {"OK_Button", {1}}};
    for (const Notice& n : Notices()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(n.object) + " " + c.press);
            std::vector<int> answers;
            GameObject* go = Open(n, answers);
            ASSERT_NE(go, nullptr);
            auto* notice = go->GetComponent<Mode_Open_Notice_Script>();
            notice->Button_Down_Event(c.press);
            EXPECT_TRUE(answers.empty()) << "a press only answers when the finger lifts";
            notice->Button_Up_Event("Unrelated_Button");
            EXPECT_TRUE(answers.empty());
            notice->Button_Up_Event(c.press);
            // For No_Button a second answer would leave {1, 0} where {1} is expected.
            notice->Button_Up_Event("Yes_Button");  // same frame: already answered
            phone_.Step();
            EXPECT_EQ(answers, c.answers);
            EXPECT_EQ(GameObject::Find(n.object), nullptr);
        }
    }
}

TEST_F(ModeOpenNotices, TheBackKeyAnswersStay) {
    for (const Notice& n : Notices()) {
        SCOPED_TRACE(n.object);
        std::vector<int> answers;
        ASSERT_NE(Open(n, answers), nullptr);
        phone_.Step();
        Back_Key();
        phone_.Step();
        EXPECT_EQ(answers, std::vector<int>{1});
        EXPECT_EQ(GameObject::Find(n.object), nullptr);
    }
}

TEST_F(ModeOpenNotices, WithoutACallbackEveryButtonStillCloses) {
    for (const Notice& n : Notices()) {
        for (const char* press : {"Yes_Button", "No_Button", "OK_Button"}) {
            SCOPED_TRACE(std::string(n.object) + " " + press);
            n.open(*hub_, nullptr);
            GameObject* go = GameObject::Find(n.object);
            ASSERT_NE(go, nullptr);
            // The lift comes without a press before it, and has to close the notice even though
            // the callback is empty.
            go->GetComponent<Mode_Open_Notice_Script>()->Button_Up_Event(press);
            phone_.Step();
            EXPECT_EQ(GameObject::Find(n.object), nullptr);
        }
    }
}

}  // namespace
