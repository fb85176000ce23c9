// The player-versus-player rival: loadout by the player's grade, set-up from
// the player's gear, shields before HP, the end guards, and the decision
// machine over scripted rays, and its firing: the machine over a weapon model,
// the shot kinds and the rival's own hits and damage.

#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "engine/fx/Camera.h"
#include "engine/physics/ScopedPhysicsQueries.h"
#include "engine/physics/ScriptedPhysics.h"
#include "engine/random/Random.h"
#include "engine/ui/Text.h"

namespace {

using missiontest::Mission;
using missiontest::Recording_Zombie;

// Draws the loadout many times for grades at both ends of each band and compares the sets of
// weapons seen. Equal sets prove two things at once: that no weapon outside the band is drawn, and
// that none inside it is left out. The bands run 0 to 5, 6 to 10, 11 to 15, and from 16 up.
TEST(RivalLoadout, FirstWeaponByGradeBandSecondFromItsOwnList) {
    struct Case {
        int grade;
        std::set<int> first;
    } cases[] = {
        {0, {12000, 13000}},
        {5, {12000, 13000}},
        {6, {12100, 13200, 14000}},
        {10, {12100, 13200, 14000}},
        {11, {13300, 14100, 15100, 15200}},
        {15, {13300, 14100, 15100, 15200}},
        {16, {16000, 17000, 18000, 18001, 18002}},
        {60, {16000, 17000, 18000, 18001, 18002}},
    };
    // One list for every grade tested: the second weapon does not follow the band.
    const std::set<int> second = {10000, 11000, 15000, 13100};
    hubtest::QuietLog quiet;
    hubtest::Phone phone;
    phone.Launch();
    // A fixed seed makes the draws the same on each run, so a weapon missing from 200 draws points
    // to a changed list or draw order and not to chance.
    phone.runtime().SetRandom(std::make_unique<engine::SeededRandom>(7));
    auto* rival = engine::GameObject::Create("AI_Camera_SET")->AddComponent<AI_GAMEPLAY_Script>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        std::set<int> seen_first, seen_second;
        for (int n = 0; n < 200; ++n) {
            rival->Loadout_Draw(c.grade);
            seen_first.insert(rival->WeaponSlot_1);
            seen_second.insert(rival->WeaponSlot_2);
            // The rival starts with its first slot in hand.
            EXPECT_EQ(rival->AI_Gun_Index, rival->WeaponSlot_1);
        }
        EXPECT_EQ(seen_first, c.first);
        EXPECT_EQ(seen_second, second);
    }
}

