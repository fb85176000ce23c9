/*
 * Makes this component the one UiSystem reads its pointer settings from while it is enabled, and
 * withdraws it on disable.
 */
#include "engine/ui/EventSystem.h"

#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void EventSystem::OnEnable() {
    UiSystem::Get().SetEventSystem(this);
}

void EventSystem::OnDisable() {
    // Passing this names the component that is leaving, and a null lookup skips the call.
    if (auto* ui = Runtime::Current().FindService<UiSystem>()) ui->ClearEventSystem(this);
}

namespace uf = ui_fields;
GRIMHOLD_COMPONENT(EventSystem, "EventSystem",
                   t.Custom("pixelDragThreshold",
                            uf::Property<int, EventSystem>(&EventSystem::pixelDragThreshold,
                                                           &EventSystem::set_pixelDragThreshold)))

}  // namespace engine
