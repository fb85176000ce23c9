#pragma once

#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class GameObject;

// The rectangle of an interface object, placed in its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), a size
// delta and an anchored position (the pivot's offset from the anchor point).
//
// Scale and rotation stay on the object's Transform. The Transform's local
// position mirrors the anchored position: code and tweens may move either one;
// a move of the Transform (or a new parent, after which the Transform's local
// pose counts) is read back as a new anchored position, while a change of the
// parent's rectangle keeps the anchored position (the object stays at its
// anchor). World space of a screen-space canvas is screen pixels,
// origin bottom-left.
class RectTransform final : public Component {
  public:
    // The object's rect transform, added when it has none.
    static RectTransform& Of(GameObject& go);

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 v);

    // The rectangle in the object's local space (the pivot is the origin).
    Rect rect() const;
    // Makes the size along axis (0 x, 1 y) `size` with the present anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // World corners of rect(): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The screen-pixel box around the world corners (z ignored).
    Rect WorldRect() const;
    Vector2 WorldCenter() const;
    // The local point (in rect() space) over a screen point, projected straight
    // onto the screen (z and z scale play no part). False when the object is
    // flat along x or y (scale 0), as nothing can be over it then.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Brings the Transform's local position and the anchored position together
    // (the interface system does this every frame; queries do it on their own).
    void Sync() const;

    // What a sync had to do.
    enum class Placement {
        Unchanged,  // placed already under this parent rectangle, nothing moved
        Moved,      // the Transform moved: its anchored position was read back
        Replaced,   // new parent or parent rectangle: placed again, its own rectangle may differ
    };
    // Sync() with the parent's rectangle already known, as a walk down the tree
    // has it; cheap when nothing changed since this object was last placed.
    Placement SyncIn(const Rect& parentRect) const;
    // rect() under a known parent rectangle.
    Rect RectIn(const Rect& parentRect) const;
    // The parent's rect() (empty under a plain Transform).
    Rect ParentRect() const;

  protected:
    // A subtree that was hidden is placed as it is shown: the interface system
    // leaves hidden objects out of its frame walk.
    void OnEnable() override;

  private:
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    void PullIn(const Rect& parentRect) const;
    void PushIn(const Rect& parentRect) const;
    void SyncAncestry() const;
    // Takes a move of the Transform made since the last sync.
    void Pull() const;
    // Places the Transform from the anchored position.
    void Push() const;
    // Before this rectangle changes: Transform moves in the whole subtree, hidden
    // parts included, are read back under the rectangles they were made in.
    void PullChildren(const Rect& mine) const;
    // After it changed: the shown children follow it (hidden ones as they are shown).
    void PlaceChildren(const Rect& mine) const;
    void ChangeRect(Vector2& member, Vector2 v);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 lastLocal_;    // local position written by the last sync
    mutable ObjectId lastParent_;  // parent at the last sync
    mutable bool synced_ = false;
    // The last sync ended with a push under lastParentRect_: until the Transform,
    // the parent or that rectangle changes, another sync would write nothing.
    mutable bool pushed_ = false;
    mutable Rect lastParentRect_;
};

}  // namespace engine