// A match with the rival's rig (aim and camera apart), its weapon models and
// the HUD texts it writes.
class RivalMatch : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene must be built before the rig is hung on it, since m->rival and m->hud are used
        // right below.
        m = std::make_unique<Mission>(GAMEPLAY_MODE::PVP);
        m->Build_Scene();
        engine::GameObject& self = m->rival->gameObject();
        rig = self.AddComponent<GAMECAMERA_Script>();
        // Aim and view are separate objects: the decision tests read the turn from the aim object,
        // while the screen size comes from the camera on the view object.
        engine::GameObject* aim = engine::GameObject::Create("Play_Camera_Rotation_OJ", &self.transform());
        engine::GameObject* view = engine::GameObject::Create("Play_Camera_OJ", &self.transform());
        rig->Play_Camera_Rotation_OJ = engine::Ref(aim);
        rig->Play_Camera_OJ = engine::Ref(view);
        rig->Play_Camera = engine::Ref(view->AddComponent<engine::Camera>());
        engine::GameObject* weapons = engine::GameObject::Create("Weapon_Set_AI");
        auto* link = weapons->AddComponent<WEAPON_OJ_LINK_Script>();
        // Every weapon index the rival can hold that the test table has, a grenade, and a stray object.
        for (const char* index :
             {"13000", "10000", "14000", "12100", "15100", "18000", "18002", "19000", "19001", "Scope"}) {
            // The object's name is the weapon index under which the rival files the model. "Scope"
            // is not a number and must be left out, even though it carries the same component.
            engine::GameObject* model = engine::GameObject::Create(index, &weapons->transform());
            model->AddComponent<WEAPON_Script>();
            link->Weapon_OJ.emplace_back(model);
        }
        // Pairs each object name with the HUD member it fills, through pointers to members, so one
        // loop body serves all four texts.
        for (auto [name, field] : {std::pair{"AI_Name", &CONTROL_Panel_Script::AI_Name},
                                   std::pair{"AI_Shield_UI_Text", &CONTROL_Panel_Script::AI_Shield_UI_Text},
                                   std::pair{"AI_Grenade_UI_Text", &CONTROL_Panel_Script::AI_Grenade_UI_Text},
                                   std::pair{"AI_HP_Text", &CONTROL_Panel_Script::AI_HP_Text}}) {
            auto* text = engine::GameObject::Create(name, &m->hud->gameObject().transform())
                             ->AddComponent<engine::Text>();
            m->hud->*field = engine::Ref(text);
        }
    }

    void Restart() {
        // The old match is destroyed before the new one is built. Calling SetUp alone would
        // construct the second Mission while the first was still alive, because the assignment
        // releases the old one last.
        m.reset();
        SetUp();
    }

    void Play(int grade = 0) {
        // The grade must be in place before the first step, because the rival draws its loadout
        // while the match is being readied.
        m->hub->User_Grade = grade;
        m->Step(3);
        ASSERT_EQ(m->driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
        m->Step();  // the rival copies GAME_PLAY
    }

    // A zombie sent against the rival with one bone; its goal `distance` ahead.
    Recording_Zombie* Rival_Zombie(float distance) {
        auto* zombie = dynamic_cast<Recording_Zombie*>(m->driver->Make_Zombie());
        // Null when the driver makes another kind of zombie, so callers check the result before
        // they use it.
        if (!zombie) return nullptr;
        zombie->Enemy_Target = ENEMY_TARGET::AI;
        zombie->Zombie_NOW_HP = 100;
        engine::GameObject* bone = engine::GameObject::Create("Bone", &zombie->gameObject().transform());
        zombie->Ragdoll_OJ = {engine::Ref(bone)};
        engine::GameObject* goal = engine::GameObject::Create("Goal");
        // The search prefers the zombie closest to its goal, so a smaller distance makes it the
        // likelier target.
        goal->transform().set_position(zombie->transform().position() + engine::Vector3{0, 0, distance});
        zombie->End_Position_OJ = engine::Ref(goal);
        return zombie;
    }

    static engine::RaycastHit Hit_On(ZOMBIE_Script& zombie) {
        engine::RaycastHit hit;
        // The touched object and its root are the same here. The flame test overrides the first to
        // imitate body parts.
        hit.gameObject = &zombie.gameObject();
        hit.root = &zombie.gameObject();
        return hit;
    }

    std::string Text(engine::Ref<engine::Text> CONTROL_Panel_Script::*field) const {
        return (m->hud->*field).Get()->text();
    }

    // The weapon in hand made a plain gun of that type with a loaded magazine, the
    // trigger held and the firing step about to shoot.
    WEAPON_Script& Gun(const std::string& type, const std::string& name = "GUN") {
        // Weapon_In_Hand gives null when the drawn index has no model. At grade 0 the first slot
        // may be 12000, which the fixture does not build, so the slots are then set to 13000 and
        // 10000.
        WEAPON_Script* weapon = m->rival->Weapon_In_Hand();
        if (!weapon) {
            // Slots the fixture has models for.
            m->rival->WeaponSlot_1 = m->rival->AI_Gun_Index = 13000;
            m->rival->WeaponSlot_2 = 10000;
            weapon = m->rival->Weapon_In_Hand();
        }
        EXPECT_NE(weapon, nullptr);
        // The model's own values are overwritten on each call, so a test that loops over cases
        // starts every round from 100 attack, level 1, no critical chance and 30 rounds. Case
        // values must be set after this call.
        weapon->Weapon_Type = type;
        weapon->Weapon_Name = name;
        weapon->ATK = 100;
        weapon->Level = 1;
        weapon->Critical = 0;
        weapon->Magazine_MAX = 30;
        weapon->Magazine_NOW = 30;
        weapon->MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::IDLE;
        // With the trigger held and the state already SHOOTING, the next firing step shoots
        // without first having to leave IDLE.
        m->rival->Shot_Button_Down_Check = true;
        m->rival->Shooting_State = AI_SHOOTING::SHOOTING;
        return *weapon;
    }

    engine::ScriptedRandom& Scripted_Random() {
        auto random = std::make_unique<engine::ScriptedRandom>();
        // The reference is taken before ownership moves to the runtime. It stays good until the
        // next SetRandom, so a later call to this helper ends the earlier reference.
        engine::ScriptedRandom& ref = *random;
        // Replacing the whole source also drops values left in the old queue, so a round cannot
        // use up a roll meant for the one before.
        m->phone.runtime().SetRandom(std::move(random));
        return ref;
    }

    static int Hits(const Recording_Zombie& zombie) {
        // Counts the calls that begin with "Hit ", whatever damage and weapon follow. The rfind
        // with position 0 is a test for the start of the string.
        return static_cast<int>(std::count_if(zombie.Calls.begin(), zombie.Calls.end(),
                                              [](const std::string& c) { return c.rfind("Hit ", 0) == 0; }));
    }

    static int Calls_With(const Recording_Zombie& zombie, const std::string& call) {
        // Matches the whole call text, damage and kind included, unlike Hits.
        return static_cast<int>(std::count(zombie.Calls.begin(), zombie.Calls.end(), call));
    }

    std::unique_ptr<Mission> m;
    // Points into the scene that m owns. SetUp renews it, so after Restart a pointer a test copied
    // earlier, the rival's included, must be fetched again.
    GAMECAMERA_Script* rig = nullptr;
};

