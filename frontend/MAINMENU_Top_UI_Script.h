#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class MAINMENU_Script;

// The top currency bar: coin and gold with a short count-up after a change, the
// shop and options buttons (main menu only) and the free-gold advert or
// offerwall button. Lobbies and some mission screens carry their own copy.
class MAINMENU_Top_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr float Count_Up_Time = 0.5f;
    static constexpr int AD_CONTINUE_MAX = 5;

    engine::Ref<engine::Text> Coin_Text;
    engine::Ref<engine::Text> Gold_Text;
    engine::Ref<engine::GameObject> AD_Continue_Free_Button_OJ;
    engine::Ref<engine::Text> AD_Now_Get_Reword_Text;
    engine::Ref<engine::Text> AD_Continue_Count_Text;
    engine::Ref<engine::GameObject> AD_Reword_Gold_Icon_Img_OJ;
    engine::Ref<engine::GameObject> AD_Reword_Coin_Icon_Img_OJ;
    engine::Ref<engine::GameObject> AD_Tapjoy_MainMenu_Button_OJ;
    engine::Ref<engine::GameObject> Option_Button_OJ;
    engine::Ref<MAINMENU_Script> MainMenu_Script;
    engine::Ref<engine::GameObject> GamePlay_Script;

    float Num_Ani_Time = 0;
    int Coin_UI_Num = 0;
    int Gold_UI_Num = 0;
    int m_nSiblingIdx = 0;
    bool MainMenu_Check = false;

    void Panel_View(bool show);
    void Option_Button_View(bool show);
    void AD_Continue_Free_Button_View(bool show);
    void Top_UI_Update() { Num_Ani_Time = Count_Up_Time; }
    void AD_Free_Gold_Button_Init();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // One frame of the count-up of a shown amount toward its balance.
    static int Count_Step(int shown, int balance, float dt);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Write_Texts();
};
