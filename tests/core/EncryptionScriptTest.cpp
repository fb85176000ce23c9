/*
 * Exercises AES-256-CBC encryption with Base64 text, and the settings loader that supplies the
 * default key and IV. Text passes through Encrypt and ToBase64 on the way out, and through
 * FromBase64 and Decrypt on the way back, and each direction is also held to fixed answers. Most
 * cipher tests pass the test pair explicitly, so they don't depend on what is loaded. The loaded
 * settings are state shared by the whole process, so tests that call Load use a fixture that loads
 * the build's file again afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/EncryptionScript.h"
#include "core/Game_Settings.h"
#include "engine/log/Log.h"
#include "support/QuietLog.h"

namespace {

// Test pair only; the build's own pair lives in config/settings.json.
const char* const kTestKeyHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
// 32 hex digits give the 16 bytes of one AES block, and the 64 digits of the key give 32 bytes.
const char* const kTestIVHex = "f0e0d0c0b0a090807060504030201000";

// Dereferences the parse result without a check, so pass only well-formed hex, such as the
// constants above.
std::vector<uint8_t> Hex(const char* hex) {
    return *Game_Settings::HexBytes(hex);
}
// A C string converts to a view that ends at its first NUL, so this can't build data with a zero
// byte inside.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Known answers from `openssl enc -aes-256-cbc -K <test key> -iv <test IV> -base64 -A`.
struct KnownAnswer {
    const char* plain;
    const char* base64;
};
// Later tests pick entries 0, 2 and 3 by index, so add new answers at the end.
const KnownAnswer kKnownAnswers[] = {
    {"abc", "8lB/fNOY4H49K1poxyvJSw=="},
    {"0123456789abcdef", "foeSn64HASyBDYwdxVWchOGz7ncn2QseBFgvrDDqvJU="},  // 16 bytes: a whole padding block
    {"[[\"1\",\"Pistol\"]]", "l5ADCevcyuOfIfj/30mbpo5dAvoYzrrnL+nwUncTH6E="},
    {"Zombie \xec\xa2\x80\xeb\xb9\x84", "MA7BIiwgvpozYz+oDAlmgA=="},  // UTF-8 text
};

// Sixteen zero bytes enciphered without padding: deciphering them finds a final
// byte of 0, which is no valid PKCS#7 padding.
const char* const kBadPadding = "8YAeYuYaC4k30mYiwqUUHw==";

// Writes a settings file for one test and puts the build's settings back after it.
class WithSettings : public ::testing::Test {
  protected:
    test_support::QuietLog quiet_;
    // Runs after a failed assertion too, so a test's pair can't leak into the next test of the
    // same process. A test that never called Write has no file to remove.
    void TearDown() override {
        if (!written_.empty()) std::filesystem::remove(written_);
        Game_Settings::Load(Game_Settings::DefaultPath());
    }
    // One file per test and process, so tests may run in parallel.
    std::filesystem::path Write(const std::string& text) {
        // A second Write in the same test gets the same name and replaces the earlier contents,
        // which leaves TearDown a single file to delete.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        written_ = std::filesystem::path(::testing::TempDir()) /
                   ("grimhold_settings_" + name + "_" + std::to_string(getpid()) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller hands the path to Load.
        std::ofstream(written_, std::ios::binary) << text;
        return written_;
    }
    bool LoadTestPair() {
        return Game_Settings::Load(Write(std::string("{\"table_key\": \"") + kTestKeyHex +
                                         "\", \"table_iv\": \"" + kTestIVHex + "\"}"));
    }

    std::filesystem::path written_;
};

}  // namespace

// Comparing each direction with outside answers catches a mistake that Encrypt and Decrypt share,
// which a round trip alone would hide.
TEST(EncryptionScript, MatchesOpensslKnownAnswersBothWays) {
    const auto key = Hex(kTestKeyHex);
    const auto iv = Hex(kTestIVHex);
    for (const KnownAnswer& answer : kKnownAnswers) {
        SCOPED_TRACE(answer.plain);
        EXPECT_EQ(EncryptionScript::ToBase64(EncryptionScript::Encrypt(Bytes(answer.plain), key, iv)),
                  answer.base64);
        EXPECT_EQ(EncryptionScript::get_toString(
                      EncryptionScript::Decrypt(EncryptionScript::FromBase64(answer.base64), key, iv)),
                  answer.plain);
    }
}

TEST(EncryptionScript, CiphertextLengthIsTheNextWholeBlockAndRoundTrips) {
    const auto key = Hex(kTestKeyHex);
    const auto iv = Hex(kTestIVHex);
    std::vector<size_t> lengths;
    for (size_t n = 1; n <= 48; ++n) lengths.push_back(n);
    // These lengths sit just below, on and just above 4096 and 65536, where an implementation
    // working through buffers would be likely to slip.
    for (size_t n : {4095, 4096, 4097, 65535, 65536, 65537, 200000}) lengths.push_back(n);
    for (size_t n : lengths) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> plain(n);
        // 31 is odd, so the bytes run through all 256 values before repeating, and a lost or
        // swapped block shows. For n = 3 they start 3, 34, 65.
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 31 + n);
        const auto cipher = EncryptionScript::Encrypt(plain, key, iv);
        // Padding adds 1 to 16 bytes and is never left out: 15 bytes become 16, while 16 and 17
        // both become 32.
        EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1));
        EXPECT_EQ(EncryptionScript::Decrypt(cipher, key, iv), plain);
    }
    // 16 bytes of text: 32 bytes of ciphertext, 44 characters of Base64.
    EXPECT_EQ(
        EncryptionScript::ToBase64(EncryptionScript::Encrypt(Bytes("0123456789abcdef"), key, iv)).size(),
        44u);
}

TEST(EncryptionScript, Base64IgnoresWhiteSpaceAndLineBreaksAnywhere) {
    const auto key = Hex(kTestKeyHex);
    const auto iv = Hex(kTestIVHex);
    // The last text even splits the two closing '=' signs, so white space has to be dropped before
    // the padding is examined.
    for (const char* text : {"  8lB/fNOY4H49K1poxyvJSw==\n", "8lB/fNOY\r\n4H49K1po\r\nxyvJSw==\r\n",
                             "\t8lB/ fNOY 4H49 K1po xyvJ Sw= =\n\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EncryptionScript::get_toString(
                      EncryptionScript::Decrypt(EncryptionScript::FromBase64(text), key, iv)),
                  "abc");
    }
    // Lengths 0 to 7 cover every remainder by 3, hence zero, one and two '=' signs. Bytes of 0xfb
    // bring in the symbols '+' and '/': three of them encode as "+/v7". Zero bytes must come back
    // as an empty vector, not as a failure.
    for (size_t n = 0; n <= 7; ++n) {
        const std::vector<uint8_t> bytes(n, 0xfb);
        EXPECT_EQ(EncryptionScript::FromBase64(EncryptionScript::ToBase64(bytes)), bytes) << n;
    }
    EXPECT_EQ(EncryptionScript::ToBase64(Bytes("ab")), "YWI=");
}

TEST(EncryptionScript, TextThatIsNotBase64Fails) {
    // The cases cover a length that is no multiple of four, characters outside the alphabet,
    // padding with too little data before it ("Y===" carries only 6 bits), and data after padding.
    // "-YWJ" has a valid length, so only its '-' can get it rejected.
    for (const char* text :
         {"YWJ", "YW*j", "YWJj\x01", "Y===", "====", "YW=j", "YWI=YWI=", "-YWJ", "YWJj-"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(EncryptionScript::FromBase64(text), EncryptionScript::Failure);
    }
}

TEST(EncryptionScript, EmptyInputRaisesTheArgumentFailure) {
    const auto key = Hex(kTestKeyHex);
    const auto iv = Hex(kTestIVHex);
    EXPECT_THROW(EncryptionScript::get_StringDecrypt(""), EncryptionScript::ArgumentFailure);
    // White space alone decodes to no bytes, so it must count as empty input and not as bad
    // Base64.
    EXPECT_THROW(EncryptionScript::get_StringDecrypt(" \r\n"), EncryptionScript::ArgumentFailure);
    EXPECT_THROW(EncryptionScript::Decrypt({}, key, iv), EncryptionScript::ArgumentFailure);
    // The type is spelled out because Encrypt also accepts a string_view, and a bare {} would not
    // say which form is meant.
    EXPECT_THROW(EncryptionScript::Encrypt(std::vector<uint8_t>{}, key, iv),
                 EncryptionScript::ArgumentFailure);
    EXPECT_THROW(EncryptionScript::get_StringEncrypt(""), EncryptionScript::ArgumentFailure);
}

TEST(EncryptionScript, DamagedOrWronglyKeyedCiphertextFails) {
    const auto key = Hex(kTestKeyHex);
    const auto iv = Hex(kTestIVHex);
    // The ArgumentFailure clause has to stand before the Failure one: handlers are tried in order,
    // and the first that matches wins.
    try {
        EncryptionScript::Decrypt(EncryptionScript::FromBase64(kBadPadding), key, iv);
        FAIL() << "bad padding was accepted";
    } catch (const EncryptionScript::ArgumentFailure&) {
        FAIL() << "bad padding is not an argument failure";
    } catch (const EncryptionScript::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("padding"), std::string::npos) << failure.what();
    }
    // Not a whole number of blocks.
    EXPECT_THROW(EncryptionScript::Decrypt(Bytes("abc"), key, iv), EncryptionScript::Failure);
    // Another key: the final block's padding comes out wrong.
    auto otherKey = key;
    // Flipping one bit, 0x00 to 0x80, scrambles the whole deciphered block. Roughly one wrong key
    // in 256 would still give well-formed padding by chance, so if the key, IV or first answer
    // changes, check that this combination still fails.
    otherKey[0] ^= 0x80;
    EXPECT_THROW(
        EncryptionScript::Decrypt(EncryptionScript::FromBase64(kKnownAnswers[0].base64), otherKey, iv),
        EncryptionScript::Failure);
}

TEST(EncryptionScript, KeyAndIVMustHaveTheirAESSizes) {
    const std::vector<uint8_t> plain = Bytes("abc");
    const auto key = Hex(kTestKeyHex);
    const auto iv = Hex(kTestIVHex);
    const std::vector<uint8_t> shortKey(key.begin(), key.end() - 1);
    const std::vector<uint8_t> longIV(20, 1);
    // 16 bytes would be a proper AES-128 key, so its refusal shows that key length doesn't select
    // a different cipher.
    const std::vector<uint8_t> aes128Key(16, 1);
    EXPECT_THROW(EncryptionScript::Encrypt(plain, shortKey, iv), EncryptionScript::Failure);
    EXPECT_THROW(EncryptionScript::Encrypt(plain, aes128Key, iv), EncryptionScript::Failure);
    EXPECT_THROW(EncryptionScript::Encrypt(plain, key, longIV), EncryptionScript::Failure);
}

TEST(EncryptionScript, CallsMayOverlap) {
    const auto key = Hex(kTestKeyHex);
    const auto iv = Hex(kTestIVHex);
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so no lock is needed. The counts are compared on
    // the main thread once all have joined.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                // The length stays within 1 to 500; for t = 3 and i = 299 it is 1 + 2096 % 500 =
                // 97. It must not reach 0, since Encrypt throws on empty input and an exception
                // leaving a thread ends the process.
                const std::vector<uint8_t> plain(static_cast<size_t>(1 + (i * 7 + t) % 500),
                                                 static_cast<uint8_t>(t));
                if (EncryptionScript::Decrypt(EncryptionScript::Encrypt(plain, key, iv), key, iv) != plain)
                    ++mismatches[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(WithSettings, AbsentKeyOrIVMeansTheSettingsPair) {
    ASSERT_TRUE(LoadTestPair());
    const auto key = Hex(kTestKeyHex);
    const auto iv = Hex(kTestIVHex);
    EXPECT_EQ(EncryptionScript::DefaultKey(), key);
    EXPECT_EQ(EncryptionScript::DefaultIV(), iv);

    const auto cipher = EncryptionScript::FromBase64(kKnownAnswers[2].base64);
    const auto expected = EncryptionScript::Decrypt(cipher, key, iv);
    EXPECT_EQ(EncryptionScript::Decrypt(cipher), expected);
    // An empty vector counts as absent, for key and IV separately. The loaded pair equals the
    // explicit one, so every mixture must give the same bytes.
    EXPECT_EQ(EncryptionScript::Decrypt(cipher, {}, iv), expected);
    EXPECT_EQ(EncryptionScript::Decrypt(cipher, key, {}), expected);
    EXPECT_EQ(EncryptionScript::get_StringDecrypt(kKnownAnswers[2].base64), kKnownAnswers[2].plain);
    EXPECT_EQ(EncryptionScript::get_StringEncrypt(kKnownAnswers[3].plain), kKnownAnswers[3].base64);
    EXPECT_EQ(EncryptionScript::Encrypt(std::string_view("abc")),
              EncryptionScript::FromBase64(kKnownAnswers[0].base64));
}

TEST_F(WithSettings, MissingSettingsMakeTheDefaultCipherFailClearly) {
    engine::LogCapture log;
    // A failed load must also leave no earlier pair in force, or the calls below would succeed.
    EXPECT_FALSE(Game_Settings::Load(std::filesystem::path(::testing::TempDir()) / "no_such_settings.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no_such_settings.json"));
    try {
        // Both values are absent here, and the key is the one reported.
        EncryptionScript::get_StringDecrypt(kKnownAnswers[0].base64);
        FAIL() << "deciphered without a key";
    } catch (const EncryptionScript::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("no key"), std::string::npos) << failure.what();
    }
    // A given key still works, only the missing IV is reported.
    try {
        EncryptionScript::Decrypt(EncryptionScript::FromBase64(kKnownAnswers[0].base64), Hex(kTestKeyHex));
        FAIL() << "deciphered without an IV";
    } catch (const EncryptionScript::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("no IV"), std::string::npos) << failure.what();
    }
}

TEST_F(WithSettings, TheBuildsOwnSettingsHoldAWholeKeyAndIV) {
    EXPECT_TRUE(Game_Settings::Load(Game_Settings::DefaultPath()));
    EXPECT_EQ(Game_Settings::TableKey().size(), 32u);
    EXPECT_EQ(Game_Settings::TableIV().size(), 16u);
    // Guards against the published test key ending up in the build's own settings.
    EXPECT_NE(Game_Settings::TableKey(), Hex(kTestKeyHex));
}

TEST_F(WithSettings, BadSettingsAreLoggedByNameAndReadEmpty) {
    const std::string key = std::string("\"") + kTestKeyHex + "\"";
    const std::string iv = std::string("\"") + kTestIVHex + "\"";
    struct Case {
        std::string text;
        const char* logged;
        bool keyKept;
        bool ivKept;
    };
    // Besides missing entries, the cases hold a 2-byte key, a 33-byte key, a number in place of a
    // string, and an IV of the right length whose first two characters aren't hex. Load reports
    // failure each time, yet the valid half of the pair is kept.
    const Case cases[] = {
        {"not json", "not a JSON object", false, false},
        {"[1, 2]", "not a JSON object", false, false},
        {"{\"table_iv\": " + iv + "}", "\"table_key\" in", false, true},
        {"{\"table_key\": " + key + "}", "\"table_iv\" in", true, false},
        {"{\"table_key\": \"0011\", \"table_iv\": " + iv + "}", "\"table_key\" in", false, true},
        {"{\"table_key\": \"" + std::string(kTestKeyHex) + "00\", \"table_iv\": " + iv + "}",
         "\"table_key\" in", false, true},
        {"{\"table_key\": 12, \"table_iv\": " + iv + "}", "\"table_key\" in", false, true},
        {"{\"table_key\": " + key + ", \"table_iv\": \"zz0102030405060708090a0b0c0d0e0f\"}",
         "\"table_iv\" in", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh capture for each case keeps an earlier case's message from satisfying this one's
        // check.
        engine::LogCapture log;
        EXPECT_FALSE(Game_Settings::Load(Write(c.text)));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_FALSE(log.Contains(kTestKeyHex));  // a setting's value is never logged
        // Consecutive cases keep different halves, so these checks also show that Load replaces
        // the previous values and doesn't merge with them.
        EXPECT_EQ(Game_Settings::TableKey().empty(), !c.keyKept);
        EXPECT_EQ(Game_Settings::TableIV().empty(), !c.ivKept);
    }
}

// Review links and attribution keys come from the same file; a bad one is
// logged by name (never its value) and reads empty without failing the load.
TEST_F(WithSettings, LinksAndAttributionKeysComeFromTheLoadedFile) {
    // The pair is valid in every case, so Load's result depends only on how it treats the other
    // entries.
    const std::string pair =
        std::string("\"table_key\": \"") + kTestKeyHex + "\", \"table_iv\": \"" + kTestIVHex + "\"";
    struct Case {
        std::string others;
        std::string google, ios, devKey, appId;
        const char* logged;  // nullptr: nothing
    };
    // The app id may be a string or a number, and 6471203958 doesn't fit in 32 bits, so its digits
    // must survive a wider type. In the last case the first link is missing, the second is empty,
    // the dev key is one character shorter than the accepted one, and the app id contains a
    // letter.
    const Case cases[] = {
        {", \"google_review_url\": \"market://test\", \"ios_review_url\": \"itms-apps://test\", "
         "\"appsflyer_dev_key\": \"TestKey0123456789abcde\", \"appsflyer_app_id\": \"42\"",
         "market://test", "itms-apps://test", "TestKey0123456789abcde", "42", nullptr},
        {", \"google_review_url\": \"g\", \"ios_review_url\": \"i\", \"appsflyer_dev_key\": "
         "\"TestKey0123456789abcde\", "
         "\"appsflyer_app_id\": 6471203958",
         "g", "i", "TestKey0123456789abcde", "6471203958", nullptr},
        {", \"ios_review_url\": \"\", \"appsflyer_dev_key\": \"TestKey0123456789abcd\", "
         "\"appsflyer_app_id\": \"4x2\"",
         "", "", "", "", "\"appsflyer_dev_key\" in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.others);
        engine::LogCapture log;
        const std::filesystem::path file = Write("{" + pair + c.others + "}");
        EXPECT_TRUE(Game_Settings::Load(file));
        EXPECT_EQ(Game_Settings::LoadedPath(), file);
        EXPECT_EQ(Game_Settings::Google_Review_URL(), c.google);
        EXPECT_EQ(Game_Settings::IOS_Review_URL(), c.ios);
        EXPECT_EQ(Game_Settings::AppsFlyer_Dev_Key(), c.devKey);
        EXPECT_EQ(Game_Settings::AppsFlyer_App_Id(), c.appId);
        if (c.logged) {
            // All four names must be logged, which shows that loading goes on past the first bad
            // entry.
            for (const char* name : {"google_review_url", "ios_review_url", "appsflyer_app_id", c.logged})
                EXPECT_TRUE(log.Contains(engine::LogLevel::Error, name)) << name;
            EXPECT_FALSE(log.Contains("TestKey0123456789abcd"));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        }
    }
}

TEST(Game_Settings, HexBytesTakesExactlyPairsOfHexDigits) {
    EXPECT_EQ(Game_Settings::HexBytes("00fFa1"), (std::vector<uint8_t>{0x00, 0xff, 0xa1}));
    // Empty text is a successful parse with no bytes, distinct from the failed result of the
    // malformed texts below.
    EXPECT_EQ(Game_Settings::HexBytes(""), std::vector<uint8_t>{});
    // "0x00" and "-1" have an even length, so only a check of each character rejects them; a
    // general number parser might accept the prefix or the sign.
    for (const char* bad : {"0", "0g", "0x00", "00 11", "00:11", "-1"})
        EXPECT_FALSE(Game_Settings::HexBytes(bad)) << bad;
}
