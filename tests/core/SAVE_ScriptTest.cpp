/*
 * Checks how typed values are written to and read from a preference store, and what a reader gets
 * when the stored entry is missing, of another kind or not parsable. SAVE_Script works on
 * whichever store is bound, so each test binds one first and unbinds it before that store goes
 * away. Bool, byte, long, ulong and string values are kept as text, while int and float use the
 * store's own kinds. Writes are visible at once through the same store but reach the backend when
 * SaveData_Record is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/prefs/PrefStore.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefStore;

namespace {

// Gives each test an empty in-memory store, so keys such as "k" can be reused freely between
// tests.
class SaveScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        store_ = PrefStore::InMemory();
        SAVE_Script::Bind(store_.get());
    }
    void TearDown() override {
        // Unbound before the store is destroyed with the fixture, because SAVE_Script was given a
        // plain pointer and does not own the store.
        SAVE_Script::Bind(nullptr);
        engine::Log::SetStderr(true);
    }
    std::unique_ptr<PrefStore> store_;
};

}  // namespace

TEST_F(SaveScriptTest, TextKeptTypesUseTheirFixedWrittenForm) {
    // The writer is a plain function pointer, which works because the lambdas capture nothing.
    // Each row can then pick its own overload through the type of the value it passes.
    struct Case {
        const char* key;
        void (*write)(const char*);
        const char* stored;
    };
    // The braces fix the exact type and so the overload. The byte 255 must be written as digits,
    // not as a character. The limits of the signed and unsigned 64-bit types must survive, and
    // spaces around a string must not be trimmed.
    const Case cases[] = {
        {"b_true", [](const char* k) { SAVE_Script::SaveData(k, true); }, "True"},
        {"b_false", [](const char* k) { SAVE_Script::SaveData(k, false); }, "False"},
        {"byte", [](const char* k) { SAVE_Script::SaveData(k, uint8_t{255}); }, "255"},
        {"long_neg", [](const char* k) { SAVE_Script::SaveData(k, int64_t{-1}); }, "-1"},
        {"long_min", [](const char* k) { SAVE_Script::SaveData(k, std::numeric_limits<int64_t>::min()); },
         "-9223372036854775808"},
        {"long_zero", [](const char* k) { SAVE_Script::SaveData(k, int64_t{0}); }, "0"},
        {"ulong_max", [](const char* k) { SAVE_Script::SaveData(k, std::numeric_limits<uint64_t>::max()); },
         "18446744073709551615"},
        {"text", [](const char* k) { SAVE_Script::SaveData(k, "  keep me  "); }, "  keep me  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.write(c.key);
        EXPECT_EQ(store_->Kind(c.key), engine::PrefKind::Text);
        EXPECT_EQ(store_->GetString(c.key), c.stored);
    }
    // Reads the same entries back through the typed readers, which proves that the written form
    // and the parser agree at the limits as well.
    EXPECT_TRUE(SAVE_Script::LoadData_Get_Bool("b_true"));
    EXPECT_FALSE(SAVE_Script::LoadData_Get_Bool("b_false"));
    EXPECT_EQ(SAVE_Script::LoadData_Get_Byte("byte"), 255);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Long("long_neg"), -1);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Long("long_min"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(SAVE_Script::LoadData_Get_Ulong("ulong_max"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(SAVE_Script::LoadData_Get_String("text"), "  keep me  ");
}

TEST_F(SaveScriptTest, NativeKindsAreStoredNatively) {
    SAVE_Script::SaveData("int", int32_t{-42});
    SAVE_Script::SaveData("float", 0.6f);
    EXPECT_EQ(store_->Kind("int"), engine::PrefKind::Int);
    EXPECT_EQ(store_->Kind("float"), engine::PrefKind::Float);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("int"), -42);
    // Exact equality is intended: the value is stored as a float, so no conversion through text
    // can round it.
    EXPECT_EQ(SAVE_Script::LoadData_Get_Float("float"), 0.6f);

    // Both start at 5, a value that was not stored, so the checks show that the calls really
    // overwrite them.
    int32_t i = 5;
    float f = 5;
    SAVE_Script::LoadData("int", i);
    SAVE_Script::LoadData("float", f);
    EXPECT_EQ(i, -42);
    EXPECT_EQ(f, 0.6f);
}

TEST_F(SaveScriptTest, AbsentOrEmptyKeysReadAsTheTypesAbsentValue) {
    // Written straight to the store, to get a key that exists but holds no text.
    store_->SetString("empty", "");
    for (const char* key : {"never_written", "empty"}) {
        SCOPED_TRACE(key);
        LogCapture log;
        EXPECT_FALSE(SAVE_Script::LoadData_Get_Bool(key));
        EXPECT_EQ(SAVE_Script::LoadData_Get_Byte(key), 0);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int(key), 0);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Float(key), 0.0f);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Long(key), 0);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Ulong(key), 0u);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Ushort(key), 0);
        EXPECT_EQ(SAVE_Script::LoadData_Get_String(key), "");
        // A missing key and an empty one are both normal states, so neither may produce a warning.
        // Text that cannot be parsed is treated differently.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
}

TEST_F(SaveScriptTest, StoredTextParsesLeniently) {
    struct Case {
        const char* text;
        bool asBool;  // only checked when the text is a bool
        bool isBool;
        int64_t asLong;
        bool isLong;
    };
    // Bools ignore case and surrounding white space, including tabs and line ends. Numbers accept
    // a leading plus, spaces and leading zeros, so "007" reads as 7, and "-0" reads as 0.
    const Case cases[] = {
        {"true", true, true, 0, false},     {"FALSE", false, true, 0, false},
        {" tRuE \n", true, true, 0, false}, {"\tFalse ", false, true, 0, false},
        {"+17", false, false, 17, true},    {"  -5 ", false, false, -5, true},
        {"007", false, false, 7, true},     {"-0", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Goes around SaveData on purpose, since that would write the fixed form and not these
        // variants.
        store_->SetString("k", c.text);
        LogCapture log;
        if (c.isBool) {
            EXPECT_EQ(SAVE_Script::LoadData_Get_Bool("k"), c.asBool);
        }
        if (c.isLong) {
            EXPECT_EQ(SAVE_Script::LoadData_Get_Long("k"), c.asLong);
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
}

TEST_F(SaveScriptTest, UnparsableTextReadsAbsentWithAWarning) {
    // The reader is a function pointer without captures, so all rows share the key "k" and each
    // compares with the absent value of its own type.
    struct Case {
        const char* text;
        const char* type;
        bool (*readsAbsent)();
    };
    // Several rows sit one past a limit: 256 for byte, 65536 for ushort, and the first values
    // above the signed and unsigned 64-bit maximum. They must read as 0, not wrap or clamp. "1" is
    // not a bool, and a string of spaces counts as bad text, unlike an empty one.
    const Case cases[] = {
        {"yes", "bool", [] { return SAVE_Script::LoadData_Get_Bool("k") == false; }},
        {"1", "bool", [] { return SAVE_Script::LoadData_Get_Bool("k") == false; }},
        {"256", "byte", [] { return SAVE_Script::LoadData_Get_Byte("k") == 0; }},
        {"-1", "byte", [] { return SAVE_Script::LoadData_Get_Byte("k") == 0; }},
        {"12a", "long", [] { return SAVE_Script::LoadData_Get_Long("k") == 0; }},
        {"9223372036854775808", "long", [] { return SAVE_Script::LoadData_Get_Long("k") == 0; }},
        {"1,000", "long", [] { return SAVE_Script::LoadData_Get_Long("k") == 0; }},
        {"1.5", "long", [] { return SAVE_Script::LoadData_Get_Long("k") == 0; }},
        {"+", "long", [] { return SAVE_Script::LoadData_Get_Long("k") == 0; }},
        {"   ", "long", [] { return SAVE_Script::LoadData_Get_Long("k") == 0; }},
        {"18446744073709551616", "ulong", [] { return SAVE_Script::LoadData_Get_Ulong("k") == 0; }},
        {"-3", "ulong", [] { return SAVE_Script::LoadData_Get_Ulong("k") == 0; }},
        {"65536", "ushort", [] { return SAVE_Script::LoadData_Get_Ushort("k") == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from \"" + c.text + "\"");
        store_->SetString("k", c.text);
        LogCapture log;
        EXPECT_TRUE(c.readsAbsent());
        // Exactly one warning per read, and it names the key so that the bad entry can be found.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"k\""));
    }
    // The largest ushort is still accepted, which pins the limit from the other side of the 65536
    // row.
    store_->SetString("k", "65535");
    EXPECT_EQ(SAVE_Script::LoadData_Get_Ushort("k"), 65535);
}

TEST_F(SaveScriptTest, ReadingAnotherKindThanWrittenGivesTheAbsentValue) {
    SAVE_Script::SaveData("int", int32_t{7});
    SAVE_Script::SaveData("float", 2.5f);
    SAVE_Script::SaveData("long", int64_t{9});
    SAVE_Script::SaveData("bool", true);
    // Opened after the writes, so the count covers the mismatched reads alone. They are silent,
    // unlike text that fails to parse.
    LogCapture log;
    EXPECT_EQ(SAVE_Script::LoadData_Get_Long("int"), 0);
    EXPECT_FALSE(SAVE_Script::LoadData_Get_Bool("float"));
    EXPECT_EQ(SAVE_Script::LoadData_Get_String("int"), "");
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("float"), 0);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Float("int"), 0.0f);
    // A long is kept as text, so even the small value 9 is not visible to the int reader. Changing
    // a key's type between writing and reading loses the value.
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("long"), 0);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Float("bool"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SaveScriptTest, LoadDataOverloadsStoreIntoTheCallersVariable) {
    SAVE_Script::SaveData("b", true);
    SAVE_Script::SaveData("y", uint8_t{3});
    SAVE_Script::SaveData("l", int64_t{-8});
    SAVE_Script::SaveData("u", uint64_t{8});
    SAVE_Script::SaveData("s", std::string("name"));
    // Put in as text directly, which is the form the ushort reader parses.
    store_->SetString("us", "12");
    bool b = false;
    uint8_t y = 0;
    int64_t l = 0;
    uint64_t u = 0;
    uint16_t us = 0;
    std::string s = "old";
    // Starts with other text to show that a missing key overwrites the caller's variable with the
    // absent value and does not leave it alone.
    std::string missing = "old";
    SAVE_Script::LoadData("b", b);
    SAVE_Script::LoadData("y", y);
    SAVE_Script::LoadData("l", l);
    SAVE_Script::LoadData("u", u);
    SAVE_Script::LoadData("us", us);
    SAVE_Script::LoadData("s", s);
    SAVE_Script::LoadData("missing", missing);
    EXPECT_TRUE(b);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(l, -8);
    EXPECT_EQ(u, 8u);
    EXPECT_EQ(us, 12);
    EXPECT_EQ(s, "name");
    EXPECT_EQ(missing, "");
}

TEST(SaveScriptRestart, WritesSurviveARestartOnlyAfterSaveDataRecord) {
    // Shared by both stores below and outlives the first one, so it plays the part of the storage
    // that remains across a restart.
    auto backend = std::make_shared<engine::MemoryPrefBackend>();
    {
        PrefStore store(backend);
        SAVE_Script::Bind(&store);
        SAVE_Script::SaveData("kept", int64_t{-12});
        EXPECT_EQ(SAVE_Script::LoadData_Get_Long("kept"), -12);  // visible before any flush
        EXPECT_TRUE(SAVE_Script::SaveData_Record());
        // Written after the record call. Destroying the store does not flush it, so this entry is
        // dropped at the end of the block.
        SAVE_Script::SaveData("lost", true);
        EXPECT_TRUE(SAVE_Script::LoadData_Get_Bool("lost"));
    }
    PrefStore restarted(backend);
    // Bound again before the next call, since the store bound earlier no longer exists.
    SAVE_Script::Bind(&restarted);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Long("kept"), -12);
    EXPECT_FALSE(SAVE_Script::LoadData_Get_Bool("lost"));
    SAVE_Script::Bind(nullptr);
}

TEST(SaveScriptDelete, RemovesOneKeyOrAllWithAWarningAndDoesNotFlush) {
    engine::Log::SetStderr(false);
    auto backend = std::make_shared<engine::MemoryPrefBackend>();
    PrefStore store(backend);
    SAVE_Script::Bind(&store);
    SAVE_Script::SaveData("a", int32_t{1});
    SAVE_Script::SaveData("b", int32_t{2});
    // With a key, just that entry goes. The call without arguments further down clears the whole
    // store and logs a warning.
    SAVE_Script::SaveData_Delete("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));

    LogCapture log;
    SAVE_Script::SaveData_Delete();
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SAVE DATA DELETE!"));
    // The saves and both deletions stay in the store's memory. Without a record call the backend
    // has seen no commit, so its contents are unchanged.
    EXPECT_EQ(backend->Commits(), 0);
    SAVE_Script::Bind(nullptr);
    engine::Log::SetStderr(true);
}

TEST(SaveScriptUnbound, CallsGoToTheCurrentRuntimesStore) {
    // With nothing bound, calls fall through to the store of the runtime created next.
    SAVE_Script::Bind(nullptr);
    engine::Runtime rt;
    SAVE_Script::SaveData("k", true);
    EXPECT_EQ(rt.prefs().GetString("k"), "True");
    EXPECT_TRUE(SAVE_Script::SaveData_Record());
    // Asking for the bound store gives the runtime's own, not null, so callers see the store that
    // the calls really use.
    EXPECT_EQ(SAVE_Script::Bound(), &rt.prefs());
}
