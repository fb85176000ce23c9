#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "services/IN_APP_PURCHASE_Driver.h"

// The offer of one special weapon: the special package (product 11) or the
// flame-thrower (product 15). The purchase service grants the goods by product.
class SPECIAL_WEAPON_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int Special_Package_Product = 11;
    static constexpr int Flame_Thrower_Product = 15;

    engine::Ref<engine::GameObject> Retraction_UI_OJ;
    engine::Ref<engine::Text> Price_Text;
    engine::Ref<engine::GameObject> Complete_Panel_OJ;
    engine::Ref<engine::Text> Complete_Note_Text;

    Delegate_Void UI_Exit_Del;
    PACKAGE_UI_TYPE Package_UI_Type = PACKAGE_UI_TYPE::SPECIAL_PACKAGE;
    bool First_InApp_Check = false;

    void UI_Init(PACKAGE_UI_TYPE type, Delegate_Void exit);
    int Product() const;

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;

  private:
    void Purchase_Watch();
    // Destroys the panel, then calls the exit callback.
    void Close();

    IN_APP_PURCHASE_Driver Purchase;
    bool Closing = false;
};
