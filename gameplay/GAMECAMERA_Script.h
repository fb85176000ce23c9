#pragma once

#include "engine/fx/Camera.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The mission camera rig "Camera_SET". The driver reads the play camera's width
// and sets the post-processing weight; the rig's own steps come with the rig.
class GAMECAMERA_Script : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Play_Camera_OJ;
    engine::Ref<engine::Camera> Play_Camera;
    engine::Ref<engine::PostProcessVolume> PostProcess_Volume;

    // Play camera width in pixels (the screen's when the rig has no camera).
    int Play_Camera_Width() const;
    void PostProcess_Weight(float weight);
};
