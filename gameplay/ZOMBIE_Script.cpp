/*
 * Runs one zombie from spawn to removal. Zombie_Init picks animator hashes, health bar and armour
 * for its kind, Respawn_Init places it and names its goal, and Update then steps a state machine
 * that walks by nav agent, attacks, staggers or dies. Hits enter through Zombi_Hit_Operation,
 * which changes health and only sets the next state, so the reaction plays in a later Update.
 * LateUpdate follows with the health bar, the turn towards the camera rig and the ragdoll push.
 * Zombie_Sex selects the body kind throughout, and kind 4 goes to the Boss_ methods instead of the
 * normal ones.
 */
#include "gameplay/ZOMBIE_Script.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/device/Device.h"
#include "engine/fx/Camera.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/ANIMATOR_Script.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"
#include "gameplay/THROW_ITEM_Script.h"

// Awake already reads Ragdoll_OJ and Berserk_OJ, so these fields have to be filled in before it
// runs. The code below tests the objects it uses for null, so a body may leave out a helmet,
// shield or aura.
GRIMHOLD_COMPONENT(ZOMBIE_Script, "ZOMBIE_Script",
                   t.Field("Ragdoll_OJ", &ZOMBIE_Script::Ragdoll_OJ)
                       .Field("Boss_Effect_OJ", &ZOMBIE_Script::Boss_Effect_OJ)
                       .Field("Head_Shot_Target_OJ", &ZOMBIE_Script::Head_Shot_Target_OJ)
                       .Field("HP_BAR_Pos_OJ", &ZOMBIE_Script::HP_BAR_Pos_OJ)
                       .Field("Throw_Start_Pos_OJ", &ZOMBIE_Script::Throw_Start_Pos_OJ)
                       .Field("Helmet_OJ", &ZOMBIE_Script::Helmet_OJ)
                       .Field("Shield_OJ", &ZOMBIE_Script::Shield_OJ)
                       .Field("Berserk_OJ", &ZOMBIE_Script::Berserk_OJ)
                       .Field("m_dieEffectObj", &ZOMBIE_Script::m_dieEffectObj))

void ZOMBIE_Script::Link_Init(engine::Ref<GAMEPLAY_Script> driver, engine::Ref<GAMECAMERA_Script> camera,
                              engine::Ref<CONTROL_Panel_Script> control,
                              engine::Ref<AI_GAMEPLAY_Script> rival) {
    // Call this before Respawn_Init. For a rival's zombie in PVP, Respawn_Init replaces
    // GameCamera_Script with the rival's own rig, and linking afterwards would put the old camera
    // back. Without a driver In_Play stays false and Update does nothing.
    GamePlay_Script = driver;
    GameCamera_Script = camera;
    Control_Panel_Script = control;
    AI_GamePlay_Script = rival;
}

