/*
 * Each override copies its arguments into public fields and then calls the CONTROL_Panel_Script
 * method of the same name, so the real panel code still runs after the record is taken. Tests read
 * the fields to check what the driver sent. Some fields hold the value of the latest call, while
 * the effect and kill counters and the bullet sum grow over the object's life; nothing here resets
 * them.
 */
#pragma once

#include "gameplay/CONTROL_Panel_Script.h"

namespace missiontest {

// The mission's display, recording what the driver last told it before it shows it.
class Recording_HUD : public CONTROL_Panel_Script {
  public:
    float Game_Score_Shown = 0;
    int Game_Rank_Shown = 0;
    float Rank_Exp_Shown = 0;
    // A running sum, unlike the values around it: two calls with 1 leave 2, so a refund given once
    // too often shows.
    int Bullet_Plus_Shown = 0;
    int Damage_Effect_Count = 0;
    bool Damage_Effect_Shield = false;
    float Bonus_Coin_Shown = 0;
    float Bonus_Time_Shown = 0;
    int Bullet_Buy_Num = 0;
    float Boss_HP_Now = 0;
    float Boss_HP_Max = 0;
    int Kill_Sign_Count = 0;
    bool Kill_Head_Shot = false;
    int Kill_Head_Shot_Count = 0;

    void Boss_HP_Init(float Now_HP, float Max_HP) override {
        Boss_HP_Now = Now_HP;
        Boss_HP_Max = Max_HP;
        CONTROL_Panel_Script::Boss_HP_Init(Now_HP, Max_HP);
    }
    void Kill_UI_View(bool Head_Shot_Check, int Head_Shot_Count) override {
        ++Kill_Sign_Count;
        Kill_Head_Shot = Head_Shot_Check;
        // A plain kill leaves the number of the last head shot in place, so read it together with
        // Kill_Head_Shot.
        if (Head_Shot_Check) Kill_Head_Shot_Count = Head_Shot_Count;
        CONTROL_Panel_Script::Kill_UI_View(Head_Shot_Check, Head_Shot_Count);
    }

    void Game_Rank_View_Update(float Game_Score, int Game_Rank, float Rank_Exp) override {
        Game_Score_Shown = Game_Score;
        Game_Rank_Shown = Game_Rank;
        Rank_Exp_Shown = Rank_Exp;
        CONTROL_Panel_Script::Game_Rank_View_Update(Game_Score, Game_Rank, Rank_Exp);
    }
    void Bullet_Plus_Num_View(int Bullet_Count) override {
        Bullet_Plus_Shown += Bullet_Count;
        CONTROL_Panel_Script::Bullet_Plus_Num_View(Bullet_Count);
    }
    void Damage_Effect(DAMAGE_EFFECT_STATE state, bool Shield_Check) override {
        ++Damage_Effect_Count;
        Damage_Effect_Shield = Shield_Check;
        CONTROL_Panel_Script::Damage_Effect(state, Shield_Check);
    }
    void Bonus_Coin_Update(float Bonus_Coin, float Time_Left) override {
        Bonus_Coin_Shown = Bonus_Coin;
        Bonus_Time_Shown = Time_Left;
        CONTROL_Panel_Script::Bonus_Coin_Update(Bonus_Coin, Time_Left);
    }
    void Bullet_Buy_Num_View(int Bullet_Coin) override {
        Bullet_Buy_Num = Bullet_Coin;
        CONTROL_Panel_Script::Bullet_Buy_Num_View(Bullet_Coin);
    }
};

}  // namespace missiontest
