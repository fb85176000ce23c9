/*
 * Runs one first-person weapon model: each Update slides the zoom, spins the barrels, starts a
 * requested reload and shows the ammunition belt. Requests arrive as state fields, and the
 * matching step carries them out and moves the state on. Weapon_Data_Init empties the magazine and
 * Weapon_Init fills it from Totoal_Bullet, so they must run in that order. A reload is a routine
 * that plays clips, waits for fractions of their length and moves rounds. Its loading loops go on
 * while ReloadIng_Check is set, and RELOAD_END marks the finish.
 */
#include "gameplay/WEAPON_Script.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"

// The strings are the names under which field values are supplied, so renaming one cuts it off
// from existing scene data. Parts found by child name, such as MiniGun_Barrels, are not exposed
// here.
GRIMHOLD_COMPONENT(WEAPON_Script, "WEAPON_Script",
                   t.Field("Zombie_Ragdoll_Check", &WEAPON_Script::Zombie_Ragdoll_Check)
                       .Field("Explosion_Force", &WEAPON_Script::Explosion_Force)
                       .Field("Explosion_Radius", &WEAPON_Script::Explosion_Radius)
                       .Field("Explosion_Up", &WEAPON_Script::Explosion_Up)
                       .Field("PLASMAGUN_ROTATE_Speed", &WEAPON_Script::PLASMAGUN_ROTATE_Speed)
                       .Field("PLASMAGUN_ROTATE_Upgrad_Speed", &WEAPON_Script::PLASMAGUN_ROTATE_Upgrad_Speed)
                       .Field("Shake_Time", &WEAPON_Script::Shake_Time)
                       .Field("Shake_Size", &WEAPON_Script::Shake_Size)
                       .Field("Normal_Position", &WEAPON_Script::Normal_Position)
                       .Field("ZoomIn_Position", &WEAPON_Script::ZoomIn_Position)
                       .Field("Shot_Start_Transform", &WEAPON_Script::Shot_Start_Transform)
                       .Field("Revolver_Shell", &WEAPON_Script::Revolver_Shell)
                       .Field("MiniGun_Barrelrotatedirection", &WEAPON_Script::MiniGun_Barrelrotatedirection)
                       .Field("AI", &WEAPON_Script::AI))

namespace {

// Indexed by the rounds already loaded. The clip number is the chamber being filled: with 0 loaded
// "Reload_5" fills bullet 5, with 1 loaded "Reload_6" fills bullet 6. The rows of kShown in
// Revolver_Bullet_OJ_Init follow the same order, so change both together.
const char* const kRevolverClips[6] = {"Reload_5", "Reload_6", "Reload_3",
                                       "Reload_4", "Reload_2", "Reload_1"};

// The names are compared exactly; a weapon not listed here ignores barrel spin requests.
bool Is_Barrel_Weapon(const std::string& name) {
    return name == "M134" || name == "M134D" || name == "M13D-T" || name == "PLASMAGUN";
}

// An empty reference is ignored, so models that lack a part can run the same code as those that
// have it.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Gives an empty reference when no child has that name, which Show then skips.
engine::Ref<engine::GameObject> Child(engine::GameObject& root, const std::string& name) {
    engine::Transform* found = root.transform().Find(name);
    return engine::Ref<engine::GameObject>(found ? &found->gameObject() : nullptr);
}

}  // namespace

void WEAPON_Script::Awake() {
    Link_Parts();
    Now_Play_Ani_Name = "Ready";
}

