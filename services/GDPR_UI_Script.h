#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class MAINMENU_Script;

// The data-processing consent dialog: asked at the first start (PANEL_0),
// reopened from the options screen (PANEL_1), and the "are you sure" panel
// after a disagreement (PANEL_2). It destroys itself when it closes; the menu
// creates it again when next needed.
//
// At the first start the menu waits until the player agrees, so there every way
// out either agrees or quits: "Read_Agree_Button" agrees, and leaving PANEL_2
// ("No_Button", the back key) returns to PANEL_0.
class GDPR_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr const char* Policy_URL_Setting = "gdpr_policy_url";

    engine::Ref<MAINMENU_Script> MainMenu_Script;
    engine::Ref<engine::GameObject> GDPR_Panel_0_OJ;
    engine::Ref<engine::GameObject> GDPR_Panel_1_OJ;
    engine::Ref<engine::GameObject> GDPR_Panel_2_OJ;
    engine::Ref<engine::GameObject> GDPR_Panel_0_Back_Button;
    engine::Ref<engine::GameObject> GDPR_Panel_1_Back_Button;

    void GDPR_UI_Init(GDPR_PANEL_NUM panel);
    void Panel_View(bool show);
    void Panel_View_SetAsLastSibling();
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    GDPR_PANEL_NUM Shown_Panel() const { return Shown; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Show(GDPR_PANEL_NUM panel);
    void Agree();
    void Quit();
    void Close();

    GDPR_PANEL_NUM Shown = GDPR_PANEL_NUM::PANEL_0;
    bool First_Start_Use = false;
    bool Closing = false;
};
