// MAINMENU_Script: the notices that open on menu entry and the progression
// rules behind them (levels, attendance, the weapon unlock chain, purchase
// re-delivery, the weapon trial cycle, gear availability).

#include <algorithm>

#include "core/ALLDATA.h"
#include "core/DEFINE_Script.h"
#include "core/DateTime.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/REAL_TIME_Script.h"
#include "core/SAVE_Script.h"
#include "core/TimeSpan.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/MAINMENU_UI_Script.h"
#include "services/FIREBASE_SDK_Script.h"
#include "services/IN_APP_PURCHASE_Script.h"

namespace {

// Trial_Candidate_Exists and Weapon_Trial_Select both skip these two indices, so neither weapon is
// lent out on trial even while its card is locked.
constexpr int kSpecialPackageWeapon = 18000;
constexpr int kFlameThrowerWeapon = 18002;
// Gold paid per level gained: 10, or 30 once RemoveAdCheck has reached 50.
constexpr int kLevelGold = 10, kLevelGoldAdFree = 30;
constexpr int kLastAttendDay = 7;
constexpr int kGearSlots = 5;

// A weapon without a card counts as not locked, so an unlock rule for it is passed over instead of
// failing.
bool Locked(int weapon) {
    auto card = INVENTORY_Script::W.find(weapon);
    return card != INVENTORY_Script::W.end() && card->second.Lock_State == static_cast<int>(LOCK_STATE::LOCK);
}

int Cards_Where(bool (*test)(const INVENTORY_Script::WEAPON_CARD_CLASS&)) {
    int count = 0;
    for (const auto& [index, card] : INVENTORY_Script::W)
        if (test(card)) ++count;
    return count;
}

// An exact match, not a minimum: a card at level 8 is not counted, whatever its lock state.
bool At_Level_9(const INVENTORY_Script::WEAPON_CARD_CLASS& card) {
    return card.Level == 9;
}

// UPGRADE is the owned state. A card that is merely UNLOCK has become available but does not count
// towards the ten weapons that rule 15100 asks for.
bool Owned(const INVENTORY_Script::WEAPON_CARD_CLASS& card) {
    return card.Lock_State == static_cast<int>(LOCK_STATE::UPGRADE);
}

// The comparison is strict, so 4 asks for gear of level 5 or more and 59 for level 60 or more. An
// empty gear list would pass, as all_of is true on an empty range.
bool Gear_All_Above(int level) {
    const Link_Script* hub = Link_Script::i();
    return std::all_of(hub->User_Gear_Level.begin(), hub->User_Gear_Level.end(),
                       [level](int g) { return g > level; });
}

bool Area_Flag_Open(int area) {
    return SAVE_Script::LoadData_Get_Int("Area_" + std::to_string(area)) != 0;
}

}  // namespace

// ---- Level-up ------------------------------------------------------------------------------------

bool MAINMENU_Script::Player_Level_Up_Check_Oeration() {
    // Handles one level per call. EXP beyond the need is carried over: with 130 EXP and a need of
    // 100, 30 remain after the step. If the remainder covers the next level too, a further call
    // has to pick it up.
    Link_Script* hub = Link_Script::i();
    if (hub->User_Level >= hub->Player_MAX_LEVEL) return false;
    const float need = Level_Up_EXP(hub->User_Level);
    if (hub->User_EXP < need) return false;
    hub->User_EXP -= need;
    hub->User_Level += 1;
    const int gold = hub->RemoveAdCheck >= 50 ? kLevelGoldAdFree : kLevelGold;
    hub->User_Gold_Plus(gold);
    // Saved before any screen is touched: either screen may be absent, and the level, the
    // remaining EXP and the gold are kept regardless.
    hub->Player_Data_Save();
    if (MAINMENU_UI_Script* screen = MainMenu_UI_Script.Get())
        screen->Player_LevelUp_Panel_View(hub->User_Level, gold);
    if (MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get()) top->Top_UI_Update();
    // Reaching level 2 reports the six missions twice, which makes up for level 1, a level nobody
    // climbs to. The amounts sent therefore add up to the level: at level 5 they are 2 + 1 + 1 + 1
    // = 5.
    const int rounds = hub->User_Level == 2 ? 2 : 1;
    for (int round = 0; round < rounds; ++round)
        for (int mission = 120001; mission <= 120006; ++mission)
            hub->Quest_Count_Check(static_cast<QUEST_INDEX>(mission), 1, true);
    return true;
}

// ---- Attendance -----------------------------------------------------------------------------------

