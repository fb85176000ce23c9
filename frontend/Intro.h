#pragma once

#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "engine/fx/PlayableDirector.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "frontend/Eased_Scene_Load.h"

// The intro scene's controller: four timed captions over the story timeline, a
// "Skip" control that jumps to 26.1 s, then to 41.1 s, then leaves, and the
// move to the main menu when the timeline stops or the skips are used up.
class Intro : public Button_Relay_Panel {
  public:
    std::vector<engine::Ref<engine::Text>> Story_Text_UI;
    engine::Ref<engine::PlayableDirector> Timeline;
    bool isLoadScene = false;
    float Loading_Value = 0;

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Leave();
    engine::Routine MoveScene(std::string Scene_Name);
    void Detach_Stopped();

    Eased_Scene_Load Load;
    int Stopped_Listener = 0;
};
