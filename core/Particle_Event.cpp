/*
 * Turns a message carrying an index into a played effect: OnMessage unpacks the index and
 * Particle_Play looks it up. Bad input ends in a logged warning.
 */
#include "core/Particle_Event.h"

#include <string>
#include <variant>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(Particle_Event, "Particle_Event",
                   t.Field("Parent_Particle_OJ", &Particle_Event::Parent_Particle_OJ))

void Particle_Event::Particle_Play(int index) {
    engine::ParticleSystem* effect = nullptr;
    if (index >= 0 && static_cast<size_t>(index) < Parent_Particle_OJ.size())
        effect = Parent_Particle_OJ[index].Get();
    // Catches both an index out of range and a slot in range whose reference gives nothing.
    if (!effect) {
        engine::Log::Warning("Particle_Event on '" + gameObject().name() + "': no particle effect " +
                             std::to_string(index));
        return;
    }
    effect->Play(true);
}

bool Particle_Event::OnMessage(std::string_view message, const engine::MessageArg& arg) {
    if (message != "Particle_Play") return false;
    const int* index = std::get_if<int>(&arg);
    if (!index) {
        engine::Log::Warning("Particle_Event on '" + gameObject().name() + "': Particle_Play needs an index");
        // True because the message was recognised, though nothing plays; false is left for other
        // message names.
        return true;
    }
    Particle_Play(*index);
    return true;
}
