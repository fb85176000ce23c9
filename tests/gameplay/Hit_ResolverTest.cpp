// The shared hit resolver: the classifier by tag, layer and root; each shooter's
// policy against every kind of hit; the once-per-sweep rules of flame and
// blasts; a barrel's blast by side over a registry that changes under it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Hit_Zombie.h"
#include "core/LinkScriptTestHub.h"
#include "engine/object/World.h"
#include "gameplay/Hit_Resolver.h"
#include "gameplay/THROW_ITEM_Script.h"

namespace {

// The scene writes this layer into the hub and the tests hand the same number to Classify, so a
// head hit means one layer on both routes.
constexpr int kHeadLayer = 17;

using hittest::Hit_Zombie;

// A launched phone with a registry that the test itself owns. Zombies made here enter that
// registry, and a test passes it to Resolve or Area_Damage, so barrel and area damage can reach
// just the zombies the test has made.
struct Resolver_Scene {
    Resolver_Scene() {
        hub = phone.Launch();
        hub->Head_Shot_Target_Layer = kHeadLayer;
    }

    // A zombie root with one collider child per tag (layer = head layer for "Head").
    Hit_Zombie* Zombie(int id, float hp, ENEMY_TARGET side = ENEMY_TARGET::PLAYER) {
        engine::GameObject* root = engine::GameObject::Create("Zombie_" + std::to_string(id));
        auto* zombie = root->AddComponent<Hit_Zombie>();
        zombie->Zombie_ID = id;
        zombie->Zombie_NOW_HP = hp;
        zombie->Enemy_Target = side;
        // Keyed by id: a second zombie with the same id would take over this entry while the first
        // object stayed in the world, out of reach of area damage.
        registry[id] = engine::Ref<ZOMBIE_Script>(zombie);
        return zombie;
    }
    // A child object of the zombie standing for one of its colliders.
    Hit_Input Part(ZOMBIE_Script* zombie, const std::string& tag, int layer = 0) {
        // The parent link puts the part below the zombie, so Count, which looks at roots, does not
        // see it. The resolver is told the root separately, through Input.
        engine::GameObject* part = engine::GameObject::Create(tag, &zombie->gameObject().transform());
        part->set_tag(tag);
        part->set_layer(layer);
        return Input(part, &zombie->gameObject());
    }
    // An object that is its own root and has no zombie on it. `made` hands the object back so that
    // a test can add a component before resolving the hit, or look at the object afterwards.
    Hit_Input Thing(const std::string& tag, engine::GameObject** made = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("Thing_" + tag);
        object->set_tag(tag);
        // Kept apart from the hit point (1, 2, 3) that Input fills in, so a test can tell an
        // effect placed on the object from one placed where the ray landed.
        object->transform().set_position({4, 0, 9});
        if (made) *made = object;
        return Input(object, object);
    }
    // Tag and layer are copied here, so they have to be set on the object before the call; a later
    // change would not reach the hit.
    static Hit_Input Input(engine::GameObject* object, engine::GameObject* root) {
        Hit_Input in;
        in.Tag = object->tag();
        in.Layer = object->layer();
        in.Object = object;
        in.Root = root;
        // Every hit lands on this fixed point. The ragdoll target and the blood direction are
        // checked against it.
        in.Point = {1, 2, 3};
        in.Normal = {0, 0, -1};
        return in;
    }

    // Root objects of that name made so far (the effects land at the root).
    int Count(const std::string& name) {
        // Objects waiting to be destroyed are left out, because they stay in the world until the
        // frame ends and would otherwise be counted as live effects.
        int n = 0;
        for (engine::Transform* root : phone.runtime().world().Roots())
            if (root->gameObject().name() == name && !root->gameObject().destroyPending()) ++n;
        return n;
    }

