#pragma once

#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The seven-day attendance calendar: the days already rewarded show as taken,
// and today's day is animated when its reward is being granted. Its OK takes
// the day's reward flag down, so the reward is granted once per day.
class ATTEND_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int DAY_MAX = 7;
    static constexpr const char* Day_Clip = "ATTEND_ZOOMINOUT";

    std::vector<engine::Ref<engine::Animation>> List_Day_Ani;
    std::vector<engine::Ref<engine::GameObject>> Reward_Get_Img_OJ;
    Delegate_Void UI_Exit_Del;

    void UI_Init(bool animate, Delegate_Void callback);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;

  private:
    bool Closing = false;
};
