#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// The main menu's title panel: the version line and the loading note that the
// menu animates while the title shows.
class TITLE_UI_Script : public engine::Component {
  public:
    engine::Ref<engine::Text> Note_Text;
    engine::Ref<engine::Text> Version_Text;

    void Panel_View(bool show);

  protected:
    void Awake() override;
};
