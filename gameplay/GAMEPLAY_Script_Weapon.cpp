// Reloads and ammunition of the weapon in hand: the reload control, the reload
// start with its automatic purchase, the purchase by mode, the hand-over of a
// reload to the model and the quick-reload charge at its end; zoom, switching,
// the grenade throw and the death mode.

#include "core/ALLDATA.h"
#include "core/CHEAT_Script.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"

namespace {

// Each zombie still registered when its turn comes: a call may remove others.
template <typename Act>
void Each_Zombie(GAMEPLAY_Script& driver, Act act) {
    // The map is searched again by id on each turn, so no iterator into it is used after an act
    // that may have erased entries.
    for (int id : driver.Zombie_Ids()) {
        auto it = driver.Zombie_Script.find(id);
        if (it == driver.Zombie_Script.end()) continue;
        // An id can still be registered while its reference no longer yields an object; such an
        // entry is passed over.
        if (ZOMBIE_Script* zombie = it->second.Get()) act(*zombie);
    }
}

}  // namespace

// Lets a reload begin only from the idle state and with room in the magazine: 29 of 30 rounds goes
// on, 30 of 30 returns.
void GAMEPLAY_Script::Reload_Button_Event() {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon || Shooting_State != SHOOTING_STATE::IDLE || weapon->Magazine_NOW >= weapon->Magazine_MAX)
        return;
    Reload_Start();
}

// Only asks for a reload by setting the state; Shooting_Step carries it out. The idle state and
// the room in the magazine are not tested here, so a caller other than Reload_Button_Event has to
// answer for them.
void GAMEPLAY_Script::Reload_Start() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::SURVIVAL) {
        // Survival buys nothing on its own: with an empty reserve the state stays as it was.
        if (weapon->Totoal_Bullet <= 0) return;
    } else {
        // Buys when the reserve could not fill a whole magazine. With a magazine of 30 and 12 in
        // reserve, a purchase of 30 leaves 42.
        if (weapon->Totoal_Bullet < weapon->Magazine_MAX) Bullet_Buy_Button_Event();
        // Tested after the purchase, which may have been refused: a reserve of 12 still allows the
        // reload, a reserve of 0 does not.
        if (weapon->Totoal_Bullet <= 0) return;
    }
    Shooting_State = SHOOTING_STATE::RELOAD_INIT;
}

// Adds one magazine to the reserve. Every refusal comes before the first change, so a refused
// purchase costs no coins and saves nothing.
void GAMEPLAY_Script::Bullet_Buy_Button_Event() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    // These two modes sell no ammunition, so a reload in them has only the reserve already there.
    if (mode == GAMEPLAY_MODE::BONUS || mode == GAMEPLAY_MODE::NEW_SURVIVAL) return;
    auto row = ALLDATA::WEAPON_DATA.find(weapon->Weapon_Index);
    if (row == ALLDATA::WEAPON_DATA.end()) return;
    // The trial's reloads are free and draw on no reserve; its ammunition is never
    // stored, so an owned card keeps its stock.
    if (mode == GAMEPLAY_MODE::TRIAL) return;
    const int price = row->second.Bullet_Coin;
    // PVP gets its magazine free: the coin check, the deduction and both display calls hang on
    // this flag.
    const bool paid = mode != GAMEPLAY_MODE::PVP;
    // The exact price is enough: 100 coins at a price of 100 pass and leave 0.
    if (paid && hub->User_Coin < price) return;
    if (paid) hub->User_Coin -= price;
    const int magazine = row->second.Magazine_MAX;
    auto card = INVENTORY_Script::W.find(weapon->Weapon_Index);
    // The card stores loaded and spare rounds as one sum, while the weapon keeps them apart. With
    // 12 spare, 5 loaded and 30 bought, the card gets 47 and the weapon's reserve 42. This has to
    // run before the reserve is raised below, or the purchase would count twice.
    if (card != INVENTORY_Script::W.end())
        card->second.Totoal_Bullet = weapon->Totoal_Bullet + weapon->Magazine_NOW + magazine;
    weapon->Totoal_Bullet += magazine;
    // Both saves come after the card, the reserve and the coins have changed, so they follow the
    // finished purchase.
    hub->Weapon_Data_Save();
    hub->Player_Data_Save();
    if (paid) {
        if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Bullet_Buy_Num_View(price);
    }
    hub->Quest_Count_Check(QUEST_INDEX::D_100007, 1, true);
    // Looks at the coins left after paying: 150 coins at a price of 100 leave 50, too few for
    // another magazine, and the button is set up again with false.
    if (paid && hub->User_Coin < price) {
        if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Bullet_Buy_Button_Init(false);
    }
}

