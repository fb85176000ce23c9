#pragma once

#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Base of the controls: an interactable switch and the pressed state. A
// control that is not interactable still receives pointer events (other
// components of its object may want them) but does not act on them.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    // The graphic that shows the control's state (may be empty).
    Ref<Graphic> targetGraphic() const { return targetGraphic_; }
    void set_targetGraphic(Ref<Graphic> g) { targetGraphic_ = g; }

    // A pointer went down on the control and has not been released.
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    Ref<Graphic> targetGraphic_;
};

}  // namespace engine
