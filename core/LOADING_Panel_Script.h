#pragma once

#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// The scene-loading cover ("100_Common_Prefab/Loading_Panel"), one instance
// kept by the hub, whose scene move writes the percentage into Progress_Text.
class LOADING_Panel_Script : public engine::Component {
  public:
    // Showing picks one background at random and hides the others. Shown or
    // hidden, the panel comes to the front of its siblings (so a hidden cover
    // left last keeps the back key from the panels behind it).
    void Panel_View(bool show);

    engine::Ref<engine::Text> Progress_Text;
    std::vector<engine::Ref<engine::GameObject>> m_back;  // three in the template
};
