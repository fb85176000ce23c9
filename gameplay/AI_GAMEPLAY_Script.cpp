/*
 * Runs the computer-controlled rival of a match: it follows the driver's state, equips itself
 * once, then in play picks a zombie, turns its own camera rig and holds a trigger flag. Start
 * resolves the links, and Update copies the driver's state and zombie registry before it chooses a
 * step. In play the decision step runs first and leaves its wish in Shot_Button_Down_Check, which
 * the shooting step reads in the same frame. A grenade throw is a coroutine that holds the
 * shooting step back through Grenade_Ani_Check. Hits and kills stop counting once the driver has
 * reached its results.
 */
#include "gameplay/AI_GAMEPLAY_Script.h"

#include <algorithm>
#include <utility>

#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SoundManager.h"
#include "engine/fx/Camera.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"
#include "gameplay/WEAPON_OJ_LINK_Script.h"
#include "gameplay/WEAPON_Script.h"

GRIMHOLD_COMPONENT(AI_GAMEPLAY_Script, "AI_GAMEPLAY_Script",
                   t.Field("m_lightObj", &AI_GAMEPLAY_Script::m_lightObj))

namespace {

constexpr int kStartGrenades = 3;
constexpr int kStartShields = 3;
constexpr int kReserve = 9999;
// Longest aim at one target before the rival goes back to searching.
constexpr float kAimSeconds = 2;
constexpr size_t kGrenadeCandidates = 10;  // more than this many in sight: a grenade first
constexpr char kWeapon_Set_AI[] = "Weapon_Set_AI";

// Range leaves out its upper bound, so 12 bones give a pick of 0 to 11. The result is null for a
// zombie without bones or for an empty handle, and callers must test it.
const engine::GameObject* Random_Bone(const ZOMBIE_Script& zombie) {
    if (zombie.Ragdoll_OJ.empty()) return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(zombie.Ragdoll_OJ.size()));
    return zombie.Ragdoll_OJ[static_cast<size_t>(pick)].Get();
}

// The living zombie the first thing a ray hits belongs to, if any.
ZOMBIE_Script* Living_Zombie_Hit(engine::Vector3 origin, engine::Vector3 direction) {
    std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(origin, direction);
    if (!hit || !hit->root) return nullptr;
    ZOMBIE_Script* zombie = hit->root->GetComponent<ZOMBIE_Script>();
    return zombie && zombie->Zombie_NOW_HP > 0 ? zombie : nullptr;
}

// A label that is not linked is skipped, so HUD updates need no check of their own.
void Write(engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->set_text(std::move(value));
}

}  // namespace

// The upper grade of each band belongs to it: grade 5 still draws from the first list, grade 6
// from the second, and 16 or more from the last. The lists are static, so the returned reference
// stays valid.
const std::vector<int>& AI_GAMEPLAY_Script::First_Weapon_Candidates(int User_Grade) {
    static const std::vector<int> bands[] = {
        {12000, 13000},
        {12100, 13200, 14000},
        {13300, 14100, 15100, 15200},
        {16000, 17000, 18000, 18001, 18002},
    };
    if (User_Grade <= 5) return bands[0];
    if (User_Grade <= 10) return bands[1];
    if (User_Grade <= 15) return bands[2];
    return bands[3];
}

// None of these indices appears in a first-weapon list, so the two slots always differ. The weapon
// swap depends on that, because it tells the slots apart by index.
const std::vector<int>& AI_GAMEPLAY_Script::Second_Weapon_Candidates() {
    static const std::vector<int> second = {10000, 11000, 15000, 13100};
    return second;
}

// Only links are resolved here. The weapons wait for AI_Setup, since their set-up needs the drawn
// loadout.
void AI_GAMEPLAY_Script::Start() {
    AIGameCamera_Script = engine::Ref(gameObject().GetComponent<GAMECAMERA_Script>());
    if (!AIGameCamera_Script)
        engine::Log::Error("AI_GAMEPLAY_Script: no GAMECAMERA_Script on its own object");
    Control_Panel_Script = Partner_Link::Component<CONTROL_Panel_Script>(
        Mission_Names::Control_Panel, "AI_GAMEPLAY_Script", "CONTROL_Panel_Script");
    GamePlay_Script = Partner_Link::Component<GAMEPLAY_Script>(Mission_Names::GamePlay_Script_OJ,
                                                               "AI_GAMEPLAY_Script", "GAMEPLAY_Script");
    engine::Ref<WEAPON_OJ_LINK_Script> link = Partner_Link::Component<WEAPON_OJ_LINK_Script>(
        kWeapon_Set_AI, "AI_GAMEPLAY_Script", "WEAPON_OJ_LINK_Script");
    if (const WEAPON_OJ_LINK_Script* weapons = link.Get()) Weapon_OJ = weapons->Weapon_OJ;
}

