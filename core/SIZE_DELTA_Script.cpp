/*
 * Moves its object under the canvas on Awake, resets its local placement and restores its size.
 */
#include "core/SIZE_DELTA_Script.h"
#include "core/Scene_Object_Names.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

GRIMHOLD_COMPONENT(SIZE_DELTA_Script, "SIZE_DELTA_Script", (void)t)

void SIZE_DELTA_Script::Awake() {
    engine::GameObject* canvas = engine::GameObject::Find(Scene_Object_Names::Canvas);
    if (!canvas) {
        engine::Log::Warning("SIZE_DELTA_Script on '" + gameObject().name() + "': no \"Canvas\" to go under");
        // Without a canvas the object keeps its parent, placement and size.
        return;
    }
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    // Read before the move and written back last, so changes to the size delta during reparenting
    // do not remain.
    const engine::Vector2 size = rect ? rect->sizeDelta() : engine::Vector2{};
    transform().SetParent(&canvas->transform(), false);
    transform().set_localPosition({0, 0, 0});
    transform().set_localScale({1, 1, 1});
    if (rect) rect->set_sizeDelta(size);
}
