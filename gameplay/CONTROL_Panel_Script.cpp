#include "gameplay/CONTROL_Panel_Script.h"

#include "core/Link_Script.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"

GRIMHOLD_COMPONENT(CONTROL_Panel_Script, "CONTROL_Panel_Script",
                   t.Field("Clear_UI_OJ", &CONTROL_Panel_Script::Clear_UI_OJ)
                       .Field("Timeup_UI_OJ", &CONTROL_Panel_Script::Timeup_UI_OJ)
                       .Field("Wave_Zombie_Set_OJ", &CONTROL_Panel_Script::Wave_Zombie_Set_OJ)
                       .Field("Alret_UI_OJ", &CONTROL_Panel_Script::Alret_UI_OJ)
                       .Field("New_Survival_Wave_UI_Set_OJ",
                              &CONTROL_Panel_Script::New_Survival_Wave_UI_Set_OJ)
                       .Field("New_Survival_Reward_UI_OJ", &CONTROL_Panel_Script::New_Survival_Reward_UI_OJ)
                       .Field("m_bulletNumTr", &CONTROL_Panel_Script::m_bulletNumTr)
                       .Field("AI_Name", &CONTROL_Panel_Script::AI_Name)
                       .Field("AI_Shield_UI_Text", &CONTROL_Panel_Script::AI_Shield_UI_Text)
                       .Field("AI_Grenade_UI_Text", &CONTROL_Panel_Script::AI_Grenade_UI_Text))

void CONTROL_Panel_Script::Button_Down_Event(std::string_view name) {
    if (name != Mission_Names::Exit_Button && name != Mission_Names::PVP_Exit_Button) return;
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->Exit_Button_Event();
}

void CONTROL_Panel_Script::Bullet_Buy_Num_View(int Bullet_Coin) {
    Bullet_Buy_Num = Bullet_Coin;
    engine::GameObject* num = Link_Script::i()->Prefab_Load(Mission_Names::GamePlay_Prefab, "Bullet_Buy_Num");
    if (!num) return;
    if (const engine::GameObject* at = m_bulletNumTr.Get())
        num->transform().set_position(at->transform().position());
    // The template holds one label and one icon.
    if (engine::Text* text = num->GetComponentInChildren<engine::Text>(true))
        text->set_text("-" + std::to_string(Bullet_Coin));
    if (engine::Image* icon = num->GetComponentInChildren<engine::Image>(true))
        icon->SetSprite("101_Image/SpritePacker_UI", "icon_coin");
}
