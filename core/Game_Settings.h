#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The build's settings (settings.json): table key and IV, store review links,
// the first attribution SDK's developer key and App Store id. The only reader
// of that file. The game loads the copy that travels with its resources (or the
// file given to it); tools and tests fall back to the source tree's
// config/settings.json on first use. A missing or bad setting logs an error
// naming it (never its value) and reads as empty, so whatever needs it fails
// clearly instead of using a made-up value.
class Game_Settings {
  public:
    // The source tree's settings file: config/settings.json.
    static std::filesystem::path DefaultPath();
    // The file the current settings came from (empty before the first load).
    static std::filesystem::path LoadedPath();

    // Replaces the current settings with the file's. Returns false (after logging
    // what is wrong) when the file cannot be read, is not a JSON object, or its
    // table key or IV is missing or bad; the settings that were good are kept,
    // the others are empty. A missing review link or attribution setting is
    // logged but does not fail the load: the game runs without it.
    static bool Load(const std::filesystem::path& path);

    // "table_key": the 32-byte AES-256 key of the game tables (empty when unset or bad).
    static std::vector<uint8_t> TableKey();
    // "table_iv": the 16-byte initialisation vector of the game tables (empty when unset or bad).
    static std::vector<uint8_t> TableIV();
    // "google_review_url", "ios_review_url": the store review links.
    static std::string Google_Review_URL();
    static std::string IOS_Review_URL();
    // "appsflyer_dev_key" (22 letters and digits) and "appsflyer_app_id" (the App
    // Store id, digits; a JSON number or text).
    static std::string AppsFlyer_Dev_Key();
    static std::string AppsFlyer_App_Id();

    // A text setting of the platform services ("max_sdk_key", the advert unit
    // ids, the attribution tokens, ...), checked against its shape; empty (with
    // an error naming it, never its value) when missing or of another shape.
    static std::string Text(std::string_view name);

    // Hex text (two digits per byte, either case, nothing else) to bytes; nothing
    // when the text is not exactly that.
    static std::optional<std::vector<uint8_t>> HexBytes(std::string_view hex);
};
