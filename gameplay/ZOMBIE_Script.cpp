#include "gameplay/ZOMBIE_Script.h"

#include "engine/resource/ComponentRegistry.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"

GRIMHOLD_COMPONENT(ZOMBIE_Script, "ZOMBIE_Script")

void ZOMBIE_Script::Link_Init(engine::Ref<GAMEPLAY_Script> driver, engine::Ref<GAMECAMERA_Script> camera,
                              engine::Ref<CONTROL_Panel_Script> control, engine::Ref<AI_GAMEPLAY_Script> rival) {
    GamePlay_Script = driver;
    GameCamera_Script = camera;
    Control_Panel_Script = control;
    AI_GamePlay_Script = rival;
}
