#include "gameplay/WEAPON_Script.h"

#include <algorithm>

#include "core/Link_Script.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(WEAPON_Script, "WEAPON_Script",
                   t.Field("Shot_Start_Transform", &WEAPON_Script::Shot_Start_Transform))

void WEAPON_Script::Weapon_Init() {
    const GAMEPLAY_MODE mode = Link_Script::i()->GamePlay_Mode;
    if (mode == GAMEPLAY_MODE::TRIAL || mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
        Magazine_NOW = Magazine_MAX;
        return;
    }
    const int taken = std::clamp(Magazine_MAX - Magazine_NOW, 0, std::max(Totoal_Bullet, 0));
    Magazine_NOW += taken;
    Totoal_Bullet -= taken;
}
