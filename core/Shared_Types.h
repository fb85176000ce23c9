/*
 * Gives the subsystems one vocabulary of int-backed enumerations and callback types, with no logic
 * of its own. Each number is written out, so adding a name in the middle does not shift the
 * others; a new member needs a number not yet used in its enumeration. Scoped enumerations need an
 * explicit cast to and from int, and such a cast does not check that the number has a name. Code
 * that turns a stored number back into a member must therefore handle unknown values.
 */
#pragma once

#include <functional>

// Enumerations and callback types shared by every subsystem of the game. Values
// are fixed: some are stored in the preference store and in cloud records.

using Delegate_Void = std::function<void()>;
using Delegate_Bool = std::function<void(bool)>;
using Delegate_Int = std::function<void(int)>;

// There is no "none" member: a zero-initialised mode is STAGE.
enum class GAMEPLAY_MODE : int {
    STAGE = 0,
    SURVIVAL = 1,
    BONUS = 2,
    TRIAL = 3,
    NEW_SURVIVAL = 4,
    BOSS_RAID = 5,
    PVP = 6,
};

// Where a state has an _INIT partner, that partner is the number just before it, as in
// GAME_PAUSE_INIT 6 and GAME_PAUSE 7. The numbers are not a strict order of play: a test for
// "GAME_OVER_INIT or higher" would also take in the advert states and PVP_PAUSE. Compare by name.
enum class GAMEPLAY_STATE : int {
    IDLE = 0,
    GAME_READY_INIT = 1,
    GAME_READY = 2,
    GAME_PLAY = 3,
    GAME_AI_GET_INIT = 4,
    GAME_AI_GET = 5,
    GAME_PAUSE_INIT = 6,
    GAME_PAUSE = 7,
    GAME_OVER_INIT = 8,
    GAME_OVER = 9,
    GAME_RESULT_INIT = 10,
    GAME_RESULT = 11,
    MAINMENU_MOVE_INIT = 12,
    MAINMENU_MOVE = 13,
    AD_INIT = 14,
    AD_VIEW = 15,
    AD_VIEW_END = 16,
    PVP_PAUSE = 17,
};

// Each value joins a mode with a destination. The groups are not laid out alike: for stages NEXT
// (2) comes before RETRY (3), for boss raids RETRY (7) comes before NEXT (8), so one cannot be
// turned into the other by adding an offset.
enum class GAMEPLAY_END_PATH : int {
    STAGE_MAIN_MENU = 0,
    STAGE_SELECT_MENU = 1,
    STAGE_NEXT = 2,
    STAGE_RETRY = 3,
    NEW_SURVIVAL_MAIN_MENU = 4,
    BOSS_RAID_MAIN_MENU = 5,
    BOSS_RAID_SELECT_MENU = 6,
    BOSS_RAID_RETRY = 7,
    BOSS_RAID_NEXT = 8,
    PVP_MAIN_MENU = 9,
    PVP_RETRY = 10,
};

// Most states follow their _INIT partner by one. PLAY_GAME_INIT leads to the name PLAY_GAME_MOVE
// instead, VERSION_CHECK has an extra _END, and IDLE and PVP_QUEUE have no partner.
enum class MAINMENU_STATE : int {
    IDLE = 0,
    IOS_AD_AGREEMENT_INIT = 1,
    IOS_AD_AGREEMENT = 2,
    VERSION_CHECK_INIT = 3,
    VERSION_CHECK = 4,
    VERSION_CHECK_END = 5,
    UPDATE_REWORD_INIT = 6,
    UPDATE_REWORD = 7,
    AGREEMENT_INIT = 8,
    AGREEMENT = 9,
    GDPR_INIT = 10,
    GDPR = 11,
    TITLE_INIT = 12,
    TITLE = 13,
    MAIN_MENU_INIT = 14,
    MAIN_MENU = 15,
    WEAPON_INIT = 16,
    WEAPON = 17,
    QUEST_INIT = 18,
    QUEST = 19,
    OPTION_INIT = 20,
    OPTION = 21,
    STAGE_SELECT_INIT = 22,
    STAGE_SELECT = 23,
    PLAY_GAME_INIT = 24,
    PLAY_GAME_MOVE = 25,
    PVP_QUEUE = 26,
};

