#include "services/AD_MAX_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"

namespace {
engine::Ref<AD_MAX_Script> g_instance;
}

AD_MAX_Script* AD_MAX_Script::i() {
    if (AD_MAX_Script* instance = g_instance.Get()) return instance;
    engine::GameObject* go = engine::GameObject::Create("AD_MAX_Script");
    engine::DontDestroyOnLoad(go);
    AD_MAX_Script* instance = go->AddComponent<AD_MAX_Script>();
    g_instance = instance;
    return instance;
}

void AD_MAX_Script::ADMAX_Init() {
    platform::StartupJournal::Append("AD_MAX_Script.ADMAX_Init");
}
