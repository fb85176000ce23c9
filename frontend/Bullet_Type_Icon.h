#pragma once

#include <map>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The bullet-type icons of one place on a screen, one instance per type, made
// on first need under the place's parent and then only shown and hidden.
class Bullet_Type_Icon {
  public:
    // The template name of a type's icon: "Bullet_type_" and the type as two digits.
    static std::string Prefab_Name(int type);
    // An icon of the type placed under parent at position 0 and scale 1;
    // nullptr (logged) when the template is missing.
    static engine::GameObject* Make(int type, engine::GameObject* parent);

    // Hides every icon of this place.
    void Hide_All();
    // Shows the type's icon (made under parent when missing).
    void Show(int type, engine::GameObject* parent);
    void Hide(int type);

  private:
    std::map<int, engine::Ref<engine::GameObject>> Icons;
};
