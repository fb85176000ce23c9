#pragma once

#include <string_view>

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, set by code or by pressing and
// dragging along the slider. The fill rectangle stretches to the value (or a
// filled fill image shows it as its amount) and the handle sits at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); raises
    // onValueChanged only when the value changes.
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void set_normalizedValue(float t);

    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);
    Ref<RectTransform> fillRect() const { return fillRect_; }
    void set_fillRect(Ref<RectTransform> r);
    Ref<RectTransform> handleRect() const { return handleRect_; }
    void set_handleRect(Ref<RectTransform> r);

    UiEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;

  private:
    // Template fields are stored as written and fitted together at OnEnable.
    friend struct SliderFields;

    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);
    int axis() const;
    bool reversed() const;

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
