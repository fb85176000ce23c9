/*
 * Moves a content rectangle inside a viewport by drag, spring and inertia, measuring in the
 * viewport's local space. UpdateBounds refreshes the view and content boxes, CalculateOffset
 * derives from them how far the content is out of its edges, and SetContentAnchoredPosition
 * applies a move and measures again. OnBeginDrag records where pointer and content started, and
 * OnDrag places the content relative to that. LateUpdate springs or coasts while no drag is on,
 * tracks the velocity during one, and raises onValueChanged when position or boxes differ from the
 * last snapshot.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Critically damped spring toward target (the engine's SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Comes to zero, as output was just set to the target. dt must be above zero, or this
        // would be 0 / 0; LateUpdate checks that.
        velocity = (output - originalTarget) / dt;
    }
    return output;
}

// How far content pulled `overStretch` past its edge is drawn: less and less
// the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Approaches viewSize but never reaches it: 200 past the edge of a 200 view is drawn as 200 *
    // (1 - 1 / 1.55), about 71.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretch);
}

}  // namespace

// Without a live viewport the object's own rectangle serves as the view.
RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.Get()) return *v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::UpdateBounds() const {
    RectTransform& view = viewRect();
    Rect vr = view.rect();
    viewBounds_ = {vr.min(), vr.max()};
    RectTransform* c = content_.Get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // Going through world corners brings the content's own scale and rotation into the box, which
    // is axis-aligned in view space.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts inside out, so that the first corner sets both ends.
    Box b{{inf, inf}, {-inf, -inf}};
    for (const Vector3& corner : corners) {
        Vector2 local;
        if (!view.ScreenPointToLocalPoint(Vector2(corner.x, corner.y), local)) {
            contentBounds_ = {};
            return;
        }
        b.min = Vector2::Min(b.min, local);
        b.max = Vector2::Max(b.max, local);
    }
    // Content smaller than the view counts as the view's size, around its pivot.
    Vector2 size = b.size();
    Vector2 center = (b.min + b.max) * 0.5f;
    Vector2 viewSize = viewBounds_.size();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = viewSize[axis] - size[axis];
        if (excess > 0) {
            // Keeps the pivot's edge in place as the box grows: with view 100, content 60 and
            // pivot 1 the centre moves down by 20, and the top edge stays where it was.
            center[axis] -= excess * (c->pivot()[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// How far the content must move (after moving by delta) to be back inside its
// edges; zero when it is inside or the movement is unrestricted.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min + delta;
    Vector2 max = contentBounds_.max + delta;
    if (horizontal_) {
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        // A gap on the low side gives a negative offset: view 0 to 100 with content 10 to 160
        // yields -10. The tolerance keeps rounding errors from starting the spring. The box is at
        // least as large as the view, so gaps on both sides cannot occur together.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    // A locked axis keeps its present coordinate, whatever the caller worked out for it.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->set_anchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    // Layouts come first, because a group may still resize the content and the bounds must show
    // its final size.
    UiSystem::Get().RebuildLayouts();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
            Vector2 start = c->anchoredPosition();
            Vector2 position = start;
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
                    float speed = velocity_[axis];
                    // The spring's target is the position at which the offset would be zero. It
                    // takes over from inertia on an axis that is out of its edges.
                    position[axis] =
                        SmoothDamp(start[axis], start[axis] + offset[axis], speed, elasticity_, dt);
                    // A spring only creeps towards rest, so speeds below 1 are cut to zero to let
                    // the motion end.
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[axis] = speed;
                } else if (inertia_) {
                    // The rate is the share of speed left after one second, whatever the frame
                    // rate: 0.25 leaves half after 0.5 seconds.
                    velocity_[axis] *= std::pow(decelerationRate_, dt);
                    if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0;
                }
            }
            // The bounds were measured at start, so the planned move is passed as the delta and
            // corrected before it is applied.
            if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - start);
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            Vector2 measured = (c->anchoredPosition() - prevPosition_) / dt;
            // Blends in part of the latest speed, 0.2 of it at dt 0.02, so that the speed at
            // release reflects several frames and not one jerky one.
            velocity_ = Vector2::Lerp(velocity_, measured, dt * 10);
        }
    }
    Vector2 now = c->anchoredPosition();
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        now.x != prevPosition_.x || now.y != prevPosition_.y) {
        onValueChanged.Invoke(normalizedPosition());
        // Taken after the listeners ran, so a move of the content made by one of them is already
        // in the snapshot and does not count as another change of position next frame.
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Drops the speed left from an earlier release, so that a press stops a coasting list.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content_.Get();
    if (!c || !isActiveAndEnabled()) return;
    UpdateBounds();
    // ScreenPointToLocalPoint leaves its output alone when it fails, so the start needs a value
    // beforehand.
    pointerStartLocal_ = Vector2::zero();
    viewRect().ScreenPointToLocalPoint(eventData.position, pointerStartLocal_);
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content_.Get();
    if (!dragging_ || !c || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!viewRect().ScreenPointToLocalPoint(eventData.position, local)) return;
    UpdateBounds();
    // Counted from the start of the drag and not from the last event, so the resistance at an edge
    // does not add up and the content returns with the finger.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Past an edge the content follows the finger less and less (elastic) or not at all.
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Adding the offset put the content exactly at its edge; this lets it out again by the
        // damped amount. Pulled 200 right past the edge of a 200 view, the offset is -200 and the
        // content ends about 71 past.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is kept, so LateUpdate carries the motion on when inertia is set.
    dragging_ = false;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    UiSystem::Get().RebuildLayouts();
    UpdateBounds();
    float contentSize = contentBounds_.size()[axis];
    float viewSize = viewBounds_.size()[axis];
    // With nothing to scroll the division below could be by zero, so the result is simply one end
    // or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    // View 0 to 100 with content -50 to 250 gives 50 / 200 = 0.25.
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

// The reverse of NormalizedOnAxis. The value is not clamped, so one outside 0 to 1 puts the
// content past its edge, and a locked axis is moved too, as the position is written directly.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    UiSystem::Get().RebuildLayouts();
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // With 200 hidden and a view starting at 0, value 0.25 wants the content to start at -50.
    float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 position = c->anchoredPosition();
    float target = position[axis] + contentMin - contentBounds_.min[axis];
    if (std::fabs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        c->set_anchoredPosition(position);
        // Otherwise leftover speed would carry the content away from the position just set.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
void ScrollRect::set_horizontalNormalizedPosition(float p) {
    SetNormalizedOnAxis(p, 0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
void ScrollRect::set_verticalNormalizedPosition(float p) {
    SetNormalizedOnAxis(p, 1);
}

Vector2 ScrollRect::normalizedPosition() const {
    return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

void ScrollRect::Awake() {
    RectTransform::Of(gameObject());
}

// The snapshot makes the first LateUpdate report only what changed since enabling.
void ScrollRect::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling does not resume: OnDrag ignores moves until OnBeginDrag sets the
    // flag again.
    dragging_ = false;
    velocity_ = Vector2::zero();
}

namespace uf = ui_fields;
using S = ScrollRect;
// movementType is given by name; the other settings go through their plain setters.
GRIMHOLD_COMPONENT(
    S, "ScrollRect",
    t.Custom("content", uf::RefProperty<Ref<RectTransform>, S>(&S::set_content))
        .Custom("viewport", uf::RefProperty<Ref<RectTransform>, S>(&S::set_viewport))
        .Custom("horizontal", uf::Property<bool, S>(&S::horizontal, &S::set_horizontal))
        .Custom("vertical", uf::Property<bool, S>(&S::vertical, &S::set_vertical))
        .Custom("movementType",
                uf::EnumProperty<S::MovementType, S>(&S::movementType, &S::set_movementType,
                                                     {{"Unrestricted", S::MovementType::Unrestricted},
                                                      {"Elastic", S::MovementType::Elastic},
                                                      {"Clamped", S::MovementType::Clamped}}))
        .Custom("elasticity", uf::Property<float, S>(&S::elasticity, &S::set_elasticity))
        .Custom("inertia", uf::Property<bool, S>(&S::inertia, &S::set_inertia))
        .Custom("decelerationRate", uf::Property<float, S>(&S::decelerationRate, &S::set_decelerationRate)))

}  // namespace engine
