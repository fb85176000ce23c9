/*
 * Keeps the coin and gold amounts on screen in step with the balances held by Link_Script and
 * routes the presses of the bar's buttons. The balances are not changed here: whoever changes them
 * calls Top_UI_Update, which opens a half-second window in which Update walks the shown numbers
 * towards them. Outside that window Update copies the balances directly. Awake ties the bar to the
 * menu controller or to the gameplay object, depending on the scene, and the shop and option
 * presses need the controller.
 */
#include "frontend/MAINMENU_Top_UI_Script.h"

#include <algorithm>
#include <cmath>

#include "core/Link_Script.h"
#include "core/Scene_Object_Names.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "frontend/Frontend_Names.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/Offerwall_Request.h"
#include "frontend/Text_Format.h"

GRIMHOLD_COMPONENT(
    MAINMENU_Top_UI_Script, "MAINMENU_Top_UI_Script",
    t.Field("Coin_Text", &MAINMENU_Top_UI_Script::Coin_Text)
        .Field("Gold_Text", &MAINMENU_Top_UI_Script::Gold_Text)
        .Field("AD_Continue_Free_Button_OJ", &MAINMENU_Top_UI_Script::AD_Continue_Free_Button_OJ)
        .Field("AD_Now_Get_Reword_Text", &MAINMENU_Top_UI_Script::AD_Now_Get_Reword_Text)
        .Field("AD_Continue_Count_Text", &MAINMENU_Top_UI_Script::AD_Continue_Count_Text)
        .Field("AD_Reword_Gold_Icon_Img_OJ", &MAINMENU_Top_UI_Script::AD_Reword_Gold_Icon_Img_OJ)
        .Field("AD_Reword_Coin_Icon_Img_OJ", &MAINMENU_Top_UI_Script::AD_Reword_Coin_Icon_Img_OJ)
        .Field("AD_Tapjoy_MainMenu_Button_OJ", &MAINMENU_Top_UI_Script::AD_Tapjoy_MainMenu_Button_OJ)
        .Field("Option_Button_OJ", &MAINMENU_Top_UI_Script::Option_Button_OJ))

namespace {

// A gap of 9 or less counts as arrived. Without this the truncated step could stall: a gap of 9 at
// a tenth per frame is 0.9, which truncates to no movement.
constexpr int kSnapWithin = 9;
// The share of the remaining gap closed per second, so the count starts fast and slows down: a
// frame of 0.016 seconds closes 16 percent.
constexpr float kCountUpRate = 10;
constexpr int kFreeGoldText = 5;
constexpr int kFreeGoldAmount = 100;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

}  // namespace

void MAINMENU_Top_UI_Script::Awake() {
    if (engine::SceneManager::Current().activeSceneName() == Frontend_Names::MainMenu_Scene) {
        if (engine::GameObject* menu = engine::GameObject::Find(Scene_Object_Names::MainMenu_Script_OJ))
            MainMenu_Script = menu->GetComponent<MAINMENU_Script>();
        // Set for the menu scene even if the controller was not found, which is why the press
        // handlers test both.
        MainMenu_Check = true;
    } else if (engine::GameObject* driver =
                   engine::GameObject::Find(Scene_Object_Names::GamePlay_Script_OJ)) {
        GamePlay_Script = driver;
    }
    // Remembered for Panel_View, which puts the bar back at this place among its siblings.
    m_nSiblingIdx = transform().GetSiblingIndex();
    Link_Script* hub = Link_Script::i();
    // Starting on the balances means the bar opens without a count-up. This has to come before
    // Write_Texts, which prints these two numbers.
    Coin_UI_Num = hub->User_Coin;
    Gold_UI_Num = hub->User_Gold;
    Write_Texts();
    AD_Free_Gold_Button_Init();
}

// Double precision: near the 2e9 cap a float step would skip whole thousands.
int MAINMENU_Top_UI_Script::Count_Step(int shown, int balance, float dt) {
    // The difference is taken in 64 bits, since two ints far apart could overflow.
    if (std::abs(static_cast<int64_t>(balance) - shown) <= kSnapWithin) return balance;
    // Capped at 1 so that a long frame lands on the balance instead of passing it: 0.2 seconds
    // would otherwise give a factor of 2.
    const double t = std::min(1.0, static_cast<double>(kCountUpRate) * dt);
    // From 0 towards 1000 with frames of 0.016 seconds, the shown amount goes to 160 and then to
    // 294. A falling balance works the same way downwards.
    return static_cast<int>(std::trunc(shown + (static_cast<double>(balance) - shown) * t));
}