// The driver sets a model up while it is still hidden (before its creation
// hook), so both set-up and creation link the parts, once.
void WEAPON_Script::Link_Parts() {
    if (parts_linked_) return;
    // Set before the lookups, so parts missing on this first pass are not searched for again.
    parts_linked_ = true;
    engine::GameObject& self = gameObject();
    // Child names count from 1 while the arrays count from 0: "Revolver_Bullet_1" goes to index 0.
    // Both arrays are always filled from the children, whereas the single parts below keep a
    // reference that is already set.
    for (int i = 0; i < 6; ++i) Revolver_Bullet[i] = Child(self, "Revolver_Bullet_" + std::to_string(i + 1));
    for (int i = 0; i < 8; ++i) HMG_Bullet[i] = Child(self, "HMG_Bullet_" + std::to_string(i + 1));
    if (!Revolver_ShellPos.Get()) Revolver_ShellPos = Child(self, "Revolver_ShellPos");
    if (!PumpShotGun_Hand_Shell.Get()) PumpShotGun_Hand_Shell = Child(self, "PumpShotGun_Hand_Shell");
    if (!MiniGun_Barrels.Get()) MiniGun_Barrels = Child(self, "MiniGun_Barrels");
    if (!RPG_Bullet.Get()) RPG_Bullet = Child(self, "RPG_Bullet");
    if (!Hit_Check_Box_OJ.Get()) Hit_Check_Box_OJ = Child(self, "Hit_Check_Box_OJ");
    if (!Animation_Component.Get())
        Animation_Component = engine::Ref<engine::Animation>(self.GetComponent<engine::Animation>());
    // AI picks which camera rig is linked, and this runs once, so AI must have its final value
    // before the first call of Weapon_Init or Awake.
    GameCamera_Script = Partner_Link::Component<GAMECAMERA_Script>(
        AI ? Mission_Names::AI_Camera_SET : Mission_Names::Camera_SET, "WEAPON_Script", "GAMECAMERA_Script");
}

std::optional<int> WEAPON_Script::Index_Of(const engine::GameObject& object) {
    const std::string& name = object.name();
    int value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name has to be a number: "12" gives 12, while "12a", "+12" and an empty name give
    // nothing. A number too large for int is refused through the error code.
    if (error != std::errc{} || end != name.data() + name.size()) return std::nullopt;
    return value;
}

void WEAPON_Script::Weapon_Data_Init(const ALLDATA::WEAPON_DATA_CLASS& row) {
    Weapon_Index = row.Weapon_Index;
    Weapon_Name = row.Weapon_Name;
    Weapon_Type = row.Weapon_Type;
    Weapon_Reload_Kind = row.Weapon_Reload_Kind;
    Ani_Speed_Fire = row.Speed_Fire;
    Ani_Speed_Reload = row.Speed_Reload;
    ATK = row.Atk;
    Critical = row.Critical;
    Magazine_MAX = row.Magazine_MAX;
    // Weapon_Init adds to this count, so starting from 0 keeps rounds of an earlier set-up from
    // carrying over.
    Magazine_NOW = 0;
    Normal_Play_Camera_FOV = row.Normal_Play_FOV;
    Normal_Weapon_Camera_FOV = row.Normal_Weapon_FOV;
    ZoomIn_Play_Camera_FOV = row.ZoomIn_Play_FOV;
    ZoomIn_Weapon_Camera_FOV = row.ZoomIn_Weapon_FOV;
    Aim_Move_Distance_Start = row.Aim_Distance_Start;
    Aim_Move_Distance_Plus = row.Aim_Distance_Plus;
    Aim_Move_Distance_Minus = row.Aim_Distance_Minus;
    List_Order = row.List_Order;
    Unlock_Gold_Price = row.Unlock_Gold_Price;
    Unlock_Coin_Price = row.Unlock_Coin_Price;
    Upgrade_Coin_Price = row.Upgrade_Coin_Price;
    Unlock_Mission_Index = row.Unlock_Mission_Index;
}

