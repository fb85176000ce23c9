#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/tween/TweenType.h"

// How a TWEEN_Effect_Script is driven.
enum class TWEEN_Control : int32_t {
    COMPONENT = 0,  // plays whenever the object is enabled
    CODE = 1,       // plays only when started by code
};

enum class TWEEN_PlayType : int32_t {
    ONCE = 0,
    LOOP = 1,
};

// Animates an interface object's local position, scale and local rotation from
// start to end values (one group each, switched on separately). With ONCE a
// group's tween kind is its easing curve, with LOOP its loop kind. Disabling
// the object cancels its tweens and puts the start values back.
class TWEEN_Effect_Script : public engine::Component {
  public:
    // Simultaneous tweens the library is sized for.
    static constexpr int Tween_Capacity = 600;

    // Cancels every tween of the object and sets the start values of each
    // enabled group at once (position and scale with z 0).
    void Start_Init();
    // Starts each enabled group toward its end value over its time.
    void TWEEN_Play();
    // Start_Init then TWEEN_Play: replays the effect from its start.
    void TWEEN_Start();

    TWEEN_Control Control_Kind = TWEEN_Control::COMPONENT;

    bool Move_On = false;
    engine::Vector2 Move_Start_Pos{0, 0};
    engine::Vector2 Move_End_Pos{0, 0};
    float Move_Time = 1;
    TWEEN_PlayType Move_Play_Type = TWEEN_PlayType::ONCE;
    engine::TweenType Move_EaseType = engine::TweenType::linear;

    bool Scale_On = false;
    engine::Vector2 Scale_Start_Size{1, 1};
    engine::Vector2 Scale_End_Size{1, 1};
    float Scale_Time = 1;
    TWEEN_PlayType Scale_Play_Type = TWEEN_PlayType::ONCE;
    engine::TweenType Scale_EaseType = engine::TweenType::linear;

    bool Rotate_On = false;
    engine::Vector3 Rotate_Start_Angle{0, 0, 0};
    engine::Vector3 Rotate_End_Angle{0, 0, 0};
    float Rotate_Time = 1;
    TWEEN_PlayType Rotate_Play_Type = TWEEN_PlayType::ONCE;
    engine::TweenType Rotate_EaseType = engine::TweenType::linear;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
