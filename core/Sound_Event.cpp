/*
 * Forwards clip indices to the SoundManager together with this object's audio source, whether they
 * come from a direct call or from a message that OnMessage turns into the same call.
 */
#include "core/Sound_Event.h"

#include <variant>

#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(Sound_Event, "Sound_Event", (void)t)

void Sound_Event::Awake() {
    Audio_Source = GetComponent<engine::AudioSource>();
}

void Sound_Event::Sound_One_Play(int index) {
    SoundManager::i()->Sound_One_Play(Audio_Source, index);
}

void Sound_Event::Sound_Loop_Play(int index) {
    SoundManager::i()->Sound_Loop_Play(Audio_Source, index);
}

bool Sound_Event::OnMessage(std::string_view message, const engine::MessageArg& arg) {
    if (message != "Sound_One_Play" && message != "Sound_Loop_Play") return false;
    // get_if yields null when the argument holds anything other than an int.
    const int* index = std::get_if<int>(&arg);
    if (!index) {
        engine::Log::Warning("Sound_Event on '" + gameObject().name() + "': " + std::string(message) +
                             " needs a clip index");
        // The message name is known here, so it counts as handled even though nothing plays.
        return true;
    }
    if (message == "Sound_One_Play")
        Sound_One_Play(*index);
    else
        Sound_Loop_Play(*index);
    return true;
}
