/*
 * Runs the drone as three small state machines, stepped one after another in each active frame:
 * flight between points, choice and tracking of a target, and bursts of fire. Drone_Init must come
 * first, because it supplies the driver, zombies, points and attack values and opens the gate in
 * Update. The machines meet in the target fields: tracking turns the gun head toward a jittered
 * aim point, firing casts a ray along that head, and the end of a burst sends tracking back to its
 * search. Damage is not applied here but handed to Hit_Resolver with a callback that rolls the
 * attack.
 */
#include "gameplay/DRONE_Script.h"

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Helper_Shot.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"
#include "gameplay/Visible_Target_Search.h"

// Tuning values and links to the drone's own parts are exposed by name; the mission links and
// attack values come later, through Drone_Init.
GRIMHOLD_COMPONENT(DRONE_Script, "DRONE_Script",
                   t.Field("Drone_Index", &DRONE_Script::Drone_Index)
                       .Field("ATK_Wait_Time_MAX", &DRONE_Script::ATK_Wait_Time_MAX)
                       .Field("ATK_Time_MAX", &DRONE_Script::ATK_Time_MAX)
                       .Field("Drone_Head_Move_Speed", &DRONE_Script::Drone_Head_Move_Speed)
                       .Field("Drone_Time_MAX", &DRONE_Script::Drone_Time_MAX)
                       .Field("Drone_Atk_Sound_Time_MAX", &DRONE_Script::Drone_Atk_Sound_Time_MAX)
                       .Field("Animation_Component", &DRONE_Script::Animation_Component)
                       .Field("Zombie_Look_OJ", &DRONE_Script::Zombie_Look_OJ)
                       .Field("Shot_Point_OJ", &DRONE_Script::Shot_Point_OJ)
                       .Field("Drone_Offset_Vec", &DRONE_Script::Drone_Offset_Vec))

namespace {
constexpr float kCriticalFactor = 1.3f;
constexpr int kBossType = 2;

// Both ranges include their ends, so 34002 and 340002 count as low, while 34003 and 340003 belong
// to Raid_Boss_High. The two groups do not overlap.
bool Raid_Boss_Low(int index) {
    return (index >= 34000 && index <= 34002) || (index >= 340000 && index <= 340002);
}
bool Raid_Boss_High(int index) {
    return index == 34003 || index == 340003;
}
}  // namespace

// Operation_Check is left alone: it is false by default, so the machines stand in IDLE until
// Drone_Init opens the gate.
void DRONE_Script::Awake() {
    Drone_Move_State = DRONE_MOVE_STATE::IDLE;
    Drone_Target_State = DRONE_TARGET_STATE::IDLE;
    Drone_Atk_State = DRONE_ATK_STATE::IDLE;
}

void DRONE_Script::Drone_Init(engine::Ref<GAMEPLAY_Script> driver, const Zombie_Registry* zombies,
                              std::vector<engine::Ref<engine::GameObject>> points) {
    GamePlay_Script = driver;
    Zombie_Script = zombies;
    Drone_Move_Point = std::move(points);
    // Linked here rather than on creation: the scene's turrets are made before the rig, and the
    // drone's template is also built outside a mission.
    GameCamera_Script = Partner_Link::Component<GAMECAMERA_Script>(Mission_Names::Camera_SET, "DRONE_Script",
                                                                   "GAMECAMERA_Script");
    Drone_Target_State = DRONE_TARGET_STATE::IDLE;
    // Raises the point from the zombie's position to 1.5 units above it. The visibility search and
    // the aim of ordinary zombies share this value, so what is searched for is also what is aimed
    // at.
    Zombie_Target_Offset_Vec = {0, 1.5f, 0};
    Link_Script* hub = Link_Script::i();
    if (auto row = ALLDATA::Drone_Data(hub->BossRaid_Drone_Index, hub->BossRaid_Drone_Level)) {
        Drone_Atk = static_cast<float>(row->Atk);
        Drone_Fire_Speed = row->Fire_Speed;
        Drone_Critical = row->Critical;
    } else {
        // A stored level past the table: the drone flies without harm, the raid goes on.
        Drone_Atk = Drone_Fire_Speed = Drone_Critical = 0;
        engine::Log::Error("DRONE_Script: no drone data for drone " +
                           std::to_string(hub->BossRaid_Drone_Index) + " level " +
                           std::to_string(hub->BossRaid_Drone_Level));
    }
    // The drone is placed on point 0 and the index says so too, which lets the first draw in
    // Move_Step reject the point it already occupies. An empty list or a lost first point leaves
    // the drone where it stands.
    Drone_Move_Time = 0;
    Drone_Move_Point_Index = 0;
    if (!Drone_Move_Point.empty())
        if (engine::GameObject* point = Drone_Move_Point[0].Get())
            transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
    // Set last, so Update does not run a step on half-filled data.
    Operation_Check = true;
}

