// The daily ticket timers of the three side modes, on a phone whose wall clock,
// zone and boot clock the test sets, and their countdown popups.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "../core/LinkScriptTestHub.h"
#include "core/DEFINE_Script.h"
#include "core/DateTime.h"
#include "core/Link_Script.h"
#include "core/REAL_TIME_Script.h"
#include "core/TimeSpan.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/MemoryPrefBackend.h"
#include "engine/resource/Templates.h"
#include "engine/ui/Text.h"
#include "modes/BOSSRAID_ENTRY_TIME_Script.h"
#include "modes/BOSSRAID_ENTRY_TIME_UI_Script.h"
#include "modes/PVP_ENTRY_TIME_Script.h"
#include "modes/SURVIVAL_ENTRY_TIME_Script.h"
#include "modes/Ticket_Refill_Timer.h"

namespace {

constexpr int kZone = 9 * 60;  // +09:00, no summer time

// Keeps what the disk held after each flush, so a test can look at the moment
// between two flushes where a process could end.
class RecordingBackend : public engine::MemoryPrefBackend {
  public:
    bool Commit(const engine::PrefChanges& changes, const engine::PrefMap& all) override {
        history.push_back(all);
        return MemoryPrefBackend::Commit(changes, all);
    }
    std::vector<engine::PrefMap> history;
};

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

class TicketRefillTimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REAL_TIME_Script::Set_Boot_Id_Source([this] { return boot_id_; });
        device_ = DEFINE_Script::Define_DEVICE;
    }
    void TearDown() override {
        phone_.Shutdown();
        REAL_TIME_Script::Set_Boot_Id_Source({});
        DEFINE_Script::Define_DEVICE = device_;
        engine::Templates::ClearCache();
    }

    // Creates the hub on a device at that local time and boot reading; the first
    // frame runs its start-up, the three timers' starts among them.
    Link_Script* Launch(const DateTime& local, int64_t bootMillis,
                        DEFINE_DEVICE device = DEFINE_DEVICE::DEVICE) {
        SetDeviceNow(local);
        phone_.clock().SetBootMillis(bootMillis);
        Link_Script* hub = phone_.Create();
        DEFINE_Script::Define_DEVICE = device;
        phone_.Step();
        return hub;
    }
    void SetDeviceNow(const DateTime& local) {
        phone_.clock().SetOffsetMinutes(kZone);
        const int64_t utcTicks = local.Ticks() - int64_t(kZone) * TimeSpan::TicksPerMinute;
        phone_.clock().SetUtcMillis((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond);
    }
    std::string Pref(const std::string& key) { return phone_.prefs().GetString(key); }
    std::string Saved(const std::string& key) {
        const engine::PrefMap saved = phone_.Saved();
        auto it = saved.find(key);
        return it == saved.end() ? std::string("<absent>") : std::get<std::string>(it->second);
    }
    static std::string Survival_Countdown() { return SURVIVAL_ENTRY_TIME_Script::i()->Remain_Time_Text(); }
    void Focus_Gained() { phone_.runtime().world().SendApplicationFocus(true); }

    hubtest::QuietLog quiet_;
    std::shared_ptr<RecordingBackend> backend_ = std::make_shared<RecordingBackend>();
    hubtest::Phone phone_{backend_};
    std::string boot_id_ = "boot-1";
    DEFINE_DEVICE device_{};
};

