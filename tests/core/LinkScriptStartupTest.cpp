// The hub's creation and start-up: one instance, the order of its steps, the
// lookups it resolves and the drag threshold.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LinkScriptTestHub.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/Layers.h"
#include "engine/ui/EventSystem.h"
#include "platform/core/StartupJournal.h"

namespace {

using hubtest::Phone;
using hubtest::QuietLog;

// Checks how the hub comes into being and what it has done once the first frame has run. Calling
// Link_Script::i directly stops after the creation steps, while Launch also loads the test tables
// and steps a frame, which runs the start-up steps. The hub records both kinds in one journal, and
// the two lists here hold its expected order, so a step added, moved or removed in the hub needs
// the same change here. Further tests compare layers, animator hashes, sprites and the drag
// threshold with values looked up or worked out separately.
const std::vector<std::string_view> kCreationSteps = {
    "Game_Version",
    "Sleep_Timeout",
    "Layer_Init",
    "Animator_Hash_Init",
    "Define_Init",
    "Weapon_Data_Init",
    "Survival_Weapon_Data_Init",
    "Survival_Weapon_Upgade_Data_Init",
    "Survival_Wave_Data_Init",
    "Gear_Data_Init",
    "Zombie_Data_Init",
    "Respawn_Type_Data_Init",
    "Respawn_Data_Init",
    "Make_Zombie_Type_Data_Init",
    "Make_Zombie_Data_Init",
    "Make_Quest_Data_Init",
    "Shop_Data_Init",
    "LevelUp_Package_Data_Init",
    "DeathMode_Point_Data_Init",
    "BossRaid_Drone_Data_Init",
    "BossRaid_Data_Init",
    "Make_Text_Data_Init",
    "Rank_Color_Init",
    "PVP_Playcount_Data_Init",
    "PVP_AI_Nickname_Data_Init",
    "EventSystem_DPI_Init",
    "Sprite_ALL_Load_Init",
};

// These follow the creation steps in the journal once the first frame is stepped. The service
// starts come first, then the loading of saved data, then the clocks, sound and cheats.
const std::vector<std::string_view> kStartUpSteps = {
    "Android_Init",
    "InApp_Purchaser_Init",
    "ADMAX_Init",
    "Tapjoy_Init",
    "Firebase_Init",
    "Facebook_Init",
    "AppsFlyer_Init",
    "Player_Data_Load",
    "Weapon_Data_Load",
    "Survival_Weapon_Data_Load",
    "Area_Data_Make",
    "Mission_Daily_Data_Load",
    "Mission_Repeat_Data_Load",
    "Mission_Achievement_Data_Load",
    "LevelUp_Package_Buy_Data_Load",
    "LevelUp_Package_Data_Load",
    "Attend_Data_Load",
    "Option_Data_Load",
    "Game_System_Time_Init",
    "Survival_Entry_Time_Script_Start",
    "BossRaid_Entry_Time_Script_Start",
    "PVP_Entry_Time_Script_Start",
    "SoundManager_Start",
    "Cheat_Init",
};

// A hub field and the name it is resolved from.
struct NamedField {
    const char* name;
    // A pointer to member, so one loop can read many fields of the same hub as hub->*field. It
    // fits int fields only.
    int Link_Script::*field;
};

// Looks at root objects only, not at their children. It returns a count rather than a yes or no,
// so a duplicate hub shows up as 2.
int ObjectsNamed(std::string_view name) {
    int n = 0;
    for (engine::Transform* root : engine::World::Current().Roots())
        if (root->gameObject().name() == name) ++n;
    return n;
}

TEST(LinkScriptStartup, OneHubOnAPersistentObject) {
    QuietLog quiet;
    Phone phone;
    // The first call creates the hub and the second must find that one. Frames are then stepped to
    // show that start-up does not replace it.
    Link_Script* first = Link_Script::i();
    Link_Script* second = Link_Script::i();
    EXPECT_EQ(first, second);
    phone.Step(3);
    EXPECT_EQ(Link_Script::i(), first);
    EXPECT_EQ(ObjectsNamed("Link_Script"), 1);
    EXPECT_TRUE(first->gameObject().persistent());
    EXPECT_EQ(first->gameObject().name(), "Link_Script");
}

TEST(LinkScriptStartup, ANewRuntimeGetsANewHub) {
    QuietLog quiet;
    Phone phone;
    phone.Launch();
    phone.Relaunch();
    EXPECT_EQ(ObjectsNamed("Link_Script"), 1);
    // Looking the object up by its id shows that the pointer belongs to an object alive in the new
    // runtime, not one left from the old.
    EXPECT_TRUE(engine::Object::Resolve(Link_Script::i()->Id()));
}

TEST(LinkScriptStartup, CreationStepsRunInsideTheFirstCallAndStartUpBeforeTheFirstFrame) {
    QuietLog quiet;
    Phone phone;
    // Launch would step a frame as well, so the hub is created directly to see the state between
    // creation and start-up.
    Link_Script* hub = Link_Script::i();
    EXPECT_EQ(Link_Script::Step_Journal(), kCreationSteps);
    EXPECT_EQ(hub->Game_Version, phone.device().appVersion);
    EXPECT_EQ(phone.device().sleepTimeout, engine::kNeverSleep);
    EXPECT_EQ(DEFINE_Script::Define_OS, DEFINE_OS::ANDROID);
    EXPECT_EQ(DEFINE_Script::Define_DEVICE, DEFINE_DEVICE::DEVICE);
    // No block is loaded before the first frame.
    EXPECT_EQ(hub->User_Coin, 0);

    // The order matters: creation steps fill the tables first, so these must go in afterwards, yet
    // before the frame in which start-up reads them.
    hubtest::LoadTables();
    phone.Step();
    // The journal keeps growing in one list: 27 creation steps followed by 24 start-up steps, 51
    // in all.
    std::vector<std::string_view> expected = kCreationSteps;
    expected.insert(expected.end(), kStartUpSteps.begin(), kStartUpSteps.end());
    EXPECT_EQ(Link_Script::Step_Journal(), expected);
    EXPECT_EQ(hub->User_Coin, 1000);

    // A later frame starts nothing again.
    phone.Step(2);
    // Comparing the length is enough, since a repeated step would add an entry.
    EXPECT_EQ(Link_Script::Step_Journal().size(), expected.size());
}

TEST(LinkScriptStartup, ServicesStartInOrder) {
    QuietLog quiet;
    Phone phone;
    // Cleared after the phone has booted, so only what the launch records is examined.
    platform::StartupJournal::Clear();
    phone.Launch();
    // Each wrapper records its own start; their relative order is the hub's.
    const std::vector<std::string> order = {"Android_Init",  "InApp_Purchaser_Init", "ADMAX_Init",
                                            "Tapjoy_Init",   "Firebase_Init",        "Facebook_Init",
                                            "AppsFlyer_Init"};
    std::vector<std::string> entries = platform::StartupJournal::Entries();
    // Index of the next service expected. It moves on only when an entry contains that name, so
    // unrelated entries may lie between. If Tapjoy were recorded before ADMAX, it would be passed
    // over and the index would stop at 3 instead of 7.
    size_t at = 0;
    for (const std::string& entry : entries)
        if (at < order.size() && entry.find(order[at]) != std::string::npos) ++at;
    EXPECT_EQ(at, order.size()) << "recorded starts: " << ::testing::PrintToString(entries);
}

// Half a centimetre is dpi / 2.54 / 2 pixels. For 300 dpi that is 59.06, giving 59; for 480 it is
// 94.49, giving 94. A dpi of 0 gives a threshold of 0.
TEST(LinkScriptStartup, DragThresholdIsHalfACentimetreInWholePixels) {
    QuietLog quiet;
    struct Case {
        float dpi;
        int pixels;
    };
    // 320 dpi is 62.99 pixels: truncated, not rounded.
    for (Case c : {Case{300, 59}, Case{0, 0}, Case{160, 31}, Case{480, 94}, Case{254, 50}, Case{320, 62}}) {
        Phone phone;
        // Must be set before the hub exists, because the threshold is worked out in one of the
        // creation steps.
        phone.device().dpi = c.dpi;
        Link_Script::i();
        auto* events = engine::GameObject::Find("EventSystem")->GetComponent<engine::EventSystem>();
        EXPECT_EQ(events->pixelDragThreshold(), c.pixels) << "dpi " << c.dpi;
        // The main menu asks again on its own creation; the answer follows the screen.
        phone.device().dpi = 300;
        // A second call must work from the current dpi rather than keep the first result.
        Link_Script::i()->EventSystem_DPI_Init();
        EXPECT_EQ(events->pixelDragThreshold(), 59);
    }
}

TEST(LinkScriptStartup, NoEventSystemIsAWarningNotAFailure) {
    Phone phone;
    engine::GameObject* events = engine::GameObject::Find("EventSystem");
    engine::Destroy(events);
    // Destruction is deferred, so without this flush the hub could still find the object.
    engine::World::Current().FlushDestroys();
    // Opened before the launch, because the warning comes from a creation step.
    engine::LogCapture log;
    QuietLog quiet;
    Link_Script* hub = phone.Launch();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "EventSystem"));
    // The loaded coins show that start-up still ran to the player data after the warning.
    EXPECT_EQ(hub->User_Coin, 1000);
}

