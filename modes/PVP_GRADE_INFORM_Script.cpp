/*
 * Builds the tier table when opened, placing a row for each grade from 1 to the hub's maximum and
 * handing it the grade to fill itself with. The back key goes through the same handler as the exit
 * button, so both close the panel by destroying it.
 */
#include "modes/PVP_GRADE_INFORM_Script.h"

#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "modes/PVP_GRADE_REWARD_Script.h"

GRIMHOLD_COMPONENT(PVP_GRADE_INFORM_Script, "PVP_GRADE_INFORM_Script",
                   t.Field("Scroll_Position", &PVP_GRADE_INFORM_Script::Scroll_Position))

void PVP_GRADE_INFORM_Script::UI_Init() {
    engine::GameObject* list = Scroll_Position.Get();
    // Without a scroll container the rows go straight under the panel itself.
    engine::Transform* parent = list ? &list->transform() : &transform();
    for (int grade = 1; grade <= Link_Script::i()->PVP_Maximum_Grade; ++grade) {
        engine::GameObject* row = engine::Templates::Instantiate(kRowTemplate, parent);
        auto* script = row ? row->GetComponent<PVP_GRADE_REWARD_Script>() : nullptr;
        if (!script) {
            engine::Log::Error(std::string("PVP_GRADE_INFORM_Script: template \"") + kRowTemplate +
                               "\" could not be placed as a tier row");
            // A row without the script is removed, and the loop stops because the later rows would
            // come from the same template.
            if (row) engine::Destroy(row);
            break;
        }
        script->Set_Reward(grade);
    }
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void PVP_GRADE_INFORM_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("Exit_Button");
}

void PVP_GRADE_INFORM_Script::Button_Down_Event(const std::string&) {}

void PVP_GRADE_INFORM_Script::Button_Up_Event(const std::string& name) {
    if (name == "Exit_Button") engine::Destroy(&gameObject());
}
