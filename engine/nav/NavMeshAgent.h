#pragma once

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class NavWorld;

// An actor that walks the navigation mesh in the shared crowd.
//
// Enabling places it at its transform (the nearest point of the mesh within
// 2 m across and 4 m up or down of the transform's position less baseOffset);
// disabling takes it out of the crowd and drops its path. The settings below are template fields of the same
// names and are read by the navigation phase each frame.
//
// Position: with updatePosition the navigation phase moves the transform to
// nextPosition, and moving the transform from outside moves the agent there
// (keeping its destination). Without it the transform is left alone while
// nextPosition goes on along the path; switching it back on moves the
// transform to the agent. updateRotation turns the transform's yaw toward the
// velocity at angularSpeed degrees per second, keeping it upright.
//
// Paths: SetDestination queues a request that the next navigation phase
// answers (pathPending until then). remainingDistance is the length of the
// path still ahead, +infinity while unknown (no path, or a request pending).
// The agent keeps its path after arriving, so remainingDistance stays valid.
// Arrival: within stoppingDistance of the path's end (when above 0) the agent
// brakes to a stop; isStopped brakes it as well. Braking, like speeding up,
// is limited by acceleration.
class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // degrees per second
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    float baseOffset = 0.0f;  // height of the transform above the mesh
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;

    // False when the agent is not on a mesh or no mesh lies within 5 m across
    // and 10 m up or down of target. An unreachable target gives a path to the
    // reachable point nearest it.
    bool SetDestination(const Vector3& target);
    // Moves the agent (and, with updatePosition, its transform) to the mesh at
    // position and drops its path. False when no mesh lies near position.
    bool Warp(const Vector3& position);

    float remainingDistance() const;
    // Where the agent is, with baseOffset added (its transform when off the mesh).
    Vector3 nextPosition() const;
    Vector3 velocity() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class NavWorld;
    NavWorld* nav_ = nullptr;
    int navSlot_ = -1;
};

}  // namespace engine
