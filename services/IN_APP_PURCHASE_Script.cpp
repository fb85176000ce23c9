#include "services/IN_APP_PURCHASE_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"

namespace {
engine::Ref<IN_APP_PURCHASE_Script> g_instance;
}

IN_APP_PURCHASE_Script* IN_APP_PURCHASE_Script::i() {
    if (IN_APP_PURCHASE_Script* instance = g_instance.Get()) return instance;
    engine::GameObject* go = engine::GameObject::Create("IN_APP_PURCHASE_Script");
    engine::DontDestroyOnLoad(go);
    IN_APP_PURCHASE_Script* instance = go->AddComponent<IN_APP_PURCHASE_Script>();
    g_instance = instance;
    return instance;
}

void IN_APP_PURCHASE_Script::InApp_Purchaser_Init(bool /*debug*/) {
    platform::StartupJournal::Append("IN_APP_PURCHASE_Script.InApp_Purchaser_Init");
}
