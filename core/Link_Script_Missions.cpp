// Link_Script: the mission, level-up package, attendance and option blocks.

#include <string>

#include "core/ALLDATA.h"
#include "core/DateTime.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "core/SoundManager.h"
#include "engine/device/Device.h"
#include "services/VELK_PLUGIN_Script.h"

namespace {

using QuestMap = OrderedMap<int, Link_Script::QUEST_SAVE_DATA_CLASS>;

std::string Key(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}

// Every mission of the type gets an entry, zeroed, in table order.
void ResetQuests(QuestMap& map, int mission_type) {
    for (const auto& [id, row] : ALLDATA::MAKE_QUEST_DATA) {
        if (row.Mission_Type != mission_type) continue;
        Link_Script::QUEST_SAVE_DATA_CLASS& entry = map[id];
        entry.Index = id;
        entry.Count = 0;
        entry.Get_Check = 0;
    }
}

// Each mission takes two keys, such as Mission_Daily_12 and Mission_Daily_Get_Check_12. The
// loaders build the same keys, so a prefix changed in a save method must change in its loader too.
void SaveQuests(const QuestMap& map, std::string_view count_prefix, std::string_view claim_prefix) {
    for (const auto& [id, entry] : map) {
        SAVE_Script::SaveData(Key(count_prefix, id), entry.Count);
        SAVE_Script::SaveData(Key(claim_prefix, id), entry.Get_Check);
    }
    SAVE_Script::SaveData_Record();
}

// Only the letters a to z change, whatever the locale. A device id starting with a1b2c3d4e5f6
// becomes the default User_ID A1B2C3D4E5F6.
std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

int Link_Script::Today_Day_Of_Month() {
    // The loaders read a stored day of 0 as no day stored yet.
    return DateTime::Now().Day();
}

// ---- Missions ----------------------------------------------------------------------

void Link_Script::Mission_Daily_Data_Load() {
    // Zeroing comes first so that a new day or a first run can save the map as it stands. On the
    // same day the stored values then replace the zeros.
    ResetQuests(Quest_Daily_Class, 1);
    int stored_day = SAVE_Script::LoadData_Get_Int("Mission_Daily_Date");
    int today = Today_Day_Of_Month();
    // Only the day of the month is compared: the same day of a later month keeps the counts.
    if (stored_day != 0 && stored_day == today) {
        for (auto& [id, entry] : Quest_Daily_Class) {
            entry.Count = SAVE_Script::LoadData_Get_Int(Key("Mission_Daily_", id));
            entry.Get_Check = SAVE_Script::LoadData_Get_Int(Key("Mission_Daily_Get_Check_", id));
        }
        return;
    }
    // This write has no SaveData_Record of its own; Mission_Daily_Data_Save ends with one. With
    // stored day 14 and today 15, the new date is saved along with zeroed counts and claims.
    SAVE_Script::SaveData("Mission_Daily_Date", today);
    Mission_Daily_Data_Save();
}

void Link_Script::Mission_Repeat_Data_Load() {
    ResetQuests(Quest_Repeat_Class, 2);
    // The check key tells a first run from a later one. While it reads 0 the zeroed map is written
    // out; after that the stored counts are read, and no date resets them.
    if (SAVE_Script::LoadData_Get_Int("Mission_Repeat_Load_Check") != 0) {
        // A repeat mission is claimed by zeroing its count; its claim flag stays 0.
        for (auto& [id, entry] : Quest_Repeat_Class)
            entry.Count = SAVE_Script::LoadData_Get_Int(Key("Mission_Repeat_", id));
        return;
    }
    SAVE_Script::SaveData("Mission_Repeat_Load_Check", 1);
    Mission_Repeat_Data_Save();
}

void Link_Script::Mission_Achievement_Data_Load() {
    ResetQuests(Quest_Achievement_Class, 3);
    if (SAVE_Script::LoadData_Get_Int("Mission_Achievement_Load_Check") != 0) {
        // Unlike repeat missions, achievements also restore the claim flag, so a claimed one stays
        // claimed across runs.
        for (auto& [id, entry] : Quest_Achievement_Class) {
            entry.Count = SAVE_Script::LoadData_Get_Int(Key("Mission_Achievement_", id));
            entry.Get_Check = SAVE_Script::LoadData_Get_Int(Key("Mission_Achievement_Get_Check_", id));
        }
        return;
    }
    SAVE_Script::SaveData("Mission_Achievement_Load_Check", 1);
    Mission_Achievement_Data_Save();
}

void Link_Script::Mission_Daily_Data_Save() {
    SaveQuests(Quest_Daily_Class, "Mission_Daily_", "Mission_Daily_Get_Check_");
}

void Link_Script::Mission_Repeat_Data_Save() {
    SaveQuests(Quest_Repeat_Class, "Mission_Repeat_", "Mission_Repeat_Get_Check_");
}

void Link_Script::Mission_Achievement_Data_Save() {
    SaveQuests(Quest_Achievement_Class, "Mission_Achievement_", "Mission_Achievement_Get_Check_");
}

// ---- Level-up packages -----------------------------------------------------------------

int& Link_Script::LevelUp_Package_Buy_Check(int package) {
    // Returns the field itself so that callers can assign through it. Every number other than 1 to
    // 3 lands on package 4, so callers must keep to 1 to 4.
    switch (package) {
        case 1:
            return LevelUp_Package_1_Buy_Check;
        case 2:
            return LevelUp_Package_2_Buy_Check;
        case 3:
            return LevelUp_Package_3_Buy_Check;
        default:
            return LevelUp_Package_4_Buy_Check;
    }
}

OrderedMap<int, Link_Script::LEVELUP_PACKAGE_SAVE_DATA_CLASS>& Link_Script::LevelUp_Package_Class(
    int package) {
    switch (package) {
        case 1:
            return LevelUp_Package_1_Class;
        case 2:
            return LevelUp_Package_2_Class;
        case 3:
            return LevelUp_Package_3_Class;
        default:
            return LevelUp_Package_4_Class;
    }
}

void Link_Script::LevelUp_Package_Buy_Data_Load() {
    // This key covers all four packages and is separate from the per-package keys such as
    // LevelUp_Package_1_Buy_Check.
    if (SAVE_Script::LoadData_Get_Int("LevelUp_Package_Buy_Check") == 0) {
        SAVE_Script::SaveData("LevelUp_Package_Buy_Check", 1);
        for (int n = 1; n <= 4; ++n) LevelUp_Package_Buy_Check(n) = 0;
        LevelUp_Package_Buy_Data_Save();
        return;
    }
    for (int n = 1; n <= 4; ++n)
        LevelUp_Package_Buy_Check(n) =
            SAVE_Script::LoadData_Get_Int(Key("LevelUp_Package_", n) + "_Buy_Check");
}

void Link_Script::LevelUp_Package_Buy_Data_Save() {
    for (int n = 1; n <= 4; ++n)
        SAVE_Script::SaveData(Key("LevelUp_Package_", n) + "_Buy_Check", LevelUp_Package_Buy_Check(n));
    SAVE_Script::SaveData_Record();
}

void Link_Script::LevelUp_Package_Data_Load() {
    // Package n reads element n - 1, so the order here must match the numbering in
    // LevelUp_Package_Class.
    const std::array<const ALLDATA::Table<ALLDATA::LEVELUP_PACKAGE_DATA_CLASS>*, 4> tables{
        &ALLDATA::LEVELUP_PACKAGE_DATA_1, &ALLDATA::LEVELUP_PACKAGE_DATA_2, &ALLDATA::LEVELUP_PACKAGE_DATA_3,
        &ALLDATA::LEVELUP_PACKAGE_DATA_4};
    // A step added to a table after a save joins unclaimed; existing entries stay.
    for (int n = 1; n <= 4; ++n)
        for (const auto& [row_key, row] : *tables[n - 1]) {
            // Entries are keyed by Package_Index, not by the table's row key, and the saved claim
            // keys use the same index.
            auto [entry, added] = LevelUp_Package_Class(n).try_emplace(row.Package_Index);
            if (added) entry->second = {row.Package_Index, 0};
        }

    for (int n = 1; n <= 4; ++n) {
        std::string flag = Key("LevelUp_Package_", n) + "_Load_Check";
        auto& steps = LevelUp_Package_Class(n);
        if (SAVE_Script::LoadData_Get_Int(flag) != 0) {
            for (auto& [index, step] : steps)
                step.Get_Check = SAVE_Script::LoadData_Get_Int(Key("LevelUp_Package_", n) + "_Get_Check_" +
                                                               std::to_string(index));
        } else {
            SAVE_Script::SaveData(flag, 1);
            for (auto& [index, step] : steps) step.Get_Check = 0;
            LevelUp_Package_Data_Save();
        }
    }
}

void Link_Script::LevelUp_Package_Data_Save() {
    // A key joins package and step: package 2, step 5 is LevelUp_Package_2_Get_Check_5.
    for (int n = 1; n <= 4; ++n)
        for (const auto& [index, step] : LevelUp_Package_Class(n))
            SAVE_Script::SaveData(Key("LevelUp_Package_", n) + "_Get_Check_" + std::to_string(index),
                                  step.Get_Check);
    SAVE_Script::SaveData_Record();
}

// ---- Attendance ------------------------------------------------------------------------------

void Link_Script::Attend_Data_Load() {
    int stored_day = SAVE_Script::LoadData_Get_Int("Now_Date_Day");
    if (stored_day != 0) {
        Attend_Date_Count = SAVE_Script::LoadData_Get_Int("Attend_Date_Count");
        // Any difference counts as a new day, not only a later date. The stored day is left alone
        // here, so another load gives true again until Attend_Data_Save stamps today.
        Attend_Data_Check = stored_day != Today_Day_Of_Month();
        return;
    }
    Attend_Date_Count = 0;
    Attend_Data_Save();
    // Attend_Data_Save has just stored today's day, so the comparison above would give false; the
    // first run sets the flag directly.
    Attend_Data_Check = true;
}

// Writes the count together with today's day, so Attend_Date_Count has to be up to date before the
// call. Attend_Data_Check is not changed.
void Link_Script::Attend_Data_Save() {
    SAVE_Script::SaveData("Now_Date_Day", Today_Day_Of_Month());
    SAVE_Script::SaveData("Attend_Date_Count", Attend_Date_Count);
    SAVE_Script::SaveData_Record();
}

// ---- Options --------------------------------------------------------------------------------

void Link_Script::Option_Data_Load() {
    if (SAVE_Script::LoadData_Get_Int("Option_Check") != 0) {
        Option_Sound = SAVE_Script::LoadData_Get_Float("Sound");
        Option_Control = SAVE_Script::LoadData_Get_Float("Control");
        Option_Zoom_Control = SAVE_Script::LoadData_Get_Float("Zoom_Control");
        Option_Push = SAVE_Script::LoadData_Get_Int("Push");
        Option_Language = SAVE_Script::LoadData_Get_Int("Language");
        Option_Vibration = SAVE_Script::LoadData_Get_Int("Vibration");
        User_ID = SAVE_Script::LoadData_Get_String("User_ID");
        Agreement_Check = SAVE_Script::LoadData_Get_Int("Agreement_Check");
        GDPR_Check = SAVE_Script::LoadData_Get_Int("GDPR_Check");
        Review_Popup_Check = SAVE_Script::LoadData_Get_Int("Review_Popup_Check");
        Option_FPS = SAVE_Script::LoadData_Get_Int("Option_FPS");
        Option_Resolution = SAVE_Script::LoadData_Get_Int("Option_Resolution");
        Option_Shadow = SAVE_Script::LoadData_Get_Int("Option_Shadow");
        // The default branch needs no such line, as its Option_Data_Save passes the volumes to
        // SoundManager.
        SoundManager::i()->Sound_Volume = Option_Sound;
    } else {
        SAVE_Script::SaveData("Option_Check", 1);
        // Option_FPS, Option_Shadow and Option_Sound_BGM keep what they hold.
        Option_Sound = 0.5f;
        Option_Control = 0.6f;
        Option_Zoom_Control = 0.5f;
        Option_Push = 0;
        Option_Language = Get_Language_Index();
        Option_Vibration = 1;
        // A short device id is taken whole.
        User_ID = AsciiUpper(Get_Device_Unique_ID().substr(0, 12));
        Agreement_Check = engine::Device::systemLanguage() == engine::SystemLanguage::Korean ? 0 : 1;
        GDPR_Check = VELK_PLUGIN_Script::i()->GDPR_Country_Check() ? 0 : 1;
        Review_Popup_Check = 0;
        Option_Resolution = 1;
        Option_Data_Save();
    }

    // A value of 1 gives 30 frames per second and every other value 60, so an Option_FPS of 0 runs
    // at 60.
    engine::Device::set_targetFrameRate(Option_FPS == 1 ? 30 : 60);
    SetResolution();

    // The music volume has its own check key, so a save that holds the other options but not this
    // one starts its music at the sound volume. On a first run that is 0.5, and this second save
    // replaces the music value Option_Data_Save wrote above.
    if (SAVE_Script::LoadData_Get_Int("Option_Sound_BGM_Check") == 0) {
        SAVE_Script::SaveData("Option_Sound_BGM_Check", 1);
        Option_Sound_BGM = Option_Sound;
        Option_Data_Save();
        // Option_Data_Save has already handed Option_Sound_BGM to SoundManager, so the last line
        // is not needed on this path.
        return;
    }
    Option_Sound_BGM = SAVE_Script::LoadData_Get_Float("Option_Sound_BGM");
    SoundManager::i()->Sound_BGM_Volume = Option_Sound_BGM;
}

// Saves and applies in one call, so a changed option takes effect at once without a reload. Every
// field is written, so all of them must hold current values first; one not yet loaded would
// replace what is stored.
void Link_Script::Option_Data_Save() {
    SAVE_Script::SaveData("Sound", Option_Sound);
    SAVE_Script::SaveData("Option_Sound_BGM", Option_Sound_BGM);
    SAVE_Script::SaveData("Control", Option_Control);
    SAVE_Script::SaveData("Zoom_Control", Option_Zoom_Control);
    SAVE_Script::SaveData("Push", Option_Push);
    SAVE_Script::SaveData("Language", Option_Language);
    SAVE_Script::SaveData("Vibration", Option_Vibration);
    SAVE_Script::SaveData("User_ID", User_ID);
    SAVE_Script::SaveData("Agreement_Check", Agreement_Check);
    SAVE_Script::SaveData("GDPR_Check", GDPR_Check);
    SAVE_Script::SaveData("Review_Popup_Check", Review_Popup_Check);
    SAVE_Script::SaveData("Option_FPS", Option_FPS);
    SAVE_Script::SaveData("Option_Resolution", Option_Resolution);
    SAVE_Script::SaveData("Option_Shadow", Option_Shadow);
    SAVE_Script::SaveData_Record();

    engine::Device::set_targetFrameRate(Option_FPS == 1 ? 30 : 60);
    SetResolution();
    SoundManager* sound = SoundManager::i();
    sound->Sound_Volume = Option_Sound;
    sound->Sound_BGM_Volume = Option_Sound_BGM;
}

void Link_Script::SetResolution() {
    int wanted = Option_Resolution == 1 ? 540 : Option_Resolution == 2 ? 360 : 720;
    int width = engine::Device::screenWidth();
    int height = engine::Device::screenHeight();
    // Nothing needs resizing when the screen already has the wanted height. The second test guards
    // the division by height below.
    if (wanted == height || height <= 0) return;
    // Whole numbers, left to right: a 19.5:9 screen is treated as 19:9.
    int new_width = static_cast<int>(int64_t(width) * 9 / height * wanted / 9);
    // At 2340 by 1080 with 540 wanted, 2340 * 9 / 1080 gives 19, and 19 * 540 / 9 gives a width of
    // 1140. At 1920 by 1080 with 720 wanted, the ratio is 16 and the width 1280.
    engine::Device::SetResolution(new_width, wanted, true);
}