// Three outcomes, so "not WIN" is not the same as LOSE. Zero is WIN, so a result needs a
// deliberate initial value.
enum class PVP_RESULT : int {
    WIN = 0,
    LOSE = 1,
    DISCONNECT = 2,
};

enum class INAPP_BUY_STATE : int {
    IDLE = 0,
    BUY_START = 1,
    BUY_SUCCESS = 2,
    BUY_FAIL = 3,
    CONSUME_FAIL = 4,
    RESTORE_START = 5,
    RESTORE_END = 6,
    RESTORE_FAIL = 7,
};

enum class AD_KIND : int {
    INTERSTITIAL = 0,
    REWARD = 1,
};

// Zero is REWORD, so a zero-initialised result reads as a reward and not as an error.
enum class AD_RECEIVE_RESULT : int {
    REWORD = 0,
    END = 1,
    ERROR = 2,
};

// Has the numbers of AD_RECEIVE_RESULT but is a type of its own, so a handler for one cannot be
// passed where the other is expected.
enum class TAPJOY_RECEIVE_RESULT : int {
    REWORD = 0,
    END = 1,
    ERROR = 2,
};

using AD_ReceiveDelegate = std::function<void(AD_RECEIVE_RESULT)>;
using TAPJOY_ReceiveDelegate = std::function<void(TAPJOY_RECEIVE_RESULT)>;

// NO_DATA is separate from LOAD_FAIL, so a caller can tell an empty result from a failed load.
enum class DATA_SAVE_STATE : int {
    IDLE = 0,
    SAVE_START = 1,
    SAVE_SUCCEED = 2,
    SAVE_FAIL = 3,
    LOAD_START = 4,
    LOAD_SUCCEED = 5,
    LOAD_FAIL = 6,
    NO_DATA = 7,
    ETC = 8,
};

enum class DEFINE_OS : int {
    ANDROID = 0,
    IOS = 1,
    UNKNOWN = 2,
};

enum class DEFINE_DEVICE : int {
    EDITOR = 0,
    DEVICE = 1,
};

// Number formats of the hub's String_Format: "{0:N0}", "{0:D2}", "{0:D3}", "{0:00}", "{0:0.0}", "{0:0.00}".
enum class STRING_FORMAT : int {
    INTEGER_COMMA = 0,
    // The number in the name is one less than the width: "{0:D2}" turns 7 into "07", and
    // INTEGER_ZERO_2 turns it into "007".
    INTEGER_ZERO_1 = 1,
    INTEGER_ZERO_2 = 2,
    // For the float formats the number counts decimals: 12.5 gives "12.5" with FLOAT_1 and "12.50"
    // with FLOAT_2. FLOAT_0 shows none and pads to two digits.
    FLOAT_0 = 3,
    FLOAT_1 = 4,
    FLOAT_2 = 5,
};

enum class QUEST_TYPE : int {
    NONE = 0,
    DAILY = 1,
    REPEAT = 2,
    ACHIEVEMENT = 3,
};