TEST_F(RivalMatch, SetUpTakesThePlayersGearAndCardLevels) {
    for (int gear : {0, 2}) {
        SCOPED_TRACE(gear);
        // Gear is read once, during set-up, so the second round needs a new match and not merely
        // new levels.
        if (gear) Restart();
        // The test gear rows grow 5 % a level: HP +10 %, grenades +15 % at these levels.
        m->hub->User_Gear_Level[1] = 3 * gear / 2;
        // For the second round entry 1 is 3 * 2 / 2 = 3 and entry 2 is 2. The first raises grenade
        // power and the second HP, by 15 % and 10 %.
        m->hub->User_Gear_Level[2] = gear;
        // Set before Play, because the models take their card levels during set-up.
        INVENTORY_Script::W[13000].Level = 4;
        Play(5);
        AI_GAMEPLAY_Script* rival = m->rival;
        EXPECT_FLOAT_EQ(rival->AI_HP, gear ? 110.0f : 100.0f);
        EXPECT_EQ(rival->AI_HP_MAX, rival->AI_HP);
        // 150 raised by 15 % is 172.5, and the fraction is dropped.
        EXPECT_EQ(rival->Grenade_Power, gear ? 172 : 150);
        EXPECT_EQ(rival->Item_Grenade_Count, 3);
        EXPECT_EQ(rival->Item_Shield_Count, 3);
        EXPECT_EQ(Text(&CONTROL_Panel_Script::AI_Shield_UI_Text), "x3");
        EXPECT_EQ(Text(&CONTROL_Panel_Script::AI_Grenade_UI_Text), "x3");
        EXPECT_EQ(Text(&CONTROL_Panel_Script::AI_Name), m->hub->AI_Nickname);
        EXPECT_EQ(Text(&CONTROL_Panel_Script::AI_HP_Text), CONTROL_Panel_Script::HP_Text(rival->AI_HP));

        ASSERT_EQ(rival->Weapon_Script.size(), 9u);  // every row object, the stray one left out
        for (const auto& [index, ref] : rival->Weapon_Script) {
            SCOPED_TRACE(index);
            WEAPON_Script* model = ref.Get();
            ASSERT_NE(model, nullptr);
            EXPECT_TRUE(model->AI);
            // Only the weapon in hand is visible. If 12000 was drawn, which has no model here, the
            // check expects all nine to be hidden.
            EXPECT_EQ(model->gameObject().activeSelf(), index == rival->AI_Gun_Index);
            // The two grenade-range indexes are checked for ownership and visibility, but not for
            // level and ammunition.
            if (index == 19000 || index == 19001) continue;
            EXPECT_EQ(model->Level, index == 13000 ? 4 : 1);
            // Every magazine starts empty, the reserve untouched.
            EXPECT_EQ(model->Totoal_Bullet, 9999);
            EXPECT_EQ(model->Magazine_NOW, 0);
        }
    }
}

