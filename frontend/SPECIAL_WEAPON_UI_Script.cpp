/*
 * Runs the offer panel of a single special weapon, chosen by the type given to UI_Init. Product
 * turns that type into the product number for both the price shown and the purchase started, so
 * the two cannot differ. Update polls the purchase and the back key, and Button_Up_Event takes the
 * button releases. Confirming the note after a purchase closes the whole panel, where the shop
 * list would stay open.
 */
#include "frontend/SPECIAL_WEAPON_UI_Script.h"

#include <utility>

#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/Offer_Panel.h"

GRIMHOLD_COMPONENT(SPECIAL_WEAPON_UI_Script, "SPECIAL_WEAPON_UI_Script",
                   t.Field("Retraction_UI_OJ", &SPECIAL_WEAPON_UI_Script::Retraction_UI_OJ)
                       .Field("Price_Text", &SPECIAL_WEAPON_UI_Script::Price_Text)
                       .Field("Complete_Panel_OJ", &SPECIAL_WEAPON_UI_Script::Complete_Panel_OJ)
                       .Field("Complete_Note_Text", &SPECIAL_WEAPON_UI_Script::Complete_Note_Text))

namespace {

constexpr int kPackageText = 500022;
constexpr int kKoreanLanguage = 1;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

}  // namespace

void SPECIAL_WEAPON_UI_Script::UI_Init(PACKAGE_UI_TYPE type, Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    // Must be set before the price is written, since Product reads it.
    Package_UI_Type = type;
    Show(Retraction_UI_OJ, Link_Script::i()->Option_Language == kKoreanLanguage);
    if (engine::Text* price = Price_Text.Get()) price->set_text(Offer_Panel::Price_Text(Product(), " "));
    First_InApp_Check = false;
    Show(Complete_Panel_OJ, false);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

// Any type other than FLAME_THROWER falls back to the special package, product 11.
int SPECIAL_WEAPON_UI_Script::Product() const {
    return Package_UI_Type == PACKAGE_UI_TYPE::FLAME_THROWER ? Flame_Thrower_Product
                                                             : Special_Package_Product;
}

void SPECIAL_WEAPON_UI_Script::Button_Down_Event(const std::string&) {}

void SPECIAL_WEAPON_UI_Script::Button_Up_Event(const std::string& name) {
    // Nothing may close the panel during a purchase, as the driver that watches it is a member
    // here.
    if (Closing || Purchase.Buy_Waiting()) return;
    Link_Script* hub = Link_Script::i();
    if (name == "Exit_Button") {
        Close();
    } else if (name == "InApp_Buy_Button") {
        Purchase.Buy_Start(Product());
    } else if (name == "Retraction_Button") {
        const std::string page = Game_Settings::Text("refund_policy_url");
        // With no address configured the button does nothing.
        if (!page.empty()) hub->Open_URL(page);
    } else if (name == "Complete_OK_Button") {
        Show(Complete_Panel_OJ, false);
        // The flag is copied before Close destroys the panel and runs the exit callback. The
        // package panel opens only after that callback, so it comes on top of whatever the
        // callback brings back.
        const bool first = First_InApp_Check;
        First_InApp_Check = false;
        Close();
        if (first) hub->Package_UI_Panel_View(true, nullptr);
    }
    // "Left_Button" and "Right_Button" do nothing.
}

void SPECIAL_WEAPON_UI_Script::Purchase_Watch() {
    const IN_APP_PURCHASE_Driver::Buy_Result result = Purchase.Buy_Watch();
    if (!Offer_Panel::Note_Show(result, kPackageText, Complete_Panel_OJ, Complete_Note_Text)) return;
    if (result.First_Package_Granted) First_InApp_Check = true;
}

void SPECIAL_WEAPON_UI_Script::Update() {
    Purchase_Watch();
    Offer_Panel::Back_Key_Step(*this, Purchase, Complete_Panel_OJ, "Exit_Button");
}

void SPECIAL_WEAPON_UI_Script::Close() {
    Closing = true;
    engine::Destroy(&gameObject());
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
