#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Slider.h"

class GAMEPLAY_Script;

// The in-mission options ("1_GamePlay_Prefab/GameOption_Panel"), made on the
// first pause and kept. Toggles change the hub's settings in memory; closing
// writes the sliders and saves every option.
class GAME_OPTION_Script : public Button_Relay_Panel {
  public:
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    engine::Ref<engine::Slider> Sound_Slider, Control_Slider, Zoom_Control_Slider;
    engine::Ref<engine::GameObject> Vibration_OJ, Vibration_ON_Select_Img, Vibration_OFF_Select_Img,
        FPS_30_Select_Img, FPS_60_Select_Img, Resolution_NHD_Img, Resolution_QHD_Img, Resolution_HD_Img,
        Shadow_ON_Img, Shadow_Off_Img;

    int Fill_Count = 0;

    virtual void Panel_View(bool View_Check) { gameObject().SetActive(View_Check); }
    virtual void Panel_View_SetAsLastSibling() { transform().SetAsLastSibling(); }
    // Fills the controls from the hub's options.
    virtual void Option_UI_Init();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Awake() override;

  private:
    void Update() override;
    void Marks_View();
    void Store_And_Hide();
};