// The rival reads its camera and lights once the match is being readied, then
// follows the driver frame by frame until it has seen the game over.
TEST_F(RivalMatch, FollowsTheDriverUntilTheGameOverAndStandsStillInTheNetworkHold) {
    // Option 0 leaves the hard shadows alone and option 1 turns them off. The light and the option
    // are placed before Play, since the rival applies them while the match is readied.
    for (int shadow_option : {0, 1}) {
        SCOPED_TRACE(shadow_option);
        if (shadow_option) Restart();
        auto* light = engine::GameObject::Create("AI_Light", &m->rival->gameObject().transform())
                          ->AddComponent<engine::Light>();
        light->set_shadows(engine::LightShadows::Hard);
        m->rival->m_lightObj = {engine::Ref(light)};
        m->hub->Option_Shadow = shadow_option;
        Play();
        AI_GAMEPLAY_Script* rival = m->rival;
        EXPECT_EQ(light->shadows(), shadow_option ? engine::LightShadows::None : engine::LightShadows::Hard);
        const engine::Camera* camera = rig->Play_Camera.Get();
        // Half the pixel size, the middle of the rival's own camera and not of the player's.
        EXPECT_EQ(rival->Screen_Width_Half, camera->pixelWidth() / 2);
        EXPECT_EQ(rival->Screen_Height_Half, camera->pixelHeight() / 2);
        EXPECT_EQ(rival->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
        EXPECT_EQ(rival->AI_State, PVP_AI_STATE::SEARCH);
    }
    AI_GAMEPLAY_Script* rival = m->rival;

    // Held by the network notice: nothing moves.
    m->driver->GamePlay_State = GAMEPLAY_STATE::PVP_PAUSE;
    // IDLE is set by hand because play puts the rival into SEARCH. A decision made during the hold
    // would move it away from IDLE again.
    rival->AI_State = PVP_AI_STATE::IDLE;
    m->Step();
    EXPECT_EQ(rival->GamePlay_State, GAMEPLAY_STATE::PVP_PAUSE);
    EXPECT_EQ(rival->AI_State, PVP_AI_STATE::IDLE);

    // Once it has seen the game over it keeps it, whatever the driver holds next
    // (the driver is held still so the rival sees exactly the states set here).
    m->driver->set_enabled(false);
    m->driver->GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
    m->Step();
    // A rival still copying the driver would go back to GAME_PLAY here and start searching.
    m->driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
    m->Step();
    EXPECT_EQ(rival->GamePlay_State, GAMEPLAY_STATE::GAME_OVER_INIT);
    EXPECT_EQ(rival->AI_State, PVP_AI_STATE::IDLE);
}

TEST_F(RivalMatch, ShieldsTakeTheFirstThreeHitsAndTheLastHitWinsTheMatch) {
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    const float hp = rival->AI_HP;
    // Hits 1 to 3 use up a shield each and leave HP alone. Hit 4 finds none and takes 30.
    for (int hit = 1; hit <= 4; ++hit) {
        SCOPED_TRACE(hit);
        // Cleared before each hit, so 0.3 afterwards proves that this hit shook the camera,
        // shielded or not.
        rig->Shake_Time = 0;
        rival->AI_HP_Minus(30, DAMAGE_EFFECT_STATE::APPROACH);
        EXPECT_EQ(rival->Item_Shield_Count, std::max(0, 3 - hit));
        EXPECT_FLOAT_EQ(rival->AI_HP, hit < 4 ? hp : hp - 30);
        EXPECT_FLOAT_EQ(rig->Shake_Time, 0.3f);
        EXPECT_EQ(rig->Shake_Size, 3);
        EXPECT_EQ(Text(&CONTROL_Panel_Script::AI_HP_Text), CONTROL_Panel_Script::HP_Text(rival->AI_HP));
    }
    EXPECT_EQ(Text(&CONTROL_Panel_Script::AI_Shield_UI_Text), "x0");
    EXPECT_EQ(m->driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
    rival->AI_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
    // The damage exceeds what is left, and HP stops at 0 instead of going negative.
    EXPECT_EQ(rival->AI_HP, 0);
    EXPECT_EQ(m->hub->PVP_Result, PVP_RESULT::WIN);
    EXPECT_EQ(m->driver->GamePlay_State, GAMEPLAY_STATE::GAME_OVER_INIT);
    // The player going down in the same frame does not turn the win into a loss.
    m->driver->Player_HP_Minus(1e9f, DAMAGE_EFFECT_STATE::APPROACH);
    EXPECT_EQ(m->hub->PVP_Result, PVP_RESULT::WIN);
}

// After the match is decided nothing the rival's zombies do counts: the first
// side down keeps the result, and kills or hits at the results change nothing.
TEST_F(RivalMatch, AfterTheMatchIsDecidedHitsAndKillsChangeNothing) {
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    // Without shields the hits below reach HP directly. Otherwise a shield could absorb them and
    // the unchanged values would prove nothing.
    rival->Item_Shield_Count = 0;
    // The first argument marks a head shot, so this one kill raises both counters.
    rival->Zombie_Kill_Count(true, 0, ZOMBIE_ATK_TYPE::APPROACH);
    EXPECT_EQ(rival->Result_Kill_Count, 1);
    EXPECT_EQ(rival->Result_Head_Shot_Count, 1);

    // The player went down first this frame.
    m->hub->PVP_Result = PVP_RESULT::LOSE;
    m->driver->GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
    rival->AI_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
    // In GAME_OVER_INIT the hit still takes HP down to 0, but the result already written stays
    // LOSE. In the later states below not even HP changes.
    EXPECT_EQ(rival->AI_HP, 0);
    EXPECT_EQ(m->hub->PVP_Result, PVP_RESULT::LOSE);
    EXPECT_EQ(m->driver->GamePlay_State, GAMEPLAY_STATE::GAME_OVER_INIT);

    for (GAMEPLAY_STATE state : {GAMEPLAY_STATE::GAME_RESULT_INIT, GAMEPLAY_STATE::GAME_RESULT,
                                 GAMEPLAY_STATE::MAINMENU_MOVE_INIT}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Put back above 0, so that a hit that still counted would be seen.
        rival->AI_HP = 50;
        m->driver->GamePlay_State = state;
        rival->AI_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
        rival->Zombie_Kill_Count(true, 0, ZOMBIE_ATK_TYPE::APPROACH);
        EXPECT_EQ(rival->AI_HP, 50);
        EXPECT_EQ(rival->Result_Kill_Count, 1);
        EXPECT_EQ(m->driver->GamePlay_State, state);
    }
}

TEST_F(RivalMatch, SearchThrowsAGrenadeAtElevenInSightAndTargetsTheNearestToItsGoal) {
    // The limit lies between the two rounds: ten zombies in sight bring no grenade, eleven bring
    // one.
    for (int in_sight : {10, 11}) {
        SCOPED_TRACE(in_sight);
        if (in_sight == 11) Restart();
        Play();
        AI_GAMEPLAY_Script* rival = m->rival;
        m->driver->Zombie_Script.clear();
        // The physics is declared before the scope, so it is destroyed after it and the scope does
        // not outlive the object it points to. Rays are answered from the queue in the order they
        // are cast.
        engine::ScriptedPhysics physics;
        engine::ScopedPhysicsQueries scope(physics);
        std::vector<Recording_Zombie*> zombies;
        // With eleven zombies the goals lie 20, 19 and so on down to 10 ahead, except index 5 at
        // 0.5. The target is therefore neither the first nor the last made, and picking by list
        // order would fail.
        for (int n = 0; n < in_sight; ++n) {
            // Distances 9, 8, 7, ... with one nearest in the middle.
            Recording_Zombie* zombie = Rival_Zombie(n == in_sight / 2 ? 0.5f : 20.0f - n);
            ASSERT_NE(zombie, nullptr);
            zombies.push_back(zombie);
        }
        // A player-side zombie is never looked at.
        auto* other = dynamic_cast<Recording_Zombie*>(m->driver->Make_Zombie());
        ASSERT_NE(other, nullptr);
        other->Enemy_Target = ENEMY_TARGET::PLAYER;
        // Each ray meets some living zombie: the first one stands in front of all.
        for (int n = 0; n < in_sight; ++n) physics.QueueRaycast(Hit_On(*zombies[0]));
        rival->AI_State = PVP_AI_STATE::SEARCH;
        rival->AI_Decision_Step();
        // One ray per zombie sent against the rival. An extra one would mean that the player-side
        // zombie had been looked at too.
        EXPECT_EQ(physics.CallCount(engine::ScriptedPhysics::Query::Raycast), static_cast<size_t>(in_sight));
        EXPECT_EQ(rival->Item_Grenade_Count, in_sight > 10 ? 2 : 3);
        EXPECT_EQ(rival->Grenade_Ani_Check, in_sight > 10);
        EXPECT_EQ(rival->AI_State, PVP_AI_STATE::AIM);
        EXPECT_EQ(rival->Target_Zombie_Script.Get(), zombies[static_cast<size_t>(in_sight / 2)]);
        // Choosing a target also starts the aiming timer, which AIM counts down.
        EXPECT_FLOAT_EQ(rival->AI_Aim_Move_Time_MAX, 2.0f);
    }
}

TEST_F(RivalMatch, SearchWaitsWhileNothingIsInSight) {
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    m->driver->Zombie_Script.clear();
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    Recording_Zombie* zombie = Rival_Zombie(1);
    ASSERT_NE(zombie, nullptr);
    Recording_Zombie* dead = Rival_Zombie(1);
    dead->Zombie_NOW_HP = 0;
    // The queue order follows the order in which the zombies were made. Neither answer may count
    // as in sight, so the state stays SEARCH and no target is set.
    physics.QueueRaycast(std::nullopt);   // the line to the first meets nothing
    physics.QueueRaycast(Hit_On(*dead));  // the second meets a dead zombie
    rival->AI_State = PVP_AI_STATE::SEARCH;
    rival->AI_Decision_Step();
    EXPECT_EQ(rival->AI_State, PVP_AI_STATE::SEARCH);
    EXPECT_EQ(rival->Target_Zombie_Script.Get(), nullptr);
}

TEST_F(RivalMatch, AimTurnsUntilALineOpensOrTheTimerSendsItBackToSearch) {
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    m->driver->Zombie_Script.clear();
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    Recording_Zombie* target = Rival_Zombie(1);
    ASSERT_NE(target, nullptr);
    // Put off to one side, so that the aim has to turn to reach it. The angle check after the loop
    // relies on this.
    target->transform().set_position({10, 0, 10});
    engine::Transform& aim = rig->Play_Camera_Rotation_OJ.Get()->transform();

    // No clear line for two seconds of 1/64 s frames: back to searching, trigger still held.
    rival->Target_Zombie_Script = engine::Ref<ZOMBIE_Script>(target);
    rival->AI_Aim_Move_Time_MAX = 2;
    rival->AI_State = PVP_AI_STATE::AIM;
    int frames = 0;
    // The second condition stops the loop if the timer never runs out. Normally 2 s at 1/64 s a
    // frame takes 128 steps.
    while (rival->AI_State == PVP_AI_STATE::AIM && frames < 300) {
        rival->AI_Decision_Step();
        ++frames;
    }
    EXPECT_EQ(frames, 128);
    EXPECT_EQ(rival->AI_State, PVP_AI_STATE::SEARCH);
    EXPECT_EQ(rival->AI_Aim_Move_Time_MAX, 0);
    EXPECT_TRUE(rival->Shot_Button_Down_Check);
    EXPECT_GT(engine::Quaternion::Angle(aim.rotation(), engine::Quaternion::identity()), 10.0f);

    // On the timer's last frame a clear line still wins: the ray comes after the timer.
    rival->AI_Aim_Move_Time_MAX = 1.0f / 128;
    rival->AI_State = PVP_AI_STATE::AIM;
    physics.QueueRaycast(Hit_On(*target));
    rival->AI_Decision_Step();
    EXPECT_EQ(rival->AI_State, PVP_AI_STATE::SHOOT);

    // Shooting holds the trigger while the target lives, then lets go and searches.
    rival->AI_Decision_Step();
    EXPECT_TRUE(rival->Shot_Button_Down_Check);
    EXPECT_EQ(rival->AI_State, PVP_AI_STATE::SHOOT);
    // The target dies between two steps, so the shooting state has to look at its HP again on each
    // step and not only on entering.
    target->Zombie_NOW_HP = 0;
    rival->AI_Decision_Step();
    EXPECT_FALSE(rival->Shot_Button_Down_Check);
    EXPECT_EQ(rival->AI_State, PVP_AI_STATE::SEARCH);
}

TEST_F(RivalMatch, TheRivalsGrenadeReachesOnlyItsOwnLivingZombies) {
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    m->driver->Zombie_Script.clear();
    Recording_Zombie* mine = Rival_Zombie(1);
    Recording_Zombie* dead = Rival_Zombie(1);
    auto* players = dynamic_cast<Recording_Zombie*>(m->driver->Make_Zombie());
    ASSERT_TRUE(mine && dead && players);
    dead->Zombie_NOW_HP = 0;
    players->Enemy_Target = ENEMY_TARGET::PLAYER;
    // Calls recorded while the zombies were being made are dropped, so what is found later comes
    // from the grenade.
    for (auto* z : {mine, dead, players}) z->Calls.clear();
    rival->Grenade_Button_Event();
    // The second press comes while the first throw is still running. It must not cost a grenade,
    // so the count falls from 3 to 2 and not to 1.
    rival->Grenade_Button_Event();  // one at a time
    EXPECT_EQ(rival->Item_Grenade_Count, 2);
    EXPECT_EQ(Text(&CONTROL_Panel_Script::AI_Grenade_UI_Text), "x2");
    // The blast comes during the throw, so the match runs until the throw is over, for 200 steps
    // at most.
    test_support::StepUntil(
        m->phone.runtime(), [&] { return !rival->Grenade_Ani_Check; }, 200);
    // The recorded call carries the power fixed at set-up, 150 without gear, and the kind of
    // damage.
    const std::string blast = "Hit " + std::to_string(rival->Grenade_Power) + " GRENADE";
    EXPECT_NE(std::find(mine->Calls.begin(), mine->Calls.end(), blast), mine->Calls.end());
    EXPECT_EQ(std::find(dead->Calls.begin(), dead->Calls.end(), blast), dead->Calls.end());
    EXPECT_EQ(std::find(players->Calls.begin(), players->Calls.end(), blast), players->Calls.end());
    EXPECT_GT(rig->Shake_Time, 0.9f);
}

// Damage of one shot: level growth, the attack and critical gear (5 % a level in
// the test rows), the critical roll ("at least") and the head-shot factor.
TEST_F(RivalMatch, DamageFollowsLevelGearCriticalAndHeadShots) {
    struct Case {
        int level;
        int gear3, gear4, gear0;
        float critical, roll;
        bool head;
        int expected;
        bool expected_critical;
    } cases[] = {
        {1, 0, 0, 0, 0, 50, false, 100, false},     {3, 0, 0, 0, 0, 50, false, 120, false},
        {1, 0, 2, 0, 0, 50, false, 110, false},     {1, 0, 0, 0, 50, 50, false, 130, true},
        {1, 0, 0, 0, 50, 50.5f, false, 100, false}, {1, 2, 0, 0, 50, 10, false, 140, true},
        {1, 0, 0, 0, 0, 50, true, 200, false},      {1, 0, 0, 2, 0, 50, true, 210, false},
    };
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    m->driver->Zombie_Script.clear();
    Recording_Zombie* zombie = Rival_Zombie(1);
    ASSERT_NE(zombie, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Called in each round to restore the plain weapon, and before the level and critical
        // chance of the case are written over it.
        WEAPON_Script& weapon = Gun("RIFLE");
        weapon.Level = c.level;
        weapon.Critical = c.critical;
        m->hub->User_Gear_Level[0] = c.gear0;
        m->hub->User_Gear_Level[3] = c.gear3;
        m->hub->User_Gear_Level[4] = c.gear4;
        // Far more HP than one shot can take, so the zombie lives through every case and the full
        // damage is recorded.
        zombie->Zombie_NOW_HP = 1e6f;
        zombie->Calls.clear();
        engine::ScriptedRandom& random = Scripted_Random();
        // The one value the shot draws here is the critical roll, and the case decides it.
        random.QueueFloat(c.roll);
        Hit_Input hit;
        // The layer alone makes it a head shot. The object and root stay the same in both kinds of
        // case.
        hit.Layer = c.head ? m->hub->Head_Shot_Target_Layer : 0;
        hit.Object = hit.Root = &zombie->gameObject();
        const Hit_Outcome out = rival->Hit_Check_Operation(hit);
        EXPECT_TRUE(out.Applied);
        EXPECT_EQ(out.Head_Shot, c.head);
        EXPECT_EQ(out.Critical, c.expected_critical);
        EXPECT_NEAR(out.Damage, c.expected, 0.01);
        ASSERT_EQ(Hits(*zombie), 1);
        const std::string& call = *std::find_if(zombie->Calls.begin(), zombie->Calls.end(),
                                                [](const std::string& c) { return c.rfind("Hit ", 0) == 0; });
        EXPECT_TRUE(call.ends_with(" RIFLE")) << call;
    }
}

// An empty magazine: a 0..9 roll below 5 swaps to the other slot, otherwise a
// reload, with a spent reserve refilled first.
TEST_F(RivalMatch, AnEmptyMagazineSwapsOrReloadsOnTheRoll) {
    struct Case {
        int roll;
        int reserve;
        bool swaps;
        int reserve_after;
    } cases[] = {
        {0, 50, true, 50}, {4, 0, true, 0}, {5, 50, false, 50}, {9, 0, false, 9999}, {9, -3, false, 9999}};
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    Gun("RIFLE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        // A swap in the round before left the second slot in hand, so the first is taken up again
        // before Gun prepares the weapon.
        rival->AI_Gun_Index = rival->WeaponSlot_1;
        WEAPON_Script& weapon = Gun("RIFLE");
        weapon.Magazine_NOW = 0;
        weapon.Totoal_Bullet = c.reserve;
        // Overrides the SHOOTING that Gun has set, so the step begins from IDLE with the trigger
        // held and meets the empty magazine there.
        rival->Shooting_State = AI_SHOOTING::IDLE;
        Scripted_Random().QueueInt(c.roll);
        rival->AI_Shooting_Step();
        EXPECT_EQ(weapon.Totoal_Bullet, c.reserve_after);
        if (c.swaps) {
            EXPECT_EQ(rival->AI_Gun_Index, rival->WeaponSlot_2);
            EXPECT_EQ(rival->Shooting_State, AI_SHOOTING::IDLE);
            // The swap lets go of the trigger, so the new weapon does not fire until a decision
            // step pulls it again.
            EXPECT_FALSE(rival->Shot_Button_Down_Check);
            EXPECT_FALSE(weapon.gameObject().activeSelf());
            ASSERT_NE(rival->Weapon_In_Hand(), nullptr);
            EXPECT_TRUE(rival->Weapon_In_Hand()->gameObject().activeSelf());
            // The point the shots start from has to move with the weapon, or rays would leave from
            // the hidden model.
            EXPECT_EQ(rival->Shot_Hit_Start_Transform.Get(),
                      rival->Weapon_In_Hand()->Shot_Start_Transform.Get());
        } else {
            EXPECT_EQ(rival->AI_Gun_Index, rival->WeaponSlot_1);
            EXPECT_EQ(rival->Shooting_State, AI_SHOOTING::RELOAD_INIT);
        }
    }
}

// Straight after set-up the weapon in hand is empty, so the first firing step rolls
// for a swap or a reload before any shot.
TEST_F(RivalMatch, TheFirstFiringStepReloadsOrSwapsTheEmptyStartingWeapon) {
    for (int roll : {4, 5}) {
        SCOPED_TRACE(roll);
        if (roll == 5) Restart();
        AI_GAMEPLAY_Script* rival = m->rival;
        // Up to the frame the rival copies GAME_READY and sets itself up, before it plays.
        for (int i = 0; i < 5 && rival->GamePlay_State != GAMEPLAY_STATE::GAME_READY; ++i) m->Step();
        ASSERT_EQ(rival->GamePlay_State, GAMEPLAY_STATE::GAME_READY);
        ASSERT_EQ(rival->Shooting_State, AI_SHOOTING::IDLE);
        // Slots the fixture has models for.
        rival->WeaponSlot_1 = rival->AI_Gun_Index = 13000;
        rival->WeaponSlot_2 = 10000;
        WEAPON_Script* first = rival->Weapon_In_Hand();
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->Magazine_NOW, 0);
        // The rival's own copy of the state is changed and the firing step called directly, so the
        // driver and the decision machine do not take part.
        rival->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
        rival->Shot_Button_Down_Check = true;
        Scripted_Random().QueueInt(roll);
        rival->AI_Shooting_Step();
        if (roll < 5) {
            EXPECT_EQ(rival->AI_Gun_Index, rival->WeaponSlot_2);
            EXPECT_EQ(rival->Shooting_State, AI_SHOOTING::IDLE);
        } else {
            EXPECT_EQ(rival->AI_Gun_Index, rival->WeaponSlot_1);
            EXPECT_EQ(rival->Shooting_State, AI_SHOOTING::RELOAD_INIT);
        }
        // Both branches leave the first weapon at 0: a swap does not fill it, and a reload has
        // only been asked for, not carried out.
        EXPECT_EQ(first->Magazine_NOW, 0);  // nothing was fired
    }
}

TEST_F(RivalMatch, AReloadIsHandedToTheModelAndShootingResumesWithTheTrigger) {
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger);
        WEAPON_Script& weapon = Gun("RIFLE");
        weapon.Zoom_State = ZOOM_STATE::ZOOM_IN;
        // The rival and the model pass the reload between them through Reload_State: the rival
        // writes RELOAD_START, the model reports RELOAD_END, and the rival sets it back to IDLE.
        // The test plays the model's part by writing the field itself.
        rival->Shooting_State = AI_SHOOTING::RELOAD_INIT;
        rival->AI_Shooting_Step();
        EXPECT_EQ(rival->Shooting_State, AI_SHOOTING::RELOADING);
        EXPECT_EQ(weapon.Reload_State, RELOAD_STATE::RELOAD_START);
        // Starting a reload also leaves the zoom and lets the barrels run down.
        EXPECT_EQ(weapon.Zoom_State, ZOOM_STATE::ZOOM_OUT);
        EXPECT_EQ(weapon.MiniGun_Barrels_State, MINIGUN_BARRELS_STATE::ROTATE_END);
        weapon.Reload_State = RELOAD_STATE::RELOADING;
        rival->AI_Shooting_Step();
        // While the model is still busy the rival waits, even though the trigger is held.
        EXPECT_EQ(rival->Shooting_State, AI_SHOOTING::RELOADING);
        weapon.Reload_State = RELOAD_STATE::RELOAD_END;
        rival->Shot_Button_Down_Check = trigger;
        rival->AI_Shooting_Step();
        EXPECT_EQ(weapon.Reload_State, RELOAD_STATE::IDLE);
        // What follows depends on the trigger at the moment the reload ends, not when it began.
        EXPECT_EQ(rival->Shooting_State, trigger ? AI_SHOOTING::SHOOTING : AI_SHOOTING::IDLE);
    }
}

