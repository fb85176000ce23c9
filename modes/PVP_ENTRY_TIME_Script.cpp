#include "modes/PVP_ENTRY_TIME_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"

namespace {
engine::Ref<PVP_ENTRY_TIME_Script> g_instance;
}

PVP_ENTRY_TIME_Script* PVP_ENTRY_TIME_Script::i() {
    if (PVP_ENTRY_TIME_Script* instance = g_instance.Get()) return instance;
    engine::GameObject* go = engine::GameObject::Create("PVP_ENTRY_TIME_Script");
    engine::DontDestroyOnLoad(go);
    PVP_ENTRY_TIME_Script* instance = go->AddComponent<PVP_ENTRY_TIME_Script>();
    g_instance = instance;
    return instance;
}

void PVP_ENTRY_TIME_Script::PVP_Entry_Time_Script_Start() {
    platform::StartupJournal::Append("PVP_ENTRY_TIME_Script.PVP_Entry_Time_Script_Start");
}
