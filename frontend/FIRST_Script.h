#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/time/Routine.h"
#include "frontend/Eased_Scene_Load.h"

enum class FIRST_STATE : int {
    IDLE = 0,
    MOVE_INIT = 1,
    MOVE = 2,
};

// The boot scene's controller: brings the hub up when it is created, then on
// its second frame moves to the intro (once per install) or to the main menu.
class FIRST_Script : public engine::Component {
  public:
    // The preference entry that holds 1 once the intro has been started.
    static constexpr const char* Intro_Flag_Key = "Intro_View_Check";

    FIRST_STATE First_State = FIRST_STATE::IDLE;
    float Loading_Value = 0;

    // Whether a boot controller of the current scene has yet to hand over to
    // its next scene (a tool starting a mission waits for it, or the two moves
    // would race).
    static bool Boot_Under_Way();

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Routine MoveScene(std::string Scene_Name);
    Eased_Scene_Load Load;
};
