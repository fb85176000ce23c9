/*
 * Turns presses and releases on a control into named messages to its panel, with a click sound and
 * a shrink while held. The pointer handlers set the pressed flag and pass the event on through
 * Send; Update reads that flag each frame to ease the scale.
 */
#include "core/Button_Script.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

GRIMHOLD_COMPONENT(Button_Script, "Button_Script",
                   t.Field("Panel_Transform", &Button_Script::Panel_Transform)
                       .Field("Sound_Button_Type", &Button_Script::Sound_Button_Type)
                       .Field("Sound_Index", &Button_Script::Sound_Index)
                       .Field("Button_Down_Ani_Use", &Button_Script::Button_Down_Ani_Use))

namespace {

void Play_Click(int index) {
    SoundManager* sm = SoundManager::i();
    sm->Sound_One_Play(sm->Audio_Source_Effect, index);
}

}  // namespace

// Overwrites any earlier name, so a name given through Change_OJ_Name lasts only when that call
// comes after this one.
void Button_Script::Awake() {
    Transform_Name = gameObject().name();
}

bool Button_Script::Send(std::string_view event) const {
    engine::GameObject* panel = Panel_Transform.Get();
    if (!panel) {
        engine::Log::Warning("Button_Script '" + Transform_Name + "': no panel to send " +
                             std::string(event) + " to");
        return false;
    }
    panel->SendMessage(event, engine::MessageArg(Transform_Name));
    return true;
}

// The panel's handler may close the panel or end the scene, so what the click
// needs is read before the event goes out and nothing of this control is
// touched after it.
void Button_Script::OnPointerDown(engine::PointerEventData&) {
    OnPointerDown_Check = true;
    const bool click = Sound_Button_Type == SOUND_BUTTON_TYPE::DOWN_EVENT;
    const int index = Sound_Index;
    Send("Button_Down_Event");
    if (click) Play_Click(index);
}

void Button_Script::OnPointerUp(engine::PointerEventData& eventData) {
    OnPointerDown_Check = false;
    // The flag is already cleared here, so a dragged control still grows back although its panel
    // hears nothing.
    if (eventData.dragging) return;
    const bool click = Sound_Button_Type == SOUND_BUTTON_TYPE::UP_EVENT;
    const int index = Sound_Index;
    Send("Button_Up_Event");
    if (click) Play_Click(index);
}

void Button_Script::Update() {
    if (!Button_Down_Ani_Use) return;
    const float target = OnPointerDown_Check ? Down_Scale : 1.0f;
    // Capped at 1 so a long frame lands on the target instead of passing it: 0.02 s gives 0.3 and
    // takes a pressed scale from 1 to 0.955, while 0.1 s gives 1.5 and is cut to 1.
    const float f = std::min(1.0f, engine::Time::deltaTime() * Scale_Speed);
    engine::Vector3 s = transform().localScale();
    s.x += (target - s.x) * f;
    s.y += (target - s.y) * f;
    s.z += (target - s.z) * f;
    transform().set_localScale(s);
}
