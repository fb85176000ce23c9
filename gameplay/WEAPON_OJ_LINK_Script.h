#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The weapon rig "Weapon_Set": its lists of weapon model objects, each named by
// its weapon index. Scene data; the driver copies both lists at its start.
class WEAPON_OJ_LINK_Script : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> Weapon_OJ;
    std::vector<engine::Ref<engine::GameObject>> Survival_Weapon_OJ;
};
