/*
 * Steps a mission through its states, one case of State_Step per frame, from the walk-in to the
 * scene change. Buttons, dialogs, the advert and the rival's death mostly just set GamePlay_State,
 * and the next frame's step does the work. That is why the entry points first test the state they
 * expect and drop an answer that comes late. The hub, Link_Script::i(), carries the mode, the
 * match result and the end path between the steps and on to the next scene. Callbacks given to
 * panels hold a Ref to the driver and test it before use.
 */
#include "gameplay/GAMEPLAY_Script.h"

#include "core/ALLDATA.h"
#include "core/DEFINE_Script.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/SAVE_Script.h"
#include "core/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEOVER_Panel_Script.h"
#include "gameplay/GAME_OPTION_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/PVP_Surrender_Script.h"
#include "gameplay/Partner_Link.h"
#include "gameplay/RESULT_Panel_Script.h"
#include "gameplay/WEAPON_OJ_LINK_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "services/AD_MAX_Script.h"

// Binds scene field names to members. The two weapon lists set here last only until
// Partner_Links_Init, which replaces them when the weapon set is found.
GRIMHOLD_COMPONENT(GAMEPLAY_Script, "GAMEPLAY_Script",
                   t.Field("Weapon_OJ", &GAMEPLAY_Script::Weapon_OJ)
                       .Field("Survival_Weapon_OJ", &GAMEPLAY_Script::Survival_Weapon_OJ)
                       .Field("Turret_OJ", &GAMEPLAY_Script::Turret_OJ)
                       .Field("Survival_Respawn_Point_OJ", &GAMEPLAY_Script::Survival_Respawn_Point_OJ)
                       .Field("Drone_Move_Point", &GAMEPLAY_Script::Drone_Move_Point)
                       .Field("Barrel_OJ", &GAMEPLAY_Script::Barrel_OJ)
                       .Field("m_lightObj", &GAMEPLAY_Script::m_lightObj)
                       .Field("Limit_Angle_X", &GAMEPLAY_Script::Limit_Angle_X)
                       .Field("Limit_Angle_Y", &GAMEPLAY_Script::Limit_Angle_Y)
                       .Field("PVP_Zombie_Level", &GAMEPLAY_Script::PVP_Zombie_Level))

namespace {

constexpr char kDriver[] = "GAMEPLAY_Script";

bool Is_PVP() {
    return Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::PVP;
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------

void GAMEPLAY_Script::Start() {
    // Partners are linked before the first step, because the set-up states that follow in Update
    // may already need them.
    Partner_Links_Init();
    GamePlay_State = GAMEPLAY_STATE::IDLE;
}

// Every partner is found once, here, by its fixed name. The rival exists only
// in player-versus-player scenes.
void GAMEPLAY_Script::Partner_Links_Init() {
    GameCamera_Script =
        Partner_Link::Component<GAMECAMERA_Script>(Mission_Names::Camera_SET, kDriver, "GAMECAMERA_Script");
    Control_Panel_Script = Partner_Link::Component<CONTROL_Panel_Script>(Mission_Names::Control_Panel,
                                                                         kDriver, "CONTROL_Panel_Script");
    // The link runs both ways: the panel gets a Ref to this driver as soon as it is found.
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) hud->GamePlay_Script = engine::Ref(this);
    // In the other modes AI_GamePlay_Script stays empty, so code that uses the rival has to test
    // the Ref.
    if (Is_PVP())
        AI_GamePlay_Script = Partner_Link::Component<AI_GAMEPLAY_Script>(Mission_Names::AI_Camera_SET,
                                                                         kDriver, "AI_GAMEPLAY_Script");
    engine::Ref<WEAPON_OJ_LINK_Script> weapons = Partner_Link::Component<WEAPON_OJ_LINK_Script>(
        Mission_Names::Weapon_Set, kDriver, "WEAPON_OJ_LINK_Script");
    // Both lists are replaced whole, not appended to. When the weapon set is not found, the lists
    // from the scene fields stay.
    if (WEAPON_OJ_LINK_Script* link = weapons.Get()) {
        Weapon_OJ = link->Weapon_OJ;
        Survival_Weapon_OJ = link->Survival_Weapon_OJ;
    }
}

void GAMEPLAY_Script::Update() {
    State_Step();
    // The keys are read after the state step, so a state they set is acted on in the next frame.
    if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR) Editor_Keys();
}

