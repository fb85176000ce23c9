#pragma once

#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite drawn in the object's rectangle, tinted by the colour. A filled
// image shows only fillAmount (0..1) of itself: the game's gauges.
class Image : public Graphic {
  public:
    // Numbered as the engine the content was authored for numbers them.
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const Sprite& sprite() const { return sprite_; }
    void set_sprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // The sprite of that name on the sheet at that resource path; false (logged,
    // sprite unchanged) when the sheet or the sprite is missing.
    bool SetSprite(std::string_view sheetPath, std::string_view name);

    Type type() const { return type_; }
    void set_type(Type t) { type_ = t; }
    // Clamped to [0, 1]; a value that is not a number reads as 0.
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool on) { fillClockwise_ = on; }

    // Sizes the rectangle to the sprite's pixel size (one unit per pixel).
    void SetNativeSize();

  private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine
