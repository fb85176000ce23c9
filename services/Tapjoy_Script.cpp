#include "services/Tapjoy_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"

namespace {
engine::Ref<Tapjoy_Script> g_instance;
}

Tapjoy_Script* Tapjoy_Script::i() {
    if (Tapjoy_Script* instance = g_instance.Get()) return instance;
    engine::GameObject* go = engine::GameObject::Create("Tapjoy_Script");
    engine::DontDestroyOnLoad(go);
    Tapjoy_Script* instance = go->AddComponent<Tapjoy_Script>();
    g_instance = instance;
    return instance;
}

void Tapjoy_Script::Tapjoy_Init(bool /*debug*/) {
    platform::StartupJournal::Append("Tapjoy_Script.Tapjoy_Init");
}
