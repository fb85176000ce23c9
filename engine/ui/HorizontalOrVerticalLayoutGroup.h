#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical), `spacing` apart, each
// at its own size. With force-expand along the row the free space is shared
// out as equal extra room per child (the child sits in its room by the child
// alignment); across the row each child's room is the whole inner height
// (width), again placed by the alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void set_spacing(float s) { spacing_ = s; }
    bool childForceExpandWidth() const { return forceExpandWidth_; }
    void set_childForceExpandWidth(bool on) { forceExpandWidth_ = on; }
    bool childForceExpandHeight() const { return forceExpandHeight_; }
    void set_childForceExpandHeight(bool on) { forceExpandHeight_ = on; }

    float minSize(int axis) const override { return Totals(axis, RectChildren()).min; }
    float preferredSize(int axis) const override { return Totals(axis, RectChildren()).preferred; }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Arrange(const std::vector<RectTransform*>& children) override;
    void AppendSettings(std::vector<double>& out) const override;

  private:
    struct Sizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    Sizes Totals(int axis, const std::vector<RectTransform*>& children) const;
    void SetChildrenAlongAxis(int axis, const std::vector<RectTransform*>& children);

    bool vertical_;
    float spacing_ = 0;
    bool forceExpandWidth_ = true;
    bool forceExpandHeight_ = true;
};

}  // namespace engine
