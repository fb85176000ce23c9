#pragma once

#include "engine/physics/Physics.h"

namespace engine {

// Routes Physics queries to a stand-in while it lives, then restores what was there before.
class ScopedPhysicsQueries {
  public:
    explicit ScopedPhysicsQueries(PhysicsQueries& queries) : previous_(Physics::QueriesOverride()) {
        Physics::SetQueries(&queries);
    }
    ~ScopedPhysicsQueries() { Physics::SetQueries(previous_); }
    ScopedPhysicsQueries(const ScopedPhysicsQueries&) = delete;
    ScopedPhysicsQueries& operator=(const ScopedPhysicsQueries&) = delete;

  private:
    PhysicsQueries* previous_;
};

}  // namespace engine
