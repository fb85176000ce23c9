#pragma once

#include <string_view>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

class WEAPON_Script;

// The flame thrower's beam and the laser beams a shooter (the player or the rival)
// holds at its muzzle. Each shooter keeps its own fields; these act on them, so the
// two shooters' flames light, relight and fade the same way.
namespace Weapon_Beams {

inline constexpr char Flame_Beam[] = "10_Effect_Prefab/FlameThrower_Beam_01";

// The shooter's flame fields.
struct Flame {
    engine::Ref<engine::GameObject>& OJ;
    engine::Ref<engine::ParticleSystem>& Main;
    engine::ParticleSystem::MinMaxCurve& Start_Life_Time;
    engine::RoutineHandle& Coroutine;
};

// A template placed at the muzzle and made its child.
engine::GameObject* At_Muzzle(std::string_view path, engine::GameObject* muzzle);

// Lights the flame at the muzzle, or relights one that is fading. False when it was
// already burning or nothing could be placed.
bool Flame_Make(engine::Component& owner, Flame flame, engine::GameObject* muzzle);

// Starts the flame's fade, once: a fade already running goes on (the end countdown asks every frame).
void Flame_Disable(engine::Component& owner, Flame flame);

// The laser beam template for the weapon in hand: the plasma gun's by its card's attack level
// (a weapon without a card counts as level 0).
std::string_view Laser_Beam_Path(const WEAPON_Script& weapon);

}  // namespace Weapon_Beams
