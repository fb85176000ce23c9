#pragma once

#include "core/Shared_Types.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class GAMEPLAY_Script;

// The game-over panel ("1_GamePlay_Prefab/GameOver_Panel"). It keeps the driver
// it was opened with; its continue and exit controls come with the panel.
class GAMEOVER_Panel_Script : public engine::Component {
  public:
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    Delegate_Void Exit_Callback;

    virtual void UI_Init(engine::Ref<GAMEPLAY_Script> driver, Delegate_Void callback) {
        GamePlay_Script = driver;
        Exit_Callback = std::move(callback);
    }
};
