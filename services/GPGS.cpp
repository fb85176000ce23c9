/*
 * Wraps the platform's game services: sign-in, leaderboards, achievements and saved games. Most
 * calls first ask Authenticated and, when signed out, report failure at once or do nothing. Saving
 * and loading take two asynchronous steps, opening the named game and then writing or reading its
 * bytes. The second step reports through a static callback with one slot for saves and one for
 * loads, so a save must finish before the next begins, and likewise a load.
 */
#include "services/GPGS.h"

#include <vector>

#include "core/DateTime.h"
#include "engine/log/Log.h"
#include "platform/gameservices/GameServices.h"

using platform::GameServices;
using platform::SavedGameMetadata;
using platform::SavedGameStatus;

const std::array<std::string, 12> GPGS::Achievement_ID = {
    "grimhold_ach_01", "grimhold_ach_02", "grimhold_ach_03", "grimhold_ach_04",
    "grimhold_ach_05", "grimhold_ach_06", "grimhold_ach_07", "grimhold_ach_08",
    "grimhold_ach_09", "grimhold_ach_10", "grimhold_ach_11", "grimhold_ach_12",
};
const std::string GPGS::Leaderboard_Last_Open_Stage_ID = "grimhold_lb_last_open_stage";
const std::string GPGS::Leaderboard_Survival_Score_ID = "grimhold_lb_survival_score";
const std::string GPGS::Leaderboard_User_Level_ID = "grimhold_lb_user_level";
const std::string GPGS::Leaderboard_New_Survival_Wave_ID = "grimhold_lb_new_survival_wave";

Delegate_Bool GPGS::mOnSaveCallback;
GPGS::Delegate_Text GPGS::mOnLoadCallback;

// Asked of the service each time and not cached, so a sign-out outside this class is noticed.
bool GPGS::Authenticated() {
    return GameServices::Current().IsAuthenticated();
}

std::string GPGS::USER_ID() {
    return Authenticated() ? GameServices::Current().UserId() : std::string();
}

// When already signed in, the callback runs before Login returns; otherwise it runs when the
// service answers. Callers must cope with both.
void GPGS::Login(Delegate_Bool _callback) {
    engine::Log::Debug(std::string("Authenticated = ") + (Authenticated() ? "True" : "False"));
    if (Authenticated()) {
        if (_callback) _callback(true);
        return;
    }
    // The services are configured and activated before the sign-in is requested.
    GameServices& services = GameServices::Current();
    services.Configure(true);
    services.Activate(true);
    services.Authenticate([callback = std::move(_callback)](bool success) {
        if (success) GameServices::Current().SetGravityForPopups("top");
        if (callback) callback(success);
    });
}

void GPGS::Logout() {
    GameServices::Current().SignOut();
}

void GPGS::ReportLeaderboard(const std::string& _leaderId, int64_t _score, Delegate_Bool _callback) {
    // A refused report still answers, with false and before returning, so a caller waiting for the
    // callback is not left hanging.
    if (!Authenticated() || _leaderId.empty()) {
        if (_callback) _callback(false);
        return;
    }
    GameServices::Current().ReportScore(_leaderId, _score, std::move(_callback));
}

void GPGS::ShowLeaderboardUI() {
    if (!Authenticated()) return;
    engine::Log::Debug("리더보드 UI 띄우기");
    GameServices::Current().ShowLeaderboardUI();
}

// An unlock is a progress report of 100 and shares the checks of IncrementAchievement.
void GPGS::UnlockAchievement(const std::string& _achId, Delegate_Bool _callback) {
    IncrementAchievement(_achId, 100.0f, std::move(_callback));
}

void GPGS::IncrementAchievement(const std::string& _achId, float _steps, Delegate_Bool _callback) {
    if (!Authenticated() || _achId.empty()) {
        if (_callback) _callback(false);
        return;
    }
    // Despite the name, _steps is passed on as the progress value itself; nothing is added up
    // here.
    GameServices::Current().ReportProgress(_achId, _steps, std::move(_callback));
}

