#pragma once

#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Up to five rewarded adverts a day, the n-th paying the n-th step of the
// gold ladder.
class AD_FREE_GOLD_WATCH_Panel_Script : public Button_Relay_Panel {
  public:
    static constexpr float AD_Load_Wait_MAX = 10.0f;

    engine::Ref<engine::Image> Reward_Gauge_Img;
    std::vector<engine::Ref<engine::Text>> Reward_Value_Text;
    std::vector<engine::Ref<engine::GameObject>> Gold_Effect_OJ;
    std::vector<engine::Ref<engine::GameObject>> Icon_Hide_Img_OJ;
    engine::Ref<engine::GameObject> AD_Complete_Panel_OJ;
    engine::Ref<engine::GameObject> AD_Complete_Gold_Icon_OJ, AD_Complete_Coin_Icon_OJ;
    engine::Ref<engine::Text> AD_Complete_Reword_Text;

    Delegate_Void UI_Exit_Del;
    bool AD_Load_Operation_Check = false;
    float AD_Load_Check_Time = 0;

    void UI_Init(Delegate_Void exit);
    void Get_Gold_UI_Init();
    // The rewarded advert's answers (also given directly when no advert is shown).
    void AD_Receive(AD_RECEIVE_RESULT result);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;

  private:
    bool Advert_Ready() const;
    void AD_Watch();
    void AD_Start();
    void AD_Load_Wait_End();
    void Reward_Pay();
    void Exit();
    bool Closing = false;
};
