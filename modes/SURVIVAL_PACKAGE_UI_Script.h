#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "services/IN_APP_PURCHASE_Driver.h"

enum class SURVIVAL_PACKAGE_UI_TYPE { PLAYER_WEAPON = 0, AI_WEAPON = 1 };

// The package offer of one of the two survival weapons sold for real money
// (1003 for the player, 2002 for the companion). The purchase runs through the
// shared purchase driver; the purchase service grants the goods by product, and
// this panel shows the outcome.
class SURVIVAL_PACKAGE_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int Player_Weapon_Product = 13;
    static constexpr int AI_Weapon_Product = 14;

    engine::Ref<engine::GameObject> Player_Weapon_UI;
    engine::Ref<engine::GameObject> AI_Weapon_UI;
    engine::Ref<engine::Text> Price_Text;
    engine::Ref<engine::GameObject> Complete_Panel_OJ;
    engine::Ref<engine::Text> Complete_Note_Text;
    engine::Ref<engine::GameObject> Retraction_Only_Korea_OJ;

    Delegate_Void UI_Exit_Del;
    SURVIVAL_PACKAGE_UI_TYPE Package_UI_Type = SURVIVAL_PACKAGE_UI_TYPE::PLAYER_WEAPON;
    bool Package_UI_Panel_Complete_Check = false;

    void UI_Init(SURVIVAL_PACKAGE_UI_TYPE type, Delegate_Void UI_Exit_Del);
    void Weapon_Buy_Start();
    void InApp_Operation();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // The store product of the kind (an index into the purchase service's ids).
    static int Product_Of(SURVIVAL_PACKAGE_UI_TYPE type);
    // The price label: the store's price of the product while its price list
    // holds one on a device build, "BUY" otherwise.
    static std::string Price_Label(SURVIVAL_PACKAGE_UI_TYPE type);

  protected:
    void Update() override;

  private:
    void Exit();

    IN_APP_PURCHASE_Driver Purchase;
    bool Closing = false;
};
