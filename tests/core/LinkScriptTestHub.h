#pragma once

// A headless phone for hub tests: a runtime over an in-memory store that
// outlives it (so a "restart" is a new runtime over the same saved data), a fake
// clock, a scripted random source, and small game tables loaded over the built
// ones once the hub has been created.

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/ALLDATA.h"
#include "core/DEFINE_Script.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/prefs/MemoryPrefBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "platform/core/PlatformSettings.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"
#include "support/StaticTablesScope.h"

namespace hubtest {

// Local midnight-based moment as the fake clock's UTC milliseconds (offset 0).
inline int64_t UtcMillis(int year, unsigned month, unsigned day, int hour = 10) {
    using namespace std::chrono;
    sys_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    return duration_cast<milliseconds>(date.time_since_epoch() + hours(hour)).count();
}

// A weapon-table row: only the index, the ammunition and the list position matter here.
inline std::string WeaponRow(int index, int bullets, int order) {
    return "[" + std::to_string(index) + ", \"W" + std::to_string(index) +
           "\", \"SMG\", \"MAGAZINE\", 1, 1, 10, 5, " + std::to_string(bullets) +
           ", 30, 60, 55, 40, 45, 4, 1.5, 14, " + std::to_string(order) +
           ", 0, 0, 600, 0, 20, 75, 70, \"D\", 1]";
}

inline std::string SurvivalRow(int index, int init_weapon) {
    return "[" + std::to_string(index) + ", \"RIFLE\", \"S" + std::to_string(index) +
           "\", 10, 1, 5, 4, 1.5, 14, 0, " + std::to_string(init_weapon) + ", 0, 0, 0, \"B\", 1, 10]";
}

// The tables every hub test runs on (see first_run_keys.json for what a first
// launch writes from them).
inline const char* kWeaponTable() {
    static const std::string table =
        "[" + WeaponRow(13000, 240, 1) + "," + WeaponRow(10000, 96, 0) + "," + WeaponRow(14000, 300, 2) +
        "," + WeaponRow(12100, 200, 3) + "," + WeaponRow(15100, 180, 4) + "," + WeaponRow(18000, 500, 5) +
        "," + WeaponRow(18002, 400, 6) + "," + WeaponRow(19000, 5, 20) + "," + WeaponRow(19001, 99, 21) + "]";
    return table.c_str();
}

inline const char* kSurvivalTable() {
    static const std::string table = "[" + SurvivalRow(1000, 1) + "," + SurvivalRow(1003, 0) + "," +
                                     SurvivalRow(2000, 0) + "," + SurvivalRow(2002, 0) + "]";
    return table.c_str();
}

constexpr const char* kMissionTable = R"([
    [100000, 1, 10, 2, 10],
    [100001, 1, 3, 1, 5],
    [110000, 2, 5, 2, 30],
    [120000, 3, 1, 6, 5]
])";

constexpr const char* kShopTable = R"([
    [50000, "GOLD", 100, 0, "KRW", 1200],
    [50001, "GOLD", 500, 50, "KRW", 5900],
    [50002, "GOLD", 1000, 150, "KRW", 12000],
    [50003, "GOLD", 3000, 600, "KRW", 33000],
    [50004, "GOLD", 5000, 1500, "KRW", 55000],
    [50005, "GOLD", 10000, 4000, "KRW", 110000],
    [50006, "GOLD", 30000, 15000, "KRW", 330000]
])";

constexpr const char* kPackageTables[4] = {
    R"([[301101, 2, 50], [301102, 4, 60]])",
    R"([[302101, 2, 150]])",
    R"([[303101, 2, 250]])",
    R"([[304101, 2, 500]])",
};

constexpr const char* kNicknameTable = R"([["Alpha"], ["Bravo"], ["Charlie"]])";

inline void LoadTables() {
    ASSERT_TRUE(ALLDATA::Table_Json_Load("Weapon", kWeaponTable()));
    ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Weapon", kSurvivalTable()));
    ASSERT_TRUE(ALLDATA::Table_Json_Load("mission", kMissionTable));
    ASSERT_TRUE(ALLDATA::Table_Json_Load("shop", kShopTable));
    for (int n = 0; n < 4; ++n)
        ASSERT_TRUE(ALLDATA::Table_Json_Load("package" + std::to_string(n + 1), kPackageTables[n]));
    ASSERT_TRUE(ALLDATA::Table_Json_Load("PVP_AI_Nickname", kNicknameTable));
}

// One install of the game on a headless phone.
class Phone {
  public:
    Phone() : backend_(std::make_shared<engine::MemoryPrefBackend>()), store_(backend_) { Boot(); }
    // A phone over a store of the caller's (for example the SQLite file of a data folder).
    explicit Phone(std::shared_ptr<engine::PrefBackend> backend) : store_(std::move(backend)) { Boot(); }
    ~Phone() { Shutdown(); }

    // A new process: static state gone, a new runtime over the saved data.
    void Boot() {
        Shutdown();
        test_support::StaticTablesScope::Reset();
        Link_Script::ResetForTest();
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->SetPrefs(std::make_unique<engine::PrefStore>(store_));
        auto clock = std::make_unique<engine::FakeClock>();
        clock->SetUtcMillis(now_);
        clock_ = clock.get();
        runtime_->SetClock(std::move(clock));
        auto random = std::make_unique<engine::ScriptedRandom>();
        random_ = random.get();
        runtime_->SetRandom(std::move(random));
        engine::DeviceState& device = runtime_->device();
        device.dpi = 300;
        device.systemLanguage = engine::SystemLanguage::English;
        device.deviceUniqueIdentifier = "a1b2c3d4e5f6g7h8";
        platform::PlatformSettings::Current().SetCountry(std::string("us"));
        // The boot scene's event system, whose drag threshold the hub sets.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    void Shutdown() {
        if (!runtime_) return;
        now_ = clock_->UtcMillis();
        runtime_.reset();
        Link_Script::ResetForTest();
    }

    // Creates the hub (its creation steps run), then puts the test tables in place.
    Link_Script* Create() {
        Link_Script* hub = Link_Script::i();
        LoadTables();
        return hub;
    }
    // Creation, then one frame: the start-up steps run before it.
    Link_Script* Launch() {
        Link_Script* hub = Create();
        Step();
        return hub;
    }
    // A fresh process that launches the game again.
    Link_Script* Relaunch() {
        Boot();
        return Launch();
    }

    void Step(int frames = 1) { test_support::StepFrames(*runtime_, frames); }

    void SetDate(int year, unsigned month, unsigned day, int hour = 10) {
        now_ = UtcMillis(year, month, day, hour);
        if (clock_) clock_->SetUtcMillis(now_);
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::PrefStore& prefs() { return runtime_->prefs(); }
    engine::FakeClock& clock() { return *clock_; }
    engine::ScriptedRandom& random() { return *random_; }
    engine::DeviceState& device() { return runtime_->device(); }
    // What the store holds durably (after the last flush).
    engine::PrefMap Saved() { return store_->Load(); }
    // Counted by the in-memory store only.
    int Commits() const { return backend_ ? backend_->Commits() : 0; }

  private:
    // Empty tables and inventory before the first boot and after the last.
    test_support::StaticTablesScope tables_;
    std::shared_ptr<engine::MemoryPrefBackend> backend_;
    std::shared_ptr<engine::PrefBackend> store_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::FakeClock* clock_ = nullptr;
    engine::ScriptedRandom* random_ = nullptr;
    int64_t now_ = UtcMillis(2026, 3, 15);
};

using test_support::QuietLog;

}  // namespace hubtest
