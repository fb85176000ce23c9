#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "services/IN_APP_PURCHASE_Driver.h"

// The package panel in its two uses: the advert-removal offer (product 12,
// with a restore button on iOS) and the first-purchase package panel, which
// shows what a player's first purchase brings and, completed, that it came.
class PACKAGE_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int AD_Remove_Product = 12;
    // RemoveAdCheck from this value on: advertising is removed.
    static constexpr int AD_Removed = 50;

    engine::Ref<engine::GameObject> Retraction_Only_Korea_OJ;
    engine::Ref<engine::GameObject> Retore_Purchase_Button;
    engine::Ref<engine::GameObject> Complete_Panel_OJ;
    engine::Ref<engine::Text> Complete_Note_Text;
    engine::Ref<engine::Text> Price_Text;

    Delegate_Void UI_Exit_Del;
    PACKAGE_UI_TYPE Package_UI_Type = PACKAGE_UI_TYPE::AD_REMOVE;
    bool Package_UI_Panel_Complete_Check = false;

    void UI_Init(PACKAGE_UI_TYPE type, Delegate_Void exit);
    // Shows (completed) or hides the completion panel.
    void Pakage_UI_Init(bool completed);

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
