#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class GAMEPLAY_Script;

// The game-over panel ("1_GamePlay_Prefab/GameOver_Panel"): the paid continue
// or the way out; the older survival mode's wave and score; survival defence
// leaves on its own after 3 s; a match shows its outcome.
class GAMEOVER_Panel_Script : public Button_Relay_Panel {
  public:
    engine::Ref<engine::GameObject> Button_Set_OJ, Continue_Button_OJ, GameOver_Text_OJ,
        Survival_GameOver_Text_OJ, New_Survival_OJ, PVP_OJ, Win, Lose, Disconnect;
    engine::Ref<engine::Text> Continue_Price_Text, Survival_Wave_Text, Survival_Score_Text,
        New_Survival_Wave_Text;

    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    Delegate_Void UI_Exit_Del;
    float New_Survival_Next_Time = 0;

    virtual void UI_Init(engine::Ref<GAMEPLAY_Script> driver, Delegate_Void callback);
    // The gold a continue costs now, by mode and the driver's continue count; 0 in modes without a price.
    static int Continue_Price(GAMEPLAY_MODE mode, int Continue_Count);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  private:
    void Update() override;
    void Continue();
    void Leave();
    void Close();
    template <typename Panel, typename Driver>
    static void Revive(Panel& panel, engine::Ref<Driver> driver);
};