namespace {

// These are values of Zombie_Sex. Kinds 0 and 1 share one set of animator hashes, and so do 5 and
// 6; the plain numbers in the tests below belong to the same scale.
constexpr int kBossKind = 4;
constexpr int kBatKind = 3;
constexpr char kHpBarTemplate[] = "1_GamePlay_Prefab/Zombie_HP_Bar";
constexpr char kThrowTemplate[] = "10_Effect_Prefab/Emeny_Throw_0";
constexpr float kStaggerTime = 1;  // seconds
constexpr float kRemoveTime = 3;   // seconds after death
// Compared with the driver's shared Berserk_Mode_Already_Count. Berserk_Start adds to that count
// and Berserk_End takes away, so both must stay paired for a place to come free.
constexpr int kBerserkMax = 3;     // zombies berserk at once
constexpr float kHpBarRange = 8;   // the bar shows only nearer than this to the camera

// These kinds go limp on any kind of death. Zombie_Init gives them no Die hashes, so a death clip
// could not be chosen for them the way it is for kinds 0 and 1.
bool Ragdoll_Kind(int body_kind) {
    return body_kind == kBatKind || body_kind == 5 || body_kind == 6;
}

std::string Point_Name(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

}  // namespace

// Collects the body parts and components that the other methods rely on, so it has to run before
// Zombie_Init. A missing hub is tolerated here and gives layer 0, but from Zombie_Init on the hub
// is used without a test and must exist.
void ZOMBIE_Script::Awake() {
    Ragdoll_Rigidbody.clear();
    const int ragdoll_layer = Link_Script::i() ? Link_Script::i()->Ragdoll_Layer : 0;
    for (const auto& part : Ragdoll_OJ) {
        if (!part) continue;
        auto* body = part->GetComponent<engine::Rigidbody>();
        if (body) {
            body->set_collisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
            // Kinematic bodies follow the animated pose and ignore forces. They stay this way
            // until Ragdoll_Start releases them.
            body->set_isKinematic(true);
        }
        part->set_layer(ragdoll_layer);
        // Keyed by part name, so names within one body must be unique: a second part with the same
        // name replaces the first, which would then never be released as ragdoll. A part without a
        // rigid body is still stored, and Ragdoll_Start skips it.
        Ragdoll_Rigidbody[part->name()] = {part, engine::Ref(&part->transform()), engine::Ref(body)};
    }
    Char_Animator = engine::Ref(gameObject().GetComponent<engine::Animator>());
    // The animator's behaviours need the way back to this zombie, because clip events such as the
    // hit moment of an attack are reported through them.
    if (engine::Animator* animator = Char_Animator.Get())
        for (ANIMATOR_Script* behaviour : animator->GetBehaviours<ANIMATOR_Script>())
            behaviour->Zombie_Script = engine::Ref(this);
    Navi_Mesh = engine::Ref(gameObject().GetComponent<engine::NavMeshAgent>());
    NavMesh_Obstacle = engine::Ref(gameObject().GetComponent<engine::NavMeshObstacle>());
    if (Berserk_OJ) Berserk_OJ->SetActive(false);
    Berserk_Mode_Check = false;
}

// The bar lives under the interface root, so it goes with its zombie.
void ZOMBIE_Script::OnDestroy() {
    if (HP_BAR_Transform) engine::Destroy(&HP_BAR_Transform->gameObject());
}

void ZOMBIE_Script::Ani_Play(ANI_INDEX index) {
    engine::Animator* animator = Char_Animator.Get();
    if (!animator) return;
    switch (index) {
        case ANI_INDEX::IDLE:
            animator->SetInteger(Idel_Hash, Animator_Idel_Index);
            break;
        case ANI_INDEX::MOVE:
            animator->SetInteger(Move_Hash, Animator_Move_Index);
            break;
        case ANI_INDEX::ATK:
            animator->SetInteger(Atk_Hash, Animator_Atk_Index);
            break;
        case ANI_INDEX::DAMAGE:
            // Picks one of three reactions for kinds 0 and 1, and one of two for the boss and
            // kinds 5 and 6. The integer Range has to exclude its upper bound, as the spawn tables
            // below index with a container's size. Kinds 2 and 3 get no reaction clip here, though
            // they still sit out the stagger time.
            if (Zombie_Sex == 0 || Zombie_Sex == 1)
                animator->SetInteger(Damage_Hash, engine::Random::Range(1, 4));
            else if (Zombie_Sex == kBossKind || Zombie_Sex == 5 || Zombie_Sex == 6)
                animator->SetInteger(Damage_Hash, engine::Random::Range(1, 3));
            break;
        case ANI_INDEX::RISE:
            animator->SetBool(Rise_Hash, true);
            break;
        case ANI_INDEX::ANGER:
            animator->Play("Anger_Start");
            break;
        case ANI_INDEX::SET_BACK:
            animator->Play(SetBack_Hash);
            break;
        case ANI_INDEX::DIE: {
            const int pick = engine::Random::Range(0, 3);
            animator->Play(pick == 0 ? Die_0_Hash : pick == 1 ? Die_1_Hash : Die_2_Hash);
            break;
        }
        case ANI_INDEX::HEAD_DIE:
            animator->Play(engine::Random::Range(0, 100) < 50 ? Die_3_Hash : Die_4_Hash);
            break;
        case ANI_INDEX::BOSS_DIE:
            animator->Play(Boss_Die_Hash);
            break;
    }
}

// A disabled agent is left alone, so the call has no lasting effect then. Whoever wants the zombie
// to walk must enable the agent first, as Start_Walking does.
void ZOMBIE_Script::Navi_Move(bool on) {
    if (Navi_Mesh && Navi_Mesh->enabled()) Navi_Mesh->isStopped = !on;
}

// Zombie_Atk_Distance works as a percentage of 3.5 agent radii. With a radius of 0.5 and a
// distance of 100 the reach is 0.5 * (100 * 0.01 * 3.5) = 1.75 units. Without an agent the result
// is 0.
float ZOMBIE_Script::Atk_Radius() const {
    const float radius = Navi_Mesh ? Navi_Mesh->radius : 0;
    return radius * (static_cast<float>(Zombie_Atk_Distance) * 0.01f * 3.5f);
}

// GAME_RESULT_INIT counts as play, so zombies keep moving and corpses keep timing out in that
// state. In other states Update is skipped whole, and the attack, stagger and removal timers stand
// still.
bool ZOMBIE_Script::In_Play() const {
    const GAMEPLAY_Script* driver = GamePlay_Script.Get();
    return driver && (driver->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY ||
                      driver->GamePlay_State == GAMEPLAY_STATE::GAME_RESULT_INIT);
}

void ZOMBIE_Script::Update() {
    if (!In_Play()) return;
    if (Zombie_Sex == kBossKind) {
        Boss_Update();
        return;
    }
    Normal_Update();
}

// No attack type is in both Melee_Kind and Throw_Kind. A new type has to be added to one of them
// to do damage, and being listed here also makes the zombie turn into an obstacle once it stands.
bool ZOMBIE_Script::Melee_Kind() const {
    return Zombie_Atk_Type == ZOMBIE_ATK_TYPE::APPROACH ||
           Zombie_Atk_Type == ZOMBIE_ATK_TYPE::APPROACH_HELMET_ITEM ||
           Zombie_Atk_Type == ZOMBIE_ATK_TYPE::APPROACH_HELMET_SHIELD_ITEM ||
           Zombie_Atk_Type == ZOMBIE_ATK_TYPE::DIE_EFFECT;
}

bool ZOMBIE_Script::Throw_Kind() const {
    return Zombie_Atk_Type == ZOMBIE_ATK_TYPE::THROW_YES_DESTROY ||
           Zombie_Atk_Type == ZOMBIE_ATK_TYPE::THROW_HELMET_ITEM ||
           Zombie_Atk_Type == ZOMBIE_ATK_TYPE::THROW_HELMET_SHIELD_ITEM;
}

void ZOMBIE_Script::Normal_Update() {
    // In this mode a zombie may not attack during its first 3 seconds of play. The clock also runs
    // while it walks, so one that takes longer than that to arrive is free to strike at once.
    // Stop_Update reads the resulting flag.
    if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL && Survival_Atk_Operation_Time <= 3) {
        Survival_Atk_Operation_Time += engine::Time::deltaTime();
        if (Survival_Atk_Operation_Time >= 3) Survival_Atk_Operation_Check = true;
    }
    switch (Zombie_Move_State) {
        case ZOMBIE_MOVE_STATE::NORMAL_START:
            Ani_Play(ANI_INDEX::IDLE);
            // Undoes the swap Stop_Update made for a standing melee zombie. The obstacle goes off
            // before Start_Walking turns the agent on, so the agent does not start inside its own
            // obstacle.
            if (NavMesh_Obstacle) NavMesh_Obstacle->set_enabled(false);
            Start_Walking();
            break;
        case ZOMBIE_MOVE_STATE::UP_START:
            Ani_Play(ANI_INDEX::IDLE);
            Char_Gravity = 0;
            Zombie_Move_State = ZOMBIE_MOVE_STATE::FALLING;
            break;
        case ZOMBIE_MOVE_STATE::FALLING: {
            // Per frame, not per second: the drop speeds up frame by frame.
            Char_Gravity += engine::Time::deltaTime() * 0.5f;
            // Char_Gravity is the distance dropped in this frame. At 60 frames per second it grows
            // by about 0.0083 a frame, so after 60 frames the body has fallen 0.0083 * (1 + 2 +
            // ... + 60), about 15.25 units.
            engine::Vector3 at = transform().position();
            at.y -= Char_Gravity;
            const float ground = GamePlay_Script ? GamePlay_Script->Ground_YPos : 0;
            if (at.y <= ground) {
                at.y = ground;
                // Cleared before the clip starts, so a flag left over from earlier cannot end this
                // rise at once. The RISE state clears it again when it uses it.
                Rise_Ani_End_Check = false;
                if (Has_Rise()) {
                    Ani_Play(ANI_INDEX::RISE);
                    Zombie_Move_State = ZOMBIE_MOVE_STATE::RISE;
                } else {
                    Start_Walking();  // a body without a rise clip would wait for it forever
                }
            }
            transform().set_position(at);
            break;
        }
        case ZOMBIE_MOVE_STATE::RISE:
            if (!Rise_Ani_End_Check) break;
            Rise_Ani_End_Check = false;
            Start_Walking();
            break;
        case ZOMBIE_MOVE_STATE::MOVE_INIT: {
            Ani_Play(ANI_INDEX::MOVE);
            // The goal is looked up by name each time walking starts, so changing End_Navi_Pos and
            // returning to MOVE_INIT is enough to send the zombie elsewhere. If the object is
            // missing, the agent keeps the destination it had.
            engine::GameObject* goal = engine::GameObject::Find(End_Navi_Pos);
            if (goal && Navi_Mesh && Navi_Mesh->enabled())
                Navi_Mesh->SetDestination(goal->transform().position());
            Zombie_Move_State = ZOMBIE_MOVE_STATE::MOVE;
            break;
        }
        case ZOMBIE_MOVE_STATE::MOVE: {
            if (!Navi_Mesh || !Navi_Mesh->enabled()) break;
            if (Navi_Mesh->remainingDistance() >= Atk_Radius()) {
                // Zombie_Init turned the agent's updatePosition off, so the agent only simulates
                // the walk. Without this copy the body would stay where it is.
                transform().set_position(Navi_Mesh->nextPosition());
                break;
            }
            // Bonus zombies do not attack on arrival. They draw another of the end points 0 to 7
            // and set off again, so they roam instead of entering STOP.
            if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::BONUS) {
                End_Navi_Pos = Point_Name("Zombie_Navi_End_Pos_", engine::Random::Range(0, 8));
                Zombie_Move_State = ZOMBIE_MOVE_STATE::MOVE_INIT;
                break;
            }
            Ani_Play(ANI_INDEX::IDLE);
            // Starts the attack clock at 10 rather than 0, so a zombie with an Atk_Delay of up to
            // 10 strikes as soon as Stop_Update first counts. Later attacks wait the full delay.
            Atk_Time = 10;
            Atk_State = ATK_STATE::IDLE;
            Navi_Move(false);
            Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
            break;
        }
        case ZOMBIE_MOVE_STATE::STOP:
            Stop_Update();
            break;
        case ZOMBIE_MOVE_STATE::WAIT_INIT:
            Navi_Move(false);
            // A further hit puts the zombie back into WAIT_INIT and resets this clock, so steady
            // fire holds it in place. Once a full second passes without one, WAIT returns to
            // NORMAL_START, which enables the agent again.
            Wait_Time = 0;
            Ani_Play(ANI_INDEX::DAMAGE);
            Zombie_Move_State = ZOMBIE_MOVE_STATE::WAIT;
            break;
        case ZOMBIE_MOVE_STATE::WAIT:
            Wait_Time += engine::Time::deltaTime();
            if (Wait_Time >= kStaggerTime) {
                Wait_Time = 0;
                Zombie_Move_State = ZOMBIE_MOVE_STATE::NORMAL_START;
            }
            break;
        case ZOMBIE_MOVE_STATE::DIE:
            Die_Update();
            break;
        default:
            break;
    }
}

