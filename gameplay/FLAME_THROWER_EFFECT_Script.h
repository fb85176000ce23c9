#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// Holds the flame beam's particles for the weapon models; the driver and the
// rival start and stop it.
class FLAME_THROWER_EFFECT_Script : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> Flame_Particle;
};
