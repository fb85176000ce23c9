/*
 * Runs AES-256-CBC in both directions through one routine, RunCipher, and converts between bytes
 * and Base64 text on either side of it. Deciphering a text goes through FromBase64, Decrypt and
 * get_toString; enciphering goes through get_toBytesg, Encrypt and ToBase64. A key or IV left
 * empty is fetched from Game_Settings during the call, so nothing is cached here. Problems the
 * code detects are thrown as Failure or its subclass ArgumentFailure, so one catch of Failure
 * covers them.
 */
#include "core/EncryptionScript.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <openssl/evp.h>

#include "core/Game_Settings.h"

bool EncryptionScript::disposed = false;

namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kIVBytes = 16;
constexpr size_t kBlockBytes = 16;
// Pieces handed to OpenSSL at a time; its lengths are ints.
constexpr size_t kPieceBytes = 1 << 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The deleter travels with the pointer, so the context is freed on every way out of RunCipher,
// including the throws.
CipherContext NewContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw EncryptionScript::Failure("cipher: cannot create a cipher context");
    return ctx;
}

// The given key or IV, or the build's default when none is given.
std::vector<uint8_t> PickBytes(std::span<const uint8_t> given, std::vector<uint8_t> (*fallback)(),
                               size_t size, const char* what) {
    std::vector<uint8_t> bytes =
        given.empty() ? fallback() : std::vector<uint8_t>(given.begin(), given.end());
    // Still empty after the fallback means the settings gave no value, which gets its own message
    // apart from a value of the wrong length.
    if (bytes.empty())
        throw EncryptionScript::Failure(std::string("cipher: no ") + what + " configured (settings)");
    // OpenSSL receives the key and IV as bare pointers and reads the full size the cipher needs,
    // so a shorter vector would be read past its end.
    if (bytes.size() != size)
        throw EncryptionScript::Failure(std::string("cipher: the ") + what + " must be " +
                                        std::to_string(size) + " bytes, not " + std::to_string(bytes.size()));
    return bytes;
}

std::vector<uint8_t> RunCipher(std::span<const uint8_t> input, std::span<const uint8_t> givenKey,
                               std::span<const uint8_t> givenIV, bool encrypt) {
    // Checked before the key is fetched, so empty input gives ArgumentFailure even when no key is
    // configured.
    if (input.empty()) throw EncryptionScript::ArgumentFailure("cipher: the input is empty");
    const std::vector<uint8_t> key = PickBytes(givenKey, &EncryptionScript::DefaultKey, kKeyBytes, "key");
    const std::vector<uint8_t> iv = PickBytes(givenIV, &EncryptionScript::DefaultIV, kIVBytes, "IV");
    // CBC ciphertext is made of whole blocks: 32 bytes pass, 33 do not. Testing it here keeps a
    // truncated text apart from the bad padding reported at the end.
    if (!encrypt && input.size() % kBlockBytes != 0)
        throw EncryptionScript::Failure("cipher: the ciphertext length " + std::to_string(input.size()) +
                                        " is not a multiple of 16");

    CipherContext ctx = NewContext();
    // Padding is on by default in a new context; that default is what makes the final call add or
    // strip PKCS#7 bytes.
    if (EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_cbc(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) !=
        1)
        throw EncryptionScript::Failure("cipher: cannot set up AES-256-CBC");

    // One spare block leaves room for padding: 20 bytes of text become 32 of ciphertext, and 16
    // also become 32, because a full last block is followed by a block of padding.
    std::vector<uint8_t> output(input.size() + kBlockBytes);
    size_t written = 0;
    // The context carries the chaining value from piece to piece, so the result is the same as for
    // one single call.
    for (size_t at = 0; at < input.size(); at += kPieceBytes) {
        const size_t piece = std::min(kPieceBytes, input.size() - at);
        int outLength = 0;
        if (EVP_CipherUpdate(ctx.get(), output.data() + written, &outLength, input.data() + at,
                             static_cast<int>(piece)) != 1)
            throw EncryptionScript::Failure("cipher: AES-256-CBC failed");
        // The output offset is kept apart from the input offset because the two can differ. When
        // deciphering, the last block is held back until more input or the final call comes: a
        // first piece of 65536 bytes writes 65520.
        written += static_cast<size_t>(outLength);
    }
    int finalLength = 0;
    // Enciphering writes the padded last block here; deciphering checks the padding and writes
    // what remains of the last block. For a 20-byte text that is 16 + 16 bytes one way and 16 + 4
    // back.
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &finalLength) != 1)
        throw EncryptionScript::Failure(encrypt ? "cipher: AES-256-CBC failed"
                                                : "cipher: bad padding (wrong key or IV, or damaged text)");
    output.resize(written + static_cast<size_t>(finalLength));
    return output;
}

