/*
 * Shows the end-of-game panel for the current mode and turns the player's choice into the driver's
 * next state. UI_Init must run first, to store the driver and the closing callback and to pick the
 * visible parts. Buttons, the Escape key and a timer all lead through Button_Up_Event, which
 * either continues the game or leaves it. Both ways close the panel before they touch the driver,
 * and a continue that costs too much opens the gold shop instead.
 */
#include "gameplay/GAMEOVER_Panel_Script.h"

#include <utility>

#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "gameplay/GAMEPLAY_Script.h"

GRIMHOLD_COMPONENT(GAMEOVER_Panel_Script, "GAMEOVER_Panel_Script",
                   t.Field("Button_Set_OJ", &GAMEOVER_Panel_Script::Button_Set_OJ)
                       .Field("Continue_Button_OJ", &GAMEOVER_Panel_Script::Continue_Button_OJ)
                       .Field("Continue_Price_Text", &GAMEOVER_Panel_Script::Continue_Price_Text)
                       .Field("GameOver_Text_OJ", &GAMEOVER_Panel_Script::GameOver_Text_OJ)
                       .Field("Survival_GameOver_Text_OJ", &GAMEOVER_Panel_Script::Survival_GameOver_Text_OJ)
                       .Field("Survival_Wave_Text", &GAMEOVER_Panel_Script::Survival_Wave_Text)
                       .Field("Survival_Score_Text", &GAMEOVER_Panel_Script::Survival_Score_Text)
                       .Field("New_Survival_OJ", &GAMEOVER_Panel_Script::New_Survival_OJ)
                       .Field("New_Survival_Wave_Text", &GAMEOVER_Panel_Script::New_Survival_Wave_Text)
                       .Field("PVP_OJ", &GAMEOVER_Panel_Script::PVP_OJ)
                       .Field("Win", &GAMEOVER_Panel_Script::Win)
                       .Field("Lose", &GAMEOVER_Panel_Script::Lose)
                       .Field("Disconnect", &GAMEOVER_Panel_Script::Disconnect))

namespace {

// The helpers pass over empty references, so a panel layout may lack some of the parts.
void Show(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* object = ref.Get()) object->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* label = ref.Get()) label->set_text(text);
}

}  // namespace

// The price rises with the continues already used. Stage, trial and boss raid have two steps: the
// first continue costs price 1, later ones price 2. Survival has three, so counts 0, 1 and 2 give
// prices 1, 2 and 3, and price 3 stays from there on. Other modes give 0; the two handled in
// UI_Init hide the button set.
int GAMEOVER_Panel_Script::Continue_Price(GAMEPLAY_MODE mode, int Continue_Count) {
    Link_Script* hub = Link_Script::i();
    switch (mode) {
        case GAMEPLAY_MODE::STAGE:
        case GAMEPLAY_MODE::TRIAL:
        case GAMEPLAY_MODE::BOSS_RAID:
            return Continue_Count == 0 ? hub->Stage_Continue_Gold_Price_1 : hub->Stage_Continue_Gold_Price_2;
        case GAMEPLAY_MODE::SURVIVAL:
            return Continue_Count == 0   ? hub->Survival_Continue_Gold_Price_1
                   : Continue_Count == 1 ? hub->Survival_Continue_Gold_Price_2
                                         : hub->Survival_Continue_Gold_Price_3;
        default:
            return 0;
    }
}

void GAMEOVER_Panel_Script::UI_Init(engine::Ref<GAMEPLAY_Script> driver, Delegate_Void callback) {
    GamePlay_Script = driver;
    UI_Exit_Del = std::move(callback);
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    const GAMEPLAY_Script* d = driver.Get();
    // Without a driver the count is taken as 0, just as in Continue, so the price shown and the
    // price checked agree.
    const int continues = d ? d->Continue_Count : 0;
    // A common starting layout; the cases below change it for their mode.
    Show(Button_Set_OJ, true);
    Show(Continue_Button_OJ, true);
    Show(New_Survival_OJ, false);
    Show(PVP_OJ, false);
    switch (mode) {
        case GAMEPLAY_MODE::STAGE:
        case GAMEPLAY_MODE::TRIAL:
        case GAMEPLAY_MODE::BOSS_RAID:
            Show(GameOver_Text_OJ, true);
            Show(Survival_GameOver_Text_OJ, false);
            Write(Continue_Price_Text,
                  hub->String_Format(STRING_FORMAT::INTEGER_COMMA, Continue_Price(mode, continues)));
            break;
        case GAMEPLAY_MODE::SURVIVAL:
            Show(GameOver_Text_OJ, false);
            Show(Survival_GameOver_Text_OJ, true);
            if (d) {
                Write(Survival_Wave_Text, hub->String_Format(STRING_FORMAT::INTEGER_COMMA, d->Result_Wave));
                Write(Survival_Score_Text, hub->String_Format(STRING_FORMAT::INTEGER_COMMA, d->Result_Score));
            }
            Write(Continue_Price_Text,
                  hub->String_Format(STRING_FORMAT::INTEGER_COMMA, Continue_Price(mode, continues)));
            break;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            // This mode offers no buttons: Update closes the panel by itself, and the timer is
            // cleared here so that the full delay runs.
            Show(Button_Set_OJ, false);
            Show(GameOver_Text_OJ, true);
            Show(New_Survival_OJ, true);
            if (d)
                Write(New_Survival_Wave_Text,
                      hub->String_Format(STRING_FORMAT::INTEGER_COMMA, d->Result_Wave));
            New_Survival_Next_Time = 0;
            break;
        case GAMEPLAY_MODE::PVP:
            Show(Button_Set_OJ, false);
            Show(GameOver_Text_OJ, false);
            Show(Survival_GameOver_Text_OJ, false);
            Show(PVP_OJ, true);
            // One result is compared with three values, so at most one of these objects is shown.
            Show(Win, hub->PVP_Result == PVP_RESULT::WIN);
            Show(Lose, hub->PVP_Result == PVP_RESULT::LOSE);
            Show(Disconnect, hub->PVP_Result == PVP_RESULT::DISCONNECT);
            break;
        default:
            break;
    }
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void GAMEOVER_Panel_Script::Update() {
    if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
        New_Survival_Next_Time += engine::Time::deltaTime();
        // After three seconds the timer takes the same path as the exit button, so closing has one
        // implementation. The return keeps Escape from asking for a second exit in the same frame.
        if (New_Survival_Next_Time >= 3) {
            New_Survival_Next_Time = 0;
            Button_Up_Event("Exit_Button");
            return;
        }
    }
    // Escape works in each mode, including those whose buttons are hidden.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Button_Up_Event("Exit_Button");
}