TEST(LinkScriptStartup, LayersComeFromTheirNames) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = Link_Script::i();
    // The last pair is not a slip to tidy up: the weapon layer is looked up under the name
    // PostProcessing.
    const NamedField named[] = {
        {"Ragdoll", &Link_Script::Ragdoll_Layer},
        {"Ragdoll_Die", &Link_Script::Ragdoll_Die_Layer},
        {"Head_Shot_Target", &Link_Script::Head_Shot_Target_Layer},
        {"PostProcessing", &Link_Script::Weapon_Layer},
    };
    for (const auto& n : named) {
        const int layer = engine::Layers::NameToLayer(n.name);
        // An unknown name gives a negative number. Without this check, a missing layer could match
        // a field that is also -1.
        ASSERT_GE(layer, 0) << n.name << " is a project layer";
        EXPECT_EQ(hub->*n.field, layer) << n.name;
    }
    // -1 is no real layer number, so this field names no layer.
    EXPECT_EQ(hub->Zombie_Layer, -1);
    const int pass_box = engine::Layers::NameToLayer("New_Survival_Pass_Box");
    ASSERT_GE(pass_box, 0);
    // This field is a bit mask, not a layer number: every bit is set except that of the pass box.
    // Were the layer 5, the mask would be 0xFFFFFFDF.
    EXPECT_EQ(hub->New_Survival_Pass_Box_Layer, ~(1u << pass_box));
}

