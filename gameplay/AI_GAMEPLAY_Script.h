#pragma once

#include "engine/object/Component.h"

// The player-versus-player rival on "AI_Camera_SET". The driver hands it to the
// zombies it makes; the rival's own play comes with the rival.
class AI_GAMEPLAY_Script : public engine::Component {
  public:
};