// Rotating barrels must be turning at 500 before a round leaves; other guns fire at once.
TEST_F(RivalMatch, SpinUpWeaponsFireOnlyOnceTheBarrelsTurnFastEnough) {
    struct Case {
        const char* name;
        MINIGUN_BARRELS_STATE barrels;
        float speed;
        bool fires;
        MINIGUN_BARRELS_STATE barrels_after;
    } cases[] = {
        {"M134", MINIGUN_BARRELS_STATE::IDLE, 0, false, MINIGUN_BARRELS_STATE::ROTATE_START},
        {"M134D", MINIGUN_BARRELS_STATE::ROTATE_START, 0, false, MINIGUN_BARRELS_STATE::ROTATE_START},
        {"M13D-T", MINIGUN_BARRELS_STATE::ROTATING, 499, false, MINIGUN_BARRELS_STATE::ROTATING},
        {"PLASMAGUN", MINIGUN_BARRELS_STATE::ROTATING, 500, true, MINIGUN_BARRELS_STATE::ROTATING},
        {"AK", MINIGUN_BARRELS_STATE::IDLE, 0, true, MINIGUN_BARRELS_STATE::IDLE},
    };
    Play();
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type is the same for every case, so the difference in behaviour comes from the name.
        WEAPON_Script& weapon = Gun("MACHINEGUN", c.name);
        weapon.MiniGun_Barrels_State = c.barrels;
        weapon.MiniGun_Wanted_Speed = c.speed;
        m->rival->AI_Shooting_Step();
        // The magazine tells whether a round left: 29 after a shot, 30 while the barrels hold it
        // back.
        EXPECT_EQ(weapon.Magazine_NOW, c.fires ? 29 : 30);
        EXPECT_EQ(weapon.MiniGun_Barrels_State, c.barrels_after);
        // Clears what a shot may have left behind before the next case takes over the same model.
        m->rival->Beam_Effect_Remove();
    }
}

