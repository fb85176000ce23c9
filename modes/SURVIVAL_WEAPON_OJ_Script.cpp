/*
 * Shows the model whose object name equals the weapon index and keeps Rotate_OJ turning about the
 * world's up axis.
 */
#include "modes/SURVIVAL_WEAPON_OJ_Script.h"

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

GRIMHOLD_COMPONENT(SURVIVAL_WEAPON_OJ_Script, "SURVIVAL_WEAPON_OJ_Script",
                   t.Field("Rotate_OJ", &SURVIVAL_WEAPON_OJ_Script::Rotate_OJ)
                       .Field("Weapon_OJ", &SURVIVAL_WEAPON_OJ_Script::Weapon_OJ))

void SURVIVAL_WEAPON_OJ_Script::Weapon_OJ_View(int index) {
    const std::string name = std::to_string(index);
    for (const auto& model : Weapon_OJ)
        if (engine::GameObject* go = model.Get()) go->SetActive(go->name() == name);
}

void SURVIVAL_WEAPON_OJ_Script::Update() {
    // Scaling by the frame time keeps the speed the same at any frame rate: a 0.5 second frame
    // turns 15 degrees.
    if (engine::GameObject* turn = Rotate_OJ.Get())
        turn->transform().Rotate(
            engine::Vector3::up() * (Turn_Degrees_Per_Second * engine::Time::deltaTime()),
            engine::Space::World);
}
