/*
 * Writes the hub's game version into the title panel when it wakes, and lets callers switch the
 * panel's whole object on or off with its texts.
 */
#include "frontend/TITLE_UI_Script.h"

#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(
    TITLE_UI_Script, "TITLE_UI_Script",
    t.Field("Note_Text", &TITLE_UI_Script::Note_Text).Field("Version_Text", &TITLE_UI_Script::Version_Text))

void TITLE_UI_Script::Awake() {
    if (engine::Text* version = Version_Text.Get()) version->set_text("V." + Link_Script::i()->Game_Version);
}

void TITLE_UI_Script::Panel_View(bool show) {
    gameObject().SetActive(show);
}
