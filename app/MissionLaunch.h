#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Shared_Types.h"

class Link_Script;

// Starts a mission the way the main menu does: the hub's selection fields, the
// end path, the loading panel and the move to the mode's scene.
//   STAGE N (any stage from 1), SURVIVAL, BONUS, TRIAL WEAPON_INDEX,
//   NEW_SURVIVAL, BOSS_RAID R, PVP
class MissionLaunch {
  public:
    struct Request {
        GAMEPLAY_MODE mode = GAMEPLAY_MODE::STAGE;
        int value = 0;  // the stage, the trial weapon or the raid stage
    };

    // Reads "MODE [NUMBER]"; nothing, with the reason, when the mode is unknown or
    // its number is missing, extra or not a whole number from 1.
    static std::optional<Request> Parse(std::string_view text, std::string& why);

    // The mode's scene, read from the game tables; nothing, with the reason, when
    // the stage, weapon or raid stage has no table row. A player-versus-player
    // match draws one of its three scenes.
    static std::optional<std::string> SceneOf(const Request& request, const Link_Script& hub,
                                              std::string& why);

    // Sets the hub's selection for the mode and the end path STAGE_MAIN_MENU,
    // shows the loading panel and moves to `scene`.
    static void Start(const Request& request, const std::string& scene, Link_Script& hub);

    static const char* ModeName(GAMEPLAY_MODE mode);
};