void AI_GAMEPLAY_Script::Update() {
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (!driver) return;
    // Once the match is over for the rival it stays over.
    if (GamePlay_State == GAMEPLAY_STATE::GAME_OVER_INIT) return;
    GamePlay_State = driver->GamePlay_State;
    // Points at a member of the driver, so it is usable only while the driver lives. It is taken
    // again on each update that gets this far.
    Zombie_Script = &driver->Zombie_Script;
    switch (GamePlay_State) {
        case GAMEPLAY_STATE::GAME_READY_INIT:
            Ready_Init();
            break;
        case GAMEPLAY_STATE::GAME_READY:
            AI_Setup();
            break;
        case GAMEPLAY_STATE::GAME_PLAY:
            AI_Decision_Step();
            AI_Shooting_Step();
            break;
        case GAMEPLAY_STATE::GAME_OVER:
        case GAMEPLAY_STATE::GAME_RESULT_INIT:
            Match_End_Step();
            break;
        default:
            break;
    }
}

// Stores half the view size for the sight ray: a view 1280 pixels wide gives 640. Without a camera
// the sizes become 0. An Option_Shadow of 1 switches the listed lights' shadows off; other values
// leave the lights as they are.
void AI_GAMEPLAY_Script::Ready_Init() {
    const GAMECAMERA_Script* rig = AIGameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    Screen_Width = camera ? camera->pixelWidth() : 0;
    Screen_Width_Half = Screen_Width / 2;
    Screen_Height_Half = (camera ? camera->pixelHeight() : 0) / 2;
    if (Link_Script::i()->Option_Shadow != 1) return;
    for (const auto& ref : m_lightObj)
        if (engine::Light* light = ref.Get()) light->set_shadows(engine::LightShadows::None);
}

void AI_GAMEPLAY_Script::AI_Setup() {
    // GAME_READY can last many frames. Without this flag each of them would draw new weapons and
    // refill HP and items.
    if (setup_done_) return;
    setup_done_ = true;
    Link_Script* hub = Link_Script::i();
    // Must come before Weapons_Init, which shows the model matching AI_Gun_Index and takes its
    // muzzle.
    Loadout_Draw(hub->User_Grade);

    if (GAMECAMERA_Script* rig = AIGameCamera_Script.Get()) rig->GameCamera_Init();
    AI_State = PVP_AI_STATE::IDLE;
    Target_Zombie_Offset_Vec = {0, 1, 0};
    Weapons_Init();

    hub->PVP_AI_Nickname_Set();
    AI_Name = hub->AI_Nickname;
    Item_Grenade_Count = kStartGrenades;
    Item_Shield_Count = kStartShields;
    const GAMEPLAY_Script* driver = GamePlay_Script.Get();
    const float hp_gear = driver ? driver->Gear_Effect(2) : 0;
    const float grenade_gear = driver ? driver->Gear_Effect(1) : 0;
    // The gear effect is a fraction of the base: 0.25 gives 125 HP. Current and maximum HP start
    // equal.
    AI_HP = AI_HP_MAX = 100 + 100 * hp_gear;
    // The bonus is cut to a whole number: an effect of 0.25 adds 37 of 37.5, for a power of 187.
    Grenade_Power = 150 + static_cast<int>(150 * grenade_gear);
    Head_Shot_Combo_Count = 0;
    Result_Kill_Count = 0;
    Result_Head_Shot_Count = 0;
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) {
        Write(hud->AI_Name, AI_Name);
        Write(hud->AI_Grenade_UI_Text, "x" + std::to_string(Item_Grenade_Count));
        Write(hud->AI_Shield_UI_Text, "x" + std::to_string(Item_Shield_Count));
        hud->AI_HP_Init(AI_HP, AI_HP_MAX);
    }
}

void AI_GAMEPLAY_Script::Loadout_Draw(int User_Grade) {
    auto draw = [](const std::vector<int>& from) {
        return from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
    };
    WeaponSlot_1 = draw(First_Weapon_Candidates(User_Grade));
    WeaponSlot_2 = draw(Second_Weapon_Candidates());
    AI_Gun_Index = WeaponSlot_1;
}

