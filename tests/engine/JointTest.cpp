// Joints on Bullet: a ragdoll of capsules stays in one piece while it falls and tumbles, also after
// its bones are let go from kinematic, and the joint limits hold.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/Templates.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::ConeTwistJoint;
using engine::ConfigurableJoint;
using engine::GameObject;
using engine::Joint;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Runtime;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 64.0f;

Runtime::Options FixedStepOptions() {
    Runtime::Options o;
    o.fixedDeltaTime = kDt;
    return o;
}

// A zombie's ragdoll as the game's templates hold it: nested bones, each a capsule with its own body,
// joined to its parent bone at the point where the two capsules overlap.
nlohmann::json RagdollTemplate(bool kinematic) {
    std::string k = kinematic ? "true" : "false";
    return nlohmann::json::parse(R"({
        "name": "Ragdoll", "position": [0, 3, 0], "rotation": [0, 0, 70],
        "components": [
            {"type": "Rigidbody", "mass": 20, "isKinematic": )" +
                                 k + R"(},
            {"type": "CapsuleCollider", "radius": 0.15, "height": 0.6}
        ],
        "children": [
            {"name": "Spine", "position": [0, 0.5, 0],
             "components": [
                {"type": "Rigidbody", "mass": 15, "isKinematic": )" +
                                 k + R"(},
                {"type": "CapsuleCollider", "radius": 0.15, "height": 0.6},
                {"type": "ConeTwistJoint", "connectedBody": {"ref": "."}, "anchor": [0, -0.25, 0],
                 "axis": [0, 1, 0], "swingAxis": [0, 0, 1], "twistLimit": 10, "swing1Limit": 30,
                 "swing2Limit": 20}
             ],
             "children": [
                {"name": "Head", "position": [0, 0.45, 0],
                 "components": [
                    {"type": "Rigidbody", "mass": 5, "isKinematic": )" +
                                 k + R"(},
                    {"type": "CapsuleCollider", "radius": 0.12, "height": 0.35},
                    {"type": "ConfigurableJoint", "connectedBody": {"ref": "Spine"}, "anchor": [0, -0.2, 0],
                     "axis": [0, 1, 0], "secondaryAxis": [1, 0, 0],
                     "angularLowerLimit": [-20, -40, -30], "angularUpperLimit": [20, 40, 30]}
                 ]},
                {"name": "Arm", "position": [0.3, 0.1, 0], "rotation": [0, 0, 90],
                 "components": [
                    {"type": "Rigidbody", "mass": 4, "isKinematic": )" +
                                 k + R"(},
                    {"type": "CapsuleCollider", "radius": 0.08, "height": 0.5},
                    {"type": "ConeTwistJoint", "connectedBody": {"ref": "Spine"}, "anchor": [0, 0.2, 0],
                     "axis": [0, 1, 0], "twistLimit": 30, "swing1Limit": 60, "swing2Limit": 60}
                 ]}
             ]}
        ]
    })");
}

// Where each joint's anchor sits on the connected body when joined, to check later that both sides
// still meet there.
struct JointWatch {
    Joint* joint;
    Vector3 onConnected;  // in the connected body's local space

    float Gap() const {
        Vector3 here = joint->transform().TransformPoint(joint->anchor());
        Vector3 there = joint->connectedBody()->transform().TransformPoint(onConnected);
        return Vector3::Distance(here, there);
    }
};

