#pragma once

#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MAINMENU_Script;

// The main menu's screen: level and experience, the stage countdown, the mode
// buttons with their tickets and badges, the trial area, the shop buttons, and
// the three notices that open over it (level-up with its advert bonus, weapon
// unlocked, purchase re-delivered). Its controls act only while the menu is idle.
class MAINMENU_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int NEW_SURVIVAL_TICKET_MAX = 3;
    static constexpr int BOSS_RAID_TICKET_MAX = 2;
    static constexpr int PVP_TICKET_MAX = 5;
    static constexpr float Unlock_Spin_Degrees_Per_Second = 30;

    // Starts the first stage whose record is exactly 0 in the highest open area
    // ("Now_Play_Button" and the tutorial's stage page); false when there is none.
    static bool First_Open_Stage_Start(MAINMENU_Script& menu);

    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    ObjectRef BG_Image_OJ, Left_Top_UI_OJ, Center_Play_Mode_UI_OJ, Bottom_UI_OJ;
    TextRef Level_Text, EXP_Text;
    ObjectRef Quest_New_Icon, GunTrial_New_Icon, Bonus_New_Icon, Survival_New_Icon;
    TextRef Bonus_Count_Text, Survival_Count_Text;
    ObjectRef Weapon_Trial_Button_OJ, Weapon_Sale_Button_OJ, Weapon_Allunlock_Button_OJ, Sale_Note_Text_OJ;
    TextRef Weapon_Trial_Time_Text, Weapon_Sale_Time_Text;
    ObjectRef Remaining_Time_Text_OJ;
    TextRef Weapon_Sale_Name_Text;
    ObjectRef Player_LevelUp_Panel_OJ;
    TextRef Player_LevelUp_Panel_Level_Text, Player_LevelUp_Panel_Gold_Text;
    ObjectRef Player_LevelUp_AD_Reward_Button_OJ;
    ObjectRef Weapon_Unlock_Panel_OJ;
    TextRef Weapon_Unlock_Name_Text;
    ObjectRef InApp_Consume_Note_Panel_OJ;
    TextRef InApp_Consume_Note_Panel_Text;
    ObjectRef Survival_Start_Panel_OJ, Bonus_Start_Panel_OJ;
    TextRef Survival_Start_Panel_Text, Bonus_Start_Panel_Text, Survival_Start_Panel_Record_Text;
    ObjectRef Package_Button_OJ, LevelUp_Package_NewIcon_OJ;
    std::vector<ObjectRef> Grimhold_Count_OJ;
    std::vector<TextRef> Stage_Count_Text;
    ObjectRef Grimhold_Img, AD_Remove_Button_OJ;
    ObjectRef Survival_Button_OJ, New_Survival_Button_OJ, Active_Icon_Img_OJ, PVP_Button_OJ,
        PVP_Active_Icon_Img_OJ;
    TextRef Active_Count_Text, PVP_Count_Text;
    ObjectRef Boss_Raid_Button_OJ, Boss_Raid_Active_Icon_Img_OJ;
    TextRef Boss_Raid_Active_Count_Text;
    ObjectRef Skill_Active_Img_OJ, Attend_Button_OJ, Leader_Board_Button_OJ, Achivment_Button_OJ;
    engine::Ref<engine::Button> AdTest_Button;
    engine::Ref<MAINMENU_Script> MainMenu_Script;

    bool Operation_Check = false;
    int m_nNowStageIdx = 0;
    int Weapon_Unlock_Index = 0;
    int LevelUp_AD_Reward_Gold = 0;
    bool LevelUp_AD_View_Check = false;

    void Panel_View(bool show);
    void MainMenu_UI_Init();
    void Player_LevelUp_Panel_View(int level, int gold);
    void Weapon_Unlock_Panel_View(int Weapon_Index);
    void InApp_Consume_Note_Panel_View(const std::string& note);
    void ADRemove_Package_Button_UI_Init();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // The stage countdown: c = |80 - n|, the before/after object and the image at b = 80.
    void Stage_Count_Init();
    // The answer of the level-up reward advert asked for on notice Serial
    // (0: the notice shown now) with that notice's gold.
    void LevelUp_AD_Receive(AD_RECEIVE_RESULT result, int Serial = 0, int Gold = -1);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Ticket_Labels();
    void Levelup_AD_Start();
    void Weapon_Unlock_Close();
    void Groups_View(bool show);
    bool Menu_Idle() const;
    bool Shown(const ObjectRef& object) const;

    // Counts level-up notices, so a late advert answer pays its own notice's
    // bonus without redrawing a later one.
    int LevelUp_Notice_Serial = 0;
};
