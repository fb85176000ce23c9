// Link_Script: scene moves, template placement, the kept panels and the panel openers.

#include <algorithm>
#include <memory>
#include <string>

#include "core/APPLICATION_QUIT_Script.h"
#include "core/IPHONE_X_Script.h"
#include "core/LOADING_Panel_Script.h"
#include "core/LOADING_ROTATION_Panel_Script.h"
#include "core/Link_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/Scene_Object_Names.h"
#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/ATTEND_UI_Script.h"
#include "frontend/TUTORIAL_UI_Script.h"
#include "modes/BOSSRAID_ENTRY_TIME_UI_Script.h"
#include "services/AGREEMENT_UI_Script.h"
#include "services/GDPR_UI_Script.h"
#include "services/MORE_GAME_UI_Script.h"

namespace {

constexpr const char* kCommonFolder = "100_Common_Prefab/";
constexpr const char* kMainMenuFolder = "0_MainMenu_Prefab/";

// The scene whose music the main menu keeps playing across the move.
constexpr const char* kMainMenuScene = "0_MainMenu";

// The eased step of the loading percentage. A t of 1 or more lands on the
// target exactly: the move activates only once the shown value is exactly 1.
float Ease_Toward(float from, float to, float t) {
    if (t >= 1.0f) return to;
    return from + (to - from) * t;
}

}  // namespace

// ---- Template placement ---------------------------------------------------------------------

engine::GameObject* Link_Script::Prefab_Load(std::string_view path, std::string_view Prefab_Name) {
    std::string full = std::string(path) + std::string(Prefab_Name);
    engine::GameObject* instance = engine::Templates::Instantiate(full);
    if (!instance) {
        // The loader logged why; the hub adds who asked, so a run shows the gap.
        engine::Log::Error("Prefab_Load: template \"" + full + "\" could not be placed");
        return nullptr;
    }

    // Re-parenting may resize a rect transform; the panel keeps its own size.
    engine::RectTransform* rect = instance->GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rect ? rect->sizeDelta() : engine::Vector2{};

    if (engine::GameObject* canvas = engine::GameObject::Find(Scene_Object_Names::Canvas))
        instance->transform().SetParent(&canvas->transform(), false);
    else
        engine::Log::Warning("Prefab_Load: no \"Canvas\" for \"" + full + "\"; it stays at the root");
    instance->transform().SetAsLastSibling();
    instance->transform().set_localPosition({0, 0, 0});
    instance->transform().set_localScale({1, 1, 1});
    if (rect) rect->set_sizeDelta(size);

    for (IPHONE_X_Script* check : instance->GetComponentsInChildren<IPHONE_X_Script>(true))
        check->IPhoneX_Screen_Check();
    return instance;
}

template <typename Panel>
Panel* Link_Script::Panel_Load(std::string_view path, std::string_view Prefab_Name) {
    engine::GameObject* instance = Prefab_Load(path, Prefab_Name);
    if (!instance) return nullptr;
    Panel* panel = instance->GetComponent<Panel>();
    if (!panel) {
        // A panel nothing can close would cover the screen: take it away again.
        engine::Log::Error("Prefab_Load: template \"" + std::string(path) + std::string(Prefab_Name) +
                           "\" lacks its panel component on the root; removed");
        engine::Destroy(instance);
    }
    return panel;
}

// ---- Kept panels ------------------------------------------------------------------------------

void Link_Script::Loading_Panel_View(bool View_Check) {
    LOADING_Panel_Script* panel = Loading_Panel_Script.Get();
    if (!panel) {
        panel = Panel_Load<LOADING_Panel_Script>(kCommonFolder, "Loading_Panel");
        if (!panel) return;  // logged; the scene move still works without it
        Loading_Panel_Script = panel;
    }
    panel->Panel_View(View_Check);
    panel->transform().SetAsLastSibling();
}

void Link_Script::Loading_Progress_Value(const std::string& Progress_Value) {
    if (!Loading_Panel_Script.Get()) Loading_Panel_View(true);
    Loading_Progress_Show(Progress_Value);
}

void Link_Script::Loading_Progress_Show(const std::string& text) {
    if (LOADING_Panel_Script* panel = Loading_Panel_Script.Get())
        if (engine::Text* label = panel->Progress_Text.Get()) label->set_text(text);
}

