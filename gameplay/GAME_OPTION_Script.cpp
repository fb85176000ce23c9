/*
 * Runs the options panel shown during a mission. Option_UI_Init copies the hub's settings into the
 * sliders and marks. Button_Up_Event then changes toggles directly in the hub, while slider
 * positions stay in the controls until Store_And_Hide reads them back and saves. Both ways out
 * pass through that store before the driver is told to resume or to leave for a menu.
 */
#include "gameplay/GAME_OPTION_Script.h"

#include "core/Link_Script.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"

// Ties the control references to their names in the scene data. The driver is not among them;
// Awake looks it up.
GRIMHOLD_COMPONENT(GAME_OPTION_Script, "GAME_OPTION_Script",
                   t.Field("Sound_Slider", &GAME_OPTION_Script::Sound_Slider)
                       .Field("Control_Slider", &GAME_OPTION_Script::Control_Slider)
                       .Field("Zoom_Control_Slider", &GAME_OPTION_Script::Zoom_Control_Slider)
                       .Field("Vibration_OJ", &GAME_OPTION_Script::Vibration_OJ)
                       .Field("Vibration_ON_Select_Img", &GAME_OPTION_Script::Vibration_ON_Select_Img)
                       .Field("Vibration_OFF_Select_Img", &GAME_OPTION_Script::Vibration_OFF_Select_Img)
                       .Field("FPS_30_Select_Img", &GAME_OPTION_Script::FPS_30_Select_Img)
                       .Field("FPS_60_Select_Img", &GAME_OPTION_Script::FPS_60_Select_Img)
                       .Field("Resolution_NHD_Img", &GAME_OPTION_Script::Resolution_NHD_Img)
                       .Field("Resolution_QHD_Img", &GAME_OPTION_Script::Resolution_QHD_Img)
                       .Field("Resolution_HD_Img", &GAME_OPTION_Script::Resolution_HD_Img)
                       .Field("Shadow_ON_Img", &GAME_OPTION_Script::Shadow_ON_Img)
                       .Field("Shadow_Off_Img", &GAME_OPTION_Script::Shadow_Off_Img))

namespace {

// An unassigned reference is skipped, so a panel without one of the marks still works.
void Show(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* object = ref.Get()) object->SetActive(shown);
}

// Sets the position without a notification, so filling the panel does not pass for a player's
// change.
void Slider_Set(const engine::Ref<engine::Slider>& ref, float value) {
    if (engine::Slider* slider = ref.Get()) slider->SetValueWithoutNotify(value);
}

// A missing slider leaves the setting untouched, and the save then keeps its earlier value.
void Slider_Read(const engine::Ref<engine::Slider>& ref, float& value) {
    if (const engine::Slider* slider = ref.Get()) value = slider->value();
}

}  // namespace

// Finds the driver by its object name. If it is absent the reference stays empty, and both ways
// out test for that.
void GAME_OPTION_Script::Awake() {
    if (engine::GameObject* driver = engine::GameObject::Find(Mission_Names::GamePlay_Script_OJ))
        GamePlay_Script = engine::Ref(driver->GetComponent<GAMEPLAY_Script>());
}

void GAME_OPTION_Script::Option_UI_Init() {
    ++Fill_Count;
    Link_Script* hub = Link_Script::i();
    Slider_Set(Sound_Slider, hub->Option_Sound);
    Slider_Set(Control_Slider, hub->Option_Control);
    Slider_Set(Zoom_Control_Slider, hub->Option_Zoom_Control);
    // The row has to be active for the vibration buttons to work, as Button_Up_Event checks it.
    Show(Vibration_OJ, true);
    Marks_View();
}

