/*
 * Plays a game-services back end on local files: sign-in, achievement and score reports, and saved
 * games kept as versions under cloudDir_/<name>. A request with a callback is recorded and judged
 * at once, while its work and answer go through Post to AnswerQueue. Saved games follow open,
 * read, commit: open picks one version and issues a session, read needs that session, and commit
 * uses it up and writes a new version. A version is a data file plus a metadata file and counts
 * only when both exist. Delete works at once and has no callback.
 */
#include "platform/gameservices/GameServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "platform/core/AnswerQueue.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Versions finds a save by the metadata suffix and RemoveLeftovers goes by the data suffix. Saves
// already on disk carry both, so changing either one hides them.
constexpr const char* kDataSuffix = ".data";
constexpr const char* kMetaSuffix = ".meta.json";
constexpr const char* kPlayerId = "g_local_player";

// Writes the whole file or nothing: a reader in another run never sees half a file.
bool WriteFileAtomically(const fs::path& file, const void* bytes, size_t size) {
    // The temporary file sits beside its target, so the rename stays within one file system and
    // replaces the target in one step. The process id keeps two runs from writing the same
    // temporary file, and OwnerPid reads it back later.
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    {
        // The inner block closes the stream before the rename; the flush brings out write errors
        // while the temporary file can still be dropped.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (size > 0) out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Far below what a file might hold: the size is checked before anything is read.
constexpr uintmax_t kMaxMetaBytes = 64 * 1024;

std::optional<std::string> ReadWholeFile(const fs::path& file, uintmax_t limit) {
    std::error_code ec;
    // A missing file ends here as well, since file_size reports an error for it.
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    if (size > limit) {
        engine::Log::Warning("game services: " + file.string() + " is " + std::to_string(size) +
                             " bytes, more than the " + std::to_string(limit) +
                             " a saved game may hold; not read");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text and not on in, so it comes back as an empty string
    // and not as nullopt. A save of zero bytes therefore reads back as a success.
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The process a leftover's name carries ("<version>-<pid>-<n>.data", "<file>.tmp-<pid>");
// 0 when the name carries none.
long OwnerPid(const std::string& file) {
    // The temporary form is tried first, because such a name can hold dashes of its own:
    // "12-345-7.data.tmp-678" gives 678, the process that was writing. Without that ending,
    // "12-345-7.data" gives 345, as atol stops at the second dash. Text that is no number gives 0,
    // which LeftBehind takes as not removable.
    if (auto tmp = file.rfind(".tmp-"); tmp != std::string::npos) return std::atol(file.c_str() + tmp + 5);
    const auto first = file.find('-');
    return first == std::string::npos ? 0 : std::atol(file.c_str() + first + 1);
}

// A leftover of an interrupted backup of this run or of a run that has ended; one of
// a run still going may be a commit under way.
bool LeftBehind(long pid) {
    if (pid <= 0) return false;
    // This run's own files may go because a commit writes both of its files and then sweeps within
    // one callback, so none of its commits is half done at that point.
    if (pid == static_cast<long>(::getpid())) return true;
    // Signal 0 delivers nothing and only checks that the process exists. ESRCH means there is
    // none; another error, such as a lack of permission, means it does exist, so its file stays.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

const char* GameServices::StatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success:
            return "success";
        case SavedGameStatus::NotSignedIn:
            return "not signed in";
        case SavedGameStatus::Offline:
            return "offline";
        case SavedGameStatus::BadInput:
            return "bad input";
        case SavedGameStatus::Failed:
            return "failed";
    }
    return "failed";
}

GameServices& GameServices::Current() {
    return engine::Runtime::Current().Service<GameServices>();
}

GameServices::GameServices() : recorder_(kService) {
    // The folders have to be set before LoadReports runs, since it takes an empty reportDir_ to
    // mean that there are no reports.
    const fs::path& dataDir = engine::Runtime::Current().dataDir();
    if (!dataDir.empty()) {
        cloudDir_ = dataDir / "cloud";
        reportDir_ = dataDir / "platform";
    }
    LoadScript(PlatformSettings::Current());
    achievements_ = LoadReports("achievements.json");
    leaderboards_ = LoadReports("leaderboards.json");
}

void GameServices::LoadScript(const PlatformSettings& settings) {
    // The section's common "answer" becomes the sign-in step alone; open, read and commit keep the
    // defaults of GameServicesScript unless the section names them. Delay and offline are shared
    // by all steps. script_ is a copy, so a later change to the settings does not alter it by
    // itself.
    const ServiceScript common = settings.Script(kService);
    script_ = GameServicesScript{};
    script_.signIn = common.answer;
    script_.delay = common.delay;
    script_.offline = common.offline;
    const nlohmann::json section = settings.Section(kService);
    auto step = [&](const char* key, Answer& into) {
        auto it = section.find(key);
        if (it == section.end()) return;
        std::optional<Answer> answer;
        // Here too a value that is no string falls through to the warning, and the step keeps its
        // default.
        if (it->is_string()) answer = PlatformSettings::ParseAnswer(it->get_ref<const std::string&>());
        if (answer)
            into = *answer;
        else
            engine::Log::Warning(std::string("platform settings: \"") + kService + "." + key +
                                 "\" must be one of \"succeed\", \"fail\", \"slow\", \"never\"");
    };
    step("open", script_.open);
    step("read", script_.read);
    step("commit", script_.commit);
    if (auto it = section.find("corrupt"); it != section.end()) {
        if (it->is_boolean())
            script_.corruptReads = it->get<bool>();
        else
            engine::Log::Warning(std::string("platform settings: \"") + kService +
                                 ".corrupt\" must be true or false");
    }
}

void GameServices::Post(Answer step, std::function<void()> fn) {
    // The callback is destroyed unrun, so the caller hears nothing and none of the work inside it
    // happens.
    if (step == Answer::Never) return;
    // Borrows ServiceScript for its delay rule: with a delay of 0, Slow waits kSlowDelay, 5
    // seconds, and Succeed goes out at the next frame. Refusals and reports pass Succeed, so they
    // too wait for the script's delay.
    ServiceScript timing{step, script_.delay, false};
    AnswerQueue::Current().PostAfter(timing.AnswerDelay(), std::move(fn));
}

// ---- Sign-in ---------------------------------------------------------------------------

void GameServices::Configure(bool savedGames) {
    recorder_.Record({{"call", "Configure"}, {"saved_games", savedGames}});
}

void GameServices::Activate(bool debugLog) {
    recorder_.Record({{"call", "Activate"}, {"debug_log", debugLog}});
}

void GameServices::SetGravityForPopups(std::string_view gravity) {
    recorder_.Record({{"call", "SetGravityForPopups"}, {"gravity", gravity}});
}

std::string GameServices::UserId() const {
    return authenticated_ ? kPlayerId : "";
}

void GameServices::Authenticate(Done done) {
    recorder_.Record({{"call", "Authenticate"},
                      {"answer", PlatformSettings::AnswerName(script_.signIn)},
                      {"offline", script_.offline}});
    // The outcome is fixed when the call is made, but authenticated_ changes only when the answer
    // runs; until then requests are refused as not signed in.
    const bool ok = script_.signIn != Answer::Fail && !script_.offline;
    Post(script_.signIn, [this, ok, done = std::move(done)] {
        if (ok) authenticated_ = true;
        // Hands over the resulting state and not this attempt's own outcome: a failed attempt
        // signs nobody out.
        if (done) done(authenticated_);
    });
}

void GameServices::SignOut() {
    recorder_.Record({{"call", "SignOut"}});
    authenticated_ = false;
}

// ---- Achievements and leaderboards -------------------------------------------------------

void GameServices::ReportProgress(const std::string& achievementId, double percent, Done done) {
    recorder_.Record({{"call", "ReportProgress"}, {"id", achievementId}, {"percent", percent}});
    // Judged at the time of the call, so signing out before the answer runs does not take the
    // report back.
    const bool ok = authenticated_ && !script_.offline && !achievementId.empty();
    Post(Answer::Succeed, [this, ok, achievementId, percent, done = std::move(done)] {
        if (ok) {
            achievements_[achievementId] = percent;
            // The whole file is rewritten from memory after each accepted report, so memory and
            // disk hold the same set as long as the write succeeds.
            SaveReports("achievements.json", achievements_);
        }
        if (done) done(ok);
    });
}

void GameServices::ReportScore(const std::string& leaderboardId, int64_t score, Done done) {
    recorder_.Record({{"call", "ReportScore"}, {"id", leaderboardId}, {"score", score}});
    const bool ok = authenticated_ && !script_.offline && !leaderboardId.empty();
    Post(Answer::Succeed, [this, ok, leaderboardId, score, done = std::move(done)] {
        if (ok) {
            leaderboards_[leaderboardId] = score;
            SaveReports("leaderboards.json", leaderboards_);
        }
        if (done) done(ok);
    });
}

void GameServices::ShowAchievementsUI() {
    recorder_.Record({{"call", "ShowAchievementsUI"}});
    ++achievementScreens_;
}

void GameServices::ShowLeaderboardUI() {
    recorder_.Record({{"call", "ShowLeaderboardUI"}});
    ++leaderboardScreens_;
}

std::optional<double> GameServices::Achievement(const std::string& id) const {
    auto it = achievements_.find(id);
    // The values may come from a file, so the type is checked before get, which would throw on a
    // text.
    if (it == achievements_.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<int64_t> GameServices::Score(const std::string& id) const {
    auto it = leaderboards_.find(id);
    // Stricter than for achievements: 12 is taken, but 12.0 is stored as a floating-point number
    // and gives nothing.
    if (it == leaderboards_.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

void GameServices::SaveReports(const char* file, const nlohmann::ordered_json& values) const {
    if (reportDir_.empty()) return;
    std::error_code ec;
    fs::create_directories(reportDir_, ec);
    const std::string text = values.dump(2) + "\n";
    if (!WriteFileAtomically(reportDir_ / file, text.data(), text.size()))
        engine::Log::Warning("game services: cannot write " + (reportDir_ / file).string());
}

nlohmann::ordered_json GameServices::LoadReports(const char* file) const {
    if (reportDir_.empty()) return nlohmann::ordered_json::object();
    std::error_code ec;
    if (!fs::exists(reportDir_ / file, ec)) return nlohmann::ordered_json::object();
    std::optional<std::string> text = ReadWholeFile(reportDir_ / file, kMaxMetaBytes);
    // A file that cannot be read becomes null and a syntax error becomes a discarded value, so
    // both reach the one warning below. The file itself is left as it is until the next accepted
    // report replaces it.
    nlohmann::ordered_json values =
        text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
    if (values.is_discarded() || !values.is_object()) {
        engine::Log::Warning("game services: " + (reportDir_ / file).string() +
                             " is not a JSON object; starting with no reports");
        return nlohmann::ordered_json::object();
    }
    return values;
}

// ---- Saved games ---------------------------------------------------------------------------

bool GameServices::IsPlainName(std::string_view name) {
    // The name becomes a folder name in GameDir, and Delete removes that folder with everything in
    // it, so a name must not lead anywhere else. An empty name or "." would mean the cloud folder
    // itself.
    if (name.empty() || name == ".") return false;
    // Two dots are refused anywhere in the name, so "a..b" is turned down along with "..".
    if (name.find("..") != std::string_view::npos) return false;
    // The length of 3 is given so that the zero character belongs to the set; without it the text
    // would end there and only the two slashes would be looked for.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<SavedGameStatus> GameServices::Refusal(std::string_view name, Answer step) const {
    // The order decides which status the caller sees: a bad name gives BadInput even when the
    // service is offline, and offline wins over a step scripted to fail. Slow and Never are not
    // refusals; Post deals with them.
    if (!authenticated_) return SavedGameStatus::NotSignedIn;
    if (!IsPlainName(name)) {
        engine::Log::Warning("game services: refused the saved-game name \"" + std::string(name) +
                             "\" (a plain name is needed)");
        return SavedGameStatus::BadInput;
    }
    if (script_.offline) return SavedGameStatus::Offline;
    if (step == Answer::Fail) return SavedGameStatus::Failed;
    if (cloudDir_.empty()) {
        engine::Log::Warning("game services: no cloud folder (the run has no data directory)");
        return SavedGameStatus::Failed;
    }
    return std::nullopt;
}

fs::path GameServices::GameDir(const std::string& name) const {
    return cloudDir_ / name;
}

std::vector<GameServices::Version> GameServices::Versions(const std::string& name) const {
    std::vector<Version> versions;
    std::error_code ec;
    const fs::path dir = GameDir(name);
    // A game that was never saved has no folder, which gives an empty list and no warning.
    if (!fs::is_directory(dir, ec)) return versions;
    const std::string meta = kMetaSuffix;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        // The metadata file stands for the version, so "7.meta.json" gives the id "7". A file
        // called just ".meta.json" is passed over, because its id would be empty and an empty
        // version means a game with no save. Temporary files do not end in the suffix and drop out
        // here too.
        if (file.size() <= meta.size() || file.compare(file.size() - meta.size(), meta.size(), meta) != 0)
            continue;
        Version version;
        version.id = file.substr(0, file.size() - meta.size());
        std::optional<std::string> text = ReadWholeFile(entry.path(), kMaxMetaBytes);
        nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        // The contains test has to come before doc["played_time"], which on a non-const object
        // would insert a missing key. The data file must exist as well, or an open could pick a
        // version that cannot be read.
        const bool usable = doc.is_object() && doc.contains("played_time") &&
                            doc["played_time"].is_number_integer() &&
                            fs::exists(dir / (version.id + kDataSuffix), ec);
        if (!usable) {
            // Left where it is: it may be another run's, or worth a look by hand.
            engine::Log::Warning("game services: skipping the unreadable saved-game version " +
                                 entry.path().string());
            continue;
        }
        version.playedTimeTicks = doc["played_time"].get<int64_t>();
        if (auto d = doc.find("description"); d != doc.end() && d->is_string())
            version.description = d->get<std::string>();
        versions.push_back(std::move(version));
    }
    return versions;
}

std::string GameServices::NewVersionId() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    char text[64];
    // Padding the time to 20 digits makes text order match time order, which the tie-break in open
    // depends on: unpadded, "9" would sort after "10". The process id keeps runs apart and the
    // counter keeps commits of one run apart, even within the same nanosecond. OwnerPid expects
    // the process id right after the first dash.
    std::snprintf(text, sizeof text, "%020lld-%d-%010llu", ns, static_cast<int>(::getpid()),
                  static_cast<unsigned long long>(++versionCounter_));
    return text;
}

void GameServices::OpenWithAutomaticConflictResolution(const std::string& name, Opened done) {
    recorder_.Record(
        {{"call", "Open"}, {"name", name}, {"answer", PlatformSettings::AnswerName(script_.open)}});
    std::optional<SavedGameStatus> refused = Refusal(name, script_.open);
    // A refusal is posted as Succeed so that the caller hears of it even when the step is scripted
    // as Never. The versions are read when the answer runs, so a commit finished in the meantime
    // is seen.
    Post(refused ? Answer::Succeed : script_.open, [this, name, refused, done = std::move(done)] {
        SavedGameMetadata game;
        game.name = name;
        if (refused) {
            if (done) done(*refused, game);
            return;
        }
        std::vector<Version> versions = Versions(name);
        if (!versions.empty()) {
            // Longest played time wins; on a tie, the later commit (ids sort by time).
            auto keep =
                std::max_element(versions.begin(), versions.end(), [](const Version& a, const Version& b) {
                    // For example, 500 ticks under an older id beat 300 under a newer one.
                    return a.playedTimeTicks != b.playedTimeTicks ? a.playedTimeTicks < b.playedTimeTicks
                                                                  : a.id < b.id;
                });
            if (versions.size() > 1) {
                nlohmann::ordered_json dropped = nlohmann::ordered_json::array();
                std::error_code ec;
                for (const Version& v : versions) {
                    if (v.id == keep->id) continue;
                    // Metadata goes first: a stop between the two removals leaves a lone data
                    // file, which Versions does not see, and not a version whose data is gone.
                    fs::remove(GameDir(name) / (v.id + kMetaSuffix), ec);
                    fs::remove(GameDir(name) / (v.id + kDataSuffix), ec);
                    dropped.push_back(v.id);
                }
                recorder_.Record({{"event", "ConflictResolved"},
                                  {"name", name},
                                  {"kept", keep->id},
                                  {"dropped", dropped}});
            }
            game.playedTimeTicks = keep->playedTimeTicks;
            game.description = keep->description;
            game.version = keep->id;
        }
        // With no version found, game.version stays empty and the open still succeeds; that is how
        // a new save begins. Each open gets its own session, so one game can be open more than
        // once.
        game.session = nextSession_++;
        openSessions_.insert(game.session);
        if (done) done(SavedGameStatus::Success, game);
    });
}

void GameServices::ReadBinaryData(const SavedGameMetadata& game, Read done) {
    recorder_.Record(
        {{"call", "Read"}, {"name", game.name}, {"answer", PlatformSettings::AnswerName(script_.read)}});
    std::optional<SavedGameStatus> refused = Refusal(game.name, script_.read);
    // The session ends with a commit or a Delete, so metadata kept from before then needs a new
    // open.
    if (!refused && !openSessions_.contains(game.session)) refused = SavedGameStatus::BadInput;
    Post(refused ? Answer::Succeed : script_.read, [this, game, refused, done = std::move(done)] {
        std::vector<uint8_t> bytes;
        SavedGameStatus status = refused.value_or(SavedGameStatus::Success);
        // A game opened without a save skips the file and answers Success with no bytes.
        if (!refused && !game.version.empty()) {
            std::optional<std::string> text =
                ReadWholeFile(GameDir(game.name) / (game.version + kDataSuffix), kMaxSavedGameBytes);
            if (!text) {
                engine::Log::Warning("game services: the saved game \"" + game.name +
                                     "\" is gone or unreadable");
                status = SavedGameStatus::Failed;
            } else {
                bytes.assign(text->begin(), text->end());
                // The data is cut to half, 7 bytes becoming 3, and the status stays Success, so
                // the damage shows only in the bytes themselves.
                if (script_.corruptReads) bytes.resize(bytes.size() / 2);
            }
        }
        if (done) done(status, bytes);
    });
}

void GameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                std::vector<uint8_t> data, Opened done) {
    recorder_.Record({{"call", "Commit"},
                      {"name", game.name},
                      {"bytes", data.size()},
                      {"played_time", update.playedTimeTicks},
                      {"description", update.description},
                      {"answer", PlatformSettings::AnswerName(script_.commit)}});
    std::optional<SavedGameStatus> refused = Refusal(game.name, script_.commit);
    // A commit uses up the open game, whatever becomes of it.
    if (!refused && openSessions_.erase(game.session) == 0) refused = SavedGameStatus::BadInput;
    // The write happens in a later frame, so the closure owns the data and copies of the metadata;
    // the caller's own objects may be gone by then.
    Post(refused ? Answer::Succeed : script_.commit, [this, game, update, refused, data = std::move(data),
                                                      done = std::move(done)] {
        SavedGameMetadata committed = game;
        if (refused) {
            if (done) done(*refused, committed);
            return;
        }
        const fs::path dir = GameDir(game.name);
        const std::string id = NewVersionId();
        nlohmann::ordered_json meta = {{"played_time", update.playedTimeTicks},
                                       {"description", update.description}};
        const std::string metaText = meta.dump(2) + "\n";
        std::error_code ec;
        fs::create_directories(dir, ec);
        // The same limit as in ReadBinaryData, so a commit cannot store a save that a later read
        // would turn down for its size.
        if (data.size() > kMaxSavedGameBytes) {
            engine::Log::Warning("game services: the saved game \"" + game.name + "\" would be " +
                                 std::to_string(data.size()) + " bytes, more than a saved game may hold");
            if (done) done(SavedGameStatus::Failed, committed);
            return;
        }
        // The data goes first and the metadata last, because the metadata makes the version count:
        // a run that opens the game between the two writes does not see half a version. If the
        // folder could not be made, nothing is written.
        const bool written = !ec && WriteFileAtomically(dir / (id + kDataSuffix), data.data(), data.size()) &&
                             WriteFileAtomically(dir / (id + kMetaSuffix), metaText.data(), metaText.size());
        if (!written) {
            // Only the data file can be left over here, as WriteFileAtomically removes its own
            // temporary file when it fails.
            fs::remove(dir / (id + kDataSuffix), ec);
            engine::Log::Warning("game services: cannot write the saved game \"" + game.name + "\" under " +
                                 dir.string());
            if (done) done(SavedGameStatus::Failed, committed);
            return;
        }
        // The version this one replaces; a newer one from elsewhere stays as a conflict.
        if (!game.version.empty() && game.version != id) {
            // The old version goes only once the new one is complete, so a failed commit leaves it
            // in place. Say two runs both open version A: the first commits B and removes A, the
            // second commits C and finds A already gone, which is no error. B and C then both stay
            // until the next open settles on one.
            fs::remove(dir / (game.version + kMetaSuffix), ec);
            fs::remove(dir / (game.version + kDataSuffix), ec);
        }
        RemoveLeftovers(dir, id);
        committed.version = id;
        committed.playedTimeTicks = update.playedTimeTicks;
        committed.description = update.description;
        // The session was used up when the commit was called, so the metadata handed back carries
        // none.
        committed.session = 0;
        if (done) done(SavedGameStatus::Success, committed);
    });
}

void GameServices::RemoveLeftovers(const fs::path& dir, const std::string& keep) {
    std::error_code ec;
    // Paths are gathered first and removed afterwards, because it is unspecified whether a
    // directory iterator notices files removed during the walk.
    std::vector<fs::path> leftovers;
    const std::string data = kDataSuffix;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        const bool temporary = file.find(".tmp-") != std::string::npos;
        const bool dataFile =
            file.size() > data.size() && file.compare(file.size() - data.size(), data.size(), data) == 0;
        if (!temporary && !dataFile) continue;
        // A data file without metadata is either abandoned or belongs to another run that is
        // between its two writes; the process id in its name tells which. A temporary file skips
        // this test and goes by its process id alone.
        if (dataFile) {
            const std::string id = file.substr(0, file.size() - data.size());
            // Data with its metadata is a version, whoever wrote it.
            if (id == keep || fs::exists(dir / (id + kMetaSuffix), ec)) continue;
        }
        if (LeftBehind(OwnerPid(file))) leftovers.push_back(entry.path());
    }
    for (const fs::path& file : leftovers) {
        fs::remove(file, ec);
        recorder_.Record({{"event", "LeftoverRemoved"}, {"file", file.filename().string()}});
    }
}

void GameServices::Delete(const SavedGameMetadata& game) {
    recorder_.Record({{"call", "Delete"}, {"name", game.name}});
    // There is no scripted step for deleting, so Succeed is passed and only sign-in, name, offline
    // and a missing cloud folder can refuse. With no callback, the caller is not told of a
    // refusal.
    if (Refusal(game.name, Answer::Succeed)) return;
    openSessions_.erase(game.session);
    std::error_code ec;
    // Removes the folder with all its versions. A game that was never saved has no folder, which
    // remove_all does not treat as an error.
    fs::remove_all(GameDir(game.name), ec);
    if (ec)
        engine::Log::Warning("game services: cannot delete the saved game \"" + game.name +
                             "\": " + ec.message());
}

}  // namespace platform