// One pierce roll per shot: at most 10 every ray goes through everything on it.
TEST_F(RivalMatch, ShotKindsCastTheirRaysOnOnePierceRoll) {
    struct Case {
        const char* type;
        int pierce_roll;
        size_t first_hit_rays, all_hit_rays;
    } cases[] = {
        {"PUMPSHOTGUN", 10, 0, 8}, {"AUTOSHOTGUN", 11, 8, 0}, {"RIFLE", 10, 0, 1},
        {"RIFLE", 11, 1, 0},       {"REVOLVER", 99, 0, 1},
    };
    Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.pierce_roll));
        // Made anew in each round, so the call counts start from 0.
        engine::ScriptedPhysics physics;
        engine::ScopedPhysicsQueries scope(physics);
        WEAPON_Script& weapon = Gun(c.type);
        // A single value is queued although a shotgun casts eight rays: the roll belongs to the
        // shot, not to the ray.
        Scripted_Random().QueueInt(c.pierce_roll);
        m->rival->AI_Shooting_Step();
        // Eight pellets still cost one round.
        EXPECT_EQ(weapon.Magazine_NOW, 29);
        EXPECT_EQ(physics.CallCount(engine::ScriptedPhysics::Query::Raycast), c.first_hit_rays);
        EXPECT_EQ(physics.CallCount(engine::ScriptedPhysics::Query::RaycastAll), c.all_hit_rays);
    }
}

