#pragma once

#include "core/Shared_Types.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class GAMEPLAY_Script;

// The result screen ("1_GamePlay_Prefab/Result_Panel"). It keeps the driver and
// the callback that takes its end path; its screens come with the panel.
class RESULT_Panel_Script : public engine::Component {
  public:
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    Delegate_Int End_Path_Callback;

    virtual void UI_Init(engine::Ref<GAMEPLAY_Script> driver, Delegate_Int callback) {
        GamePlay_Script = driver;
        End_Path_Callback = std::move(callback);
    }
};