// Redraws every mark from the hub, so the marks of one group cannot drift apart from the setting.
void GAME_OPTION_Script::Marks_View() {
    Link_Script* hub = Link_Script::i();
    // Zero stands for on, here and in the shadow setting; any other value shows the off mark.
    Show(Vibration_ON_Select_Img, hub->Option_Vibration == 0);
    Show(Vibration_OFF_Select_Img, hub->Option_Vibration != 0);
    // 0 marks 60 and 1 marks 30; another value marks neither.
    Show(FPS_60_Select_Img, hub->Option_FPS == 0);
    Show(FPS_30_Select_Img, hub->Option_FPS == 1);
    // The numbers run from the highest resolution down: 0 for HD, 1 for QHD, 2 for NHD.
    Show(Resolution_HD_Img, hub->Option_Resolution == 0);
    Show(Resolution_QHD_Img, hub->Option_Resolution == 1);
    Show(Resolution_NHD_Img, hub->Option_Resolution == 2);
    Show(Shadow_ON_Img, hub->Option_Shadow == 0);
    Show(Shadow_Off_Img, hub->Option_Shadow != 0);
}

// Read directly while shown; the driver and the head-up display update first,
// so the resume below is not taken for a new pause in the same frame.
void GAME_OPTION_Script::Update() {
    // Takes the same path as the return button, so the key also stores the options and resumes.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Button_Up_Event("btn_return");
}

// Presses do nothing; the buttons act on release.
void GAME_OPTION_Script::Button_Down_Event(const std::string&) {}

// Picks the action by the button's name; an unknown name changes nothing.
void GAME_OPTION_Script::Button_Up_Event(const std::string& name) {
    Link_Script* hub = Link_Script::i();
    // Changes the setting in memory only and redraws the marks. Saving waits for Store_And_Hide.
    auto set = [this](int& setting, int value) {
        if (setting != value) setting = value;
        Marks_View();
    };
    // With the vibration row missing or hidden, both of its buttons are ignored.
    const bool vibration_row = Vibration_OJ.Get() && Vibration_OJ.Get()->activeInHierarchy();
    if (name == "Vibration_On_Button") {
        // Already on means no change and no second sample of the vibration.
        if (!vibration_row || hub->Option_Vibration == 0) return;
        set(hub->Option_Vibration, 0);
        // Lets the player feel the setting just switched on.
        hub->Vibration_Start(0.2f);
    } else if (name == "Vibration_Off_Button") {
        if (vibration_row) set(hub->Option_Vibration, 1);
    } else if (name == "fps30_Button") {
        set(hub->Option_FPS, 1);
    } else if (name == "fps60_Button") {
        set(hub->Option_FPS, 0);
    } else if (name == "HD_Button") {
        set(hub->Option_Resolution, 0);
    } else if (name == "qHD_Button") {
        set(hub->Option_Resolution, 1);
    } else if (name == "nHD_Button") {
        set(hub->Option_Resolution, 2);
    } else if (name == "shadow_On_Button") {
        set(hub->Option_Shadow, 0);
    } else if (name == "shadow_Off_Button") {
        set(hub->Option_Shadow, 1);
    } else if (name == "btn_return") {
        // Stores before the driver resumes, so play goes on with the new slider values.
        Store_And_Hide();
        SoundManager* sound = SoundManager::i();
        if (engine::AudioSource* loop = sound->Audio_Source_Loop.Get()) loop->Play();
        if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->PlayBack_Button_Event();
    } else if (name == "btn_exit") {
        Store_And_Hide();
        // The end path is set before the driver is asked to leave, so it is in place when the move
        // begins. Modes without a case of their own go to the stage menu.
        switch (hub->GamePlay_Mode) {
            case GAMEPLAY_MODE::NEW_SURVIVAL:
                hub->GamePlay_End_Path = GAMEPLAY_END_PATH::NEW_SURVIVAL_MAIN_MENU;
                break;
            case GAMEPLAY_MODE::BOSS_RAID:
                hub->GamePlay_End_Path = GAMEPLAY_END_PATH::BOSS_RAID_MAIN_MENU;
                break;
            default:
                hub->GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_MAIN_MENU;
                break;
        }
        if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->MainMenu_Move_Button_Event();
    }
}

void GAME_OPTION_Script::Store_And_Hide() {
    Link_Script* hub = Link_Script::i();
    // The sliders are read before the save; the other way round, the save would hold their old
    // values.
    Slider_Read(Sound_Slider, hub->Option_Sound);
    Slider_Read(Control_Slider, hub->Option_Control);
    Slider_Read(Zoom_Control_Slider, hub->Option_Zoom_Control);
    hub->Option_Data_Save();
    Panel_View(false);
}
