#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The matchmaking wait. The main menu runs the queue; this popup only shows
// the seconds left, or for good that no opponent was found, and "OK_Button"
// (or the back key) cancels through the callback.
class PVP_QUEUE_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int kTimeText = 2000015;

    // Keeps the callback (which may be empty) and brings the popup to the front.
    void UI_Init(Delegate_Void callback);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    engine::Ref<engine::Text> Time_Text;
    engine::Ref<engine::GameObject> Failed_Text;
    Delegate_Void UI_Exit_Del;

  protected:
    void Update() override;

  private:
    void Refresh();
    bool Failed = false;
};