void WEAPON_Script::Weapon_Init() {
    // Awake may not have run yet, and without the linked parts the Show calls below would change
    // nothing.
    Link_Parts();
    Zoom_State = ZOOM_STATE::ZOOM_OUT;
    ZoomIn_Speed = 5;
    Reload_State = RELOAD_STATE::IDLE;
    ReloadIng_Check = false;
    Show(PumpShotGun_Hand_Shell, false);
    // The running routine is stopped before its handle is dropped; otherwise it could go on
    // loading rounds and changing Reload_State after this reset.
    if (Reload_Coroutine.IsSet()) StopCoroutine(Reload_Coroutine);
    Reload_Coroutine = {};
    MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::IDLE;
    MiniGun_Barrels_Rotate_Speed = 0;
    MiniGun_Wanted_Speed = 0;
    // This replaces any direction supplied by the scene, so barrels turn about their own z axis
    // after set-up.
    MiniGun_Barrelrotatedirection = {0, 0, 1};
    Revolver_Now_Bullet = 6;
    if (Weapon_Name == "ROCKET") Show(RPG_Bullet, true);

    const GAMEPLAY_MODE mode = Link_Script::i()->GamePlay_Mode;
    // In these two modes the first magazine is free: it is filled without touching Totoal_Bullet.
    if (mode == GAMEPLAY_MODE::TRIAL || mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
        Magazine_NOW = Magazine_MAX;
        return;
    }
    // Takes what the magazine lacks, limited by the reserve. With a maximum of 30, an empty
    // magazine and 20 in reserve, 20 move over and the reserve ends at 0. The inner max keeps the
    // upper bound from falling below 0, which std::clamp does not allow.
    const int taken = std::clamp(Magazine_MAX - Magazine_NOW, 0, std::max(Totoal_Bullet, 0));
    Magazine_NOW += taken;
    Totoal_Bullet -= taken;
}

void WEAPON_Script::Update() {
    const float dt = engine::Time::deltaTime();
    Zoom_Operation(dt);
    Barrels_Operation(dt);
    Reload_Starters();
    Belt_Display();
}

void WEAPON_Script::Zoom_Operation(float dt) {
    // NO_ZOOM freezes the model and both fields of view where they are; ZOOM_OUT is the state that
    // brings them back to normal.
    if (Zoom_State == ZOOM_STATE::NO_ZOOM) return;
    const bool in = Zoom_State == ZOOM_STATE::ZOOM_IN;
    engine::Transform& t = transform();
    // The slide covers at most one unit per second and ignores ZoomIn_Speed, which governs only
    // the camera below.
    t.set_localPosition(
        engine::Vector3::MoveTowards(t.localPosition(), in ? ZoomIn_Position : Normal_Position, dt));
    GAMECAMERA_Script* rig = GameCamera_Script.Get();
    if (!rig) return;
    // Each frame closes this share of the remaining gap, so the change slows as it nears the
    // target. At 0.02 s and speed 5 the share is 0.1: a view of 60 heading for 40 goes to 58, then
    // 56.2.
    const float factor = dt * ZoomIn_Speed;  // Mathf::Lerp clamps it to [0, 1]
    rig->set_Play_Camera_FOV(engine::Mathf::Lerp(
        rig->Play_Camera_FOV(), in ? ZoomIn_Play_Camera_FOV : Normal_Play_Camera_FOV, factor));
    rig->set_Weapon_Camera_FOV(engine::Mathf::Lerp(
        rig->Weapon_Camera_FOV(), in ? ZoomIn_Weapon_Camera_FOV : Normal_Weapon_Camera_FOV, factor));
}

void WEAPON_Script::Barrels_Operation(float dt) {
    if (!Is_Barrel_Weapon(Weapon_Name)) return;
    // ROTATE_START and ROTATE_END are one-frame requests. Each sets the target speed once and then
    // moves to ROTATING or IDLE, so the upgrade level is read only when a spin starts.
    if (MiniGun_Barrels_State == MINIGUN_BARRELS_STATE::ROTATE_START) {
        MiniGun_Barrels_Rotate_Speed = 600;
        if (Weapon_Name == "PLASMAGUN") {
            int level = 0;
            if (auto card = INVENTORY_Script::S.find(Weapon_Index); card != INVENTORY_Script::S.end())
                level = card->second.Speed_Fire_Level;
            // With the default speeds, level 3 gives 600 + 100 * 3 = 900. A weapon without an
            // inventory card counts as level 0.
            MiniGun_Barrels_Rotate_Speed = PLASMAGUN_ROTATE_Speed + PLASMAGUN_ROTATE_Upgrad_Speed * level;
        }
        MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATING;
    } else if (MiniGun_Barrels_State == MINIGUN_BARRELS_STATE::ROTATE_END) {
        MiniGun_Barrels_Rotate_Speed = 0;
        MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::IDLE;
    }
    // MiniGun_Barrels_Rotate_Speed is the target and MiniGun_Wanted_Speed the speed in use, which
    // eases toward it. The easing runs in IDLE too, so the barrels coast to rest after ROTATE_END
    // instead of stopping dead.
    MiniGun_Wanted_Speed = engine::Mathf::Lerp(MiniGun_Wanted_Speed, MiniGun_Barrels_Rotate_Speed, 2 * dt);
    if (engine::GameObject* barrels = MiniGun_Barrels.Get())
        barrels->transform().Rotate(MiniGun_Barrelrotatedirection * (dt * MiniGun_Wanted_Speed),
                                    engine::Space::Self);
}

