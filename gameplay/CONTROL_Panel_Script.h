#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "engine/fx/Renderer.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/ZOMBIE_Script.h"

class GAMEPLAY_Script;
class SERVIVAL_WEAPON_UI_Script;

enum class AIM_COLOR_STATE : int { RED = 0, WHITE = 1 };

// The head-up display and control pad on "Control_Panel". It keeps display
// values only: the driver, the zombies and the rival push values in, the panel
// eases a few of them every frame and turns each control press into one call
// on the driver. Every reference is set in the scene.
class CONTROL_Panel_Script : public Button_Relay_Panel {
  public:
    using Obj = engine::Ref<engine::GameObject>;
    using Label = engine::Ref<engine::Text>;
    using Picture = engine::Ref<engine::Image>;

    // Crosshair.
    Obj Aim_Spot, Aim_UP, Aim_DOWN, Aim_LEFT, Aim_RIGHT, Aim_Radius, DeathMode_Aim_OJ;
    // Player HP, and the match group with the rival's side.
    Obj Player_HP_Background;
    Picture Player_HP_Img, Player_HP_PVP_Img, AI_HP_Img;
    Label Player_HP_Text, Player_HP_PVP_Text, AI_HP_Text;
    Obj PVP_Set_OJ, AI_View;
    Label AI_Shield_UI_Text, AI_Grenade_UI_Text, AI_Name, Player_Name;
    // Boss.
    Obj Boss_HP_Img_OJ;
    Picture Boss_HP_Img;
    // Score and rank.
    Obj Rank_Score_Set_OJ, Rank_Set, Score_Set;
    Picture Rank_Class_Img;
    Label Rank_Exp_Text, Score_Num_Text;
    // Waves.
    Obj Wave_Set, Alret_UI_OJ, m_slashObj, New_Survival_Wave_UI_Set_OJ, New_Survival_Reward_UI_OJ,
        Wave_Zombie_Set_OJ;
    Label Wave_Set_Text, Wave_Text, Wave_Text_1, New_Survival_Wave_Text, Coin_Reward_Text, Gold_Reward_Text,
        Wave_Zombie_Count_Text;
    // Bonus mode.
    Obj Bonus_Coin_Set_OJ, Bonus_Time_Set_OJ;
    Label Bonus_Coin_Text, Bonus_Time_Text;
    // Weapon and ammunition.
    Label Player_Weapon_Name_Text, Player_Magazine_Info_Text, Player_Total_Bullet_Info_Text;
    Obj Down_Bullet_UI_OJ, m_bulletTypeTr, m_bulletNumTr, m_infinityBulletIcon;
    // Items.
    Obj Quick_Reload_UI_OJ, Shield_UI_OJ;
    Picture Quick_Reload_Img;
    Label Quick_Reload_UI_Text, Shield_UI_Text, Item_Grenade_Text;
    // Controls.
    Obj Option_Button, Weapon_Change_Button_OJ, Grenade_Button_OJ, Reload_Button_OJ, ZoomIn_Button_OJ,
        Death_Mode_Button_OJ, Bullet_Buy_Button_OJ, No_Money_Img_OJ;
    // Hit feedback.
    Obj Kill_UI_OJ, Head_Shot_Text_OJ, Damage_Img_OJ, Shield_Damage_Img_OJ;
    Label Head_Shot_Count_Text;
    std::vector<Obj> Survival_Effect_OJ;
    std::vector<engine::Ref<engine::Renderer>> Survival_Effect_Renderer;
    // Death mode.
    Obj DeathMode_ON_Effect_OJ, DeathMode_Effect_Img_OJ, DeathMode_UseOK_Effect_Img_OJ;
    Picture DeathMode_Gauge_Img;
    Label DeathMode_Effect_Count_Text, Death_Mode_Time_Text;
    // End signs.
    Obj Timeup_UI_OJ, Clear_UI_OJ;
    // Older survival: the weapon picker.
    Obj Survival_Weapon_UI_OJ;
    std::vector<engine::Ref<SERVIVAL_WEAPON_UI_Script>> Survival_Weapon_UI_Script;
    // Stage countdown.
    Obj m_GrimholdObj;
    std::vector<Obj> m_GrimholdTitleObj;
    std::vector<Label> Now_Stage_Text;

