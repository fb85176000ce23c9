/*
 * Checks the content of the mission scenes against the data tables that drive them. The tables are
 * turned into a list of scenes, each with the spawn points its waves can draw, and that list into
 * pairs of spawn point and goal. The tests load the scenes in a headless runtime and look up the
 * objects, weapon models and clips a mission needs, then send a walker along each pair. Since the
 * expectations are derived from the tables, a new stage row or weapon row widens the checks
 * without an edit here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/fx/Light.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RawImage.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;
using namespace engine;
using nlohmann::json;

namespace {

// ---- What the mission code looks up by name ---------------------------------------

// In every mission scene (active objects).
const char* const kEveryScene[] = {
    "Canvas",     "EventSystem",   "GamePlay_Script_OJ", "Camera_SET",
    "Weapon_Set", "Control_Panel", "Ground_Pos_OJ",
};
// Parts of a camera rig, below the rig.
const char* const kRigParts[] = {
    "Play_Camera_Rotation_OJ", "Play_Camera_OJ",   "Play_Camera_OJ/Weapon_Camera",
    "Grenade_Explosion_Pos",   "Zombie_LookAt_OJ", "Post_Process_Volume",
};
// Looked up only in scenes marked as having a boss. The start and melee points also form a walk of
// their own.
const char* const kBossPoints[] = {
    "Zombie_Navi_Bossstart_Pos_0",
    "Zombie_Navi_Bossend_Pos_0",
    "Zombie_Navi_Bossmelee_Pos_0",
};
const char* const kRivalObjects[] = {"AI_Camera_SET", "Weapon_Set_AI", "AI_Zombie_Navi_End_Pos_0"};
// Prefixes completed with a number by N(). The walking test also measures kStart to cut the number
// back out of a name, so the number must follow the prefix directly.
constexpr char kStart[] = "Zombie_Navi_Start_Pos_";
constexpr char kEnd[] = "Zombie_Navi_End_Pos_";
constexpr char kRivalStart[] = "AI_Zombie_Navi_Start_Pos_";
constexpr char kDefencePoint[] = "Survival_Respawn_Point_";
constexpr int kSkyPoint = 100;      // spawn points from here up are in the sky
constexpr int kDefencePoints = 15;  // survival defence draws among the first 5, 10 or 15
constexpr int kBonusPoints = 8;     // the bonus mode draws 0 to 7 for starts and goals
constexpr int kPvpPoints = 7;       // player versus player draws 0 to 6
constexpr int kDefenceGoals = 4;
// The row type in type_respawn from which the Survival scene takes its spawn points.
constexpr int kOlderSurvivalType = 6;

// Reads a whole table from the assets on each call; the name goes without its extension. A missing
// or malformed file throws, which fails the calling test instead of passing with no rows.
json Table(const std::string& name) {
    std::ifstream in(fs::path(GRIMHOLD_ASSETS_DIR) / "tables" / (name + ".json"));
    return json::parse(in);
}

enum class Kind { Story, Survival, Bonus, Trial, Defence, Pvp };

// One scene to check. The name is the one the scene manager loads, and the kind decides which
// objects and walks are expected. The point set stays empty for the bonus, defence and
// player-versus-player kinds, whose points are numbered from the constants above.
struct MissionScene {
    std::string name;
    Kind kind;
    std::set<int> spawnPoints;  // story-like modes: every point a wave can draw
    bool boss = false;
};

// Collects the spawn points of the given types. Column 0 of a type_respawn row is its type and
// columns 1 to 10 are point numbers; the set drops numbers that several rows share. A type without
// a row adds nothing, so the result then holds only point 0.
std::set<int> PointsOfTypes(const std::set<int>& types) {
    std::set<int> points{0};  // the fallback for a sky point in use
    for (const json& row : Table("type_respawn"))
        if (types.count(row[0].get<int>()))
            for (int i = 1; i <= 10; ++i) points.insert(row[i].get<int>());
    return points;
}

// Columns 3 to 7 of a stage row name the spawn types its waves use, five in all; repeats collapse
// in the set.
std::set<int> TypesOfRow(const json& row) {
    std::set<int> types;
    for (int i = 3; i < 8; ++i) types.insert(row[i].get<int>());
    return types;
}

// Builds the scene list from the stage table plus the fixed modes. Several stage rows can share
// one map (column 1), so the maps are gathered first and each gives one scene with the types of
// all its rows together. Every twentieth map has a boss: map 40 becomes scene "1_40" with a boss,
// as 40 % 20 is 0, while map 41 has none.
std::vector<MissionScene> AllMissionScenes() {
    std::vector<MissionScene> scenes;
    const json stages = Table("stage_respawn");
    std::set<int> maps;
    for (const json& row : stages) maps.insert(row[1].get<int>());
    for (int map : maps) {
        std::set<int> types;
        // Merging rather than assigning keeps the types of the map's earlier rows.
        for (const json& row : stages)
            if (row[1] == map) types.merge(TypesOfRow(row));
        scenes.push_back({"1_" + std::to_string(map), Kind::Story, PointsOfTypes(types), map % 20 == 0});
    }
    scenes.push_back({"Survival", Kind::Survival, PointsOfTypes({kOlderSurvivalType})});
    scenes.push_back({"BONUS", Kind::Bonus, {}});
    // The trial borrows the spawn types of the first stage row, so reordering that table changes
    // which points are expected here.
    scenes.push_back({"Trial", Kind::Trial, PointsOfTypes(TypesOfRow(stages[0]))});
    scenes.push_back({"New_Survival", Kind::Defence, {}});
    for (int k = 1; k <= 3; ++k) scenes.push_back({"PVP_" + std::to_string(k), Kind::Pvp, {}});
    return scenes;
}

// Column 0 of both weapon tables. An index present in both is listed twice, which only repeats a
// lookup.
std::vector<int> WeaponIndexes() {
    std::vector<int> indexes;
    for (const char* table : {"Weapon", "Survival_Weapon"})
        for (const json& row : Table(table)) indexes.push_back(row[0].get<int>());
    return indexes;
}

std::string N(const std::string& prefix, int n) {
    return prefix + std::to_string(n);
}

// A spawn point with the goal its zombies walk to.
struct Walk {
    std::string from, to;
};

// Pairs each spawn point with its goal, by mode. Story, survival and trial zombies all head for
// goal 0, while the bonus mode matches start and goal by number. Player versus player has two
// lanes for each number, one on the player's side and one on the rival's. Both scene tests use
// this list, so a point added here must exist in the scene and also be within walking range of its
// goal.
std::vector<Walk> Walks(const MissionScene& s) {
    std::vector<Walk> walks;
    switch (s.kind) {
        case Kind::Story:
        case Kind::Survival:
        case Kind::Trial:
            for (int n : s.spawnPoints) walks.push_back({N(kStart, n), N(kEnd, 0)});
            break;
        case Kind::Bonus:
            for (int n = 0; n < kBonusPoints; ++n) walks.push_back({N(kStart, n), N(kEnd, n)});
            break;
        case Kind::Defence:
            // The points share four goals in turn: point 6 goes to goal 6 % 4 = 2, and point 14
            // also to goal 2.
            for (int n = 0; n < kDefencePoints; ++n)
                walks.push_back({N(kDefencePoint, n), N(kEnd, n % kDefenceGoals)});
            break;
        case Kind::Pvp:
            for (int n = 0; n < kPvpPoints; ++n) {
                walks.push_back({N(kStart, n), N(kEnd, 0)});
                walks.push_back({N(kRivalStart, n), "AI_Zombie_Navi_End_Pos_0"});
            }
            break;
    }
    // The boss walk comes on top of the mode's own walks and ends at the melee point, not at goal
    // 0.
    if (s.boss) walks.push_back({"Zombie_Navi_Bossstart_Pos_0", "Zombie_Navi_Bossmelee_Pos_0"});
    return walks;
}

class MissionScenes : public ::testing::Test {
  protected:
    test_support::QuietLog quiet_;
};

}  // namespace

// Checks names only, without loading. The set folds repeated names, and a boss raid must use a
// scene already in the list (column 2 of its row), which is how the raid scenes get covered by the
// other tests.
TEST_F(MissionScenes, EveryModeAndRaidHasItsScene) {
    std::set<std::string> names;
    for (const MissionScene& s : AllMissionScenes()) names.insert(s.name);
    for (const json& raid : Table("BossRaid_Attribute"))
        EXPECT_TRUE(names.count(raid[2].get<std::string>())) << raid;
    for (const std::string& name : names) {
        Runtime rt;
        EXPECT_TRUE(SceneManager::Current().Exists(name)) << name;
    }
}

// Loads each scene into a new runtime, so an object left from the previous scene cannot satisfy a
// lookup. Names common to all modes are checked first, then those added by the kind, the boss and
// the walks.
TEST_F(MissionScenes, HoldEveryObjectTheMissionLooksUp) {
    const std::vector<int> weapons = WeaponIndexes();
    for (const MissionScene& s : AllMissionScenes()) {
        SCOPED_TRACE(s.name);
        Runtime rt;
        ASSERT_TRUE(SceneManager::Current().LoadScene(s.name));
        World& world = rt.world();
        // A missing name does not stop the test, so one run reports all that a scene lacks.
        auto expect = [&](const std::string& name) { EXPECT_NE(world.Find(name), nullptr) << name; };

        std::vector<std::string> names(std::begin(kEveryScene), std::end(kEveryScene));
        // Pairs of camera rig and the weapon set that hangs below it. Player versus player adds
        // the rival's pair, which then goes through the same checks as the player's.
        std::vector<std::pair<std::string, std::string>> rigs{{"Camera_SET", "Weapon_Set"}};
        if (s.kind == Kind::Pvp) {
            names.insert(names.end(), std::begin(kRivalObjects), std::end(kRivalObjects));
            rigs.push_back({"AI_Camera_SET", "Weapon_Set_AI"});
        }
        if (s.boss) names.insert(names.end(), std::begin(kBossPoints), std::end(kBossPoints));
        // Both ends of a walk are needed. Goals shared by many points are simply looked up again.
        for (const Walk& w : Walks(s)) {
            names.push_back(w.from);
            names.push_back(w.to);
        }
        for (const std::string& name : names) expect(name);

        GameObject* control = world.Find("Control_Panel");
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->transform().IsChildOf(world.Find("Canvas")->transform()));
        if (s.kind == Kind::Pvp) {
            // Every weapon the rival can be dealt, at every grade, has its model.
            std::vector<int> rival_weapons = AI_GAMEPLAY_Script::Second_Weapon_Candidates();
            for (int grade : {0, 6, 11, 16}) {
                const std::vector<int>& first = AI_GAMEPLAY_Script::First_Weapon_Candidates(grade);
                rival_weapons.insert(rival_weapons.end(), first.begin(), first.end());
            }
            const GameObject* rival_set = world.Find("Weapon_Set_AI");
            ASSERT_NE(rival_set, nullptr);
            for (int index : rival_weapons)
                EXPECT_NE(rival_set->transform().Find(std::to_string(index)), nullptr)
                    << "rival weapon " << index;
            // The rival's picture: its camera's texture (headless, a still of that name).
            Transform* view = control->transform().Find("PVP_Set_OJ/AI_View");
            ASSERT_NE(view, nullptr);
            const RawImage* picture = view->gameObject().GetComponent<RawImage>();
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(picture->texture().empty());
        }

        for (const auto& [rigName, weaponSetName] : rigs) {
            Transform& rig = world.Find(rigName)->transform();
            for (const char* part : kRigParts) EXPECT_NE(rig.Find(part), nullptr) << rigName << "/" << part;
            GameObject* weaponSet = world.Find(weaponSetName);
            ASSERT_NE(weaponSet, nullptr) << weaponSetName;
            EXPECT_TRUE(weaponSet->transform().IsChildOf(rig)) << weaponSetName;
            // One model per weapon, named by its index, hidden until it is the weapon in hand.
            for (int index : weapons)
                EXPECT_NE(weaponSet->transform().Find(std::to_string(index)), nullptr)
                    << weaponSetName << " has no model " << index;
        }

        // Exact counts: a fifth barrel or a second object tagged Player fails just as a missing
        // one does.
        EXPECT_EQ(world.FindAllWithTag("Barrel").size(), 4u);
        EXPECT_EQ(world.FindAllWithTag("Player").size(), 1u);  // what thrown objects hit
        EXPECT_FALSE(world.FindAllWithTag("WALL").empty());
        bool light = false, volume = false, ground = false;
        // A copy of the roots serves as the stack of a depth-first walk. Children are pushed as
        // their parent is taken off, so components are found at any depth and the world's own list
        // stays untouched.
        std::vector<Transform*> open(world.Roots().begin(), world.Roots().end());
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            for (int i = 0; i < t->childCount(); ++i) open.push_back(&t->GetChild(i));
            GameObject& go = t->gameObject();
            // Or-ing keeps a find from an earlier object; a plain assignment would leave only the
            // answer for the last one visited.
            light |= go.GetComponent<Light>() != nullptr;
            volume |= go.GetComponent<PostProcessVolume>() != nullptr;
            ground |= go.GetComponent<NavSurface>() != nullptr;
        }
        EXPECT_TRUE(light);
        EXPECT_TRUE(volume);
        EXPECT_TRUE(ground);
    }
}

// Each weapon model carries the clips of its reload kind and the parts that
// reload shows and hides, so its reload never waits on a clip it lacks.
TEST_F(MissionScenes, WeaponModelsCarryTheClipsAndPartsOfTheirReloadKind) {
    // Keyed by the reload kind in column 3 of the Weapon table. A weapon of a kind not listed here
    // stops the test, so a new reload kind needs an entry with its clips.
    const std::map<std::string, std::vector<std::string>> clips = {
        {"MAGAZINE", {"Reload"}},
        {"REVOLVER",
         {"Reload_Start", "Reload_End", "Reload_1", "Reload_2", "Reload_3", "Reload_4", "Reload_5",
          "Reload_6"}},
        {"PUMPSHOTGUN", {"Reload_Start", "Reload", "Reload_End"}},
        {"THUMPER", {"Reload_1", "Reload_2"}},
    };
    // A player-versus-player scene is used because it holds both weapon sets, the player's and the
    // rival's.
    Runtime rt;
    ASSERT_TRUE(SceneManager::Current().LoadScene("PVP_1"));
    for (const char* setName : {"Weapon_Set", "Weapon_Set_AI"}) {
        Transform& set = rt.world().Find(setName)->transform();
        for (const json& row : Table("Weapon")) {
            const std::string index = std::to_string(row[0].get<int>());
            const std::string name = row[1].get<std::string>(), kind = row[3].get<std::string>();
            SCOPED_TRACE(std::string(setName) + " " + index);
            Transform* model = set.Find(index);
            ASSERT_NE(model, nullptr);
            Animation* player = model->gameObject().GetComponent<Animation>();
            ASSERT_NE(player, nullptr);
            EXPECT_TRUE(player->HasClip("Ready"));
            EXPECT_GT(player->GetLength("Fire"), 0.0f);
            ASSERT_TRUE(clips.count(kind)) << kind;
            for (const std::string& clip : clips.at(kind)) EXPECT_TRUE(player->HasClip(clip)) << clip;
            if (kind == "REVOLVER") {
                EXPECT_NE(model->Find("Revolver_Bullet_6"), nullptr);
            }
            if (kind == "PUMPSHOTGUN") {
                EXPECT_NE(model->Find("PumpShotGun_Hand_Shell"), nullptr);
            }
            // From here the parts depend on the single weapon, by name or index, and not on its
            // reload kind.
            if (name == "M249") {
                EXPECT_NE(model->Find("HMG_Bullet_8"), nullptr);
            }
            if (name == "ROCKET") {
                EXPECT_NE(model->Find("RPG_Bullet"), nullptr);
            }
            if (name == "M134" || name == "M134D" || name == "M13D-T") {
                EXPECT_NE(model->Find("MiniGun_Barrels"), nullptr);
            }
            if (index == "19000") {
                EXPECT_TRUE(player->HasClip("Grenade_Shot"));
            }
            WEAPON_Script* weapon = model->gameObject().GetComponent<WEAPON_Script>();
            ASSERT_NE(weapon, nullptr);
            // The flag must agree with the set the model hangs in: true under Weapon_Set_AI, false
            // under Weapon_Set. Wrapping the name in a string makes this compare the text and not
            // two pointers.
            EXPECT_EQ(weapon->AI, std::string(setName) == "Weapon_Set_AI");
            EXPECT_NE(weapon->Shot_Start_Transform.Get(), nullptr);
        }
    }
}

// Every spawn point reaches its goal over the navigation mesh, 15 to 40 m from
// it by the path (round the cover), so a zombie takes some seconds to arrive.
TEST_F(MissionScenes, ZombiesWalkFromEverySpawnPointToThePlayer) {
    // Both limits apply to the length of the path, so a point close by in a straight line can
    // still pass if cover makes the way longer.
    constexpr float kMinPath = 15, kMaxPath = 40;
    for (const MissionScene& s : AllMissionScenes()) {
        SCOPED_TRACE(s.name);
        Runtime rt;
        ASSERT_TRUE(SceneManager::Current().LoadScene(s.name));
        for (const Walk& w : Walks(s)) {
            GameObject* from = rt.world().Find(w.from);
            GameObject* to = rt.world().Find(w.to);
            ASSERT_TRUE(from && to) << w.from << " -> " << w.to;
            Vector3 start = from->transform().position();
            // sizeof counts the closing zero, so one less is the length of the prefix.
            // "Zombie_Navi_Start_Pos_104" leaves "104", which is at or above 100, and the start
            // drops to height 0. Boss and rival names begin differently and keep their height.
            if (w.from.starts_with(kStart) && std::stoi(w.from.substr(sizeof(kStart) - 1)) >= kSkyPoint)
                start.y = 0;  // a zombie dropped from the sky walks from where it lands
            GameObject* walker = GameObject::Create("Walker");
            walker->transform().set_position(start);
            auto* agent = walker->AddComponent<NavMeshAgent>();
            // Much faster than the path is long, to keep the test short: full speed comes after 40
            // / 400 = 0.1 s, and the longest path allowed then takes about a second.
            agent->speed = 40;
            agent->acceleration = 400;
            const Vector3 goal = to->transform().position();
            ASSERT_TRUE(agent->SetDestination(goal)) << w.from;
            // The path length is read only after a frame has been stepped with the destination
            // set, and before the walker has covered much of it.
            test_support::StepFrames(rt, 1);
            EXPECT_GE(agent->remainingDistance(), kMinPath) << w.from;
            EXPECT_LE(agent->remainingDistance(), kMaxPath) << w.from;
            test_support::StepUntil(
                rt, [&] { return agent->remainingDistance() < 0.1f; }, 256);
            // The arrival is confirmed by the walker's real position, apart from the agent's own
            // distance. Height is left out, so a goal object may sit above the ground. Being 0.3 m
            // off on both axes gives about 0.42 and passes; 0.4 m on both gives about 0.57 and
            // fails.
            const Vector3 at = walker->transform().position();
            EXPECT_LT(std::hypot(at.x - goal.x, at.z - goal.z), 0.5f) << w.from << " -> " << w.to;
            // The walker is removed and a frame stepped before the next pair, so that walks are
            // measured one at a time.
            engine::Destroy(walker);
            test_support::StepFrames(rt, 1);
        }
    }
}
