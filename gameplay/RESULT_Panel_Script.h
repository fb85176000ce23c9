#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class GAMEPLAY_Script;

// The result screen ("1_GamePlay_Prefab/Result_Panel"): the mission's figures in
// one section per mode, the rewarded advert that triples the coins, the
// mission-reward pop-up, the one-time notices that a side mode is open, and the
// way on, answered to the driver as an end path.
class RESULT_Panel_Script : public Button_Relay_Panel {
  public:
    using Obj = engine::Ref<engine::GameObject>;
    using Label = engine::Ref<engine::Text>;

    // Sections and advert buttons, in mode order.
    Obj Stage_Mode, Survival_Mode, Bonus_Mode, Trial_Mode, New_Survival_Mode, Boss_Raid_Mode, PVP_Mode;
    Obj AD_Stage_Reward_Button_OJ, AD_Survival_Reward_Button_OJ, AD_Bouns_Reward_Button_OJ,
        AD_Trial_Reward_Button_OJ, AD_New_Survival_Reward_Button_OJ, AD_BossRaid_Reward_Button_OJ,
        AD_PVP_Reward_Button_OJ;
    std::vector<Label> Stage_Count_Text, Survival_Count_Text, Bonus_Count_Text, Trial_Count_Text,
        New_Survival_Count_Text, BossRaid_Count_Text, PVP_Count_Text;
    Obj Stage_Mode_MainMenu_Button_OJ, Stage_Mode_Select_Stage_Button_OJ, Stage_Mode_Next_Stage_Button_OJ,
        BossRaid_Mode_MainMenu_Button_OJ, BossRaid_Mode_Select_Stage_Button_OJ,
        BossRaid_Mode_Next_Stage_Button_OJ, PVP_Mode_MainMenu_Button_OJ;
    // Story stage.
    engine::Ref<engine::Image> m_rankImg;
    Label Bonus_Clear_Count_Text, Survival_Clear_Count_Text;
    Obj Bonus_Mode_Ok_Icon, Survival_Mode_Ok_Icon, m_GrimholdObj;
    std::vector<Obj> m_lobbyTitle;
    std::vector<Label> m_dayText;
    // Other modes.
    Obj Survival_NewRecord_OJ;
    Label New_Survival_Wave_Text;
    engine::Ref<engine::Image> BossRaid_Mode_Boss_Image;
    // Player versus player.
    std::vector<Obj> PVP_Results;
    std::vector<Label> PVP_Detail_Result;
    Label GradeText;
    std::vector<Label> GradeProgress;
    engine::Ref<engine::Slider> GradeSlider;
    engine::Ref<engine::Image> Grade_Img;
    std::vector<Obj> GradeUpObjects;

    // ---- Own state ---------------------------------------------------------------
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    Delegate_Int UI_Exit_Del;
    std::array<float, 10> Num_UI_Move{};
    float AI_Win = 0, AI_Lose = 0;
    bool Skip_Check = false;
    float Touch_Ok_Time = 0;
    Obj Mission_Check_Transform;
    bool Suvival_Unlock_Mission_Check = false;
    bool BossRaid_Unlock_Mission_Check = false;
    bool PVP_Unlock_Mission_Check = false;

    // The rival's figures in a match (its HP, kills, head shots), read from the
    // rival on "AI_Camera_SET" each frame where it keeps them.
    float Rival_HP = 0;
    int Rival_Kill_Count = 0;
    int Rival_Head_Shot_Count = 0;

    virtual void UI_Init(engine::Ref<GAMEPLAY_Script> driver, Delegate_Int callback);

    // The final figure of every number slot of a mode, in slot order.
    std::vector<float> Result_Slots(GAMEPLAY_MODE mode) const;
    // A shown value as its text: nearest whole number, halves to even, comma format.
    static std::string Number_Text(float value);
    // The grade emblem's tint (0-255 components) by grade.
    static std::array<int, 3> Grade_Tint(int grade);
    // The wave label of the survival-defence section.
    static std::string Wave_Label(int wave);

    void Game_Result_Ad_Start();
    void Game_Result_AD_Receive_Delegate(AD_RECEIVE_RESULT result);
    void Survival_Mode_Open_UI_Panel_Delegate(int Kind);
    void BossRaid_Mode_Open_UI_Panel_Delegate(int Kind);
    void PVP_Mode_Open_UI_Panel_Delegate(int Kind);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  private:
    void Update() override;
    void Mode_Section_Init();
    void Numbers_View();
    void PVP_Grade_View();
    void AD_Button_View();
    void Answer(GAMEPLAY_END_PATH path);
    void Exit();
    bool Mission_Pop_Open() const;
    void Mode_Open_Check(bool& flag, const char* key, int stage, int which);
    std::vector<Label>* Mode_Texts(GAMEPLAY_MODE mode);
    Obj* Mode_AD_Button(GAMEPLAY_MODE mode);
};