TEST(LinkScriptStartup, AnimatorHashesAreThoseOfTheirParameterNames) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = Link_Script::i();
    // A hash depends on each character, so spellings such as Idel have to match the animator's
    // parameters exactly. The die names count from 1 while their fields count from 0.
    const NamedField parameters[] = {
        {"Ani_Speed", &Link_Script::Animator_Speed_Hash},
        {"Idel_Index", &Link_Script::Animator_Idel_Hash},
        {"Move_Index", &Link_Script::Animator_Move_Hash},
        {"Atk_Index", &Link_Script::Animator_Atk_Hash},
        {"Damage_Index", &Link_Script::Animator_Damage_Hash},
        {"Rise_Check", &Link_Script::Animator_Rise_Hash},
        {"Dog_Idel_Index", &Link_Script::Animator_Dog_Idel_Hash},
        {"Dog_Move_Index", &Link_Script::Animator_Dog_Move_Hash},
        {"Dog_Atk_Index", &Link_Script::Animator_Dog_Atk_Hash},
        {"Dog_Damage_Index", &Link_Script::Animator_Dog_Damage_Hash},
        {"Bat_Idel_Index", &Link_Script::Animator_Bat_Idel_Hash},
        {"Bat_Move_Index", &Link_Script::Animator_Bat_Move_Hash},
        {"Bat_Atk_Index", &Link_Script::Animator_Bat_Atk_Hash},
        {"Anger_Check", &Link_Script::Animator_Boss_Anger_Hash},
        {"setback", &Link_Script::Animator_Boss_SetBack_Hash},
        {"die1", &Link_Script::Animator_Die_0_Hash},
        {"die2", &Link_Script::Animator_Die_1_Hash},
        {"die3", &Link_Script::Animator_Die_2_Hash},
        {"die4", &Link_Script::Animator_Die_3_Hash},
        {"die5", &Link_Script::Animator_Die_4_Hash},
        {"Boss_Die", &Link_Script::Animator_Boss_Die_Hash},
    };
    for (const auto& p : parameters)
        EXPECT_EQ(hub->*p.field, engine::Animator::StringToHash(p.name)) << p.name;
}

TEST(LinkScriptStartup, SpriteMapsHoldTheThreeSheets) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = Link_Script::i();
    // A few names from each sheet stand for the whole; the maps may hold many more.
    for (const char* name : {"icon_coin", "icon_gold", "stagerank_s", "reward_1"})
        EXPECT_TRUE(hub->Sprite_UI_Img.contains(name)) << name;
    for (const char* name : {"weapons_13000", "weapon_grade_SSS", "weapons_perspective_2002"})
        EXPECT_TRUE(hub->Sprite_Card_Img.contains(name)) << name;
    EXPECT_TRUE(hub->Sprite_Area_Img.contains("BossRaid_01"));
    EXPECT_FALSE(hub->Sprite_UI_Img.contains("weapons_13000")) << "each sheet has its own map";
    // The key is the sprite's own name, so either can be used to find the other.
    EXPECT_EQ(hub->Sprite_Card_Img.at("weapons_13000").name, "weapons_13000");
}

}  // namespace
