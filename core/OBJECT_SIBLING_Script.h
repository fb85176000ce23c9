#pragma once

#include <string_view>

#include "core/PersistentSingleton.h"
#include "core/Scene_Object_Names.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

// Which panel is in front, and the back key. Every panel asks once per frame
// whether the back key went down while it is the front-most child of its
// parent, so one press acts on one panel only. Front-most means last sibling,
// hidden siblings included: a hidden panel left last keeps the key from the
// others until something else comes to the front.
//
// A persistent singleton without state on the object "Object_Sibling_Script".
class OBJECT_SIBLING_Script
    : public PersistentSingleton<OBJECT_SIBLING_Script, Scene_Object_Names::Object_Sibling> {
  public:
    // True when the back key went down this frame and the panel is already the
    // last child of its parent. The sibling order is left as it was.
    bool ESC_Key_Event(engine::GameObject* panel);
    // Moves the panel in front of its siblings (front) or behind all of them.
    void OJ_View(engine::GameObject* panel, bool front);
    // Whether the back key went down this frame.
    bool ESC_Key_Check() const;
};
