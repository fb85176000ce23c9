/*
 * Raises onClick from a pointer click and registers two of the button's fields with the component
 * registry.
 */
#include "engine/ui/Button.h"

#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    // Checked when the click arrives, so a button that is no longer interactable by then raises
    // nothing.
    if (IsInteractable()) onClick.Invoke();
}

namespace uf = ui_fields;
GRIMHOLD_COMPONENT(Button, "Button",
                   t.Custom("interactable",
                            uf::Property<bool, Button>(&Button::interactable, &Button::set_interactable))
                       .Custom("targetGraphic",
                               uf::RefProperty<Ref<Graphic>, Button>(&Button::set_targetGraphic)))

}  // namespace engine