void MAINMENU_Top_UI_Script::Update() {
    Link_Script* hub = Link_Script::i();
    if (Num_Ani_Time > 0) {
        if (std::abs(static_cast<int64_t>(hub->User_Coin) - Coin_UI_Num) <= kSnapWithin)
            Coin_UI_Num = hub->User_Coin;
        if (std::abs(static_cast<int64_t>(hub->User_Gold) - Gold_UI_Num) <= kSnapWithin)
            Gold_UI_Num = hub->User_Gold;
        // The window closes early only when both amounts have arrived; until then the one that is
        // done stays put while the other keeps moving.
        if (Coin_UI_Num == hub->User_Coin && Gold_UI_Num == hub->User_Gold) {
            Num_Ani_Time = 0;
        } else {
            const float dt = engine::Time::deltaTime();
            Num_Ani_Time = std::max(0.0f, Num_Ani_Time - dt);
            if (Coin_UI_Num != hub->User_Coin) Coin_UI_Num = Count_Step(Coin_UI_Num, hub->User_Coin, dt);
            if (Gold_UI_Num != hub->User_Gold) Gold_UI_Num = Count_Step(Gold_UI_Num, hub->User_Gold, dt);
        }
    }
    // The window's end lands on the balances, whatever the steps reached.
    if (Num_Ani_Time <= 0) {
        // This also runs on frames with no window open, so a balance changed without Top_UI_Update
        // appears at once, without animation.
        Coin_UI_Num = hub->User_Coin;
        Gold_UI_Num = hub->User_Gold;
    }
    Write_Texts();
}

void MAINMENU_Top_UI_Script::Write_Texts() {
    Link_Script* hub = Link_Script::i();
    if (engine::Text* coin = Coin_Text.Get())
        coin->set_text(hub->String_Format(STRING_FORMAT::INTEGER_COMMA, Coin_UI_Num));
    if (engine::Text* gold = Gold_Text.Get())
        gold->set_text(hub->String_Format(STRING_FORMAT::INTEGER_COMMA, Gold_UI_Num));
}

void MAINMENU_Top_UI_Script::Panel_View(bool show) {
    gameObject().SetActive(show);
    // Reapplied on hiding as well as showing, so the bar keeps its drawing order even if something
    // moved it in between.
    transform().SetSiblingIndex(m_nSiblingIdx);
}

void MAINMENU_Top_UI_Script::Option_Button_View(bool show) {
    Show(Option_Button_OJ, show);
}

// Sets both buttons alike. AD_Free_Gold_Button_Init uses it to hide the pair before it shows the
// one that applies.
void MAINMENU_Top_UI_Script::AD_Continue_Free_Button_View(bool show) {
    Show(AD_Continue_Free_Button_OJ, show);
    Show(AD_Tapjoy_MainMenu_Button_OJ, show);
}

void MAINMENU_Top_UI_Script::AD_Free_Gold_Button_Init() {
    Link_Script* hub = Link_Script::i();
    AD_Continue_Free_Button_View(false);
    // After five adverts the offerwall button takes the place of the advert button, and the labels
    // below are left alone because their button is hidden.
    if (hub->AD_Count >= AD_CONTINUE_MAX) {
        Show(AD_Tapjoy_MainMenu_Button_OJ, true);
        return;
    }
    Show(AD_Continue_Free_Button_OJ, true);
    if (engine::Text* note = AD_Now_Get_Reword_Text.Get())
        note->set_text(Text_Format::With(hub->Text_Data(kFreeGoldText), std::to_string(kFreeGoldAmount)));
    Show(AD_Reword_Gold_Icon_Img_OJ, true);
    Show(AD_Reword_Coin_Icon_Img_OJ, false);
    if (engine::Text* count = AD_Continue_Count_Text.Get()) count->set_text("");
}

void MAINMENU_Top_UI_Script::Button_Down_Event(const std::string&) {}

void MAINMENU_Top_UI_Script::Button_Up_Event(const std::string& name) {
    MAINMENU_Script* menu = MainMenu_Script.Get();
    if (name == "Coin_Button" || name == "Gold_Button") {
        if (MainMenu_Check && menu)
            menu->Shop_UI_Button_Event(name == "Coin_Button" ? SHOP_TYPE::COIN : SHOP_TYPE::GOLD);
    } else if (name == "Option_Button") {
        // Only requests the options: the controller acts on the new state.
        if (MainMenu_Check && menu) menu->MainMenu_State = MAINMENU_STATE::OPTION_INIT;
    } else if (name == "AD_Continue_Free_Button") {
        engine::Ref<MAINMENU_Top_UI_Script> self(this);
        // Closing the panel redraws the button: after the day's last advert the offerwall's shows.
        Link_Script::i()->AD_Watch_UI_Panel([self] {
            if (MAINMENU_Top_UI_Script* bar = self.Get()) bar->AD_Free_Gold_Button_Init();
        });
    } else if (name == "AD_Tapjoy_MainMenu_Button") {
        Offerwall_Request::Open(&gameObject());
    }
}
