#pragma once

// Mission progress for the scoring and reward tests: a mission table holding
// every mission a kill or a clear advances, and a count read from whichever
// block keeps the mission.

#include <string>

#include <gtest/gtest.h>

#include "core/ALLDATA.h"
#include "core/Link_Script.h"

namespace scoretest {

// Missions 1000xx are daily, 1100xx repeat, 1200xx achievements; targets far
// above what a test reaches. The hub's blocks start again from the table.
inline void Load_Missions(Link_Script& hub) {
    std::string rows = "[";
    auto add = [&rows](int first, int last, int type) {
        for (int id = first; id <= last; ++id)
            rows += (rows.size() > 1 ? "," : "") + std::string("[") + std::to_string(id) + "," +
                    std::to_string(type) + ", 100000, 1, 10]";
    };
    add(100000, 100007, 1);
    add(110000, 110022, 2);
    add(120000, 120037, 3);
    ASSERT_TRUE(ALLDATA::Table_Json_Load("mission", rows + "]"));
    hub.Mission_Daily_Data_Load();
    hub.Mission_Repeat_Data_Load();
    hub.Mission_Achievement_Data_Load();
}

inline int Mission_Count(Link_Script& hub, int id) {
    for (auto* map : {&hub.Quest_Daily_Class, &hub.Quest_Repeat_Class, &hub.Quest_Achievement_Class})
        if (map->contains(id)) return map->at(id).Count;
    ADD_FAILURE() << "mission " << id << " has no progress entry";
    return -1;
}

}  // namespace scoretest
