#pragma once

#include "engine/object/Component.h"

// Removes its object a while after the object starts (effects, ejected cases).
class Auto_Destroy_Script : public engine::Component {
  public:
    float Auto_Destroy_Time = 5;

  protected:
    void Start() override;
};
