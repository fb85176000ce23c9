#include "modes/BOSSRAID_ENTRY_TIME_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"

namespace {
engine::Ref<BOSSRAID_ENTRY_TIME_Script> g_instance;
}

BOSSRAID_ENTRY_TIME_Script* BOSSRAID_ENTRY_TIME_Script::i() {
    if (BOSSRAID_ENTRY_TIME_Script* instance = g_instance.Get()) return instance;
    engine::GameObject* go = engine::GameObject::Create("BOSSRAID_ENTRY_TIME_Script");
    engine::DontDestroyOnLoad(go);
    BOSSRAID_ENTRY_TIME_Script* instance = go->AddComponent<BOSSRAID_ENTRY_TIME_Script>();
    g_instance = instance;
    return instance;
}

void BOSSRAID_ENTRY_TIME_Script::BossRaid_Entry_Time_Script_Start() {
    platform::StartupJournal::Append("BOSSRAID_ENTRY_TIME_Script.BossRaid_Entry_Time_Script_Start");
}
