#include "modes/SURVIVAL_WEAPON_OJ_Script.h"

#include <string>

#include "engine/math/Quaternion.h"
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
    engine::GameObject* turn = Rotate_OJ.Get();
    if (!turn) return;
    engine::Transform& t = turn->transform();
    t.set_rotation(engine::Quaternion::AngleAxis(Turn_Speed * engine::Time::deltaTime(), {0, 1, 0}) *
                   t.rotation());
}