// Both tests matter: a kind that was never given a rise hash has 0, and a kind that has one may
// still run on a controller without that parameter.
bool ZOMBIE_Script::Has_Rise() const {
    const engine::Animator* animator = Char_Animator.Get();
    return Rise_Hash != 0 && animator && animator->controller() &&
           animator->controller()->FindParameter(Rise_Hash) >= 0;
}

void ZOMBIE_Script::Start_Walking() {
    // The agent must be enabled before Navi_Move, which ignores a disabled one. In the other order
    // the stopped flag from the last halt would stay set and the zombie would not walk.
    if (Navi_Mesh) Navi_Mesh->set_enabled(true);
    Navi_Move(true);
    Zombie_Move_State = ZOMBIE_MOVE_STATE::MOVE_INIT;
}

void ZOMBIE_Script::Stop_Update() {
    // Returning here also holds back the swap to an obstacle, and Atk_Time keeps its starting 10,
    // so the first attack comes as soon as the hold ends.
    if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL && !Survival_Atk_Operation_Check)
        return;
    if (Navi_Mesh && Navi_Mesh->enabled() && Navi_Mesh->remainingDistance() >= 2 * Atk_Radius()) {
        Navi_Move(true);
        Zombie_Move_State = ZOMBIE_MOVE_STATE::MOVE_INIT;
    }
    // A standing melee zombie blocks the others instead of walking.
    if (Navi_Mesh && Navi_Mesh->enabled() && Melee_Kind()) {
        Navi_Mesh->set_enabled(false);
        if (NavMesh_Obstacle) NavMesh_Obstacle->set_enabled(true);
    }
    switch (Atk_State) {
        case ATK_STATE::IDLE: {
            // Slowdown and berserk multiply. With an Atk_Delay of 2 the wait is 2 seconds
            // normally, 1 when berserk, 10 when slowed and 5 when both apply.
            const float step = engine::Time::deltaTime() * (DeatMode_Speed_Down_Check ? 0.2f : 1.0f);
            Atk_Time += Berserk_Mode_Check ? 2 * step : step;
            if (Atk_Time >= Atk_Delay) {
                Atk_Time = 0;
                Atk_State = ATK_STATE::ATK_START;
                Ani_Play(ANI_INDEX::ATK);
            }
            break;
        }
        case ATK_STATE::ATK_START:
            break;  // the attack clip's behaviour marks the hit moment
        case ATK_STATE::ATK_TRIGGER:
            // Goes back to IDLE before the hit lands, so one trigger gives one hit. Atk_Time was
            // set to 0 when the clip started, so the next delay is counted from this moment and
            // not from the start of the clip.
            Atk_State = ATK_STATE::IDLE;
            Attack_Land();
            break;
    }
}

void ZOMBIE_Script::Attack_Land() {
    if (Throw_Kind()) {
        Throw_Item();
        return;
    }
    if (!Melee_Kind()) return;  // an attack kind that neither hits nor throws only plays its clip
    // The effect goes by body kind, not by attack type: 5 and 6 give FLOW, 2 gives THROW even
    // though it hits directly, and the rest give APPROACH.
    const DAMAGE_EFFECT_STATE effect = Zombie_Sex == 5 || Zombie_Sex == 6 ? DAMAGE_EFFECT_STATE::FLOW
                                       : Zombie_Sex == 2                  ? DAMAGE_EFFECT_STATE::THROW
                                                                          : DAMAGE_EFFECT_STATE::APPROACH;
    if (Enemy_Target == ENEMY_TARGET::AI) {
        if (AI_GAMEPLAY_Script* rival = AI_GamePlay_Script.Get()) rival->AI_HP_Minus(Zombie_Power, effect);
        return;
    }
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->Player_HP_Minus(Zombie_Power, effect);
}

void ZOMBIE_Script::Throw_Item() {
    engine::GameObject* thrown = engine::Templates::Instantiate(kThrowTemplate);
    THROW_ITEM_Script* item = thrown ? thrown->GetComponent<THROW_ITEM_Script>() : nullptr;
    if (!item) {
        engine::Log::Error(std::string("ZOMBIE_Script: no thrown object in ") + kThrowTemplate);
        if (thrown) engine::Destroy(thrown);
        return;
    }
    const engine::Transform& hand = Throw_Start_Pos_OJ ? Throw_Start_Pos_OJ->transform() : transform();
    // Aims at the camera rig this zombie is linked to, which for a rival's zombie in PVP is the
    // rival's. Each axis then strays by up to half a unit, so throws do not all land on one spot.
    engine::Vector3 target =
        GameCamera_Script ? GameCamera_Script->transform().position() : transform().position();
    // Three draws in this order: x, y, z.
    target.x += engine::Random::Range(-0.5f, 0.5f);
    target.y += engine::Random::Range(-0.5f, 0.5f);
    target.z += engine::Random::Range(-0.5f, 0.5f);
    item->GamePlay_Script = GamePlay_Script;
    if (Enemy_Target == ENEMY_TARGET::AI) item->Target_AI_Init(AI_GamePlay_Script);
    // Passes on a hundredth of the maximum health, so 250 becomes 2.5. Berserk doubles the maximum
    // and therefore this value too, while Zombie_Power stays as it was.
    item->Thow_Item_Init(hand.position(), target, hand.rotation(), Zombie_Power, Zombie_MAX_HP * 0.01f,
                         DAMAGE_EFFECT_STATE::THROW);
}

