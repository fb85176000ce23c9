#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// Lets an animation play a clip of the sound manager's table on its own
// object's audio source: clip events "Sound_One_Play" and "Sound_Loop_Play"
// with the clip index as their integer argument.
class Sound_Event : public engine::Component {
  public:
    void Sound_One_Play(int index);
    void Sound_Loop_Play(int index);

    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

    engine::Ref<engine::AudioSource> Audio_Source;  // the object's own source, taken when it is created

  protected:
    void Awake() override;
};
