/*
 * Runs up to three independent tweens (move, scale, rotate) on the component's own object.
 * Start_Init cancels what is running and applies the start values, and TWEEN_Play launches the
 * tweens toward the end values. Awake and OnDisable both leave the object at its start, so
 * OnEnable can play without resetting first. No tween handles are kept: cancelling works by
 * object, so it also reaches tweens that other code put on it.
 */
#include "core/TWEEN_Effect_Script.h"

#include <optional>

#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/tween/Tween.h"

GRIMHOLD_COMPONENT(TWEEN_Effect_Script, "TWEEN_Effect_Script",
                   t.Field("Control_Kind", &TWEEN_Effect_Script::Control_Kind)
                       .Field("Move_On", &TWEEN_Effect_Script::Move_On)
                       .Field("Move_Start_Pos", &TWEEN_Effect_Script::Move_Start_Pos)
                       .Field("Move_End_Pos", &TWEEN_Effect_Script::Move_End_Pos)
                       .Field("Move_Time", &TWEEN_Effect_Script::Move_Time)
                       .Field("Move_Play_Type", &TWEEN_Effect_Script::Move_Play_Type)
                       .Field("Move_EaseType", &TWEEN_Effect_Script::Move_EaseType)
                       .Field("Scale_On", &TWEEN_Effect_Script::Scale_On)
                       .Field("Scale_Start_Size", &TWEEN_Effect_Script::Scale_Start_Size)
                       .Field("Scale_End_Size", &TWEEN_Effect_Script::Scale_End_Size)
                       .Field("Scale_Time", &TWEEN_Effect_Script::Scale_Time)
                       .Field("Scale_Play_Type", &TWEEN_Effect_Script::Scale_Play_Type)
                       .Field("Scale_EaseType", &TWEEN_Effect_Script::Scale_EaseType)
                       .Field("Rotate_On", &TWEEN_Effect_Script::Rotate_On)
                       .Field("Rotate_Start_Angle", &TWEEN_Effect_Script::Rotate_Start_Angle)
                       .Field("Rotate_End_Angle", &TWEEN_Effect_Script::Rotate_End_Angle)
                       .Field("Rotate_Time", &TWEEN_Effect_Script::Rotate_Time)
                       .Field("Rotate_Play_Type", &TWEEN_Effect_Script::Rotate_Play_Type)
                       .Field("Rotate_EaseType", &TWEEN_Effect_Script::Rotate_EaseType))

namespace {

// The options of a group's tween; nothing for a play type that starts none.
std::optional<engine::TweenOptions> Options_For(TWEEN_PlayType play, engine::TweenType kind) {
    switch (play) {
        case TWEEN_PlayType::ONCE:
            return engine::TweenOptions().SetEase(kind);
        case TWEEN_PlayType::LOOP:
            return engine::TweenOptions().SetLoop(kind);
    }
    // Reached when the stored number matches neither enumerator; the caller then skips that group,
    // which stays at its start value.
    return std::nullopt;
}

}  // namespace

void TWEEN_Effect_Script::Awake() {
    Start_Init();
}

void TWEEN_Effect_Script::OnEnable() {
    // Only CODE holds the effect back, so any other stored value plays on enable.
    if (Control_Kind != TWEEN_Control::CODE) TWEEN_Play();
}

void TWEEN_Effect_Script::OnDisable() {
    Start_Init();
}

// The start values go through the library with no duration (applied at once),
// so a rotation tween that follows starts from the angles given here rather
// than from their [0, 360) read-back.
void TWEEN_Effect_Script::Start_Init() {
    engine::Tween::Init(Tween_Capacity);
    engine::GameObject& go = gameObject();
    // Cancelling comes before the start values, otherwise a tween still running could overwrite
    // them on its next step.
    engine::Tween::Cancel(go);
    // A group that is switched off is left alone, so the object keeps whatever position, scale or
    // rotation it has.
    if (Move_On) engine::Tween::Move(go, {Move_Start_Pos.x, Move_Start_Pos.y, 0}, 0);
    if (Scale_On) engine::Tween::Scale(go, {Scale_Start_Size.x, Scale_Start_Size.y, 0}, 0);
    if (Rotate_On) engine::Tween::Rotate(go, Rotate_Start_Angle, 0);
}

// Neither cancels nor resets anything, so a caller that wants a clean replay uses TWEEN_Start
// instead.
void TWEEN_Effect_Script::TWEEN_Play() {
    engine::GameObject& go = gameObject();
    // The options are built per group, so one group can loop while another plays once.
    if (Move_On)
        if (auto options = Options_For(Move_Play_Type, Move_EaseType))
            engine::Tween::Move(go, {Move_End_Pos.x, Move_End_Pos.y, 0}, Move_Time, std::move(*options));
    if (Scale_On)
        if (auto options = Options_For(Scale_Play_Type, Scale_EaseType))
            engine::Tween::Scale(go, {Scale_End_Size.x, Scale_End_Size.y, 0}, Scale_Time,
                                 std::move(*options));
    if (Rotate_On)
        if (auto options = Options_For(Rotate_Play_Type, Rotate_EaseType))
            engine::Tween::Rotate(go, Rotate_End_Angle, Rotate_Time, std::move(*options));
}

void TWEEN_Effect_Script::TWEEN_Start() {
    Start_Init();
    TWEEN_Play();
}