bool MAINMENU_Script::Attend_Check_Operation() {
    Link_Script* hub = Link_Script::i();
    // Attend_Date_Count holds the days already claimed. A count of 6 still lets the seventh day
    // through, which raises it to 7 and closes the calendar to this check.
    if (!hub->Attend_Data_Check || hub->Attend_Date_Count > 6) return false;
    // The flag is written and recorded before the event goes out, so later attendances skip the
    // event.
    if (!SAVE_Script::LoadData_Get_Bool("First_Progress_5_Attend_Start")) {
        SAVE_Script::SaveData("First_Progress_5_Attend_Start", true);
        SAVE_Script::SaveData_Record();
        FIREBASE_SDK_Script::i()->Firebase_LogEvent("First_Progress_5_Attend_Start");
    }
    // Cleared before the grant, so that Attend_Unlock_Weapon_Check announces what today's reward
    // unlocked and nothing left from an earlier day.
    Attend_Unlock_Weapon_15000 = false;
    Attend_Unlock_Weapon_12100 = false;
    // Opened while the count still holds the days before today: today's day animates.
    engine::Ref<MAINMENU_Script> self(this);
    // The callback holds a Ref instead of this, because the panel may close after the controller
    // is gone. A panel that could not open ends the method before anything is counted or granted.
    if (!hub->Attend_Panel(true, [self] {
            if (MAINMENU_Script* menu = self.Get()) menu->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
        })) {
        // Only the panel's OK takes the day's flag down: without the panel the
        // reward would be granted again on every menu entry, so it waits.
        return false;
    }
    // Raised before the grant, which expects a day counted from 1: a count of 1 becomes 2, and day
    // 2 unlocks weapon 15000.
    hub->Attend_Date_Count += 1;
    Attend_Reward_Grant(hub->Attend_Date_Count);
    hub->Player_Data_Save();
    hub->Attend_Data_Save();
    return true;
}

void MAINMENU_Script::Attend_Reward_Grant(int day) {
    Link_Script* hub = Link_Script::i();
    // Changes a card that is still locked and nothing else. If the weapon is already unlocked or
    // owned, the day gives no substitute and the flag stays down, so no unlock notice follows.
    auto weapon = [&](int index, bool& flag) {
        auto card = INVENTORY_Script::W.find(index);
        if (card == INVENTORY_Script::W.end() ||
            card->second.Lock_State != static_cast<int>(LOCK_STATE::LOCK))
            return;
        card->second.Lock_State = static_cast<int>(LOCK_STATE::UNLOCK);
        // DC_Date also holds the end of a trial, and 0 reads as long past. If this weapon is on
        // trial right now, the menu screen's next Update moves the trial on to its waiting state.
        card->second.DC_Date = 0;
        hub->Weapon_Data_Save();
        flag = true;
    };
    switch (day) {
        case 1:
            hub->User_Item_Count[0] += 3;
            break;
        case 2:
            weapon(15000, Attend_Unlock_Weapon_15000);
            break;
        case 3:
            hub->User_Coin_Plus(10000);
            break;
        case 4:
            hub->User_Gold_Plus(200);
            break;
        case 5:
            hub->User_Coin_Plus(30000);
            break;
        case 6:
            hub->User_Gold_Plus(500);
            break;
        case 7:
            weapon(12100, Attend_Unlock_Weapon_12100);
            break;
        default:
            break;
    }
}

// Announces one weapon per call, 15000 before 12100. The flag is dropped as it is read, so the
// same unlock is not shown again at the next check.
bool MAINMENU_Script::Attend_Unlock_Weapon_Check() {
    MAINMENU_UI_Script* screen = MainMenu_UI_Script.Get();
    if (Attend_Unlock_Weapon_15000) {
        Attend_Unlock_Weapon_15000 = false;
        if (screen) screen->Weapon_Unlock_Panel_View(15000);
        return true;
    }
    if (Attend_Unlock_Weapon_12100) {
        Attend_Unlock_Weapon_12100 = false;
        if (screen) screen->Weapon_Unlock_Panel_View(12100);
        return true;
    }
    return false;
}

// ---- Weapon unlock chain ----------------------------------------------------------------------------

