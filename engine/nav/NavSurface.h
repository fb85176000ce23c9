#pragma once

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class NavWorld;

// Static walkable geometry: a box in its object's transform whose top face is
// walked on. Template fields "center" and "size". The navigation mesh is built
// from every enabled surface; enabling, disabling, moving or resizing one
// makes the next navigation need rebuild the mesh.
class NavSurface : public Component {
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class NavWorld;
    NavWorld* nav_ = nullptr;
};

}  // namespace engine
