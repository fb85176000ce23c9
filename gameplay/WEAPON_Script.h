#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// One of the player's weapon models in a mission. The driver writes its table
// values at set-up; the model's own reloads, zoom and animations are built with
// the weapon model.
class WEAPON_Script : public engine::Component {
  public:
    int Weapon_Index = 0;
    std::string Weapon_Name;
    std::string Weapon_Type;
    std::string Weapon_Reload_Kind;
    float Ani_Speed_Fire = 0;
    float Ani_Speed_Reload = 0;
    float ATK = 0;
    float Critical = 0;
    int Level = 0;
    int Totoal_Bullet = 0;
    int Magazine_MAX = 0;
    int Magazine_NOW = 0;
    float Normal_Play_Camera_FOV = 0;
    float Normal_Weapon_Camera_FOV = 0;
    float ZoomIn_Play_Camera_FOV = 0;
    float ZoomIn_Weapon_Camera_FOV = 0;
    float Aim_Move_Distance_Start = 0;
    float Aim_Move_Distance_Plus = 0;
    float Aim_Move_Distance_Minus = 0;
    int List_Order = 0;
    int Unlock_Gold_Price = 0;
    int Unlock_Coin_Price = 0;
    int Upgrade_Coin_Price = 0;
    int Unlock_Mission_Index = 0;
    // Scene data: where shots leave the barrel.
    engine::Ref<engine::GameObject> Shot_Start_Transform;

    bool Animation_Paused = false;

    // Fills the magazine: full in the weapon trial and survival defence, else
    // from the reserve.
    virtual void Weapon_Init();
    virtual void Weapon_View(bool View_Check) { gameObject().SetActive(View_Check); }
    virtual void Animation_Pause() { Animation_Paused = true; }
    virtual void Animation_Resume() { Animation_Paused = false; }
};
