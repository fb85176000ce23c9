#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The weapon-unlocked popup: the companion-weapon page (survival mission) or the
// player-weapon page (survival-defence lobby). "OK_Button", the page itself
// ("Player_Weapon_Unlock_UI") and the back key while in front close it.
class SURVIVAL_GET_AI_WEAPON_UI_Script : public Button_Relay_Panel {
  public:
    engine::Ref<engine::GameObject> AI_Weapon_Unlock_UI_OJ;
    engine::Ref<engine::GameObject> Player_Weapon_Unlock_UI_OJ;

    // Shows the companion page when AI_Weapon_Check, else the player page; keeps
    // the callback (which may be empty) and brings the popup to the front.
    void UI_Init(bool AI_Weapon_Check, Delegate_Void callback);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;

  private:
    Delegate_Void UI_Exit_Del;
};
