/*
 * Registers a surface with the current runtime's NavWorld while enabled; a second OnDisable, or
 * one after the world is gone, finds a null pointer and does nothing.
 */
#include "engine/nav/NavSurface.h"

#include "engine/nav/NavWorld.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"

namespace engine {

void NavSurface::OnEnable() {
    nav_ = &Runtime::Current().Service<NavWorld>();
    nav_->AddSurface(*this);
}

void NavSurface::OnDisable() {
    if (nav_) nav_->RemoveSurface(*this);
    nav_ = nullptr;
}

void NavSurface::OnDestroy() {
    OnDisable();
}

GRIMHOLD_COMPONENT(NavSurface, "NavSurface",
                   t.Field("center", &NavSurface::center).Field("size", &NavSurface::size))

}  // namespace engine