void Link_Script::Loading_Rotate(bool View_Check) {
    if (View_Check) {
        if (Loading_Script.Get()) return;
        if (auto* spinner =
                Panel_Load<LOADING_ROTATION_Panel_Script>(kCommonFolder, "Loading_Rotation_UI_Panel"))
            Loading_Script = spinner;
        return;
    }
    if (LOADING_ROTATION_Panel_Script* spinner = Loading_Script.Get()) spinner->Panel_Destroy();
    // Forgotten at once: the object itself goes at the end of the frame.
    Loading_Script.Reset();
}

bool Link_Script::Loading_Rotate_Check() const {
    return Loading_Script.Get() != nullptr;
}

void Link_Script::Tutorial_Panel_View_OFF() {
    // Through the base class: the overlay's own class comes with its screen.
    if (auto* overlay = dynamic_cast<engine::Component*>(engine::Object::Resolve(Tutorial_UI_Script.Id())))
        engine::Destroy(&overlay->gameObject());
    Tutorial_UI_Script.Reset();
}

// ---- Scene move -------------------------------------------------------------------------------

void Link_Script::Scene_Move(const std::string& Scene_Name) {
    if (Scene_Move_Handle.IsSet() &&
        engine::Runtime::Current().world().routines().IsRunning(Scene_Move_Handle)) {
        engine::Log::Warning("Scene_Move: a move to \"" + Scene_Move_Target + "\" is under way; \"" +
                             Scene_Name + "\" ignored");
        return;
    }
    Loading_Value = 0;
    Loading_Progress_Show("0%");
    Scene_Move_Target = Scene_Name;
    Scene_Move_Handle = StartCoroutine(Scene_Move_Routine(Scene_Name));
}

engine::Routine Link_Script::Scene_Move_Routine(std::string Scene_Name) {
    engine::SceneManager& scenes = engine::SceneManager::Current();
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadSceneAsync(Scene_Name);
    if (!load) {
        // Logged by the scene manager. Stay where we are, with nothing covering it.
        engine::Log::Error("Scene_Move: no scene \"" + Scene_Name + "\"; staying in \"" +
                           scenes.activeSceneName() + "\"");
        if (LOADING_Panel_Script* panel = Loading_Panel_Script.Get()) {
            // Hidden siblings still count for the back key: a hidden panel left in
            // front would keep it from the panel the player sees.
            panel->Panel_View(false);
            panel->transform().SetAsFirstSibling();
        }
        co_return;
    }
    load->allowSceneActivation = false;
    float Progress_Time = 0;

    // The load may finish while we wait (activation runs at the end of a frame):
    // no step runs after that, as a step in the new scene would stop its music.
    while (!load->isDone()) {
        co_await engine::NextFrame{};
        if (load->isDone()) break;

        Progress_Time += engine::Time::deltaTime();
        const float progress = load->progress();  // holds at 0.9 until activation
        const float t = std::min(1.0f, Progress_Time);
        if (progress >= 0.9f) {
            Loading_Value = Ease_Toward(Loading_Value, 1.0f, t);
            Loading_Progress_Show(std::to_string(static_cast<int>(Loading_Value * 100)) + "%");
            if (Loading_Value == 1.0f) {
                if (Scene_Name != kMainMenuScene) {
                    SoundManager* sound = SoundManager::i();
                    sound->Sound_Stop_Play(sound->Audio_Source_Loop);
                }
                load->allowSceneActivation = true;
            }
        } else {
            Loading_Value = Ease_Toward(Loading_Value, progress, t);
            Loading_Progress_Show(std::to_string(static_cast<int>(Loading_Value * 100)) + "%");
            if (Loading_Value >= progress) Progress_Time = 0;
        }
    }
}

// ---- Panel openers ------------------------------------------------------------------------------

APPLICATION_QUIT_Script* Link_Script::APP_QUIT_Panel() {
    return Panel_Load<APPLICATION_QUIT_Script>(kCommonFolder, "APP_QUIT_UI_Panel");
}