void ZOMBIE_Script::Die_Update() {
    if (Berserk_OJ) Berserk_OJ->SetActive(false);
    // m_bHeadShotDieEffect does two jobs. Die sets it for a head shot that plays a clip, which
    // suppresses the effect, and the block below sets it once the effect has been shown, so the
    // following frames do not repeat it. In PVP the effect is held off instead.
    if (Zombie_Atk_Type == ZOMBIE_ATK_TYPE::DIE_EFFECT && m_dieEffectObj && !m_bHeadShotDieEffect) {
        if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::PVP) {
            m_dieEffectObj->SetActive(false);
        } else {
            m_dieEffectObj->SetActive(true);
            // Under the driver it outlives the body.
            if (GAMEPLAY_Script* driver = GamePlay_Script.Get())
                m_dieEffectObj->transform().SetParent(&driver->transform());
            m_bHeadShotDieEffect = true;
        }
    }
    Destroy_Time += engine::Time::deltaTime();
    if (Destroy_Time < kRemoveTime) return;
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) {
        // The entry is erased only if it still points at this zombie. Should the same Zombie_ID
        // have been given to a newer one in the meantime, that one stays in the driver's table.
        auto entry = driver->Zombie_Script.find(Zombie_ID);
        if (entry != driver->Zombie_Script.end() && entry->second.Get() == this)
            driver->Zombie_Script.erase(entry);
    }
    // The bar hangs under the Canvas, not under the body, so destroying the body alone would leave
    // it on the screen.
    if (HP_BAR_Transform) engine::Destroy(&HP_BAR_Transform->gameObject());
    if (Arrow_UI_OJ) engine::Destroy(&Arrow_UI_OJ->gameObject());
    engine::Destroy(&gameObject());
}

// Halts or releases the agent but leaves the state alone, so Update goes on running whatever state
// the zombie is in.
void ZOMBIE_Script::Zombie_Stop_Init(bool Stop_Check) {
    Zombie_Stop_Check = Stop_Check;
    Navi_Move(!Stop_Check);
}

// Infinity stands for "no goal", so such a zombie never counts as near the end. Respawn_Init in
// the bonus mode sets only the goal's name and leaves End_Position_OJ alone.
float ZOMBIE_Script::End_OJ_Distance() const {
    const engine::GameObject* goal = End_Position_OJ.Get();
    if (!goal) return std::numeric_limits<float>::infinity();
    return engine::Vector3::Distance(transform().position(), goal->transform().position());
}

void ZOMBIE_Script::Navi_Mesh_Speed_Init(ZOMBIE_MOVE_SPEED_STATE state) {
    Set_Navi_Speed(state);
}

// Works from Zombie_Move_Speed and not from the agent's present speed, so repeated calls do not
// add up. A base speed of 1.5 gives 0.3 for SLOW, 1.5 for NORMAL and 3 for FAST.
void ZOMBIE_Script::Set_Navi_Speed(ZOMBIE_MOVE_SPEED_STATE state) {
    Move_Speed_State = state;
    const float factor = state == ZOMBIE_MOVE_SPEED_STATE::SLOW   ? 0.2f
                         : state == ZOMBIE_MOVE_SPEED_STATE::FAST ? 2.0f
                                                                  : 1.0f;
    if (Navi_Mesh) Navi_Mesh->speed = Zombie_Move_Speed * factor;
}

void ZOMBIE_Script::Animator_Speed_Init(float speed) {
    Set_Animator_Speed(speed);
}

void ZOMBIE_Script::Set_Animator_Speed(float speed) {
    Animator_Speed = speed;
    if (Char_Animator) Char_Animator->SetFloat(Link_Script::i()->Animator_Speed_Hash, speed);
}

// Saves the present speeds and then runs both at a fifth, so an agent at 2 drops to 0.4 and an
// animator at 1 to 0.2. Pair each call with DeathMode_Speed_OFF: a second call in a row would save
// the slowed values as the ones to restore.
void ZOMBIE_Script::DeathMode_Speed_ON() {
    DeatMode_Speed_Down_Check = true;
    Before_Navi_Mesh_Speed = Navi_Mesh ? Navi_Mesh->speed : 0;
    Before_Animator_Speed =
        Char_Animator ? Char_Animator->GetFloat(Link_Script::i()->Animator_Speed_Hash) : 0;
    if (Navi_Mesh) Navi_Mesh->speed = Before_Navi_Mesh_Speed * 0.2f;
    Set_Animator_Speed(Before_Animator_Speed * 0.2f);
}

void ZOMBIE_Script::DeathMode_Speed_OFF() {
    DeatMode_Speed_Down_Check = false;
    if (Before_Animator_Speed == 0) {  // never slowed
        Before_Animator_Speed = 1;
        Before_Navi_Mesh_Speed = Zombie_Move_Speed;
    }
    // A zombie may have gone berserk during the slowdown, when Berserk_Start leaves the speeds
    // alone. The saved speeds are from before that, so the berserk ones are set here instead.
    if (Berserk_Mode_Check) {
        Set_Navi_Speed(ZOMBIE_MOVE_SPEED_STATE::FAST);
        Set_Animator_Speed(2);
        return;
    }
    if (Navi_Mesh) Navi_Mesh->speed = Before_Navi_Mesh_Speed;
    Set_Animator_Speed(Before_Animator_Speed);
}

