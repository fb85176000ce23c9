#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/LayerMask.h"
#include "engine/object/Component.h"

namespace engine {

// How a light casts shadows. Template field "shadows": 0 none, 1 hard, 2 soft.
enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };

// A scene light, headless: the state the game sets. The culling mask is a layer
// mask (LayerBit) of what it lights, every layer by default. Template fields:
// "cullingMask" (a whole number; -1 is every layer), "intensity", "color",
// "range" (how far a point or spot light reaches, in world units).
class Light : public Component {
  public:
    uint32_t cullingMask() const { return cullingMask_; }
    void set_cullingMask(uint32_t mask) { cullingMask_ = mask; }
    float intensity() const { return intensity_; }
    void set_intensity(float intensity) { intensity_ = intensity; }
    const Color& color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }
    float range() const { return range_; }
    void set_range(float range) { range_ = range; }
    LightShadows shadows() const { return shadows_; }
    void set_shadows(LightShadows shadows) { shadows_ = shadows; }

  private:
    friend struct LightFields;
    uint32_t cullingMask_ = kAllLayers;
    float intensity_ = 1.0f;
    Color color_ = Color::white();
    float range_ = 10.0f;
    LightShadows shadows_ = LightShadows::None;
};

}  // namespace engine
