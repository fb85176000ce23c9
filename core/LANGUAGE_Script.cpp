/*
 * Looks up the object's text label once in Awake, then writes the text of Text_Index into it on
 * each OnEnable.
 */
#include "core/LANGUAGE_Script.h"

#include <string>

#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Text.h"

GRIMHOLD_COMPONENT(LANGUAGE_Script, "LANGUAGE_Script", t.Field("Text_Index", &LANGUAGE_Script::Text_Index))

void LANGUAGE_Script::Awake() {
    Language_Text = GetComponent<engine::Text>();
    if (!Language_Text.Get())
        engine::Log::Warning("LANGUAGE_Script on \"" + gameObject().name() +
                             "\": no text label on the object");
}

void LANGUAGE_Script::OnEnable() {
    if (Text_Index == -1) return;
    engine::Text* label = Language_Text.Get();
    if (!label) return;  // warned when created
    // i() creates the hub if none exists yet; an id without a text gives "", which blanks the
    // label.
    label->set_text(Link_Script::i()->Text_Data(Text_Index));
}