void WEAPON_Script::Start_Reload(engine::Routine routine) {
    // Both fields are set before the routine starts: the loading loops test ReloadIng_Check, and a
    // routine that finished at once would otherwise have its RELOAD_END overwritten.
    Reload_State = RELOAD_STATE::RELOADING;
    ReloadIng_Check = true;
    Reload_Coroutine = StartCoroutine(std::move(routine));
}

void WEAPON_Script::Reload_Starters() {
    // Leaving RELOAD_START at once keeps later frames from starting a second routine beside the
    // first. A kind not named below starts nothing and leaves the request standing.
    if (Reload_State != RELOAD_STATE::RELOAD_START) return;
    if (Weapon_Reload_Kind == "MAGAZINE") {
        Start_Reload(Magazine_Reload_Routine());
    } else if (Weapon_Reload_Kind == "REVOLVER") {
        Start_Reload(Revolver_Reload_Routine());
    } else if (Weapon_Reload_Kind == "PUMPSHOTGUN") {
        Start_Reload(PumpShotGun_Reload_Routine());
    } else if (Weapon_Reload_Kind == "THUMPER") {
        Start_Reload(Thumper_Reload_Routine());
    }
}

void WEAPON_Script::Belt_Display() {
    if (Weapon_Name != "M249") return;
    const int n = Magazine_NOW;
    // The belt has eight bullets, and seven or more rounds show it whole.
    if (n >= 7) {
        for (auto& bullet : HMG_Bullet) Show(bullet, true);
        HMG_Next_Bullet = {};
        return;
    }
    // A negative count would index before the start of HMG_Bullet.
    if (n < 0) return;
    // With 3 rounds left, bullets 5 to 8 are hidden, and bullet 4, at index 3, shows only while
    // "Fire" plays, as the round just leaving. Bullets 1 to 3 are not touched here; the reload
    // routine is what brings hidden ones back.
    for (int i = n + 2; i <= 8; ++i) Show(HMG_Bullet[i - 1], false);
    HMG_Next_Bullet = HMG_Bullet[n];
    Show(HMG_Next_Bullet, Animation_isPlaying("Fire"));
}

void WEAPON_Script::Bullet_Minus(int Minus_Value) {
    // NEW_SURVIVAL does not spend rounds. In other modes the count stops at 0, so taking 3 from 2
    // leaves 0.
    if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL) return;
    Magazine_NOW = std::max(0, Magazine_NOW - Minus_Value);
}

void WEAPON_Script::Weapon_Shot_Ani() {
    engine::Animation* clips = Animation_Component.Get();
    // A call while any clip plays is dropped, not queued, so the length of "Fire" at this speed
    // limits the rate of fire.
    if (!clips || clips->IsPlaying()) return;
    clips->SetSpeed("Fire", Ani_Speed_Fire);
    clips->Play("Fire");
}

void WEAPON_Script::Weapon_View(bool View_Check) {
    gameObject().SetActive(View_Check);
    if (!View_Check) return;
    Link_Script* hub = Link_Script::i();
    // The grenade and RPG models are shown without the "Ready" clip, and Now_Play_Ani_Name keeps
    // its earlier value.
    if (Weapon_Index == hub->Grenade_Index || Weapon_Index == hub->RPG_Index) return;
    engine::Animation* clips = Animation_Component.Get();
    if (!clips) return;
    // A positive count in item slot 2 doubles the draw speed, and the same slot speeds up reloads
    // in Quick_Reload_Applies.
    clips->SetSpeed("Ready", hub->User_Item_Count[2] > 0 ? 2.0f : 1.0f);
    clips->Play("Ready");
    Now_Play_Ani_Name = "Ready";
}

