#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Shared_Types.h"

// The game-services wrapper: sign-in, achievements, leaderboards and the one
// cloud saved game. The only code that talks to the platform; only the hub calls
// it. Every answer arrives on the main thread; a request that cannot be made
// (not signed in, no id) answers at once, before the call returns.
class GPGS {
  public:
    // A saved game's text; nothing when there is none to give.
    using Delegate_Text = std::function<void(std::optional<std::string>)>;

    // The game's ids on the platform: one achievement per ACHIVMENT_INDEX, and the
    // leaderboards of the last open stage, the best older-survival score, the
    // player level and the best survival-defence wave.
    static const std::array<std::string, 12> Achievement_ID;
    static const std::string Leaderboard_Last_Open_Stage_ID;
    static const std::string Leaderboard_Survival_Score_ID;
    static const std::string Leaderboard_User_Level_ID;
    static const std::string Leaderboard_New_Survival_Wave_ID;

    // Answers of the saved-game write and read under way; a new write or read replaces them.
    static Delegate_Bool mOnSaveCallback;
    static Delegate_Text mOnLoadCallback;

    // The platform reports a signed-in player.
    static bool Authenticated();
    // The signed-in player's id, else "".
    static std::string USER_ID();

    // Signed in: true at once. Otherwise sets the client up (saved games on),
    // activates the platform and asks it to sign the player in; the answer goes
    // to _callback.
    static void Login(Delegate_Bool _callback);
    static void Logout();

    static void ReportLeaderboard(const std::string& _leaderId, int64_t _score, Delegate_Bool _callback);
    static void ShowLeaderboardUI();
    // Progress 100 %.
    static void UnlockAchievement(const std::string& _achId, Delegate_Bool _callback);
    // Reports _steps as the achievement's progress in percent (not a step count).
    static void IncrementAchievement(const std::string& _achId, float _steps, Delegate_Bool _callback);
    static void ShowAchievementsUI();

    // Writes _data to the saved game _filename (conflicts: longest played time
    // wins), with the local time now as played time and "Saved game at ..." as
    // description; the commit's outcome goes to mOnSaveCallback.
    static void SaveGame(const std::string& _filename, const std::string& _data, Delegate_Bool _onSuccess);
    // Reads the saved game's text; a failed open or read answers nothing.
    static void LoadGame(const std::string& _filename, Delegate_Text _onCallback);
    static void DeleteGameData(const std::string& filename);
};