// Handles exactly one state per call; a state set inside a case is handled in the next frame. From
// IDLE the walk-in, the set-up and the start take three frames, and the first Game_Play_Step comes
// in the fourth.
void GAMEPLAY_Script::State_Step() {
    switch (GamePlay_State) {
        case GAMEPLAY_STATE::IDLE:
            Player_Forward_Move_Init();
            GamePlay_State = GAMEPLAY_STATE::GAME_READY_INIT;
            break;
        case GAMEPLAY_STATE::GAME_READY_INIT:
            GameReady_Init();
            GamePlay_State = GAMEPLAY_STATE::GAME_READY;
            break;
        case GAMEPLAY_STATE::GAME_READY:
            GamePlay_Init();
            Player_Forward_Move_Start();
            // The state is assigned after the calls, so a state that GamePlay_Init or the walk-in
            // start set themselves would be overwritten here.
            GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
            break;
        case GAMEPLAY_STATE::GAME_PLAY:
            Game_Play_Step();
            break;
        case GAMEPLAY_STATE::GAME_AI_GET_INIT:
            Zombie_Stop_ALL(true);
            if (WEAPON_Script* weapon = Weapon_In_Hand()) weapon->Animation_Pause();
            // The state must change before the popup is asked for. If the popup cannot open,
            // Survival_Get_AI_Weapon_UI_View answers at once, and the delegate accepts an answer
            // only in GAME_AI_GET; in the other order the game would stay stopped.
            GamePlay_State = GAMEPLAY_STATE::GAME_AI_GET;
            Survival_Get_AI_Weapon_UI_View();
            break;
        case GAMEPLAY_STATE::GAME_PAUSE_INIT:
            Game_Pause_Init_Step();
            break;
        case GAMEPLAY_STATE::GAME_OVER_INIT:
            Game_Over_Init_Step();
            break;
        case GAMEPLAY_STATE::GAME_OVER:
            Game_Over_Step();
            break;
        case GAMEPLAY_STATE::GAME_RESULT_INIT:
            Game_Result_Init_Step();
            break;
        case GAMEPLAY_STATE::MAINMENU_MOVE_INIT:
            GamePlay_State = GAMEPLAY_STATE::AD_INIT;
            break;
        case GAMEPLAY_STATE::AD_INIT:
            // The check also starts the advert when it is allowed. True therefore means waiting in
            // AD_VIEW for AD_Interstitial_Receive; false goes straight on to the scene change.
            GamePlay_State = AD_Interstitial_Check() ? GAMEPLAY_STATE::AD_VIEW : GAMEPLAY_STATE::AD_VIEW_END;
            break;
        case GAMEPLAY_STATE::AD_VIEW_END:
            Scene_Move_Step();
            break;
        // Unlike GAME_PAUSE_INIT, this state has no separate waiting state, so the music, the
        // zombies and the weapon are stopped again in every frame spent here.
        case GAMEPLAY_STATE::PVP_PAUSE:
            Loop_Music_Stop();
            Zombie_Stop_ALL(true);
            if (WEAPON_Script* weapon = Weapon_In_Hand()) weapon->Animation_Pause();
            break;
        // Waiting states: nothing happens per frame. The companion popup, the pause buttons, the
        // result screen and the advert callback move the first four on; MAINMENU_MOVE lasts until
        // the new scene replaces this one.
        case GAMEPLAY_STATE::GAME_AI_GET:
        case GAMEPLAY_STATE::GAME_PAUSE:
        case GAMEPLAY_STATE::GAME_RESULT:
        case GAMEPLAY_STATE::AD_VIEW:
        case GAMEPLAY_STATE::MAINMENU_MOVE:
            break;
    }
}

// One frame of play. The state is read again before the connection check, so an end that an
// earlier step set in this same frame is not replaced by the network pause.
void GAMEPLAY_Script::Game_Play_Step() {
    // While the surrender dialog is open the player can neither look nor shoot, but spawning, the
    // death-mode clock and the other steps below keep running.
    if (!PVP_Steady) {
        Look_Control_Step();
        Shot_Operation();
    }
    Aim_Step();
    Make_Enemy_Operation();
    DeathMode_Step();
    Bonus_Time_Step();
    Tutorial_Operation();
    // A match that lost its connection holds everything until the notice is answered.
    if (Is_PVP() && GamePlay_State == GAMEPLAY_STATE::GAME_PLAY && !Link_Script::i()->Network_Connect_Check())
        Network_Error_View();
}