bool WEAPON_Script::Quick_Reload_Applies() const {
    const Link_Script* hub = Link_Script::i();
    return hub->User_Item_Count[2] > 0 && Weapon_Index != hub->Grenade_Index &&
           Weapon_Index != hub->RPG_Index;
}

float WEAPON_Script::Reload_Speed() const {
    if (Ani_Speed_Reload != 0) return Ani_Speed_Reload;
    if (!speed_zero_logged_) {
        engine::Log::Warning("WEAPON_Script: weapon " + std::to_string(Weapon_Index) +
                             " has reload speed 0; using 1");
        speed_zero_logged_ = true;
    }
    return 1;
}

void WEAPON_Script::Reload_Animation_Play(std::string_view name) {
    engine::Animation* clips = Animation_Component.Get();
    // Nothing starts while another clip plays, and Now_Play_Ani_Name stays unchanged. The reload
    // routines therefore wait out or stop one clip before asking for the next.
    if (!clips || clips->IsPlaying()) return;
    const bool fast = Quick_Reload_Applies() || AI;
    clips->SetSpeed(name, fast ? Reload_Speed() * 2 : Reload_Speed());
    clips->Play(name);
    Now_Play_Ani_Name = std::string(name);
}

void WEAPON_Script::Animation_Play(std::string_view name) {
    // Clips asked for from outside also run at the reload speed, with the same doubling and the
    // same refusal while a clip plays.
    Reload_Animation_Play(name);
}

float WEAPON_Script::Animation_Length(std::string_view name) const {
    const engine::Animation* clips = Animation_Component.Get();
    // Without an animation player the length is 0, so the reload waits ask for no time but the
    // rounds are still loaded.
    if (!clips) return 0;
    // The item count is read on each call, so using up or gaining the item during a reload changes
    // the waits that follow. A 3 s clip at speed 1.5 lasts 2 s, or 1 s when doubled.
    const float speed = Quick_Reload_Applies() ? Reload_Speed() * 2 : Reload_Speed();
    return clips->GetLength(name) / speed;
}

bool WEAPON_Script::Animation_isPlaying() const {
    const engine::Animation* clips = Animation_Component.Get();
    return clips && clips->IsPlaying();
}

bool WEAPON_Script::Animation_isPlaying(std::string_view name) const {
    const engine::Animation* clips = Animation_Component.Get();
    return clips && clips->IsPlaying(name);
}

void WEAPON_Script::Animation_Pause() {
    // A second pause must not store the held speed 0, or the resume would freeze the clip.
    if (Animation_Paused) return;
    Animation_Paused = true;
    engine::Animation* clips = Animation_Component.Get();
    if (!clips || !clips->HasClip(Now_Play_Ani_Name)) return;
    // The speed is saved before it is set to 0, because Animation_Resume has no other source for
    // it.
    Before_Animation_Speed = clips->GetSpeed(Now_Play_Ani_Name);
    clips->SetSpeed(Now_Play_Ani_Name, 0);
}

void WEAPON_Script::Animation_Resume() {
    if (!Animation_Paused) return;
    Animation_Paused = false;
    engine::Animation* clips = Animation_Component.Get();
    if (!clips || !clips->HasClip(Now_Play_Ani_Name)) return;
    clips->SetSpeed(Now_Play_Ani_Name, Before_Animation_Speed);
}

void WEAPON_Script::Set_Light(int _nShot) {
    if (GAMECAMERA_Script* rig = GameCamera_Script.Get()) rig->set_Light(_nShot);
}

bool WEAPON_Script::OnMessage(std::string_view message, const engine::MessageArg& arg) {
    if (message != "Set_Light") return false;
    const int* shot = std::get_if<int>(&arg);
    // A message without an int argument still counts as handled and passes 0.
    Set_Light(shot ? *shot : 0);
    return true;
}