void GAMEPLAY_Script::ZoomIn_Button_Event() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon || GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) return;
    // A reload forces the zoom out when it starts, so zooming stays blocked until it is over.
    if (Shooting_State == SHOOTING_STATE::RELOAD_INIT || Shooting_State == SHOOTING_STATE::RELOADING) return;
    CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    // The aim object is the opposite of the zoom: shown when zoomed out, hidden when zoomed in. A
    // weapon in neither state is left alone.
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
    // In survival the button only opens or closes the picker; the change itself goes through
    // Survival_Change_Button_Event.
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
    // Runs after either swap, and also when neither slot matched and the index stayed the same.
    Player_Weapon_Init();
}

void GAMEPLAY_Script::Survival_Change_Button_Event(int index) {
    // The index comes from a control's name: one without a card or a model only
    // closes the picker.
    auto card = INVENTORY_Script::W.find(index);
    auto model = Weapon_Script.find(index);
    const WEAPON_Script* weapon = model == Weapon_Script.end() ? nullptr : model->second.Get();
    // The tests for a missing card or model stand before the reads that depend on them. A weapon
    // qualifies with any round left, loaded or spare: an empty magazine with 1 in reserve is
    // enough.
    if (index != Player_Gun_Index && card != INVENTORY_Script::W.end() && card->second.Lock_State == 2 &&
        weapon && (weapon->Magazine_NOW > 0 || weapon->Totoal_Bullet > 0)) {
        Player_Gun_Index = index;
        Player_Weapon_Init();
    }
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Survival_Weapon_UI_View(false);
}

// Gives 0 without a weapon in hand, which a caller cannot tell from an empty magazine.
int GAMEPLAY_Script::Player_Magazine_NOW() const {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    return weapon ? weapon->Magazine_NOW : 0;
}

// Counts the spare rounds only: 12 in reserve with 5 loaded gives 12.
int GAMEPLAY_Script::Player_Totoal_Bullet() const {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    return weapon ? weapon->Totoal_Bullet : 0;
}