void GPGS::ShowAchievementsUI() {
    if (!Authenticated()) return;
    GameServices::Current().ShowAchievementsUI();
}

void GPGS::SaveGame(const std::string& _filename, const std::string& _data, Delegate_Bool _onSuccess) {
    if (!Authenticated()) {
        if (_onSuccess) _onSuccess(false);
        return;
    }
    // This copy must come before the std::move below, which may leave _onSuccess empty. The
    // lambda's own copy reports a failed open, the static one the result of the write.
    mOnSaveCallback = _onSuccess;
    // The text is captured by value, because opening may finish after the caller's string is gone.
    GameServices::Current().OpenWithAutomaticConflictResolution(
        _filename, [data = _data, onSuccess = std::move(_onSuccess)](SavedGameStatus status,
                                                                     const SavedGameMetadata& game) {
            if (status != SavedGameStatus::Success) {
                engine::Log::Warning(std::string("GPGS: cannot open the saved game \"") + game.name +
                                     "\": " + GameServices::StatusName(status));
                if (onSuccess) onSuccess(false);
                return;
            }
            // Played time: the local clock's tick count, so a later save wins a conflict.
            const DateTime now = DateTime::Now();
            // Cuts the time to whole seconds for the description only: 12.7 seconds past the
            // minute is shown as 12. The played time keeps the full tick count, and passing the
            // kind on keeps the time local.
            const DateTime shown(now.Ticks() - now.Ticks() % TimeSpan::TicksPerSecond, now.Kind());
            platform::SavedGameUpdate update{now.Ticks(), "Saved game at " + shown.ToString()};
            GameServices::Current().CommitUpdate(
                game, update, std::vector<uint8_t>(data.begin(), data.end()),
                [](SavedGameStatus committed, const SavedGameMetadata& saved) {
                    if (committed != SavedGameStatus::Success)
                        engine::Log::Warning(std::string("GPGS: cannot write the saved game \"") +
                                             saved.name + "\": " + GameServices::StatusName(committed));
                    if (mOnSaveCallback) mOnSaveCallback(committed == SavedGameStatus::Success);
                });
        });
}

// Answers nullopt on any failure, while a saved game without bytes gives an empty string, so
// callers can tell the two apart.
void GPGS::LoadGame(const std::string& _filename, Delegate_Text _onCallback) {
    if (!Authenticated()) {
        if (_onCallback) _onCallback(std::nullopt);
        return;
    }
    mOnLoadCallback = _onCallback;
    GameServices::Current().OpenWithAutomaticConflictResolution(
        _filename,
        [onCallback = std::move(_onCallback)](SavedGameStatus status, const SavedGameMetadata& game) {
            if (status != SavedGameStatus::Success) {
                engine::Log::Warning(std::string("GPGS: cannot open the saved game \"") + game.name +
                                     "\": " + GameServices::StatusName(status));
                if (onCallback) onCallback(std::nullopt);
                return;
            }
            GameServices::Current().ReadBinaryData(
                game, [](SavedGameStatus read, const std::vector<uint8_t>& bytes) {
                    // Without a callback the bytes are dropped, and a failed read is not logged
                    // either.
                    if (!mOnLoadCallback) return;
                    if (read != SavedGameStatus::Success) {
                        engine::Log::Warning(std::string("GPGS: cannot read the saved game: ") +
                                             GameServices::StatusName(read));
                        mOnLoadCallback(std::nullopt);
                        return;
                    }
                    // The bytes become the string unchanged, mirroring SaveGame, so zero bytes and
                    // any encoding survive the round trip.
                    mOnLoadCallback(std::string(bytes.begin(), bytes.end()));
                });
        });
}

// Deleting needs the metadata that only opening yields, hence the open first. If that fails
// nothing is deleted, and the caller gets no result in either case.
void GPGS::DeleteGameData(const std::string& filename) {
    GameServices::Current().OpenWithAutomaticConflictResolution(
        filename, [](SavedGameStatus status, const SavedGameMetadata& game) {
            if (status == SavedGameStatus::Success) GameServices::Current().Delete(game);
        });
}
