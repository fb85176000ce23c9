#pragma once

#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// Resolves a mission partner by its fixed object name once, into a handle. A
// missing object or component is logged with who asked, and the handle stays
// empty: the asker goes on without that partner.
class Partner_Link {
  public:
    static engine::Ref<engine::GameObject> Object(std::string_view name, std::string_view asker) {
        engine::GameObject* found = engine::GameObject::Find(name);
        if (!found) Missing(name, asker, "no active object");
        return engine::Ref<engine::GameObject>(found);
    }

    template <typename T>
    static engine::Ref<T> Component(std::string_view name, std::string_view asker, std::string_view type) {
        engine::GameObject* found = engine::GameObject::Find(name);
        if (!found) {
            Missing(name, asker, "no active object");
            return {};
        }
        T* component = found->GetComponent<T>();
        if (!component) Missing(name, asker, std::string("no ") + std::string(type) + " on the object");
        return engine::Ref<T>(component);
    }

  private:
    static void Missing(std::string_view name, std::string_view asker, const std::string& what);
};
