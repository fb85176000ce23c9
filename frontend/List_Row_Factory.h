#pragma once

#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// Rows of the menu's lists: a template placed under the list's content, named
// by its decimal key, its button renamed to the key and reporting to the screen.
class List_Row_Factory {
  public:
    // The row object; nullptr (logged) when the template cannot be placed.
    static engine::GameObject* Make_Object(std::string_view path, engine::GameObject* content, int key,
                                           engine::GameObject* panel);

    // A row already in a template takes the same naming: object and button
    // named by the key, the button reporting to the screen.
    static void Bind(engine::GameObject* row, int key, engine::GameObject* panel);

    // The row's component of type Row, or an empty handle.
    template <typename Row>
    static engine::Ref<Row> Make(std::string_view path, engine::GameObject* content, int key,
                                 engine::GameObject* panel) {
        engine::GameObject* row = Make_Object(path, content, key, panel);
        return engine::Ref<Row>(row ? row->GetComponent<Row>() : nullptr);
    }
};
