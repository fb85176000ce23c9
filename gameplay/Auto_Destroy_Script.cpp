/*
 * Start schedules the destruction of the component's whole object, with Auto_Destroy_Time as the
 * delay: 5 unless the field is set.
 */
#include "gameplay/Auto_Destroy_Script.h"

#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(Auto_Destroy_Script, "Auto_Destroy_Script",
                   t.Field("Auto_Destroy_Time", &Auto_Destroy_Script::Auto_Destroy_Time))

void Auto_Destroy_Script::Start() {
    engine::Destroy(&gameObject(), Auto_Destroy_Time);
}
