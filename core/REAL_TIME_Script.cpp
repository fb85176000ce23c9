/*
 * Keeps timer moments in the save store as 64-bit values and compares the wall clock with the boot
 * clock. Start_Time_Save writes a date, a boot clock reading and a boot id; Start_Range_TimeSpan
 * reads all three back and uses the reading only when it can belong to the current boot.
 * Start_Time_Save and Target_Time_Save make the record call themselves, while Save_Set_Data and
 * the deletes do not.
 */
#include "core/REAL_TIME_Script.h"

#include <fstream>
#include <stdexcept>
#include <utility>

#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"

namespace {

// The top two bits hold the kind and the low 62 bits the ticks: bit 63 marks local, bit 62 marks
// universal, neither means unspecified.
constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kTicksMask = kUtcBit - 1;
// One past the largest 62-bit tick count: a local time whose universal time
// falls before 0001-01-01 is kept wrapped below it.
constexpr int64_t kTicksCeiling = int64_t{1} << 62;

// While set, it replaces the kernel's id in Boot_Id; setting an empty function brings the kernel's
// id back.
std::function<std::string()> g_boot_id_source;

// The kernel's id of this boot; it cannot change while the process lives.
const std::string& KernelBootId() {
    // Read once, on first use. If the file cannot be read the id stays empty, which
    // Start_Range_TimeSpan takes as a platform that names no boots.
    static const std::string id = [] {
        std::ifstream file("/proc/sys/kernel/random/boot_id");
        std::string line;
        if (file) std::getline(file, line);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        return line;
    }();
    return id;
}

// The start date sits under the bare key and the other values under suffixed ones, so a start and
// a target can share a key.
std::string Key(std::string_view key, std::string_view suffix) {
    std::string out(key);
    out += suffix;
    return out;
}

}  // namespace

// ---- Stored date values ----------------------------------------------------------

int64_t REAL_TIME_Script::To_Stored_Date(const DateTime& moment) {
    switch (moment.Kind()) {
        case DateTimeKind::Local: {
            int64_t utc = DateTime::UtcTicksOfLocal(moment.Ticks());
            // Midnight on 0001-01-01 in a zone nine hours ahead gives minus nine hours of ticks.
            // Adding 2^62 makes it positive and leaves the top two bits free for the kind.
            if (utc < 0) utc += kTicksCeiling;
            return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalBit);
        }
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(moment.Ticks()) | kUtcBit);
        case DateTimeKind::Unspecified:
            break;
    }
    return moment.Ticks();
}

