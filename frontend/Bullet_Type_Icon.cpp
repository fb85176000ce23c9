/*
 * Builds icons from templates named by type and keeps them in a map, so that repeated showing and
 * hiding reuses the same objects. Make can also be used alone, and its icon is then not tracked by
 * Hide or Hide_All.
 */
#include "frontend/Bullet_Type_Icon.h"

#include <cstdio>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/resource/Templates.h"
#include "frontend/Frontend_Names.h"

std::string Bullet_Type_Icon::Prefab_Name(int type) {
    char digits[16];
    // Type 7 becomes "07" and 12 stays "12"; the width is a minimum, so 123 keeps its three
    // digits.
    std::snprintf(digits, sizeof digits, "%02d", type);
    return std::string("Bullet_type_") + digits;
}

engine::GameObject* Bullet_Type_Icon::Make(int type, engine::GameObject* parent) {
    const std::string path = std::string(Frontend_Names::MainMenu_Prefab) + Prefab_Name(type);
    engine::GameObject* icon = engine::Templates::Instantiate(path, parent ? &parent->transform() : nullptr);
    if (!icon) {
        engine::Log::Error("bullet icon: template \"" + path + "\" could not be placed");
        return nullptr;
    }
    icon->transform().set_localPosition({0, 0, 0});
    icon->transform().set_localScale({1, 1, 1});
    return icon;
}

void Bullet_Type_Icon::Hide_All() {
    for (auto& [type, icon] : Icons)
        if (engine::GameObject* go = icon.Get()) go->SetActive(false);
}

void Bullet_Type_Icon::Show(int type, engine::GameObject* parent) {
    auto found = Icons.find(type);
    // An entry whose reference now yields null counts as missing and is replaced below. A live
    // icon stays under its first parent, whatever parent is passed.
    if (found != Icons.end() && found->second.Get()) {
        found->second.Get()->SetActive(true);
        return;
    }
    // A failed Make adds no entry, so the next Show tries again.
    if (engine::GameObject* icon = Make(type, parent)) Icons[type] = icon;
}

void Bullet_Type_Icon::Hide(int type) {
    auto found = Icons.find(type);
    if (found != Icons.end())
        if (engine::GameObject* go = found->second.Get()) go->SetActive(false);
}