void GAMEOVER_Panel_Script::Button_Down_Event(const std::string&) {}

void GAMEOVER_Panel_Script::Button_Up_Event(const std::string& name) {
    // A closed panel can still receive events until its destruction is carried out. Without this
    // check a second press would leave again or pay for another continue.
    if (gameObject().destroyPending()) return;
    if (name == "Continue_Button")
        Continue();
    else if (name == "Exit_Button")
        Leave();
}

// The destroy is asked for first and the callback taken out, as in every
// closing panel; nothing of the panel is touched after the callback.
void GAMEOVER_Panel_Script::Close() {
    engine::Destroy(&gameObject());
    Delegate_Void callback = std::move(UI_Exit_Del);
    // A moved-from delegate need not be empty, so it is cleared by hand; this keeps the callback
    // from running twice.
    UI_Exit_Del = nullptr;
    if (callback) callback();
}

void GAMEOVER_Panel_Script::Continue() {
    Link_Script* hub = Link_Script::i();
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    const int price = Continue_Price(hub->GamePlay_Mode, driver ? driver->Continue_Count : 0);
    // Gold equal to the price is enough: 500 against 500 continues, 499 opens the shop. The panel
    // stays open behind the shop, so the player can try again after buying. Nothing is deducted
    // here.
    if (hub->User_Gold < price) {
        hub->Shop_UI_Panel_View(SHOP_TYPE::GOLD, nullptr);
        return;
    }
    Revive(*this, GamePlay_Script);
}

// The revive (price taken, HP back) is the driver's GameOver_Continue_Operation;
// a driver built without it keeps the panel, so the player can still leave.
template <typename Panel, typename Driver>
void GAMEOVER_Panel_Script::Revive(Panel& panel, engine::Ref<Driver> driver_ref) {
    // The test needs template parameters: the branch not taken is dropped only when the call
    // depends on one. With the concrete driver type, a missing operation would be a compile error
    // instead of a warning at run time.
    if constexpr (requires(Driver & d) { d.GameOver_Continue_Operation(); }) {
        // The panel closes first, so its callback runs before the revive. The driver reference is
        // a separate copy and is resolved after the callback, which may have destroyed the driver.
        panel.Close();
        if (Driver* driver = driver_ref.Get()) driver->GameOver_Continue_Operation();
    } else {
        engine::Log::Warning("GAMEOVER_Panel_Script: the driver has no continue operation");
    }
}

void GAMEOVER_Panel_Script::Leave() {
    // Copied before Close, because the panel's own members must not be read after its callback has
    // run.
    engine::Ref<GAMEPLAY_Script> driver_ref = GamePlay_Script;
    Close();
    GAMEPLAY_Script* driver = driver_ref.Get();
    if (!driver) return;
    Link_Script* hub = Link_Script::i();
    // Stage, trial and boss raid go straight to the main menu, with the end path telling which
    // menu to open. The survival modes go through the result state first.
    switch (hub->GamePlay_Mode) {
        case GAMEPLAY_MODE::STAGE:
        case GAMEPLAY_MODE::TRIAL:
            hub->GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_MAIN_MENU;
            driver->GamePlay_State = GAMEPLAY_STATE::MAINMENU_MOVE_INIT;
            break;
        case GAMEPLAY_MODE::BOSS_RAID:
            hub->GamePlay_End_Path = GAMEPLAY_END_PATH::BOSS_RAID_MAIN_MENU;
            driver->GamePlay_State = GAMEPLAY_STATE::MAINMENU_MOVE_INIT;
            break;
        case GAMEPLAY_MODE::SURVIVAL:
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            driver->GamePlay_State = GAMEPLAY_STATE::GAME_RESULT_INIT;
            break;
        // In the remaining modes, PVP among them, the driver's state is left unchanged and closing
        // the panel is all that happens here.
        default:
            break;
    }
}
