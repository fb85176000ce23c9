#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

// A line through a list of points (beams, tracers), headless: its state.
// Template fields: "positions", "startWidth", "endWidth", "startColor", "endColor".
class LineRenderer : public Component {
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void set_positionCount(int count);
    // An index outside 0..positionCount-1 is logged and changes nothing.
    void SetPosition(int index, const Vector3& position);
    // An index outside the list is logged and reads as zero.
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth() const { return startWidth_; }
    void set_startWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void set_endWidth(float w) { endWidth_ = w; }
    const Color& startColor() const { return startColor_; }
    void set_startColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void set_endColor(const Color& c) { endColor_ = c; }

  private:
    friend struct LineRendererFields;
    std::vector<Vector3> positions_;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
};

}  // namespace engine
