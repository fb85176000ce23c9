// Link_Script: the stage progress store. Areas and stage results live in the
// preference store itself, not in hub fields.

#include <string>

#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"

namespace {

constexpr int kStagesPerArea = 20;
// Area_Data_MAX_Check looks no further than this.
constexpr int kAreaSearchLimit = 10000;

}  // namespace

void Link_Script::Area_Data_Make(int Select_Area) {
    if (Area_Open(Select_Area)) return;
    SAVE_Script::SaveData(Area_Key(Select_Area), 1);
    for (int s = 1; s <= kStagesPerArea; ++s) SAVE_Script::SaveData(Stage_Key(Select_Area, s), -1);
    SAVE_Script::SaveData(Stage_Key(Select_Area, 1), 0);
    SAVE_Script::SaveData_Record();
}

int Link_Script::Area_Data_Load(int Select_Area, int Stage_Index) {
    if (!Area_Open(Select_Area)) return -100;
    return SAVE_Script::LoadData_Get_Int(Stage_Key(Select_Area, Stage_Index));
}

std::optional<std::array<int, 20>> Link_Script::Area_ALL_Data_Load(int Select_Area) {
    if (!Area_Open(Select_Area)) return std::nullopt;
    std::array<int, 20> values{};
    for (int s = 1; s <= kStagesPerArea; ++s)
        values[s - 1] = SAVE_Script::LoadData_Get_Int(Stage_Key(Select_Area, s));
    return values;
}

void Link_Script::Area_Data_Save(int Select_Area, int Stage_Index, int Stage_Result) {
    SAVE_Script::SaveData(Stage_Key(Select_Area, Stage_Index), Stage_Result);
    SAVE_Script::SaveData_Record();
}

void Link_Script::Area_ALL_Data_Save(int Select_Area, const std::array<int, 20>& Stage_Data_Array) {
    for (int s = 1; s <= kStagesPerArea; ++s)
        SAVE_Script::SaveData(Stage_Key(Select_Area, s), Stage_Data_Array[s - 1]);
    SAVE_Script::SaveData_Record();
}

int Link_Script::Area_Data_MAX_Check() {
    for (int area = 1; area <= kAreaSearchLimit; ++area)
        if (!Area_Open(area)) return area - 1;
    return -1;
}

int Link_Script::Get_NowStageIdx() {
    int area = Area_Data_MAX_Check();
    if (area < 1) {
        // Area 1 is made at start-up, so this means a damaged store; stage 1 is
        // the only sensible answer for callers that use it as a stage number.
        engine::Log::Warning("Get_NowStageIdx: no open area run (" + std::to_string(area) +
                             "), answering stage 1");
        return 1;
    }
    for (int s = 1; s <= kStagesPerArea; ++s)
        if (SAVE_Script::LoadData_Get_Int(Stage_Key(area, s)) < 1) return (area - 1) * kStagesPerArea + s;
    // Every stage of the highest open area has a result: its last stage.
    return area * kStagesPerArea;
}

std::string Link_Script::Area_Key(int area) {
    return "Area_" + std::to_string(area);
}

std::string Link_Script::Stage_Key(int area, int position) {
    return "Stage_" + std::to_string(area) + "_" + std::to_string(position);
}

bool Link_Script::Area_Open(int area) {
    return SAVE_Script::LoadData_Get_Int(Area_Key(area)) == 1;
}