// Developer keys of an editor build.
void GAMEPLAY_Script::Editor_Keys() {
    const GAMEPLAY_MODE mode = Link_Script::i()->GamePlay_Mode;
    if (engine::Input::GetKeyDown(engine::KeyCode::W)) {
        // Each mode ends by its own route: survival defence through the game-over step, the bonus
        // mode by running out its clock, the others directly at the result. With Result_View_Time
        // still 0, that last route shows the banner and the result in one step.
        if (mode == GAMEPLAY_MODE::NEW_SURVIVAL)
            GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
        else if (mode == GAMEPLAY_MODE::BONUS)
            Bonus_Time = 0;
        else
            GamePlay_State = GAMEPLAY_STATE::GAME_RESULT_INIT;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) {
        if (mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
            for (int id : Zombie_Ids()) {
                auto it = Zombie_Script.find(id);
                if (it == Zombie_Script.end() || !it->second) continue;
                // The kill itself comes with the zombie's hit operations.
                engine::Log::Debug("editor key Q: zombie " + std::to_string(id) + " hit by GRENADE -100");
            }
        } else {
            Player_HP_Minus(1000, DAMAGE_EFFECT_STATE::APPROACH);
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::E) && mode == GAMEPLAY_MODE::PVP) Network_Error_View();
}

// ---- Pause ----------------------------------------------------------------------------

void GAMEPLAY_Script::Exit_Button_Event() {
    // Presses outside play, such as during set-up or while already paused, do nothing. The pause
    // itself is carried out by the next State_Step.
    if (GamePlay_State == GAMEPLAY_STATE::GAME_PLAY) GamePlay_State = GAMEPLAY_STATE::GAME_PAUSE_INIT;
}

void GAMEPLAY_Script::Game_Pause_Init_Step() {
    if (Is_PVP()) {
        // The match goes on under the surrender dialog; only look and shooting stop.
        PVP_Steady = true;
        PVP_Surrender_UI_View(true);
        Zombie_Stop_ALL(false);
        // Going back to GAME_PLAY is the reason why PlayBack_Button_Event and
        // MainMenu_Move_Button_Event test for GAME_PLAY in a match and for GAME_PAUSE elsewhere.
        GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
        return;
    }
    Game_Option_UI_View(true);
    Loop_Music_Stop();
    Zombie_Stop_ALL(true);
    if (WEAPON_Script* weapon = Weapon_In_Hand()) weapon->Animation_Pause();
    GamePlay_State = GAMEPLAY_STATE::GAME_PAUSE;
}

// In player versus player the dialog's answers count only while the match
// runs: after its end a late press must not resume it or record a second result.
void GAMEPLAY_Script::PlayBack_Button_Event() {
    const bool acts =
        Is_PVP() ? GamePlay_State == GAMEPLAY_STATE::GAME_PLAY : GamePlay_State == GAMEPLAY_STATE::GAME_PAUSE;
    if (!acts) return;
    Zombie_Stop_ALL(false);
    // The shadow option is read again here, so a change made while the game was paused reaches the
    // lights on return.
    Light_Shadow_Init();
    // Gives look and shooting back after the surrender dialog; in the other modes the pause does
    // not set this flag.
    PVP_Steady = false;
    if (WEAPON_Script* weapon = Weapon_In_Hand()) weapon->Animation_Resume();
    // A finger lifted during the pause was never seen to end: a stale drag would
    // swing the view from its old start at the next touch.
    Look_Drag_Reset();
    GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
}

void GAMEPLAY_Script::MainMenu_Move_Button_Event() {
    const bool pvp = Is_PVP();
    const bool acts =
        pvp ? GamePlay_State == GAMEPLAY_STATE::GAME_PLAY : GamePlay_State == GAMEPLAY_STATE::GAME_PAUSE;
    if (!acts) return;
    Link_Script* hub = Link_Script::i();
    // This test goes by the stored end path, not by the mode. Leaving such a run counts as a game
    // over, so its wave is recorded and its missions are saved before the way out.
    if (hub->GamePlay_End_Path == GAMEPLAY_END_PATH::NEW_SURVIVAL_MAIN_MENU) {
        GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
    } else if (pvp) {
        // Giving up is a defeat. The result is stored before the state changes, so the game-over
        // step already finds it.
        hub->PVP_Result = PVP_RESULT::LOSE;
        GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
    } else {
        // This route skips Game_Over_Init_Step, which saves the ammunition on the other two
        // routes, so it has to be saved here.
        Weapon_Bullet_Save();
        GamePlay_State = GAMEPLAY_STATE::MAINMENU_MOVE_INIT;
    }
}

