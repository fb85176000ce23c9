#pragma once

#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"

// The offerwall opened from a menu control: busy indicator up and the music
// paused while it shows; its gold is added and its reward notice opened when
// it pays; the reconnect notice when it cannot show. The answer goes only to
// a live owner (the offerwall service drops it otherwise and grants the gold
// itself), and every answer restores the music and the busy indicator.
class Offerwall_Request {
  public:
    static constexpr int Menu_Music = 72;

    static void Open(const engine::GameObject* owner);
    static void Answer(TAPJOY_RECEIVE_RESULT result);
};
