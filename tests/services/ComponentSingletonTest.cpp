/*
 * Checks a table of service and entry-time components that are reached through a static i() call.
 * Each row pairs the expected object name with a way to get the instance, its start call and the
 * journal line that call must leave, so covering another component means adding one row. Two tests
 * walk the table to check identity, persistence, re-creation and journaling; a third uses a single
 * class to check that instances belong to a runtime.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ServicesTestSupport.h"
#include "engine/object/GameObject.h"
#include "modes/BOSSRAID_ENTRY_TIME_Script.h"
#include "modes/PVP_ENTRY_TIME_Script.h"
#include "modes/SURVIVAL_ENTRY_TIME_Script.h"
#include "platform/core/StartupJournal.h"
#include "services/AD_MAX_Script.h"
#include "services/APPSFLYER_SDK_Script.h"
#include "services/FIREBASE_SDK_Script.h"
#include "services/IN_APP_PURCHASE_Script.h"
#include "services/Tapjoy_Script.h"
#include "services/VELK_PLUGIN_Script.h"

namespace {

struct Singleton {
    // Spelled out apart from the class name, since the two can differ: VELK_PLUGIN_Script lives on
    // VELK_PlugIn_OJ.
    const char* objectName;
    std::function<engine::Component*()> instance;
    std::function<void()> start;  // the operation the hub's start-up calls
    const char* journal;
};

const std::vector<Singleton>& Singletons() {
    // The list is built once and shared by the tests of a run, so it holds functions instead of
    // component pointers: i() is called afresh each time and answers for the runtime of that
    // moment.
    static const std::vector<Singleton> all = {
        {"VELK_PlugIn_OJ", [] { return VELK_PLUGIN_Script::i(); },
         [] { VELK_PLUGIN_Script::i()->Android_Init(); }, "VELK_PLUGIN_Script.Android_Init"},
        {"IN_APP_PURCHASE_Script", [] { return IN_APP_PURCHASE_Script::i(); },
         [] { IN_APP_PURCHASE_Script::i()->InApp_Purchaser_Init(false); },
         "IN_APP_PURCHASE_Script.InApp_Purchaser_Init"},
        {"AD_MAX_Script", [] { return AD_MAX_Script::i(); }, [] { AD_MAX_Script::i()->ADMAX_Init(); },
         "AD_MAX_Script.ADMAX_Init"},
        {"Tapjoy_Script", [] { return Tapjoy_Script::i(); }, [] { Tapjoy_Script::i()->Tapjoy_Init(false); },
         "Tapjoy_Script.Tapjoy_Init"},
        {"FIREBASE_SDK_Script", [] { return FIREBASE_SDK_Script::i(); },
         [] { FIREBASE_SDK_Script::i()->Firebase_Init(false); }, "FIREBASE_SDK_Script.Firebase_Init"},
        {"APPSFLYER_SDK_Script", [] { return APPSFLYER_SDK_Script::i(); },
         [] { APPSFLYER_SDK_Script::i()->AppsFlyer_Init(false); }, "APPSFLYER_SDK_Script.AppsFlyer_Init"},
        {"SURVIVAL_ENTRY_TIME_Script", [] { return SURVIVAL_ENTRY_TIME_Script::i(); },
         [] { SURVIVAL_ENTRY_TIME_Script::i()->Survival_Entry_Time_Script_Start(); },
         "SURVIVAL_ENTRY_TIME_Script.Survival_Entry_Time_Script_Start"},
        {"BOSSRAID_ENTRY_TIME_Script", [] { return BOSSRAID_ENTRY_TIME_Script::i(); },
         [] { BOSSRAID_ENTRY_TIME_Script::i()->BossRaid_Entry_Time_Script_Start(); },
         "BOSSRAID_ENTRY_TIME_Script.BossRaid_Entry_Time_Script_Start"},
        {"PVP_ENTRY_TIME_Script", [] { return PVP_ENTRY_TIME_Script::i(); },
         [] { PVP_ENTRY_TIME_Script::i()->PVP_Entry_Time_Script_Start(); },
         "PVP_ENTRY_TIME_Script.PVP_Entry_Time_Script_Start"},
    };
    return all;
}

class ComponentSingleton : public services_test::ServicesTest {};

}  // namespace

// Each is one component on a persistent object of its own name, made on first
// use, kept across scene changes, and made anew once destroyed.
TEST_F(ComponentSingleton, OnePersistentObjectPerClass) {
    for (const Singleton& s : Singletons()) {
        engine::Component* first = s.instance();
        // Stops here on null, as the next lines dereference the pointer.
        ASSERT_NE(first, nullptr) << s.objectName;
        EXPECT_EQ(first->gameObject().name(), s.objectName);
        EXPECT_TRUE(first->gameObject().persistent()) << s.objectName;
        EXPECT_EQ(s.instance(), first) << s.objectName;
        EXPECT_EQ(engine::GameObject::Find(s.objectName), &first->gameObject());

        rt_.world().DestroySceneObjects();
        EXPECT_EQ(s.instance(), first) << s.objectName;

        engine::Destroy(&first->gameObject());
        Frames(1);
        // The destroyed component must not be handed out again, and the pointer in first may not
        // be used from here on.
        engine::Component* second = s.instance();
        ASSERT_NE(second, nullptr) << s.objectName;
        EXPECT_EQ(second->gameObject().name(), s.objectName);
        EXPECT_EQ(s.instance(), second);
    }
}

TEST_F(ComponentSingleton, ARuntimeGoingAwayTakesTheInstancesAlong) {
    engine::ObjectId before;
    {
        engine::Runtime inner;
        before = VELK_PLUGIN_Script::i()->Id();
    }
    // With the inner runtime gone, i() makes an instance in the fixture's runtime. Ids are
    // compared, as a new object could reuse the old address.
    EXPECT_NE(VELK_PLUGIN_Script::i()->Id(), before);
}

TEST_F(ComponentSingleton, EveryStartOperationIsJournaled) {
    std::vector<std::string> expected;
    for (const Singleton& s : Singletons()) {
        s.start();
        expected.push_back(s.journal);
    }
    // An exact comparison: starts run in table order, each must add one line, and merely creating
    // an instance must add none.
    EXPECT_EQ(platform::StartupJournal::Entries(), expected);
}
