#include "core/Link_Script.h"

#include <utility>

#include "engine/log/Log.h"
#include "modes/BOSSRAID_ENTRY_TIME_UI_Script.h"

namespace {

void Not_Yet(const char* opener) {
    engine::Log::Warning(std::string("Link_Script: ") + opener + ": this screen is not in the game yet");
}

}  // namespace

void Link_Script::Shop_UI_Panel_View(SHOP_TYPE, Delegate_Void) {
    Not_Yet("Shop_UI_Panel_View");
}
void Link_Script::AD_FAIL_Panel_Panel_View(Delegate_Void) {
    Not_Yet("AD_FAIL_Panel_Panel_View");
}
void Link_Script::BossRaid_Entry_Time_Panel_View(Delegate_Void callback) {
    if (auto* panel = Panel_Load<BOSSRAID_ENTRY_TIME_UI_Script>("5_Boss_Raid_Prefab/", "BossRaid_Entry_Time_UI_Panel"))
        panel->UI_Init(std::move(callback));
}
void Link_Script::Survival_Mode_Open_UI_Panel_View(Delegate_Int) {
    Not_Yet("Survival_Mode_Open_UI_Panel_View");
}
void Link_Script::BossRiad_Mode_Open_UI_Panel_View(Delegate_Int) {
    Not_Yet("BossRiad_Mode_Open_UI_Panel_View");
}
void Link_Script::PVP_Mode_Open_UI_Panel_View(Delegate_Int) {
    Not_Yet("PVP_Mode_Open_UI_Panel_View");
}
