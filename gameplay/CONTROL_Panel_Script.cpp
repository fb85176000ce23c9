#include "gameplay/CONTROL_Panel_Script.h"

#include "engine/resource/ComponentRegistry.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"

GRIMHOLD_COMPONENT(CONTROL_Panel_Script, "CONTROL_Panel_Script",
                   t.Field("Clear_UI_OJ", &CONTROL_Panel_Script::Clear_UI_OJ)
                       .Field("Timeup_UI_OJ", &CONTROL_Panel_Script::Timeup_UI_OJ)
                       .Field("Wave_Zombie_Set_OJ", &CONTROL_Panel_Script::Wave_Zombie_Set_OJ)
                       .Field("Alret_UI_OJ", &CONTROL_Panel_Script::Alret_UI_OJ)
                       .Field("New_Survival_Wave_UI_Set_OJ",
                              &CONTROL_Panel_Script::New_Survival_Wave_UI_Set_OJ)
                       .Field("New_Survival_Reward_UI_OJ", &CONTROL_Panel_Script::New_Survival_Reward_UI_OJ))

void CONTROL_Panel_Script::Button_Down_Event(std::string_view name) {
    if (name != Mission_Names::Exit_Button && name != Mission_Names::PVP_Exit_Button) return;
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->Exit_Button_Event();
}