bool MAINMENU_Script::Weapon_Unlock_Check_Operation() {
    const Link_Script* hub = Link_Script::i();
    struct Rule {
        int weapon;
        bool notice;  // false: the starting weapons, unlocked silently
        bool (*holds)(const Link_Script&);
    };
    // The order is the priority, since the first rule that is locked and holds wins. Weapon 15000
    // has no row because attendance day 2 gives it, while 12100 has two ways in: wave 30 here or
    // attendance day 7.
    static const Rule kRules[] = {
        {10000, false, [](const Link_Script&) { return true; }},
        {11000, true, [](const Link_Script&) { return Gear_All_Above(4); }},
        {12000, true, [](const Link_Script&) { return Area_Flag_Open(2); }},
        {12100, true, [](const Link_Script& h) { return h.New_Survival_Best_Wave >= 30; }},
        {13000, false, [](const Link_Script&) { return true; }},
        {13100, true, [](const Link_Script&) { return Area_Flag_Open(3); }},
        {13200, true, [](const Link_Script&) { return Cards_Where(At_Level_9) >= 3; }},
        {13300, true, [](const Link_Script&) { return Cards_Where(At_Level_9) >= 5; }},
        {14000, true, [](const Link_Script& h) { return h.Free_Gold_Count >= 50; }},
        {14100, true, [](const Link_Script& h) { return h.New_Survival_Best_Wave >= 60; }},
        {15100, true, [](const Link_Script&) { return Cards_Where(Owned) >= 10; }},
        {15200, true, [](const Link_Script&) { return Cards_Where(At_Level_9) >= 10; }},
        {16000, true, [](const Link_Script& h) { return h.User_Level >= 100; }},
        {17000, true, [](const Link_Script&) { return Gear_All_Above(59); }},
    };
    // One weapon per call, so that notices do not pile up. With a best wave of 60 and both 12100
    // and 14100 locked, 12100 opens now and 14100 waits for a later call.
    for (const Rule& rule : kRules) {
        // Locked also proves that the card exists, which the unchecked find for the silent weapons
        // relies on.
        if (!Locked(rule.weapon) || !rule.holds(*hub)) continue;
        if (!rule.notice) {
            // The starting weapons are owned from the first start; a save that has
            // one locked would otherwise stop every later rule and the tutorials
            // for good, so it is given back without a notice.
            INVENTORY_Script::W.find(rule.weapon)->second.Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
            Link_Script::i()->Weapon_Data_Save();
            return true;
        }
        Weapon_Unlock_Open(rule.weapon);
        return true;
    }
    return false;
}

void MAINMENU_Script::Weapon_Unlock_Open(int Weapon_Index) {
    auto card = INVENTORY_Script::W.find(Weapon_Index);
    if (card == INVENTORY_Script::W.end()) {
        engine::Log::Error("Weapon_Unlock_Open: no card " + std::to_string(Weapon_Index));
        return;
    }
    // 12000 is handed over outright: it goes straight to the owned state and counts for rule 15100
    // at once. The other weapons stop at UNLOCK.
    if (Weapon_Index == 12000) {
        card->second.Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
        card->second.DC_Date = 0;
    } else {
        card->second.Lock_State = static_cast<int>(LOCK_STATE::UNLOCK);
    }
    // Saved before the panel is shown. As the card is no longer LOCK, its rule cannot fire a
    // second time.
    Link_Script::i()->Weapon_Data_Save();
    if (MAINMENU_UI_Script* screen = MainMenu_UI_Script.Get()) screen->Weapon_Unlock_Panel_View(Weapon_Index);
}

// ---- Purchase re-delivery ------------------------------------------------------------------------------

bool MAINMENU_Script::InApp_Consume_Check_Operation() {
    // The purchase layer grants every purchase itself before the store is told it
    // is complete, so no delivery is ever left over to hand out here.
    return false;
}

bool MAINMENU_Script::InApp_Consume_Package_Check_Operation() {
    if (!InApp_Consume_Package_Check) return false;
    // A one-shot request: it is lowered before the panel opens, so the next check does not open
    // the panel again.
    InApp_Consume_Package_Check = false;
    Link_Script::i()->Package_UI_Panel_View(true, nullptr);
    return true;
}

// ---- Trials and gear ------------------------------------------------------------------------------------

bool MAINMENU_Script::Trial_Candidate_Exists() {
    // Must use the same filter as Weapon_Trial_Select: the menu shows and accepts its trial button
    // on this answer, then expects the selection to find a weapon.
    for (const auto& [index, card] : INVENTORY_Script::W)
        if (index != kSpecialPackageWeapon && index != kFlameThrowerWeapon &&
            card.Lock_State == static_cast<int>(LOCK_STATE::LOCK))
            return true;
    return false;
}

