/*
 * Runs the consent dialog: shows one of three panels, turns button names into actions and saves
 * the answer in Link_Script. GDPR_UI_Init picks the panel and fixes whether this is the
 * first-start use, which later decides what several buttons do. The back key goes through the same
 * handler as the buttons, so both follow the same rules. Agreeing, quitting and closing all set
 * Closing, after which input is ignored.
 */
#include "services/GDPR_UI_Script.h"

#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "core/Scene_Object_Names.h"
#include "engine/device/Device.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/MAINMENU_Script.h"

GRIMHOLD_COMPONENT(GDPR_UI_Script, "GDPR_UI_Script",
                   t.Field("GDPR_Panel_0_OJ", &GDPR_UI_Script::GDPR_Panel_0_OJ)
                       .Field("GDPR_Panel_1_OJ", &GDPR_UI_Script::GDPR_Panel_1_OJ)
                       .Field("GDPR_Panel_2_OJ", &GDPR_UI_Script::GDPR_Panel_2_OJ)
                       .Field("GDPR_Panel_0_Back_Button", &GDPR_UI_Script::GDPR_Panel_0_Back_Button)
                       .Field("GDPR_Panel_1_Back_Button", &GDPR_UI_Script::GDPR_Panel_1_Back_Button))

void GDPR_UI_Script::Awake() {
    if (engine::GameObject* menu = engine::GameObject::Find(Scene_Object_Names::MainMenu_Script_OJ))
        MainMenu_Script = menu->GetComponent<MAINMENU_Script>();
}

void GDPR_UI_Script::GDPR_UI_Init(GDPR_PANEL_NUM panel) {
    // Fixed for the dialog's life: moving on to PANEL_2 changes Shown but not this, so "No_Button"
    // still knows where to return.
    First_Start_Use = panel == GDPR_PANEL_NUM::PANEL_0;
    Show(panel);
    // The back key still acts on these two; only the control is hidden.
    if (panel == GDPR_PANEL_NUM::PANEL_0)
        if (engine::GameObject* back = GDPR_Panel_0_Back_Button.Get()) back->SetActive(false);
    if (panel == GDPR_PANEL_NUM::PANEL_1)
        if (engine::GameObject* back = GDPR_Panel_1_Back_Button.Get()) back->SetActive(false);
}

void GDPR_UI_Script::Show(GDPR_PANEL_NUM panel) {
    Shown = panel;
    // The order must follow the enum's numeric values, because the index is compared with the cast
    // panel: for value 2, entries 0 and 1 are switched off and entry 2 on.
    const engine::Ref<engine::GameObject>* panels[] = {&GDPR_Panel_0_OJ, &GDPR_Panel_1_OJ, &GDPR_Panel_2_OJ};
    for (int n = 0; n < 3; ++n)
        if (engine::GameObject* object = panels[n]->Get()) object->SetActive(n == static_cast<int>(panel));
}

void GDPR_UI_Script::Panel_View(bool show) {
    gameObject().SetActive(show);
}

void GDPR_UI_Script::Panel_View_SetAsLastSibling() {
    transform().SetAsLastSibling();
}

void GDPR_UI_Script::Update() {
    MAINMENU_Script* menu = MainMenu_Script.Get();
    // Without the menu object there is no back key here; the buttons still work.
    if (!menu || !menu->ESC_Key_Check()) return;
    switch (Shown) {
        case GDPR_PANEL_NUM::PANEL_0:
            Button_Up_Event("Panel_0_Back_Button");
            break;
        case GDPR_PANEL_NUM::PANEL_1:
            Button_Up_Event("Panel_1_Back_Button");
            break;
        case GDPR_PANEL_NUM::PANEL_2:
            Button_Up_Event("No_Button");
            break;
    }
}

void GDPR_UI_Script::Button_Down_Event(const std::string&) {}

void GDPR_UI_Script::Button_Up_Event(const std::string& name) {
    // Keeps a second press from acting after the first has decided, for instance agreeing once
    // quitting has begun.
    if (Closing) return;
    if (name == "Learn_More_Button") {
        const std::string url = Game_Settings::Text(Policy_URL_Setting);
        if (!url.empty()) Link_Script::i()->Open_URL(url);
    } else if (name == "Agree_Button") {
        Agree();
    } else if (name == "Disagree_Button") {
        Show(GDPR_PANEL_NUM::PANEL_2);
    } else if (name == "Yes_Button" || name == "Panel_0_Back_Button") {
        Quit();
    } else if (name == "Read_Agree_Button") {
        // Reopened from the options, this only closes the dialog and leaves the stored consent
        // untouched.
        if (First_Start_Use)
            Agree();
        else
            Close();
    } else if (name == "No_Button") {
        // From the options, PANEL_1, "Disagree_Button" and then "No_Button" ends in Close with the
        // consent as it was.
        if (First_Start_Use)
            Show(GDPR_PANEL_NUM::PANEL_0);
        else
            Close();
    } else if (name == "Panel_1_Back_Button") {
        Close();
    }
}

// Consent is saved before the menu is moved on, and it is saved even if the menu is gone.
void GDPR_UI_Script::Agree() {
    Link_Script* hub = Link_Script::i();
    hub->GDPR_Check = 1;
    hub->Option_Data_Save();
    if (MAINMENU_Script* menu = MainMenu_Script.Get()) menu->MainMenu_State = MAINMENU_STATE::TITLE_INIT;
    Close();
}

// A withdrawal quits: consent must not still count as given at the next start.
void GDPR_UI_Script::Quit() {
    Link_Script* hub = Link_Script::i();
    // At a first start the value is already 0, so quitting then writes nothing.
    if (hub->GDPR_Check != 0) {
        hub->GDPR_Check = 0;
        hub->Option_Data_Save();
    }
    Closing = true;
    engine::Device::Quit();
}

void GDPR_UI_Script::Close() {
    Closing = true;
    engine::Destroy(&gameObject());
}
