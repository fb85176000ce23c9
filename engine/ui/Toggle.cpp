/*
 * Holds one bool and mirrors it into the linked graphic's enabled flag; clicks, setters and
 * template loading all end in ShowState.
 */
#include "engine/ui/Toggle.h"

#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Toggle::set_isOn(bool on) {
    // Setting the current value again raises nothing, so a listener that writes it back starts no
    // loop.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::set_graphic(Ref<Graphic> g) {
    graphic_ = g;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.Get()) g->set_enabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) set_isOn(!isOn_);
}

void Toggle::OnEnable() {
    ShowState();
}

namespace uf = ui_fields;
// isOn loads through SetIsOnWithoutNotify, so building from a template raises no onValueChanged.
GRIMHOLD_COMPONENT(
    Toggle, "Toggle",
    t.Custom("interactable", uf::Property<bool, Toggle>(&Toggle::interactable, &Toggle::set_interactable))
        .Custom("isOn", uf::Property<bool, Toggle>(&Toggle::isOn, &Toggle::SetIsOnWithoutNotify))
        .Custom("graphic", uf::RefProperty<Ref<Graphic>, Toggle>(&Toggle::set_graphic))
        .Custom("targetGraphic", uf::RefProperty<Ref<Graphic>, Toggle>(&Toggle::set_targetGraphic)))

}  // namespace engine
