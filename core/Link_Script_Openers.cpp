/*
 * Turns a request for a named panel into a placed one: Prefab_Load puts the template in the scene,
 * the expected component is fetched from its root, and UI_Init hands that component the caller's
 * callback. The fetch goes through Placed, Panel_Load or Mode_Open_Notice_View, and all three
 * destroy an instance that lacks its component. When placing fails, an opener stops before
 * UI_Init, so the callback is dropped, and openers with a return value give nullptr. Only the
 * level-up package panel is remembered and reused while it lives; the other openers place a new
 * instance on each call.
 */
#include "core/Link_Script.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "frontend/AD_FAIL_Panel_Script.h"
#include "frontend/AD_FREE_GOLD_WATCH_Panel_Script.h"
#include "frontend/LEVELUP_PACKAGE_Script.h"
#include "frontend/PACKAGE_UI_Script.h"
#include "frontend/SHOP_UI_Script.h"
#include "frontend/SPECIAL_SHOP_UI_Script.h"
#include "frontend/SPECIAL_WEAPON_UI_Script.h"
#include "frontend/TAPJOY_REWORD_UI_Script.h"
#include "modes/BOSSRAID_ENTRY_TIME_UI_Script.h"
#include "modes/Mode_Open_Notice_Script.h"
#include "modes/SURVIVAL_GET_AI_WEAPON_UI_Script.h"

namespace {

constexpr const char* kMenuFolder = "0_MainMenu_Prefab/";
constexpr const char* kCommonFolder = "100_Common_Prefab/";

// The panel component of a freshly placed template; nullptr, logged, when the
// template is missing (logged by the loader) or lacks the component.
template <typename Panel>
Panel* Placed(std::string_view folder, std::string_view name) {
    // Goes through the singleton because this is a free function; Prefab_Load also parents the
    // instance to the canvas, brings it to the front and resets its position and scale.
    engine::GameObject* go = Link_Script::i()->Prefab_Load(folder, name);
    if (!go) return nullptr;
    Panel* panel = go->GetComponent<Panel>();
    if (!panel) {
        // The view is copied into a std::string because a string literal and a string_view cannot
        // be joined with +.
        engine::Log::Error("Link_Script: template \"" + std::string(name) + "\" has no panel component");
        // By now the instance is already on screen as the last sibling, so returning without
        // destroying it would leave a panel that no caller holds a pointer to.
        engine::Destroy(go);
    }
    return panel;
}

}  // namespace

void Link_Script::Shop_UI_Panel_View(SHOP_TYPE Shop_Type, Delegate_Void callback) {
    // The callback is moved only once the panel exists; with no panel it is destroyed unused, so a
    // caller must not count on it to carry on its flow.
    if (SHOP_UI_Script* shop = Placed<SHOP_UI_Script>(kMenuFolder, "Shop_UI_Panel"))
        shop->UI_Init(Shop_Type, std::move(callback));
}
void Link_Script::AD_FAIL_Panel_Panel_View(Delegate_Void callback) {
    if (auto* notice = Placed<AD_FAIL_Panel_Script>(kCommonFolder, "AD_FAIL_Panel"))
        notice->UI_Init(std::move(callback));
}
// The result may be nullptr and must be checked before use; the callback has already been handed
// over when a panel comes back.
AD_FREE_GOLD_WATCH_Panel_Script* Link_Script::AD_Watch_UI_Panel(Delegate_Void callback) {
    auto* panel = Placed<AD_FREE_GOLD_WATCH_Panel_Script>(kCommonFolder, "AD_Free_Gold_Watch_Panel");
    if (panel) panel->UI_Init(std::move(callback));
    return panel;
}
TAPJOY_REWORD_UI_Script* Link_Script::Tapjoy_Reword_Panel(bool gold, const std::string& amount,
                                                          Delegate_Void callback) {
    auto* notice = Placed<TAPJOY_REWORD_UI_Script>(kMenuFolder, "Tapjoy_Reward_Panel");
    if (notice) notice->UI_Init(gold, amount, std::move(callback));
    return notice;
}
void Link_Script::Package_UI_Panel_View(bool completed, Delegate_Void callback) {
    if (auto* panel = Placed<PACKAGE_UI_Script>(kMenuFolder, "Package_UI_Panel")) {
        // Both set-up calls are needed: UI_Init picks the package layout and takes the callback,
        // then Pakage_UI_Init passes on the completed flag, which the ad removal opener does not
        // do.
        panel->UI_Init(PACKAGE_UI_TYPE::PACKAGE_UI, std::move(callback));
        panel->Pakage_UI_Init(completed);
    }
}
// ---- Special offers ---------------------------------------------------------------------------
PACKAGE_UI_Script* Link_Script::AD_Remove_UI_Panel(Delegate_Void callback) {
    auto* panel = Placed<PACKAGE_UI_Script>(kMenuFolder, "AD_Remove_Popup_Panel_v4");
    // Same component class as the package panel, but with its own template; the PACKAGE_UI_TYPE
    // value tells the component which of the two it is serving.
    if (panel) panel->UI_Init(PACKAGE_UI_TYPE::AD_REMOVE, std::move(callback));
    return panel;
}
SPECIAL_SHOP_UI_Script* Link_Script::Special_Weapon_UI_Panel(Delegate_Void callback) {
    auto* shop = Placed<SPECIAL_SHOP_UI_Script>(kMenuFolder, "SPECIAL_SHOP_UI_Panel");
    if (shop) shop->UI_Init(std::move(callback));
    return shop;
}
SPECIAL_WEAPON_UI_Script* Link_Script::Special_Weapon_1_UI_Panel(Delegate_Void callback) {
    auto* offer = Placed<SPECIAL_WEAPON_UI_Script>(kMenuFolder, "SPECIAL_WEAPON_1_UI_Panel");
    // The two weapon offers share one component class, so template name and type must be changed
    // together: this one pairs SPECIAL_WEAPON_1 with SPECIAL_PACKAGE, the next pairs
    // SPECIAL_WEAPON_2 with FLAME_THROWER.
    if (offer) offer->UI_Init(PACKAGE_UI_TYPE::SPECIAL_PACKAGE, std::move(callback));
    return offer;
}
SPECIAL_WEAPON_UI_Script* Link_Script::Special_Weapon_2_UI_Panel(Delegate_Void callback) {
    auto* offer = Placed<SPECIAL_WEAPON_UI_Script>(kMenuFolder, "SPECIAL_WEAPON_2_UI_Panel");
    if (offer) offer->UI_Init(PACKAGE_UI_TYPE::FLAME_THROWER, std::move(callback));
    return offer;
}
// ---- end of special offers --------------------------------------------------------------------
// ---- Level-up package opener ----------------------------------------------------------------
LEVELUP_PACKAGE_Script* Link_Script::LevelUp_Package_UI_Panel_View(Delegate_Void callback) {
    // Get gives nullptr when no panel was opened or the last one is gone, and both cases lead to a
    // fresh placement below.
    LEVELUP_PACKAGE_Script* panel = LevelUp_Package_UI_Panel_Script.Get();
    // A panel closing this frame is as good as gone: its handle empties at the frame's end.
    if (panel && panel->gameObject().destroyPending()) panel = nullptr;
    if (!panel) {
        panel = Placed<LEVELUP_PACKAGE_Script>(kMenuFolder, "LevelUp_Package_UI_Panel");
        // Stored before the null test, so a failed placement also replaces the handle to a closing
        // panel with an empty one, and the next call tries again.
        LevelUp_Package_UI_Panel_Script = engine::Ref<LEVELUP_PACKAGE_Script>(panel);
        if (!panel) return nullptr;
    }
    // Runs for a reused panel too, so a second call while the panel is open gives it the new
    // callback and sets it to PACKAGE_1 again instead of stacking a second copy.
    panel->UI_Init(std::move(callback));
    panel->Package_UI_Init(LEVELUP_PACKAGE_TYPE::PACKAGE_1);
    return panel;
}
// ---- end of level-up package opener ---------------------------------------------------------
void Link_Script::BossRaid_Entry_Time_Panel_View(Delegate_Void callback) {
    if (auto* panel =
            Panel_Load<BOSSRAID_ENTRY_TIME_UI_Script>("5_Boss_Raid_Prefab/", "BossRaid_Entry_Time_UI_Panel"))
        panel->UI_Init(std::move(callback));
}
// ---- Mode open notices ----------------------------------------------------------------------

