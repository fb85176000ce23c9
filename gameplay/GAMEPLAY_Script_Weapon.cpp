// Reloads and ammunition of the weapon in hand: the reload control, the reload
// start with its automatic purchase, the purchase by mode, the hand-over of a
// reload to the model and the quick-reload charge at its end.

#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"

void GAMEPLAY_Script::Reload_Button_Event() {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon || Shooting_State != SHOOTING_STATE::IDLE || weapon->Magazine_NOW >= weapon->Magazine_MAX)
        return;
    Reload_Start();
}

void GAMEPLAY_Script::Reload_Start() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::SURVIVAL) {
        if (weapon->Totoal_Bullet <= 0) return;
    } else {
        if (weapon->Totoal_Bullet < weapon->Magazine_MAX) Bullet_Buy_Button_Event();
        if (weapon->Totoal_Bullet <= 0) return;
    }
    Shooting_State = SHOOTING_STATE::RELOAD_INIT;
}

void GAMEPLAY_Script::Bullet_Buy_Button_Event() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    if (mode == GAMEPLAY_MODE::BONUS || mode == GAMEPLAY_MODE::NEW_SURVIVAL) return;
    auto row = ALLDATA::WEAPON_DATA.find(weapon->Weapon_Index);
    if (row == ALLDATA::WEAPON_DATA.end()) return;
    // The trial's reloads are free and draw on no reserve; its ammunition is never
    // stored, so an owned card keeps its stock.
    if (mode == GAMEPLAY_MODE::TRIAL) return;
    const int price = row->second.Bullet_Coin;
    const bool paid = mode != GAMEPLAY_MODE::PVP;
    if (paid && hub->User_Coin < price) return;
    if (paid) hub->User_Coin -= price;
    const int magazine = row->second.Magazine_MAX;
    auto card = INVENTORY_Script::W.find(weapon->Weapon_Index);
    if (card != INVENTORY_Script::W.end())
        card->second.Totoal_Bullet = weapon->Totoal_Bullet + weapon->Magazine_NOW + magazine;
    weapon->Totoal_Bullet += magazine;
    hub->Weapon_Data_Save();
    hub->Player_Data_Save();
    hub->Quest_Count_Check(QUEST_INDEX::D_100007, 1, true);
    if (paid && hub->User_Coin < price) {
        if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Bullet_Buy_Button_Init(false);
    }
}

void GAMEPLAY_Script::ZoomIn_Button_Event() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon || GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) return;
    if (Shooting_State == SHOOTING_STATE::RELOAD_INIT || Shooting_State == SHOOTING_STATE::RELOADING) return;
    CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    if (weapon->Zoom_State == ZOOM_STATE::ZOOM_IN) {
        if (hud) hud->Aim_OJ_Active(true);
        weapon->Zoom_State = ZOOM_STATE::ZOOM_OUT;
    } else if (weapon->Zoom_State == ZOOM_STATE::ZOOM_OUT) {
        if (hud) hud->Aim_OJ_Active(false);
        weapon->Zoom_State = ZOOM_STATE::ZOOM_IN;
    }
}

void GAMEPLAY_Script::Weapon_Change_Button_Event() {
    if (GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) return;
    Link_Script* hub = Link_Script::i();
    if (hub->GamePlay_Mode == GAMEPLAY_MODE::SURVIVAL) {
        if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
            hud->Survival_Weapon_UI_View(!hud->Survival_Weapon_UI_Shown);
        return;
    }
    // Any other weapon in hand (trial, rocket launcher) stays in hand.
    if (Player_Gun_Index == hub->User_Weapon_Slot_1_Index) {
        Player_Gun_Index = hub->User_Weapon_Slot_2_Index;
    } else if (Player_Gun_Index == hub->User_Weapon_Slot_2_Index) {
        Player_Gun_Index = hub->User_Weapon_Slot_1_Index;
    }
    Player_Weapon_Init();
}

void GAMEPLAY_Script::Survival_Change_Button_Event(int index) {
    // The index comes from a control's name: one without a card or a model only
    // closes the picker.
    auto card = INVENTORY_Script::W.find(index);
    auto model = Weapon_Script.find(index);
    const WEAPON_Script* weapon = model == Weapon_Script.end() ? nullptr : model->second.Get();
    if (index != Player_Gun_Index && card != INVENTORY_Script::W.end() && card->second.Lock_State == 2 &&
        weapon && (weapon->Magazine_NOW > 0 || weapon->Totoal_Bullet > 0)) {
        Player_Gun_Index = index;
        Player_Weapon_Init();
    }
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Survival_Weapon_UI_View(false);
}

int GAMEPLAY_Script::Player_Magazine_NOW() const {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    return weapon ? weapon->Magazine_NOW : 0;
}

int GAMEPLAY_Script::Player_Totoal_Bullet() const {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    return weapon ? weapon->Totoal_Bullet : 0;
}

void GAMEPLAY_Script::Shooting_Step() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    switch (Shooting_State) {
        case SHOOTING_STATE::RELOAD_INIT:
            if (weapon->Animation_isPlaying()) return;
            Shooting_State = SHOOTING_STATE::RELOADING;
            if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Aim_OJ_Active(true);
            weapon->Reload_State = RELOAD_STATE::RELOAD_START;
            weapon->Zoom_State = ZOOM_STATE::ZOOM_OUT;
            break;
        case SHOOTING_STATE::RELOADING:
            if (weapon->Reload_State != RELOAD_STATE::RELOAD_END) return;
            weapon->Reload_State = RELOAD_STATE::IDLE;
            Quick_Reload_Charge();
            Shooting_State = Shot_Button_Down_Check ? SHOOTING_STATE::SHOOTING : SHOOTING_STATE::IDLE;
            break;
        case SHOOTING_STATE::SHOOTING:
            // Firing itself comes with the firing step; a released trigger leaves the state.
            if (!Shot_Button_Down_Check) Shooting_State = SHOOTING_STATE::IDLE;
            break;
        default:
            break;
    }
}

void GAMEPLAY_Script::Quick_Reload_Charge() {
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    if (hub->User_Item_Count[2] <= 0 || Player_Gun_Index == hub->RPG_Index || mode == GAMEPLAY_MODE::TRIAL ||
        mode == GAMEPLAY_MODE::PVP)
        return;
    hub->User_Item_Count[2] -= 1;
    hub->Player_Data_Save();
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
        hud->Quick_Reload_Count_View(hub->User_Item_Count[2], false);
    hub->Quest_Count_Check(QUEST_INDEX::R_110007, 1, true);
}