void WEAPON_Script::Magazine_Reload_Init() {
    const int gap = Magazine_MAX - Magazine_NOW;
    if (gap > 0) {
        const Link_Script* hub = Link_Script::i();
        const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
        // These cases fill the magazine without drawing on the reserve.
        if (mode == GAMEPLAY_MODE::TRIAL ||
            (mode == GAMEPLAY_MODE::SURVIVAL && Weapon_Index == hub->First_Get_Weapon_Index_2)) {
            Magazine_NOW = Magazine_MAX;
        } else {
            // With 12 of 30 loaded and 10 in reserve, the gap is 18 but only 10 move, giving 22
            // loaded and none left.
            const int taken = std::min(gap, std::max(Totoal_Bullet, 0));
            Magazine_NOW += taken;
            Totoal_Bullet -= taken;
        }
    }
    // After the step above the magazine is full or the reserve is empty, so one call ends the
    // loading.
    if (Magazine_NOW >= Magazine_MAX || Totoal_Bullet <= 0) ReloadIng_Check = false;
}

// Loads n rounds and then tests whether loading is over. The routines pass 1 to load a round, and
// 0 to repeat only the test once its clip has played out.
void WEAPON_Script::Bullet_Reload_Init(int n) {
    if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::TRIAL) {
        Magazine_NOW += n;
    } else if (Totoal_Bullet > 0) {
        Magazine_NOW += n;
        Totoal_Bullet -= n;
    }
    if (Magazine_NOW >= Magazine_MAX || Totoal_Bullet <= 0) ReloadIng_Check = false;
}

void WEAPON_Script::Revolver_Bullet_OJ_Init(int count) {
    // Which of the six chambers show a bullet, by count (bullets 1..6).
    static constexpr bool kShown[7][6] = {
        {false, false, false, false, false, false}, {false, false, false, false, true, false},
        {false, false, false, false, true, true},   {false, false, true, false, true, true},
        {false, false, true, true, true, true},     {false, true, true, true, true, true},
        {true, true, true, true, true, true},
    };
    // Other counts have no row in the table, so the chambers stay as they were.
    if (count < 0 || count > 6) return;
    for (int i = 0; i < 6; ++i) Show(Revolver_Bullet[i], kShown[count][i]);
}

engine::Routine WEAPON_Script::Magazine_Reload_Routine() {
    if (Weapon_Name == "M249") {
        // With six rounds or fewer in reserve the other clip plays. The choice is made before the
        // wait, since loading lowers Totoal_Bullet.
        const char* clip = Totoal_Bullet <= 6 ? "Reload_2" : "Reload_1";
        Reload_Animation_Play(clip);
        co_await engine::WaitForSeconds{0.3f * Animation_Length(clip)};
        Magazine_Reload_Init();
        // Belt_Display does not bring back bullets below the count when fewer than seven are
        // loaded, so all are shown here and it trims the surplus. With 4 rounds, bullets 6 to 8
        // are hidden again, and bullet 5 too unless "Fire" plays.
        for (auto& bullet : HMG_Bullet) Show(bullet, true);
        co_await engine::WaitForSeconds{0.8f * Animation_Length(clip)};
    } else if (Weapon_Name == "ROCKET") {
        Reload_Animation_Play("Reload");
        co_await engine::WaitForSeconds{0.2f * Animation_Length("Reload")};
        // The rocket appears in the tube after a fifth of the clip, but the magazine fills only
        // when the clip is over.
        Show(RPG_Bullet, true);
        co_await engine::WaitForSeconds{0.8f * Animation_Length("Reload")};
        Magazine_Reload_Init();
    } else {
        Reload_Animation_Play("Reload");
        co_await engine::WaitForSeconds{Animation_Length("Reload")};
        Magazine_Reload_Init();
    }
    Reload_State = RELOAD_STATE::RELOAD_END;
}

