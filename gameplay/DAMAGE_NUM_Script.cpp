/*
 * Shows a damage number that drifts upward while fading out, then destroys its own object. Either
 * init call picks the start point and rise and passes them to Begin, which arms Update; until then
 * Update does nothing.
 */
#include "gameplay/DAMAGE_NUM_Script.h"

#include <algorithm>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

GRIMHOLD_COMPONENT(DAMAGE_NUM_Script, "DAMAGE_NUM_Script",
                   t.Field("Damage_Num", &DAMAGE_NUM_Script::Damage_Num))

namespace {
constexpr float kStartUp = 10;
constexpr float kSideways = 20;
constexpr float kRise = 200;
constexpr float kSurvivalRise = 100;
// Full opacity runs out after 1 / 1.5, about 0.67 s.
constexpr float kFadePerSecond = 1.5f;
}  // namespace

void DAMAGE_NUM_Script::Awake() {
    // A label set in the scene wins; otherwise the object's own Text is used.
    if (!Damage_Num) Damage_Num = engine::Ref(gameObject().GetComponent<engine::Text>());
}

void DAMAGE_NUM_Script::Damage_Num_Init(engine::Vector3 position, int number, bool critical) {
    const engine::Vector3 start =
        position + engine::Vector3{engine::Random::Range(-kSideways, kSideways), kStartUp, 0};
    Begin(start, kRise, number, critical);
}

void DAMAGE_NUM_Script::New_Survaval_Damage_Num_Init(int number, engine::Vector3 position) {
    Begin(position, kSurvivalRise, number, false);
}

void DAMAGE_NUM_Script::Begin(engine::Vector3 start, float rise, int number, bool critical) {
    transform().set_position(start);
    Target_Pos = start + engine::Vector3{0, rise, 0};
    Critical_Check = critical;
    Color_Alpha = 1;
    if (engine::Text* text = Damage_Num.Get()) text->set_text(std::to_string(number));
    Paint();
    Operation_Check = true;
    // Destruction is timed from here, independent of the fade.
    engine::Destroy(&gameObject(), Life_Time);
}

void DAMAGE_NUM_Script::Update() {
    if (!Operation_Check) return;
    const float dt = engine::Time::deltaTime();
    // Each frame covers a dt share of the remaining distance, so the rise slows down: about half
    // of it is done when the text turns invisible. The clamp stops a frame longer than a second
    // from overshooting.
    transform().set_position(
        engine::Vector3::Lerp(transform().position(), Target_Pos, engine::Mathf::Clamp01(dt)));
    Color_Alpha = std::max(0.0f, Color_Alpha - kFadePerSecond * dt);
    Paint();
}

void DAMAGE_NUM_Script::Paint() {
    engine::Text* text = Damage_Num.Get();
    if (!text) return;
    text->set_color(Critical_Check ? engine::Color{1, 0, 0, Color_Alpha}
                                   : engine::Color{1, 1, 1, Color_Alpha});
}
