/*
 * Resizes an object's rectangle to the minimum or preferred size reported by the layout group on
 * the same object. The fitter registers with UiSystem while it is enabled, and Fit takes each axis
 * in turn: it asks the group for a size, then writes it through RectTransform. The two fit modes
 * are independent, so one axis can follow the content while the other keeps its size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ContentSizeFitter::Fit() {
    auto* group = gameObject().GetComponent<LayoutGroup>();
    // A disabled group counts as no group.
    if (!group || !group->isActiveAndEnabled()) return;
    RectTransform& rt = RectTransform::Of(gameObject());
    // Width first: a flexible grid's height depends on how many columns fit.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
        if (mode == FitMode::Unconstrained) continue;
        float size = mode == FitMode::MinSize ? group->minSize(axis) : group->preferredSize(axis);
        rt.SetSizeWithCurrentAnchors(axis, size);
    }
}

void ContentSizeFitter::Awake() {
    RectTransform::Of(gameObject());
}

void ContentSizeFitter::OnEnable() {
    UiSystem::Get().RegisterFitter(this);
}

void ContentSizeFitter::OnDisable() {
    // The lookup can give null, and then there is nothing to unregister from.
    if (auto* ui = Runtime::Current().FindService<UiSystem>()) ui->UnregisterFitter(this);
}

namespace uf = ui_fields;
using F = ContentSizeFitter;
namespace {
std::vector<std::pair<std::string, F::FitMode>> FitNames() {
    return {{"Unconstrained", F::FitMode::Unconstrained},
            {"MinSize", F::FitMode::MinSize},
            {"PreferredSize", F::FitMode::PreferredSize}};
}
}  // namespace
GRIMHOLD_COMPONENT(
    F, "ContentSizeFitter",
    t.Custom("horizontalFit",
             uf::EnumProperty<F::FitMode, F>(&F::horizontalFit, &F::set_horizontalFit, FitNames()))
        .Custom("verticalFit",
                uf::EnumProperty<F::FitMode, F>(&F::verticalFit, &F::set_verticalFit, FitNames())))

}  // namespace engine
