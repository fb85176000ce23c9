/*
 * Places children one after another along a row or column and aligns them across it. ChildSizes
 * describes one child, Totals combines those figures with padding and spacing, and
 * SetChildrenAlongAxis turns them into positions. Arrange runs that once per axis, and the same
 * code serves both directions by asking whether the axis runs along or across the children.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    // The present size is both minimum and preferred, so a child is not asked to shrink.
    // Force-expand gives each child one equal share of the surplus.
    Sizes s;
    s.min = s.preferred = child.sizeDelta()[axis];
    bool expand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    s.flexible = expand ? 1.0f : 0.0f;
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(
    int axis, const std::vector<RectTransform*>& children) const {
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // True when children lie side by side as seen on this axis: for a row, that is axis 1.
    bool acrossRow = vertical_ != (axis == 1);
    Sizes total{pad, pad, 0};
    for (const RectTransform* child : children) {
        Sizes s = ChildSizes(*child, axis);
        if (acrossRow) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing_;
            total.preferred += s.preferred + spacing_;
            total.flexible += s.flexible;
        }
    }
    // One spacing too many was added: two children of 50 with spacing 8 and padding 4 sum to 120,
    // less 8 is 112.
    if (!acrossRow && !children.empty()) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis,
                                                           const std::vector<RectTransform*>& children) {
    float size = rectTransform().rect().size()[axis];
    float alignment = AlignmentOnAxis(axis);
    bool acrossRow = vertical_ != (axis == 1);
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    if (acrossRow) {
        float innerSize = size - pad;
        for (RectTransform* child : children) {
            Sizes s = ChildSizes(*child, axis);
            // With force-expand the room is the whole inner size if the child fits in it;
            // otherwise it is the child's own size.
            float room = Mathf::Clamp(innerSize, s.min, s.flexible > 0 ? size : s.preferred);
            float start = StartOffset(axis, room);
            SetChildAlongAxis(*child, axis, start + (room - child->sizeDelta()[axis]) * alignment);
        }
        return;
    }
    Sizes total = Totals(axis, children);
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float perFlexible = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // With no flexible child the surplus stays outside and the whole block is aligned.
        // Otherwise it is shared: two children of 100 in a width of 400, without padding or
        // spacing, get 100 extra each, and an alignment of 0.5 puts each child 50 into its room of
        // 200.
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - pad);
        else
            perFlexible = surplus / total.flexible;
    }
    float minToPreferred = 0;
    if (total.min != total.preferred)
        minToPreferred = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(*child, axis);
        float room = Mathf::Lerp(s.min, s.preferred, minToPreferred) + s.flexible * perFlexible;
        SetChildAlongAxis(*child, axis, pos + (room - child->sizeDelta()[axis]) * alignment);
        pos += room + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    SetChildrenAlongAxis(0, children);
    SetChildrenAlongAxis(1, children);
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<double>& out) const {
    out.insert(out.end(), {spacing_, forceExpandWidth_ ? 1.0 : 0.0, forceExpandHeight_ ? 1.0 : 0.0});
}

}  // namespace engine