    // ---- Own state ---------------------------------------------------------------
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    Obj Canvas_Transform;
    Obj m_MainWeaponBulletTypeObj, m_SubWeaponBulletTypeObj;
    Picture Aim_Spot_Color, Aim_UP_Color, Aim_DOWN_Color, Aim_LEFT_Color, Aim_RIGHT_Color;
    float Game_UI_Score_0 = 0, Game_UI_Score_1 = 0;
    float Rank_Exp_Text_0 = 0, Rank_Exp_Text_1 = 0;
    float Bonus_Coin_0 = 0, Bonus_Coin_1 = 0;
    float Bonus_Time = 0;
    int Rank_Before = 0;
    engine::Vector3 Rank_Original_Scale{1, 1, 1};
    float DeathMode_Count_NOW_Ani_Value = 0;
    float Barrier_Damage_Effect_Count = 0;
    static constexpr std::array<const char*, 5> Rank_String{"stagerank_d", "stagerank_c", "stagerank_b",
                                                            "stagerank_a", "stagerank_s"};

    // What the display was last told (the driver reads a few back).
    bool Panel_Shown = false;
    bool Aim_Shown = false;
    bool Boss_Gauge_Shown = false;
    bool Infinite_Bullet_Shown = false;
    bool Bullet_Buy_OK = false;
    float Player_HP_Now = 0;
    float Player_HP_Max = 0;
    int Grenade_Count = 0;
    int Shield_Count = 0;
    int Quick_Reload_Count = 0;
    int Wave_Now = 0;
    int Wave_Max = 0;
    int Remain_Zombie = 0;
    int Max_Zombie = 0;
    int Reward_Wave = 0;
    int Bullet_Type = 0;
    std::string Weapon_Name;
    bool Survival_Weapon_UI_Shown = false;

    // ---- Operations others call ----------------------------------------------------
    virtual void Panel_View(bool View_Check);
    virtual void Panel_Init();
    virtual void Boss_Panel_Init();
    virtual void Boss_HP_Init(float Now_HP, float Max_HP);
    virtual void Player_HP_Init(float Now_HP, float Max_HP);
    virtual void AI_HP_Init(float Now_HP, float Max_HP);
    virtual void Aim_OJ_Active(bool Check);
    virtual void Aim_Move_Init(float Move_Distance);
    virtual void Aim_Color_Change(AIM_COLOR_STATE state);
    virtual void Kill_UI_View(bool Head_Shot_Check, int Head_Shot_Count);
    virtual void Damage_Effect(DAMAGE_EFFECT_STATE state, bool Shield_Check);
    virtual void Barrier_Damage_Effect_Start();
    virtual void Game_Rank_View_Update(float Game_Score, int Game_Rank, float Rank_Exp);
    virtual void Bonus_Coin_Update(float Bonus_Coin, float Time_Left);
    virtual void Weapon_Name_Init(const std::string& name);
    virtual void Weapon_BulletType_Init(int type);
    // Story-stage wave alert with the number of waves.
    virtual void Wave_Count_View(int now, int max);
    // Survival and survival-defence wave display.
    virtual void Wave_Count_View(int now);
    virtual void Wave_Zombie_Count_Init(int remain, int max);
    virtual void New_Survival_InGame_Reward_UI_Init(int wave);
    virtual void Item_Count_View(int count);
    virtual void Shield_Count_View(int count);
    virtual void Quick_Reload_Count_View(int count, bool init);
    virtual void Bullet_Buy_Button_Init(bool Buy_OK);
    virtual void Bullet_Buy_Num_View(int Bullet_Coin);
    virtual void Bullet_Plus_Num_View(int Bullet_Count);
    virtual void Survival_Weapon_UI_View(bool View_Check);
    // Older survival: the infinite-ammunition icon instead of the reserve text.
    virtual void Infinite_Bullet_View(bool View_Check);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // The HP text: "HP " and the comma format, a value strictly between 0 and 1 read as 1.
    static std::string HP_Text(float hp);
    // "mm:ss" of whole seconds; red while under a minute and at most 30 s remain.
    static std::string Bonus_Time_String(float seconds);
    static bool Bonus_Time_Red(float seconds);
    // "ss:hh" of the death mode's time left.
    static std::string DeathMode_Time_String(float seconds);
    // The stage countdown: which title, the number shown, and whether the arrival shows.
    struct Stage_Countdown {
        int Title = 0;
        int Number = 0;
        bool Arrived = false;
    };
    static Stage_Countdown Stage_Countdown_Of(int loop_area, int stage);
    // A picker entry's name as a weapon index: plain decimal digits only.
    static bool Parse_Weapon_Index(const std::string& name, int& index);

  protected:
    void Start() override;

  private:
    void Update() override;
    void Ammo_Step();
    void Score_Step(float dt);
    void Bonus_Step(float dt);
    void DeathMode_Display_Step(float dt);
    void Barrier_Step(float dt);
    void Mode_Layout();
    void Countdown_Layout();
    engine::GameObject* Floating_Number(const std::string& path, const std::string& text,
                                        const std::string& icon);
    engine::Routine Wave_Banner_Routine();
    engine::RoutineHandle Wave_Banner_Handle;
};