void AI_GAMEPLAY_Script::Weapons_Init() {
    const Link_Script* hub = Link_Script::i();
    for (const auto& ref : Weapon_OJ) {
        engine::GameObject* object = ref.Get();
        std::optional<int> index = object ? WEAPON_Script::Index_Of(*object) : std::nullopt;
        // Objects without an index are skipped, and of several with the same index only the first
        // is registered.
        if (!index || Weapon_Script.contains(*index)) continue;
        auto row = ALLDATA::WEAPON_DATA.find(*index);
        if (row == ALLDATA::WEAPON_DATA.end()) continue;
        WEAPON_Script* model = object->GetComponent<WEAPON_Script>();
        if (!model) {
            engine::Log::Error("AI_GAMEPLAY_Script: weapon object " + std::to_string(*index) +
                               " has no WEAPON_Script");
            continue;
        }
        Weapon_Script[*index] = engine::Ref(model);
        model->AI = true;
        model->GameCamera_Script = AIGameCamera_Script;
        model->Weapon_Data_Init(row->second);
        // The grenade and the RPG keep the level and reserve their data gave them. Every other
        // model takes its level from the inventory card, with a missing card or level 0 counting
        // as level 1, because the damage formula subtracts 1 from the level.
        if (*index != hub->Grenade_Index && *index != hub->RPG_Index) {
            auto card = INVENTORY_Script::W.find(*index);
            const int level = card != INVENTORY_Script::W.end() ? card->second.Level : 0;
            model->Level = level == 0 ? 1 : level;
            model->Totoal_Bullet = kReserve;
        }
        // The model's own set-up loads the magazine from the reserve; the rival starts
        // every magazine empty, so its first shot step reloads or swaps.
        const int reserve = model->Totoal_Bullet;
        model->Magazine_NOW = 0;
        model->Weapon_Init();
        // Emptied a second time because Weapon_Init may have filled it. The reserve saved above is
        // then put back, so the set-up costs no rounds.
        model->Magazine_NOW = 0;
        model->Totoal_Bullet = reserve;
    }
    // Exactly the model in hand is shown. The others stay registered but hidden, ready for a swap
    // or a grenade throw.
    for (const auto& [index, ref] : Weapon_Script)
        if (WEAPON_Script* model = ref.Get()) model->Weapon_View(index == AI_Gun_Index);
    if (const WEAPON_Script* in_hand = Weapon_In_Hand())
        Shot_Hit_Start_Transform = in_hand->Shot_Start_Transform;
    Shooting_State = AI_SHOOTING::IDLE;
}

// Null when the index has no registered model or its handle is empty, so callers test the result.
WEAPON_Script* AI_GAMEPLAY_Script::Weapon_In_Hand() const {
    auto it = Weapon_Script.find(AI_Gun_Index);
    return it == Weapon_Script.end() ? nullptr : it->second.Get();
}

// The handle is resolved again on each call because the target can die or vanish between frames.
ZOMBIE_Script* AI_GAMEPLAY_Script::Living_Target() const {
    ZOMBIE_Script* target = Target_Zombie_Script.Get();
    return target && target->Zombie_NOW_HP > 0 ? target : nullptr;
}

