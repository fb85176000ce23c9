/*
 * Turns a mission's text into a mode and a number, finds the scene that plays it and sets the hub
 * going towards it. The three steps run in order: Parse checks the wording without any game table,
 * SceneOf needs the tables loaded, and Start writes the hub's fields and moves. A Request carries
 * the choice between them, and the scene name is passed on separately because a match may be drawn
 * at random.
 */
#include "app/MissionLaunch.h"

#include <sstream>
#include <vector>

#include "app/RunNumbers.h"
#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "engine/random/Random.h"

namespace {

// One row of the mode table, read by Parse for the wording and by ModeName for the name. The
// number's description is used only in modes that take one.
struct ModeWord {
    GAMEPLAY_MODE mode;
    const char* name;
    bool takesNumber;
    const char* number;  // what the number is, for messages
};

const ModeWord kModes[] = {
    {GAMEPLAY_MODE::STAGE, "STAGE", true, "stage"},
    {GAMEPLAY_MODE::SURVIVAL, "SURVIVAL", false, ""},
    {GAMEPLAY_MODE::BONUS, "BONUS", false, ""},
    {GAMEPLAY_MODE::TRIAL, "TRIAL", true, "weapon index"},
    {GAMEPLAY_MODE::NEW_SURVIVAL, "NEW_SURVIVAL", false, ""},
    {GAMEPLAY_MODE::BOSS_RAID, "BOSS_RAID", true, "raid stage"},
    {GAMEPLAY_MODE::PVP, "PVP", false, ""},
};

// Story stages are grouped twenty to an area.
constexpr int kStagesPerArea = 20;
// The highest match scene, shared by the check in Parse and the draw in SceneOf, so both keep to
// the same range.
constexpr int kPvpScenes = 3;

}  // namespace

const char* MissionLaunch::ModeName(GAMEPLAY_MODE mode) {
    for (const ModeWord& m : kModes)
        if (m.mode == mode) return m.name;
    return "?";
}

std::optional<MissionLaunch::Request> MissionLaunch::Parse(std::string_view text, std::string& why) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    // Splitting on white space lets extra spaces pass: "STAGE   12" gives the two words "STAGE"
    // and "12". Mode names must match in case.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) {
        why = "missing mode";
        return std::nullopt;
    }
    const ModeWord* mode = nullptr;
    for (const ModeWord& m : kModes)
        if (words[0] == m.name) mode = &m;
    if (!mode) {
        why = "unknown mode (STAGE, SURVIVAL, BONUS, TRIAL, NEW_SURVIVAL, BOSS_RAID, PVP)";
        return std::nullopt;
    }
    Request request{mode->mode, 0};
    // The number is optional for this mode alone. "PVP 2" asks for scene 2, "PVP" falls through
    // and keeps value 0, which means a draw, and a third word falls through to "unexpected
    // argument".
    if (mode->mode == GAMEPLAY_MODE::PVP && words.size() == 2) {
        // A script may hold a match to one scene; the menu draws one.
        std::optional<int> scene = RunNumbers::Index(words[1]);
        if (!scene || *scene > kPvpScenes) {
            why = "bad match scene (1 to " + std::to_string(kPvpScenes) + ")";
            return std::nullopt;
        }
        request.value = *scene;
        return request;
    }
    if (!mode->takesNumber) {
        if (words.size() != 1) {
            why = "unexpected argument";
            return std::nullopt;
        }
        return request;
    }
    if (words.size() != 2) {
        why = std::string(mode->name) + " needs a " + mode->number;
        return std::nullopt;
    }
    std::optional<int> value = RunNumbers::Index(words[1]);
    if (!value) {
        why = std::string("bad ") + mode->number + " (a whole number from 1)";
        return std::nullopt;
    }
    request.value = *value;
    return request;
}

std::optional<std::string> MissionLaunch::SceneOf(const Request& request, const Link_Script& hub,
                                                  std::string& why) {
    switch (request.mode) {
        // Taking 1 off before the remainder and adding it back keeps rows counted from 1. With a
        // loop length of 100, stage 100 gives row 100 and stage 101 gives row 1; a plain remainder
        // would give row 0 for stage 100. The loop length must not be zero.
        case GAMEPLAY_MODE::STAGE: {
            // Stages past the table's end reuse its rows from the first.
            const int row = (request.value - 1) % hub.Data_Loop_Area + 1;
            if (!ALLDATA::RESPAWN_DATA.contains(row)) {
                why = "no stage-respawn row " + std::to_string(row);
                return std::nullopt;
            }
            return "1_" + std::to_string(ALLDATA::RESPAWN_DATA.at(row).Map_Index);
        }
        case GAMEPLAY_MODE::SURVIVAL:
            return "Survival";
        case GAMEPLAY_MODE::BONUS:
            return "BONUS";
        // The scene is the same for each weapon; the table is consulted only to refuse an index
        // without a row.
        case GAMEPLAY_MODE::TRIAL:
            if (!ALLDATA::WEAPON_DATA.contains(request.value)) {
                why = "no weapon " + std::to_string(request.value);
                return std::nullopt;
            }
            return "Trial";
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            return "New_Survival";
        case GAMEPLAY_MODE::BOSS_RAID:
            if (!ALLDATA::BOSSRAID_DATA.contains(request.value)) {
                why = "no boss-raid stage " + std::to_string(request.value);
                return std::nullopt;
            }
            return ALLDATA::BOSSRAID_DATA.at(request.value).Scene_Name;
        // Value 0 draws from the engine's random source, so a second call may name another scene.
        // Call this once and hand its result to Start.
        case GAMEPLAY_MODE::PVP:
            return "PVP_" + std::to_string(request.value > 0 ? request.value
                                                             : engine::Random::Range(1, kPvpScenes + 1));
    }
    why = "unknown mode";
    return std::nullopt;
}

void MissionLaunch::Start(const Request& request, const std::string& scene, Link_Script& hub) {
    hub.GamePlay_Mode = request.mode;
    switch (request.mode) {
        case GAMEPLAY_MODE::STAGE:
            hub.Select_Stage_Index = request.value;
            // Areas count from 1 as well: stage 20 gives 19 / 20 + 1 = 1, and stage 21 gives 20 /
            // 20 + 1 = 2.
            hub.Select_Area_Index = (request.value - 1) / kStagesPerArea + 1;
            break;
        case GAMEPLAY_MODE::TRIAL:
            hub.Weapon_Trial_Index = request.value;
            break;
        case GAMEPLAY_MODE::BOSS_RAID:
            hub.BossRaid_Select_Stage = request.value;
            break;
        // The remaining modes have no selection written here, so the hub keeps its earlier
        // selections.
        default:
            break;
    }
    // The move comes last, so whatever it sets off finds the hub's mode, selection and end path
    // already filled in.
    hub.GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_MAIN_MENU;
    hub.Loading_Panel_View(true);
    hub.Scene_Move(scene);
}
