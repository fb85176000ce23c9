/*
 * Shows captions over the story timeline and then moves to the main menu once. Update picks the
 * caption from the timeline's clock, so a skip that moves the clock moves the captions too. The
 * stopped listener and the Skip button both end in Leave, which starts MoveScene as a coroutine.
 */
#include "frontend/Intro.h"

#include "engine/math/Color.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "frontend/Frontend_Names.h"
#include "services/FIREBASE_SDK_Script.h"

GRIMHOLD_COMPONENT(Intro, "Intro",
                   t.Field("Story_Text_UI", &Intro::Story_Text_UI).Field("Timeline", &Intro::Timeline))

namespace {

// Caption n shows from its start until the next caption's; none from 33 s on.
constexpr double kCaptionStart[] = {0, 9, 18, 27};
constexpr double kCaptionsEnd = 33;
constexpr float kFadeInPerSecond = 0.3f;

// Each landing time lies just past its own limit, so the next press takes the next branch: a press
// at 10 s goes to 26.1, then 41.1, then Leave.
constexpr double kFirstSkipBefore = 26, kFirstSkipTo = 26.1;
constexpr double kSecondSkipBefore = 41, kSecondSkipTo = 41.1;

}  // namespace

void Intro::Start() {
    if (engine::PlayableDirector* timeline = Timeline.Get())
        Stopped_Listener = timeline->AddStoppedListener([this](engine::PlayableDirector&) { Leave(); });
}

void Intro::OnDestroy() {
    Detach_Stopped();
}

void Intro::Detach_Stopped() {
    // Zero stands for no listener, so Leave and OnDestroy can both call this.
    if (Stopped_Listener == 0) return;
    if (engine::PlayableDirector* timeline = Timeline.Get())
        timeline->RemoveStoppedListener(Stopped_Listener);
    Stopped_Listener = 0;
}

void Intro::Update() {
    for (const auto& caption : Story_Text_UI)
        if (engine::Text* text = caption.Get()) text->set_enabled(false);
    engine::PlayableDirector* timeline = Timeline.Get();
    if (!timeline) return;
    const double t = timeline->time();
    if (t >= kCaptionsEnd) return;
    // Counts down from the last caption to the one that has started: at 20 s, 20 < 27 steps to 2,
    // and 20 >= 18 stops there.
    int shown = 3;
    while (shown > 0 && t < kCaptionStart[shown]) --shown;
    if (shown >= static_cast<int>(Story_Text_UI.size())) return;
    if (engine::Text* text = Story_Text_UI[shown].Get()) {
        text->set_enabled(true);
        // No clamp: past full opacity the alpha simply keeps growing.
        const float alpha = kFadeInPerSecond * static_cast<float>(t - kCaptionStart[shown]);
        text->set_color(engine::Color(1, 1, 1, alpha));
    }
}

void Intro::Button_Down_Event(const std::string& name) {
    if (name != "Skip") return;
    engine::PlayableDirector* timeline = Timeline.Get();
    // Without a timeline the time counts as 41, past both skips, so the press leaves and the null
    // pointer is not used.
    const double t = timeline ? timeline->time() : kSecondSkipBefore;
    if (t < kFirstSkipBefore)
        timeline->set_time(kFirstSkipTo);
    else if (t < kSecondSkipBefore)
        timeline->set_time(kSecondSkipTo);
    else
        Leave();
}

void Intro::Button_Up_Event(const std::string&) {}

// The move starts once, whichever of the stop and the last skip comes first:
// the flag is set and the stop handler detached before anything else runs.
void Intro::Leave() {
    if (isLoadScene) return;
    isLoadScene = true;
    Detach_Stopped();
    FIREBASE_SDK_Script::i()->Firebase_LogEvent("First_Progress_2_Intro_End");
    StartCoroutine(MoveScene(Frontend_Names::MainMenu_Scene));
}

engine::Routine Intro::MoveScene(std::string Scene_Name) {
    if (!Load.Begin(Scene_Name)) co_return;
    while (true) {
        co_await engine::NextFrame{};
        if (Load.Step(Loading_Value, engine::Time::deltaTime())) break;
    }
    Load.Drop();
}