void GAMEPLAY_Script::OnApplicationPause(bool paused) {
    // Only going to the background matters. Coming back resumes nothing by itself; the player has
    // to answer the open dialog.
    if (!paused) return;
    // A running match cannot simply be paused, so going to the background is handled like a lost
    // connection.
    if (Is_PVP() && GamePlay_State == GAMEPLAY_STATE::GAME_PLAY) {
        Network_Error_View();
        return;
    }
    // Elsewhere this acts as a press of the exit button, passed through the control panel when
    // there is one. The direct call has an effect only in GAME_PLAY.
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
        hud->Button_Down_Event(Mission_Names::Exit_Button);
    else
        Exit_Button_Event();
}

void GAMEPLAY_Script::Network_Error_View() {
    // Set before anything is opened, because PVP_Connection_Lost ignores answers outside
    // PVP_PAUSE, including the direct call below for a notice that could not be loaded.
    GamePlay_State = GAMEPLAY_STATE::PVP_PAUSE;
    engine::GameObject* panel = Link_Script::i()->Prefab_Load(Mission_Names::MainMenu_Prefab,
                                                              Mission_Names::Networkerror_Popup_Panel);
    NOTE_POPUP_Panel_Script* note = panel ? panel->GetComponent<NOTE_POPUP_Panel_Script>() : nullptr;
    engine::Ref<GAMEPLAY_Script> self(this);
    if (!note) {
        // Without the notice nothing could ever answer: end the match as a disconnection.
        engine::Log::Error("GAMEPLAY_Script: no network notice; the match ends as a disconnection");
        PVP_Connection_Lost(false);
        return;
    }
    note->UI_Init([self](bool retry) {
        if (GAMEPLAY_Script* driver = self.Get()) driver->PVP_Connection_Lost(retry);
    });
}

// Only an explicit retry keeps the match waiting; every other answer ends it.
void GAMEPLAY_Script::PVP_Connection_Lost(bool Retry_Check) {
    // The state test also drops a second answer, so the notice cannot replace a result or restart
    // a game over already under way.
    if (GamePlay_State != GAMEPLAY_STATE::PVP_PAUSE || Retry_Check) return;
    Link_Script::i()->PVP_Result = PVP_RESULT::DISCONNECT;
    GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
}

// ---- Companion weapon --------------------------------------------------------------

void GAMEPLAY_Script::Survival_Get_AI_Weapon_UI_View() {
    engine::Ref<GAMEPLAY_Script> self(this);
    auto answered = [self] {
        if (GAMEPLAY_Script* driver = self.Get()) driver->Survival_Get_AI_Weapon_UI_View_Delegate();
    };
    // Without the popup nothing would ever answer: carry on playing.
    if (!Link_Script::i()->Survival_Get_AI_Weapon_UI_Panel_View(true, answered)) answered();
}

void GAMEPLAY_Script::Survival_Get_AI_Weapon_UI_View_Delegate() {
    // An answer counts once: the first one returns to GAME_PLAY, and a repeated one then fails
    // this test.
    if (GamePlay_State != GAMEPLAY_STATE::GAME_AI_GET) return;
    Zombie_Stop_ALL(false);
    if (WEAPON_Script* weapon = Weapon_In_Hand()) weapon->Animation_Resume();
    // Touches were not followed while the popup was open, so an old drag is dropped here as it is
    // after a pause.
    Look_Drag_Reset();
    GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
}

// ---- Rival ---------------------------------------------------------------------------

void GAMEPLAY_Script::AI_Death_Event() {
    // The first outcome stands. Once a surrender or a disconnection has moved the match out of
    // GAME_PLAY, the rival's death can no longer turn it into a win.
    if (GamePlay_State != GAMEPLAY_STATE::GAME_PLAY || !Is_PVP()) return;
    Link_Script::i()->PVP_Result = PVP_RESULT::WIN;
    GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
}

// A clear: the result follows after 0.3 units of time at a fifth of the speed
// and 2.7 at full speed.
void GAMEPLAY_Script::End_Countdown_Start() {
    // Game_Result_Init_Step counts this down in scaled time. The first 0.3 at a scale of 0.2 takes
    // about 1.5 real seconds and the remaining 2.7 run at full speed, so the result appears after
    // about 4.2 seconds.
    Result_View_Time = 3;
    engine::Time::set_timeScale(0.2f);
    GamePlay_State = GAMEPLAY_STATE::GAME_RESULT_INIT;
}

// ---- Game over and result -------------------------------------------------------------

