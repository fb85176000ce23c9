/*
 * Builds each zombie that the game tables can spawn from its template and compares the result with
 * the table rows, so a key without a usable prefab fails here. The first test gathers the keys,
 * looks up a body kind and an attack kind for each one, and lets those two numbers decide which
 * optional parts, components and animator names to expect. The second test covers the health bar
 * and the thrown objects. A live Runtime has to exist before a template is instantiated, and the
 * first test makes a new one per key so bodies do not pile up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/Templates.h"
#include "engine/ui/Image.h"
#include "gameplay/ZOMBIE_Script.h"

using namespace engine;

namespace {

// Reads the file from disk on each call and caches nothing. A missing or malformed file makes the
// parse throw, which ends the running test instead of giving an empty table.
nlohmann::json Table(const std::string& name) {
    std::ifstream in(std::filesystem::path(GRIMHOLD_ASSETS_DIR) / "tables" / (name + ".json"));
    return nlohmann::json::parse(in);
}

// Every key a mission can spawn: zombie rows, the wave lists, the raid bosses.
std::set<int> Spawnable_Keys() {
    // A set, because the same key can stand in several lists and needs building once.
    std::set<int> keys;
    for (const auto& row : Table("zombie")) keys.insert(row[0].get<int>());
    // Column 0 is skipped, since the keys start at column 1, and a 0 in a later column is an empty
    // slot rather than a key.
    for (const auto& row : Table("type_zombie"))
        for (size_t i = 1; i < row.size(); ++i)
            if (row[i].get<int>() != 0) keys.insert(row[i].get<int>());
    for (const auto& row : Table("BossRaid_Attribute")) keys.insert(row[1].get<int>());
    return keys;
}

// Body kind and attack kind of a key's zombie row (raid bosses share the story row).
std::pair<int, int> Kinds(int key) {
    // Keys 340000 to 340009 move down to 34000 to 34009: 340003 - 340000 + 34000 = 34003. Other
    // keys are looked up as they are.
    const int row_key = key >= 340000 && key < 340010 ? key - 340000 + 34000 : key;
    for (const auto& row : Table("zombie"))
        if (row[0].get<int>() == row_key) return {row[2].get<int>(), row[3].get<int>()};
    // Records the failure without leaving the test, so the caller goes on with {0, 0} and gets the
    // default names below.
    ADD_FAILURE() << "no zombie row for " << key;
    return {0, 0};
}

// A negative index means the name is not there. The controller is dereferenced unchecked, so
// callers assert it first.
bool Has_Parameter(const Animator& animator, const char* name) {
    return animator.controller()->FindParameter(Animator::StringToHash(name)) >= 0;
}

bool Has_State(const Animator& animator, const char* name) {
    return animator.controller()->FindState(Animator::StringToHash(name)) >= 0;
}

// The parameters and states the zombie code drives for each body kind.
struct Kind_Names {
    std::vector<const char*> parameters;
    std::vector<const char*> states;
};

// Kinds outside 3 to 6 fall to the default, which is the one case that asks for the five die
// states.
Kind_Names Names_Of(int kind) {
    const std::vector<const char*> dies = {"die1", "die2", "die3", "die4", "die5"};
    switch (kind) {
        case 3:
            return {{"Ani_Speed", "Bat_Idel_Index", "Bat_Move_Index", "Bat_Atk_Index"}, {}};
        case 4:
            return {{"Ani_Speed", "Idel_Index", "Move_Index", "Atk_Index", "Damage_Index", "Rise_Check",
                     "Anger_Check"},
                    {"Anger_Start", "setback", "Boss_Die"}};
        case 5:
        case 6:
            return {{"Ani_Speed", "Dog_Idel_Index", "Dog_Move_Index", "Dog_Atk_Index", "Dog_Damage_Index"},
                    {}};
        default:
            return {{"Ani_Speed", "Idel_Index", "Move_Index", "Atk_Index", "Damage_Index", "Rise_Check"},
                    dies};
    }
}

}  // namespace

TEST(ZombieTemplates, EverySpawnableKeyBuildsABodyWithItsPartsTagsLayersAndAnimator) {
    const std::set<int> keys = Spawnable_Keys();
    // Without this floor, empty tables would give an empty loop and a pass that checked nothing.
    ASSERT_GE(keys.size(), 20u);
    for (int key : keys) {
        SCOPED_TRACE("zombie " + std::to_string(key));
        Runtime rt;
        // Must exist before the template is built, or errors logged during the build would be
        // missed.
        LogCapture log;
        GameObject* body = Templates::Instantiate("2_Char_Prefab/" + std::to_string(key));
        ASSERT_NE(body, nullptr);
        for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
        const auto [kind, attack] = Kinds(key);

        auto* zombie = body->GetComponent<ZOMBIE_Script>();
        ASSERT_NE(zombie, nullptr);
        ASSERT_EQ(zombie->Ragdoll_OJ.size(), 7u);
        std::set<std::string> tags;
        for (const auto& part : zombie->Ragdoll_OJ) {
            ASSERT_TRUE(part);
            EXPECT_EQ(part->layer(), 8) << part->name();
            ASSERT_NE(part->GetComponent<Rigidbody>(), nullptr) << part->name();
            EXPECT_TRUE(part->GetComponent<Rigidbody>()->isKinematic()) << part->name();
            EXPECT_NE(part->GetComponent<Collider>(), nullptr) << part->name();
            tags.insert(part->tag());
        }
        // Comparing the whole set demands at least one part with each of the two tags and no part
        // with another.
        EXPECT_EQ(tags, (std::set<std::string>{"Body", "Head"}));
        ASSERT_TRUE(zombie->Head_Shot_Target_OJ);
        EXPECT_EQ(zombie->Head_Shot_Target_OJ->layer(), 10);
        EXPECT_EQ(zombie->Head_Shot_Target_OJ->tag(), "Head");
        EXPECT_TRUE(zombie->HP_BAR_Pos_OJ);
        EXPECT_TRUE(zombie->Throw_Start_Pos_OJ);
        ASSERT_TRUE(zombie->Berserk_OJ);
        EXPECT_FALSE(zombie->Berserk_OJ->activeSelf());

        // Attack kinds 4 to 7 wear a helmet, and 5 and 7 carry a shield too. Kind 5 therefore
        // expects both, kind 4 the helmet alone.
        const bool helmet = attack >= 4 && attack <= 7;
        const bool shield = attack == 5 || attack == 7;
        EXPECT_EQ(static_cast<bool>(zombie->Helmet_OJ), helmet);
        if (helmet) {
            EXPECT_EQ(zombie->Helmet_OJ->tag(), "Helmet");
        }
        EXPECT_EQ(zombie->Shield_OJ.size(), shield ? 1u : 0u);
        for (const auto& piece : zombie->Shield_OJ) EXPECT_EQ(piece->tag(), "Shield");
        EXPECT_EQ(static_cast<bool>(zombie->m_dieEffectObj), attack == 8);
        EXPECT_EQ(zombie->Boss_Effect_OJ.size(), kind == 4 ? 2u : 0u);
        for (const auto& aura : zombie->Boss_Effect_OJ) EXPECT_FALSE(aura->activeSelf());

        ASSERT_NE(body->GetComponent<NavMeshAgent>(), nullptr);
        EXPECT_FALSE(body->GetComponent<NavMeshAgent>()->updatePosition);
        EXPECT_FALSE(body->GetComponent<NavMeshAgent>()->enabled());
        // Melee kinds stand as obstacles while they hit; none of them carves.
        auto* obstacle = body->GetComponent<NavMeshObstacle>();
        // Equality checks both directions: the component must be present for attack kinds 1, 4 and
        // 5 and absent for the rest.
        EXPECT_EQ(obstacle != nullptr, attack == 1 || attack == 4 || attack == 5);
        if (obstacle) {
            EXPECT_FALSE(obstacle->carving);
        }

        auto* animator = body->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // The name lookups below go through this pointer, so a null has to stop the test here.
        ASSERT_NE(animator->controller(), nullptr);
        const Kind_Names names = Names_Of(kind);
        for (const char* name : names.parameters) EXPECT_TRUE(Has_Parameter(*animator, name)) << name;
        for (const char* name : names.states) EXPECT_TRUE(Has_State(*animator, name)) << name;
    }
}

TEST(ZombieTemplates, HealthBarAndThrownObjects) {
    Runtime rt;
    GameObject* bar = Templates::Instantiate("1_GamePlay_Prefab/Zombie_HP_Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->activeSelf());
    Transform* fill = bar->transform().Find("fill");
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(fill->gameObject().GetComponent<Image>(), nullptr);
    EXPECT_EQ(fill->gameObject().GetComponent<Image>()->fillAmount(), 1.0f);
    for (int index = 0; index < 3; ++index) {
        GameObject* thrown = Templates::Instantiate("10_Effect_Prefab/Emeny_Throw_" + std::to_string(index));
        ASSERT_NE(thrown, nullptr) << index;
        ASSERT_NE(thrown->GetComponent<Collider>(), nullptr) << index;
        EXPECT_TRUE(thrown->GetComponent<Collider>()->isTrigger()) << index;
    }
}
