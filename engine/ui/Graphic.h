#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine {

class RectTransform;

// Something drawn on a canvas: a colour, and whether it takes pointer hits.
// A disabled graphic (or one on an inactive object) is not drawn and takes no
// hits; its object's other components are unaffected.
class Graphic : public Component {
  public:
    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform& rectTransform() const;

    // Whether a press at this screen point lands on the graphic (its whole
    // rectangle; drawn content and alpha play no part).
    virtual bool Raycast(Vector2 screen) const;

  protected:
    explicit Graphic(Color color = Color::white()) : color_(color) {}
    void Awake() override;

  private:
    Color color_;
    bool raycastTarget_ = true;
};

}  // namespace engine
