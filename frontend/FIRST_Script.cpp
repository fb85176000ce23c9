/*
 * Brings up the hub on creation, then steps through a small state machine that picks the next
 * scene and hands the load to a coroutine. Update has nothing more to do after that; MoveScene
 * drives the eased load by itself, one step per frame.
 */
#include "frontend/FIRST_Script.h"

#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "frontend/Frontend_Names.h"
#include "services/FIREBASE_SDK_Script.h"

GRIMHOLD_COMPONENT(FIRST_Script, "FIRST_Script", (void)t)

bool FIRST_Script::Boot_Under_Way() {
    engine::GameObject* boot = engine::GameObject::Find(Frontend_Names::Boot_Controller_OJ);
    FIRST_Script* controller = boot ? boot->GetComponent<FIRST_Script>() : nullptr;
    if (!controller) return false;
    // MOVE is set as soon as the coroutine is started, so the load is checked too. If the load
    // could not begin, Loading is false and a waiter is not held up forever.
    return controller->First_State != FIRST_STATE::MOVE || controller->Load.Loading();
}

void FIRST_Script::Awake() {
    // The first call creates the hub, and with it the whole start-up.
    Link_Script::i()->Link_Script_Start();
    First_State = FIRST_STATE::IDLE;
}

void FIRST_Script::Update() {
    switch (First_State) {
        case FIRST_STATE::IDLE:
            First_State = FIRST_STATE::MOVE_INIT;
            break;
        case FIRST_STATE::MOVE_INIT: {
            std::string target = Frontend_Names::MainMenu_Scene;
            // Anything other than 1 counts as an intro not yet started.
            if (SAVE_Script::LoadData_Get_Int(Intro_Flag_Key) != 1) {
                SAVE_Script::SaveData(Intro_Flag_Key, 1);
                // Flushed at once: a process killed during the intro must not show it again.
                SAVE_Script::SaveData_Record();
                FIREBASE_SDK_Script::i()->Firebase_LogEvent("First_Progress_1_Intro_Start");
                target = Frontend_Names::Intro_Scene;
            }
            StartCoroutine(MoveScene(target));
            First_State = FIRST_STATE::MOVE;
            break;
        }
        case FIRST_STATE::MOVE:
            break;
    }
}

// The name is taken by value because the coroutine outlives the local string in Update.
engine::Routine FIRST_Script::MoveScene(std::string Scene_Name) {
    if (!Load.Begin(Scene_Name)) co_return;
    while (true) {
        co_await engine::NextFrame{};
        if (Load.Step(Loading_Value, engine::Time::deltaTime())) break;
    }
    // Until this drop, Boot_Under_Way keeps answering true for this controller.
    Load.Drop();
}