NOTE_POPUP_Panel_Script* Link_Script::GOODS_EMPTY_Panel(Delegate_Bool callback) {
    NOTE_POPUP_Panel_Script* popup =
        Panel_Load<NOTE_POPUP_Panel_Script>(kMainMenuFolder, "No_Gold_Coin_Popup_Panel");
    if (popup) popup->UI_Init(std::move(callback));
    return popup;
}

NOTE_POPUP_Panel_Script* Link_Script::REVIEW_UI_Panel(Delegate_Bool callback) {
    NOTE_POPUP_Panel_Script* popup =
        Panel_Load<NOTE_POPUP_Panel_Script>(kMainMenuFolder, "Review_Popup_Panel");
    if (popup) popup->UI_Init(std::move(callback));
    return popup;
}

NOTE_POPUP_Panel_Script* Link_Script::Network_ReConnect_UI_Panel() {
    NOTE_POPUP_Panel_Script* popup =
        Panel_Load<NOTE_POPUP_Panel_Script>(kMainMenuFolder, "Networkerror_Popup_Panel");
    if (popup) popup->UI_Init(nullptr);
    return popup;
}

NOTE_POPUP_Panel_Script* Link_Script::Ad_Reload_Fail_PopUp(Delegate_Bool callback) {
    NOTE_POPUP_Panel_Script* popup =
        Panel_Load<NOTE_POPUP_Panel_Script>(kMainMenuFolder, "AdLoadFail_Popup_Panel");
    if (popup) popup->UI_Init(std::move(callback));
    return popup;
}

// ---- Front-end openers ----------------------------------------------------------------------------

AGREEMENT_UI_Script* Link_Script::AGREEMENT_Panel(Delegate_Void callback) {
    AGREEMENT_UI_Script* panel = Panel_Load<AGREEMENT_UI_Script>(kMainMenuFolder, "AGREEMENT_UI_Panel");
    if (panel) panel->UI_Init(std::move(callback));
    return panel;
}

MORE_GAME_UI_Script* Link_Script::MORE_GAME_Panel(Delegate_Void callback) {
    MORE_GAME_UI_Script* panel = Panel_Load<MORE_GAME_UI_Script>(kMainMenuFolder, "MORE_GAME_UI_Panel");
    if (panel) panel->UI_Init(std::move(callback));
    return panel;
}

ATTEND_UI_Script* Link_Script::Attend_Panel(bool animate, Delegate_Void callback) {
    ATTEND_UI_Script* panel = Panel_Load<ATTEND_UI_Script>(kMainMenuFolder, "Attend_UI_Panel");
    if (panel) panel->UI_Init(animate, std::move(callback));
    return panel;
}

GDPR_UI_Script* Link_Script::GDPR_Panel_Load() {
    return Panel_Load<GDPR_UI_Script>(kMainMenuFolder, "GDPR_Panel");
}

void Link_Script::Tutorial_Panel_View(int Page) {
    TUTORIAL_UI_Script* overlay = Tutorial_UI_Script.Get();
    if (!overlay) {
        overlay = Panel_Load<TUTORIAL_UI_Script>(kMainMenuFolder, "Tutorial_UI_Panel");
        if (!overlay) return;  // logged by the loader; the page stays unseen
        Tutorial_UI_Script = overlay;
    }
    overlay->Panel_View(true);
    overlay->Panel_View_SetAsLastSibling();
    overlay->Tutorial_Panel_Index(Page);
}

std::optional<int> Link_Script::Tutorial_Panel_Page() const {
    const TUTORIAL_UI_Script* overlay = Tutorial_UI_Script.Get();
    if (!overlay) return std::nullopt;
    return overlay->Tutorial_Index;
}

bool Link_Script::Prefab_Exists(std::string_view path, std::string_view Prefab_Name) const {
    return engine::TextAssets::Find(std::string(path) + std::string(Prefab_Name)).has_value();
}

bool Link_Script::Scene_Exists(const std::string& Scene_Name) const {
    return engine::SceneManager::Current().Exists(Scene_Name);
}

// ---- Ticket countdown popups (their openers live with the other openers) ---------------------

template BOSSRAID_ENTRY_TIME_UI_Script* Link_Script::Panel_Load<BOSSRAID_ENTRY_TIME_UI_Script>(
    std::string_view, std::string_view);
