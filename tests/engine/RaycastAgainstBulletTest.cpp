// Our all-hits ray cast against Bullet's own rayTest with an all-hits callback, on the same random
// boxes, spheres and capsules and the same random rays.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using engine::Collider;
using engine::ColliderGeometry;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A small deterministic source, so a failure can be replayed.
class Draws {
  public:
    float Range(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / 16777216.0f;
    }
    Vector3 Point(float half) { return {Range(-half, half), Range(-half, half), Range(-half, half)}; }
    Vector3 Direction() {
        for (;;) {
            Vector3 d = Point(1.0f);
            if (d.sqrMagnitude() > 0.01f && d.sqrMagnitude() <= 1.0f) return d.normalized();
        }
    }

  private:
    uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}

struct Scene {
    engine::Runtime rt;
    std::vector<Collider*> colliders;
    std::map<const Collider*, int> index;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit Scene(int count) {
        Draws d;
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("Shape");
            go->transform().set_position(d.Point(8.0f));
            go->transform().set_eulerAngles({d.Range(0, 360), d.Range(0, 360), d.Range(0, 360)});
            Collider* c = nullptr;
            switch (i % 3) {
                case 0: {
                    auto* box = go->AddComponent<engine::BoxCollider>();
                    box->set_size({d.Range(0.2f, 3), d.Range(0.2f, 3), d.Range(0.2f, 3)});
                    c = box;
                    break;
                }
                case 1: {
                    auto* sphere = go->AddComponent<engine::SphereCollider>();
                    sphere->set_radius(d.Range(0.1f, 1.5f));
                    c = sphere;
                    break;
                }
                default: {
                    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
                    float r = d.Range(0.1f, 0.8f);
                    capsule->set_radius(r);
                    capsule->set_height(2 * r + d.Range(0, 3));
                    capsule->set_direction(i % 5 % 3);
                    c = capsule;
                }
            }
            index[c] = static_cast<int>(colliders.size());
            colliders.push_back(c);
            AddToBullet(c->WorldGeometry(), i);
        }
        world.updateAabbs();
    }

    // The same shape in Bullet, sized as the engine sizes its own.
    void AddToBullet(const ColliderGeometry& g, int id) {
        std::unique_ptr<btCollisionShape> shape;
        switch (g.kind()) {
            case ColliderGeometry::Kind::Box: {
                auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents()));
                float minHalf = std::min({g.halfExtents().x, g.halfExtents().y, g.halfExtents().z});
                box->setMargin(std::min(0.04f, minHalf * 0.2f));
                shape = std::move(box);
                break;
            }
            case ColliderGeometry::Kind::Sphere:
                shape = std::make_unique<btSphereShape>(g.radius());
                break;
            case ColliderGeometry::Kind::Capsule:
                if (g.axis() == 0)
                    shape = std::make_unique<btCapsuleShapeX>(g.radius(), 2 * g.halfSegment());
                else if (g.axis() == 2)
                    shape = std::make_unique<btCapsuleShapeZ>(g.radius(), 2 * g.halfSegment());
                else
                    shape = std::make_unique<btCapsuleShape>(g.radius(), 2 * g.halfSegment());
                break;
        }
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape.get());
        Quaternion q = g.rotation();
        obj->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(g.center())));
        obj->setUserIndex(id);
        world.addCollisionObject(obj.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(obj));
    }

    std::set<int> Ours(Vector3 origin, Vector3 dir, float length) {
        std::set<int> out;
        for (const engine::RaycastHit& h : engine::Physics::RaycastAll(origin, dir, length))
            out.insert(index.at(h.collider));
        return out;
    }

    std::set<int> Bullets(Vector3 origin, Vector3 dir, float length) {
        btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
        btCollisionWorld::AllHitsRayResultCallback hits(from, to);
        world.rayTest(from, to, hits);
        std::set<int> out;
        for (int i = 0; i < hits.m_collisionObjects.size(); ++i)
            out.insert(hits.m_collisionObjects[i]->getUserIndex());
        return out;
    }
};

// How far a ray segment stays from a shape: 0 when it meets it. Worked out from closest points alone
// (the distance to a convex shape along a line is convex, so a ternary search finds its minimum),
// independently of how the engine casts rays.
float Clearance(const ColliderGeometry& g, Vector3 origin, Vector3 dir, float length) {
    auto at = [&](float t) {
        Vector3 p = origin + dir * t;
        return Vector3::Distance(p, g.ClosestPoint(p));
    };
    float lo = 0.0f, hi = length;
    for (int i = 0; i < 200; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (at(m1) < at(m2))
            hi = m2;
        else
            lo = m1;
    }
    return std::min({at(lo), at(0.0f), at(length)});
}

// Bullet answers a ray on a convex shape with an iterative convex cast (GJK), which stops within a
// tolerance: it reports some shapes that the ray passes a few millimetres from (rarely more, when it
// runs out of iterations) and, more rarely, misses one the ray just crosses. Ours is exact on boxes,
// spheres and capsules. Those are the only differences: rays that start inside a shape are ignored by
// both (the engine by its own rule), so they account for none of them.
TEST(RaycastAgainstBulletTest, AllHitsDifferOnlyWhereBulletsConvexCastIsOffByItsTolerance) {
    Scene scene(90);
    Draws d;
    int ours = 0, bullets = 0, startsInside = 0, bulletFromInside = 0, bulletNearMiss = 0, bulletMissed = 0;
    float widestNearMiss = 0.0f;
    for (int r = 0; r < 3000; ++r) {
        Vector3 origin = d.Point(9.0f), dir = d.Direction();
        float length = d.Range(1.0f, 25.0f);
        std::set<int> a = scene.Ours(origin, dir, length), b = scene.Bullets(origin, dir, length);
        ours += static_cast<int>(a.size());
        bullets += static_cast<int>(b.size());
        std::set<int> either = a;
        either.insert(b.begin(), b.end());
        for (size_t id = 0; id < scene.colliders.size(); ++id)
            if (scene.colliders[id]->WorldGeometry().Contains(origin)) ++startsInside;
        for (int id : either) {
            SCOPED_TRACE(testing::Message() << "ray " << r << ", shape " << id);
            ColliderGeometry g = scene.colliders[static_cast<size_t>(id)]->WorldGeometry();
            bool inside = g.Contains(origin);
            float clearance = Clearance(g, origin, dir, length);
            if (a.count(id)) {
                // Every hit of ours is a shape the ray really meets, from outside.
                EXPECT_FALSE(inside);
                EXPECT_LT(clearance, 1e-4f);
                if (!b.count(id)) ++bulletMissed;
                continue;
            }
            // Every shape only Bullet hits holds the ray's origin or is one the ray really misses.
            if (inside) {
                ++bulletFromInside;
                continue;
            }
            EXPECT_GT(clearance, 0.0f);
            widestNearMiss = std::max(widestNearMiss, clearance);
            ++bulletNearMiss;
        }
    }
    std::printf(
        "ray hits: ours %d, Bullet %d; Bullet's near misses %d (widest %.4f m), Bullet's misses %d, "
        "Bullet's hits from inside %d of %d starts inside\n",
        ours, bullets, bulletNearMiss, widestNearMiss, bulletMissed, bulletFromInside, startsInside);
    EXPECT_GT(startsInside, 0);  // the rule is exercised
    EXPECT_EQ(bulletFromInside, 0);
    EXPECT_EQ(ours - bullets, bulletMissed - bulletNearMiss);
    // A small share of the hits.
    EXPECT_LT(bulletNearMiss + bulletMissed, bullets * 3 / 100);
}

}  // namespace