// The flame box touches one zombie in three places and another once: each burns once.
TEST_F(RivalMatch, TheFlameBurnsEachZombieOncePerSweep) {
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    m->driver->Zombie_Script.clear();
    m->phone.runtime().SetRandom(std::make_unique<engine::SeededRandom>(3));
    Recording_Zombie* a = Rival_Zombie(1);
    Recording_Zombie* b = Rival_Zombie(1);
    ASSERT_TRUE(a && b);
    WEAPON_Script& weapon = Gun("FLAME");
    // The sweep takes its box from this object, which Gun does not set, so the test hangs one on
    // the weapon.
    weapon.Hit_Check_Box_OJ =
        engine::Ref(engine::GameObject::Create("Hit_Check_Box_OJ", &weapon.gameObject().transform()));
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    auto part_of = [](Recording_Zombie& zombie) {
        engine::RaycastHit hit = Hit_On(zombie);
        // The touched object is a new child part while the root stays the zombie, so hits can be
        // recognised as the same zombie only by what they belong to and not by the object touched.
        hit.gameObject = engine::GameObject::Create("Part", &zombie.gameObject().transform());
        return hit;
    };
    // The second sweep must burn both again: the record of who was burned lasts for one sweep.
    for (int sweep = 0; sweep < 2; ++sweep) {
        SCOPED_TRACE(sweep);
        for (Recording_Zombie* z : {a, b}) {
            z->Calls.clear();
            z->Zombie_NOW_HP = 1e6f;
        }
        // The last part of the first zombie comes after the second zombie. Comparing each hit with
        // the one just before it would burn the first zombie twice.
        physics.QueueBoxCastAll({part_of(*a), part_of(*a), part_of(*b), part_of(*a)});
        rival->Shooting_State = AI_SHOOTING::SHOOTING;
        rival->FlameThrower_Shot_Hit_Check_Operation();
        EXPECT_EQ(Hits(*a), 1);
        EXPECT_EQ(Hits(*b), 1);
    }
}

