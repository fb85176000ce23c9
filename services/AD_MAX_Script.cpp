#include "services/AD_MAX_Script.h"

#include "platform/core/StartupJournal.h"

void AD_MAX_Script::ADMAX_Init() {
    platform::StartupJournal::Append("AD_MAX_Script.ADMAX_Init");
}
