#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The game tables' string cipher: AES-256-CBC with PKCS#7 padding over UTF-8
// text, the ciphertext carried as standard Base64. The table loader deciphers each
// table file with the build's key and IV; the enciphering side serves tablecrypt.
//
// Every call uses its own cipher context, so calls may overlap.
class EncryptionScript {
  public:
    // Any failure of the cipher or of the Base64 text.
    class Failure : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    // Absent or empty input (the empty text decodes to no bytes at all).
    class ArgumentFailure : public Failure {
      public:
        using Failure::Failure;
    };

    // The build's key and IV, from the settings ("table_key", "table_iv"); empty
    // when the settings lack them, and the cipher then fails.
    static std::vector<uint8_t> DefaultKey();
    static std::vector<uint8_t> DefaultIV();

    // Base64 text -> deciphered with the defaults -> UTF-8 text.
    static std::string get_StringDecrypt(std::string_view text);
    // UTF-8 text -> enciphered with the defaults -> Base64 text.
    static std::string get_StringEncrypt(std::string_view text);
    // The UTF-8 bytes of the text enciphered with the defaults.
    static std::vector<uint8_t> Encrypt(std::string_view text);

    // The cipher itself. An empty key or IV stands for DefaultKey or DefaultIV;
    // any other key must be 32 bytes and any IV 16 bytes.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> bytes, std::span<const uint8_t> key = {},
                                        std::span<const uint8_t> iv = {});
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> bytes, std::span<const uint8_t> key = {},
                                        std::span<const uint8_t> iv = {});

    // UTF-8 encoding and decoding. Text is held as UTF-8 bytes throughout, so both
    // are byte copies.
    static std::vector<uint8_t> get_toBytesg(std::string_view text);
    static std::string get_toString(std::span<const uint8_t> bytes);

    // Standard Base64 ("=" padding, no line breaks). Decoding ignores white space
    // and line breaks anywhere in the text and fails on anything else that is not
    // Base64.
    static std::string ToBase64(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> FromBase64(std::string_view text);

    // Marks the cipher as done with. Each call frees its own context, so nothing is left to release.
    static void Dispose();

  private:
    static bool disposed;
};