void GAMEPLAY_Script::Game_Over_Init_Step() {
    // Runs once per game over, since its last line moves on to GAME_OVER. Dialogs are closed
    // first, then ammunition, result values and missions are saved, and only then is a banner or
    // panel shown.
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    // The match is over: its dialog and the options must not answer any more.
    if (PVP_Surrender_Script* dialog = PVP_Surrender_Panel.Get()) engine::Destroy(&dialog->gameObject());
    PVP_Surrender_Panel = nullptr;
    if (GAME_OPTION_Script* options = Game_Option_Script.Get()) options->Panel_View(false);

    Loop_Music_Stop();
    Zombie_Stop_ALL(true);
    Weapon_Bullet_Save();
    if (mode == GAMEPLAY_MODE::SURVIVAL) {
        Result_Wave = Wave_NOW;
        // The cast cuts off the fraction: a score of 1234.9 is recorded as 1234.
        Result_Score = static_cast<int>(Game_Score);
    } else if (mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
        // Wave_NOW stands one past the maximum when the last wave has been cleared, so the
        // recorded wave is capped at the last real one.
        Result_Wave = std::min(Wave_NOW, ALLDATA::NEW_SURVIVAL_WAVE_MAX);
    }
    hub->Mission_Daily_Data_Save();
    hub->Mission_Repeat_Data_Save();
    hub->Mission_Achievement_Data_Save();

    // A wave number above the maximum means that the run was won: the clear banner is shown in
    // place of the game-over panel, and Game_Over_Step leaves by its own clock.
    if (mode == GAMEPLAY_MODE::NEW_SURVIVAL && Wave_NOW > ALLDATA::NEW_SURVIVAL_WAVE_MAX) {
        if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) {
            hud->Aim_OJ_Active(false);
            if (engine::GameObject* clear = hud->Clear_UI_OJ.Get()) clear->SetActive(true);
        }
        // Game_Over_Step counts up from here to 3, so a leftover value would shorten the time the
        // banner stays.
        Result_View_Time = 0;
    } else {
        GameOver_UI_View();
    }
    GamePlay_State = GAMEPLAY_STATE::GAME_OVER;
}

void GAMEPLAY_Script::Game_Over_Step() {
    const GAMEPLAY_MODE mode = Link_Script::i()->GamePlay_Mode;
    // Only a won survival defence (3) and a match (2) leave by themselves. A survival defence that
    // was lost returns below like the remaining modes and waits for the panel.
    float limit = 0;
    if (mode == GAMEPLAY_MODE::NEW_SURVIVAL && Wave_NOW > ALLDATA::NEW_SURVIVAL_WAVE_MAX)
        limit = 3;
    else if (mode == GAMEPLAY_MODE::PVP)
        limit = 2;
    else
        return;  // the game-over panel decides
    Result_View_Time += engine::Time::deltaTime();
    if (Result_View_Time < limit) return;
    // With 0 the countdown in Game_Result_Init_Step is over in its first step, so the result
    // follows without a second wait.
    Result_View_Time = 0;
    // The extra wave has done its work as the sign of a win. It must not be taken back earlier,
    // because the test above needs it in every frame of the wait.
    if (mode == GAMEPLAY_MODE::NEW_SURVIVAL) Wave_NOW = ALLDATA::NEW_SURVIVAL_WAVE_MAX;
    GamePlay_State = GAMEPLAY_STATE::GAME_RESULT_INIT;
}

// Repeats every frame until Result_View_Time runs out. It starts at 3 after End_Countdown_Start
// and at 0 after Game_Over_Step.
void GAMEPLAY_Script::Game_Result_Init_Step() {
    Loop_Music_Stop();
    Result_View_Time -= engine::Time::deltaTime();
    // Ends the slow motion. Coming from 3, frames above 2.7 skip this block; from then on it runs
    // every frame, so its calls must bear repeating.
    if (Result_View_Time <= 2.7f) {
        engine::Time::set_timeScale(1.0f);
        if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get()) {
            hud->Aim_OJ_Active(false);
            engine::Ref<engine::GameObject> banner = Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::BONUS
                                                         ? hud->Timeup_UI_OJ
                                                         : hud->Clear_UI_OJ;
            if (engine::GameObject* shown = banner.Get()) shown->SetActive(true);
        }
    }
    // Stands before the early return, so beams are removed from the first frame of the countdown
    // and not only at its end.
    Beam_Effect_Remove();
    if (Result_View_Time > 0) return;
    Result_View_Time = 0;
    // The rewards are worked out before the result screen opens, so that it finds finished values.
    Result_Reward_Init();
    Zombie_Stop_ALL(true);
    // Set before the screen opens, because Result_UI_View_Delegate accepts an answer only in
    // GAME_RESULT.
    GamePlay_State = GAMEPLAY_STATE::GAME_RESULT;
    Result_UI_View();
}

