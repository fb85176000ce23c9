#include "core/APPLICATION_QUIT_Script.h"

#include "core/OBJECT_SIBLING_Script.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(APPLICATION_QUIT_Script, "APPLICATION_QUIT_Script", (void)t)

namespace {

// The cross-promotion panel and its opener arrive with the cross-promotion work;
// until then the button says so and the dialog stays.
void Open_More_Game() {
    engine::Log::Warning("APPLICATION_QUIT_Script: the cross-promotion panel is not available");
}

}  // namespace

void APPLICATION_QUIT_Script::Awake() {
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void APPLICATION_QUIT_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("No_Button");
}

void APPLICATION_QUIT_Script::Button_Down_Event(const std::string&) {}

void APPLICATION_QUIT_Script::Button_Up_Event(const std::string& name) {
    if (name == "Yes_Button")
        engine::Device::Quit();
    else if (name == "No_Button")
        engine::Destroy(&gameObject());
    else if (name == "More_Button")
        Open_More_Game();
}
