// Number formats, text lookup and the device utilities of the hub.

#include <clocale>
#include <cstdint>
#include <locale>
#include <string>

#include <gtest/gtest.h>

#include "LinkScriptTestHub.h"
#include "core/DEFINE_Script.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "platform/plugin/NativePlugin.h"

namespace {

using hubtest::Phone;
using hubtest::QuietLog;
using F = STRING_FORMAT;

// gtest builds a new fixture for each TEST_F, so every test here starts from its own launch and no
// option or log state carries over through the members. quiet_ is declared before phone_, so it is
// built first and destroyed last.
class LinkScriptText : public ::testing::Test {
  protected:
    void SetUp() override {
        QuietLog quiet;
        hub_ = phone_.Launch();
    }
    QuietLog quiet_;
    Phone phone_;
    // Null until SetUp has run. The tests borrow the pointer from phone_ and never delete it.
    Link_Script* hub_ = nullptr;
};

// Grouping counts digits from the right and leaves the sign out, so -1234567 gives -1,234,567.
// INTEGER_ZERO_1 pads to two digits and INTEGER_ZERO_2 to three; longer numbers pass unchanged.
// Whole numbers may also take the FLOAT formats: FLOAT_0 pads to two digits as well, while the
// other two append zero decimals.
TEST_F(LinkScriptText, IntegerFormats) {
    struct Case {
        F format;
        int64_t value;
        const char* want;
    };
    // INT64_MIN is the edge case: its magnitude is one more than INT64_MAX, so code that negates
    // the value before grouping would overflow.
    const Case cases[] = {
        {F::INTEGER_COMMA, 0, "0"},
        {F::INTEGER_COMMA, 999, "999"},
        {F::INTEGER_COMMA, 1000, "1,000"},
        {F::INTEGER_COMMA, 1234567, "1,234,567"},
        {F::INTEGER_COMMA, -1234567, "-1,234,567"},
        {F::INTEGER_COMMA, 2000000000, "2,000,000,000"},
        {F::INTEGER_COMMA, INT64_MIN, "-9,223,372,036,854,775,808"},
        {F::INTEGER_ZERO_1, 7, "07"},
        {F::INTEGER_ZERO_1, 0, "00"},
        {F::INTEGER_ZERO_1, 59, "59"},
        {F::INTEGER_ZERO_1, 123, "123"},
        {F::INTEGER_ZERO_1, -7, "-07"},
        {F::INTEGER_ZERO_2, 7, "007"},
        {F::INTEGER_ZERO_2, 12, "012"},
        {F::INTEGER_ZERO_2, 1234, "1234"},
        {F::FLOAT_0, 7, "07"},
        {F::FLOAT_0, 100, "100"},
        {F::FLOAT_1, 2, "2.0"},
        {F::FLOAT_2, -3, "-3.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(hub_->String_Format(c.format, c.value), c.want) << c.value;
    // UINT64_MAX must stay unsigned on its way in, as a conversion to int64_t would turn it into
    // -1. The call after it passes a plain int, which has to resolve to an overload without a
    // cast.
    EXPECT_EQ(hub_->String_Format(F::INTEGER_COMMA, UINT64_MAX), "18,446,744,073,709,551,615");
    EXPECT_EQ(hub_->String_Format(F::INTEGER_ZERO_2, 5), "005") << "plain int";
}

TEST_F(LinkScriptText, RealFormatsRoundHalvesAwayFromZeroOnTheShortestDecimal) {
    struct Case {
        F format;
        double value;
        const char* want;
    };
    // Padding comes after rounding, so 7.6 becomes 8 and then "08", and 9.96 carries into "10.0".
    // A result that rounds to zero loses its sign: -0.04 gives "0.0". 1e20 is beyond even the
    // unsigned 64-bit range, so grouping a real cannot go through an integer type. Rounding the
    // stored binary value of 1.005, slightly below it, would give 1.00 instead of 1.01.
    const Case cases[] = {
        {F::FLOAT_0, 7.6, "08"},
        {F::FLOAT_0, 2.5, "03"},
        {F::FLOAT_0, 0.5, "01"},
        {F::FLOAT_0, 0.49, "00"},
        {F::FLOAT_0, -2.5, "-03"},
        {F::FLOAT_0, 99.5, "100"},
        {F::FLOAT_1, 3.14159, "3.1"},
        {F::FLOAT_1, 0.25, "0.3"},
        {F::FLOAT_1, 0.35, "0.4"},  // 0.35 is 0.34999... in binary; its shortest decimal is 0.35
        {F::FLOAT_1, 9.96, "10.0"},
        {F::FLOAT_1, -0.04, "0.0"},
        {F::FLOAT_1, 1e-7, "0.0"},
        {F::FLOAT_2, 3.14159, "3.14"},
        {F::FLOAT_2, 1.005, "1.01"},
        {F::FLOAT_2, 2.675, "2.68"},
        {F::FLOAT_2, 0, "0.00"},
        {F::FLOAT_2, 123456.789, "123456.79"},
        {F::INTEGER_COMMA, 1234.5, "1,235"},
        {F::INTEGER_COMMA, -1234.5, "-1,235"},
        {F::INTEGER_COMMA, 999999.5, "1,000,000"},
        {F::INTEGER_COMMA, 0.4, "0"},
        {F::INTEGER_COMMA, 1e20, "100,000,000,000,000,000,000"},
        {F::INTEGER_ZERO_1, 5.9, "05"},  // meant for whole numbers: the fraction is dropped
    };
    for (const Case& c : cases) EXPECT_EQ(hub_->String_Format(c.format, c.value), c.want) << c.value;

    // A float rounds on its own shortest decimal: 1.05f is 1.05, not 1.0499999523.
    EXPECT_EQ(hub_->String_Format(F::FLOAT_1, 1.05f), "1.1");
    EXPECT_EQ(hub_->String_Format(F::FLOAT_1, 0.15f), "0.2");
    EXPECT_EQ(hub_->String_Format(F::FLOAT_2, 0.6f), "0.60");
    // The carry reaches the next ten: 59.999 rounds to 60 and is not cut to 59.
    EXPECT_EQ(hub_->String_Format(F::FLOAT_0, 59.999f), "60");
}

// The casts make values that match no known format. Integers and reals are both tried, and each
// must answer empty text instead of falling back to some other format.
TEST_F(LinkScriptText, UnknownFormatGivesEmptyText) {
    for (int format : {6, -1, 100}) {
        EXPECT_EQ(hub_->String_Format(static_cast<F>(format), 12), "");
        EXPECT_EQ(hub_->String_Format(static_cast<F>(format), 1.5), "");
    }
}

TEST_F(LinkScriptText, FormatsIgnoreTheMachineLocale) {
    // scripts/install-deps provides this locale: its decimal mark is a comma and
    // its group separator a dot, the opposite of the game's formats.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A default-built std::locale copies the current global one, so this must be taken before the
    // global locale is replaced below.
    const std::locale saved_global;
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is missing: run scripts/install-deps";
    std::locale::global(std::locale("de_DE.UTF-8"));
    // Proves that the switch took effect; otherwise the expectations below would hold without
    // testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(hub_->String_Format(F::INTEGER_COMMA, 1234567), "1,234,567");
    EXPECT_EQ(hub_->String_Format(F::FLOAT_2, 3.14159), "3.14");
    EXPECT_EQ(hub_->String_Format(F::FLOAT_2, 2.5f), "2.50");
    // The C++ locale goes back first because std::locale::global can also change the C locale; the
    // setlocale call after it has the last word.
    std::locale::global(saved_global);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(LinkScriptText, TextOfTheCurrentLanguage) {
    const auto& english = ALLDATA::TEXT_DATA[0];
    ASSERT_TRUE(english.has_value() && !english->empty()) << "the language files ship with the game";
    const auto& [id, row] = *english->begin();
    hub_->Option_Language = 0;
    EXPECT_EQ(hub_->Text_Data(id), row.Text_Data);

    // The capture starts only now, so the count covers just the two lookups of the missing id.
    engine::LogCapture log;
    EXPECT_EQ(hub_->Text_Data(-987654), "");
    EXPECT_EQ(hub_->Text_Data(-987654), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "a missing text is reported once";
    // 99 is no language slot. An id that exists in slot 0 must still answer empty text, with no
    // fallback to English.
    hub_->Option_Language = 99;
    EXPECT_EQ(hub_->Text_Data(id), "");
}

TEST_F(LinkScriptText, ColorMarkup) {
    EXPECT_EQ(hub_->Color_String("Gold", "FFD700"), "<color=#FFD700>Gold</color>");
}

TEST(LinkScriptLanguage, SlotOfEveryDeviceLanguage) {
    QuietLog quiet;
    using L = engine::SystemLanguage;
    struct Case {
        L language;
        int slot;
    };
    const Case cases[] = {
        {L::Korean, 1},     {L::Japanese, 2},    {L::ChineseSimplified, 3}, {L::ChineseTraditional, 4},
        {L::Portuguese, 5}, {L::Spanish, 6},     {L::Indonesian, 7},        {L::French, 8},
        {L::German, 9},     {L::Italian, 10},    {L::Russian, 11},          {L::Thai, 12},
        {L::Turkish, 13},   {L::Vietnamese, 14}, {L::English, 0},           {L::Chinese, 0},
        {L::Unknown, 0},
    };
    for (const Case& c : cases) {
        // The language has to be set before Launch, which picks the slot. A new phone for each row
        // keeps one row's stored option from deciding the next.
        Phone phone;
        phone.device().systemLanguage = c.language;
        EXPECT_EQ(phone.Launch()->Option_Language, c.slot) << static_cast<int>(c.language);
    }
}

TEST_F(LinkScriptText, VibrationOnlyWhenSwitchedOnAndOnAndroid) {
    auto& plugin = platform::NativePlugin::Current();
    // The option is inverted: 0 means on and 1 means off. Seconds reach the plugin as whole
    // milliseconds, so 0.2 becomes 200.
    hub_->Option_Vibration = 0;
    hub_->Vibration_Start(0.2f);
    hub_->Vibration_Start(1.5f);
    EXPECT_EQ(plugin.vibrations(), (std::vector<int64_t>{200, 1500}));

    hub_->Option_Vibration = 1;
    hub_->Vibration_Start(0.2f);
    EXPECT_EQ(plugin.vibrations().size(), 2u) << "vibration off";

    // Switched on again, so that the operating system is the only reason left for silence. The
    // plugin's list is never cleared, hence the size of 2 expected throughout.
    hub_->Option_Vibration = 0;
    for (DEFINE_OS os : {DEFINE_OS::IOS, DEFINE_OS::UNKNOWN}) {
        DEFINE_Script::Define_OS = os;
        hub_->Vibration_Start(0.2f);
    }
    // Define_OS is static, so the loop's last value would otherwise outlive this test.
    DEFINE_Script::Define_Init();
    EXPECT_EQ(plugin.vibrations().size(), 2u) << "only Android vibrates";
}

TEST_F(LinkScriptText, NetworkCheckAndLinks) {
    using R = engine::NetworkReachability;
    for (auto [reach, online] :
         {std::pair{R::NotReachable, false}, std::pair{R::ReachableViaCarrierDataNetwork, true},
          std::pair{R::ReachableViaLocalAreaNetwork, true}}) {
        // The phone was launched before this loop, so the check has to read the reachability at
        // the time of the call.
        phone_.device().internetReachability = reach;
        EXPECT_EQ(hub_->Network_Connect_Check(), online);
    }
    hub_->Open_URL("https://example.com/review");
    EXPECT_EQ(phone_.device().openedUrls, (std::vector<std::string>{"https://example.com/review"}));
    EXPECT_EQ(hub_->Get_Device_Unique_ID(), "a1b2c3d4e5f6g7h8");
}

}  // namespace
