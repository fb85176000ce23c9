/*
 * Decides when a group's children must be placed again and supplies the arithmetic for placing
 * them. Rebuild flattens what the result depends on into a list of numbers and calls the
 * subclass's Arrange only when that list differs from the one kept after the last run, or when
 * forced. StartOffset and SetChildAlongAxis turn a layout measured from the top-left into anchors
 * and anchored positions. The group is registered with UiSystem while it is enabled.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const {
    return RectTransform::Of(gameObject());
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        if (!child.activeSelf() || child.destroyPending()) continue;
        if (auto* rt = child.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// Index and generation identify each child, so adding, swapping or reordering children changes the
// list even when their sizes match. Anchored positions are left out: moving a child does not by
// itself cause a new arrangement.
std::vector<double> LayoutGroup::Inputs(const std::vector<RectTransform*>& children) const {
    std::vector<double> in;
    Rect r = rectTransform().rect();
    in.insert(in.end(), {r.width, r.height, static_cast<double>(padding_.left),
                         static_cast<double>(padding_.right), static_cast<double>(padding_.top),
                         static_cast<double>(padding_.bottom), static_cast<double>(childAlignment_)});
    AppendSettings(in);
    for (RectTransform* c : children) {
        ObjectId id = c->gameObject().Id();
        Vector2 size = c->sizeDelta();
        Vector2 pivot = c->pivot();
        in.insert(in.end(), {static_cast<double>(id.index), static_cast<double>(id.generation), size.x,
                             size.y, pivot.x, pivot.y});
    }
    return in;
}

void LayoutGroup::Rebuild(bool force) {
    std::vector<RectTransform*> children = RectChildren();
    if (!force && Inputs(children) == lastInputs_) return;
    Arrange(children);
    // Taken after arranging: the group itself may have resized the children.
    lastInputs_ = Inputs(children);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    // Relies on the enum running row by row, three to a row: value 5 gives column 2, so 1.0, and
    // row 1, so 0.5.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform().rect().size()[axis];
    // Negative when the content is too large: 100 available and 140 required, centred, starts 20
    // before the padding edge, so both ends stick out equally.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // With both anchors on one point, the size delta is the size itself.
    child.set_anchorMin({0.0f, 1.0f});
    child.set_anchorMax({0.0f, 1.0f});
    Vector2 sd = child.sizeDelta();
    sd[axis] = size;
    child.set_sizeDelta(sd);
    Vector2 ap = child.anchoredPosition();
    // The y axis points up while pos counts down: pos 10, size 40 and pivot 0.5 give -30.
    ap[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
    child.set_anchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::Awake() {
    RectTransform::Of(gameObject());
}

void LayoutGroup::OnEnable() {
    // Inputs never returns an empty list, so the next Rebuild is sure to arrange.
    lastInputs_.clear();
    UiSystem::Get().RegisterLayout(this);
}

void LayoutGroup::OnDisable() {
    if (auto* ui = Runtime::Current().FindService<UiSystem>()) ui->UnregisterLayout(this);
}

}  // namespace engine