class JointTest : public ::testing::Test {
  protected:
    Runtime rt{FixedStepOptions()};

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kDt);
    }

    void Ground() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().set_position({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->set_size({40, 1, 40});
    }

    GameObject* Ragdoll(bool kinematic) {
        int errors = -1;
        GameObject* root =
            engine::Templates::Build(RagdollTemplate(kinematic), "test ragdoll", nullptr, &errors);
        EXPECT_EQ(errors, 0);
        return root;
    }

    static std::vector<Rigidbody*> Bodies(GameObject* root) {
        std::vector<Rigidbody*> out;
        std::vector<Transform*> open{&root->transform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) out.push_back(rb);
            for (int i = 0; i < t->childCount(); ++i) open.push_back(&t->GetChild(i));
        }
        return out;
    }

    static std::vector<JointWatch> Watch(GameObject* root) {
        std::vector<JointWatch> out;
        for (Rigidbody* rb : Bodies(root))
            for (Joint* j : rb->gameObject().GetComponents<Joint>()) {
                Vector3 anchor = j->transform().TransformPoint(j->anchor());
                out.push_back({j, j->connectedBody()->transform().InverseTransformPoint(anchor)});
            }
        return out;
    }

    // Falls, lands and tumbles for three seconds; every joint keeps its two sides together and the
    // bones come to rest on the ground, none sunk through it nor thrown away.
    static void ExpectHeldTogetherOnTheGround(Runtime& rt, GameObject* root,
                                              const std::vector<JointWatch>& watch) {
        float worstGap = 0.0f;
        for (int i = 0; i < 192; ++i) {
            rt.Step(kDt);
            for (const JointWatch& w : watch) worstGap = std::max(worstGap, w.Gap());
        }
        EXPECT_LT(worstGap, 0.03f);
        for (Rigidbody* rb : Bodies(root)) {
            Vector3 p = rb->transform().position();
            EXPECT_LT(p.y, 0.6f) << rb->gameObject().name();
            EXPECT_GT(p.y, 0.0f) << rb->gameObject().name();
            EXPECT_LT(std::fabs(p.x) + std::fabs(p.z), 3.0f) << rb->gameObject().name();
        }
    }
};

TEST_F(JointTest, TemplateJointsReachTheirComponents) {
    GameObject* root = Ragdoll(true);
    auto* spine = root->transform().Find("Spine")->gameObject().GetComponent<ConeTwistJoint>();
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->connectedBody(), root->GetComponent<Rigidbody>());
    EXPECT_EQ(spine->swing1Limit(), 30.0f);
    EXPECT_EQ(spine->twistLimit(), 10.0f);
    auto* head = root->transform().Find("Spine/Head")->gameObject().GetComponent<ConfigurableJoint>();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->connectedBody(), root->transform().Find("Spine")->gameObject().GetComponent<Rigidbody>());
    EXPECT_EQ(head->angularUpperLimit().y, 40.0f);
    EXPECT_EQ(head->linearLowerLimit().x, 0.0f);
}

TEST_F(JointTest, RagdollOfJoinedCapsulesFallsAndStaysJoined) {
    Ground();
    GameObject* root = Ragdoll(false);
    auto watch = Watch(root);
    ASSERT_EQ(watch.size(), 3u);
    root->GetComponent<Rigidbody>()->set_angularVelocity({0, 3, 6});
    ExpectHeldTogetherOnTheGround(rt, root, watch);
}

