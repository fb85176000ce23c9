/*
 * Checks collider shapes, queries, contacts, forces and lifetime against the PhysicsWorld of a
 * live Runtime, and then the scripted replacement for the query side. The fixture runs one fixed
 * step per frame of 1/64 s, so a frame count is also a step count, and its helpers build objects
 * with colliders and bodies. Small components log callbacks, push or move their objects, or run a
 * change on contact, and the tests read them back after stepping. Queries go through the static
 * Physics functions, which a scoped override can redirect. Tests that move colliders by transform
 * between steps call Physics::SyncTransforms before they query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/LayerMask.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScopedPhysicsQueries.h"
#include "engine/physics/ScriptedPhysics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::ColliderGeometry;
using engine::Collision;
using engine::Component;
using engine::ForceMode;
using engine::GameObject;
using engine::LayerBit;
using engine::Mathf;
using engine::Physics;
using engine::PhysicsWorld;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Runtime;
using engine::ScopedPhysicsQueries;
using engine::ScriptedPhysics;
using engine::SphereCollider;
using engine::Transform;
using engine::Vector3;

namespace {

// A power of two, so it is exact in a float and sums of frames do not drift: 64 frames make
// exactly one second.
constexpr float kDt = 1.0f / 64.0f;
constexpr float kInf = Mathf::Infinity;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    // Each axis is held to the tolerance by itself. A NaN fails the comparison, so it is reported
    // as a mismatch.
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), want (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

Runtime::Options FixedStepOptions() {
    Runtime::Options o;
    o.fixedDeltaTime = kDt;  // one fixed step per frame of kDt
    return o;
}

// Records what a physics callback delivered, copied out at the time so the objects may go afterwards.
class ContactLog : public Component {
  public:
    // The name is a copy and stays readable, but the pointers are raw. They serve for identity
    // checks and must not be followed once the other object is destroyed.
    struct Entry {
        std::string other;  // the other collider's object
        Collider* collider = nullptr;
        GameObject* gameObject = nullptr;
        Rigidbody* rigidbody = nullptr;
        std::vector<engine::ContactPoint> contacts;
        Vector3 relativeVelocity;
    };
    std::vector<Entry> collisions;
    std::vector<std::string> triggers;
    std::vector<std::string> triggerTags;
    bool destroySelfOnCollision = false;

  protected:
    void OnCollisionEnter(const Collision& c) override {
        // Everything here describes the other side of the contact. The name comes from the
        // collider's own object, while c.gameObject is the rigidbody's object when the collider
        // belongs to one, so the two differ for compound bodies.
        collisions.push_back({c.collider->gameObject().name(), c.collider, c.gameObject, c.rigidbody,
                              c.contacts, c.relativeVelocity});
        // Destroy is deferred to the end of the frame, so the collision data and this component
        // stay valid for the rest of the callback.
        if (destroySelfOnCollision) engine::Destroy(&gameObject());
    }
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back(other.gameObject().name());
        triggerTags.push_back(other.tag());
    }
};

// Pushes its rigidbody every frame, as a launched shell does.
class Thruster : public Component {
  public:
    Vector3 force;

  protected:
    void Update() override {
        // Update comes after the frame's fixed step, so the force acts in the next frame's step.
        // An object without a rigidbody is left alone.
        if (auto* rb = GetComponent<Rigidbody>()) rb->AddForce(force);
    }
};

// Moves its object by transform every frame, as a thrown object does.
class Mover : public Component {
  public:
    Vector3 velocity;

  protected:
    void Update() override {
        // Bypasses the rigidbody, so physics learns of the move from a transform sync. At 4 m/s
        // one frame moves the object 4/64 = 0.0625 m.
        transform().set_position(transform().position() + velocity * engine::Time::deltaTime());
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    Runtime rt{FixedStepOptions()};

    PhysicsWorld& physics() { return rt.Service<PhysicsWorld>(); }
    // At time scale 1 each iteration runs one fixed step and one round of updates.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kDt);
    }

    // The position is in world space even under a parent, because it is set through set_position
    // after the parent is attached. A head placed at y = 1.6 under a body at y = 0 ends up at
    // world y = 1.6.
    static GameObject* Object(const std::string& name, Vector3 position, int layer = 0,
                              Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().set_position(position);
        go->set_layer(layer);
        return go;
    }
    // The size is the full edge length, whereas BoxCastAll and ColliderGeometry::Box take half
    // extents. A box of depth 0.5 centred at z = 3 has its near face at 2.75.
    static BoxCollider* AddBox(GameObject* go, Vector3 size, Vector3 center = {}) {
        auto* c = go->AddComponent<BoxCollider>();
        c->set_size(size);
        c->set_center(center);
        return c;
    }
    static SphereCollider* AddSphere(GameObject* go, float radius, Vector3 center = {}) {
        auto* c = go->AddComponent<SphereCollider>();
        c->set_radius(radius);
        c->set_center(center);
        return c;
    }
    // Tests that measure speeds from forces or contacts turn gravity off, so that a body's
    // velocity comes from those alone.
    static Rigidbody* AddBody(GameObject* go, bool kinematic, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->set_isKinematic(kinematic);
        rb->set_useGravity(gravity);
        return rb;
    }
};

// --- Shapes ----------------------------------------------------------------------------------------

TEST(ColliderGeometryTest, RaysEnterShapesAtTheirSurfaceAndIgnoreShapesHoldingTheirOrigin) {
    // A quarter turn about Y swaps the X and Z extents. The box with half extents (2, 1, 1) then
    // reaches z = -2, and a ray from z = -5 enters it after 3 units.
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    struct Case {
        const char* name;
        ColliderGeometry shape;
        Vector3 origin, direction;
        float maxDistance;
        std::optional<float> distance;  // nullopt: no hit
        Vector3 normal;
    };
    // Capsules take a radius, half the length of the inner segment, and an axis index. Radius 0.5
    // and half length 1 put the top at 1.5, so a ray down from y = 5 travels 3.5. The inside case
    // at y = 1.2 lies in the upper cap, 0.2 from its centre. A reach of 3.9 falls just short of
    // the box face at 4.
    const Case cases[] = {
        {"box face", ColliderGeometry::Box({}, {}, {1, 1, 1}), {0, 0, -5}, {0, 0, 1}, kInf, 4.0f, {0, 0, -1}},
        {"turned long box",
         ColliderGeometry::Box({}, turn, {2, 1, 1}),
         {0, 0, -5},
         {0, 0, 1},
         kInf,
         3.0f,
         {0, 0, -1}},
        {"box edge on",
         ColliderGeometry::Box({}, {}, {1, 1, 1}),
         {-5, 0.5f, 0},
         {1, 0, 0},
         kInf,
         4.0f,
         {-1, 0, 0}},
        {"box beyond reach",
         ColliderGeometry::Box({}, {}, {1, 1, 1}),
         {0, 0, -5},
         {0, 0, 1},
         3.9f,
         std::nullopt,
         {}},
        {"box behind",
         ColliderGeometry::Box({}, {}, {1, 1, 1}),
         {0, 0, 5},
         {0, 0, 1},
         kInf,
         std::nullopt,
         {}},
        {"box from inside",
         ColliderGeometry::Box({}, {}, {1, 1, 1}),
         {0.5f, 0, 0},
         {0, 0, 1},
         kInf,
         std::nullopt,
         {}},
        {"sphere", ColliderGeometry::Sphere({0, 1, 0}, 1), {0, 1, -5}, {0, 0, 1}, kInf, 4.0f, {0, 0, -1}},
        {"sphere missed", ColliderGeometry::Sphere({}, 1), {1.5f, 0, -5}, {0, 0, 1}, kInf, std::nullopt, {}},
        {"sphere from inside",
         ColliderGeometry::Sphere({}, 1),
         {0, 0.5f, 0},
         {0, 1, 0},
         kInf,
         std::nullopt,
         {}},
        {"capsule side",
         ColliderGeometry::Capsule({}, {}, 0.5f, 1, 1),
         {0, 0.8f, -5},
         {0, 0, 1},
         kInf,
         4.5f,
         {0, 0, -1}},
        {"capsule cap",
         ColliderGeometry::Capsule({}, {}, 0.5f, 1, 1),
         {0, 5, 0},
         {0, -1, 0},
         kInf,
         3.5f,
         {0, 1, 0}},
        {"capsule missed",
         ColliderGeometry::Capsule({}, {}, 0.5f, 1, 1),
         {0, 0.8f, -5},
         {0, 1, 0},
         kInf,
         std::nullopt,
         {}},
        {"capsule along x",
         ColliderGeometry::Capsule({}, {}, 0.5f, 1, 0),
         {-5, 0, 0},
         {1, 0, 0},
         kInf,
         3.5f,
         {-1, 0, 0}},
        {"capsule from inside",
         ColliderGeometry::Capsule({}, {}, 0.5f, 1, 1),
         {0, 1.2f, 0},
         {0, 0, 1},
         kInf,
         std::nullopt,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = c.shape.Raycast(c.origin, c.direction, c.maxDistance);
        // A fatal check, because the lines below dereference both optionals. When both are empty
        // the case is a correct miss, and the loop moves on.
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
        EXPECT_TRUE(Near(hit->normal, c.normal));
        EXPECT_TRUE(Near(hit->point, c.origin + c.direction * *c.distance));
    }
}

// --- Rays -------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, HeadShotLayerSelectsTheHeadThroughTheBodyCapsule) {
    // The skull, of radius 0.2, lies wholly inside the body capsule, so only the layer mask can
    // pick it out. The capsule has centre height 1, height 2 and radius 0.4, which puts its upper
    // cap centre at 1 + (1 - 0.4) = 1.6, level with the ray. The body is therefore met at z = -0.4
    // after 4.6 units, and the skull at z = -0.2 after 4.8.
    constexpr int kHeadLayer = 9;
    GameObject* zombie = Object("Zombie", {0, 0, 0});
    Rigidbody* rb = AddBody(zombie, true);
    auto* body = zombie->AddComponent<CapsuleCollider>();
    body->set_center({0, 1, 0});
    body->set_radius(0.4f);
    body->set_height(2.0f);
    GameObject* head = Object("Head", {0, 1.6f, 0}, kHeadLayer, &zombie->transform());
    head->set_tag("Head");
    SphereCollider* skull = AddSphere(head, 0.2f);

    const Vector3 origin(0, 1.6f, -5), forward(0, 0, 1);
    auto headHit = Physics::Raycast(origin, forward, kInf, LayerBit(kHeadLayer));
    ASSERT_TRUE(headHit);
    EXPECT_EQ(headHit->collider, skull);
    EXPECT_NEAR(headHit->distance, 4.8f, 1e-4f);
    EXPECT_TRUE(Near(headHit->point, {0, 1.6f, -0.2f}));
    EXPECT_TRUE(Near(headHit->normal, {0, 0, -1}));
    EXPECT_EQ(headHit->layer, kHeadLayer);
    EXPECT_EQ(headHit->tag, "Head");
    // A hit's gameObject is the collider's own object, while its transform and rigidbody are those
    // of the body it belongs to. A Collision differs here: its gameObject is the body's object.
    EXPECT_EQ(headHit->gameObject, head);
    EXPECT_EQ(headHit->rigidbody, rb);  // the head has no body of its own: it belongs to the zombie's
    EXPECT_EQ(headHit->transform, &zombie->transform());
    EXPECT_EQ(headHit->root, zombie);

    auto bodyHit = Physics::Raycast(origin, forward, kInf, ~LayerBit(kHeadLayer));
    ASSERT_TRUE(bodyHit);
    EXPECT_EQ(bodyHit->collider, body);
    EXPECT_NEAR(bodyHit->distance, 4.6f, 1e-4f);

    auto nearest = Physics::Raycast(origin, forward);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->collider, body);
}

// The two crate parts share a rigidbody and must still give two entries. Each expected distance is
// the centre minus half the depth of 0.5, such as 11.5 - 0.25 = 11.25 for Front.
TEST_F(PhysicsTest, RaycastAllIsSortedWithOneEntryPerCollider) {
    // Created out of distance order; the crate is one dynamic body of two colliders (a compound).
    BoxCollider* far = AddBox(Object("Far", {0, 0, 9}), {2, 2, 0.5f});
    BoxCollider* near = AddBox(Object("Near", {0, 0, 3}), {2, 2, 0.5f});
    BoxCollider* mid = AddBox(Object("Mid", {0, 0, 6}), {2, 2, 0.5f});
    GameObject* crate = Object("Crate", {0, 0, 12});
    Rigidbody* crateBody = AddBody(crate, false);
    BoxCollider* back = AddBox(Object("Back", {0, 0, 12.5f}, 0, &crate->transform()), {0.5f, 0.5f, 0.5f});
    BoxCollider* front = AddBox(Object("Front", {0, 0, 11.5f}, 0, &crate->transform()), {0.5f, 0.5f, 0.5f});

    // The direction is normalised first, so the distances come out in world units and not in
    // multiples of the vector's length of 2.
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 2});  // the direction need not be unit length
    ASSERT_EQ(hits.size(), 5u);
    const std::vector<std::pair<Collider*, float>> expected = {
        {near, 2.75f}, {mid, 5.75f}, {far, 8.75f}, {front, 11.25f}, {back, 12.25f}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].collider, expected[i].first);
        EXPECT_NEAR(hits[i].distance, expected[i].second, 1e-4f);
    }
    EXPECT_EQ(hits[3].rigidbody, crateBody);
    EXPECT_EQ(hits[3].transform, &crate->transform());
    EXPECT_EQ(hits[3].gameObject->name(), "Front");

    // A reach of 7 takes in the faces at 2.75 and 5.75 and stops before the one at 8.75.
    auto shortRay = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 7.0f);
    ASSERT_EQ(shortRay.size(), 2u);
    EXPECT_EQ(shortRay[1].collider, mid);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->collider, near);
}

TEST_F(PhysicsTest, RayStartingInsideAColliderIgnoresIt) {
    BoxCollider* wall = AddBox(Object("Wall", {0, 0, 10}), {4, 4, 1});
    // The shells are centred 0.2 ahead of the ray's origin, so each one holds the origin without
    // being centred on it. The capsule keeps its default size, which must be wider than that
    // offset for the case to mean anything.
    const std::vector<std::pair<const char*, std::function<Collider*(GameObject*)>>> shells = {
        {"box",
         [](GameObject* go) {
             return AddBox(go, {2, 2, 2});
         }},
        {"sphere", [](GameObject* go) { return AddSphere(go, 1.0f); }},
        {"capsule", [](GameObject* go) { return go->AddComponent<CapsuleCollider>(); }},
    };
    for (const auto& [name, add] : shells) {
        SCOPED_TRACE(name);
        GameObject* shell = Object("Shell", {0, 0, 0.2f});
        add(shell);
        auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, wall);
        EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
        // From outside the same shell is the first thing hit.
        EXPECT_EQ(Physics::Raycast({0, 0, -5}, {0, 0, 1})->gameObject, shell);
        // Destruction waits for the end of a frame. Without the step, this shell would still be in
        // the scene when the next one is tested.
        engine::Destroy(shell);
        Frames(1);
    }
}

// Every query against a check of every collider, over a scattered scene of all shapes, static,
// kinematic and falling, after moves and steps: whatever the broadphase skips must be a true miss.
TEST_F(PhysicsTest, QueriesAgreeWithTestingEveryColliderInTurn) {
    uint32_t state = 99;
    // A small linear congruential generator that wraps modulo 2^32. It starts from a fixed state,
    // so the scene repeats from run to run. Dropping the low 8 bits leaves 24, which a float holds
    // exactly, and dividing by 2^24 gives a fraction from 0 up to but not including 1.
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    std::vector<Collider*> colliders;
    std::vector<GameObject*> objects;
    // The layer cycles with period 5, the body kind with period 4 and the shape with period 3.
    // These share no factor, so every combination turns up within 60 pieces and at least twice
    // among the 150. Remainders 0 and 3 of the body cycle stay static.
    for (int i = 0; i < 150; ++i) {
        GameObject* go = Object("Piece", {next(-10, 10), next(-2, 3), next(0, 20)}, i % 5);
        go->transform().set_rotation(Quaternion::Euler(next(0, 360), next(0, 360), next(0, 360)));
        if (i % 4 == 1) AddBody(go, true);
        if (i % 4 == 2) AddBody(go, false);
        switch (i % 3) {
            case 0:
                colliders.push_back(AddBox(go, {next(0.1f, 2), next(0.1f, 2), next(0.1f, 2)}));
                break;
            case 1:
                colliders.push_back(AddSphere(go, next(0.1f, 1)));
                break;
            default: {
                auto* c = go->AddComponent<CapsuleCollider>();
                c->set_radius(next(0.1f, 0.5f));
                c->set_height(next(0.2f, 3));
                c->set_direction(i % 3);
                colliders.push_back(c);
            }
        }
        objects.push_back(go);
    }
    // Compares the engine's queries with a plain loop over the colliders' own world geometry. Odd
    // rays have unlimited reach and even ones 1 to 15 units; every third ray leaves out layer 2.
    // An ASSERT here returns from the lambda alone, so a failed check does not stop the later
    // ones.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int r = 0; r < 300; ++r) {
            Vector3 origin(next(-12, 12), next(-3, 4), next(-5, 25));
            Vector3 dir = Vector3(next(-1, 1), next(-1, 1), next(-1, 1)).normalized();
            float reach = r % 2 ? kInf : next(1, 15);
            uint32_t mask = r % 3 ? engine::kAllLayers : ~LayerBit(2);
            std::vector<std::pair<float, Collider*>> expected;
            for (Collider* c : colliders)
                if (engine::LayerInMask(mask, c->layer()))
                    if (auto h = c->WorldGeometry().Raycast(origin, dir, reach))
                        expected.push_back({h->distance, c});
            // Equal distances are ordered by Serial, so the expected order is fully determined and
            // the results can be compared index by index.
            std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
                return a.first != b.first ? a.first < b.first : a.second->Serial() < b.second->Serial();
            });
            auto hits = Physics::RaycastAll(origin, dir, reach, mask);
            ASSERT_EQ(hits.size(), expected.size()) << "ray " << r;
            for (size_t i = 0; i < hits.size(); ++i)
                ASSERT_EQ(hits[i].collider, expected[i].second) << "ray " << r;
            auto nearest = Physics::Raycast(origin, dir, reach, mask);
            ASSERT_EQ(nearest.has_value(), !expected.empty());
            if (nearest) {
                EXPECT_EQ(nearest->collider, expected[0].second);
            }

            float radius = next(0.5f, 4);
            // Filled in creation order and compared without sorting, so the order of
            // OverlapSphere's result is checked along with its contents.
            std::vector<Collider*> inside;
            for (Collider* c : colliders)
                if (c->WorldGeometry().OverlapsSphere(origin, radius)) inside.push_back(c);
            ASSERT_EQ(Physics::OverlapSphere(origin, radius), inside) << "sphere " << r;
        }
    };
    check("as built");
    Frames(20);  // the dynamic ones fall and tumble through each other
    check("after steps");
    // A stride of 3 picks the boxes, and among them static, kinematic and dynamic ones, so the
    // sync has to handle a hand move for each kind of body.
    for (size_t i = 0; i < objects.size(); i += 3)
        objects[i]->transform().set_position(objects[i]->transform().position() + Vector3(0.5f, 0, -1));
    Physics::SyncTransforms();
    check("after moves");
}

TEST_F(PhysicsTest, LayerMaskDecidesWhatRaysAndLinesSee) {
    BoxCollider* wall = AddBox(Object("Wall", {0, 0, 3}, 5), {2, 2, 0.5f});
    BoxCollider* target = AddBox(Object("Target", {0, 0, 6}), {2, 2, 0.5f});
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, kInf, ~LayerBit(5))->collider, target);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, kInf, LayerBit(5))->collider, wall);
    // An empty mask selects no layer, so even a ray aimed straight at both boxes finds nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, kInf, 0));
    // A linecast ends at its second point. The wall's near face is at 2.75, so a line to z = 4
    // meets it and a line to z = 2 does not.
    EXPECT_EQ(Physics::Linecast({0, 0, 0}, {0, 0, 4})->collider, wall);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2}));
    EXPECT_EQ(Physics::Linecast({0, 0, 0}, {0, 0, 7}, ~LayerBit(5))->collider, target);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));  // no direction, no ray
}

TEST_F(PhysicsTest, CastsAndOverlapsHitTriggers) {
    GameObject* zone = Object("Zone", {0, 0, 3});
    BoxCollider* trigger = AddBox(zone, {2, 2, 2});
    trigger->set_isTrigger(true);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->collider, trigger);
    auto boxHits =
        Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, Quaternion::identity(), 5.0f);
    ASSERT_EQ(boxHits.size(), 1u);
    EXPECT_EQ(boxHits[0].collider, trigger);
    // The cast box starts with its front face at 0.5 and the trigger's near face is at 3 - 1 = 2,
    // which leaves 1.5 to travel.
    EXPECT_NEAR(boxHits[0].distance, 1.5f, 0.01f);
    // The sphere reaches z = 2.5, past the trigger's face at 2.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 1.5f}, 1.0f), std::vector<Collider*>{trigger});
}

// --- Box cast and sphere overlap --------------------------------------------------------------------

TEST_F(PhysicsTest, BoxCastIncludesCollidersAlreadyInsideTheBox) {
    // The first two colliders touch the box before it moves and must be reported at distance 0,
    // ahead of anything met during the sweep. The last three lie beyond the sweep, behind it and
    // to its side, and must not show up.
    SphereCollider* inside = AddSphere(Object("Inside", {0.3f, 0, 0}), 0.1f);
    BoxCollider* straddling = AddBox(Object("Straddling", {1.2f, 0, 0}), {1, 1, 1});
    SphereCollider* ahead = AddSphere(Object("Ahead", {0, 0, 1.2f}), 0.2f);
    AddSphere(Object("Beyond", {0, 0, 3}), 0.2f);
    AddSphere(Object("Behind", {0, 0, -2}), 0.2f);
    AddSphere(Object("Aside", {3, 0, 0.5f}), 0.2f);

    // The flame: a box of half extents (1, 1, 0.5) swept 1 unit forward.
    auto hits = Physics::BoxCastAll({0, 0, 0}, {1, 1, 0.5f}, {0, 0, 1}, Quaternion::identity(), 1.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, inside);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_TRUE(Near(hits[0].point, {0.2f, 0, 0}));  // its point nearest the box centre
    EXPECT_EQ(hits[1].collider, straddling);
    EXPECT_EQ(hits[1].distance, 0.0f);
    EXPECT_TRUE(Near(hits[1].point, {0.7f, 0, 0}));
    // The front face travels from z = 0.5 to 1.5. The sphere's nearest point is at 1.2 - 0.2 =
    // 1.0, so it is met after 0.5 units, while Beyond starts at 2.8 and stays out of reach.
    EXPECT_EQ(hits[2].collider, ahead);
    EXPECT_NEAR(hits[2].distance, 0.5f, 0.01f);
    EXPECT_TRUE(Near(hits[2].point, {0, 0, 1.0f}, 0.01f));
    EXPECT_TRUE(Near(hits[2].normal, {0, 0, -1}, 0.01f));

    // The orientation turns the box: long along Z, turned a quarter about Y it covers the sphere at x = 1.8.
    SphereCollider* side = AddSphere(Object("Side", {1.8f, 3, 0}), 0.1f);
    // A distance of 0 turns the cast into a plain overlap test, and y = 3 keeps it clear of the
    // shapes above. Unturned, the box reaches x = 0.2 and misses the sphere.
    auto straight = Physics::BoxCastAll({0, 3, 0}, {0.2f, 0.2f, 2}, {0, 1, 0}, Quaternion::identity(), 0.0f);
    EXPECT_TRUE(straight.empty());
    auto turned =
        Physics::BoxCastAll({0, 3, 0}, {0.2f, 0.2f, 2}, {0, 1, 0}, Quaternion::Euler(0, 90, 0), 0.0f);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].collider, side);
}

// The first collider made is not the nearest to the centre, so an order by distance would fail.
// The set includes a trigger and a box whose face is at 3 - 0.5 = 2.5, exactly the radius, so
// touching counts as overlapping.
TEST_F(PhysicsTest, OverlapSphereListsCollidersInCreationOrder) {
    SphereCollider* a = AddSphere(Object("A", {2, 0, 0}), 0.5f);
    BoxCollider* b = AddBox(Object("B", {0, 0, 0}), {1, 1, 1});
    BoxCollider* c = AddBox(Object("C", {-1, 0, 0}), {1, 1, 1});
    c->set_isTrigger(true);
    auto* d = Object("D", {0, 1, 0}, 7)->AddComponent<CapsuleCollider>();
    BoxCollider* touching = AddBox(Object("Touching", {0, 0, 3}), {1, 1, 1});  // face exactly on the sphere
    AddSphere(Object("Outside", {10, 0, 0}), 0.5f);

    const std::vector<Collider*> all = {a, b, c, d, touching};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.5f), all);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.5f, ~LayerBit(7)),
              (std::vector<Collider*>{a, b, c, touching}));
    // Moving one to the far side changes nothing in the order.
    b->transform().set_position({0, 0, -1});
    // Brings the new position into the query scene. B still overlaps the sphere, and its place in
    // the list must not depend on where it stands.
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.5f), all);
}

// --- Contacts ---------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ShellPushedIntoAWallEntersContactOnceOnTheWallFace) {
    // From rest to about 20 m/s over 9.4 m takes roughly one second, so the shell spends the other
    // three pressed against the wall. Enter must still be reported once on each side.
    GameObject* wall = Object("Wall", {0, 0, 10});
    BoxCollider* wallCollider = AddBox(wall, {4, 4, 1});
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* shell = Object("Shell", {0, 0, 0});
    SphereCollider* shellCollider = AddSphere(shell, 0.1f);
    Rigidbody* rb = AddBody(shell, false, false);
    // At full speed the shell covers about 20/64 = 0.31 m per step, more than its own diameter of
    // 0.2 m, so contacts have to be foreseen between the poses of two steps.
    rb->set_collisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    shell->AddComponent<Thruster>()->force = {0, 0, 20};
    auto* shellLog = shell->AddComponent<ContactLog>();

    Frames(4 * 64);  // reaches about 20 m/s, then keeps pressing against the wall

    ASSERT_EQ(shellLog->collisions.size(), 1u);
    const ContactLog::Entry& hit = shellLog->collisions[0];
    EXPECT_EQ(hit.collider, wallCollider);
    EXPECT_EQ(hit.gameObject, wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    // The wall's near face is at z = 10 - 0.5 = 9.5. The normal points away from the other object
    // towards the listener, so the shell gets -Z here and the wall gets +Z below.
    for (const auto& p : hit.contacts) {
        EXPECT_NEAR(p.point.z, 9.5f, 0.02f);
        EXPECT_TRUE(Near(p.normal, {0, 0, -1}, 0.05f));
    }
    EXPECT_LT(hit.relativeVelocity.z, -5.0f);  // the wall's velocity minus the shell's
    ASSERT_EQ(wallLog->collisions.size(), 1u);
    EXPECT_EQ(wallLog->collisions[0].collider, shellCollider);
    EXPECT_EQ(wallLog->collisions[0].rigidbody, rb);
    EXPECT_TRUE(Near(wallLog->collisions[0].contacts[0].normal, {0, 0, 1}, 0.05f));
    // At rest against the face the shell's centre is at 9.5 - 0.1 = 9.4, so the limit leaves 0.05
    // for penetration.
    EXPECT_LT(shell->transform().position().z, 9.45f);  // it did not tunnel through
}

// Both sides of the same contact destroy themselves while the callbacks are being delivered, so
// each object is still named by the other's callback when it is marked for destruction.
TEST_F(PhysicsTest, DestroyingObjectsInsideCollisionCallbacksIsSafe) {
    GameObject* wall = Object("Wall", {0, 0, 3});
    AddBox(wall, {4, 4, 1});
    auto* wallLog = wall->AddComponent<ContactLog>();
    wallLog->destroySelfOnCollision = true;
    GameObject* shell = Object("Shell", {0, 0, 0});
    AddSphere(shell, 0.1f);
    AddBody(shell, false, false)->set_velocity({0, 0, 10});
    auto* shellLog = shell->AddComponent<ContactLog>();
    shellLog->destroySelfOnCollision = true;
    // Handles are needed because the raw pointers dangle once the objects are gone, and the loop
    // has to ask about them after every frame.
    engine::Ref<GameObject> wallRef(wall), shellRef(shell);

    // The shell has 3 - 0.5 - 0.1 = 2.4 m to cover at 10 m/s, about 16 frames. The cap of 64 ends
    // the loop if the two fail to meet.
    int frames = 0;
    while ((wallRef || shellRef) && frames++ < 64) Frames(1);
    EXPECT_FALSE(wallRef);
    EXPECT_FALSE(shellRef);
    // Steps the world on after both have gone, so that a leftover body or contact pair would get
    // the chance to show itself before the final ray.
    Frames(4);
    EXPECT_FALSE(Physics::Raycast({0, 0, -1}, {0, 0, 1}));
}

TEST_F(PhysicsTest, KinematicObjectMovedByTransformEntersAStaticTriggerOnce) {
    GameObject* player = Object("Player", {0, 0, 5});
    player->set_tag("Player");
    // The player has no rigidbody, so its trigger is static. The pair reports events because the
    // thrown object brings a kinematic body.
    AddBox(player, {1, 2, 1})->set_isTrigger(true);
    auto* playerLog = player->AddComponent<ContactLog>();

    GameObject* thrown = Object("Thrown", {0, 0, 0});
    AddSphere(thrown, 0.2f);
    AddBody(thrown, true);
    thrown->AddComponent<Mover>()->velocity = {0, 0, 4};
    auto* thrownLog = thrown->AddComponent<ContactLog>();

    // Without a rigidbody on either side there is no trigger event: two static colliders never meet.
    GameObject* loose = Object("Loose", {0.2f, 0, 0});
    AddSphere(loose, 0.2f);
    loose->AddComponent<Mover>()->velocity = {0, 0, 4};
    auto* looseLog = loose->AddComponent<ContactLog>();

    Frames(3 * 64);  // 12 m: through the trigger and out
    ASSERT_GT(thrown->transform().position().z, 7.0f);
    EXPECT_EQ(thrownLog->triggers, std::vector<std::string>{"Player"});
    EXPECT_EQ(thrownLog->triggerTags, std::vector<std::string>{"Player"});
    EXPECT_EQ(playerLog->triggers, std::vector<std::string>{"Thrown"});
    // Loose travels 0.2 m beside the thrown sphere, and both have radius 0.2, so they overlap all
    // the way. A kinematic collider against a static one still gives no collision.
    EXPECT_TRUE(thrownLog->collisions.empty());
    EXPECT_TRUE(looseLog->triggers.empty());
}

TEST_F(PhysicsTest, BodyLetGoFromKinematicWithANewLayerFallsAndLands) {
    // The part starts on a layer that ignores the ground and moves to one that does not. It can
    // land only if the change of layer reaches the collision filter of a body already in the
    // simulation.
    constexpr int kGround = 10, kRagdoll = 12, kRagdollDie = 13;
    physics().IgnoreLayerCollision(kRagdoll, kGround);
    GameObject* ground = Object("Ground", {0, -0.5f, 0}, kGround);
    BoxCollider* groundCollider = AddBox(ground, {20, 1, 20});
    GameObject* part = Object("Part", {0, 3, 0}, kRagdoll);
    AddBox(part, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = AddBody(part, true);
    rb->set_collisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    auto* log = part->AddComponent<ContactLog>();

    // Half a second as a kinematic body, during which gravity must not move it.
    Frames(32);
    EXPECT_TRUE(Near(part->transform().position(), {0, 3, 0}));

    rb->set_isKinematic(false);
    part->set_layer(kRagdollDie);
    Frames(16);
    // Sixteen semi-implicit Euler steps of gravity from rest.
    float fallen = 9.81f * kDt * kDt * 16 * 17 / 2;
    EXPECT_NEAR(part->transform().position().y, 3.0f - fallen, 0.01f);
    EXPECT_LT(rb->velocity().y, -2.0f);

    Frames(2 * 64);
    // The ground's top is at y = 0, so the box of edge 0.5 rests with its centre at 0.25.
    EXPECT_NEAR(part->transform().position().y, 0.25f, 0.05f);
    ASSERT_EQ(log->collisions.size(), 1u);
    EXPECT_EQ(log->collisions[0].collider, groundCollider);
}

// Queries right after a step see every body where that step left it, in the frame itself and after
// frames without a step.
TEST_F(PhysicsTest, QueriesFindFallingBodiesWhereTheStepLeftThem) {
    GameObject* ball = Object("Ball", {0, 20, 0});
    AddSphere(ball, 0.5f);
    AddBody(ball, false);
    GameObject* crate = Object("Crate", {5, 20, 0});
    crate->transform().set_eulerAngles({0, 30, 0});
    AddBox(crate, {1, 1, 1});
    AddBody(crate, false);
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        Vector3 at = ball->transform().position();
        auto hit = Physics::Raycast(at + Vector3(0, 10, 0), {0, -1, 0});
        ASSERT_TRUE(hit) << "frame " << frame;
        EXPECT_EQ(hit->gameObject, ball);
        // The ray starts 10 above the ball's centre and meets its top at 10 - 0.5. Even the first
        // step's fall, 9.81/4096 = 0.0024 m, is larger than the tolerance, so a scene one step
        // behind the transform would fail.
        EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
        Vector3 crateAt = crate->transform().position();
        auto all = Physics::RaycastAll(crateAt + Vector3(0, 0, -10), {0, 0, 1}, 20.0f);
        ASSERT_EQ(all.size(), 1u) << "frame " << frame;
        EXPECT_EQ(all[0].gameObject, crate);
        // The crate's top is 0.5 above its centre, leaving a gap of 0.4 to the sphere's centre
        // against a radius of 0.45. Query bounds left 0.05 too low would already lose the crate.
        auto near = Physics::OverlapSphere(crateAt + Vector3(0, 0.9f, 0), 0.45f);
        ASSERT_EQ(near.size(), 1u) << "frame " << frame;
    }
    EXPECT_LT(ball->transform().position().y, 19.0f);  // it did fall
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeverCollide) {
    constexpr int kGround = 10, kBody = 11;
    // Both passes share one world, so the setting has to be written each time, and the second pass
    // shows that it can change after objects on these layers have already collided.
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignored" : "colliding");
        physics().IgnoreLayerCollision(kBody, kGround, ignore);
        // Asked with the layers swapped, because the setting belongs to the pair and not to an
        // order.
        EXPECT_EQ(physics().GetIgnoreLayerCollision(kGround, kBody), ignore);
        GameObject* ground = Object("Ground", {0, -0.5f, 0}, kGround);
        AddBox(ground, {20, 1, 20});
        GameObject* ball = Object("Ball", {0, 1, 0}, kBody);
        AddSphere(ball, 0.25f);
        AddBody(ball, false);
        auto* log = ball->AddComponent<ContactLog>();
        Frames(2 * 64);
        if (ignore) {
            // Two seconds of free fall from y = 1 take the ball about 19 m below its start, far
            // past this limit.
            EXPECT_LT(ball->transform().position().y, -5.0f);
            EXPECT_TRUE(log->collisions.empty());
        } else {
            EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f);
            EXPECT_EQ(log->collisions.size(), 1u);
        }
        // Clears the scene between passes, so that the first ground and ball cannot meet the
        // second pair.
        engine::Destroy(ground);
        engine::Destroy(ball);
        Frames(1);
    }
}

TEST_F(PhysicsTest, CompoundBodyContactNamesTheChildColliderThatTouched) {
    GameObject* ground = Object("Ground", {0, -0.5f, 0});
    AddBox(ground, {20, 1, 20});
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* body = Object("Body", {0, 2, 0});
    Rigidbody* rb = AddBody(body, false);
    // Keeps the two stacked boxes upright, so the low one alone can touch the ground and the
    // resting height is predictable.
    rb->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* bodyLog = body->AddComponent<ContactLog>();
    GameObject* low = Object("Low", {0, 1.5f, 0}, 0, &body->transform());
    BoxCollider* lowCollider = AddBox(low, {0.5f, 0.5f, 0.5f});
    auto* lowLog = low->AddComponent<ContactLog>();
    AddBox(Object("High", {0, 2.5f, 0}, 0, &body->transform()), {0.5f, 0.5f, 0.5f});

    Frames(2 * 64);
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    EXPECT_EQ(groundLog->collisions[0].collider, lowCollider);
    EXPECT_EQ(groundLog->collisions[0].gameObject, body);  // the rigidbody's object
    EXPECT_EQ(groundLog->collisions[0].rigidbody, rb);
    // Both the collider's object and its rigidbody's object hear it, once each.
    EXPECT_EQ(lowLog->collisions.size(), 1u);
    EXPECT_EQ(bodyLog->collisions.size(), 1u);
    // The low box rests on the ground: the body's origin sits 0.75 above it.
    EXPECT_NEAR(body->transform().position().y, 0.75f, 0.05f);
}

// --- Forces -----------------------------------------------------------------------------------------

TEST(ExplosionForceTest, FallsOffLinearlyToTheRadiusAndLeansUpward) {
    struct Case {
        const char* name;
        Vector3 body;
        float radius, upwards;
        Vector3 expected;
    };
    // Each component of a unit vector at 45 degrees, used by the upwards case below.
    const float s = std::sqrt(0.5f);
    // The strength is 100 * (1 - distance / radius), so a body 5 away with radius 10 gets 50. The
    // upwards value lowers the point the push comes from: seen from (0, -5, 0) the body at (5, 0,
    // 0) lies at 45 degrees. The falloff still uses the real distance of 5, which gives 50 * s on
    // each axis. A radius of 0 switches the falloff off.
    const Case cases[] = {
        {"beyond the radius", {20, 0, 0}, 10, 0, {0, 0, 0}},
        {"at the radius", {10, 0, 0}, 10, 0, {0, 0, 0}},
        {"by the centre", {1e-3f, 0, 0}, 10, 0, {100 * (1 - 1e-4f), 0, 0}},
        {"half way", {0, 0, -5}, 10, 0, {0, 0, -50}},
        {"upwards modifier", {5, 0, 0}, 10, 5, {50 * s, 50 * s, 0}},
        {"no radius, no falloff", {100, 0, 0}, 0, 0, {100, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            Near(Rigidbody::ExplosionForce(100, {0, 0, 0}, c.radius, c.upwards, c.body), c.expected, 1e-3f));
    }
}

TEST_F(PhysicsTest, ExplosionImpulsePushesBodiesInsideTheRadiusOnly) {
    GameObject* nearBody = Object("Near", {5, 0, 0});
    AddSphere(nearBody, 0.5f);
    Rigidbody* nearRb = AddBody(nearBody, false, false);
    nearRb->set_mass(2);
    GameObject* farBody = Object("Far", {50, 0, 0});
    AddSphere(farBody, 0.5f);
    Rigidbody* farRb = AddBody(farBody, false, false);
    for (Rigidbody* rb : {nearRb, farRb}) rb->AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    // Read without stepping a frame, since an impulse changes the velocity as soon as it is
    // applied.
    EXPECT_TRUE(Near(nearRb->velocity(), {25, 0, 0}, 1e-3f));  // impulse 50 over mass 2
    EXPECT_TRUE(Near(farRb->velocity(), {0, 0, 0}));
}

TEST_F(PhysicsTest, ForcesActForOneStepImpulsesAtOnce) {
    // With force 4 on mass 2, Force gives 4/2 * kDt = 0.03125, and Acceleration leaves out the
    // mass and gives 0.0625. Impulse divides by the mass but not by time and gives 2, and
    // VelocityChange uses the 4 as it is.
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // force 4 on mass 2
    };
    const Case cases[] = {
        {ForceMode::Force, 4 * kDt / 2},
        {ForceMode::Acceleration, 4 * kDt},
        {ForceMode::Impulse, 2},
        {ForceMode::VelocityChange, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* go = Object("Body", {0, 0, 0});
        AddSphere(go, 0.5f);
        Rigidbody* rb = AddBody(go, false, false);
        rb->set_mass(2);
        rb->AddForce({4, 0, 0}, c.mode);
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
        // Three more steps must leave the speed alone, which shows that a force is spent after one
        // step and does not stay on the body.
        Frames(3);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
        engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(PhysicsTest, ForceAtPositionPushesAndTurnsForOneStep) {
    GameObject* go = Object("Ball", {0, 0, 0});
    AddSphere(go, 0.5f);
    Rigidbody* rb = AddBody(go, false, false);
    rb->set_mass(2);
    // Without this, damping would slow the spin during the eight later frames, and the check for
    // an unchanged angular velocity would fail.
    rb->set_angularDrag(0);
    rb->AddForceAtPosition({0, 0, 4}, {1, 0, 0});
    Frames(1);
    // Torque (1, 0, 0) x (0, 0, 4) = (0, -4, 0) on a solid ball of inertia 2/5 * 2 * 0.25 = 0.2.
    EXPECT_TRUE(Near(rb->velocity(), {0, 0, 4 * kDt / 2}, 1e-5f));
    // The spin after one step is torque over inertia times kDt, or -4 / 0.2 / 64 = -0.3125 rad/s
    // about Y.
    EXPECT_TRUE(Near(rb->angularVelocity(), {0, -4 * kDt / 0.2f, 0}, 1e-4f));
    Vector3 v = rb->velocity(), w = rb->angularVelocity();
    Frames(8);
    EXPECT_TRUE(Near(rb->velocity(), v, 1e-6f));
    EXPECT_TRUE(Near(rb->angularVelocity(), w, 1e-6f));
}

TEST_F(PhysicsTest, MovePositionCarriesAKinematicBodyAtTheNextStep) {
    GameObject* lift = Object("Lift", {0, 0, 0});
    AddBox(lift, {1, 1, 1});
    Rigidbody* rb = AddBody(lift, true);
    // Sets a target and leaves the transform where it is; the next fixed step carries the body
    // there, as the checks before and after the frame show.
    rb->MovePosition({0, 0, 2});
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(lift->transform().position(), {0, 0, 0}));
    Frames(1);
    EXPECT_TRUE(Near(lift->transform().position(), {0, 0, 2}));
    EXPECT_NEAR(lift->transform().eulerAngles().y, 90.0f, 1e-3f);
    // The moved cube is centred at z = 2 with its near face at 1.5, which is 6.5 from the origin
    // of the ray. The quarter turn does not change a cube's outline.
    EXPECT_NEAR(Physics::Raycast({0, 0, -5}, {0, 0, 1})->distance, 6.5f, 1e-4f);
}

TEST_F(PhysicsTest, AMoveTargetIsAppliedOnceHoweverOftenTheSceneIsSyncedBeforeTheStep) {
    GameObject* lift = Object("Lift", {0, 0, 0});
    AddBox(lift, {1, 1, 1});
    // A frame before the body is added and another after it let the box first settle in the scene
    // as a static collider and then as a kinematic body, before it gets a target.
    Frames(1);
    Rigidbody* rb = AddBody(lift, true);
    Frames(1);
    rb->MovePosition({0, 0, 2});
    // A sync puts the colliders where the move takes the body; syncing again must not move them further.
    for (int i = 0; i < 3; ++i) {
        Physics::SyncTransforms();
        EXPECT_NEAR(Physics::Raycast({0, 0, -5}, {0, 0, 1})->distance, 6.5f, 1e-4f) << "sync " << i;
    }
    Frames(1);
    EXPECT_TRUE(Near(lift->transform().position(), {0, 0, 2}));
    EXPECT_NEAR(Physics::Raycast({0, 0, -5}, {0, 0, 1})->distance, 6.5f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyMovedStepByStepPushesADynamicOne) {
    GameObject* paddle = Object("Paddle", {0, 0, 0});
    AddBox(paddle, {1, 1, 0.2f});
    Rigidbody* paddleBody = AddBody(paddle, true);
    GameObject* ball = Object("Ball", {0, 0, 1});
    AddSphere(ball, 0.25f);
    Rigidbody* ballBody = AddBody(ball, false, false);
    // Targets 0.05 m apart at 64 steps per second make a speed of 3.2 m/s. The paddle's front face
    // starts at 0.1 and reaches the ball's near side at 0.75 after 13 steps, so the push falls
    // well inside the loop.
    for (int i = 1; i <= 32; ++i) {
        paddleBody->MovePosition({0, 0, 0.05f * i});
        Frames(1);
    }
    EXPECT_NEAR(paddleBody->velocity().z, 3.2f, 1e-3f);  // derived from its moves
    EXPECT_GT(ballBody->velocity().z, 1.0f);
    // In contact the centres are 0.1 + 0.25 = 0.35 apart, so the limit of 0.3 allows a little
    // penetration but not a ball passed through by the paddle.
    EXPECT_GT(ball->transform().position().z, paddle->transform().position().z + 0.3f);
}

// Bones with kinematic bodies under a rig moved by its root, as a walking zombie's are: their bounds
// are refreshed only where they are moved, so a moved rig must still be found where it went and meet
// what it walks into, and a rig left alone must keep its place and its contacts.
TEST_F(PhysicsTest, KinematicBonesFollowTheirMovedRigAndStillOnesStayPut) {
    GameObject* gate = Object("Gate", {0, 1, 6}, 2);  // out of the rays' mask below
    AddBox(gate, {2, 4, 1})->set_isTrigger(true);
    auto* gateLog = gate->AddComponent<ContactLog>();

    // The root has neither collider nor body. Hips hang from it and the head from the hips, each
    // with a kinematic body of its own, so the head moves only because two levels of parents carry
    // it.
    GameObject* walker = Object("Walker", {0, 0, 0});
    walker->AddComponent<Mover>()->velocity = {0, 0, 4};
    GameObject* hips = Object("Hips", {0, 1, 0}, 0, &walker->transform());
    AddSphere(hips, 0.3f);
    AddBody(hips, true);
    GameObject* head = Object("Head", {0, 2, 0}, 0, &hips->transform());
    AddSphere(head, 0.2f);
    AddBody(head, true);

    GameObject* still = Object("Still", {10, 0, 0});
    GameObject* stillHips = Object("StillHips", {10, 1, 0}, 0, &still->transform());
    AddSphere(stillHips, 0.3f);
    AddBody(stillHips, true);
    GameObject* post = Object("Post", {10, 1, 0});
    AddBox(post, {1, 1, 1})->set_isTrigger(true);
    auto* postLog = post->AddComponent<ContactLog>();

    for (int frame = 0; frame < 3 * 64; ++frame) {
        // The frame's step syncs the poses its frame starts with; the walk in Update comes after it,
        // and is seen at once only in a frame whose step delivered callbacks (one walk of 6.25 cm ahead:
        // the ray then meets the sphere off its top, 1 cm lower).
        const Vector3 at = head->transform().position();
        const Vector3 hipsAt = hips->transform().position();
        Frames(1);
        auto hit = Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, kInf, LayerBit(0));
        ASSERT_TRUE(hit) << "frame " << frame;
        ASSERT_EQ(hit->gameObject, head) << "frame " << frame;
        // Straight above the head the ray travels 5 - 0.2 = 4.8. One walk of 0.0625 m off centre
        // it travels 5 - sqrt(0.04 - 0.0039), about 4.81. The tolerance around 4.805 admits both.
        EXPECT_NEAR(hit->distance, 4.805f, 0.006f);
        // The reach of 8 ends at x = 3, short of the still rig at x = 10, and the mask leaves out
        // the gate on layer 2.
        auto side = Physics::Raycast(hipsAt + Vector3(-5, 0, 0), {1, 0, 0}, 8.0f, LayerBit(0));
        ASSERT_TRUE(side) << "frame " << frame;
        EXPECT_EQ(side->gameObject, hips);
        auto stillHit = Physics::Raycast({10, 6, 0}, {0, -1, 0});
        ASSERT_TRUE(stillHit) << "frame " << frame;
        EXPECT_EQ(stillHit->gameObject, post);  // the post's box top lies above the bone
        auto inside = Physics::RaycastAll({10, 6, 0}, {0, -1, 0}, 10.0f);
        ASSERT_EQ(inside.size(), 2u) << "frame " << frame;
        EXPECT_EQ(inside[1].gameObject, stillHips);
        // The bone's top is at 1 + 0.3 = 1.3, so the ray from y = 6 meets it after 4.7, behind the
        // post's top at 4.5.
        EXPECT_NEAR(inside[1].distance, 4.7f, 1e-3f);
    }
    ASSERT_GT(walker->transform().position().z, 11.0f);
    // The gate's near face is at z = 5.5. The hips touch it from z = 5.2 and the smaller head from
    // z = 5.3, a frame or two later, which fixes the order of the entries.
    EXPECT_EQ(gateLog->triggers, (std::vector<std::string>{"Hips", "Head"}));
    EXPECT_EQ(postLog->triggers, std::vector<std::string>{"StillHips"}) << "entered once, at the start";
}

// Runs its change once, from the first collision its object hears.
class ChangeOnContact : public Component {
  public:
    std::function<void()> change;
    int contacts = 0;

  protected:
    void OnCollisionEnter(const Collision&) override {
        // Each contact is counted, but the change runs on the first alone. The check for an empty
        // function matters because calling one throws.
        if (contacts++ == 0 && change) change();
    }
};

// A query after a step whose callbacks changed nothing reuses the scene as it stands; one after
// callbacks that changed anything a sync reads sees the change in that same frame.
TEST_F(PhysicsTest, QueriesAfterContactCallbacksSeeWhatTheCallbacksChanged) {
    constexpr int kHidden = 5;
    // Each case changes the scene in another way from inside a collision callback. The ray starts
    // at y = 13.5 and the target's top is at 3.5, hence 10 before the change.
    struct Case {
        const char* name;
        std::function<void(GameObject* holder, GameObject* target)> change;
        float distanceAfter;  // from 10 m above the target's first top
    };
    // Moving up by 2 gives 8. Turned 45 degrees, the cube's edge stands sqrt(2)/2 above its centre
    // instead of 0.5. The holder shares the target's position, so doubling its scale only grows
    // the cube and lifts the top by 0.5. Reparenting keeps a local position of zero, so the target
    // lands on the new parent 1 higher. On the hidden layer the ray passes through to the ground
    // at y = 0.
    const std::vector<Case> cases = {
        {"nothing", [](GameObject*, GameObject*) {}, 10.0f},
        {"moved",
         [](GameObject*, GameObject* t) {
             t->transform().Translate({0, 2, 0}, engine::Space::World);
         },
         8.0f},
        {"turned",
         [](GameObject*, GameObject* t) {
             t->transform().set_localEulerAngles({45, 0, 0});
         },
         10.0f - (std::sqrt(2.0f) - 1.0f) / 2},
        {"parent scaled",
         [](GameObject* h, GameObject*) {
             h->transform().set_localScale({2, 2, 2});
         },
         9.5f},
        {"reparented",
         [](GameObject*, GameObject* t) {
             GameObject* lifted = GameObject::Create("Lifted");
             lifted->transform().set_position(t->transform().position() + Vector3(0, 1, 0));
             t->transform().SetParent(&lifted->transform(), false);
         },
         9.0f},
        {"layer", [](GameObject*, GameObject* t) { t->set_layer(kHidden); }, 13.5f},  // then the ground
    };
    struct Scene {
        GameObject* target;
        ChangeOnContact* trigger;
        Vector3 rayFrom;
    };
    std::vector<Scene> scenes;
    for (size_t i = 0; i < cases.size(); ++i) {
        const float x = 10.0f * static_cast<float>(i);
        GameObject* ground = Object("Ground", {x, -0.5f, 0});
        AddBox(ground, {4, 1, 12});
        // Dropped from its own height, each ball lands in a frame of its own.
        GameObject* ball = Object("Ball", {x, 0.75f + 0.5f * static_cast<float>(i), -4});
        AddSphere(ball, 0.25f);
        AddBody(ball, false);
        GameObject* holder = Object("Holder", {x, 3, 4});
        GameObject* target = Object("Target", {x, 3, 4}, 0, &holder->transform());
        AddBox(target, {1, 1, 1});
        auto* trigger = ball->AddComponent<ChangeOnContact>();
        // Holds a reference into cases, which is const and is not resized, so it stays valid for
        // as long as this test steps frames. The objects are captured as raw pointers and live
        // through the whole loop.
        trigger->change = [&c = cases[i], holder, target] { c.change(holder, target); };
        scenes.push_back({target, trigger, {x, 13.5f, 4}});
    }
    // The highest ball starts at 3.25 and falls 3 m, which takes about 0.78 s or 50 frames, so
    // each case is checked both before and after its change.
    for (int frame = 0; frame < 80; ++frame) {
        Frames(1);
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + ", frame " + std::to_string(frame));
            const Scene& s = scenes[i];
            auto hit = Physics::Raycast(s.rayFrom, {0, -1, 0}, 20.0f, LayerBit(0));
            ASSERT_TRUE(hit);
            // The expected distance switches in the very frame in which the contact count becomes
            // positive, so a query that still used the scene from before the callback would fail
            // here.
            EXPECT_NEAR(hit->distance, s.trigger->contacts > 0 ? cases[i].distanceAfter : 10.0f, 1e-3f);
        }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The ball came to rest on the ground and stayed in that one contact.
        EXPECT_EQ(scenes[i].trigger->contacts, 1);
    }
}

TEST_F(PhysicsTest, FixedStepsRunOnScaledTime) {
    GameObject* ball = Object("Ball", {0, 5, 0});
    AddSphere(ball, 0.25f);
    AddBody(ball, false);
    // With a scale of 0 no fixed step runs at all, which is why the height can be compared for
    // exact equality.
    engine::Time::set_timeScale(0.0f);
    Frames(16);
    EXPECT_EQ(ball->transform().position().y, 5.0f);
    engine::Time::set_timeScale(0.5f);
    Frames(16);  // eight fixed steps
    // Sixteen frames at half speed make eight steps, and the sum of 1 to 8 is 36, so the fall is
    // 9.81 * 36 / 4096, about 0.086 m.
    EXPECT_NEAR(ball->transform().position().y, 5.0f - 9.81f * kDt * kDt * 8 * 9 / 2, 1e-3f);
}

// --- Lifetime ---------------------------------------------------------------------------------------

TEST_F(PhysicsTest, GoneOrSwitchedOffCollidersAreNeverHit) {
    struct Way {
        const char* name;
        std::function<void(GameObject*, Collider*)> off;
        std::function<void(GameObject*, Collider*)> on;  // empty when it cannot come back
    };
    const Way ways[] = {
        {"object destroyed", [](GameObject* go, Collider*) { engine::Destroy(go); }, {}},
        {"collider destroyed", [](GameObject*, Collider* c) { engine::Destroy(c); }, {}},
        {"collider disabled", [](GameObject*, Collider* c) { c->set_enabled(false); },
         [](GameObject*, Collider* c) { c->set_enabled(true); }},
        {"object deactivated", [](GameObject* go, Collider*) { go->SetActive(false); },
         [](GameObject* go, Collider*) { go->SetActive(true); }},
    };
    // Adds up one ray, one overlap and one box cast aimed at the same target. A total of 3 means
    // that each query finds it once and 0 that none does; anything between would show the queries
    // disagreeing.
    auto seen = [] {
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}).has_value() +
               Physics::OverlapSphere({0, 0, 5}, 1).size() +
               Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, Quaternion::identity(), 10)
                   .size();
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GameObject* target = Object("Target", {0, 0, 5});
        Collider* c = AddBox(target, {1, 1, 1});
        EXPECT_EQ(seen(), 3u);
        way.off(target, c);
        // Destruction is carried out at the end of a frame, so one has to pass before the target
        // counts as gone.
        Frames(1);
        EXPECT_EQ(seen(), 0u);
        // An empty function tests false. In those cases the object or its collider has been
        // destroyed, and the pointers must not be used again.
        if (way.on) {
            way.on(target, c);
            // No frame is stepped here: a collider switched on again is expected to answer queries
            // straight away.
            EXPECT_EQ(seen(), 3u);
            engine::Destroy(target);
            Frames(1);
        }
    }
}

TEST_F(PhysicsTest, TemplatesBuildPhysicsComponentsWithTheirFields) {
    nlohmann::json node = nlohmann::json::parse(R"({
        "name": "Zombie",
        "components": [
            {"type": "Rigidbody", "isKinematic": true, "mass": 70, "collisionDetectionMode": 3, "constraints": 112},
            {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2, "direction": 1}
        ],
        "children": [
            {"name": "Head", "layer": 9, "position": [0, 1.6, 0],
             "components": [{"type": "SphereCollider", "radius": 0.2}]},
            {"name": "Reach", "components": [{"type": "BoxCollider", "size": [1, 2, 3], "isTrigger": true}]}
        ]
    })");
    // Starts at a value that cannot be a count, so reading 0 afterwards proves that Build reported
    // it.
    int errors = -1;
    GameObject* zombie = engine::Templates::Build(node, "test zombie", nullptr, &errors);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(errors, 0);
    auto* rb = zombie->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->mass(), 70.0f);
    EXPECT_EQ(rb->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    auto* reach = zombie->transform().Find("Reach")->gameObject().GetComponent<BoxCollider>();
    EXPECT_TRUE(reach->isTrigger());
    EXPECT_TRUE(Near(reach->size(), {1, 2, 3}));
    // The mask for layer 9 sees through the body capsule to the head. The hit names the zombie's
    // rigidbody, which shows that a collider built on a child was attached to its parent's body.
    auto hit = Physics::Raycast({0, 1.6f, -5}, {0, 0, 1}, kInf, LayerBit(9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Head");
    EXPECT_EQ(hit->rigidbody, rb);
}

// --- The scripted stand-in --------------------------------------------------------------------------

// Game-style hit resolution: a head shot is a hit on the head layer; shots pass the pass-box layer.
struct ShotCounter {
    static constexpr int kHeadLayer = 9;
    static constexpr int kPassBoxLayer = 14;
    int headShots = 0, bodyShots = 0, misses = 0;
    // Goes through the static Physics functions, so the same logic runs against the real world or
    // a scripted source without knowing which. A miss has to be ruled out first, because the layer
    // is read through the optional.
    void Fire(Vector3 muzzle, Vector3 aim) {
        auto hit = Physics::Raycast(muzzle, aim, kInf, ~LayerBit(kPassBoxLayer));
        if (!hit)
            ++misses;
        else if (hit->layer == kHeadLayer)
            ++headShots;
        else
            ++bodyShots;
    }
};

TEST_F(PhysicsTest, ScriptedPhysicsServesQueuedHitsInOrderAndRecordsCalls) {
    // The real world has a wall in the line of fire; the stand-in decides instead while it is in place.
    AddBox(Object("Wall", {0, 0, 5}), {4, 4, 1});
    // Declared outside the block so that it outlives the override that points at it.
    ScriptedPhysics fake;
    {
        ScopedPhysicsQueries scope(fake);
        GameObject* zombie = Object("Zombie", {0, 0, 8});
        AddBody(zombie, true);
        GameObject* head = Object("Head", {0, 1.6f, 8}, ShotCounter::kHeadLayer, &zombie->transform());
        // On takes the object, layer, rigidbody and root from the collider, and the caller
        // supplies the point, normal and distance. The head's near side is at z = 8 - 0.2 = 7.8,
        // which is also the distance from a muzzle at z = 0.
        RaycastHit headHit = RaycastHit::On(*AddSphere(head, 0.2f), {0, 1.6f, 7.8f}, {0, 0, -1}, 7.8f);
        EXPECT_EQ(headHit.root, zombie);
        EXPECT_EQ(headHit.rigidbody, zombie->GetComponent<Rigidbody>());
        EXPECT_EQ(headHit.layer, ShotCounter::kHeadLayer);
        RaycastHit bodyHit;  // plain data is enough for logic that reads layers
        bodyHit.layer = 0;
        fake.QueueRaycast(headHit);
        fake.QueueRaycast(std::nullopt);
        fake.QueueRaycast(bodyHit);

        ShotCounter shots;
        // Four shots meet three queued answers: the head hit, the scripted miss and the body hit
        // in that order, and then an empty queue, which also reads as a miss.
        for (int i = 0; i < 4; ++i) shots.Fire({0, 1.6f, 0}, {0, 0, 1});
        EXPECT_EQ(shots.headShots, 1);
        EXPECT_EQ(shots.bodyShots, 1);
        EXPECT_EQ(shots.misses, 2);  // a scripted miss, then an empty queue
        ASSERT_EQ(fake.CallCount(ScriptedPhysics::Query::Raycast), 4u);
        EXPECT_EQ(fake.calls()[0].layerMask, ~LayerBit(ShotCounter::kPassBoxLayer));
        EXPECT_TRUE(Near(fake.calls()[0].origin, {0, 1.6f, 0}));

        // Each kind of query draws on its own answers. The first overlap uses up this one, and the
        // second finds nothing left.
        fake.QueueOverlapSphere({head->GetComponent<Collider>()});
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 8}, 3).size(), 1u);
        EXPECT_TRUE(Physics::OverlapSphere({0, 0, 8}, 3).empty());
        EXPECT_TRUE(Physics::BoxCastAll({}, {1, 1, 1}, {0, 0, 1}).empty());
        EXPECT_FALSE(Physics::Linecast({}, {0, 0, 10}));
        // Four raycasts, two overlaps, one box cast and one linecast. Calls without a queued
        // answer are recorded too, and a linecast is logged as its own kind, not as a raycast.
        EXPECT_EQ(fake.calls().size(), 8u);
        EXPECT_EQ(fake.calls().back().query, ScriptedPhysics::Query::Linecast);
    }
    // Leaving the block has removed the override, so the next ray reaches the real world again and
    // finds the wall that was there all along.
    EXPECT_EQ(Physics::QueriesOverride(), nullptr);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->gameObject->name(), "Wall");
}

}  // namespace
