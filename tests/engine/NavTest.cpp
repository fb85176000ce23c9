/*
 * Runs navigation agents in small worlds built from code and checks how they plan, move, stop and
 * recover when the world changes. A fixture owns the runtime and places ground, walls and agents;
 * each test then sets a destination, steps whole frames and reads the agent's state or its
 * transform. Meshes are built on demand from the surfaces and carving obstacles present, and can
 * be kept in a cache between worlds. Paths are normally answered in a later frame, so tests step
 * at least once before reading distances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using namespace engine;

namespace {

// The step counts below treat 64 frames as one second.
constexpr float kDt = test_support::kFrame;

// Height is left out, so an agent's small offset from the mesh does not count as distance from its
// goal.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavTest : public ::testing::Test {
  protected:
    // Declared before the runtime, so it is built first and destroyed last and covers the
    // runtime's start and teardown as well.
    test_support::QuietLog quiet_;

    // A box whose top face is at y = 0 unless raised.
    NavSurface* Ground(Vector3 centre, Vector3 size, float yaw = 0) {
        GameObject* go = GameObject::Create("Ground");
        go->transform().set_position(centre);
        go->transform().set_eulerAngles({0, yaw, 0});
        auto* s = go->AddComponent<NavSurface>();
        // The box is 0.2 thick with its centre 0.1 below the object, which puts the top face at
        // the object's own height. The y of the size argument is ignored.
        s->center = {0, -0.1f, 0};
        s->size = {size.x, 0.2f, size.z};
        return s;
    }
    NavMeshObstacle* Wall(Vector3 centre, Vector3 size, bool carving = true) {
        GameObject* go = GameObject::Create("Wall");
        go->transform().set_position(centre);
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->size = size;
        // A carving obstacle cuts a hole in the mesh, so paths are planned round it; a non-carving
        // one is left to steering.
        o->carving = carving;
        return o;
    }
    NavMeshAgent* Agent(Vector3 at) {
        GameObject* go = GameObject::Create("Agent");
        // The position comes before the component because the agent is placed on the mesh as soon
        // as it is added; tests read isOnNavMesh without stepping a frame.
        go->transform().set_position(at);
        return go->AddComponent<NavMeshAgent>();
    }
    void Steps(int n) { test_support::StepFrames(rt, n); }

    Runtime rt;
};

// A wall across the middle with its only gap on the +X side, so the way
// round is not symmetric and a mirrored axis would show.
TEST_F(NavTest, TwoAgentsWalkRoundAWallToTheirGoals) {
    Ground({0, 0, 0}, {20, 0, 20});
    Wall({-3, 1, 0}, {14, 2, 1});  // x from -10 to 4
    NavMeshAgent* a = Agent({-4, 0, -5});
    NavMeshAgent* b = Agent({2, 0, -6});
    const Vector3 goalA{-4, 0, 5}, goalB{1, 0, 6};
    ASSERT_TRUE(a->SetDestination(goalA));
    ASSERT_TRUE(b->SetDestination(goalB));
    float maxX[2] = {-100, -100};
    for (int frame = 0; frame < 64 * 20; ++frame) {
        rt.Step(kDt);
        NavMeshAgent* both[2] = {a, b};
        for (int i = 0; i < 2; ++i) {
            Vector3 p = both[i]->transform().position();
            maxX[i] = std::max(maxX[i], p.x);
            // The wall covers x up to 4 and z from -0.5 to 0.5. Checking each frame catches an
            // agent that cuts through and still reaches its goal.
            ASSERT_FALSE(p.x < 4.0f && std::fabs(p.z) < 0.5f)
                << "agent " << i << " went through the wall at frame " << frame;
        }
    }
    EXPECT_LT(Flat(a->transform().position(), goalA), 0.3f);
    EXPECT_LT(Flat(b->transform().position(), goalB), 0.3f);
    EXPECT_GT(maxX[0], 4.0f);  // it went through the gap
    EXPECT_GT(maxX[1], 4.0f);
    EXPECT_LT(a->remainingDistance(), 0.3f);
}

TEST_F(NavTest, RemainingDistanceIsKnownTheFrameAfterADestination) {
    Ground({0, 0, 0}, {20, 0, 20});
    Wall({-3, 1, 0}, {14, 2, 1});
    NavMeshAgent* agent = Agent({-4, 0, -5});
    Steps(1);
    // Without a path the distance is infinite, so a caller testing for "close enough" does not
    // mistake an idle agent for one that has arrived.
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(agent->hasPath());

    ASSERT_TRUE(agent->SetDestination({-4, 0, 5}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());  // unknown, never 0
    Steps(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    // The way round the wall's end at x = 4 (plus the agent radius) is over 20 m.
    float expected = 2 * std::hypot(8.5f, 5.0f);
    // From (-4, -5) to the middle of the wall's end at x = 4.5 is 8.5 across and 5 along, 9.86,
    // and the same again to the goal, so about 19.7. The upper margin is wider because the wall's
    // thickness adds a little.
    EXPECT_GT(agent->remainingDistance(), expected - 0.5f);
    EXPECT_LT(agent->remainingDistance(), expected + 1.0f);

    // Measured along the path as the agent goes.
    Steps(64);
    EXPECT_LT(agent->remainingDistance(), expected - 2.0f);
}

// Sets a destination in its late update (after the navigation phase) and
// looks at the agent in its next update.
class LateRequester : public Component {
  public:
    NavMeshAgent* agent = nullptr;
    bool ask = false;
    bool asked = false;
    // This and the distance below start with values the test rejects, so it fails if Update never
    // looked at the agent.
    bool pendingSeen = true;
    float remainingSeen = 0;

  protected:
    void Update() override {
        if (!asked) return;
        pendingSeen = agent->pathPending();
        remainingSeen = agent->remainingDistance();
    }
    void LateUpdate() override {
        if (!ask) return;
        // Cleared at once so the request is made a single time; asking again in the next frame
        // would make the path pending anew.
        ask = false;
        asked = agent->SetDestination({0, 0, 5});
    }
};

TEST_F(NavTest, ADestinationSetLateIsAnsweredWithinTheFrame) {
    Ground({0, 0, 0}, {20, 0, 20});
    NavMeshAgent* agent = Agent({0, 0, -5});
    auto* requester = agent->gameObject().AddComponent<LateRequester>();
    requester->agent = agent;
    Steps(1);
    requester->ask = true;
    // The first frame's late update asks, and the second frame's update looks. The path therefore
    // has to be found between those two points, ahead of the second frame's own navigation phase.
    Steps(2);
    ASSERT_TRUE(requester->asked);
    EXPECT_FALSE(requester->pendingSeen);
    EXPECT_NEAR(requester->remainingSeen, 10.0f, 0.2f);
}

TEST_F(NavTest, AccelerationLimitsSpeed) {
    Ground({0, 0, 20}, {10, 0, 60});
    NavMeshAgent* agent = Agent({0, 0, -5});
    // A top speed this high is out of reach, which leaves acceleration as the limit: 8 / 64 =
    // 0.125 after one frame and 8 * 0.5 = 4 after half a second.
    agent->speed = 200;
    agent->acceleration = 8;
    ASSERT_TRUE(agent->SetDestination({0, 0, 45}));
    Steps(1);
    EXPECT_LE(agent->velocity().magnitude(), 8 * kDt + 1e-3f);
    Steps(31);  // half a second in all
    EXPECT_LE(agent->velocity().magnitude(), 4.0f + 1e-3f);
    EXPECT_GT(agent->velocity().magnitude(), 3.0f);
    EXPECT_GT(agent->velocity().z, 3.0f);  // toward +Z, the destination
}

TEST_F(NavTest, DisablingAndEnablingPlacesTheAgentAtItsTransform) {
    Ground({0, 0, 0}, {20, 0, 20});
    NavMeshAgent* agent = Agent({0, 0, -5});
    // With position updates off, the simulated agent walks away while the transform stays, so the
    // two can be told apart later.
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Steps(64);
    ASSERT_GT(agent->nextPosition().z, -4.0f);

    agent->transform().set_position({3, 0, 2});
    agent->set_enabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->set_enabled(true);
    // The agent restarts from the transform, not from where the simulation had taken it, and the
    // old path is gone.
    EXPECT_LT(Vector3::Distance(agent->nextPosition(), {3, 0, 2}), 0.05f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
}

TEST_F(NavTest, WithoutPositionUpdatesTheTransformStaysAndNextPositionAdvances) {
    Ground({0, 0, 0}, {20, 0, 20});
    NavMeshAgent* agent = Agent({0, 0, -5});
    agent->updatePosition = false;
    agent->angularSpeed = 90;
    agent->transform().set_eulerAngles({0, 90, 0});  // facing +X; the path runs along +Z
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    float lastYaw = 90;
    for (int i = 0; i < 128; ++i) {
        rt.Step(kDt);
        float yaw = agent->transform().eulerAngles().y;
        // At 90 degrees a second one frame may turn at most about 1.41 degrees. The wrapped
        // difference keeps a step across 0/360 from looking like a full turn.
        EXPECT_LE(std::fabs(Mathf::DeltaAngle(lastYaw, yaw)), 90 * kDt + 0.01f) << "frame " << i;
        lastYaw = yaw;
    }
    EXPECT_EQ(agent->transform().position(), Vector3(0, 0, -5));
    EXPECT_GT(agent->nextPosition().z, -1.0f);
    // Still turned toward its way, at the given rate: 90 degrees within the two seconds.
    EXPECT_NEAR(Mathf::DeltaAngle(agent->transform().eulerAngles().y, 0), 0, 1.0f);

    // Switching position updates back on brings the transform to the agent.
    agent->updatePosition = true;
    // The change of the flag takes effect when the next frame runs.
    Steps(1);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), agent->nextPosition()), 1e-3f);
}

TEST_F(NavTest, IsStoppedHaltsAndKeepsThePath) {
    Ground({0, 0, 0}, {20, 0, 20});
    NavMeshAgent* agent = Agent({0, 0, -8});
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    Steps(64);
    agent->isStopped = true;
    // The agent is given a second to brake before its resting place is recorded; the following
    // half second then has to show no drift.
    Steps(64);
    Vector3 held = agent->transform().position();
    Steps(32);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), held), 1e-3f);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    // The path is straight along Z, so what remains is simply 8 minus the current z.
    EXPECT_NEAR(agent->remainingDistance(), 8 - held.z, 0.05f);

    agent->isStopped = false;
    Steps(32);
    EXPECT_GT(agent->transform().position().z, held.z + 0.5f);
}

TEST_F(NavTest, ArrivalStopsAtTheStoppingDistance) {
    Ground({0, 0, 0}, {20, 0, 20});
    NavMeshAgent* agent = Agent({0, 0, -8});
    agent->stoppingDistance = 2;
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    Steps(64 * 8);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    // Braking starts inside the stopping distance, so it ends up a little further in.
    EXPECT_LE(agent->remainingDistance(), 2.0f);
    EXPECT_GT(agent->remainingDistance(), 1.0f);
}

// The mesh follows each surface's transform and keeps +Z forward.
TEST_F(NavTest, MeshFollowsSurfaceTransforms) {
    Ground({0, 0, 0}, {4, 0, 20}, 90);  // turned: x from -10 to 10, z from -2 to 2
    Ground({0, 0, 30}, {4, 0, 4});
    Ground({0, 5, -30}, {4, 0, 4});  // raised
    struct Case {
        Vector3 at;
        bool onMesh;
    } cases[] = {
        {{8, 0, 0}, true},   {{-8, 0, 1}, true},  {{0, 0, 8}, false},   {{0, 0, 30}, true},
        {{0, 0, 40}, false}, {{0, 5, -30}, true}, {{0, 0, -30}, false},
    };
    for (const Case& c : cases) {
        NavMeshAgent* agent = Agent(c.at);
        EXPECT_EQ(agent->isOnNavMesh(), c.onMesh) << c.at.x << "," << c.at.y << "," << c.at.z;
        if (c.onMesh) {
            EXPECT_LT(Vector3::Distance(agent->nextPosition(), c.at), 0.15f);
        } else {
            // The destination itself is on the mesh; the request fails because the agent is not.
            EXPECT_FALSE(agent->SetDestination({8, 0, 0}));
        }
    }
}

TEST_F(NavTest, AnAgentEnabledBeforeItsGroundIsPlacedOnceTheGroundExists) {
    NavMeshAgent* agent = Agent({2, 0, 2});  // warns: nothing to stand on yet
    EXPECT_FALSE(agent->isOnNavMesh());
    Ground({0, 0, 0}, {20, 0, 20});
    EXPECT_TRUE(agent->SetDestination({2, 0, 6}));  // the changed ground is built on demand
    EXPECT_TRUE(agent->isOnNavMesh());
    Steps(1);
    // The agent was placed by the request itself, so a single frame is enough for the 4 m path.
    EXPECT_NEAR(agent->remainingDistance(), 4.0f, 0.1f);
}

TEST_F(NavTest, ACrowdGrownPastItsFirstSizeKeepsEveryonesPath) {
    Ground({0, 0, 0}, {60, 0, 60});
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 10; ++i) {
        walkers.push_back(Agent({-20.0f + 4 * i, 0, -25}));
        ASSERT_TRUE(walkers.back()->SetDestination({-20.0f + 4 * i, 0, 25}));
    }
    // The walkers must be moving on finished paths before the crowd grows, or there would be
    // nothing to lose.
    Steps(32);
    std::vector<float> before;
    for (NavMeshAgent* w : walkers) before.push_back(w->remainingDistance());
    // No frame runs between recording the distances and comparing them, so a difference could come
    // only from adding the 190 agents, which stand in 10 rows of 19.
    for (int i = 0; i < 190; ++i)
        Agent({-26.0f + 2.5f * (i % 19), 0, -10.0f + 2.5f * (i / 19)});  // 200 in all
    for (size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_TRUE(walkers[i]->hasPath());
        EXPECT_NEAR(walkers[i]->remainingDistance(), before[i], 0.01f);
        EXPECT_GT(walkers[i]->velocity().magnitude(), 1.0f);  // still under way
    }
}

TEST_F(NavTest, NonCarvingObstacleIsSteeredRound) {
    Ground({0, 0, 0}, {20, 0, 20});
    GameObject* post = GameObject::Create("Post");
    post->transform().set_position({0, 1, 0});
    auto* obstacle = post->AddComponent<NavMeshObstacle>();
    obstacle->shape = NavMeshObstacle::Shape::Capsule;
    obstacle->radius = 1;
    // Starting 0.1 off the centre line avoids a perfectly symmetric approach, in which neither
    // side would be the shorter way round.
    NavMeshAgent* agent = Agent({0.1f, 0, -6});
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    float closest = 100;
    for (int i = 0; i < 64 * 10; ++i) {
        rt.Step(kDt);
        closest = std::min(closest, Flat(agent->transform().position(), {0, 0, 0}));
    }
    EXPECT_GT(closest, 1.5f - 0.2f);  // obstacle radius + agent radius, less a little give
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 6}), 0.3f);
}

TEST_F(NavTest, RemovingACarvingObstacleRebuildsTheMesh) {
    Ground({0, 0, 0}, {20, 0, 20});
    NavMeshObstacle* wall = Wall({0, 1, 0}, {20, 2, 1});  // cuts the ground in two
    NavMeshAgent* agent = Agent({0, 0, -5});
    // An unreachable goal is still accepted; the agent heads for the nearest part it can reach.
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Steps(1);
    // Only as far as the wall: a partial path.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(agent->remainingDistance(), 5.0f);

    wall->gameObject().SetActive(false);
    Steps(1);
    // No new destination was given: the stored one is planned again on the rebuilt mesh, and the
    // distance grows to nearly the full 10 m.
    EXPECT_GT(agent->remainingDistance(), 9.0f);
    Steps(64 * 5);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 5}), 0.3f);
}

// A scene loaded again reuses the mesh built for the same geometry, and never
// a mesh built for walls that stood elsewhere.
TEST_F(NavTest, AWorldBuiltAgainGetsTheMeshOfItsOwnGeometry) {
    // The wall's gap on the far side of the agent (a long way round) or beside it.
    auto walk = [this](float wallX) {
        // The helpers take no runtime, so the test relies on objects made here going into this
        // world, the one that is stepped, while the fixture's own runtime also exists.
        Runtime world;
        Ground({0, 0, 0}, {20, 0, 20});
        Wall({wallX, 1, 0}, {14, 2, 1});
        NavMeshAgent* agent = Agent({-4, 0, -5});
        // EXPECT is needed here, since ASSERT returns without a value and this lambda returns one.
        EXPECT_TRUE(agent->SetDestination({-4, 0, 5}));
        test_support::StepFrames(world, 16);
        return std::pair{agent->remainingDistance(), agent->transform().position()};
    };
    struct Case {
        float wallX;
        float minLength, maxLength;
    };
    // With the wall at -3 the gap is past x = 4, about 20 m round. At 3 the wall starts at x = -4,
    // right beside the agent, and the way is little more than the direct 10 m.
    const Case cases[] = {{-3, 17, 23}, {3, 9, 12}, {-3, 17, 23}};
    for (const Case& c : cases) {
        // Clearing makes the first walk build its mesh, so the second, with equal geometry, can be
        // compared against it.
        NavMeshCache::Clear();
        const auto fresh = walk(c.wallX);
        const auto again = walk(c.wallX);
        EXPECT_GT(fresh.first, c.minLength) << "wall at " << c.wallX;
        EXPECT_LT(fresh.first, c.maxLength) << "wall at " << c.wallX;
        // The same numbers to the last bit, as from a mesh of its own.
        EXPECT_EQ(again.first, fresh.first) << "wall at " << c.wallX;
        EXPECT_EQ(again.second, fresh.second) << "wall at " << c.wallX;
    }
    // With the other wall's mesh still kept, each world walks round its own wall.
    NavMeshCache::Clear();
    const float farGap = walk(-3).first;
    const float nearGap = walk(3).first;
    // Both meshes are kept by now, so a cache that ignored the wall's position could hand back the
    // wrong one.
    EXPECT_EQ(walk(-3).first, farGap);
    EXPECT_LT(nearGap, farGap - 5);
}

TEST_F(NavTest, WarpMovesTheAgentAndDropsItsPath) {
    Ground({0, 0, 0}, {20, 0, 20});
    NavMeshAgent* agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Steps(8);
    ASSERT_TRUE(agent->Warp({5, 0, 5}));
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {5, 0, 5}), 0.05f);
    EXPECT_FALSE(agent->hasPath());
    // A path that had survived the warp would pull the agent away during these frames.
    Steps(8);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {5, 0, 5}), 0.05f);

    EXPECT_FALSE(agent->Warp({50, 0, 50}));  // off the mesh: stays put
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Vector3::Distance(agent->nextPosition(), {5, 0, 5}), 0.05f);
}

TEST_F(NavTest, MovingTheTransformMovesTheAgentAndKeepsItsDestination) {
    Ground({0, 0, 0}, {20, 0, 20});
    NavMeshAgent* agent = Agent({0, 0, -5});
    agent->baseOffset = 1;
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Steps(1);
    EXPECT_NEAR(agent->transform().position().y, 1.0f, 0.05f);  // carried above the mesh
    // The y of 1 matches baseOffset, so this is purely a sideways move of 6.
    agent->transform().set_position({6, 1, -5});
    Steps(1);
    EXPECT_NEAR(agent->nextPosition().x, 6, 0.1f);
    // The straight way from the new place is hypot(6, 10), about 11.7. Anything near the old 10
    // would mean the path was not planned again.
    EXPECT_GT(agent->remainingDistance(), std::hypot(6.0f, 10.0f) - 0.5f);
    Steps(64 * 6);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 5}), 0.3f);
}

TEST_F(NavTest, TemplatesSetTheComponentFields) {
    nlohmann::json node = nlohmann::json::parse(R"({
        "name": "Arena",
        "components": [{"type": "NavSurface", "center": [0, -0.1, 0], "size": [20, 0.2, 20]}],
        "children": [
            {"name": "Post", "position": [3, 1, 0],
             "components": [{"type": "NavMeshObstacle", "shape": "Capsule", "radius": 0.7, "height": 2,
                             "carving": true}]},
            {"name": "Zombie", "position": [0, 0, -4],
             "components": [{"type": "NavMeshAgent", "speed": 2.5, "acceleration": 20, "angularSpeed": 360,
                             "radius": 0.4, "height": 1.8, "stoppingDistance": 0.5, "baseOffset": 0.25,
                             "updatePosition": false, "updateRotation": false, "isStopped": true}]}
        ]})");
    int errors = 0;
    GameObject* arena = Templates::Build(node, "inline", nullptr, &errors);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(errors, 0);
    auto* obstacle = arena->transform().Find("Post")->gameObject().GetComponent<NavMeshObstacle>();
    EXPECT_EQ(obstacle->shape, NavMeshObstacle::Shape::Capsule);
    EXPECT_FLOAT_EQ(obstacle->radius, 0.7f);
    EXPECT_TRUE(obstacle->carving);
    auto* agent = arena->transform().Find("Zombie")->gameObject().GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed, 2.5f);
    EXPECT_FLOAT_EQ(agent->acceleration, 20);
    EXPECT_FLOAT_EQ(agent->angularSpeed, 360);
    EXPECT_FLOAT_EQ(agent->radius, 0.4f);
    EXPECT_FLOAT_EQ(agent->height, 1.8f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.5f);
    EXPECT_FLOAT_EQ(agent->baseOffset, 0.25f);
    EXPECT_FALSE(agent->updatePosition);
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_TRUE(agent->isStopped);
    // No frame has run, so the agent must already stand on the surface built by the same template.
    EXPECT_TRUE(agent->isOnNavMesh());
    // nextPosition includes baseOffset, like the transform's height would.
    EXPECT_NEAR(agent->nextPosition().y, 0.25f, 0.05f);

    LogCapture log;
    nlohmann::json bad = nlohmann::json::parse(
        R"({"name": "Bad", "components": [{"type": "NavMeshObstacle", "shape": "Sphere"}]})");
    GameObject* made = Templates::Build(bad, "inline", nullptr, &errors);
    // A bad field value is counted and logged, but the object is still made, so one mistake does
    // not lose the whole template.
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Box\" or \"Capsule\""));
}

}  // namespace
