/*
 * Keeps the anchored position and the Transform's local position in step. PullIn reads a Transform
 * move back into the anchored position and PushIn writes the anchored position out; a sync pulls
 * first, so that an outside move is not overwritten. Both need the parent's rectangle, which is
 * either found by climbing the parents or handed down by a walk from the top. Changes of anchors,
 * pivot and size go through ChangeRect, which settles pending moves first. The bookkeeping is
 * mutable, so const queries may write to the Transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/UiFields.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

namespace {

RectTransform* ParentRectTransform(const Transform& t) {
    Transform* p = t.parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Exact compare: any write to the Transform, however small, is a move.
bool SameBits(float a, float b) {
    // NaN counts as equal to NaN here; otherwise a NaN position would look like a fresh move on
    // every sync.
    return a == b || (std::isnan(a) && std::isnan(b));
}

ObjectId ParentId(const Transform& t) {
    return t.parent() ? t.parent()->Id() : ObjectId{};
}

}  // namespace

// Recurses through rect() up to the first parent without a rect transform, so the cost grows with
// depth. The tree walks pass the rectangle down instead.
Rect RectTransform::ParentRect() const {
    RectTransform* p = ParentRectTransform(transform());
    // Under a plain Transform the rectangle hangs from the parent's origin.
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    Vector2 lo = p.min() + Vector2::Scale(anchorMin_, p.size());
    Vector2 hi = p.min() + Vector2::Scale(anchorMax_, p.size());
    return lo + Vector2::Scale(hi - lo, pivot_);
}

Vector2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& p) const {
    // The anchors' share of the parent plus the delta: anchors 0 and 1 in a parent 200 wide with
    // delta -20 give 180, and pivot 0.5 starts the rectangle at -90.
    Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, p.size()) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

void RectTransform::PullIn(const Rect& parentRect) const {
    const Transform& t = transform();
    const Vector3& lp = t.localPosition();
    // Before the first sync the Transform's position counts as a move and wins over the stored
    // anchored position. z is not compared, so changing depth alone is no move.
    if (!synced_ || !(ParentId(t) == lastParent_) || !SameBits(lp.x, lastLocal_.x) ||
        !SameBits(lp.y, lastLocal_.y)) {
        anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorReferenceIn(parentRect);
        lastLocal_ = Vector2(lp.x, lp.y);
        lastParent_ = ParentId(t);
        synced_ = true;
        // Nothing has been written under this parent rectangle yet, so SyncIn must not take its
        // shortcut until the next push.
        pushed_ = false;
    }
}

void RectTransform::PushIn(const Rect& parentRect) const {
    Vector2 p = AnchorReferenceIn(parentRect) + anchoredPosition_;
    Transform& t = transform();
    Vector3 lp = t.localPosition();
    if (!SameBits(lp.x, p.x) || !SameBits(lp.y, p.y)) t.set_localPosition(Vector3(p.x, p.y, lp.z));
    // Remembering the value just written keeps the next pull from taking it for an outside move.
    lastLocal_ = p;
    lastParent_ = ParentId(t);
    synced_ = true;
    pushed_ = true;
    lastParentRect_ = parentRect;
}

void RectTransform::Pull() const {
    PullIn(ParentRect());
}

void RectTransform::Push() const {
    PushIn(ParentRect());
}

void RectTransform::Sync() const {
    Rect parentRect = ParentRect();
    PullIn(parentRect);
    PushIn(parentRect);
}

RectTransform::Placement RectTransform::SyncIn(const Rect& parentRect) const {
    const Transform& t = transform();
    const Vector3& lp = t.localPosition();
    const bool sameParent = synced_ && ParentId(t) == lastParent_;
    // Worked out before PullIn, which can clear pushed_ and update lastParent_; afterwards Moved
    // and Replaced could not be told apart.
    const bool sameRect = sameParent && pushed_ && SameBits(parentRect.x, lastParentRect_.x) &&
                          SameBits(parentRect.y, lastParentRect_.y) &&
                          SameBits(parentRect.width, lastParentRect_.width) &&
                          SameBits(parentRect.height, lastParentRect_.height);
    if (sameRect && SameBits(lp.x, lastLocal_.x) && SameBits(lp.y, lastLocal_.y)) return Placement::Unchanged;
    PullIn(parentRect);
    PushIn(parentRect);
    return sameRect ? Placement::Moved : Placement::Replaced;
}

void RectTransform::OnEnable() {
    Sync();
}

void RectTransform::SyncAncestry() const {
    // World positions depend on the local position of each ancestor, and each rectangle on the one
    // above it, so the chain is gathered upwards and then placed from the top down.
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = ParentRectTransform(r->transform())) chain.push_back(r);
    // The top of the chain hangs under a plain Transform or nothing.
    Rect parentRect{};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->SyncIn(parentRect);
        parentRect = (*it)->RectIn(parentRect);
    }
}

// A child without a rect transform ends the walk on its branch: what hangs under it sees an empty
// parent rectangle, which this change cannot alter.
void RectTransform::PullChildren(const Rect& mine) const {
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto* child = t.GetChild(i).gameObject().GetComponent<RectTransform>()) {
            child->PullIn(mine);
            child->PullChildren(child->RectIn(mine));
        }
    }
}

void RectTransform::PlaceChildren(const Rect& mine) const {
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& go = t.GetChild(i).gameObject();
        if (!go.activeSelf()) continue;
        if (auto* child = go.GetComponent<RectTransform>()) {
            child->SyncIn(mine);
            child->PlaceChildren(child->RectIn(mine));
        }
    }
}

Vector2 RectTransform::anchoredPosition() const {
    Pull();
    return anchoredPosition_;
}

// No pull first: both coordinates are replaced, so a pending Transform move is dropped. Children
// need no update, as their parent rectangle does not depend on its position.
void RectTransform::set_anchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Push();
}

// A change of this rectangle: children first take any pending moves under the
// old rectangle, then follow the new one.
void RectTransform::ChangeRect(Vector2& member, Vector2 v) {
    if (SameBits(member.x, v.x) && SameBits(member.y, v.y)) return;
    const Rect parentRect = ParentRect();
    // The pull has to precede the write to member, which is one of the anchors, the pivot or the
    // size delta. AnchorReferenceIn uses the anchors and the pivot, so pulling later would read a
    // pending move against the wrong reference.
    PullIn(parentRect);
    PullChildren(RectIn(parentRect));
    member = v;
    PushIn(parentRect);
    PlaceChildren(RectIn(parentRect));
}

void RectTransform::set_anchorMin(Vector2 v) {
    ChangeRect(anchorMin_, v);
}
void RectTransform::set_anchorMax(Vector2 v) {
    ChangeRect(anchorMax_, v);
}
void RectTransform::set_pivot(Vector2 v) {
    ChangeRect(pivot_, v);
}
void RectTransform::set_sizeDelta(Vector2 v) {
    ChangeRect(sizeDelta_, v);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect p = ParentRect();
    Vector2 d = sizeDelta_;
    // Solves size = parent size * anchor span + delta: size 250 in a parent of 400 with anchors
    // 0.25 and 0.75 needs a delta of 50. The mask keeps the index at 0 or 1.
    d[axis & 1] = size - p.size()[axis & 1] * (anchorMax_[axis & 1] - anchorMin_[axis & 1]);
    set_sizeDelta(d);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    SyncAncestry();
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint(Vector3(r.xMin(), r.yMin(), 0));
    corners[1] = t.TransformPoint(Vector3(r.xMin(), r.yMax(), 0));
    corners[2] = t.TransformPoint(Vector3(r.xMax(), r.yMax(), 0));
    corners[3] = t.TransformPoint(Vector3(r.xMax(), r.yMin(), 0));
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Under rotation or negative scale any corner can be the extreme one, so all four are
    // compared.
    float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
    for (int i = 1; i < 4; ++i) {
        xmin = std::min(xmin, c[i].x);
        xmax = std::max(xmax, c[i].x);
        ymin = std::min(ymin, c[i].y);
        ymax = std::max(ymax, c[i].y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

Vector2 RectTransform::WorldCenter() const {
    Vector3 c[4];
    GetWorldCorners(c);
    return Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    SyncAncestry();
    const Transform& t = transform();
    Vector3 o = t.TransformPoint(Vector3(0, 0, 0));
    Vector3 ax = t.TransformPoint(Vector3(1, 0, 0)) - o;
    Vector3 ay = t.TransformPoint(Vector3(0, 1, 0)) - o;
    // Inverts the 2x2 matrix of the projected local axes. For an object at (100, 50) with scale 2,
    // det is 4 and screen point (110, 50) gives local x = 10 * 2 / 4 = 5.
    float det = ax.x * ay.y - ax.y * ay.x;
    // Written as a negated comparison so that a NaN determinant is refused too. local is then left
    // untouched.
    if (!(std::fabs(det) > 1e-12f)) return false;
    float dx = screen.x - o.x;
    float dy = screen.y - o.y;
    local = Vector2((dx * ay.y - dy * ay.x) / det, (ax.x * dy - ax.y * dx) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

namespace uf = ui_fields;
// The fields are bound to the setters, so an anchor, pivot or size value passes through ChangeRect
// and reaches the children.
GRIMHOLD_COMPONENT(
    RectTransform, "RectTransform",
    t.Custom("anchorMin",
             uf::Property<Vector2, RectTransform>(&RectTransform::anchorMin, &RectTransform::set_anchorMin))
        .Custom("anchorMax", uf::Property<Vector2, RectTransform>(&RectTransform::anchorMax,
                                                                  &RectTransform::set_anchorMax))
        .Custom("pivot",
                uf::Property<Vector2, RectTransform>(&RectTransform::pivot, &RectTransform::set_pivot))
        .Custom("sizeDelta", uf::Property<Vector2, RectTransform>(&RectTransform::sizeDelta,
                                                                  &RectTransform::set_sizeDelta))
        .Custom("anchoredPosition",
                uf::Property<Vector2, RectTransform>(&RectTransform::anchoredPosition,
                                                     &RectTransform::set_anchoredPosition)))

}  // namespace engine
