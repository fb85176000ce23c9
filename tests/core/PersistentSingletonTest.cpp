// The one way the game's long-lived components are made: one persistent object
// per class, a creation hook, and an i() that cannot build a second instance
// while the first is still being built.

#include <gtest/gtest.h>

#include <string>

#include "core/PersistentSingleton.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

namespace {

// Reaches for itself while it is being made, as the hub's creation steps might.
class Reentrant_Singleton : public PersistentSingleton<Reentrant_Singleton, "Reentrant_Singleton"> {
  public:
    Reentrant_Singleton* seen_in_awake = nullptr;

  protected:
    void Awake() override { seen_in_awake = i(); }
};

// Made by its own hook on an object of another shape (as a template would give).
class Hooked_Singleton : public PersistentSingleton<Hooked_Singleton, "Hooked_Singleton"> {
  public:
    static inline int made = 0;
    static Hooked_Singleton* Create_Instance() {
        ++made;
        engine::GameObject* root = engine::GameObject::Create("Hooked_Singleton");
        engine::GameObject::Create("Child")->transform().SetParent(&root->transform());
        return root->AddComponent<Hooked_Singleton>();
    }
};

int RootsNamed(const std::string& name) {
    int n = 0;
    for (engine::Transform* root : engine::World::Current().Roots())
        if (root->gameObject().name() == name) ++n;
    return n;
}

TEST(PersistentSingleton, ACallDuringCreationAnswersTheInstanceBeingBuiltAndIsLogged) {
    test_support::QuietLog quiet;
    engine::Runtime rt;
    engine::LogCapture log;
    Reentrant_Singleton* made = Reentrant_Singleton::i();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seen_in_awake, made);
    EXPECT_EQ(RootsNamed("Reentrant_Singleton"), 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Reentrant_Singleton::i() called while it is being created"));
    EXPECT_EQ(Reentrant_Singleton::i(), made);
    EXPECT_TRUE(made->gameObject().persistent());
}

TEST(PersistentSingleton, TheCreationHookMakesTheObjectOnceAndEachRuntimeGetsItsOwn) {
    test_support::QuietLog quiet;
    Hooked_Singleton::made = 0;
    Hooked_Singleton* first = nullptr;
    {
        engine::Runtime rt;
        EXPECT_EQ(Hooked_Singleton::Existing(), nullptr);
        first = Hooked_Singleton::i();
        EXPECT_EQ(Hooked_Singleton::i(), first);
        EXPECT_EQ(Hooked_Singleton::Existing(), first);
        EXPECT_EQ(Hooked_Singleton::made, 1);
        EXPECT_TRUE(first->gameObject().persistent());
        EXPECT_NE(first->transform().Find("Child"), nullptr);
        rt.world().DestroySceneObjects();
        test_support::StepFrames(rt);
        EXPECT_EQ(Hooked_Singleton::i(), first) << "it survives a scene change";
    }
    engine::Runtime next;
    EXPECT_EQ(Hooked_Singleton::Existing(), nullptr) << "the old runtime's instance is gone";
    EXPECT_NE(Hooked_Singleton::i(), nullptr);
    EXPECT_EQ(Hooked_Singleton::made, 2);
}

}  // namespace