// Drone_Critical is a percentage compared with a draw from 0 to 100. With an attack of 200 and a
// chance of 25, a draw of 18 is critical and gives 200 * 1.3 = 260, while a draw of 40 gives 200.
// Each call rolls anew, so call it once per hit.
float DRONE_Script::Drone_ATK(bool& Critical) const {
    Critical = Drone_Critical >= engine::Random::Range(0.0f, 100.0f);
    return Critical ? Drone_Atk * kCriticalFactor : Drone_Atk;
}

void DRONE_Script::Update() {
    if (!Operation_Check) return;
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    // The drone keeps working while the result is being set up as well as during play; in other
    // states its timers and position freeze.
    if (!driver || (driver->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY &&
                    driver->GamePlay_State != GAMEPLAY_STATE::GAME_RESULT_INIT))
        return;
    // Targeting runs before the attack so that a shot leaves along the head as turned in this
    // frame. A new search asked for by Atk_Step is therefore taken up in the next frame.
    Move_Step();
    Target_Step();
    Atk_Step();
}

void DRONE_Script::Move_Step() {
    switch (Drone_Move_State) {
        case DRONE_MOVE_STATE::IDLE:
            Drone_Move_Time = 0;
            Drone_Move_State = DRONE_MOVE_STATE::WAIT;
            break;
        case DRONE_MOVE_STATE::WAIT: {
            // Counts down, and starts from zero after IDLE, so the first flight begins without a
            // pause.
            Drone_Move_Time -= engine::Time::deltaTime();
            if (Drone_Move_Time > 0) break;
            // Refilled on departure, not on arrival: the time is untouched during MOVE and becomes
            // the length of the next hover.
            Drone_Move_Time = Drone_Time_MAX;
            const int count = static_cast<int>(Drone_Move_Point.size());
            if (count > 0) {
                // Bounded because a list with one point can only draw the current index and would
                // loop forever. With four points, ten misses in a row have a chance of (1/4)^10,
                // about one in a million; the drone then keeps its present point and simply hovers
                // there again.
                for (int draw = 0; draw < Point_Draws; ++draw) {
                    const int index = engine::Random::Range(0, count);
                    if (index != Drone_Move_Point_Index) {
                        Drone_Move_Point_Index = index;
                        break;
                    }
                }
            }
            Drone_Move_State = DRONE_MOVE_STATE::MOVE;
            break;
        }
        case DRONE_MOVE_STATE::MOVE: {
            const int index = Drone_Move_Point_Index;
            // The list may be empty, or the point may have been destroyed since it was drawn.
            // Going back to WAIT then holds the drone for Drone_Time_MAX before another draw.
            engine::GameObject* point = index >= 0 && index < static_cast<int>(Drone_Move_Point.size())
                                            ? Drone_Move_Point[index].Get()
                                            : nullptr;
            if (!point) {
                Drone_Move_State = DRONE_MOVE_STATE::WAIT;
                break;
            }
            const engine::Vector3 goal = point->transform().position();
            // Covers a share of the remaining distance equal to the frame time, so the flight
            // starts fast and eases in. At 60 frames a second and 10 units away, one frame moves
            // about 0.17 units. The clamp makes a frame longer than one second land on the goal
            // instead of passing it.
            transform().set_position(engine::Vector3::Lerp(
                transform().position(), goal, engine::Mathf::Clamp01(engine::Time::deltaTime())));
            // The eased approach keeps shrinking without quite reaching the goal, so arrival needs
            // a tolerance. From 10 units away it takes roughly four seconds to come within 0.2.
            if (engine::Vector3::Distance(transform().position(), goal) < Arrive_Within)
                Drone_Move_State = DRONE_MOVE_STATE::WAIT;
            break;
        }
    }
}

