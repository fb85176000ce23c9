#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class GAMEPLAY_Script;

// The surrender dialog ("6_PVP_Prefab/PVP_Surrender_Panel"), opened instead of
// the pause in a player-versus-player match while the match goes on.
class PVP_Surrender_Script : public Button_Relay_Panel {
  public:
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;

    virtual void Panel_View(bool View_Check) { gameObject().SetActive(View_Check); }
    virtual void Panel_View_SetAsLastSibling() { transform().SetAsLastSibling(); }

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Awake() override;

  private:
    void Update() override;
};