// Dresses the zombie according to its data, so Zombie_Sex, Zombie_ID, Zombie_Atk_Type,
// Zombie_MAX_HP and Zombie_Move_Speed must be set before the call, and Awake must have found the
// agent.
void ZOMBIE_Script::Zombie_Init() {
    Link_Script* hub = Link_Script::i();
    if (Navi_Mesh) {
        // The agent stays off until Start_Walking, so the body can be placed at its spawn point or
        // dropped from the sky without being tied to the nav mesh.
        Navi_Mesh->set_enabled(false);
        Navi_Mesh->updatePosition = false;
        Navi_Mesh->updateRotation = true;
    }
    Set_Navi_Speed(ZOMBIE_MOVE_SPEED_STATE::NORMAL);
    // Gives each of these a flying height of its own between 2 and 4 units above the nav mesh.
    if (Zombie_Sex == kBatKind && Navi_Mesh) Navi_Mesh->baseOffset = engine::Random::Range(2.0f, 4.0f);

    switch (Zombie_Sex) {
        case 0:
        case 1:
        case kBossKind:
            Idel_Hash = hub->Animator_Idel_Hash;
            Move_Hash = hub->Animator_Move_Hash;
            Atk_Hash = hub->Animator_Atk_Hash;
            Damage_Hash = hub->Animator_Damage_Hash;
            Rise_Hash = hub->Animator_Rise_Hash;
            if (Zombie_Sex == kBossKind) {
                Anger_Hash = hub->Animator_Boss_Anger_Hash;
                SetBack_Hash = hub->Animator_Boss_SetBack_Hash;
                Boss_Die_Hash = hub->Animator_Boss_Die_Hash;
            } else {
                Die_0_Hash = hub->Animator_Die_0_Hash;
                Die_1_Hash = hub->Animator_Die_1_Hash;
                Die_2_Hash = hub->Animator_Die_2_Hash;
                Die_3_Hash = hub->Animator_Die_3_Hash;
                Die_4_Hash = hub->Animator_Die_4_Hash;
            }
            break;
        case kBatKind:
            Idel_Hash = hub->Animator_Bat_Idel_Hash;
            Move_Hash = hub->Animator_Bat_Move_Hash;
            Atk_Hash = hub->Animator_Bat_Atk_Hash;
            break;
        case 5:
        case 6:
            Idel_Hash = hub->Animator_Dog_Idel_Hash;
            Move_Hash = hub->Animator_Dog_Move_Hash;
            Atk_Hash = hub->Animator_Dog_Atk_Hash;
            Damage_Hash = hub->Animator_Dog_Damage_Hash;
            break;
        default:
            break;  // kind 2 keeps what its template holds
    }

    if (Zombie_Sex != kBossKind) {
        // The bar is found again by this name, for example "12_HP_Bar" for zombie 12, so IDs must
        // be unique among the zombies present. With a duplicate the lookup could return the other
        // one's bar.
        const std::string bar_name = std::to_string(Zombie_ID) + "_HP_Bar";
        if (engine::GameObject* bar = engine::Templates::Instantiate(kHpBarTemplate)) {
            bar->set_name(bar_name);
            engine::GameObject* found = engine::GameObject::Find(bar_name);
            engine::GameObject* canvas = engine::GameObject::Find("Canvas");
            if (found && canvas) {
                engine::Transform& t = found->transform();
                t.SetParent(&canvas->transform());
                t.set_localScale(engine::Vector3(1, 1, 1));
                t.set_localPosition(engine::Vector3(0, 0, 0));
                t.SetAsFirstSibling();
                HP_BAR_Transform = engine::Ref(&t);
                if (engine::Transform* fill = t.Find("fill"))
                    HP_BAR_Image = engine::Ref(fill->gameObject().GetComponent<engine::Image>());
            } else {
                engine::Log::Error("ZOMBIE_Script: no \"Canvas\" for the health bar of zombie " + bar_name);
                engine::Destroy(bar);
            }
        } else {
            engine::Log::Error(std::string("ZOMBIE_Script: no template ") + kHpBarTemplate);
        }
    }

    for (const auto& aura : Boss_Effect_OJ)
        if (aura) aura->SetActive(false);
    m_bHeadShotDieEffect = false;
    if (hub->GamePlay_Mode == GAMEPLAY_MODE::BOSS_RAID && Zombie_Sex == kBossKind) {
        auto raid = ALLDATA::BOSSRAID_DATA.find(hub->BossRaid_Select_Stage);
        // Angry_Type 1 lights aura 0, type 2 lights aura 1 and type 3 lights both. A raid stage
        // without a row counts as 0 and lights none.
        const int angry = raid != ALLDATA::BOSSRAID_DATA.end() ? raid->second.Angry_Type : 0;
        auto show = [this](size_t n) {
            if (n < Boss_Effect_OJ.size() && Boss_Effect_OJ[n]) Boss_Effect_OJ[n]->SetActive(true);
        };
        if (angry == 1 || angry == 3) show(0);
        if (angry == 2 || angry == 3) show(1);
    }

    if (Helmet_OJ) Helmet_OJ->SetActive(false);
    for (const auto& piece : Shield_OJ)
        if (piece) piece->SetActive(false);
    Helmet_HP = Shield_HP = 0;
    // The helmet test uses the enum's numbers, 4 to 7. Adding or moving a value in ZOMBIE_ATK_TYPE
    // can change who wears one, unlike the shield test below, which goes by name.
    const int attack = static_cast<int>(Zombie_Atk_Type);
    if (attack >= 4 && attack <= 7) {
        if (Helmet_OJ) Helmet_OJ->SetActive(true);
        Helmet_HP = Zombie_MAX_HP;
    }
    if (Zombie_Atk_Type == ZOMBIE_ATK_TYPE::APPROACH_HELMET_SHIELD_ITEM ||
        Zombie_Atk_Type == ZOMBIE_ATK_TYPE::THROW_HELMET_SHIELD_ITEM) {
        for (const auto& piece : Shield_OJ)
            if (piece) piece->SetActive(true);
        // Helmet and shield each get the body's full maximum: with 300 health a zombie carrying
        // both has 300 on each, kept apart from its own 300. A later berserk doubles only the
        // body's.
        Shield_HP = Zombie_MAX_HP;
    }
}

namespace {

constexpr int kBossRespawn = -100;
constexpr float kSkyRespawnWait = 50;  // seconds before the next zombie may drop from the sky
constexpr int kSurvivalRespawnType = 6;

// A respawn-type row's random spawn point number.
std::optional<int> Respawn_Point(int respawn_type) {
    auto type = ALLDATA::RESPAWN_TYPE_DATA.find(respawn_type);
    if (type == ALLDATA::RESPAWN_TYPE_DATA.end()) {
        engine::Log::Error("ZOMBIE_Script: no respawn-type row " + std::to_string(respawn_type));
        return std::nullopt;
    }
    // Any entry may be drawn, so the row's list must hold at least one. A number of 100 or more in
    // it means a sky point to Respawn_Init.
    return type->second
        .Respawn_Index[engine::Random::Range(0, static_cast<int>(type->second.Respawn_Index.size()))];
}

std::optional<int> Stage_Respawn_Point(int stage_row, int wave) {
    auto row = ALLDATA::RESPAWN_DATA.find(stage_row);
    if (row == ALLDATA::RESPAWN_DATA.end()) {
        engine::Log::Error("ZOMBIE_Script: no stage-respawn row " + std::to_string(stage_row));
        return std::nullopt;
    }
    // Waves repeat in fives, so wave 7 uses entry 2. The added 5 keeps the index in range for
    // negative waves, where the C++ remainder is negative: -1 gives entry 4.
    return Respawn_Point(row->second.Wave_Respawn_Type[((wave % 5) + 5) % 5]);
}

// The stage-respawn row of a raid scene; nothing (logged) for a scene that is
// not one of the four raid maps, which then uses spawn point 0.
std::optional<int> Raid_Stage_Row(int raid_stage) {
    auto raid = ALLDATA::BOSSRAID_DATA.find(raid_stage);
    const std::string scene = raid != ALLDATA::BOSSRAID_DATA.end() ? raid->second.Scene_Name : std::string();
    // The number does double duty: it is the ending of the scene's name and also the key of the
    // stage-respawn row that is returned.
    for (int row : {20, 40, 60, 80})
        if (scene == Mission_Names::Stage_Scene_Prefix + std::to_string(row)) return row;
    engine::Log::Error("ZOMBIE_Script: raid stage " + std::to_string(raid_stage) + " scene \"" + scene +
                       "\" has no spawn points of its own; spawn point 0");
    return std::nullopt;
}

}  // namespace

