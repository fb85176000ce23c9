#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Places the object's active children (those with rect transforms) inside its
// rectangle. Children keep their own sizes unless the group says otherwise;
// positions are measured from the top-left corner inside the padding. The
// layout is redone when the group's settings, its rectangle, or its children
// (added, removed, reordered, shown, hidden, resized) changed, at the latest by
// the end of the frame; moving a child by hand lasts until then.
class LayoutGroup : public Component {
  public:
    const RectOffset& padding() const { return padding_; }
    void set_padding(const RectOffset& p) { padding_ = p; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor a) { childAlignment_ = a; }

    // What the children need along axis 0 (x) or 1 (y), padding included.
    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;

    // Lays the children out if anything they depend on changed (or always when forced).
    void Rebuild(bool force = false);

    RectTransform& rectTransform() const;
    // The children the group places, in sibling order.
    std::vector<RectTransform*> RectChildren() const;

  protected:
    virtual void Arrange(const std::vector<RectTransform*>& children) = 0;
    // The subclass's settings, for change detection.
    virtual void AppendSettings(std::vector<double>& out) const = 0;

    // Where content of that size (padding excluded) starts along the axis,
    // after the padding and the alignment share of the free space.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: the child alignment's column (axis 0) or row (axis 1).
    float AlignmentOnAxis(int axis) const;
    // Anchors the child to the top-left corner and puts it `pos` from it along
    // the axis (down for y), optionally with a new size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<double> Inputs(const std::vector<RectTransform*>& children) const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<double> lastInputs_;
};

}  // namespace engine