engine::Routine WEAPON_Script::Revolver_Reload_Routine() {
    Reload_Animation_Play("Reload_Start");
    // The cylinder first looks full, spent cases included; once it is open, the chambers are cut
    // down to the live rounds.
    Revolver_Bullet_OJ_Init(Revolver_Now_Bullet);
    co_await engine::WaitForSeconds{0.6f * Animation_Length("Reload_Start")};
    Revolver_Bullet_OJ_Init(Magazine_NOW);
    // One case falls for each spent round: 6 minus 2 left gives 4. A magazine above 6 gives a
    // negative number and the loop does not run.
    const int cases = Revolver_Now_Bullet - Magazine_NOW;
    if (!Revolver_Shell.empty()) {
        engine::GameObject* at = Revolver_ShellPos.Get();
        for (int i = 0; i < cases; ++i) {
            engine::GameObject* shell = engine::Templates::Instantiate(Revolver_Shell);
            if (shell && at) {
                shell->transform().set_position(at->transform().position());
                shell->transform().set_rotation(at->transform().rotation());
            }
        }
    }
    // Together with the 0.6 above this makes 1.1 clip lengths, so "Reload_Start" is over before
    // the first loading clip is requested.
    co_await engine::WaitForSeconds{0.5f * Animation_Length("Reload_Start")};
    while (ReloadIng_Check) {
        // A count outside the cylinder's (bad table data) ends the loading rather than spinning.
        if (Magazine_NOW < 0 || Magazine_NOW > 5) break;
        // The clip is picked before the round is added, because the table is indexed by the count
        // before loading.
        const char* clip = kRevolverClips[Magazine_NOW];
        Reload_Animation_Play(clip);
        Bullet_Reload_Init(1);
        Revolver_Bullet_OJ_Init(Magazine_NOW);
        co_await engine::WaitForSeconds{1.1f * Animation_Length(clip)};
        // Any clip still running is stopped, since it would make the next Reload_Animation_Play do
        // nothing.
        if (engine::Animation* clips = Animation_Component.Get()) clips->Stop();
        Bullet_Reload_Init(0);
    }
    Reload_Animation_Play("Reload_End");
    co_await engine::WaitForSeconds{Animation_Length("Reload_End")};
    Reload_State = RELOAD_STATE::RELOAD_END;
}

engine::Routine WEAPON_Script::PumpShotGun_Reload_Routine() {
    Reload_Animation_Play("Reload_Start");
    co_await engine::WaitForSeconds{1.1f * Animation_Length("Reload_Start")};
    // With nothing to draw on, no shell is taken into the hand.
    while (ReloadIng_Check && Magazine_NOW < Magazine_MAX &&
           (Totoal_Bullet > 0 || Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::TRIAL)) {
        Reload_Animation_Play("Reload");
        Show(PumpShotGun_Hand_Shell, true);
        co_await engine::WaitForSeconds{0.4f * Animation_Length("Reload")};
        // The round counts from the moment the shell leaves the hand, 0.4 into the clip; the
        // remaining 0.7 lets the movement finish.
        Bullet_Reload_Init(1);
        Show(PumpShotGun_Hand_Shell, false);
        co_await engine::WaitForSeconds{0.7f * Animation_Length("Reload")};
        if (engine::Animation* clips = Animation_Component.Get()) clips->Stop();
        Bullet_Reload_Init(0);
    }
    Reload_Animation_Play("Reload_End");
    co_await engine::WaitForSeconds{Animation_Length("Reload_End")};
    Reload_State = RELOAD_STATE::RELOAD_END;
}

engine::Routine WEAPON_Script::Thumper_Reload_Routine() {
    while (ReloadIng_Check) {
        // An empty weapon takes two rounds within one clip, at 0.5 and 0.7 of its length. With
        // only one in reserve, the second call adds nothing and ends the loading.
        if (Magazine_NOW == 0) {
            Reload_Animation_Play("Reload_2");
            co_await engine::WaitForSeconds{0.5f * Animation_Length("Reload_2")};
            Bullet_Reload_Init(1);
            co_await engine::WaitForSeconds{0.2f * Animation_Length("Reload_2")};
            Bullet_Reload_Init(1);
            co_await engine::WaitForSeconds{0.4f * Animation_Length("Reload_2")};
            // The loop condition is settled only after 1.1 clip lengths, so a further pass can
            // start its own clip.
            Bullet_Reload_Init(0);
        } else if (Magazine_NOW == 1) {
            Reload_Animation_Play("Reload_1");
            co_await engine::WaitForSeconds{0.5f * Animation_Length("Reload_1")};
            Bullet_Reload_Init(1);
            co_await engine::WaitForSeconds{0.6f * Animation_Length("Reload_1")};
            Bullet_Reload_Init(0);
        } else {
            // No branch fits this magazine (bad table data): end instead of spinning.
            break;
        }
    }
    Reload_State = RELOAD_STATE::RELOAD_END;
}