// Sets position, facing, starting state and goal for the game mode. When a spawn point is missing
// the transform is left as it was and the error logged, but the state and goal are still set.
void ZOMBIE_Script::Respawn_Init(int Wave_NOW) {
    Respawn_Wave = Wave_NOW;
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    auto place = [this](const std::string& position, const std::string& rotation) {
        engine::GameObject* at = engine::GameObject::Find(position);
        engine::GameObject* facing = position == rotation ? at : engine::GameObject::Find(rotation);
        if (!at || !facing) {
            engine::Log::Error("ZOMBIE_Script: no spawn point \"" + (at ? rotation : position) + "\"");
            return;
        }
        transform().set_position(at->transform().position());
        transform().set_rotation(facing->transform().rotation());
    };
    auto goal = [this](const std::string& name) {
        End_Navi_Pos = name;
        End_Position_OJ = engine::Ref(engine::GameObject::Find(name));
    };

    // Tested before anything else because -100 is a marker and not a wave. Further down it would
    // wrap to wave entry 0 and spawn the boss like an ordinary zombie.
    if (Wave_NOW == kBossRespawn) {
        place(Mission_Names::Zombie_Navi_Bossstart_Pos_0, Mission_Names::Zombie_Navi_Bossstart_Pos_0);
        Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_START;
        goal(Mission_Names::Zombie_Navi_Bossmelee_Pos_0);
        return;
    }

    Zombie_Move_State = ZOMBIE_MOVE_STATE::NORMAL_START;
    switch (mode) {
        case GAMEPLAY_MODE::BONUS: {
            // Position and facing are drawn separately, so a zombie may stand at point 2 and look
            // the way point 5 does. Drawing into named values fixes the order, which C++ leaves
            // open between the arguments of one call.
            const int at = engine::Random::Range(0, 8);
            const int facing = engine::Random::Range(0, 8);
            place(Point_Name(Mission_Names::Zombie_Navi_Start_Pos_, at),
                  Point_Name(Mission_Names::Zombie_Navi_Start_Pos_, facing));
            // Only the goal's name: the bonus mode's zombies are steered by it.
            End_Navi_Pos = Point_Name(Mission_Names::Zombie_Navi_End_Pos_, engine::Random::Range(0, 8));
            return;
        }
        case GAMEPLAY_MODE::NEW_SURVIVAL: {
            const std::vector<engine::Ref<engine::GameObject>>& points =
                driver ? driver->Survival_Respawn_Point_OJ : std::vector<engine::Ref<engine::GameObject>>{};
            auto wave = ALLDATA::SURVIVAL_WAVE_DATA.find(driver ? driver->Survival_Wave_Value : 0);
            // A missing wave row gives kind 0 and so the widest share, 15 points. With 12 points
            // in the scene, kind 1 draws from the first 5, kind 2 from the first 10 and other
            // kinds from all 12.
            const int kind = wave != ALLDATA::SURVIVAL_WAVE_DATA.end() ? wave->second.Respawn_Count : 0;
            // The wave's share of the points, never past the scene's list.
            const int count = std::min<int>(kind == 1   ? 5
                                            : kind == 2 ? 10
                                                        : 15,
                                            static_cast<int>(points.size()));
            if (count <= 0) {
                engine::Log::Error("ZOMBIE_Script: the scene has no survival spawn points");
            } else {
                engine::GameObject* at = points[engine::Random::Range(0, count)].Get();
                engine::GameObject* facing = points[engine::Random::Range(0, count)].Get();
                if (at) transform().set_position(at->transform().position());
                if (facing) transform().set_rotation(facing->transform().rotation());
            }
            goal(Point_Name(Mission_Names::Zombie_Navi_End_Pos_, engine::Random::Range(0, 4)));
            return;
        }
        case GAMEPLAY_MODE::PVP: {
            const bool rival = Enemy_Target == ENEMY_TARGET::AI;
            // From here on this zombie faces, throws at and measures from the rival's camera rig,
            // since those methods all go through GameCamera_Script.
            if (rival)
                GameCamera_Script = Partner_Link::Component<GAMECAMERA_Script>(
                    Mission_Names::AI_Camera_SET, "ZOMBIE_Script", "GAMECAMERA_Script");
            const char* prefix =
                rival ? Mission_Names::AI_Zombie_Navi_Start_Pos_ : Mission_Names::Zombie_Navi_Start_Pos_;
            const int at = engine::Random::Range(0, 7);
            const int facing = engine::Random::Range(0, 7);
            place(Point_Name(prefix, at), Point_Name(prefix, facing));
            goal(rival ? std::string(Mission_Names::AI_Zombie_Navi_End_Pos_0)
                       : Point_Name(Mission_Names::Zombie_Navi_End_Pos_, 0));
            return;
        }
        default:
            break;
    }

    std::optional<int> n;
    if (mode == GAMEPLAY_MODE::STAGE || mode == GAMEPLAY_MODE::TRIAL) {
        const int loop = hub->Data_Loop_Area;
        // Maps stages onto rows 1 to loop. With a loop of 20, stage 20 uses row 20, stage 21 row 1
        // and stage 0 row 20. The loop must not be 0, as it is the divisor.
        n = Stage_Respawn_Point(((hub->Select_Stage_Index - 1) % loop + loop) % loop + 1, Wave_NOW);
    } else if (mode == GAMEPLAY_MODE::SURVIVAL) {
        n = Respawn_Point(kSurvivalRespawnType);
    } else if (std::optional<int> row = Raid_Stage_Row(hub->BossRaid_Select_Stage)) {
        n = Stage_Respawn_Point(*row, Wave_NOW);
    }
    // A failed table lookup has already been logged and falls back to point 0, so the zombie still
    // enters from the ground.
    const int point = n.value_or(0);
    int used = point;
    if (point >= 100) {
        // A sky point: one drop every 50 seconds, otherwise the ground start.
        if (Zombie_OJ_Type == 0 && driver && driver->Sky_Respawn_Time == 0) {
            // Sky_Respawn_Time belongs to the driver, so one drop blocks the sky for the whole
            // scene. While it is above 0, a zombie that drew point 103 starts from ground point 0
            // in NORMAL_START, and so does one whose Zombie_OJ_Type is not 0.
            driver->Sky_Respawn_Time = kSkyRespawnWait;
            Zombie_Move_State = ZOMBIE_MOVE_STATE::UP_START;
        } else {
            used = 0;
        }
    }
    const std::string name = Point_Name(Mission_Names::Zombie_Navi_Start_Pos_, used);
    place(name, name);
    goal(Point_Name(Mission_Names::Zombie_Navi_End_Pos_, 0));
}

// ---- Hits ---------------------------------------------------------------------

void ZOMBIE_Script::Zombi_Hit_Operation(float Damage, engine::Vector3 _Ragdoll_Start_Pos,
                                        engine::Vector3 _Ragdoll_Target_Pos, bool Head_Shot_Check,
                                        const std::string& Weapon_Kind) {
    if (Zombie_Sex == kBossKind) {
        Boss_Hit_Operation(Damage, _Ragdoll_Start_Pos, _Ragdoll_Target_Pos, Head_Shot_Check, Weapon_Kind);
        return;
    }
    Normal_Hit(Damage, _Ragdoll_Start_Pos, _Ragdoll_Target_Pos, Head_Shot_Check, Weapon_Kind);
}

// In the air (a sky drop) or dead, a zombie or boss takes no hits.
bool ZOMBIE_Script::Takes_Hits() const {
    switch (Zombie_Move_State) {
        case ZOMBIE_MOVE_STATE::UP_START:
        case ZOMBIE_MOVE_STATE::FALLING:
        case ZOMBIE_MOVE_STATE::DIE:
        case ZOMBIE_MOVE_STATE::BOSS_DIE:
            return false;
        default:
            return true;
    }
}

