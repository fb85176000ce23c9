#pragma once

#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"

// Effects and shots made from a stored template at a point of the world. A
// missing template is logged by the loader and makes nothing.
class Mission_Effect {
  public:
    static engine::GameObject* Make(std::string_view path, engine::Vector3 position,
                                    engine::Quaternion rotation = engine::Quaternion::identity());
    // An effect at a point turned to face a viewer (blood toward the player's rig).
    static engine::GameObject* Make_Facing(std::string_view path, engine::Vector3 position,
                                           engine::Vector3 viewer);
};
