#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The build's settings from config/settings.json (table key and IV for now).
// Loaded on first use from the build's config folder; Load() switches to another
// file (tests, tools). A missing or bad setting logs an error naming it and reads
// as empty, so whatever needs it fails clearly instead of using a made-up value.
class Game_Settings {
  public:
    // The build's own settings file: <config dir>/settings.json.
    static std::filesystem::path DefaultPath();

    // Replaces the current settings with the file's. Returns false (after logging
    // what is wrong) when the file or any setting in it is missing or bad; the
    // settings that were good are kept, the others are empty.
    static bool Load(const std::filesystem::path& path);

    // "table_key": the 32-byte AES-256 key of the game tables (empty when unset or bad).
    static std::vector<uint8_t> TableKey();
    // "table_iv": the 16-byte initialisation vector of the game tables (empty when unset or bad).
    static std::vector<uint8_t> TableIV();

    // A text setting of the platform services ("max_sdk_key", the advert unit
    // ids, the attribution tokens, ...), checked against its shape; empty (with
    // an error naming it, never its value) when missing or of another shape.
    static std::string Text(std::string_view name);

    // Hex text (two digits per byte, either case, nothing else) to bytes; nothing
    // when the text is not exactly that.
    static std::optional<std::vector<uint8_t>> HexBytes(std::string_view hex);
};