// Moves the shooting state on by at most one step per call. A reload goes from RELOAD_INIT to
// RELOADING and then to SHOOTING or IDLE, and the weapon's Reload_State is the signal between this
// driver and the model.
void GAMEPLAY_Script::Shooting_Step() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    switch (Shooting_State) {
        case SHOOTING_STATE::RELOAD_INIT:
            // Stays in RELOAD_INIT, call after call, until the animation in play has finished.
            if (weapon->Animation_isPlaying()) return;
            Shooting_State = SHOOTING_STATE::RELOADING;
            if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Aim_OJ_Active(true);
            // Hands the reload to the model. From here on this method only waits for RELOAD_END
            // and moves no rounds itself.
            weapon->Reload_State = RELOAD_STATE::RELOAD_START;
            weapon->Zoom_State = ZOOM_STATE::ZOOM_OUT;
            break;
        case SHOOTING_STATE::RELOADING:
            if (weapon->Reload_State != RELOAD_STATE::RELOAD_END) return;
            // Takes the end signal back, so one finished reload is charged once.
            weapon->Reload_State = RELOAD_STATE::IDLE;
            Quick_Reload_Charge();
            // A trigger still held goes straight back to shooting without a new press.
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

// Takes one quick-reload item for a finished reload. It is called only once RELOAD_END has been
// seen, so a reload broken off by a grenade costs nothing. The RPG, the trial and PVP are exempt,
// and with no items left nothing happens.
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

void GAMEPLAY_Script::Grenade_Button_Event() {
    if (GamePlay_State != GAMEPLAY_STATE::GAME_PLAY || Grenade_Ani_Check || Item_Grenade_Count <= 0) return;
    Link_Script* hub = Link_Script::i();
    // Two counts fall together: the hub's own stock and the driver's count, which gates the next
    // throw and feeds the display.
    hub->User_Item_Count[0] -= 1;
    Item_Grenade_Count -= 1;
    hub->Player_Data_Save();
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->Item_Count_View(Item_Grenade_Count);
    // Set before the routine's first wait, so a second press in the same frame throws nothing.
    Grenade_Ani_Check = true;
    StartCoroutine(Grenade_Throw_IEnumerator());
}

// Swaps the weapon for the grenade model, waits for its throw animation, swaps back and then sets
// off the explosion. The grenade has already been deducted by Grenade_Button_Event.
engine::Routine GAMEPLAY_Script::Grenade_Throw_IEnumerator() {
    Link_Script* hub = Link_Script::i();
    Grenade_Ani_Check = true;
    // Also leaves RELOADING, so Shooting_Step does not go on waiting for the reload that is
    // stopped below.
    Shooting_State = SHOOTING_STATE::IDLE;
    if (WEAPON_Script* weapon = Weapon_In_Hand()) {
        weapon->Zoom_State = ZOOM_STATE::ZOOM_OUT;
        // Abandons a reload under way; a later reload fills the magazine.
        weapon->StopAllCoroutines();
        weapon->Weapon_View(false);
    }
    auto grenade_model = Weapon_Script.find(hub->Grenade_Index);
    if (grenade_model != Weapon_Script.end()) {
        if (WEAPON_Script* grenade = grenade_model->second.Get()) {
            grenade->Weapon_View(true);
            grenade->Animation_Play("Grenade_Shot");
            const float length = grenade->Animation_Length("Grenade_Shot");
            // The explosion waits for the whole clip; without a grenade model there is no wait and
            // it follows at once.
            co_await engine::WaitForSeconds{length};
        }
    } else {
        engine::Log::Warning("GAMEPLAY_Script: no grenade model " + std::to_string(hub->Grenade_Index));
    }

    // The weapon and the grenade model are both looked up again, because either may have changed
    // during the wait.
    if (WEAPON_Script* weapon = Weapon_In_Hand()) weapon->Weapon_View(true);
    grenade_model = Weapon_Script.find(hub->Grenade_Index);
    if (grenade_model != Weapon_Script.end()) {
        if (WEAPON_Script* grenade = grenade_model->second.Get()) grenade->Weapon_View(false);
    }
    Grenade_Ani_Check = false;

    GAMECAMERA_Script* rig = GameCamera_Script.Get();
    const engine::GameObject* at = rig ? rig->Grenade_Explosion_Pos.Get() : nullptr;
    // Without a camera rig or its marker the explosion is placed at the default vector.
    const engine::Vector3 position = at ? at->transform().position() : engine::Vector3{};
    Grenade_Explosion_Make(position);
    // New survival uses the fixed amount in Survival_Zombie_Grenade_Damage, the other modes use
    // Grenade_Power.
    if (hub->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL)
        Survival_Zombie_Grenade_Damage(position);
    else
        Zombie_ALL_Damage(static_cast<float>(Grenade_Power));
    if (GAMECAMERA_Script* shaken = GameCamera_Script.Get()) shaken->Camera_Shake_Time(1, 1);
    hub->Quest_Count_Check(QUEST_INDEX::R_110004, 1, true);
}

void GAMEPLAY_Script::Survival_Zombie_Grenade_Damage(engine::Vector3 Position) {
    Each_Zombie(*this, [&](ZOMBIE_Script& zombie) {
        // No distance is measured: each registered zombie with health left is handed the same
        // -200, whatever its place.
        if (zombie.Zombie_NOW_HP > 0) zombie.Zombi_Hit_Operation(-200, Position, {}, false, "GRENADE");
    });
}

void GAMEPLAY_Script::DeathMode_Button_Event() {
    if (GamePlay_State != GAMEPLAY_STATE::GAME_PLAY || DeathMode_Time_NOW > 0) return;
    // The cheat fills the count before the test below, so the mode then starts without gathered
    // points.
    if (CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_DeathMode_Use)
        DeathMode_Count_NOW = DeathMode_Count_MAX;
    if (DeathMode_Count_NOW < DeathMode_Count_MAX) return;
    DeathMode_Time_NOW = DeathMode_Time_MAX;
    // Reaches the zombies registered at this moment; DeathMode_Time_Operation undoes it for those
    // registered at the end.
    Each_Zombie(*this, [](ZOMBIE_Script& zombie) { zombie.DeathMode_Speed_ON(); });
    if (GAMECAMERA_Script* rig = GameCamera_Script.Get()) rig->DeathMode_Effect_View(true);
    SoundManager* sound = SoundManager::i();
    sound->Sound_Loop_Play(sound->Audio_Source_Loop, 93);
}

// Counts the running mode down by frame time. The closing part runs once, because the next call
// returns at the first line.
void GAMEPLAY_Script::DeathMode_Time_Operation() {
    if (DeathMode_Time_NOW <= 0) return;
    DeathMode_Time_NOW -= engine::Time::deltaTime();
    if (DeathMode_Time_NOW > 0) return;
    // The last frame usually overshoots: 0.010 left minus 0.016 gives -0.006, which is set back to
    // 0.
    DeathMode_Time_NOW = 0;
    // Points gathered while it ran are lost with it.
    DeathMode_Count_NOW = 0;
    Each_Zombie(*this, [](ZOMBIE_Script& zombie) { zombie.DeathMode_Speed_OFF(); });
    if (GAMECAMERA_Script* rig = GameCamera_Script.Get()) rig->DeathMode_Effect_View(false);
    GamePlay_BGM_Play(Boss_Mode_Check);
}
