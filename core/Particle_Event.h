#pragma once

#include <string_view>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// Lets an animation start the particle effects of its template: the clip
// event "Particle_Play" with an index plays that effect with its children.
class Particle_Event : public engine::Component {
  public:
    // An index with no effect is logged and plays nothing.
    void Particle_Play(int index);

    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

    std::vector<engine::Ref<engine::ParticleSystem>> Parent_Particle_OJ;
};