void MAINMENU_Script::Weapon_Trial_Select() {
    Link_Script* hub = Link_Script::i();
    std::vector<int> candidates;
    for (const auto& [index, card] : INVENTORY_Script::W)
        if (index != kSpecialPackageWeapon && index != kFlameThrowerWeapon &&
            card.Lock_State == static_cast<int>(LOCK_STATE::LOCK))
            candidates.push_back(index);
    // With nothing to lend, the trial state and its stamps stay untouched, and no index is drawn
    // from an empty list.
    if (candidates.empty()) return;
    // The trial cycle is 0 for ready, 1 for a weapon lent out and 2 for waiting. The menu screen's
    // Update moves it from 1 to 2 and from 2 back to 0 as the stamps run out.
    hub->Weapon_Trial_State = 1;
    hub->Weapon_Trial_Index = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    const bool editor = DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR;
    // Both stamps are taken from one reading of the clock. On a device, a trial started at 08:00
    // ends at 20:00 and the next one is due at 08:00 the following day: the wait is counted from
    // the start of the trial, not its end.
    const DateTime now = DateTime::Now();
    INVENTORY_Script::W.find(hub->Weapon_Trial_Index)->second.DC_Date = REAL_TIME_Script::To_Stored_Date(
        now.Add(editor ? TimeSpan::FromMinutes(10) : TimeSpan::FromHours(12)));
    hub->Weapon_Trial_Wait_Time = REAL_TIME_Script::To_Stored_Date(
        now.Add(editor ? TimeSpan::FromMinutes(20) : TimeSpan::FromHours(24)));
    hub->Player_Data_Save();
    hub->Weapon_Data_Save();
}

void MAINMENU_Script::Weapon_Trial_Wait_Init(bool bought) {
    Link_Script* hub = Link_Script::i();
    hub->Weapon_Trial_State = 2;
    auto card = INVENTORY_Script::W.find(hub->Weapon_Trial_Index);
    if (card != INVENTORY_Script::W.end()) card->second.DC_Date = 0;
    // A trial that simply ran out keeps the wait stamp set at its start. A purchase replaces it
    // with 12 hours from now, so buying 2 hours into a trial brings the next one to hour 14
    // instead of hour 24.
    if (bought) {
        const bool editor = DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR;
        hub->Weapon_Trial_Wait_Time = REAL_TIME_Script::To_Stored_Date(
            DateTime::Now().Add(editor ? TimeSpan::FromSeconds(10) : TimeSpan::FromHours(12)));
    }
    hub->Player_Data_Save();
    hub->Weapon_Data_Save();
}

void MAINMENU_Script::Weapon_Trial_OK_Init() {
    Link_Script* hub = Link_Script::i();
    hub->Weapon_Trial_State = 0;
    hub->Weapon_Trial_Wait_Time = 0;
    // Clears the date on every card and not just on the lent one, so no old trial end survives
    // into the next cycle.
    for (auto& [index, card] : INVENTORY_Script::W) card.DC_Date = 0;
    hub->Player_Data_Save();
    hub->Weapon_Data_Save();
}

// Positive while the stamp lies ahead, zero or negative once it has passed. A cleared stamp of 0
// therefore counts as expired.
int64_t MAINMENU_Script::Stamp_Left(int64_t stored) {
    return stored - REAL_TIME_Script::To_Stored_Date(DateTime::Now());
}

// No day part is written. The spans set by the trial cycle are at most 12 hours by the time they
// are shown, so hours, minutes and seconds are enough.
std::string MAINMENU_Script::Countdown_Text(int64_t ticks) {
    const TimeSpan left(ticks);
    const Link_Script* hub = Link_Script::i();
    return hub->String_Format(STRING_FORMAT::INTEGER_ZERO_1, left.Hours()) + ":" +
           hub->String_Format(STRING_FORMAT::INTEGER_ZERO_1, left.Minutes()) + ":" +
           hub->String_Format(STRING_FORMAT::INTEGER_ZERO_1, left.Seconds());
}

bool MAINMENU_Script::Gear_Upgrade_Check(int slot) const {
    if (slot < 0 || slot >= kGearSlots) return false;
    const Link_Script* hub = Link_Script::i();
    const int level = hub->User_Gear_Level[slot];
    // Tests the upgrade without paying for it. Gear must stay below the player's level, and the
    // price grows by 500 per level: gear at level 3 needs a player of level 4 or more and 2000
    // coins.
    return level < hub->User_Level && level < 9999 &&
           static_cast<int64_t>(hub->User_Coin) >= 500LL * level + 500;
}
