#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

// When a control's click sound plays.
enum class SOUND_BUTTON_TYPE : int {
    UP_EVENT = 0,    // on release
    DOWN_EVENT = 1,  // on press
    NO_SOUND = 2,
};

// The relay on every pressable control: reports presses and releases by name
// to its panel ("Button_Down_Event" / "Button_Up_Event" with the name as a
// text argument, delivered to every component of the panel object that
// handles them), plays the click and shrinks the control while it is held.
// A release after a drag reports nothing, so a list can scroll under its rows.
class Button_Script : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
  public:
    static constexpr float Down_Scale = 0.85f;
    // Share of the remaining scale difference covered per second of frame time.
    static constexpr float Scale_Speed = 15.0f;

    // Rows made at run time take their numeric names through this.
    void Change_OJ_Name(std::string name) { Transform_Name = std::move(name); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::Ref<engine::GameObject> Panel_Transform;  // receives the control's events
    std::string Transform_Name;                       // the control object's name once it is created
    SOUND_BUTTON_TYPE Sound_Button_Type = SOUND_BUTTON_TYPE::UP_EVENT;
    int Sound_Index = 0;  // click clip in the sound manager's table
    bool Button_Down_Ani_Use = true;
    bool OnPointerDown_Check = false;  // the pointer is down on the control

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Sends the event to the panel; false when the control has no panel.
    bool Send(std::string_view event) const;
};