// The game keeps a zombie's bones kinematic while it walks and lets them all go when it dies, in
// whatever order its code reaches them.
TEST_F(JointTest, JointsHoldAfterTheBonesSwitchFromKinematicToDynamic) {
    struct Case {
        const char* name;
        bool rootFirst;
        int framesBetween;
    } cases[] = {{"all at once", true, 0}, {"leaves first, a frame apart", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local(FixedStepOptions());
        Ground();
        GameObject* root = Ragdoll(true);
        auto watch = Watch(root);
        for (int i = 0; i < 10; ++i) local.Step(kDt);
        // Kinematic bones wait where they were put.
        EXPECT_NEAR(root->transform().position().y, 3.0f, 1e-4f);
        std::vector<Rigidbody*> bodies = Bodies(root);
        if (!c.rootFirst) std::reverse(bodies.begin(), bodies.end());
        for (Rigidbody* rb : bodies) {
            rb->set_isKinematic(false);
            for (int i = 0; i < c.framesBetween; ++i) local.Step(kDt);
        }
        ExpectHeldTogetherOnTheGround(local, root, watch);
    }
}

TEST_F(JointTest, JointsSurviveATripBackToKinematicAndAgain) {
    Ground();
    GameObject* root = Ragdoll(false);
    auto watch = Watch(root);
    Frames(20);
    for (Rigidbody* rb : Bodies(root)) rb->set_isKinematic(true);
    Frames(5);
    for (Rigidbody* rb : Bodies(root)) rb->set_isKinematic(false);
    ExpectHeldTogetherOnTheGround(rt, root, watch);
}

// A limb hung from a fixed point and kicked hard sideways swings no farther than its cone.
TEST_F(JointTest, ConeLimitStopsASwingAndASlideAxisIsTheOnlyWayOut) {
    GameObject* limb = GameObject::Create("Limb");
    limb->transform().set_position({0, 5, 0});
    auto* rb = limb->AddComponent<Rigidbody>();
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->set_radius(0.1f);
    capsule->set_height(1.0f);
    auto* cone = limb->AddComponent<ConeTwistJoint>();
    cone->set_anchor({0, 0.5f, 0});
    cone->set_axis({0, -1, 0});
    cone->set_swing1Limit(25);
    cone->set_swing2Limit(25);
    Frames(2);
    rb->set_velocity({4, 0, 0});
    float widest = 0.0f;
    for (int i = 0; i < 128; ++i) {
        Frames(1);
        Vector3 down = limb->transform().rotation() * Vector3(0, -1, 0);
        widest = std::max(widest, std::acos(std::clamp(-down.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg);
        // The top of the limb stays on its fixed point.
        EXPECT_LT(Vector3::Distance(limb->transform().TransformPoint({0, 0.5f, 0}), {0, 5.5f, 0}), 0.02f);
    }
    EXPECT_GT(widest, 15.0f);  // it did swing
    EXPECT_LT(widest, 29.0f);

    // A slider: free along its axis (lower above upper), locked otherwise; gravity cannot pull it down.
    GameObject* block = GameObject::Create("Block");
    block->transform().set_position({10, 5, 0});
    auto* blockBody = block->AddComponent<Rigidbody>();
    block->AddComponent<BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    auto* slide = block->AddComponent<ConfigurableJoint>();
    slide->set_axis({1, 0, 0});
    slide->set_linearLowerLimit({1, 0, 0});
    slide->set_linearUpperLimit({-1, 0, 0});
    Frames(1);
    blockBody->set_velocity({2, 0, 2});
    Frames(64);
    Vector3 p = block->transform().position();
    EXPECT_GT(p.x, 11.5f);
    EXPECT_NEAR(p.y, 5.0f, 0.02f);
    EXPECT_NEAR(p.z, 0.0f, 0.02f);
}

// Joined bodies whose colliders overlap neither push each other apart nor report a collision.
TEST_F(JointTest, JoinedBodiesNeverCollideWithEachOther) {
    auto box = [](const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().set_position(at);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->set_useGravity(false);
        go->AddComponent<BoxCollider>()->set_size({1, 1, 1});
        return rb;
    };
    Rigidbody* a = box("A", {0, 0, 0});
    Rigidbody* b = box("B", {0.5f, 0, 0});
    Frames(3);  // they touch before they are joined
    auto* weld = b->gameObject().AddComponent<ConfigurableJoint>();
    weld->set_connectedBody(a);
    Vector3 aAt = a->transform().position(), bAt = b->transform().position();
    Frames(64);
    EXPECT_LT(Vector3::Distance(a->transform().position(), aAt), 0.01f);
    EXPECT_LT(Vector3::Distance(b->transform().position(), bAt), 0.01f);
}

// A joint whose connected body goes lets its own body fall free; it never pins it to the world.
TEST_F(JointTest, LosingTheConnectedBodyLetsTheJointGo) {
    Ground();
    GameObject* root = Ragdoll(false);
    GameObject* head = &root->transform().Find("Spine/Head")->gameObject();
    Frames(2);
    engine::Destroy(root->transform().Find("Spine")->gameObject().GetComponent<Rigidbody>());
    Frames(1);
    ASSERT_NE(head->GetComponent<ConfigurableJoint>(), nullptr);
    EXPECT_EQ(head->GetComponent<ConfigurableJoint>()->connectedBody(), nullptr);
    Frames(128);
    EXPECT_LT(head->transform().position().y, 0.5f);
    // Destroying a joint and then its bodies is just as safe.
    engine::Destroy(head->GetComponent<ConfigurableJoint>());
    Frames(1);
    engine::Destroy(root);
    Frames(2);
}

}  // namespace