// One state change at most is carried over per frame, since the new state is acted on in the next
// call. The trigger flag keeps its value through SEARCH, so only a lost target in SHOOT or a
// weapon swap releases it.
void AI_GAMEPLAY_Script::AI_Decision_Step() {
    GAMECAMERA_Script* rig = AIGameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    switch (AI_State) {
        case PVP_AI_STATE::IDLE:
            AI_State = PVP_AI_STATE::SEARCH;
            break;
        case PVP_AI_STATE::SEARCH: {
            if (!camera || !Zombie_Script) break;
            const engine::Vector3 eye = camera->gameObject().transform().position();
            std::vector<std::pair<float, engine::Ref<ZOMBIE_Script>>> candidates;
            for (const auto& [id, ref] : *Zombie_Script) {
                ZOMBIE_Script* zombie = ref.Get();
                if (!zombie || zombie->Enemy_Target != ENEMY_TARGET::AI) continue;
                const engine::GameObject* bone = Random_Bone(*zombie);
                if (!bone) continue;
                Start_Pos = eye;
                // Aims one unit below the chosen bone, because the offset (0, 1, 0) is subtracted.
                Shot_Dir = bone->transform().position() - Target_Zombie_Offset_Vec - eye;
                // Any living zombie in the way counts: the line need not reach this one.
                if (Living_Zombie_Hit(Start_Pos, Shot_Dir))
                    candidates.emplace_back(zombie->End_OJ_Distance(), ref);
            }
            // Eleven candidates are the fewest that bring out a grenade. The search still goes on
            // to pick a target in the same frame, as the throw holds back only the shooting step.
            if (candidates.size() > kGrenadeCandidates && Item_Grenade_Count > 0) Grenade_Button_Event();
            if (candidates.empty()) break;
            // The smallest End_OJ_Distance comes first. Only the distance is compared, and the
            // stable sort keeps registry order between equal distances.
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            Target_Zombie_Script = candidates.front().second;
            AI_Aim_Move_Time_MAX = kAimSeconds;
            AI_State = PVP_AI_STATE::AIM;
            break;
        }
        case PVP_AI_STATE::AIM: {
            ZOMBIE_Script* target = Living_Target();
            if (!target) {
                AI_State = PVP_AI_STATE::SEARCH;
                break;
            }
            // In the written order: the timer, the turn, the trigger, then the ray.
            AI_Aim_Move_Time_MAX -= engine::Time::deltaTime();
            // Running out of time sends the rival back to SEARCH, yet the ray below can still turn
            // this same frame into SHOOT.
            if (AI_Aim_Move_Time_MAX <= 0) {
                AI_Aim_Move_Time_MAX = 0;
                AI_State = PVP_AI_STATE::SEARCH;
            }
            Turn_Toward(*target);
            // Pressed already while aiming, so the shooting step may fire before the view has
            // settled on the target.
            Shot_Button_Down_Check = true;
            if (camera) {
                Start_Pos = camera->gameObject().transform().position();
                Shot_Dir = camera->forward();
                // Any living zombie at the centre of the view is enough to go to SHOOT, not just
                // the chosen target.
                if (Living_Zombie_Hit(Start_Pos, Shot_Dir)) AI_State = PVP_AI_STATE::SHOOT;
            }
            break;
        }
        case PVP_AI_STATE::SHOOT: {
            // Holds the trigger until the target is dead or gone. There is no time limit here,
            // unlike in AIM.
            if (ZOMBIE_Script* target = Living_Target()) {
                Turn_Toward(*target);
                Shot_Button_Down_Check = true;
            } else {
                Shot_Button_Down_Check = false;
                AI_State = PVP_AI_STATE::SEARCH;
            }
            break;
        }
        case PVP_AI_STATE::WEAPON_CHANGE:
        case PVP_AI_STATE::DIE:
            break;
    }
}

// Picks a new random bone on every call, so the aim wanders over the body. Each frame closes a
// share of the remaining angle: at 0.02 seconds and speed 2 that is 4 percent, which makes the
// turn slow down as it nears the target.
void AI_GAMEPLAY_Script::Turn_Toward(ZOMBIE_Script& target) {
    GAMECAMERA_Script* rig = AIGameCamera_Script.Get();
    engine::GameObject* aim = rig ? rig->Play_Camera_Rotation_OJ.Get() : nullptr;
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    const engine::GameObject* bone = Random_Bone(target);
    if (!aim || !camera || !bone) return;
    const engine::Vector3 to = bone->transform().position() - camera->gameObject().transform().position();
    // A zero vector has no direction for LookRotation to face.
    if (to.sqrMagnitude() <= 0) return;
    engine::Transform& t = aim->transform();
    t.set_rotation(engine::Quaternion::Slerp(t.rotation(), engine::Quaternion::LookRotation(to),
                                             engine::Time::deltaTime() * AI_Aim_Move_Speed));
}

void AI_GAMEPLAY_Script::Match_End_Step() {
    SoundManager* sound = SoundManager::i();
    sound->Sound_Stop_Play(sound->Audio_Source_Loop);
    Beam_Effect_Remove();
}

// Reads the driver's live state, not the local copy, because hits and kills can arrive before the
// next Update. The range test relies on the enum order from GAME_RESULT_INIT to AD_VIEW_END. A
// missing driver counts as decided.
bool AI_GAMEPLAY_Script::Match_Decided() const {
    const GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (!driver) return true;
    const GAMEPLAY_STATE live = driver->GamePlay_State;
    return live >= GAMEPLAY_STATE::GAME_RESULT_INIT && live <= GAMEPLAY_STATE::AD_VIEW_END;
}