bool IsBase64WhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::vector<uint8_t> EncryptionScript::DefaultKey() {
    return Game_Settings::TableKey();
}
std::vector<uint8_t> EncryptionScript::DefaultIV() {
    return Game_Settings::TableIV();
}

// A text of nothing but white space decodes to no bytes, which Decrypt then refuses with
// ArgumentFailure.
std::string EncryptionScript::get_StringDecrypt(std::string_view text) {
    return get_toString(Decrypt(FromBase64(text)));
}

std::string EncryptionScript::get_StringEncrypt(std::string_view text) {
    return ToBase64(Encrypt(text));
}

// The vector converts to a span but not to a string_view, so this reaches the overload below and
// does not call itself.
std::vector<uint8_t> EncryptionScript::Encrypt(std::string_view text) {
    return Encrypt(get_toBytesg(text));
}

std::vector<uint8_t> EncryptionScript::Encrypt(std::span<const uint8_t> bytes, std::span<const uint8_t> key,
                                               std::span<const uint8_t> iv) {
    return RunCipher(bytes, key, iv, true);
}

std::vector<uint8_t> EncryptionScript::Decrypt(std::span<const uint8_t> bytes, std::span<const uint8_t> key,
                                               std::span<const uint8_t> iv) {
    return RunCipher(bytes, key, iv, false);
}

std::vector<uint8_t> EncryptionScript::get_toBytesg(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string EncryptionScript::get_toString(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string EncryptionScript::ToBase64(std::span<const uint8_t> bytes) {
    std::string text;
    for (size_t at = 0; at < bytes.size();) {
        // Whole groups of three bytes per piece, so the pieces join without padding in between.
        const size_t piece = std::min<size_t>(3 * (kPieceBytes / 3), bytes.size() - at);
        // Four letters per group of three bytes, rounded up, plus one for the NUL that
        // EVP_EncodeBlock writes: 4 bytes need 8 + 1. The returned length leaves the NUL out, so
        // it is not appended.
        std::string encoded(4 * ((piece + 2) / 3) + 1, '\0');
        const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                           bytes.data() + at, static_cast<int>(piece));
        text.append(encoded.data(), static_cast<size_t>(length));
        at += piece;
    }
    return text;
}

std::vector<uint8_t> EncryptionScript::FromBase64(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsBase64WhiteSpace(c)) compact.push_back(c);

    // OpenSSL's block decoder takes "=" as zero bits and skips stray characters in
    // places, so the text is checked here first: letters, then at most two "=".
    size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    if (compact.size() % 4 != 0) throw Failure("base64: the text length is not a multiple of 4");
    // Only the trailing "=" counted above are exempt, so one further forward fails here: in "A==="
    // two are counted and the one at index 1 is refused.
    for (size_t i = 0; i + padding < compact.size(); ++i)
        if (!IsBase64Letter(compact[i]))
            throw Failure("base64: the text holds a character that is not Base64");
    // The decoder takes its length as an int, so the cast below needs this bound.
    if (compact.size() > INT_MAX) throw Failure("base64: the text is too long");

    std::vector<uint8_t> bytes(compact.size() / 4 * 3);
    if (bytes.empty()) return bytes;
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                       static_cast<int>(compact.size()));
    // The decoder counts padded places as bytes too, so the full size is expected first and the
    // padding cut afterwards: "QQ==" yields 3 bytes, less 2, leaving 1.
    if (length < 0 || static_cast<size_t>(length) != bytes.size())
        throw Failure("base64: the text is not Base64");
    bytes.resize(bytes.size() - padding);
    return bytes;
}

void EncryptionScript::Dispose() {
    if (!disposed) disposed = true;
}