// A fresh install refills at once; the stored values, the countdown while
// time passes, a device-clock change in the background that the boot clock
// cancels, and the refill at the following midnight.
TEST_F(TicketRefillTimerTest, RefillsAtTheLocalMidnightAfterTheLastRefillWhateverTheDeviceClockDoes) {
    Link_Script* hub = Launch(Local(2024, 3, 10, 15, 30), 1'000'000);
    EXPECT_EQ(hub->New_Survival_Ticket_Now_Count, 3);
    EXPECT_EQ(hub->BossRaid_Ticket_Now_Count, 2);
    EXPECT_EQ(hub->PVP_Ticket_Now_Count, 5);
    EXPECT_EQ(Saved("Survival_Entry_Date"), "-8584915546854775808");
    EXPECT_EQ(Saved("Survival_Entry_Date_Elapsed_Real_Time"), "1000000");
    EXPECT_EQ(Saved("Survival_Entry_Date_Target_Time"), "-8584915240854775808");
    EXPECT_EQ(Saved("PVP_Entry_Date_Target_Time"), "-8584915240854775808");
    EXPECT_EQ(SURVIVAL_ENTRY_TIME_Script::i()->Survival_Entry_Range, TimeSpan::Zero());

    phone_.clock().Advance(500);
    phone_.Step();
    EXPECT_EQ(Survival_Countdown(), "08:29:59");

    hub->New_Survival_Ticket_Now_Count = 0;
    phone_.clock().Advance(3'600'000);
    phone_.Step();
    EXPECT_EQ(Survival_Countdown(), "07:29:59");
    EXPECT_EQ(hub->New_Survival_Ticket_Now_Count, 0);

    // In the background the device's date is moved on by most of a day while
    // one hour passes; on regaining focus the correction takes it back out.
    SetDeviceNow(Local(2024, 3, 11, 9, 0, 0).AddMilliseconds(500));
    phone_.clock().SetBootMillis(8'200'500);
    Focus_Gained();
    phone_.Step();
    EXPECT_EQ(hub->New_Survival_Ticket_Now_Count, 0);
    EXPECT_EQ(Survival_Countdown(), "06:29:59");

    phone_.clock().Advance((6 * 60 + 30) * 60'000);
    phone_.Step();
    EXPECT_EQ(hub->New_Survival_Ticket_Now_Count, 3);
    EXPECT_EQ(Saved("Survival_Entry_Date_Elapsed_Real_Time"), "31600500");
    SURVIVAL_ENTRY_TIME_Script* timer = SURVIVAL_ENTRY_TIME_Script::i();
    EXPECT_EQ(timer->Survival_Entry_Target_Date, Local(2024, 3, 12));
    EXPECT_EQ(timer->Survival_Entry_Start_Date, Local(2024, 3, 11, 15, 30).AddMilliseconds(500));
    EXPECT_EQ(timer->Survival_Entry_Range, TimeSpan::Zero());
    EXPECT_EQ(hub->BossRaid_Ticket_Now_Count, 2);
}

// After a reboot the boot reading means nothing: the device clock alone decides,
// both when the new uptime is below the stored reading and when it has grown past it.
TEST_F(TicketRefillTimerTest, AfterARebootTheDeviceClockAloneDecides) {
    struct Case {
        const char* what;
        int64_t bootAfter;
        DateTime deviceAfter;
        int countAfter;
        const char* countdown;
    };
    const Case cases[] = {
        {"uptime below the stored reading", 10'000, Local(2024, 3, 10, 20), 1, "04:00:00"},
        {"uptime grown past the stored reading", 90'000'000, Local(2024, 3, 10, 20), 1, "04:00:00"},
        {"device clock past midnight", 10'000, Local(2024, 3, 11, 1), 5, "23:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        phone_.Boot();
        boot_id_ = "boot-1";
        Link_Script* hub = Launch(Local(2024, 3, 10, 15, 30), 72'000'000);
        hub->PVP_Ticket_Now_Count = 1;
        boot_id_ = "boot-2";
        SetDeviceNow(c.deviceAfter);
        phone_.clock().SetBootMillis(c.bootAfter);
        Focus_Gained();
        phone_.Step(2);
        EXPECT_EQ(PVP_ENTRY_TIME_Script::i()->PVP_Entry_Range, TimeSpan::Zero());
        EXPECT_EQ(hub->PVP_Ticket_Now_Count, c.countAfter);
        EXPECT_EQ(PVP_ENTRY_TIME_Script::i()->Remain_Time_Text(), c.countdown);
    }
}

// A game closed over midnight refills once at its next start, to the maximum
// (set, not raised).
TEST_F(TicketRefillTimerTest, AStartAfterMidnightSetsEachCountToItsMaximum) {
    Link_Script* hub = Launch(Local(2024, 3, 10, 23, 0), 5'000'000);
    hub->New_Survival_Ticket_Now_Count = 1;
    hub->BossRaid_Ticket_Now_Count = 0;
    hub->PVP_Ticket_Now_Count = 4;
    hub->Player_Data_Save();
    phone_.Shutdown();
    phone_.Boot();
    hub = Launch(Local(2024, 3, 12, 8, 0), 5'000'000 + 33 * 3'600'000);
    EXPECT_EQ(hub->New_Survival_Ticket_Now_Count, 3);
    EXPECT_EQ(hub->BossRaid_Ticket_Now_Count, 2);
    EXPECT_EQ(hub->PVP_Ticket_Now_Count, 5);
    EXPECT_EQ(BOSSRAID_ENTRY_TIME_Script::i()->BossRaid_Entry_Target_Date, Local(2024, 3, 13));
}

// An editor build refills survival tickets every 120 seconds; the other modes
// keep to midnight.
TEST_F(TicketRefillTimerTest, AnEditorBuildRefillsSurvivalEveryTwoMinutes) {
    Link_Script* hub = Launch(Local(2024, 3, 10, 15, 30), 1'000, DEFINE_DEVICE::EDITOR);
    EXPECT_EQ(SURVIVAL_ENTRY_TIME_Script::i()->Survival_Entry_Target_Date, Local(2024, 3, 10, 15, 32));
    EXPECT_EQ(BOSSRAID_ENTRY_TIME_Script::i()->BossRaid_Entry_Target_Date, Local(2024, 3, 11));
    hub->New_Survival_Ticket_Now_Count = 0;
    phone_.clock().Advance(119'000);
    phone_.Step();
    EXPECT_EQ(hub->New_Survival_Ticket_Now_Count, 0);
    EXPECT_EQ(Survival_Countdown(), "00:00:01");
    phone_.clock().Advance(1'000);
    phone_.Step();
    EXPECT_EQ(hub->New_Survival_Ticket_Now_Count, 3);
}

// The ticket count reaches the disk before the new refill moment does, so a
// process ending between the two flushes refills again rather than losing the day.
TEST_F(TicketRefillTimerTest, TheRefilledCountIsSavedBeforeTheRefillMoment) {
    Link_Script* hub = Launch(Local(2024, 3, 10, 15, 30), 1'000);
    const std::string first_start = Saved("BossRaid_Entry_Date");
    hub->BossRaid_Ticket_Now_Count = 0;
    hub->Player_Data_Save();
    phone_.clock().Advance(5'000);
    backend_->history.clear();
    BOSSRAID_ENTRY_TIME_Script::i()->BossRaid_Entry_Time_Reset();
    ASSERT_FALSE(backend_->history.empty());
    for (const engine::PrefMap& disk : backend_->history) {
        const auto start = disk.find("BossRaid_Entry_Date");
        ASSERT_NE(start, disk.end());
        if (std::get<std::string>(start->second) == first_start) continue;
        EXPECT_EQ(std::get<int32_t>(disk.at("BossRaid_Ticket_Now_Count")), 2);
    }
    EXPECT_NE(Saved("BossRaid_Entry_Date"), first_start);
}

TEST(TicketRefillCountdownText, DropsWholeDaysAndTruncatesTheFraction) {
    hubtest::QuietLog quiet;
    hubtest::Phone phone;
    phone.Launch();
    struct Case {
        TimeSpan left;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan(7, 5, 9), "07:05:09"},
        {TimeSpan(TimeSpan(23, 59, 59).Ticks() + 9'999'999), "23:59:59"},
        {TimeSpan(TimeSpan::FromDays(2).Ticks() + TimeSpan(1, 2, 3).Ticks()), "01:02:03"},
        {TimeSpan::Zero(), "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ticket_Refill_Timer::Remain_Time_Text(DateTime(c.left.Ticks())), c.text) << c.text;
}

// The boss-raid countdown popup from the hub's opener: its line follows the
// timer each frame, and "OK_Button" or the back key close it with the callback once.
TEST_F(TicketRefillTimerTest, CountdownPopupShowsTheTimeLeftAndClosesOnOkOrBack) {
    Launch(Local(2024, 3, 10, 15, 30), 1'000);
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "OK_Button");
        int calls = 0;
        Link_Script::i()->BossRaid_Entry_Time_Panel_View([&] { ++calls; });
        engine::GameObject* panel = engine::GameObject::Find("BossRaid_Entry_Time_UI_Panel");
        ASSERT_NE(panel, nullptr);
        auto* popup = panel->GetComponent<BOSSRAID_ENTRY_TIME_UI_Script>();
        ASSERT_NE(popup, nullptr);
        const std::string expected =
            "No tickets left. Next refill in " + BOSSRAID_ENTRY_TIME_Script::i()->Remain_Time_Text();
        EXPECT_EQ(popup->Note_Text.Get()->text(), expected);
        phone_.clock().Advance(60'000);
        phone_.Step();
        EXPECT_EQ(popup->Note_Text.Get()->text(),
                  "No tickets left. Next refill in " + BOSSRAID_ENTRY_TIME_Script::i()->Remain_Time_Text());
        EXPECT_NE(popup->Note_Text.Get()->text(), expected);
        if (byBackKey) {
            engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
            phone_.Step();
        } else {
            popup->Button_Up_Event("OK_Button");
            popup->Button_Up_Event("OK_Button");
            phone_.Step();
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(engine::GameObject::Find("BossRaid_Entry_Time_UI_Panel"), nullptr);
    }
}

}  // namespace