// Mission ids: daily 100000-100007, repeat 110000-110022, achievement 120000-120037.
enum class QUEST_INDEX : int {
    // The prefix gives the group: D daily, R repeat, A achievement. Subtracting the group's first
    // id gives the position in it, so 110005 is position 5. No member is 0, so a zero-initialised
    // index names no mission.
    D_100000 = 100000,
    D_100001 = 100001,
    D_100002 = 100002,
    D_100003 = 100003,
    D_100004 = 100004,
    D_100005 = 100005,
    D_100006 = 100006,
    D_100007 = 100007,
    R_110000 = 110000,
    R_110001 = 110001,
    R_110002 = 110002,
    R_110003 = 110003,
    R_110004 = 110004,
    R_110005 = 110005,
    R_110006 = 110006,
    R_110007 = 110007,
    R_110008 = 110008,
    R_110009 = 110009,
    R_110010 = 110010,
    R_110011 = 110011,
    R_110012 = 110012,
    R_110013 = 110013,
    R_110014 = 110014,
    R_110015 = 110015,
    R_110016 = 110016,
    R_110017 = 110017,
    R_110018 = 110018,
    R_110019 = 110019,
    R_110020 = 110020,
    R_110021 = 110021,
    R_110022 = 110022,
    A_120000 = 120000,
    A_120001 = 120001,
    A_120002 = 120002,
    A_120003 = 120003,
    A_120004 = 120004,
    A_120005 = 120005,
    A_120006 = 120006,
    A_120007 = 120007,
    A_120008 = 120008,
    A_120009 = 120009,
    A_120010 = 120010,
    A_120011 = 120011,
    A_120012 = 120012,
    A_120013 = 120013,
    A_120014 = 120014,
    A_120015 = 120015,
    A_120016 = 120016,
    A_120017 = 120017,
    A_120018 = 120018,
    A_120019 = 120019,
    A_120020 = 120020,
    A_120021 = 120021,
    A_120022 = 120022,
    A_120023 = 120023,
    A_120024 = 120024,
    A_120025 = 120025,
    A_120026 = 120026,
    A_120027 = 120027,
    A_120028 = 120028,
    A_120029 = 120029,
    A_120030 = 120030,
    A_120031 = 120031,
    A_120032 = 120032,
    A_120033 = 120033,
    A_120034 = 120034,
    A_120035 = 120035,
    A_120036 = 120036,
    A_120037 = 120037,
};

// COIN is 1 and GOLD is 2 here, but SHOP_TYPE has GOLD 0 and COIN 1, so convert between the two by
// name, not by cast.
enum class QUEST_REWARD_TYPE : int {
    NONE = 0,
    COIN = 1,
    GOLD = 2,
    GRENADE = 3,
    SHIELD = 4,
    CRITICAL_POWER = 5,
    EXP_UP = 6,
};

// Names count from 1 and values from 0: INDEX_12 is 11. The value suits a zero-based table.
enum class ACHIVMENT_INDEX : int {
    INDEX_1 = 0,
    INDEX_2 = 1,
    INDEX_3 = 2,
    INDEX_4 = 3,
    INDEX_5 = 4,
    INDEX_6 = 5,
    INDEX_7 = 6,
    INDEX_8 = 7,
    INDEX_9 = 8,
    INDEX_10 = 9,
    INDEX_11 = 10,
    INDEX_12 = 11,
};

// Offset by one in the same way: INDEX_17 is 16.
enum class TUTORIAL_INDEX : int {
    INDEX_1 = 0,
    INDEX_2 = 1,
    INDEX_3 = 2,
    INDEX_4 = 3,
    INDEX_5 = 4,
    INDEX_6 = 5,
    INDEX_7 = 6,
    INDEX_8 = 7,
    INDEX_9 = 8,
    INDEX_10 = 9,
    INDEX_11 = 10,
    INDEX_12 = 11,
    INDEX_13 = 12,
    INDEX_14 = 13,
    INDEX_15 = 14,
    INDEX_16 = 15,
    INDEX_17 = 16,
};

enum class SHOP_TYPE : int {
    GOLD = 0,
    COIN = 1,
};

enum class WEAPON_SHOP_RETURN_CHECK : int {
    NONE = 0,
    STAGE = 1,
    PVP = 2,
};

// UPGRADE is a third state, so a plain locked-or-not test has to decide where it belongs.
enum class LOCK_STATE : int {
    LOCK = 0,
    UNLOCK = 1,
    UPGRADE = 2,
};

// ---- Front end --------------------------------------------------------------------

// The consent dialog's three panels: the first-start request, the one opened
// from the options screen, and the one shown after the player disagrees.
enum class GDPR_PANEL_NUM : int {
    PANEL_0 = 0,
    PANEL_1 = 1,
    PANEL_2 = 2,
};

// ---- Special offers --------------------------------------------------------------

// What a package or special-weapon offer panel shows: the advert-removal offer,
// the first-purchase package, or one of the two special weapons.
enum class PACKAGE_UI_TYPE : int {
    AD_REMOVE = 0,
    PACKAGE_UI = 1,
    SPECIAL_PACKAGE = 2,
    FLAME_THROWER = 3,
};
