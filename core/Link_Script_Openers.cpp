#include "core/Link_Script.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "modes/BOSSRAID_ENTRY_TIME_UI_Script.h"
#include "modes/Mode_Open_Notice_Script.h"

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
// ---- Mode open notices ----------------------------------------------------------------------

namespace {

// Places the notice's template and starts it; a template that is missing or
// lacks the notice is logged and taken away, and the callback is not called.
void Mode_Open_Notice_View(Link_Script& hub, const char* folder, const char* name, Delegate_Int callback) {
    engine::GameObject* instance = hub.Prefab_Load(folder, name);
    if (!instance) return;
    auto* notice = instance->GetComponent<Mode_Open_Notice_Script>();
    if (!notice) {
        engine::Log::Error(std::string("Prefab_Load: template \"") + folder + name +
                           "\" lacks its notice component on the root; removed");
        engine::Destroy(instance);
        return;
    }
    notice->UI_Init(std::move(callback));
}

}  // namespace

void Link_Script::Survival_Mode_Open_UI_Panel_View(Delegate_Int callback) {
    Mode_Open_Notice_View(*this, "4_New_Survival_Prefab/", "Survival_Mode_Open_UI_Panel", std::move(callback));
}
void Link_Script::BossRiad_Mode_Open_UI_Panel_View(Delegate_Int callback) {
    Mode_Open_Notice_View(*this, "5_Boss_Raid_Prefab/", "BossRaid_Mode_Open_UI_Panel", std::move(callback));
}
void Link_Script::PVP_Mode_Open_UI_Panel_View(Delegate_Int callback) {
    Mode_Open_Notice_View(*this, "6_PVP_Prefab/", "PVP_Open_UI_Panel", std::move(callback));
}
// ---- end of mode open notices -----------------------------------------------------------------
