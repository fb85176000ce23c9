#pragma once

#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"

namespace test_support {

// The game tables and the weapon-card inventory are process-wide statics. A
// test that fills them holds one of these: they are empty when it starts and
// emptied again when it ends, so no test sees another's rows or cards.
class StaticTablesScope {
  public:
    StaticTablesScope() { Reset(); }
    ~StaticTablesScope() { Reset(); }
    StaticTablesScope(const StaticTablesScope&) = delete;
    StaticTablesScope& operator=(const StaticTablesScope&) = delete;

    static void Reset() {
        ALLDATA::ResetForTest();
        INVENTORY_Script::ResetForTest();
    }
};

}  // namespace test_support
