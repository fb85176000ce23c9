#pragma once

#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves the content (a child of the viewport) along
// the enabled axes. After the release the content coasts with its velocity,
// which decays by decelerationRate per second and is cut to exactly zero once
// below one unit per second. Elastic movement lets the content be pulled past
// its edges and springs it back; clamped movement stops it at the edges.
// Velocity and positions are in the viewport's units; a normalised position of
// 0 shows the content's left (bottom) edge, 1 its right (top) edge. The
// content rectangle counts as at least as large as the viewport.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content() const { return content_; }
    void set_content(Ref<RectTransform> c) { content_ = c; }
    // The visible area; the scroll view's own rectangle when not set.
    Ref<RectTransform> viewport() const { return viewport_; }
    void set_viewport(Ref<RectTransform> v) { viewport_ = v; }
    RectTransform& viewRect() const;

    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void set_movementType(MovementType m) { movementType_ = m; }
    // Seconds the elastic spring takes to bring the content back.
    float elasticity() const { return elasticity_; }
    void set_elasticity(float s) { elasticity_ = s; }
    bool inertia() const { return inertia_; }
    void set_inertia(bool on) { inertia_ = on; }
    // Fraction of the velocity left after one second of coasting.
    float decelerationRate() const { return decelerationRate_; }
    void set_decelerationRate(float r) { decelerationRate_ = r; }

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    // Being dragged now.
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float p);
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float p);

    // Raised with the normalised position whenever the content or the view moved.
    UiEvent<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box& o) const {
            return min.x == o.min.x && min.y == o.min.y && max.x == o.max.x && max.y == o.max.y;
        }
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    void UpdatePrevData();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    mutable Box viewBounds_, contentBounds_;
    Box prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
};

}  // namespace engine
