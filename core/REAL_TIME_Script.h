#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/PersistentSingleton.h"
#include "core/TimeSpan.h"
#include "engine/object/Component.h"

// The clock service of the ticket-refill timers. Per timer key K it keeps, in the
// preference store (all decimal text):
//   K                        the start (last refill) as a stored date value
//   K + "_Elapsed_Real_Time" the boot clock in milliseconds at the start
//   K + "_Target_Time"       the target (next refill) as a stored date value
//   K + "_Boot_Id"           which boot of the device the reading belongs to
// and gives the correction that turns the device's local time into "start plus
// the boot-clock time since then", so that moving the device's date does not
// move a refill. After a restart of the device the boot reading means nothing,
// and the correction is zero. A restart shows as a boot clock that has not moved
// past the stored reading, or, where the platform names its boots, as another
// boot id.
//
// Stored date value: a 64-bit signed number whose low 62 bits are the moment's
// universal-time ticks (100 ns since 0001-01-01) and whose top bit marks local
// time, so stored local times are negative; 0 stands for no moment. Universal
// times carry bit 62 instead, and a value with neither bit is a date of no kind.
// Reading a local value back gives local time by the device's zone as it is now,
// at the offset that zone has at the stored moment (summer time included).
class REAL_TIME_Script : public PersistentSingleton<REAL_TIME_Script, "REAL_TIME_Script"> {
  public:
    // ---- Stored date values (usable without the service) -------------------------

    static int64_t To_Stored_Date(const DateTime& moment);
    // The moment of a stored value; nothing when its ticks lie outside the
    // calendar's range (0 decodes as 0001-01-01 of no kind: callers test 0 first).
    static std::optional<DateTime> From_Stored_Date(int64_t value);

    // ---- Boot clock ----------------------------------------------------------------

    // Milliseconds since the device started, counting sleep (the runtime's boot clock).
    int64_t ElapsedRealTime() const;
    // Identifies the current boot of the device: the kernel's boot id on Linux,
    // empty when the platform has none. Tests set another source (an empty
    // function goes back to the kernel's).
    static std::string Boot_Id();
    static void Set_Boot_Id_Source(std::function<std::string()> source);

    // ---- Timer moments -------------------------------------------------------------

    // K = moment, K + "_Elapsed_Real_Time" = the boot clock now (and its boot id); flushes.
    void Start_Time_Save(std::string_view key, const DateTime& moment);
    // K + "_Target_Time" = moment; flushes.
    void Target_Time_Save(std::string_view key, const DateTime& moment);
    // The stored moment in local time, or the local time now when none is stored
    // (or the stored value is out of range, with a warning).
    DateTime Start_Time_Load(std::string_view key);
    DateTime Target_Time_Load(std::string_view key);
    // The correction to add to the local time now: (start + boot-clock seconds
    // since the start) - now. Zero when no start is stored, when the boot clock
    // has not moved on since the start, when the platform names its boots and
    // the start belongs to another (or to none), and (with the
    // warning "Exception 'Start_Elapse_Time' = ...") when the date arithmetic
    // leaves the calendar's range.
    TimeSpan Start_Range_TimeSpan(std::string_view key);

    // The 64-bit value of a key's text; 0 when it is empty or absent (or does
    // not parse, with the store's warning).
    int64_t Load_LONG_Data(std::string_view key) const;

    // ---- Plain preference-store operations ---------------------------------------------

    void Save_Set_Data(std::string_view key, int64_t value);
    void Save_Set_Data(std::string_view key, int32_t value);
    void Save_Set_Data(std::string_view key, float value);
    void Save_Set_Data(std::string_view key, std::string_view value);
    void Save_Set_Data(std::string_view key, const char* value) {
        Save_Set_Data(key, std::string_view(value));
    }
    int32_t Load_INT_Data(std::string_view key) const;
    float Load_FLOAT_Data(std::string_view key) const;
    std::string Load_STRING_Data(std::string_view key) const;
    void Save_Data();
    void DeleteKey_Data(std::string_view key);
    void DeleteAll_Data();

    static constexpr std::string_view Elapsed_Real_Time_Suffix = "_Elapsed_Real_Time";
    static constexpr std::string_view Target_Time_Suffix = "_Target_Time";
    static constexpr std::string_view Boot_Id_Suffix = "_Boot_Id";

  private:
    DateTime Moment_Load(const std::string& key, const char* what);
};