void DRONE_Script::Target_Step() {
    switch (Drone_Target_State) {
        case DRONE_TARGET_STATE::IDLE:
            Drone_Target_State = DRONE_TARGET_STATE::SEARCH;
            break;
        case DRONE_TARGET_STATE::SEARCH:
            Search();
            break;
        case DRONE_TARGET_STATE::HEAD_MOVE: {
            ZOMBIE_Script* target = Target_Zombie_Script.Get();
            // Checked before the target is dereferenced below: a dead or vanished zombie sends the
            // head back to searching, even in the middle of a burst.
            if (!Visible_Target_Search::Alive(target)) {
                Drone_Target_State = DRONE_TARGET_STATE::SEARCH;
                break;
            }
            // Between redraws the aim point stays fixed in the world while the zombie walks on, so
            // the head lags a moving target by up to Aim_Redraw_Time.
            Tartget_Pos_Time -= engine::Time::deltaTime();
            if (Tartget_Pos_Time <= 0) {
                Tartget_Pos_Time = Aim_Redraw_Time;
                Aim_Point_Draw(*target);
            }
            if (engine::GameObject* head = Zombie_Look_OJ.Get())
                Helper_Shot::Head_Turn(head->transform(), Target_Dir, Drone_Offset_Vec,
                                       engine::Time::deltaTime() * Drone_Head_Move_Speed);
            break;
        }
    }
}

// Without a muzzle, a zombie list or a visible zombie the state stays SEARCH, so the search is
// repeated in the next frame.
void DRONE_Script::Search() {
    engine::GameObject* muzzle = Shot_Point_OJ.Get();
    if (!muzzle || !Zombie_Script) return;
    const auto listed = Visible_Target_Search::Search(*Zombie_Script, muzzle->transform().position(),
                                                      Zombie_Target_Offset_Vec);
    if (listed.empty()) return;
    // A single candidate must be index 0, since a draw between the first two would read past the
    // list. With two or more, either of the first two is taken, which keeps the drone from being
    // fully predictable.
    const int pick = listed.size() == 1 ? 0 : engine::Random::Range(0, 2);
    Target_Zombie_Script = listed[pick].Zombie;
    // Zero makes the first HEAD_MOVE frame draw an aim point at once, instead of turning toward
    // the one left from the previous target.
    Tartget_Pos_Time = 0;
    Drone_Target_State = DRONE_TARGET_STATE::HEAD_MOVE;
}

// For an ordinary zombie at (4, 0, 10) the aim point lies between 3.7 and 4.3 in x, 1.2 and 1.8 in
// y, and 9.8 and 10.2 in z. Bosses in the two index groups are aimed at 2 or 2.5 units up; another
// boss index uses the offset Boss_Target_Offset_Vec already holds.
void DRONE_Script::Aim_Point_Draw(const ZOMBIE_Script& target) {
    engine::Vector3 offset = Zombie_Target_Offset_Vec;
    if (target.Zombie_OJ_Type == kBossType) {
        if (Raid_Boss_Low(target.Zombie_Index)) Boss_Target_Offset_Vec = {0, 2, 0};
        if (Raid_Boss_High(target.Zombie_Index)) Boss_Target_Offset_Vec = {0, 2.5f, 0};
        offset = Boss_Target_Offset_Vec;
    }
    const engine::Vector3 jitter{engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(-0.3f, 0.3f),
                                 engine::Random::Range(-0.2f, 0.2f)};
    Target_Dir = target.transform().position() + offset + jitter;
}

void DRONE_Script::Atk_Timers_Reset() {
    Drone_Atk_Wait_Time = Drone_Atk_Time = Drone_Atk_Sound_Time = 0;
}