void ZOMBIE_Script::Normal_Hit(float Damage, engine::Vector3 start, engine::Vector3 target,
                               bool Head_Shot_Check, const std::string& Weapon_Kind) {
    // A corpse lies around for 3 seconds before it is removed. Without this test a shot into it
    // would run Die again and report the kill twice.
    if (!Takes_Hits()) return;
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    // Two negative values are commands and not amounts: -100 takes all remaining health and -200
    // takes half. At 80 health, -200 becomes 40, which the driver is also asked to show.
    if (Damage == -100) {
        Damage = Zombie_NOW_HP;
    } else if (Damage == -200) {
        Damage = Zombie_NOW_HP * 0.5f;
        if (driver)
            driver->New_Survival_Grenade_Damage_Make(static_cast<int>(Damage), transform().position());
    } else if (Damage < 0) {
        // No shooter sends any other negative value; taking it would heal the zombie.
        engine::Log::Warning("ZOMBIE_Script: zombie " + Zombie_Name + " ignores damage " +
                             std::to_string(Damage));
        return;
    }
    Zombie_NOW_HP -= Damage;
    if (Zombie_NOW_HP > 0) {
        // Has to come before the stagger below, which leaves MOVE and would make this test fail. A
        // walking zombie that survives a hit thus turns berserk first and staggers afterwards.
        if (Zombie_Move_State == ZOMBIE_MOVE_STATE::MOVE && !Berserk_Mode_Check && driver &&
            driver->Berserk_Mode_Already_Count < kBerserkMax)
            Berserk_Start();
        // A rising zombie loses health but finishes getting up. In NEW_SURVIVAL hits do not
        // interrupt any state.
        if (Zombie_Move_State != ZOMBIE_MOVE_STATE::RISE &&
            Link_Script::i()->GamePlay_Mode != GAMEPLAY_MODE::NEW_SURVIVAL)
            Zombie_Move_State = ZOMBIE_MOVE_STATE::WAIT_INIT;
        return;
    }
    Die(start, target, Head_Shot_Check, Weapon_Kind);
}

// Uses the driver without a test, so the caller must have checked it, as Normal_Hit does. The
// health is doubled after the hit was taken: 100 hit for 30 goes from 70 of 100 to 140 of 200,
// still 70 percent.
void ZOMBIE_Script::Berserk_Start() {
    Berserk_Mode_Check = true;
    ++GamePlay_Script->Berserk_Mode_Already_Count;
    // Both doubled, so the health bar keeps its fill.
    Zombie_NOW_HP *= 2;
    Zombie_MAX_HP *= 2;
    // During the slowdown the speeds are left alone, and DeathMode_Speed_OFF applies the berserk
    // ones when it ends.
    if (!DeatMode_Speed_Down_Check) {
        Set_Navi_Speed(ZOMBIE_MOVE_SPEED_STATE::FAST);
        Set_Animator_Speed(2);
    }
    if (Berserk_OJ) Berserk_OJ->SetActive(true);
}

// Gives the place back to the driver and does not let the count go below 0. Health and speed stay
// doubled, which does not matter because Die is the caller.
void ZOMBIE_Script::Berserk_End() {
    Berserk_Mode_Check = false;
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get())
        driver->Berserk_Mode_Already_Count = std::max(0, driver->Berserk_Mode_Already_Count - 1);
}

void ZOMBIE_Script::Die(engine::Vector3 start, engine::Vector3 target, bool Head_Shot_Check,
                        const std::string& Weapon_Kind) {
    Zombie_NOW_HP = 0;
    if (Berserk_Mode_Check) Berserk_End();
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    // Explosives and the Ragdoll_Kind bodies go limp whatever else holds. The driver's survival
    // check can add other weapons, but not the turret. The remaining deaths play a clip.
    const bool ragdoll = Weapon_Kind == "LAUNCHER" || Weapon_Kind == "GRENADE" || Ragdoll_Kind(Zombie_Sex) ||
                         (Weapon_Kind != "TURRET" && driver && driver->New_Survival_Ragdoll_Check());
    if (ragdoll) {
        // A running animator would keep writing the pose and fight the physics. The push itself
        // waits for Ragdoll_Start in LateUpdate, which reads the positions and weapon saved here.
        if (Char_Animator) Char_Animator->set_enabled(false);
        if (Navi_Mesh) Navi_Mesh->set_enabled(false);
        Ragdoll_Start_Pos = start;
        Ragdoll_Target_Pos = target;
        Zombie_Move_State = ZOMBIE_MOVE_STATE::DIE;
        Ragdoll_Start_Check = true;
        Ragdoll_Weapon_Kind = Weapon_Kind;
    } else {
        if (Navi_Mesh) Navi_Mesh->set_enabled(false);
        // The corpse must not go on blocking the path of the living while its death clip plays.
        if (NavMesh_Obstacle) NavMesh_Obstacle->set_enabled(false);
        Zombie_Move_State = ZOMBIE_MOVE_STATE::DIE;
        if (Head_Shot_Check) {
            Face_Rig();
            if (Zombie_Atk_Type == ZOMBIE_ATK_TYPE::DIE_EFFECT) m_bHeadShotDieEffect = true;
            Ani_Play(ANI_INDEX::HEAD_DIE);
        } else {
            Ani_Play(ANI_INDEX::DIE);
        }
    }
    // Updated before Kill_Report, which hands the count to the display: a third head shot in a row
    // is shown as 3, and a kill without one sets it back to 0.
    if (driver) driver->Head_Shot_Combo_Count = Head_Shot_Check ? driver->Head_Shot_Combo_Count + 1 : 0;
    Kill_Report(Head_Shot_Check);
}

// Credits the kill to the side the zombie was attacking. The on-screen kill message belongs to the
// player's side only.
void ZOMBIE_Script::Kill_Report(bool Head_Shot_Check) {
    if (Enemy_Target == ENEMY_TARGET::AI) {
        if (AI_GAMEPLAY_Script* rival = AI_GamePlay_Script.Get())
            rival->Zombie_Kill_Count(Head_Shot_Check, Zombie_Sex, Zombie_Atk_Type);
        return;
    }
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
        hud->Kill_UI_View(Head_Shot_Check, driver ? driver->Head_Shot_Combo_Count : 0);
    if (driver) driver->Zombie_Kill_Count(Head_Shot_Check, Zombie_Sex, Zombie_Atk_Type);
}

// Hit_Type 1 wears down the shield and 0 the helmet; other values do nothing. Damage beyond what
// the piece has left is lost: 50 against a shield of 20 removes it and the other 30 does not reach
// the body.
void ZOMBIE_Script::Helmet_Hit_Operation(float Damage, int Hit_Type) {
    if (Hit_Type == 1) {
        Shield_HP -= Damage;
        if (Shield_HP <= 0) {
            Shield_HP = 0;
            for (const auto& piece : Shield_OJ)
                if (piece) piece->SetActive(false);
        }
    } else if (Hit_Type == 0) {
        Helmet_HP -= Damage;
        if (Helmet_HP <= 0) {
            Helmet_HP = 0;
            if (Helmet_OJ) Helmet_OJ->SetActive(false);
        }
    }
}

// ---- Late pass: health bar, facing, ragdoll -------------------------------------

void ZOMBIE_Script::LateUpdate() {
    HP_Bar_Update();
    // Runs after Update, so it overrides the facing the agent gave the body on its way. A walking
    // normal zombie is left to the agent, while a boss is turned in every state during play.
    if (In_Play() && (Zombie_Move_State == ZOMBIE_MOVE_STATE::STOP || Zombie_Sex == kBossKind)) Face_Rig();
    // Not tied to In_Play, so a body killed just as the game leaves play still falls instead of
    // freezing upright with its animator off.
    if (Ragdoll_Start_Check) Ragdoll_Start();
}

