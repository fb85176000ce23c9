/*
 * Runs the table enciphering tool as a child process and checks its exit code, its two output
 * streams and the files it leaves. A command line goes through Shell, which redirects the streams
 * to files in a folder of the test's own and reads them back into a Result. The expected bytes
 * come from fixed samples, from openssl and from the game's own EncryptionScript, so the tool is
 * not merely compared with itself. The last test runs no tool: it deciphers the tables that the
 * build produced and compares them with their sources. Everything here is compiled only when the
 * build supplies the tool's path.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/EncryptionScript.h"
#include "core/Game_Settings.h"

#ifdef GRIMHOLD_TABLECRYPT

namespace fs = std::filesystem;

namespace {

// The tool wants 64 hex digits for the key, the 32 bytes of AES-256, and 32 digits for the IV, the
// 16 bytes of one block.
const char* const kKey = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const char* const kIV = "f0e0d0c0b0a090807060504030201000";
// Starts with a space so that it can be appended directly to a command word.
const std::string kKeyArgs = std::string(" --key ") + kKey + " --iv " + kIV;

// An exitCode of -1 means that the process did not end by a normal exit, for example through a
// signal, so it matches neither the 0 nor the 1 that the tests expect.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Single quotes keep spaces and shell characters in a path literal. The path itself must not
// contain a single quote.
std::string Quote(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, the
// same as an empty file, so tests that care about the difference ask fs::exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed before the function returns and a child
// process started next sees all the bytes. An existing file is replaced.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class Tablecrypt : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test and process, so tests may run in parallel.
        dir_ = fs::path(::testing::TempDir()) /
               ("grimhold_tablecrypt_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));
        // Process ids are reused, so a run that ended early may have left a folder with this very
        // name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs a shell command line (the tool, or openssl) with the given standard input.
    Result Shell(const std::string& commandLine, const std::string& input = "") {
        // Written even when the input is empty, so the child meets end of file at once instead of
        // waiting on the terminal.
        WriteFile(dir_ / "stdin", input);
        // The redirections apply to the last command of the line, so commandLine should hold a
        // single command and no pipe or list.
        const std::string line = commandLine + " <" + Quote(dir_ / "stdin") + " >" + Quote(dir_ / "stdout") +
                                 " 2>" + Quote(dir_ / "stderr");
        const int status = std::system(line.c_str());
        Result result;
        // std::system returns a wait status, not the exit code; the code has to be extracted, and
        // it is only defined after a normal exit.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadFile(dir_ / "stdout");
        result.err = ReadFile(dir_ / "stderr");
        return result;
    }
    Result Tool(const std::string& args, const std::string& input = "") {
        return Shell(Quote(GRIMHOLD_TABLECRYPT) + " " + args, input);
    }
    static bool HaveOpenssl() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }
    // Passing the key and IV in hex with -K and -iv turns off password derivation and the salt
    // header, which leaves bare CBC output that can be compared byte for byte.
    Result Openssl(const std::string& args, const std::string& input) {
        return Shell(std::string("openssl enc -aes-256-cbc -K ") + kKey + " -iv " + kIV + " " + args, input);
    }

    fs::path dir_;
};

}  // namespace

TEST_F(Tablecrypt, EnciphersAndDeciphersThroughStandardStreams) {
    Result encrypted = Tool("encrypt" + kKeyArgs, "abc");
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
    // Three bytes are padded to one block of 16, which Base64 turns into 24 characters.
    EXPECT_EQ(encrypted.out, "8lB/fNOY4H49K1poxyvJSw==");  // no line break, like openssl -A

    // The added line break shows that deciphering tolerates one at the end of its input.
    Result decrypted = Tool("decrypt" + kKeyArgs, encrypted.out + "\n");
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.err;
    EXPECT_EQ(decrypted.out, "abc");
}

TEST_F(Tablecrypt, FilesInAndOut) {
    const fs::path sample = fs::path(GRIMHOLD_TEST_FIXTURES) / "tablecrypt" / "Sample.json";
    const fs::path cipher = dir_ / "encry_Sample";
    const fs::path plain = dir_ / "Sample.json";
    Result encrypted = Tool("encrypt" + kKeyArgs + " --in " + Quote(sample) + " --out " + Quote(cipher));
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
    EXPECT_EQ(encrypted.out, "");
    Result decrypted = Tool("decrypt" + kKeyArgs + " --in " + Quote(cipher) + " --out " + Quote(plain));
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.err;
    EXPECT_EQ(ReadFile(plain), ReadFile(sample));
    // No partial output may remain beside the finished file.
    EXPECT_FALSE(fs::exists(dir_ / "Sample.json.part"));
}

TEST_F(Tablecrypt, MatchesOpensslBothWays) {
    if (!HaveOpenssl()) GTEST_SKIP() << "openssl is not on PATH";
    // The lengths matter: 16 bytes are exactly one block, so padding adds a whole second one,
    // while a single byte is padded with 15. The table built below is about 59 KB and spans
    // thousands of blocks.
    std::vector<std::string> inputs = {
        ReadFile(fs::path(GRIMHOLD_TEST_FIXTURES) / "tablecrypt" / "Sample.json"), "0123456789abcdef", "x"};
    std::string big = "[";
    for (int row = 0; row < 3000; ++row) big += "[\"" + std::to_string(row) + "\",\"row text\"],";
    // The empty row takes up the comma left by the last numbered row, which keeps the text valid
    // JSON.
    big += "[]]";
    inputs.push_back(big);

    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        Result ours = Tool("encrypt" + kKeyArgs, input);
        Result theirs = Openssl("-base64 -A", input);
        ASSERT_EQ(ours.exitCode, 0) << ours.err;
        ASSERT_EQ(theirs.exitCode, 0) << theirs.err;
        // With the key, IV and padding scheme fixed, CBC gives one possible result, so equality
        // can be demanded and not just a round trip.
        EXPECT_EQ(ours.out, theirs.out);

        Result theyRead = Openssl("-d -base64 -A", ours.out);
        EXPECT_EQ(theyRead.exitCode, 0) << theyRead.err;
        EXPECT_EQ(theyRead.out, input);

        // openssl without -A wraps its Base64 at 64 columns; the line breaks are ignored.
        Result wrapped = Openssl("-base64", input);
        Result weRead = Tool("decrypt" + kKeyArgs, wrapped.out);
        EXPECT_EQ(weRead.exitCode, 0) << weRead.err;
        EXPECT_EQ(weRead.out, input);
    }
}

TEST_F(Tablecrypt, KeyAndIVDefaultToTheBuildSettings) {
    Result encrypted = Tool("encrypt", "[[\"1\"]]");
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
    // The settings must be loaded in this process before TableKey and TableIV are read; the tool
    // is a separate process and finds its defaults itself.
    ASSERT_TRUE(Game_Settings::Load(Game_Settings::DefaultPath()));
    // Deciphering here with the settings' pair shows which key the tool used; a round trip through
    // the tool alone would also succeed with some other default.
    const auto plain = EncryptionScript::Decrypt(EncryptionScript::FromBase64(encrypted.out),
                                                 Game_Settings::TableKey(), Game_Settings::TableIV());
    EXPECT_EQ(EncryptionScript::get_toString(plain), "[[\"1\"]]");

    Result decrypted = Tool("decrypt", encrypted.out);
    EXPECT_EQ(decrypted.exitCode, 0) << decrypted.err;
    EXPECT_EQ(decrypted.out, "[[\"1\"]]");
}

TEST_F(Tablecrypt, BadUseFailsWithAMessageAndWritesNothing) {
    const std::string out = " --out " + Quote(dir_ / "result");
    struct Case {
        std::string args;
        std::string input;
        const char* message;
    };
    // Each row is meant to fail at one particular check. The key of 64 letters g has the right
    // length but the wrong characters, and a trailing --key has nothing after it to take as its
    // value. Four Base64 characters give three bytes, which is no whole block, while the
    // 24-character text gives 16 bytes and so gets as far as the padding.
    const Case cases[] = {
        {"", "", "missing the command"},
        {"scramble" + out, "abc", "unknown command"},
        {"encrypt --verbose" + kKeyArgs + out, "abc", "unknown option \"--verbose\""},
        {std::string("encrypt --key 0011 --iv ") + kIV + out, "abc", "--key must be 64 hex digits"},
        {std::string("encrypt --key ") + std::string(64, 'g') + " --iv " + kIV + out, "abc",
         "--key must be 64"},
        {std::string("encrypt --key ") + kKey + " --iv 00" + out, "abc", "--iv must be 32 hex digits"},
        {"encrypt" + out + " --key", "abc", "--key needs a value"},
        {"encrypt" + kKeyArgs + out, "", "the input is empty"},
        {"decrypt" + kKeyArgs + out, "not base64!", "base64"},
        {"decrypt" + kKeyArgs + out, "8YAeYuYaC4k30mYiwqUUHw==", "bad padding"},
        {"decrypt" + kKeyArgs + out, "YWJj", "not a multiple of 16"},
        {"encrypt" + kKeyArgs + " --in " + Quote(dir_ / "missing.json") + out, "", "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result result = Tool(c.args, c.input);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
        // Asks for existence, since reading the file would give an empty string both for a missing
        // and for an empty result.
        EXPECT_FALSE(fs::exists(dir_ / "result"));
    }
}

TEST_F(Tablecrypt, AFailedRunLeavesAnEarlierOutputAlone) {
    // Bad padding shows only after deciphering, so this catches an output file that is opened or
    // emptied before the result is known.
    WriteFile(dir_ / "result", "earlier");
    Result result =
        Tool("decrypt" + kKeyArgs + " --out " + Quote(dir_ / "result"), "8YAeYuYaC4k30mYiwqUUHw==");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(ReadFile(dir_ / "result"), "earlier");
}

TEST_F(Tablecrypt, AWrongKeyThatPassesThePaddingIsStillToldByTheText) {
    const std::string table = R"([[1, "Pistol", 12.5], [2, "Rifle", 30]])";
    const std::vector<uint8_t> key = *Game_Settings::HexBytes(kKey);
    const std::vector<uint8_t> iv = *Game_Settings::HexBytes(kIV);
    const std::vector<uint8_t> cipher =
        EncryptionScript::Encrypt(EncryptionScript::get_toBytesg(table), key, iv);
    // About one wrong key in 256 leaves valid padding; find one.
    std::vector<uint8_t> wrong = key;
    bool found = false;
    // The counter fills the first two key bytes: attempt 300 is 0x012c and gives 2c, 01. Attempt
    // 256 gives 00, 01, which is the real key and has to be skipped. The inputs are fixed, so each
    // run finds the same key.
    for (int attempt = 1; attempt < 20000 && !found; ++attempt) {
        wrong[0] = static_cast<uint8_t>(attempt);
        wrong[1] = static_cast<uint8_t>(attempt >> 8);
        if (wrong == key) continue;
        try {
            // Bad padding throws Failure, so a plain return means that this key got through. The
            // loop then ends before wrong is changed again.
            EncryptionScript::Decrypt(cipher, wrong, iv);
            found = true;
        } catch (const EncryptionScript::Failure&) {}
    }
    ASSERT_TRUE(found);
    std::string wrongHex;
    for (uint8_t b : wrong) {
        static const char* digits = "0123456789abcdef";
        // High half first, then low: 0x2c becomes "2c".
        wrongHex += digits[b >> 4];
        wrongHex += digits[b & 15];
    }
    const std::string base64 = EncryptionScript::ToBase64(cipher);
    const std::string wrongArgs = " --key " + wrongHex + " --iv " + kIV;
    const std::string out = " --out " + Quote(dir_ / "result");

    Result refused = Tool("decrypt" + wrongArgs + out, base64);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("not UTF-8 text"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(dir_ / "result"));

    // The same input and key succeed once --binary lifts the text check, and what is written is
    // not the table.
    Result binary = Tool("decrypt --binary" + wrongArgs + out, base64);
    EXPECT_EQ(binary.exitCode, 0) << binary.err;
    EXPECT_NE(ReadFile(dir_ / "result"), table);

    Result right = Tool("decrypt" + kKeyArgs, base64);
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_EQ(right.out, table);
    // Text that is UTF-8 beyond ASCII passes; bytes that are not text need --binary.
    const std::string korean = "[[\"리더보드\"]]";
    EXPECT_EQ(Tool("decrypt" + kKeyArgs, Tool("encrypt" + kKeyArgs, korean).out).out, korean);
    const std::string notText = "\xC0\xAF\xED\xA0\x80";  // an overlong '/', a surrogate
    // Enciphering accepts any bytes; the text check belongs to deciphering.
    const std::string sealed = Tool("encrypt" + kKeyArgs, notText).out;
    EXPECT_EQ(Tool("decrypt" + kKeyArgs, sealed).exitCode, 1);
    EXPECT_EQ(Tool("decrypt --binary" + kKeyArgs, sealed).out, notText);
    // In CBC a wrong IV garbles only the first block and leaves the padding of a longer text
    // intact, so the padding check cannot notice it.
    EXPECT_NE(Tool("--help").out.find("wrong IV"), std::string::npos);
}

// The build step: every authored table has its enciphered resource, readable with the build's pair.
TEST(TablecryptBuildStep, EveryTableSourceIsEnciphered) {
    // The tables are found from the fixtures folder: up two levels, then down into assets/tables.
    const fs::path sources =
        fs::path(GRIMHOLD_TEST_FIXTURES).parent_path().parent_path() / "assets" / "tables";
    const fs::path generated = fs::path(GRIMHOLD_GENERATED_DIR) / "Resources" / "110_DataFile";
    ASSERT_TRUE(Game_Settings::Load(Game_Settings::DefaultPath()));
    int checked = 0;
    // Iterating over a folder that does not exist would throw, so its absence is treated like a
    // folder without tables.
    if (fs::is_directory(sources)) {
        for (const auto& entry : fs::directory_iterator(sources)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().filename().string());
            // The name is derived from the source: Sample.json would be looked up as encry_Sample.
            const fs::path cipher = generated / ("encry_" + entry.path().stem().string());
            ASSERT_TRUE(fs::exists(cipher)) << "build the tables target";
            EXPECT_EQ(EncryptionScript::get_StringDecrypt(ReadFile(cipher)), ReadFile(entry.path()));
            ++checked;
        }
    }
    // A run that compared nothing is shown as skipped, not as passed.
    if (checked == 0) GTEST_SKIP() << "no table sources in " << sources;
}

#endif  // GRIMHOLD_TABLECRYPT