void AI_GAMEPLAY_Script::AI_HP_Minus(float Minus_Result, DAMAGE_EFFECT_STATE) {
    if (Match_Decided()) return;
    CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    // One shield absorbs one whole hit, whatever its size: with 3 shields the first three hits
    // cost no HP and the fourth is taken in full.
    if (Item_Shield_Count > 0) {
        --Item_Shield_Count;
        if (hud) Write(hud->AI_Shield_UI_Text, "x" + std::to_string(Item_Shield_Count));
    } else {
        AI_HP -= Minus_Result;
        if (AI_HP <= 0) {
            AI_HP = 0;
            // The driver takes only the first end of a match, so a player already
            // down keeps the loss.
            if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->AI_Death_Event();
        }
    }
    // The bar and the camera shake follow every counted hit, including one a shield absorbed.
    if (hud) hud->AI_HP_Init(AI_HP, AI_HP_MAX);
    if (GAMECAMERA_Script* rig = AIGameCamera_Script.Get()) rig->Camera_Shake_Time(0.3f, 3);
}

void AI_GAMEPLAY_Script::Zombie_Kill_Count(bool Head_Shot_Check, int, ZOMBIE_ATK_TYPE) {
    if (Match_Decided()) return;
    ++Result_Kill_Count;
    if (Head_Shot_Check) ++Result_Head_Shot_Count;
}

void AI_GAMEPLAY_Script::Grenade_Button_Event() {
    // The flag refuses a second throw while one is running, and the grenade is paid for when the
    // throw starts, not when it explodes.
    if (GamePlay_State != GAMEPLAY_STATE::GAME_PLAY || Grenade_Ani_Check || Item_Grenade_Count <= 0) return;
    --Item_Grenade_Count;
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
        Write(hud->AI_Grenade_UI_Text, "x" + std::to_string(Item_Grenade_Count));
    // Set before the coroutine starts, so the shooting step is held from this moment on.
    Grenade_Ani_Check = true;
    StartCoroutine(Grenade_Throw_IEnumerator());
}

engine::Routine AI_GAMEPLAY_Script::Grenade_Throw_IEnumerator() {
    const int grenade_index = Link_Script::i()->Grenade_Index;
    // Drops any shot or reload in progress. After the throw the shooting step starts from IDLE,
    // where an empty magazine is noticed again.
    Shooting_State = AI_SHOOTING::IDLE;
    if (WEAPON_Script* weapon = Weapon_In_Hand()) {
        weapon->Zoom_State = ZOOM_STATE::ZOOM_OUT;
        // An unfinished reload is dropped; the next one fills the magazine.
        weapon->StopAllCoroutines();
        weapon->Weapon_View(false);
    }
    auto grenade_model = Weapon_Script.find(grenade_index);
    if (grenade_model != Weapon_Script.end()) {
        if (WEAPON_Script* grenade = grenade_model->second.Get()) {
            grenade->Weapon_View(true);
            grenade->Animation_Play("Grenade_Shot");
            // The wait lasts as long as the throw clip. Without a grenade model there is no wait,
            // and the blast follows directly.
            co_await engine::WaitForSeconds{grenade->Animation_Length("Grenade_Shot")};
        }
    }
    // Models are looked up again after the wait, since pointers taken before it may no longer be
    // valid.
    if (WEAPON_Script* weapon = Weapon_In_Hand()) weapon->Weapon_View(true);
    grenade_model = Weapon_Script.find(grenade_index);
    if (grenade_model != Weapon_Script.end()) {
        if (WEAPON_Script* grenade = grenade_model->second.Get()) grenade->Weapon_View(false);
    }
    Grenade_Ani_Check = false;

    GAMECAMERA_Script* rig = AIGameCamera_Script.Get();
    const engine::GameObject* at = rig ? rig->Grenade_Explosion_Pos.Get() : nullptr;
    // The position places only the explosion effect. Area_Damage below is given the registry, the
    // side and the power, but no point.
    const engine::Vector3 position = at ? at->transform().position() : engine::Vector3{};
    Hit_Resolver::Effect_Make(Hit_Resolver::Grenade_Explosion, position);
    // Only the zombies sent against the rival.
    if (Zombie_Script)
        Hit_Resolver::Area_Damage(*Zombie_Script, ENEMY_TARGET::AI, static_cast<float>(Grenade_Power));
    if (GAMECAMERA_Script* shaken = AIGameCamera_Script.Get()) shaken->Camera_Shake_Time(1, 1);
}
