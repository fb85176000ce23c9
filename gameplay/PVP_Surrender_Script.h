#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

// The surrender dialog ("6_PVP_Prefab/PVP_Surrender_Panel"), opened instead of
// the pause in a player-versus-player match. Its controls come with the dialog.
class PVP_Surrender_Script : public engine::Component {
  public:
    virtual void Panel_View(bool View_Check) { gameObject().SetActive(View_Check); }
    virtual void Panel_View_SetAsLastSibling() { transform().SetAsLastSibling(); }
};