// Alternates a pause of ATK_Wait_Time_MAX with a burst of ATK_Time_MAX; with the defaults, one
// second off and two seconds on. Timers count up and are cleared at each change of state, so no
// time carries over.
void DRONE_Script::Atk_Step() {
    const float dt = engine::Time::deltaTime();
    switch (Drone_Atk_State) {
        case DRONE_ATK_STATE::IDLE:
            Atk_Timers_Reset();
            Drone_Atk_State = DRONE_ATK_STATE::WAIT;
            break;
        case DRONE_ATK_STATE::WAIT:
            // The beam of the finished burst goes in the first waiting frame; in the following
            // ones there is nothing left to remove and the call returns at once.
            Beam_Remove();
            Drone_Atk_Wait_Time += dt;
            if (Drone_Atk_Wait_Time >= ATK_Wait_Time_MAX) {
                Atk_Timers_Reset();
                Drone_Atk_State = DRONE_ATK_STATE::SHOT;
            }
            break;
        case DRONE_ATK_STATE::SHOT:
            // The clocks below run on without a living target, so a burst keeps its length and a
            // target found midway is fired on for the rest of it.
            if (Visible_Target_Search::Alive(Target_Zombie_Script.Get())) Shot_Operation();
            Drone_Atk_Sound_Time += dt;
            if (Drone_Atk_Sound_Time >= Drone_Atk_Sound_Time_MAX) {
                Drone_Atk_Sound_Time = 0;
                SoundManager* sound = SoundManager::i();
                sound->Sound_One_Play(sound->Audio_Source_Effect, Fire_Sound);
            }
            Drone_Atk_Time += dt;
            if (Drone_Atk_Time >= ATK_Time_MAX) {
                Atk_Timers_Reset();
                // Asking for the new target at the start of the pause gives the head the whole
                // wait to turn before the next burst.
                Drone_Target_State = DRONE_TARGET_STATE::SEARCH;
                Drone_Atk_State = DRONE_ATK_STATE::WAIT;
            }
            break;
    }
}

void DRONE_Script::Beam_Remove() {
    engine::GameObject* beam = PlasmaGun_Laser_OJ.Get();
    if (!beam) return;
    if (engine::ParticleSystem* effect = PlasmaGun_Laser_Script.Get()) effect->Stop();
    engine::Destroy(beam);
    // Both references are emptied at once, because Shot_Operation builds a beam only when it holds
    // none; the next burst then gets a fresh one.
    PlasmaGun_Laser_OJ = {};
    PlasmaGun_Laser_Script = {};
}

// The fire clip sets the pace: while it plays, the call returns, so one play allows one ray. A
// clip of 0.5 s at a Drone_Fire_Speed of 2 lasts 0.25 s, which gives about four hits a second.
// Without an Animation nothing holds the shots back and a ray is cast in each frame of the burst
// with a living target.
void DRONE_Script::Shot_Operation() {
    engine::Animation* clips = Animation_Component.Get();
    if (clips && clips->IsPlaying(Fire_Ani_Name)) return;
    engine::GameObject* muzzle = Shot_Point_OJ.Get();
    if (!muzzle) return;
    // Built on the burst's first shot and then reused, riding on the muzzle as its child. If the
    // template yields nothing the ray is still cast, just without a visible beam.
    if (!PlasmaGun_Laser_OJ) {
        if (engine::GameObject* beam = engine::Templates::Instantiate(Mission_Names::Drone_LaserBeam_01)) {
            beam->transform().SetPositionAndRotation(muzzle->transform().position(),
                                                     muzzle->transform().rotation());
            beam->transform().SetParent(&muzzle->transform(), true);
            PlasmaGun_Laser_OJ = engine::Ref(beam);
            PlasmaGun_Laser_Script = engine::Ref(beam->GetComponent<engine::ParticleSystem>());
        }
    }
    engine::GameObject* head = Zombie_Look_OJ.Get();
    // The ray starts at the muzzle but follows the head, because the head is the part Target_Step
    // turns.
    const engine::Vector3 forward = head ? head->transform().forward() : muzzle->transform().forward();
    const engine::Vector3 origin = muzzle->transform().position();
    Shot_RaycastHit = engine::Physics::Raycast(origin, forward);
    if (Shot_RaycastHit) {
        // The resolver receives the attack as a callback rather than a number, so the critical
        // roll is made when the policy asks for it, and the flag travels back with the damage.
        const Hit_Policy policy = Helper_Shot::With_Rig(
            Helper_Shot::Named(Hit_Resolver::Drone_Policy(), Weapon_Type), GameCamera_Script.Get(),
            [this](bool& critical) { return Drone_ATK(critical); });
        Hit_Resolver::Resolve(policy, Hit_Input::From_Raycast(*Shot_RaycastHit), origin, Zombie_Script);
    }
    if (clips && !clips->IsPlaying()) {
        clips->Play(Fire_Ani_Name);
        clips->SetSpeed(Fire_Ani_Name, Drone_Fire_Speed);
    }
}
