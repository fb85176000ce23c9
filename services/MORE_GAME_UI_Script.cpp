/*
 * Shows a panel of promoted games and opens a game's link when its button is released, paying gold
 * on Android for the first visit to each. A saved flag per game records that visit and decides
 * whether the reward icon shows. Button names, flag keys and links are all tied to the position in
 * MORE_GAME_KIND. Leaving by button or back key ends in Exit, which hands control back through the
 * callback given to UI_Init.
 */
#include "services/MORE_GAME_UI_Script.h"

#include <utility>

#include "core/DEFINE_Script.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/SAVE_Script.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(MORE_GAME_UI_Script, "MORE_GAME_UI_Script",
                   t.Field("Reward_UI_OJ", &MORE_GAME_UI_Script::Reward_UI_OJ)
                       .Field("Reward_Value_Text", &MORE_GAME_UI_Script::Reward_Value_Text)
                       .Field("Reward_Gold_Value", &MORE_GAME_UI_Script::Reward_Gold_Value))

namespace {

// Must follow the enum's order. Each name is both a button name and the end of a saved key:
// TOWER_SIEGE gives MoreGame_Get_Reward_Check_TOWER_SIEGE.
constexpr const char* kKindNames[MORE_GAME_UI_Script::Kind_Count] = {
    "GRIM_SNIPER", "DEAD_HIGHWAY", "TOWER_SIEGE",  "CRYPT_PUZZLE",
    "SKY_RAIDERS", "IRON_LEGION",  "NIGHT_HUNTER", "LAST_OUTPOST",
};

}  // namespace

const char* MORE_GAME_UI_Script::Kind_Name(MORE_GAME_KIND kind) {
    return kKindNames[static_cast<int>(kind)];
}

std::string MORE_GAME_UI_Script::Reward_Key(MORE_GAME_KIND kind) {
    return std::string("MoreGame_Get_Reward_Check_") + Kind_Name(kind);
}

void MORE_GAME_UI_Script::Awake() {
    for (int n = 0; n < Kind_Count; ++n)
        One_Link_URL[n] = Game_Settings::Text("more_game_link_" + std::to_string(n));
}

void MORE_GAME_UI_Script::UI_Init(Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
    Reward_Icon_OJ_Init();
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

bool MORE_GAME_UI_Script::Get_Reward_Check(MORE_GAME_KIND kind) {
    return SAVE_Script::LoadData_Get_Bool(Reward_Key(kind));
}

// Goes by the shorter of the game count and the icon list and passes over empty entries, so a
// partly filled panel works. iOS hides the icons because no gold is paid there.
void MORE_GAME_UI_Script::Reward_Icon_OJ_Init() {
    for (int n = 0; n < Kind_Count && n < static_cast<int>(Reward_UI_OJ.size()); ++n) {
        engine::GameObject* icon = Reward_UI_OJ[n].Get();
        if (!icon) continue;
        if (DEFINE_Script::Define_OS == DEFINE_OS::ANDROID)
            icon->SetActive(!Get_Reward_Check(static_cast<MORE_GAME_KIND>(n)));
        else if (DEFINE_Script::Define_OS == DEFINE_OS::IOS)
            icon->SetActive(false);
    }
    for (const auto& label : Reward_Value_Text)
        if (engine::Text* text = label.Get()) text->set_text("x" + std::to_string(Reward_Gold_Value));
}

// Offline it returns before the flag is set, so the reward can still be earned later. The flag is
// recorded before the gold is added, so a repeated press cannot pay twice.
void MORE_GAME_UI_Script::Market_URL_Open(MORE_GAME_KIND kind) {
    Link_Script* hub = Link_Script::i();
    if (!hub->Network_Connect_Check()) return;
    if (!Get_Reward_Check(kind)) {
        SAVE_Script::SaveData(Reward_Key(kind), true);
        SAVE_Script::SaveData_Record();
        if (DEFINE_Script::Define_OS == DEFINE_OS::ANDROID) {
            // Through the capped add: a reward must never push gold past its cap.
            hub->User_Gold_Plus(Reward_Gold_Value);
            hub->Player_Data_Save();
        }
    }
    Reward_Icon_OJ_Init();
    const std::string& link = One_Link_URL[static_cast<int>(kind)];
    if (!link.empty()) hub->Open_URL(link);
}

void MORE_GAME_UI_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("Exit_Button");
}

void MORE_GAME_UI_Script::Button_Down_Event(const std::string&) {}

void MORE_GAME_UI_Script::Button_Up_Event(const std::string& name) {
    // Exit sets Closing, so button events that still arrive for the closing panel do nothing.
    if (Closing) return;
    if (name == "Exit_Button") {
        Exit();
        return;
    }
    for (int n = 0; n < Kind_Count; ++n)
        if (name == kKindNames[n]) Market_URL_Open(static_cast<MORE_GAME_KIND>(n));
}

void MORE_GAME_UI_Script::Exit() {
    Closing = true;
    engine::Destroy(&gameObject());
    // Moved into a local first, so the callback runs once at most and its call no longer depends
    // on the panel's member.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
