/*
 * Ties an obstacle's enabled time to its registration with the current runtime's NavWorld, and
 * declares its template fields. NavWorld reads the public fields itself at each look, so changing
 * them needs no call here.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavWorld.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    nav_ = &Runtime::Current().Service<NavWorld>();
    nav_->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    // The pointer is already null when OnDestroy follows a disable, or when NavWorld was destroyed
    // first and cleared it.
    if (nav_) nav_->RemoveObstacle(*this);
    nav_ = nullptr;
}

void NavMeshObstacle::OnDestroy() {
    OnDisable();
}

namespace {

// An unknown name reports an error and leaves the shape at its earlier value.
void ReadShape(NavMeshObstacle& o, const nlohmann::json& v, FieldContext& ctx) {
    if (v == "Box")
        o.shape = NavMeshObstacle::Shape::Box;
    else if (v == "Capsule")
        o.shape = NavMeshObstacle::Shape::Capsule;
    else
        ctx.Error("expected \"Box\" or \"Capsule\"");
}

}  // namespace

GRIMHOLD_COMPONENT(NavMeshObstacle, "NavMeshObstacle",
                   t.Custom("shape", ReadShape)
                       .Field("center", &NavMeshObstacle::center)
                       .Field("size", &NavMeshObstacle::size)
                       .Field("radius", &NavMeshObstacle::radius)
                       .Field("height", &NavMeshObstacle::height)
                       .Field("carving", &NavMeshObstacle::carving))

}  // namespace engine
