#pragma once

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Delivery of pointer events to the handler interfaces of EventHandlers.h.
class ExecuteEvents {
  public:
    // The object has an enabled component implementing H.
    template <typename H>
    static bool CanHandle(const GameObject& go) {
        for (const auto& c : go.components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }

    // The nearest object from `from` up through its parents that handles H.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* from) {
        for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    // Calls `method` on every enabled component of go implementing H; returns
    // how many were called. A handler may disable or destroy others: each is
    // checked again just before its call.
    template <typename H>
    static int Execute(GameObject* go, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        if (!go) return 0;
        std::vector<Ref<Component>> targets;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
        int called = 0;
        for (const Ref<Component>& ref : targets) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            (dynamic_cast<H*>(c)->*method)(data);
            ++called;
        }
        return called;
    }
};

}  // namespace engine
