/*
 * Spins the icon while the panel is active and lets its owner remove the panel or bring it to the
 * front.
 */
#include "core/LOADING_ROTATION_Panel_Script.h"

#include "engine/math/Vector3.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

GRIMHOLD_COMPONENT(LOADING_ROTATION_Panel_Script, "LOADING_ROTATION_Panel_Script",
                   t.Field("Icon_Loading", &LOADING_ROTATION_Panel_Script::Icon_Loading))

void LOADING_ROTATION_Panel_Script::Update() {
    // Scaling by the frame time keeps the speed independent of frame rate: 0.5 s turns it -90
    // degrees.
    if (engine::GameObject* icon = Icon_Loading.Get())
        icon->transform().Rotate(engine::Vector3(0, 0, Turn_Speed * engine::Time::deltaTime()));
}

void LOADING_ROTATION_Panel_Script::Panel_Destroy() {
    engine::Destroy(&gameObject());
}

void LOADING_ROTATION_Panel_Script::Panel_View_SetAsLastSibling() {
    transform().SetAsLastSibling();
}
