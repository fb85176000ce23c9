#pragma once

#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off control: a click flips it. Its graphic (the check mark) is shown
// only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void set_isOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Ref<Graphic> graphic() const { return graphic_; }
    void set_graphic(Ref<Graphic> g);

    UiEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;

  private:
    void ShowState();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace engine