namespace {

// Places the notice's template and starts it; a template that is missing or
// lacks the notice is logged and taken away, and the callback is not called.
void Mode_Open_Notice_View(Link_Script& hub, const char* folder, const char* name, Delegate_Int callback) {
    // Takes the hub as a parameter, unlike Placed, and adds the full template path to the error
    // when the component is missing.
    engine::GameObject* instance = hub.Prefab_Load(folder, name);
    if (!instance) return;
    auto* notice = instance->GetComponent<Mode_Open_Notice_Script>();
    if (!notice) {
        engine::Log::Error(std::string("Prefab_Load: template \"") + folder + name +
                           "\" lacks its notice component on the root; removed");
        engine::Destroy(instance);
        return;
    }
    // The callback takes an int here, unlike the Delegate_Void of the other openers; the three
    // mode openers below differ only in folder and template name.
    notice->UI_Init(std::move(callback));
}

}  // namespace

void Link_Script::Survival_Mode_Open_UI_Panel_View(Delegate_Int callback) {
    Mode_Open_Notice_View(*this, "4_New_Survival_Prefab/", "Survival_Mode_Open_UI_Panel",
                          std::move(callback));
}
void Link_Script::BossRiad_Mode_Open_UI_Panel_View(Delegate_Int callback) {
    Mode_Open_Notice_View(*this, "5_Boss_Raid_Prefab/", "BossRaid_Mode_Open_UI_Panel", std::move(callback));
}
void Link_Script::PVP_Mode_Open_UI_Panel_View(Delegate_Int callback) {
    Mode_Open_Notice_View(*this, "6_PVP_Prefab/", "PVP_Open_UI_Panel", std::move(callback));
}
// ---- end of mode open notices -----------------------------------------------------------------
// ---- Survival-defence openers -----------------------------------------------------------------
SURVIVAL_GET_AI_WEAPON_UI_Script* Link_Script::Survival_Get_AI_Weapon_UI_Panel_View(bool AI_Weapon_Check,
                                                                                    Delegate_Void callback) {
    auto* popup =
        Placed<SURVIVAL_GET_AI_WEAPON_UI_Script>("4_New_Survival_Prefab/", "Survival_Get_AI_Weapon_UI_Panel");
    // AI_Weapon_Check is passed on untouched; the popup decides what it means, and nothing is
    // stored in the hub.
    if (popup) popup->UI_Init(AI_Weapon_Check, std::move(callback));
    return popup;
}
// ---- end of survival-defence openers ----------------------------------------------------------
