#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.h"

// The quit dialog ("100_Common_Prefab/APP_QUIT_UI_Panel", opened from the main
// menu): "Yes_Button" ends the application, "No_Button" and the back key close
// the dialog, "More_Button" opens the cross-promotion panel over it.
class APPLICATION_QUIT_Script : public engine::Component {
  public:
    std::string_view TypeName() const override { return "APPLICATION_QUIT_Script"; }

    void Button_Down_Event(const std::string& name);
    void Button_Up_Event(const std::string& name);
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void Update() override;
};