void GAMEPLAY_Script::GameOver_UI_View() {
    engine::GameObject* panel =
        Link_Script::i()->Prefab_Load(Mission_Names::GamePlay_Prefab, Mission_Names::GameOver_Panel);
    // No exit callback is passed; the panel is given the driver itself to work with.
    if (GAMEOVER_Panel_Script* over = panel ? panel->GetComponent<GAMEOVER_Panel_Script>() : nullptr)
        over->UI_Init(engine::Ref(this), nullptr);
}

void GAMEPLAY_Script::Result_UI_View() {
    SoundManager* sound = SoundManager::i();
    sound->Sound_Loop_Play(sound->Audio_Source_Loop, 79);
    engine::GameObject* panel =
        Link_Script::i()->Prefab_Load(Mission_Names::GamePlay_Prefab, Mission_Names::Result_Panel);
    RESULT_Panel_Script* result = panel ? panel->GetComponent<RESULT_Panel_Script>() : nullptr;
    if (!result) return;
    engine::Ref<GAMEPLAY_Script> self(this);
    result->UI_Init(self, [self](int path) {
        if (GAMEPLAY_Script* driver = self.Get()) driver->Result_UI_View_Delegate(path);
    });
}

// The first answer that starts the leaving path wins; later ones find the
// driver past GAME_RESULT and change nothing.
void GAMEPLAY_Script::Result_UI_View_Delegate(int End_Path) {
    if (GamePlay_State != GAMEPLAY_STATE::GAME_RESULT) return;
    // The screen answers with a plain number, so it is checked before the cast; both ends of the
    // range are accepted. A refused number leaves the state at GAME_RESULT, and a later valid
    // answer still works.
    if (End_Path < static_cast<int>(GAMEPLAY_END_PATH::STAGE_MAIN_MENU) ||
        End_Path > static_cast<int>(GAMEPLAY_END_PATH::PVP_RETRY)) {
        engine::Log::Error("GAMEPLAY_Script: result screen answered an unknown end path " +
                           std::to_string(End_Path));
        return;
    }
    Link_Script::i()->GamePlay_End_Path = static_cast<GAMEPLAY_END_PATH>(End_Path);
    GamePlay_State = GAMEPLAY_STATE::MAINMENU_MOVE_INIT;
}

void GAMEPLAY_Script::Game_Option_UI_View(bool View_Check) {
    // The panel is loaded when it is first shown and then reused. Hiding one that was never loaded
    // returns early, so nothing is loaded just to be hidden.
    if (!Game_Option_Script) {
        if (!View_Check) return;
        engine::GameObject* panel =
            Link_Script::i()->Prefab_Load(Mission_Names::GamePlay_Prefab, Mission_Names::GameOption_Panel);
        Game_Option_Script = engine::Ref(panel ? panel->GetComponent<GAME_OPTION_Script>() : nullptr);
        if (!Game_Option_Script) return;
    }
    GAME_OPTION_Script* options = Game_Option_Script.Get();
    options->Panel_View(View_Check);
    if (!View_Check) return;
    options->Panel_View_SetAsLastSibling();
    options->Option_UI_Init();
}

void GAMEPLAY_Script::PVP_Surrender_UI_View(bool View_Check) {
    if (!View_Check) {
        if (PVP_Surrender_Script* dialog = PVP_Surrender_Panel.Get()) dialog->Panel_View(false);
        return;
    }
    // Unlike the options panel, the dialog is loaded anew each time it is shown;
    // Game_Over_Init_Step destroys the one held here.
    engine::GameObject* panel =
        Link_Script::i()->Prefab_Load(Mission_Names::PVP_Prefab, Mission_Names::PVP_Surrender_Panel);
    PVP_Surrender_Panel = engine::Ref(panel ? panel->GetComponent<PVP_Surrender_Script>() : nullptr);
    if (PVP_Surrender_Script* dialog = PVP_Surrender_Panel.Get()) {
        dialog->Panel_View(true);
        dialog->Panel_View_SetAsLastSibling();
    }
}

// ---- Leaving --------------------------------------------------------------------------

void GAMEPLAY_Script::AD_Interstitial_Receive(AD_RECEIVE_RESULT /*result*/) {
    // The result is ignored on purpose of the flow: whatever the advert reports, the player goes
    // on to the next scene. A second report finds another state and does nothing.
    if (GamePlay_State == GAMEPLAY_STATE::AD_VIEW) GamePlay_State = GAMEPLAY_STATE::AD_VIEW_END;
}

