#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/object/FrameSystem.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavSurface;

// The navigation service: one Recast-built mesh from the enabled NavSurface
// boxes less the carving NavMeshObstacle volumes, and one Detour crowd that
// moves every NavMeshAgent in the Navigation phase (scaled time).
//
// The mesh is built by Build() (the scene load calls it), or lazily when an
// agent needs it and the walkable geometry has changed since the last build
// (a surface or carving obstacle enabled, disabled, moved or resized). A
// rebuild keeps every agent where it is and asks again for its destination.
//
// Coordinates: the engine is left-handed, Detour right-handed; Z is mirrored
// at the boundary (see NavCoords) and triangle winding reversed there.
// Non-carving obstacles are parked in the crowd as agents that never move,
// so the steering and collision of the other agents keeps clear of them.
class NavWorld : public FrameSystem {
  public:
    NavWorld();
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Builds the mesh now; false (with a logged error) when nothing is walkable.
    bool Build();
    // Forgets the mesh's inputs so the next need rebuilds it.
    void Invalidate();
    bool HasMesh() const;

    const NavBuildSettings& settings() const;
    // Takes effect at the next build; invalidates the mesh.
    void SetSettings(const NavBuildSettings& settings);

    void Navigation(float dt) override;
    // Answers destinations set after the Navigation phase (late updates), so a
    // request is never pending beyond the frame it was made in.
    void EndFrame(float dt) override;

  private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    friend class NavSurface;

    void AddSurface(NavSurface& surface);
    void RemoveSurface(NavSurface& surface);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    float RemainingDistance(const NavMeshAgent& agent);
    Vector3 NextPosition(const NavMeshAgent& agent) const;
    Vector3 Velocity(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    bool IsOnNavMesh(const NavMeshAgent& agent) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
