#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

enum class AGREEMENT_STATE : int {
    INIT = 0,
    AGREEMENT = 1,
    AGREEMENT_CHECK = 2,
};

// The personal-information agreement: two fixed texts and a check box. Ticking
// the box accepts; half a second later the screen calls back and goes.
class AGREEMENT_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr const char* Text_1_Path = "112_Orvan_File/Personal_Information_1";
    static constexpr const char* Text_2_Path = "112_Orvan_File/Personal_Information_2";

    engine::Ref<engine::Text> Personal_Information_1_Text;
    engine::Ref<engine::Text> Personal_Information_2_Text;
    engine::Ref<engine::Image> Check_Img;
    Delegate_Void UI_Exit_Del;
    AGREEMENT_STATE Agreement_State = AGREEMENT_STATE::INIT;
    float View_Wait_Time = 0;

    void UI_Init(Delegate_Void callback);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;
};