bool GAMEPLAY_Script::Interstitial_Allowed(const Interstitial_Conditions& c,
                                           const std::function<bool()>& loaded) {
    // The && chain stops at the first condition that fails, so loaded() is called only when the
    // rest hold. With a Stage_1_20_Record of 0, for example, the answer is false and the advert
    // service is not asked.
    return c.RemoveAdCheck <= 0 && !c.Result_AD_View_Check && c.Device != DEFINE_DEVICE::EDITOR &&
           c.Area_1_Open == 1 && c.Stage_1_20_Record > 0 && loaded();
}

bool GAMEPLAY_Script::AD_Interstitial_Check() {
    Interstitial_Conditions c;
    c.RemoveAdCheck = Link_Script::i()->RemoveAdCheck;
    c.Result_AD_View_Check = Result_AD_View_Check;
    c.Device = DEFINE_Script::Define_DEVICE;
    c.Area_1_Open = SAVE_Script::LoadData_Get_Int(Link_Script::Area_Key(1));
    c.Stage_1_20_Record = SAVE_Script::LoadData_Get_Int(Link_Script::Stage_Key(1, 20));
    AD_MAX_Script* adverts = AD_MAX_Script::i();
    if (!Interstitial_Allowed(c, [adverts] { return adverts->AD_IsLoad_Check(AD_KIND::INTERSTITIAL); }))
        return false;
    engine::Ref<GAMEPLAY_Script> self(this);
    adverts->AD_Show(AD_KIND::INTERSTITIAL, this, [self](AD_RECEIVE_RESULT result) {
        if (GAMEPLAY_Script* driver = self.Get()) driver->AD_Interstitial_Receive(result);
    });
    return true;
}

// Retry and next paths are reset to their mode's menu path, so the mission about to start leads
// back to the menu unless its own end screen chooses otherwise. Since next paths also advance the
// selection, this must run once per departure.
std::string GAMEPLAY_Script::End_Path_Scene(Link_Script& hub) {
    auto stage_scene = [&hub]() -> std::string {
        // Stage numbers start at 1 and wrap around the table. Taking 1 off before the modulo keeps
        // the last row reachable: with a loop of 100, stage 100 gives row 100 and stage 101 gives
        // row 1. Data_Loop_Area must not be 0.
        const int row = (hub.Select_Stage_Index - 1) % hub.Data_Loop_Area + 1;
        auto it = ALLDATA::RESPAWN_DATA.find(row);
        if (it == ALLDATA::RESPAWN_DATA.end()) {
            engine::Log::Error("GAMEPLAY_Script: no stage-respawn row " + std::to_string(row));
            return {};
        }
        return Mission_Names::Stage_Scene_Prefix + std::to_string(it->second.Map_Index);
    };
    auto raid_scene = [&hub]() -> std::string {
        // Raid stages do not wrap. Going past the last row yields an empty name, which
        // Scene_Move_Step turns into the main menu.
        auto it = ALLDATA::BOSSRAID_DATA.find(hub.BossRaid_Select_Stage);
        if (it == ALLDATA::BOSSRAID_DATA.end()) {
            engine::Log::Error("GAMEPLAY_Script: no boss-raid row " +
                               std::to_string(hub.BossRaid_Select_Stage));
            return {};
        }
        return it->second.Scene_Name;
    };
    switch (hub.GamePlay_End_Path) {
        case GAMEPLAY_END_PATH::STAGE_NEXT:
            hub.Select_Stage_Index += 1;
            // An area holds 20 stages: moving on from 19 gives stage 20, still area 1 (19 / 20 +
            // 1), while moving on from 20 gives stage 21 and area 2 (20 / 20 + 1).
            hub.Select_Area_Index = (hub.Select_Stage_Index - 1) / 20 + 1;
            hub.GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_MAIN_MENU;
            // Called only after the selection has moved, because the lambda reads the hub through
            // a reference and so sees the new stage.
            return stage_scene();
        case GAMEPLAY_END_PATH::STAGE_RETRY:
            hub.GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_MAIN_MENU;
            return stage_scene();
        case GAMEPLAY_END_PATH::BOSS_RAID_RETRY:
            hub.GamePlay_End_Path = GAMEPLAY_END_PATH::BOSS_RAID_MAIN_MENU;
            return raid_scene();
        case GAMEPLAY_END_PATH::BOSS_RAID_NEXT:
            hub.BossRaid_Select_Stage += 1;
            hub.GamePlay_End_Path = GAMEPLAY_END_PATH::BOSS_RAID_MAIN_MENU;
            return raid_scene();
        case GAMEPLAY_END_PATH::PVP_RETRY:
            hub.GamePlay_End_Path = GAMEPLAY_END_PATH::PVP_MAIN_MENU;
            return Mission_Names::PVP_Scene_Prefix + std::to_string(engine::Random::Range(1, 4));
        default:
            return Mission_Names::MainMenu_Scene;
    }
}

