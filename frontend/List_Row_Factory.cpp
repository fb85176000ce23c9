/*
 * Places a row template under a list's content, then names the row and its button after a numeric
 * key and points the button at the panel. Bind can also be used alone, on a row that already
 * exists.
 */
#include "frontend/List_Row_Factory.h"

#include "core/Button_Script.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/resource/Templates.h"

engine::GameObject* List_Row_Factory::Make_Object(std::string_view path, engine::GameObject* content, int key,
                                                  engine::GameObject* panel) {
    engine::GameObject* row = engine::Templates::Instantiate(path, content ? &content->transform() : nullptr);
    if (!row) {
        engine::Log::Error("list row: template \"" + std::string(path) + "\" could not be placed");
        return nullptr;
    }
    row->transform().set_localScale({1, 1, 1});
    Bind(row, key, panel);
    return row;
}

void List_Row_Factory::Bind(engine::GameObject* row, int key, engine::GameObject* panel) {
    if (!row) return;
    const std::string name = std::to_string(key);
    row->set_name(name);
    // A row without a Button_Script still gets its name but reports to no panel.
    if (Button_Script* button = row->GetComponent<Button_Script>()) {
        button->Change_OJ_Name(name);
        button->Panel_Transform = panel;
    }
}
