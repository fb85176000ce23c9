/*
 * Runs the panel that sells one special survival weapon for real money. UI_Init picks the player's
 * or the companion's offer, and every later step reads that choice from Package_UI_Type. Update
 * polls the purchase each frame through InApp_Operation, so a result arrives there and not in the
 * button handler. Leaving goes through Exit(), which sets Closing so that neither Update nor a
 * button does more work.
 */
#include "modes/SURVIVAL_PACKAGE_UI_Script.h"

#include <utility>

#include "core/ALLDATA.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/Offer_Panel.h"
#include "services/FIREBASE_SDK_Script.h"

using P = SURVIVAL_PACKAGE_UI_Script;
GRIMHOLD_COMPONENT(SURVIVAL_PACKAGE_UI_Script, "SURVIVAL_PACKAGE_UI_Script",
                   t.Field("Player_Weapon_UI", &P::Player_Weapon_UI)
                       .Field("AI_Weapon_UI", &P::AI_Weapon_UI)
                       .Field("Price_Text", &P::Price_Text)
                       .Field("Complete_Panel_OJ", &P::Complete_Panel_OJ)
                       .Field("Complete_Note_Text", &P::Complete_Note_Text)
                       .Field("Retraction_Only_Korea_OJ", &P::Retraction_Only_Korea_OJ))

namespace {

constexpr int kKoreanLanguage = 1;
constexpr int kPlayerPackageText = 1000001;
constexpr int kAIPackageText = 1000002;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

}  // namespace

// Any type other than AI_WEAPON gives the player's product.
int SURVIVAL_PACKAGE_UI_Script::Product_Of(SURVIVAL_PACKAGE_UI_TYPE type) {
    return type == SURVIVAL_PACKAGE_UI_TYPE::AI_WEAPON ? AI_Weapon_Product : Player_Weapon_Product;
}

std::string SURVIVAL_PACKAGE_UI_Script::Price_Label(SURVIVAL_PACKAGE_UI_TYPE type) {
    return Offer_Panel::Price_Text(Product_Of(type), " ");
}

void SURVIVAL_PACKAGE_UI_Script::UI_Init(SURVIVAL_PACKAGE_UI_TYPE type, Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    Package_UI_Type = type;
    // Both offers and the result note are hidden first, so exactly one offer is visible whatever
    // state the template was saved in.
    Show(Player_Weapon_UI, false);
    Show(AI_Weapon_UI, false);
    Show(Complete_Panel_OJ, false);
    Show(type == SURVIVAL_PACKAGE_UI_TYPE::AI_WEAPON ? AI_Weapon_UI : Player_Weapon_UI, true);
    if (engine::Text* price = Price_Text.Get()) price->set_text(Price_Label(type));
    Show(Retraction_Only_Korea_OJ, Link_Script::i()->Option_Language == kKoreanLanguage);
    Package_UI_Panel_Complete_Check = false;
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void SURVIVAL_PACKAGE_UI_Script::Weapon_Buy_Start() {
    Purchase.Buy_Start(Product_Of(Package_UI_Type));
}

void SURVIVAL_PACKAGE_UI_Script::InApp_Operation() {
    const IN_APP_PURCHASE_Driver::Buy_Result result = Purchase.Buy_Watch();
    using OUTCOME = IN_APP_PURCHASE_Driver::BUY_OUTCOME;
    Link_Script* hub = Link_Script::i();
    const bool ai = Package_UI_Type == SURVIVAL_PACKAGE_UI_TYPE::AI_WEAPON;
    // When Note_Show returns false, nothing below runs in this frame.
    if (!Offer_Panel::Note_Show(result, ai ? kAIPackageText : kPlayerPackageText, Complete_Panel_OJ,
                                Complete_Note_Text))
        return;
    if (result.Outcome != OUTCOME::SUCCESS) return;
    const int weapon = ai ? hub->Survival_Special_A_Weapon : hub->Survival_Special_P_Weapon;
    auto row = ALLDATA::SURVIVAL_WEAPON_DATA.find(weapon);
    if (row != ALLDATA::SURVIVAL_WEAPON_DATA.end())
        FIREBASE_SDK_Script::i()->Firebase_LogEvent("NS_Weapon_Cash_Buy_" + row->second.Weapon_Name);
    // Only remembered here; the package view waits until the player confirms the note with
    // Complete_OK_Button.
    if (result.First_Package_Granted) Package_UI_Panel_Complete_Check = true;
}

void SURVIVAL_PACKAGE_UI_Script::Button_Down_Event(const std::string&) {}

void SURVIVAL_PACKAGE_UI_Script::Button_Up_Event(const std::string& name) {
    if (Closing) return;
    Link_Script* hub = Link_Script::i();
    if (name == "Exit_Button") {
        Exit();
    } else if (name == "Weapon_Buy_Button") {
        // A second press while a purchase is pending is ignored, so it cannot start another one.
        if (!Purchase.Buy_Waiting()) Weapon_Buy_Start();
    } else if (name == "Retraction_Button") {
        const std::string page = Game_Settings::Text("refund_policy_url");
        // With no address in the settings the button does nothing.
        if (!page.empty()) hub->Open_URL(page);
    } else if (name == "Complete_OK_Button") {
        Show(Complete_Panel_OJ, false);
        // The flag is copied before it is cleared, and the package view opens after Exit(), once
        // the opener's callback has run.
        const bool package = Package_UI_Panel_Complete_Check;
        Package_UI_Panel_Complete_Check = false;
        Exit();
        if (package) hub->Package_UI_Panel_View(true, nullptr);
    }
}

void SURVIVAL_PACKAGE_UI_Script::Exit() {
    Closing = true;
    engine::Destroy(&gameObject());
    // The callback is moved to a local and the member cleared, so it can run at most once.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}

void SURVIVAL_PACKAGE_UI_Script::Update() {
    if (Closing) return;
    InApp_Operation();
    // The escape key is not read while a purchase is pending or the loading sign is up.
    if (Purchase.Buy_Waiting() || Link_Script::i()->Loading_Rotate_Check()) return;
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("Exit_Button");
}
