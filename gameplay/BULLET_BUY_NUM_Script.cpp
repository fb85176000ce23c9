/*
 * Limits the label's life: Start hands its whole object to the engine's delayed destroy, so text
 * and icon go together after Auto_Destroy_Time.
 */
#include "gameplay/BULLET_BUY_NUM_Script.h"

#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(BULLET_BUY_NUM_Script, "BULLET_BUY_NUM_Script",
                   t.Field("Auto_Destroy_Time", &BULLET_BUY_NUM_Script::Auto_Destroy_Time)
                       .Field("Num_Text", &BULLET_BUY_NUM_Script::Num_Text)
                       .Field("Icon_Image", &BULLET_BUY_NUM_Script::Icon_Image))

void BULLET_BUY_NUM_Script::Start() {
    engine::Destroy(&gameObject(), Auto_Destroy_Time);
}
