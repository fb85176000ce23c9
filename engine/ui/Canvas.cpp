/*
 * Registers the canvas with UiSystem while it is enabled and fits a root canvas to the screen.
 * ApplyScreen takes the scale from the object's CanvasScaler, then sets rectangle, rotation, scale
 * and position before syncing the RectTransform; nested canvases are left alone.
 */
#include "engine/ui/Canvas.h"

#include "engine/device/Device.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->isActiveAndEnabled()) return 1.0f;
    return scaler->ScaleFactor(static_cast<float>(Device::screenWidth()),
                               static_cast<float>(Device::screenHeight()));
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above does not count, so this one can still be a root beneath it.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::ApplyScreen() {
    if (!isRootCanvas()) return;
    const float w = static_cast<float>(Device::screenWidth());
    const float h = static_cast<float>(Device::screenHeight());
    const float s = scaleFactor();
    RectTransform& rt = RectTransform::Of(gameObject());
    rt.set_anchorMin({0.5f, 0.5f});
    rt.set_anchorMax({0.5f, 0.5f});
    rt.set_pivot({0.5f, 0.5f});
    rt.set_sizeDelta({w / s, h / s});
    Transform& t = transform();
    t.set_rotation(Quaternion::identity());
    Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3::one();
    // Dividing by the parent's scale cancels it: scale 1.5 under a parent of 2 becomes 0.75
    // locally. A parent scale of 0 is ignored to avoid dividing by zero.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    t.set_localScale({div(s, parentScale.x), div(s, parentScale.y), div(1.0f, parentScale.z)});
    Vector3 center(w * 0.5f, h * 0.5f, 0.0f);
    if (t.parent())
        t.set_position(center);
    else
        t.set_localPosition(center);
    rt.Sync();
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    UiSystem::Get().RegisterCanvas(this);
    ApplyScreen();
}

void Canvas::OnDisable() {
    // When the lookup finds no UiSystem there is nothing to unregister from.
    if (auto* ui = Runtime::Current().FindService<UiSystem>()) ui->UnregisterCanvas(this);
}

GRIMHOLD_COMPONENT(Canvas, "Canvas", )

}  // namespace engine