    // A policy whose rolls deal 10, 20, 30 ... and roll critical on the second.
    Hit_Policy With_Rolls(Hit_Policy p) {
        // Both callbacks capture the scene, so the returned policy must not outlive it. The roll
        // counter belongs to the scene as well: two policies made from one scene would continue
        // the same series.
        p.Damage = [this](bool& critical) {
            // Counted before use, so the first roll deals 10 and the second deals 20 and is the
            // critical one; a third would deal 30.
            ++rolls;
            critical = rolls == 2;
            return 10.f * rolls;
        };
        // Records the number instead of putting a label on screen. The position is dropped, so no
        // test here can check where a number appears.
        p.Damage_Number = [this](int damage, bool critical, engine::Vector3) {
            numbers.push_back({damage, critical});
        };
        return p;
    }

    // Members are built in this order and destroyed in reverse: the quiet log is in place before
    // the phone starts and outlasts it, and the registry's references go before the phone that
    // holds their objects.
    hubtest::QuietLog quiet;
    hubtest::Phone phone;
    Link_Script* hub = nullptr;
    Zombie_Registry registry;
    int rolls = 0;
    std::vector<std::pair<int, bool>> numbers;
};

TEST(HitResolver, ClassifiesByTagLayerAndRoot) {
    Resolver_Scene s;
    Hit_Zombie* living = s.Zombie(1, 50);
    Hit_Zombie* dead = s.Zombie(2, 0);
    engine::GameObject* thrown_root = engine::GameObject::Create("Thrown");
    auto* thrown = thrown_root->AddComponent<THROW_ITEM_Script>();
    // Carries neither a zombie nor a thrown-item script, so a lookup on this root has to come back
    // null.
    engine::GameObject* scenery = engine::GameObject::Create("Scenery");

    struct Case {
        const char* tag;
        int layer;
        engine::GameObject* root;
        HIT_KIND kind;
        ZOMBIE_Script* zombie;
    };
    // Armour is recognised whatever the zombie's HP, so a dead zombie's helmet is still HELMET. A
    // dead body gives NOTHING, yet the zombie is still reported, which is why kind and zombie are
    // checked separately.
    const std::vector<Case> cases = {
        {"WALL", 0, scenery, HIT_KIND::WALL, nullptr},
        {"WALL", kHeadLayer, &living->gameObject(), HIT_KIND::WALL, nullptr},  // the tag decides first
        {"Barrel", 0, scenery, HIT_KIND::BARREL, nullptr},
        {"Unbreakable", 0, scenery, HIT_KIND::UNBREAKABLE, nullptr},
        {"Helmet", 0, &living->gameObject(), HIT_KIND::HELMET, living},
        {"Helmet", 0, &dead->gameObject(), HIT_KIND::HELMET, dead},
        {"Shield", kHeadLayer, &living->gameObject(), HIT_KIND::SHIELD, living},  // never a head shot
        {"Body", 0, &living->gameObject(), HIT_KIND::ZOMBIE_BODY, living},
        {"Head", kHeadLayer, &living->gameObject(), HIT_KIND::ZOMBIE_HEAD, living},
        {"Head", 0, &living->gameObject(), HIT_KIND::ZOMBIE_BODY, living},  // the layer, not the tag
        {"Body", 0, &dead->gameObject(), HIT_KIND::NOTHING, dead},
        {"Untagged", 0, scenery, HIT_KIND::NOTHING, nullptr},
        {"Body", 0, nullptr, HIT_KIND::NOTHING, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " on " + (c.root ? c.root->name() : "no root"));
        const Hit_Target t = Hit_Resolver::Classify(c.tag, c.layer, c.root, kHeadLayer);
        EXPECT_EQ(t.Kind, c.kind);
        EXPECT_EQ(t.Zombie, c.zombie);
    }
    // The thrown script is taken from the root. With the same tag on a root that lacks the script
    // the result is null, so a caller has to test the pointer and not rely on the tag.
    EXPECT_EQ(Hit_Resolver::Classify("Throw_Item", 0, thrown_root, kHeadLayer).Thrown, thrown);
    EXPECT_EQ(Hit_Resolver::Classify("Throw_Item", 0, scenery, kHeadLayer).Thrown, nullptr);
}

// Every shooter's policy against a body, a head, a helmet, a shield, a wall, a
// thrown object and an unbreakable object.
TEST(HitResolver, EachPolicyDecidesDamageEffectsAndKind) {
    // One row per shooter. The head factor follows the second argument of Gun_Policy: 0.5 gives
    // 2.5 for the rifle and 0 gives 2 for the laser. The blast policies keep 1, so a head-layer
    // hit deals them plain body damage.
    struct Case {
        const char* name;
        std::function<Hit_Policy()> policy;  // made once the hub exists
        bool head_shots;                     // a head-layer hit is a head shot and multiplies
        float head_factor;
        bool blood;
        bool target_point;  // the ragdoll gets the hit point (else zero)
        bool wall_mark;
        bool thrown;  // thrown objects lose the damage
        const char* helmet_effect;
        const char* kind;
    };
    const std::vector<Case> cases = {
        {"rifle", [] { return Hit_Resolver::Gun_Policy("RIFLE", 0.5f, BARREL_RULE::PLAYER_SIDE); }, true,
         2.5f, true, true, true, true, "Guard_Explosion Small", "RIFLE"},
        {"laser", [] { return Hit_Resolver::Gun_Policy("LASER", 0, BARREL_RULE::PLAYER_SIDE); }, true, 2,
         true, true, false, true, "Guard_Explosion Small", "LASER"},
        {"shell", [] { return Hit_Resolver::Shell_Policy(); }, false, 1, false, false, false, true,
         "Launcher_Shell_Explosion", "LAUNCHER"},
        {"turret shell", [] { return Hit_Resolver::Turret_Shell_Policy(); }, false, 1, false, false, false,
         false, "Launcher_Shell_Explosion", "LAUNCHER"},
        {"turret", [] { return Hit_Resolver::Turret_Policy(); }, true, 2, true, true, false, false,
         "Guard_Explosion Small", "TURRET"},
        {"drone", [] { return Hit_Resolver::Drone_Policy(); }, true, 2, true, true, false, true,
         "Guard_Explosion Small", "DRONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row starts the roll counter at zero, which is what lets every
        // shooter be checked against the same 10, 20, 30 and 40.
        Resolver_Scene s;
        const Hit_Policy policy = s.With_Rolls(c.policy());
        const engine::Vector3 muzzle{0, 1, 0};
        // Far more HP than the hits take (at most 10 + 50 for the rifle), so the zombie stays
        // alive. At 0 HP its head would classify as NOTHING and the later checks would fail.
        Hit_Zombie* z = s.Zombie(1, 1000);

        // Body: roll 10, not critical.
        Hit_Outcome body = Hit_Resolver::Resolve(policy, s.Part(z, "Body"), muzzle, &s.registry);
        EXPECT_TRUE(body.Applied);
        ASSERT_EQ(z->Hits.size(), 1u);
        EXPECT_EQ(z->Hits[0].Damage, 10);
        EXPECT_FALSE(z->Hits[0].Head);
        EXPECT_EQ(z->Hits[0].Kind, c.kind);
        EXPECT_EQ(z->Hits[0].Start, muzzle);
        EXPECT_EQ(z->Hits[0].Target, (c.target_point ? engine::Vector3{1, 2, 3} : engine::Vector3{}));

        // Head layer: roll 20, critical; the number shows the multiplied damage.
        Hit_Outcome head = Hit_Resolver::Resolve(policy, s.Part(z, "Head", kHeadLayer), muzzle, &s.registry);
        ASSERT_EQ(z->Hits.size(), 2u);
        EXPECT_EQ(head.Head_Shot, c.head_shots);
        EXPECT_TRUE(head.Critical);
        // The factor applies on top of the roll: 20 × 2.5 = 50 for the rifle, 20 × 2 = 40 for the
        // laser, and 20 unchanged for a shell.
        EXPECT_FLOAT_EQ(z->Hits[1].Damage, 20 * c.head_factor);
        EXPECT_EQ(z->Hits[1].Head, c.head_shots);
        ASSERT_EQ(s.numbers.size(), 2u);
        EXPECT_EQ(s.numbers[1], std::make_pair(static_cast<int>(20 * c.head_factor), true));
        EXPECT_EQ(s.Count("Hit_Blood"), c.blood ? 2 : 0);

        // Helmet then shield: rolls 30 and 40, type 0 and 1, own HP untouched.
        Hit_Resolver::Resolve(policy, s.Part(z, "Helmet", kHeadLayer), muzzle, &s.registry);
        // The helmet part above sits on the head layer but records a plain 30, so the head factor
        // must not leak into armour damage.
        Hit_Resolver::Resolve(policy, s.Part(z, "Shield"), muzzle, &s.registry);
        EXPECT_EQ(z->Armour_Hits, (std::vector<std::pair<float, int>>{{30.f, 0}, {40.f, 1}}));
        EXPECT_EQ(z->Hits.size(), 2u);
        const bool shared = std::string(c.helmet_effect) == "Launcher_Shell_Explosion";
        EXPECT_EQ(s.Count(c.helmet_effect), shared ? 2 : 1);  // the shield always shows the small one

        // Earlier armour hits have already left one or two of these, depending on the shooter, so
        // the check compares with a count taken just before the hit.
        const int small_before = s.Count("Launcher_Shell_Explosion");
        EXPECT_TRUE(Hit_Resolver::Resolve(policy, s.Thing("Unbreakable"), muzzle, &s.registry).Applied);
        EXPECT_EQ(s.Count("Launcher_Shell_Explosion"), small_before + 1);

        // A shooter that leaves no mark reports the wall as not applied, so the outcome and the
        // mark have to agree.
        Hit_Outcome wall = Hit_Resolver::Resolve(policy, s.Thing("WALL"), muzzle, &s.registry);
        EXPECT_EQ(wall.Applied, c.wall_mark);
        EXPECT_EQ(s.Count("Bullet_Mark"), c.wall_mark ? 1 : 0);

        engine::GameObject* item = nullptr;
        Hit_Input throw_hit = s.Thing("Throw_Item", &item);
        auto* thrown = item->AddComponent<THROW_ITEM_Script>();
        thrown->Destroy_Check = true;
        thrown->Now_HP = 100;
        // The expected damage is worked out from the counter, so it does not matter whether the
        // unbreakable object or the wall used up a roll. After four rolls, for example, the next
        // deals 50 and leaves 100 − 50 = 50.
        const int rolls_before = s.rolls;
        Hit_Resolver::Resolve(policy, throw_hit, muzzle, &s.registry);
        EXPECT_FLOAT_EQ(thrown->Now_HP, c.thrown ? 100 - 10.f * (rolls_before + 1) : 100);
        // A shooter that spares thrown objects must not roll at all; a wasted roll would show here
        // even though the HP is untouched.
        EXPECT_EQ(s.rolls, rolls_before + (c.thrown ? 1 : 0));
    }
}

TEST(HitResolver, DeadZombiesAndSceneryTakeNothingAndRollNothing) {
    Resolver_Scene s;
    // With_Rolls makes a stray roll visible: Resolve has to stop on NOTHING before it calls the
    // damage callback, or the counter checked below moves off zero.
    const Hit_Policy policy = s.With_Rolls(Hit_Resolver::Gun_Policy("SMG", 0, BARREL_RULE::PLAYER_SIDE));
    Hit_Zombie* dead = s.Zombie(1, 0);
    for (const Hit_Input& hit :
         {s.Part(dead, "Body"), s.Part(dead, "Head", kHeadLayer), s.Thing("Untagged")}) {
        Hit_Outcome out = Hit_Resolver::Resolve(policy, hit, {}, &s.registry);
        EXPECT_FALSE(out.Applied);
        EXPECT_EQ(out.Kind, HIT_KIND::NOTHING);
    }
    EXPECT_TRUE(dead->Hits.empty());
    EXPECT_EQ(s.rolls, 0);
    EXPECT_EQ(s.Count("Hit_Blood"), 0);
    EXPECT_TRUE(s.numbers.empty());
}

// The flame counts a zombie once whichever of its colliders the box finds
// first; a blast counts each zombie's body once but every armour hit.
TEST(HitResolver, SweepsCountEachZombieOnceByTheirRule) {
    // Zombie 1's helmet comes first in the sweep. For the flame that uses up the zombie's single
    // count, so its body gets 0 hits. For the shell armour does not use up the body's count, so
    // one body hit follows and the head and second body are ignored.
    struct Case {
        const char* name;
        std::function<Hit_Policy()> policy;
        size_t body_hits;  // of zombie 1 (colliders: helmet, body, head, body)
        size_t armour_hits;
    };
    const std::vector<Case> cases = {
        {"flame", [] { return Hit_Resolver::Gun_Policy("FLAME", 0, BARREL_RULE::PLAYER_SIDE); }, 0, 1},
        {"shell", [] { return Hit_Resolver::Shell_Policy(); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resolver_Scene s;
        const Hit_Policy policy = s.With_Rolls(c.policy());
        Hit_Zombie* one = s.Zombie(1, 1000);
        Hit_Zombie* two = s.Zombie(2, 1000);
        // One sweep object shared by all the calls is what remembers the zombies already counted.
        // Calls made without one count every hit, as the policy test above relies on.
        Hit_Sweep sweep;
        for (const Hit_Input& hit :
             {s.Part(one, "Helmet"), s.Part(one, "Body"), s.Part(one, "Head", kHeadLayer),
              s.Part(two, "Body"), s.Part(one, "Body"), s.Part(two, "Head")})
            Hit_Resolver::Resolve(policy, hit, {}, &s.registry, &sweep);
        EXPECT_EQ(one->Hits.size(), c.body_hits);
        EXPECT_EQ(one->Armour_Hits.size(), c.armour_hits);
        // Zombie 2 offers two colliders, and the one tagged "Head" is on layer 0 and so is a body
        // too. Under either rule just the first counts.
        EXPECT_EQ(two->Hits.size(), 1u);

        // A new sweep counts them again.
        Hit_Sweep next;
        Hit_Resolver::Resolve(policy, s.Part(two, "Body"), {}, &s.registry, &next);
        EXPECT_EQ(two->Hits.size(), 2u);
    }
}

TEST(HitResolver, BarrelBlastKillsOnlyItsSidesLivingZombies) {
    struct Case {
        const char* name;
        std::function<Hit_Policy()> policy;
        bool explodes;
        ENEMY_TARGET side;
    };
    // The side column picks which zombie should die. For the turret and the drone the barrel stays
    // whole, so the column has no effect there and both zombies must be unhurt.
    const std::vector<Case> cases = {
        {"player", [] { return Hit_Resolver::Gun_Policy("RIFLE", 0, BARREL_RULE::PLAYER_SIDE); }, true,
         ENEMY_TARGET::PLAYER},
        {"rival", [] { return Hit_Resolver::Gun_Policy("RIFLE", 0, BARREL_RULE::AI_SIDE); }, true,
         ENEMY_TARGET::AI},
        {"shell", [] { return Hit_Resolver::Shell_Policy(); }, true, ENEMY_TARGET::PLAYER},
        {"turret", [] { return Hit_Resolver::Turret_Policy(); }, false, ENEMY_TARGET::PLAYER},
        {"drone", [] { return Hit_Resolver::Drone_Policy(); }, false, ENEMY_TARGET::PLAYER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resolver_Scene s;
        const Hit_Policy policy = s.With_Rolls(c.policy());
        // One living zombie on each side and a dead one on the player's, so a blast that ignored
        // either the side or the HP would leave a hit on the wrong record.
        Hit_Zombie* mine = s.Zombie(1, 50, ENEMY_TARGET::PLAYER);
        Hit_Zombie* theirs = s.Zombie(2, 50, ENEMY_TARGET::AI);
        Hit_Zombie* dead = s.Zombie(3, 0, ENEMY_TARGET::PLAYER);
        engine::GameObject* barrel = nullptr;
        Hit_Outcome out = Hit_Resolver::Resolve(policy, s.Thing("Barrel", &barrel), {}, &s.registry);
        EXPECT_EQ(out.Applied, c.explodes);
        // An exploding barrel is switched off, not destroyed, so the pointer can still be read
        // here.
        EXPECT_EQ(barrel->activeSelf(), !c.explodes);
        EXPECT_EQ(s.Count("Grenade_Explosion"), c.explodes ? 1 : 0);
        // The blast deals a fixed amount, so the shooter's damage callback must stay unused even
        // when the barrel goes off.
        EXPECT_EQ(s.rolls, 0);
        Hit_Zombie* hit = c.side == ENEMY_TARGET::PLAYER ? mine : theirs;
        Hit_Zombie* spared = c.side == ENEMY_TARGET::PLAYER ? theirs : mine;
        EXPECT_TRUE(spared->Hits.empty());
        EXPECT_TRUE(dead->Hits.empty());
        if (!c.explodes) {
            EXPECT_TRUE(hit->Hits.empty());
            continue;
        }
        ASSERT_EQ(hit->Hits.size(), 1u);
        EXPECT_EQ(hit->Hits[0].Damage, -100);
        EXPECT_EQ(hit->Hits[0].Kind, "GRENADE");
        EXPECT_FALSE(hit->Hits[0].Head);
        // The ragdoll gets no hit point from a blast, even when the shooter's policy passes one on
        // for bullets, as the rifle's does.
        EXPECT_EQ(hit->Hits[0].Target, engine::Vector3{});
        engine::GameObject* blast = engine::GameObject::Find("Grenade_Explosion");
        ASSERT_NE(blast, nullptr);
        // The explosion belongs at the barrel's own position; (1, 2, 3) here would mean it was put
        // at the hit point.
        EXPECT_EQ(blast->transform().position(), (engine::Vector3{4, 0, 9}));
    }
}

// A kill that takes other zombies out of the registry (a wave ending, a
// removal) must not break the walk, and removed zombies are skipped.
TEST(HitResolver, AreaDamageWalksASnapshotOfTheRegistry) {
    Resolver_Scene s;
    Hit_Zombie* first = s.Zombie(1, 50);
    Hit_Zombie* second = s.Zombie(2, 50);
    Hit_Zombie* third = s.Zombie(3, 50);
    // Runs inside the hit on zombie 1, while Area_Damage is still walking. It erases the entry
    // being visited and one not yet reached, the two cases a direct walk over the registry would
    // trip on.
    first->On_Hit = [&] {
        s.registry.erase(2);
        s.registry.erase(1);
    };
    Hit_Resolver::Area_Damage(s.registry, ENEMY_TARGET::PLAYER, 7);
    EXPECT_EQ(first->Hits.size(), 1u);
    // It had the right side and 50 HP, so being gone from the registry is the one thing that
    // spares it. This also needs zombie 1 to be visited before zombie 2.
    EXPECT_TRUE(second->Hits.empty());
    ASSERT_EQ(third->Hits.size(), 1u);
    EXPECT_EQ(third->Hits[0].Damage, 7);
    EXPECT_FLOAT_EQ(third->Zombie_NOW_HP, 43);
}

TEST(HitResolver, BulletMarkFollowsTheNormalAndBloodFacesTheRig) {
    Resolver_Scene s;
    engine::GameObject* mark = Hit_Resolver::Bullet_Mark_Make({0, 1, 5}, {0, 0, -1});
    ASSERT_NE(mark, nullptr);
    // The mark is turned so that its up axis lies along the surface normal, here (0, 0, -1).
    const engine::Vector3 up = mark->transform().up();
    EXPECT_NEAR(up.x, 0, 1e-5);
    EXPECT_NEAR(up.y, 0, 1e-5);
    EXPECT_NEAR(up.z, -1, 1e-5);

    engine::GameObject* rig = engine::GameObject::Create("Rig");
    // Same x and y as the hit point, so the direction from hit to rig has no sideways part and the
    // expected forward is exactly -z.
    rig->transform().set_position({1, 2, -7});
    Hit_Policy policy = s.With_Rolls(Hit_Resolver::Turret_Policy());
    // Has to be set before Resolve, which makes the blood while it handles the hit.
    policy.Blood_Facing = &rig->transform();
    Hit_Zombie* z = s.Zombie(1, 100);
    Hit_Resolver::Resolve(policy, s.Part(z, "Body"), {}, &s.registry);
    engine::GameObject* blood = engine::GameObject::Find("Hit_Blood");
    ASSERT_NE(blood, nullptr);
    const engine::Vector3 forward = blood->transform().forward();
    EXPECT_NEAR(forward.z, -1, 1e-5);  // from (1, 2, 3) toward (1, 2, -7)
}

}  // namespace
