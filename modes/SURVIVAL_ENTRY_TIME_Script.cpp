#include "modes/SURVIVAL_ENTRY_TIME_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"

namespace {
engine::Ref<SURVIVAL_ENTRY_TIME_Script> g_instance;
}

SURVIVAL_ENTRY_TIME_Script* SURVIVAL_ENTRY_TIME_Script::i() {
    if (SURVIVAL_ENTRY_TIME_Script* instance = g_instance.Get()) return instance;
    engine::GameObject* go = engine::GameObject::Create("SURVIVAL_ENTRY_TIME_Script");
    engine::DontDestroyOnLoad(go);
    SURVIVAL_ENTRY_TIME_Script* instance = go->AddComponent<SURVIVAL_ENTRY_TIME_Script>();
    g_instance = instance;
    return instance;
}

void SURVIVAL_ENTRY_TIME_Script::Survival_Entry_Time_Script_Start() {
    platform::StartupJournal::Append("SURVIVAL_ENTRY_TIME_Script.Survival_Entry_Time_Script_Start");
}
