#pragma once

#include "core/PersistentSingleton.h"

class GAMEPLAY_Script;
class ZOMBIE_Script;

// Plays a mission by itself for scripted runs, soaks and benchmarks (the runner's
// "autoplay on|off"). While on, in every frame of play it turns the view toward
// the nearest living zombie in sight through the look control's own drag, holds
// the fire control while it has a target, reloads when the magazine is empty and
// throws a grenade when three or more zombies are within 5 m. It only presses what
// a player's touches reach; it never changes game state itself.
class Autoplay_Script : public PersistentSingleton<Autoplay_Script, "Autoplay_Script"> {
  public:
    bool Autoplay_On = false;

    void Autoplay_Set(bool on);

    // The angles (pitch, yaw in [0, 360)) the aim needs to look at a point, in its
    // parent's frame; false when the point is outside the look limits.
    static bool Look_Angles(const GAMEPLAY_Script& driver, engine::Vector3 point, float& pitch, float& yaw);

  private:
    void Update() override;
    void Play_Step(GAMEPLAY_Script& driver);
    ZOMBIE_Script* Target(GAMEPLAY_Script& driver, float& pitch, float& yaw);
    static bool Crowded(const GAMEPLAY_Script& driver);
    void Release(GAMEPLAY_Script& driver);

    bool holding_ = false;
};