void GAMEPLAY_Script::Scene_Move_Step() {
    Link_Script* hub = Link_Script::i();
    hub->Loading_Panel_View(true);
    // Later frames then do nothing while the scene loads. Were the state left at AD_VIEW_END, each
    // frame would advance the stage selection again.
    GamePlay_State = GAMEPLAY_STATE::MAINMENU_MOVE;
    std::string scene = End_Path_Scene(*hub);
    // A path without its table row still leaves the mission, for the menu.
    if (scene.empty()) scene = Mission_Names::MainMenu_Scene;
    hub->Scene_Move(scene);
}

// ---- Shared steps ---------------------------------------------------------------------

void GAMEPLAY_Script::Loop_Music_Stop() {
    // Called every frame in PVP_PAUSE and during the result countdown, so it must stay harmless
    // when the loop is already silent.
    SoundManager* sound = SoundManager::i();
    sound->Sound_Stop_Play(sound->Audio_Source_Loop);
}

void GAMEPLAY_Script::Light_Shadow_Init() {
    // The option is stored the other way round from what one might expect: 1 turns shadows off,
    // and any other value gives hard shadows.
    const bool off = Link_Script::i()->Option_Shadow == 1;
    for (const auto& ref : m_lightObj)
        if (engine::Light* light = ref.Get())
            light->set_shadows(off ? engine::LightShadows::None : engine::LightShadows::Hard);
}

// The slot weapons' ammunition (reserve and magazine) goes back to their cards;
// what the other modes use is not carried over.
void GAMEPLAY_Script::Weapon_Bullet_Save() {
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    if (mode != GAMEPLAY_MODE::STAGE && mode != GAMEPLAY_MODE::BOSS_RAID && mode != GAMEPLAY_MODE::PVP)
        return;
    if (hub->Tutorial_Check[2] == 0) return;
    bool changed = false;
    for (int slot : {hub->User_Weapon_Slot_1_Index, hub->User_Weapon_Slot_2_Index}) {
        auto model = Weapon_Script.find(slot);
        auto card = INVENTORY_Script::W.find(slot);
        // A slot without a model in this mission or without a card is skipped; its stored
        // ammunition stays as it was.
        if (model == Weapon_Script.end() || card == INVENTORY_Script::W.end() || !model->second) continue;
        // Rounds still in the magazine count as reserve: 90 in reserve and 12 loaded are stored as
        // 102. The value is assigned, not added, so saving twice without a shot in between gives
        // the same number.
        card->second.Totoal_Bullet = model->second->Totoal_Bullet + model->second->Magazine_NOW;
        changed = true;
    }
    // Written once after both slots, and not at all when neither had anything to store.
    if (changed) hub->Weapon_Data_Save();
}

void GAMEPLAY_Script::Look_Drag_Reset() {
    Touch_State = false;
    // -1 means that no finger is being followed, the same as the member's starting value.
    Touch_fingerId = -1;
    GameCamera_Rotation_First_Check = false;
    GameCamera_Before_Point_X = 0;
    GameCamera_Before_Point_Y = 0;
    GameCamera_Now_Rotation_X = 0;
    GameCamera_Now_Rotation_Y = 0;
}

WEAPON_Script* GAMEPLAY_Script::Weapon_In_Hand() const {
    // Uses find, not [], so an unknown index adds no empty entry to the map. The result can be
    // null, and callers have to test it.
    auto it = Weapon_Script.find(Player_Gun_Index);
    return it == Weapon_Script.end() ? nullptr : it->second.Get();
}

std::vector<int> GAMEPLAY_Script::Zombie_Ids() const {
    // Returns a copy of the keys, so a caller can go on looping while entries are removed from the
    // registry.
    std::vector<int> ids;
    ids.reserve(Zombie_Script.size());
    for (const auto& [id, zombie] : Zombie_Script) ids.push_back(id);
    return ids;
}

void GAMEPLAY_Script::Zombie_Stop_ALL(bool Stop_Check) {
    for (int id : Zombie_Ids()) {
        // Each id is looked up again because stopping one zombie could change the registry.
        // Entries that have gone are skipped, and ones added during the loop are not visited.
        auto it = Zombie_Script.find(id);
        if (it == Zombie_Script.end()) continue;
        if (ZOMBIE_Script* zombie = it->second.Get()) zombie->Zombie_Stop_Init(Stop_Check);
    }
}
