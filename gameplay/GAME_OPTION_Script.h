#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

// The in-mission options ("1_GamePlay_Prefab/GameOption_Panel"), made on the
// first pause and kept. Its sliders and controls come with the panel.
class GAME_OPTION_Script : public engine::Component {
  public:
    int Fill_Count = 0;

    virtual void Panel_View(bool View_Check) { gameObject().SetActive(View_Check); }
    virtual void Panel_View_SetAsLastSibling() { transform().SetAsLastSibling(); }
    // Fills the controls from the hub's options.
    virtual void Option_UI_Init() { ++Fill_Count; }
};
