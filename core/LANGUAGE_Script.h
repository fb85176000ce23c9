#pragma once

#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

// Fills a fixed label of a stored template with its text in the current
// language each time the label is shown, so a language change reaches every
// such label the next time it appears.
class LANGUAGE_Script : public engine::Component {
  public:
    // Text index to show; -1 leaves the label's own text (set on the template).
    int Text_Index = -1;
    // The label on the same object, found when the component is created.
    engine::Ref<engine::Text> Language_Text;

  protected:
    void Awake() override;
    void OnEnable() override;
};
