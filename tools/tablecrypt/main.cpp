// tablecrypt: enciphers a game table's JSON into the Base64 text the game reads,
// and back. The output matches `openssl enc -aes-256-cbc -K KEY -iv IV -base64 -A`
// (and its -d form), so tables can be checked with stock tools.
//
//   tablecrypt encrypt|decrypt [--key HEX] [--iv HEX] [--in FILE] [--out FILE] [--binary]
//
// Input from stdin and output to stdout unless files are given; the key and IV
// default to the build's settings (config/settings.json). Any failure prints a
// message on stderr, writes nothing and exits with 1.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EncryptionScript.h"
#include "core/Game_Settings.h"

namespace {

constexpr const char* kUsage =
    "usage: tablecrypt encrypt|decrypt [--key HEX] [--iv HEX] [--in FILE] [--out FILE] [--binary]\n"
    "  --key HEX   AES-256 key, 64 hex digits (default: \"table_key\" of config/settings.json)\n"
    "  --iv HEX    initialisation vector, 32 hex digits (default: \"table_iv\")\n"
    "  --in FILE   input (default: standard input)\n"
    "  --out FILE  output (default: standard output)\n"
    "  --binary    decrypt: write what comes out even if it is not UTF-8 text\n"
    "A wrong key is told in two ways when decrypting: the padding (a wrong key leaves\n"
    "bad padding about 255 times in 256) and, since tables are JSON text, a check that\n"
    "the result is UTF-8 (which a wrong key's output almost never is); either exits 1.\n"
    "Neither can tell a wrong IV with the right key: that garbles only the first 16\n"
    "bytes, which may still be text. With --binary only the padding is checked.\n";

// A failure the user can act on; main prints it and exits with 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    bool encrypt = true;
    bool binary = false;       // decrypt: skip the text check
    std::vector<uint8_t> key;  // empty: the settings' key
    std::vector<uint8_t> iv;   // empty: the settings' IV
    std::optional<std::filesystem::path> in;
    std::optional<std::filesystem::path> out;
};

std::vector<uint8_t> HexOption(const std::string& name, const std::string& text, size_t bytes) {
    auto value = Game_Settings::HexBytes(text);
    if (!value || value->size() != bytes)
        throw UsageError(name + " must be " + std::to_string(bytes * 2) + " hex digits (" +
                         std::to_string(bytes) + " bytes)");
    return *value;
}

Options ParseOptions(int argc, char** argv) {
    if (argc < 2) throw UsageError("missing the command (encrypt or decrypt)");
    Options options;
    const std::string command = argv[1];
    if (command == "encrypt")
        options.encrypt = true;
    else if (command == "decrypt")
        options.encrypt = false;
    else
        throw UsageError("unknown command \"" + command + "\" (encrypt or decrypt)");

    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--binary") {
            options.binary = true;
            continue;
        }
        if (name != "--key" && name != "--iv" && name != "--in" && name != "--out")
            throw UsageError("unknown option \"" + name + "\"");
        if (i + 1 >= argc) throw UsageError(name + " needs a value");
        const std::string value = argv[++i];
        if (name == "--key")
            options.key = HexOption(name, value, 32);
        else if (name == "--iv")
            options.iv = HexOption(name, value, 16);
        else if (name == "--in")
            options.in = value;
        else
            options.out = value;
    }
    return options;
}

std::string ReadAll(const std::optional<std::filesystem::path>& path) {
    std::ostringstream text;
    if (!path) {
        text << std::cin.rdbuf();
        if (std::cin.bad()) throw UsageError("cannot read standard input");
        return text.str();
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw UsageError("cannot read " + path->string());
    text << in.rdbuf();
    if (in.bad()) throw UsageError("cannot read " + path->string());
    return text.str();
}

// Written beside the target and renamed over it, so a failed run never leaves a
// partial table that the build would take as up to date.
void WriteAll(const std::optional<std::filesystem::path>& path, const std::string& bytes) {
    if (!path) {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        if (!std::cout) throw UsageError("cannot write standard output");
        return;
    }
    std::filesystem::path part = *path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            throw UsageError("cannot write " + path->string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, *path, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        throw UsageError("cannot write " + path->string());
    }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::vector<uint8_t>& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = bytes[i];
        int more = 0;
        uint32_t code = 0, lowest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            more = 1, code = lead & 0x1F, lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, code = lead & 0x0F, lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, code = lead & 0x07, lowest = 0x10000;
        } else {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            if (i + k >= bytes.size() || (bytes[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

std::string Run(const Options& options, const std::string& input) {
    const std::vector<uint8_t> inputBytes = EncryptionScript::get_toBytesg(input);
    if (options.encrypt)
        return EncryptionScript::ToBase64(EncryptionScript::Encrypt(inputBytes, options.key, options.iv));
    const std::vector<uint8_t> plain =
        EncryptionScript::Decrypt(EncryptionScript::FromBase64(input), options.key, options.iv);
    if (!options.binary && !IsUtf8(plain))
        throw std::runtime_error(
            "what came out is not UTF-8 text: most likely the wrong key "
            "(--binary writes it anyway)");
    return EncryptionScript::get_toString(plain);
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    try {
        if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        const Options options = ParseOptions(argc, argv);
        WriteAll(options.out, Run(options, ReadAll(options.in)));
        return 0;
    } catch (const UsageError& error) {
        std::cerr << "tablecrypt: " << error.what() << "\n" << kUsage;
    } catch (const EncryptionScript::Failure& error) {
        std::cerr << "tablecrypt: " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "tablecrypt: " << error.what() << "\n";
    }
    return 1;
}