void ZOMBIE_Script::Face_Rig() {
    const GAMECAMERA_Script* rig = GameCamera_Script.Get();
    if (!rig) return;
    engine::Vector3 to = rig->transform().position() - transform().position();
    to.y = 0;  // about the vertical axis only
    // Straight above or below the rig no direction is left once the height is removed, so the old
    // facing stays.
    if (to.sqrMagnitude() == 0) return;
    transform().set_rotation(engine::Quaternion::LookRotation(to));
}

// The bar shows only for a living, damaged zombie on the player's side that is near and in view.
// The cheap tests come first, so the line cast in IsInView runs only when the others have passed.
void ZOMBIE_Script::HP_Bar_Update() {
    if (Zombie_Sex == kBossKind || !HP_BAR_Transform) return;
    engine::GameObject& bar = HP_BAR_Transform->gameObject();
    // The rival's zombies and the dead never show a bar: no camera lookups for them.
    if (Enemy_Target == ENEMY_TARGET::AI || Zombie_NOW_HP <= 0) {
        bar.SetActive(false);
        return;
    }
    const GAMECAMERA_Script* rig = GameCamera_Script.Get();
    const engine::GameObject* eye = rig ? rig->Play_Camera_OJ.Get() : nullptr;
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    if (!eye || !camera) {
        bar.SetActive(false);
        return;
    }
    const float distance = engine::Vector3::Distance(eye->transform().position(), transform().position());
    if (distance >= kHpBarRange) {
        bar.SetActive(false);
        return;
    }
    const engine::Vector3 head =
        HP_BAR_Pos_OJ ? HP_BAR_Pos_OJ->transform().position() : transform().position();
    const engine::Vector3 screen = camera->WorldToScreenPoint(head);
    // The depth is dropped for the bar's own position only. The full screen point is kept for
    // IsInView, which needs its sign.
    HP_BAR_Transform->set_position(engine::Vector3(screen.x, screen.y, 0));
    // At 4 units the scale is 1 - 0.015 * 4 = 0.94, and at the 8 unit limit it would be 0.88. The
    // floor of 0.4 would come into play only from 40 units on.
    Scale_Result = std::clamp(1 - 0.015f * distance, 0.4f, 1.0f);
    HP_BAR_Transform->set_localScale(engine::Vector3(Scale_Result, Scale_Result, 1));
    if (Zombie_NOW_HP < Zombie_MAX_HP && IsInView(screen, head)) {
        bar.SetActive(true);
        if (HP_BAR_Image) HP_BAR_Image->set_fillAmount(Zombie_NOW_HP / Zombie_MAX_HP);
    } else {
        bar.SetActive(false);
    }
}

bool ZOMBIE_Script::IsInView(engine::Vector3 FrontCheck_PointOnScreen, engine::Vector3 Target_Vec) const {
    const engine::Vector3& p = FrontCheck_PointOnScreen;
    // A negative depth means the point is behind the camera, where its x and y could still fall
    // inside the screen.
    if (p.z < 0 || p.x < 0 || p.y < 0 || p.x > static_cast<float>(engine::Device::screenWidth()) ||
        p.y > static_cast<float>(engine::Device::screenHeight()))
        return false;
    const GAMECAMERA_Script* rig = GameCamera_Script.Get();
    const engine::GameObject* eye = rig ? rig->Play_Camera_OJ.Get() : nullptr;
    if (!eye) return false;
    // The line ends at the zombie's own head and may strike its own body, which passes for the
    // same reason as another zombie's does.
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Linecast(eye->transform().position(), Target_Vec);
    // A wall or a prop hides the bar; another zombie does not.
    return !hit || !hit->root || hit->root->GetComponent<ZOMBIE_Script>() != nullptr;
}

void ZOMBIE_Script::Ragdoll_Start() {
    // Cleared first, so the push is given once and not again in the next LateUpdate.
    Ragdoll_Start_Check = false;
    const std::string& kind = Ragdoll_Weapon_Kind;
    // Used only in the last branch, for shots. These are continuous forces and so look far larger
    // than the impulses of the explosions: over a physics step of 0.02 seconds 1000 amounts to an
    // impulse of 20, the LAUNCHER's figure.
    const float push = kind == "PISTOL"                                 ? 500
                       : kind == "REVOLVER"                             ? 700
                       : kind == "PUMPSHOTGUN" || kind == "AUTOSHOTGUN" ? 1200
                                                                        : 1000;
    const int die_layer = Link_Script::i()->Ragdoll_Die_Layer;
    std::vector<engine::Rigidbody*> bodies;
    for (const auto& [name, part] : Ragdoll_Rigidbody) {
        engine::Rigidbody* body = part.Rigid_Body.Get();
        if (!body) continue;
        // Forces do not move a kinematic body, so all parts are released in this loop before any
        // push is given.
        body->set_isKinematic(false);
        if (part.OJ) part.OJ->set_layer(die_layer);
        bodies.push_back(body);
    }
    auto explode = [&bodies](float force, engine::Vector3 centre, float radius, float upwards) {
        for (engine::Rigidbody* body : bodies)
            body->AddExplosionForce(force, centre, radius, upwards, engine::ForceMode::Impulse);
    };
    // A blast beside the body, on the side of the camera rig.
    auto blast_beside = [this, &explode](float force, float radius, float upwards) {
        const engine::Vector3 at = transform().position();
        const engine::Vector3 rig = GameCamera_Script ? GameCamera_Script->transform().position() : at;
        const engine::Vector3 d = (rig - at).normalized();
        // A factor can be negative, so the centre may also fall on the far side of the body. With
        // d.x = 0.6 and d.z = 0.8, draws of 1 and -1 shift it by +0.6 and -0.8.
        const float side_x = engine::Random::Range(-2.0f, 2.0f);
        const float side_z = engine::Random::Range(-2.0f, 2.0f);
        explode(force, engine::Vector3(at.x + d.x * side_x, at.y, at.z + d.z * side_z), radius, upwards);
    };
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (kind == "LAUNCHER") {
        explode(20, Ragdoll_Start_Pos, 3, 0.5f);
    } else if (kind == "GRENADE") {
        // The three draws are stored one by one because C++ does not fix the order in which the
        // arguments of a call are evaluated.
        const float force = engine::Random::Range(15.0f, 25.0f);
        const float radius = engine::Random::Range(2.0f, 5.0f);
        const float upwards = engine::Random::Range(0.1f, 0.5f);
        blast_beside(force, radius, upwards);
    } else if (driver && driver->New_Survival_Ragdoll_Check()) {
        blast_beside(driver->New_Survival_Ragdoll_Value(0), driver->New_Survival_Ragdoll_Value(1),
                     driver->New_Survival_Ragdoll_Value(2));
    } else {
        // A shot pushes along its own line at the point it hit, so a hit off a part's centre also
        // makes that part spin.
        const engine::Vector3 direction = (Ragdoll_Target_Pos - Ragdoll_Start_Pos).normalized();
        for (engine::Rigidbody* body : bodies)
            body->AddForceAtPosition(direction * push, Ragdoll_Target_Pos, engine::ForceMode::Force);
    }
}
