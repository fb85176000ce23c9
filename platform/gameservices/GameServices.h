#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/PlatformSettings.h"
#include "platform/core/Recorder.h"

namespace platform {

// How a saved-game request ended.
enum class SavedGameStatus {
    Success,
    NotSignedIn,  // no signed-in player
    Offline,      // the service's back end is out of reach
    BadInput,     // an unsafe name, or a game that is not open
    Failed,       // the request failed on the service's side (scripted, or the cloud folder)
};

// One saved game as opened: what the cloud holds for the name after conflicts
// were resolved. A game never committed opens with no version and empty data.
struct SavedGameMetadata {
    std::string name;
    int64_t playedTimeTicks = 0;  // 100-ns ticks
    std::string description;
    std::string version;   // the stored version it was opened from; empty for a new game
    uint64_t session = 0;  // which open this is; commit closes it
};

// The metadata a commit sets.
struct SavedGameUpdate {
    int64_t playedTimeTicks = 0;
    std::string description;
};

// How the stand-in answers, per request kind. The sign-in answer and the common
// delay and offline switch are the service's entries in the platform settings
// ("game_services": {"answer", "delay", "offline"}); the same section may script
// the saved-game steps: "open", "read", "commit" (each "succeed|fail|slow|never")
// and "corrupt": true (reads answer damaged bytes: the second half is lost).
struct GameServicesScript {
    Answer signIn = Answer::Succeed;
    Answer open = Answer::Succeed;
    Answer read = Answer::Succeed;
    Answer commit = Answer::Succeed;
    double delay = 0.0;
    bool offline = false;
    bool corruptReads = false;
};

// Stand-in for the game-services platform: sign-in, achievements, leaderboards
// and saved games. Every answer comes through the main-thread answer queue after
// the scripted delay; "never" leaves a request unanswered. Main thread only.
//
// Saved games live in a folder acting as the cloud (default <dataDir>/cloud;
// none without a data directory, and then every open fails): one sub-folder per
// game name, one pair of files per stored version, "<version>.data" (the bytes)
// and "<version>.meta.json" (played time, description; written last, so a
// version counts once it is complete). Several runs may share the folder. A
// commit replaces the version the game was opened from; a version committed by
// someone else meanwhile stays beside it, and the next open resolves the
// conflict by keeping the version with the longest played time (the later one on
// a tie) and deleting the others. A commit also removes what interrupted commits
// left behind (see RemoveLeftovers). A saved game holds at most kMaxSavedGameBytes;
// sizes are checked before reading. Names are plain names: a name with a path
// separator, "..", a NUL or nothing at all is refused.
//
// Achievement progress and leaderboard scores keep the last value reported, in
// <dataDir>/platform/achievements.json and leaderboards.json. Every call is
// recorded (<dataDir>/platform/game_services.jsonl).
class GameServices {
  public:
    static constexpr const char* kService = "game_services";
    // The most a saved game may hold; a larger stored one is refused before it is read.
    static constexpr uintmax_t kMaxSavedGameBytes = 3 * 1024 * 1024;

    using Done = std::function<void(bool)>;
    using Opened = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using Read = std::function<void(SavedGameStatus, const std::vector<uint8_t>&)>;

    // The current runtime's service; reads its script from the platform settings.
    static GameServices& Current();
    GameServices();

    const GameServicesScript& script() const { return script_; }
    void SetScript(const GameServicesScript& script) { script_ = script; }
    // Reads the service's section of the settings again.
    void LoadScript(const PlatformSettings& settings);

    const std::filesystem::path& cloudDir() const { return cloudDir_; }
    void SetCloudDir(std::filesystem::path dir) { cloudDir_ = std::move(dir); }

    // ---- Sign-in -------------------------------------------------------------------

    // Client set-up before the first sign-in; recorded only.
    void Configure(bool savedGames);
    void Activate(bool debugLog);
    void SetGravityForPopups(std::string_view gravity);

    bool IsAuthenticated() const { return authenticated_; }
    // The signed-in player's id; empty while signed out.
    std::string UserId() const;
    void Authenticate(Done done);
    void SignOut();

    // ---- Achievements and leaderboards ----------------------------------------------

    // Sets the achievement's progress in percent (any value; the last one stays).
    void ReportProgress(const std::string& achievementId, double percent, Done done);
    void ReportScore(const std::string& leaderboardId, int64_t score, Done done);
    void ShowAchievementsUI();
    void ShowLeaderboardUI();

    std::optional<double> Achievement(const std::string& id) const;
    std::optional<int64_t> Score(const std::string& id) const;
    int achievementScreens() const { return achievementScreens_; }
    int leaderboardScreens() const { return leaderboardScreens_; }

    // ---- Saved games ----------------------------------------------------------------

    void OpenWithAutomaticConflictResolution(const std::string& name, Opened done);
    void ReadBinaryData(const SavedGameMetadata& game, Read done);
    // Writes the bytes as a new version and closes the game; answers the new metadata.
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<uint8_t> data,
                      Opened done);
    // Deletes every stored version of the game; answers nothing.
    void Delete(const SavedGameMetadata& game);

    static const char* StatusName(SavedGameStatus status);
    // True for a name that can only mean one file inside the cloud folder.
    static bool IsPlainName(std::string_view name);

    std::vector<nlohmann::ordered_json> Records() const { return recorder_.Entries(); }

  private:
    struct Version {
        std::string id;
        int64_t playedTimeTicks = 0;
        std::string description;
    };

    // Runs fn through the answer queue after the step's delay; never for Never.
    void Post(Answer step, std::function<void()> fn);
    // Why a saved-game request cannot go ahead, if it cannot.
    std::optional<SavedGameStatus> Refusal(std::string_view name, Answer step) const;
    std::filesystem::path GameDir(const std::string& name) const;
    std::vector<Version> Versions(const std::string& name) const;
    std::string NewVersionId();
    // Removes what interrupted commits left in a game's folder: data files without
    // metadata and temporary files, of this run or of runs that have ended.
    void RemoveLeftovers(const std::filesystem::path& dir, const std::string& keep);
    void SaveReports(const char* file, const nlohmann::ordered_json& values) const;
    nlohmann::ordered_json LoadReports(const char* file) const;

    GameServicesScript script_;
    std::filesystem::path cloudDir_;
    std::filesystem::path reportDir_;
    Recorder recorder_;
    bool authenticated_ = false;
    nlohmann::ordered_json achievements_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json leaderboards_ = nlohmann::ordered_json::object();
    int achievementScreens_ = 0;
    int leaderboardScreens_ = 0;
    std::set<uint64_t> openSessions_;
    uint64_t nextSession_ = 1;
    uint64_t versionCounter_ = 0;
};

}  // namespace platform
