#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class GAMEPLAY_Script;
enum class DAMAGE_EFFECT_STATE : int;

// The head-up display on "Control_Panel". The operations the mission driver
// calls keep what they were given; the display's own layout and controls come
// with the display.
class CONTROL_Panel_Script : public engine::Component {
  public:
    // Scene data: the banners and groups the driver shows and hides.
    engine::Ref<engine::GameObject> Clear_UI_OJ;
    engine::Ref<engine::GameObject> Timeup_UI_OJ;
    engine::Ref<engine::GameObject> Wave_Zombie_Set_OJ;
    engine::Ref<engine::GameObject> Alret_UI_OJ;
    engine::Ref<engine::GameObject> New_Survival_Wave_UI_Set_OJ;
    engine::Ref<engine::GameObject> New_Survival_Reward_UI_OJ;

    // The driver, handed over when the driver starts.
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;

    // What the display was last told.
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

    virtual void Panel_View(bool View_Check) { Panel_Shown = View_Check; }
    virtual void Panel_Init() {}
    virtual void Boss_Panel_Init() { Boss_Gauge_Shown = true; }
    virtual void Player_HP_Init(float Now_HP, float Max_HP) {
        Player_HP_Now = Now_HP;
        Player_HP_Max = Max_HP;
    }
    virtual void Aim_OJ_Active(bool Check) { Aim_Shown = Check; }
    virtual void Weapon_Name_Init(const std::string& name) { Weapon_Name = name; }
    virtual void Weapon_BulletType_Init(int type) { Bullet_Type = type; }
    // Story-stage wave alert with the number of waves.
    virtual void Wave_Count_View(int now, int max) {
        Wave_Now = now;
        Wave_Max = max;
    }
    // Survival wave display, without a number of waves.
    virtual void Wave_Count_View(int now) {
        Wave_Now = now;
        Wave_Max = 0;
    }
    virtual void Wave_Zombie_Count_Init(int remain, int max) {
        Remain_Zombie = remain;
        Max_Zombie = max;
    }
    virtual void New_Survival_InGame_Reward_UI_Init(int wave) { Reward_Wave = wave; }
    virtual void Item_Count_View(int count) { Grenade_Count = count; }
    virtual void Shield_Count_View(int count) { Shield_Count = count; }
    virtual void Quick_Reload_Count_View(int count, bool /*init*/) { Quick_Reload_Count = count; }
    virtual void Bullet_Buy_Button_Init(bool Buy_OK) { Bullet_Buy_OK = Buy_OK; }
    // Older survival: the weapon picker.
    bool Survival_Weapon_UI_Shown = false;
    virtual void Survival_Weapon_UI_View(bool View_Check) { Survival_Weapon_UI_Shown = View_Check; }
    // Older survival: the infinite-ammunition icon instead of the reserve text.
    virtual void Infinite_Bullet_View(bool View_Check) { Infinite_Bullet_Shown = View_Check; }

    // The boss's gauge and the kill signs, as the zombies last reported them.
    float Boss_HP_Now = 0;
    float Boss_HP_Max = 0;
    int Kill_Sign_Count = 0;
    bool Kill_Head_Shot = false;
    int Kill_Head_Shot_Count = 0;
    virtual void Boss_HP_Init(float Now_HP, float Max_HP) {
        Boss_HP_Now = Now_HP;
        Boss_HP_Max = Max_HP;
    }
    virtual void Kill_UI_View(bool Head_Shot_Check, int Head_Shot_Count) {
        ++Kill_Sign_Count;
        Kill_Head_Shot = Head_Shot_Check;
        if (Head_Shot_Check) Kill_Head_Shot_Count = Head_Shot_Count;
    }
    // Score, rank, damage and bonus display: what the display was last told.
    float Game_Score_Shown = 0;
    int Game_Rank_Shown = 0;
    float Rank_Exp_Shown = 0;
    int Bullet_Plus_Shown = 0;
    int Damage_Effect_Count = 0;
    bool Damage_Effect_Shield = false;
    float Bonus_Coin_Shown = 0;
    float Bonus_Time_Shown = 0;
    virtual void Game_Rank_View_Update(float _Game_Score, int _Game_Rank, float _Rank_Exp) {
        Game_Score_Shown = _Game_Score;
        Game_Rank_Shown = _Game_Rank;
        Rank_Exp_Shown = _Rank_Exp;
    }
    virtual void Bullet_Plus_Num_View(int Bullet_Count) { Bullet_Plus_Shown += Bullet_Count; }
    virtual void Damage_Effect(DAMAGE_EFFECT_STATE /*state*/, bool Shield_Check) {
        ++Damage_Effect_Count;
        Damage_Effect_Shield = Shield_Check;
    }
    virtual void Bonus_Coin_Update(float _Bonus_Coin_0, float _Bonus_Time) {
        Bonus_Coin_Shown = _Bonus_Coin_0;
        Bonus_Time_Shown = _Bonus_Time;
    }
    // The floating cost of a bought magazine: "1_GamePlay_Prefab/Bullet_Buy_Num" under
    // "Canvas" as its last child, at m_bulletNumTr, reading "-" + coins beside the coin
    // icon. A missing template is logged and nothing is shown.
    engine::Ref<engine::GameObject> m_bulletNumTr;
    int Bullet_Buy_Num = 0;
    virtual void Bullet_Buy_Num_View(int Bullet_Coin);

    // The rival's name, shield and grenade counts, and its gauge.
    engine::Ref<engine::Text> AI_Name;
    engine::Ref<engine::Text> AI_Shield_UI_Text;
    engine::Ref<engine::Text> AI_Grenade_UI_Text;
    float AI_HP_Now = 0;
    float AI_HP_Max = 0;
    virtual void AI_HP_Init(float Now_HP, float Max_HP) {
        AI_HP_Now = Now_HP;
        AI_HP_Max = Max_HP;
    }

    // Control presses; the pause controls reach the driver.
    virtual void Button_Down_Event(std::string_view name);
    virtual void Button_Up_Event(std::string_view /*name*/) {}
};