std::optional<DateTime> REAL_TIME_Script::From_Stored_Date(int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (bits & kLocalBit) {
        // Bit 62 beside the local bit only marks an ambiguous summer-time hour.
        if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
        // The ticks are still universal here, so the offset is the one in force at that instant;
        // the sum is local time.
        ticks += DateTime::LocalOffsetAt(ticks).Ticks();
        kind = DateTimeKind::Local;
    } else if (bits & kUtcBit) {
        kind = DateTimeKind::Utc;
    }
    // Checked after the offset is added, as that can push a moment near either limit out of range.
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

// ---- Boot clock ---------------------------------------------------------------------

int64_t REAL_TIME_Script::ElapsedRealTime() const {
    return engine::Runtime::Current().clock().BootMillis();
}

std::string REAL_TIME_Script::Boot_Id() {
    return g_boot_id_source ? g_boot_id_source() : KernelBootId();
}

void REAL_TIME_Script::Set_Boot_Id_Source(std::function<std::string()> source) {
    g_boot_id_source = std::move(source);
}

// ---- Timer moments --------------------------------------------------------------------

void REAL_TIME_Script::Start_Time_Save(std::string_view key, const DateTime& moment) {
    SAVE_Script::SaveData(key, To_Stored_Date(moment));
    // The reading and the id must be saved with the date they belong to: Start_Range_TimeSpan adds
    // the boot time passed since this reading to that date.
    SAVE_Script::SaveData(Key(key, Elapsed_Real_Time_Suffix), ElapsedRealTime());
    SAVE_Script::SaveData(Key(key, Boot_Id_Suffix), Boot_Id());
    SAVE_Script::SaveData_Record();
}

void REAL_TIME_Script::Target_Time_Save(std::string_view key, const DateTime& moment) {
    SAVE_Script::SaveData(Key(key, Target_Time_Suffix), To_Stored_Date(moment));
    SAVE_Script::SaveData_Record();
}

DateTime REAL_TIME_Script::Moment_Load(const std::string& key, const char* what) {
    const int64_t stored = Load_LONG_Data(key);
    // A stored 0 counts as no moment, so it reads as now without a warning.
    if (stored == 0) return DateTime::Now();
    std::optional<DateTime> moment = From_Stored_Date(stored);
    if (!moment) {
        engine::Log::Warning(std::string(what) + " '" + key + "' holds " + std::to_string(stored) +
                             ", which is no date; reading it as now");
        return DateTime::Now();
    }
    return *moment;
}

DateTime REAL_TIME_Script::Start_Time_Load(std::string_view key) {
    return Moment_Load(std::string(key), "Start time");
}

DateTime REAL_TIME_Script::Target_Time_Load(std::string_view key) {
    return Moment_Load(Key(key, Target_Time_Suffix), "Target time");
}

// The result is not the time elapsed but start plus boot time passed, minus the wall clock. With a
// start of 10:00, 600,000 ms on the boot clock and a wall clock at 11:00, it is 10:10 - 11:00, or
// minus 50 minutes. Zero also stands for a missing start, another boot or a failure.
TimeSpan REAL_TIME_Script::Start_Range_TimeSpan(std::string_view key) {
    const int64_t stored_start = Load_LONG_Data(key);
    if (stored_start == 0) return TimeSpan::Zero();

    const int64_t start_reading = Load_LONG_Data(Key(key, Elapsed_Real_Time_Suffix));
    const int64_t now_reading = ElapsedRealTime();
    // A boot clock that has not moved past the reading restarted since the start.
    if (!(start_reading < now_reading)) return TimeSpan::Zero();
    // So did one whose boot id differs: after a restart the new boot clock may
    // already have passed the old reading. A start saved without an id (before
    // ids were kept) counts as another boot. Where the platform names no boots,
    // the reading alone decides.
    const std::string now_boot = Boot_Id();
    if (!now_boot.empty()) {
        const std::string start_boot = SAVE_Script::LoadData_Get_String(Key(key, Boot_Id_Suffix));
        if (start_boot != now_boot) return TimeSpan::Zero();
    }

    try {
        std::optional<DateTime> start = From_Stored_Date(stored_start);
        // Thrown to share the handler below with failures in the date arithmetic: a warning, then
        // zero.
        if (!start)
            throw std::out_of_range(
                "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
                "DateTime.MaxValue.Ticks.");
        // Single precision on purpose: the refill times keep to this rounding.
        const float seconds = static_cast<float>(now_reading - start_reading) * 0.001f;
        return start->AddSeconds(seconds) - DateTime::Now();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Exception 'Start_Elapse_Time' = ") + e.what());
        return TimeSpan::Zero();
    }
}

int64_t REAL_TIME_Script::Load_LONG_Data(std::string_view key) const {
    return SAVE_Script::LoadData_Get_Long(key);
}

// ---- Plain preference-store operations ---------------------------------------------------

void REAL_TIME_Script::Save_Set_Data(std::string_view key, int64_t value) {
    // Leaves out the record call, so several values can be set before one Save_Data.
    SAVE_Script::SaveData(key, value);
}
void REAL_TIME_Script::Save_Set_Data(std::string_view key, int32_t value) {
    SAVE_Script::SaveData(key, value);
}
void REAL_TIME_Script::Save_Set_Data(std::string_view key, float value) {
    SAVE_Script::SaveData(key, value);
}
void REAL_TIME_Script::Save_Set_Data(std::string_view key, std::string_view value) {
    SAVE_Script::SaveData(key, value);
}
int32_t REAL_TIME_Script::Load_INT_Data(std::string_view key) const {
    return SAVE_Script::LoadData_Get_Int(key);
}
float REAL_TIME_Script::Load_FLOAT_Data(std::string_view key) const {
    return SAVE_Script::LoadData_Get_Float(key);
}
std::string REAL_TIME_Script::Load_STRING_Data(std::string_view key) const {
    return SAVE_Script::LoadData_Get_String(key);
}
void REAL_TIME_Script::Save_Data() {
    SAVE_Script::SaveData_Record();
}
void REAL_TIME_Script::DeleteKey_Data(std::string_view key) {
    SAVE_Script::SaveData_Delete(key);
}
void REAL_TIME_Script::DeleteAll_Data() {
    SAVE_Script::SaveData_Delete();
}
