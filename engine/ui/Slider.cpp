/*
 * Turns presses and drags into a number within a range and shows it by moving anchors or filling
 * an image. A pointer position becomes a fraction of the track, is mapped onto the range, then
 * fitted by Clamp and stored by Set, which redraws and notifies. Setters for the range, rounding,
 * direction and rectangles end in UpdateVisuals, so the picture follows the state. Template
 * loading writes the numbers unfitted, and OnEnable fits them.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {

// The result indexes Vector2 components: 0 is x, 1 is y.
int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
    // NaN compares false with everything, so it is replaced by the minimum before the range check.
    if (std::isnan(v)) v = minValue_;
    v = Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = Clamp(v);
    // The fitted values are compared, so a drag that stays on the same whole number or beyond an
    // end raises no repeated notice.
    if (next == value_) return;
    // Stored and drawn before the notice, so a listener that reads the slider sees the new state.
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would make the fraction a division by zero.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::set_normalizedValue(float t) {
    // Goes through set_value, so the result is rounded and notified too: on a whole-number range
    // of 0 to 10, 0.26 gives 2.6 and is stored as 3.
    set_value(Mathf::Lerp(minValue_, maxValue_, t));
}

// Changing the range or the rounding re-clamps the value, with a notice when it moves.
void Slider::set_minValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Set redraws only when the value moves, but a new limit shifts the fraction even when it does
    // not: 5 is 0.5 of 0 to 10 and 0 of 5 to 10.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::set_fillRect(Ref<RectTransform> r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::set_handleRect(Ref<RectTransform> r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.Get()) {
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->set_fillAmount(t);
        } else {
            // Full stretch on both axes; only the sliding axis is narrowed below. At t = 0.25 the
            // fill spans 0 to 0.25, or 0.75 to 1 when reversed.
            Vector2 lo = Vector2::zero(), hi = Vector2::one();
            if (reversed())
                lo[a] = 1.0f - t;
            else
                hi[a] = t;
            fill->set_anchorMin(lo);
            fill->set_anchorMax(hi);
        }
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        // Both anchors meet at one point on the sliding axis, while the other axis stays stretched
        // across the parent.
        lo[a] = hi[a] = reversed() ? 1.0f - t : t;
        handle->set_anchorMin(lo);
        handle->set_anchorMax(hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    // The track is the area the handle (or the fill) moves in.
    RectTransform* track = nullptr;
    // The handle's parent is preferred; the fill's parent, then the slider's own rectangle, serve
    // when the earlier choice has no RectTransform.
    if (RectTransform* h = handleRect_.Get(); h && h->transform().parent())
        track = h->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!track)
        if (RectTransform* f = fillRect_.Get(); f && f->transform().parent())
            track = f->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!track) track = &RectTransform::Of(gameObject());
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(eventData.position, local)) return;
    Rect r = track->rect();
    const int a = axis();
    if (r.size()[a] <= 0) return;
    // Measured from the track's low edge: with an edge at -100 and a size of 200, a local 50 gives
    // 0.75, or 0.25 when reversed. Clamping lets a drag run past the ends and hold the limit.
    float t = Mathf::Clamp01((local[a] - r.position()[a]) / r.size()[a]);
    set_normalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The press is recorded even when the control is not interactable; only the value change
    // depends on that.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateFromPointer(eventData);
}

// The handle follows the finger at once, without waiting for the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    // Template values arrive in any order; the value is fitted to the final range.
    Set(value_, false);
    // Needed even after Set, which returns early without drawing when the loaded value already
    // fits.
    UpdateVisuals();
}

// Writes the fields directly, past the setters. With the default range of 0 to 1, a value of 50
// read before a maxValue of 100 would otherwise be cut to 1 and lost.
struct SliderFields {
    static void Min(Slider& s, const nlohmann::json& v, FieldContext& ctx) { Raw(s.minValue_, v, ctx); }
    static void Max(Slider& s, const nlohmann::json& v, FieldContext& ctx) { Raw(s.maxValue_, v, ctx); }
    static void Whole(Slider& s, const nlohmann::json& v, FieldContext& ctx) { Raw(s.wholeNumbers_, v, ctx); }
    static void Value(Slider& s, const nlohmann::json& v, FieldContext& ctx) { Raw(s.value_, v, ctx); }

  private:
    template <typename F>
    static void Raw(F& slot, const nlohmann::json& v, FieldContext& ctx) {
        FieldCodec<F>::Read(v, slot, ctx);
    }
};

namespace uf = ui_fields;
using S = Slider;
GRIMHOLD_COMPONENT(
    S, "Slider",
    t.Custom("interactable", uf::Property<bool, S>(&S::interactable, &S::set_interactable))
        .Custom("minValue", &SliderFields::Min)
        .Custom("maxValue", &SliderFields::Max)
        .Custom("wholeNumbers", &SliderFields::Whole)
        .Custom("value", &SliderFields::Value)
        .Custom("direction", uf::EnumProperty<S::Direction, S>(&S::direction, &S::set_direction,
                                                               {{"LeftToRight", S::Direction::LeftToRight},
                                                                {"RightToLeft", S::Direction::RightToLeft},
                                                                {"BottomToTop", S::Direction::BottomToTop},
                                                                {"TopToBottom", S::Direction::TopToBottom}}))
        .Custom("fillRect", uf::RefProperty<Ref<RectTransform>, S>(&S::set_fillRect))
        .Custom("handleRect", uf::RefProperty<Ref<RectTransform>, S>(&S::set_handleRect))
        .Custom("targetGraphic", uf::RefProperty<Ref<Graphic>, S>(&S::set_targetGraphic)))

}  // namespace engine
