/*
 * Connects the agent component to the NavWorld service, which does the actual navigation. Enabling
 * stores the service and registers the agent, and disabling undoes both, so nav_ being set means
 * the agent is registered. The queries and commands forward to the service while it is set and
 * otherwise return a neutral answer.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/math/Mathf.h"
#include "engine/nav/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"

namespace engine {

void NavMeshAgent::OnEnable() {
    nav_ = &Runtime::Current().Service<NavWorld>();
    nav_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // Removal has to come before the pointer is cleared. The null test lets OnDestroy call this
    // again after an ordinary disable without removing the agent twice.
    if (nav_) nav_->RemoveAgent(*this);
    nav_ = nullptr;
}

void NavMeshAgent::OnDestroy() {
    OnDisable();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // A disabled agent gets false and the target is not remembered for later.
    return nav_ && nav_->SetDestination(*this, target);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    return nav_ && nav_->Warp(*this, position);
}

float NavMeshAgent::remainingDistance() const {
    // Infinity rather than 0, so a disabled agent does not look as if it had arrived.
    return nav_ ? nav_->RemainingDistance(*this) : Mathf::Infinity;
}

Vector3 NavMeshAgent::nextPosition() const {
    return nav_ ? nav_->NextPosition(*this) : transform().position();
}

Vector3 NavMeshAgent::velocity() const {
    return nav_ ? nav_->Velocity(*this) : Vector3::zero();
}

bool NavMeshAgent::hasPath() const {
    return nav_ && nav_->HasPath(*this);
}

bool NavMeshAgent::pathPending() const {
    return nav_ && nav_->PathPending(*this);
}

bool NavMeshAgent::isOnNavMesh() const {
    return nav_ && nav_->IsOnNavMesh(*this);
}

GRIMHOLD_COMPONENT(NavMeshAgent, "NavMeshAgent",
                   t.Field("speed", &NavMeshAgent::speed)
                       .Field("acceleration", &NavMeshAgent::acceleration)
                       .Field("angularSpeed", &NavMeshAgent::angularSpeed)
                       .Field("radius", &NavMeshAgent::radius)
                       .Field("height", &NavMeshAgent::height)
                       .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
                       .Field("baseOffset", &NavMeshAgent::baseOffset)
                       .Field("updatePosition", &NavMeshAgent::updatePosition)
                       .Field("updateRotation", &NavMeshAgent::updateRotation)
                       .Field("isStopped", &NavMeshAgent::isStopped))

}  // namespace engine