// A barrel the rival shoots kills only the living zombies sent against the rival.
TEST_F(RivalMatch, ABarrelTheRivalShootsKillsOnlyItsOwnZombies) {
    Play();
    AI_GAMEPLAY_Script* rival = m->rival;
    m->driver->Zombie_Script.clear();
    Recording_Zombie* mine = Rival_Zombie(1);
    Recording_Zombie* dead = Rival_Zombie(1);
    auto* players = dynamic_cast<Recording_Zombie*>(m->driver->Make_Zombie());
    ASSERT_TRUE(mine && dead && players);
    dead->Zombie_NOW_HP = 0;
    players->Enemy_Target = ENEMY_TARGET::PLAYER;
    // Alive on purpose of the check: the player's zombie must be spared for its side, whereas the
    // dead one is skipped for its HP.
    players->Zombie_NOW_HP = 100;
    for (auto* z : {mine, dead, players}) z->Calls.clear();
    Gun("RIFLE");
    engine::GameObject* barrel = engine::GameObject::Create("Barrel");
    Hit_Input hit;
    // The tag sends the hit down the barrel branch. The object is no zombie, so nothing else could
    // make this hit count.
    hit.Tag = "Barrel";
    hit.Object = hit.Root = barrel;
    rig->Shake_Time = 0;
    const Hit_Outcome out = rival->Hit_Check_Operation(hit);
    EXPECT_TRUE(out.Applied);
    // The barrel is switched off by the shot, so it is gone from the scene after one explosion.
    EXPECT_FALSE(barrel->activeSelf());
    // The kill reaches the zombie as grenade damage with the value -100, and exactly once.
    EXPECT_EQ(Calls_With(*mine, "Hit -100 GRENADE"), 1);
    EXPECT_EQ(Hits(*dead), 0);
    EXPECT_EQ(Hits(*players), 0);
    EXPECT_FLOAT_EQ(rig->Shake_Time, 0.5f);
}

}  // namespace
