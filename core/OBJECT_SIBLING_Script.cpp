/*
 * Works on the order of siblings under a parent, which is the one record of what is in front, so
 * nothing is stored here.
 */
#include "core/OBJECT_SIBLING_Script.h"

#include "engine/input/Input.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(OBJECT_SIBLING_Script, "OBJECT_SIBLING_Script", (void)t)

bool OBJECT_SIBLING_Script::ESC_Key_Event(engine::GameObject* panel) {
    if (!panel || !ESC_Key_Check()) return false;
    // Moving it to the end and comparing works the same for roots and children.
    engine::Transform& t = panel->transform();
    const int before = t.GetSiblingIndex();
    t.SetAsLastSibling();
    const bool front = t.GetSiblingIndex() == before;
    // With the panel at index 1 of three, the move takes it to 2; it is put back to 1 and the
    // answer is false.
    if (!front) t.SetSiblingIndex(before);
    return front;
}

void OBJECT_SIBLING_Script::OJ_View(engine::GameObject* panel, bool front) {
    if (!panel) return;
    if (front)
        panel->transform().SetAsLastSibling();
    else
        panel->transform().SetAsFirstSibling();
}

bool OBJECT_SIBLING_Script::ESC_Key_Check() const {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape);
}
