/*
 * Instantiates a stored template and places it in the world; the facing variant only works out a
 * rotation and passes it on.
 */
#include "gameplay/Mission_Effect.h"

#include "engine/resource/Templates.h"

engine::GameObject* Mission_Effect::Make(std::string_view path, engine::Vector3 position,
                                         engine::Quaternion rotation) {
    engine::GameObject* made = engine::Templates::Instantiate(path);
    if (!made) return nullptr;
    made->transform().set_position(position);
    made->transform().set_rotation(rotation);
    return made;
}

engine::GameObject* Mission_Effect::Make_Facing(std::string_view path, engine::Vector3 position,
                                                engine::Vector3 viewer) {
    // The direction runs from the effect to the viewer, so forward points at the viewer.
    return Make(path, position, engine::Quaternion::LookRotation(viewer - position));
}
