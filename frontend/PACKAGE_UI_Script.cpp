/*
 * Drives the package panel from opening to closing. UI_Init stores the exit callback and sets the
 * panel up, button events start a purchase or restore on the panel's own driver, and Update polls
 * that driver for the result. A finished purchase opens the completion note, whose OK button
 * closes the panel. Close destroys the object and hands control back through the callback.
 */
#include "frontend/PACKAGE_UI_Script.h"

#include <utility>

#include "core/DEFINE_Script.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/Offer_Panel.h"

GRIMHOLD_COMPONENT(PACKAGE_UI_Script, "PACKAGE_UI_Script",
                   t.Field("Retraction_Only_Korea_OJ", &PACKAGE_UI_Script::Retraction_Only_Korea_OJ)
                       .Field("Retore_Purchase_Button", &PACKAGE_UI_Script::Retore_Purchase_Button)
                       .Field("Complete_Panel_OJ", &PACKAGE_UI_Script::Complete_Panel_OJ)
                       .Field("Complete_Note_Text", &PACKAGE_UI_Script::Complete_Note_Text)
                       .Field("Price_Text", &PACKAGE_UI_Script::Price_Text))

namespace {

constexpr int kAdRemovedText = 500035;
constexpr int kKoreanLanguage = 1;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

}  // namespace

void PACKAGE_UI_Script::UI_Init(PACKAGE_UI_TYPE type, Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    Package_UI_Type = type;
    Package_UI_Panel_Complete_Check = false;
    // Only the advert-removal use sets these controls and the price; the other use leaves them as
    // the prefab has them.
    if (type == PACKAGE_UI_TYPE::AD_REMOVE) {
        Show(Retraction_Only_Korea_OJ, Link_Script::i()->Option_Language == kKoreanLanguage);
        Show(Retore_Purchase_Button, DEFINE_Script::Define_OS == DEFINE_OS::IOS);
        if (engine::Text* price = Price_Text.Get())
            price->set_text(Offer_Panel::Price_Text(AD_Remove_Product, " "));
    }
    Show(Complete_Panel_OJ, false);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void PACKAGE_UI_Script::Pakage_UI_Init(bool completed) {
    Show(Complete_Panel_OJ, completed);
}

void PACKAGE_UI_Script::Button_Down_Event(const std::string&) {}

void PACKAGE_UI_Script::Button_Up_Event(const std::string& name) {
    // Input is ignored while a purchase is waiting, so the panel can't be closed under it, and
    // once closing has begun.
    if (Closing || Purchase.Buy_Waiting()) return;
    Link_Script* hub = Link_Script::i();
    if (name == "Exit_Button" || name == "Shop_Move_Button") {
        Close();
    } else if (name == "AD_Remove_Buy_Button") {
        if (hub->RemoveAdCheck >= AD_Removed) return;
        Purchase.Buy_Start(AD_Remove_Product);
    } else if (name == "Retore_Purchase_Button") {
        Purchase.Restore_Start();
    } else if (name == "Retraction_Button") {
        const std::string page = Game_Settings::Text("refund_policy_url");
        if (!page.empty()) hub->Open_URL(page);
    } else if (name == "Complete_OK_Button") {
        Show(Complete_Panel_OJ, false);
        // The flag is read and cleared before Close, and the package panel is opened only after
        // this one has run its exit callback.
        const bool first = Package_UI_Panel_Complete_Check;
        Package_UI_Panel_Complete_Check = false;
        Close();
        if (first) hub->Package_UI_Panel_View(true, nullptr);
    }
}

void PACKAGE_UI_Script::Purchase_Watch() {
    const IN_APP_PURCHASE_Driver::Buy_Result result = Purchase.Buy_Watch();
    if (result.Outcome == IN_APP_PURCHASE_Driver::BUY_OUTCOME::RESTORED) {
        // A restore grants the package only where advertising is still on, as
        // the buy control does: restoring twice must not pay the coin twice.
        Link_Script* hub = Link_Script::i();
        if (hub->RemoveAdCheck < AD_Removed)
            hub->Ad_Remove_Package_Init();
        else
            engine::Log::Debug("advert removal restored: advertising is already off, nothing granted");
    }
    // The note also shows for a restore that granted nothing. Without a note the method ends here,
    // so the first-package flag is set only when there is an OK button to act on it.
    if (!Offer_Panel::Note_Show(result, kAdRemovedText, Complete_Panel_OJ, Complete_Note_Text)) return;
    if (result.First_Package_Granted) Package_UI_Panel_Complete_Check = true;
}

void PACKAGE_UI_Script::Update() {
    // Watched before the back key is read, so a note opened in this frame already decides what the
    // key does.
    Purchase_Watch();
    Offer_Panel::Back_Key_Step(*this, Purchase, Complete_Panel_OJ, "Exit_Button");
}

void PACKAGE_UI_Script::Close() {
    Closing = true;
    engine::Destroy(&gameObject());
    // The callback is moved out and the member emptied before the call, so it can run only once
    // even if it leads back here. Members are still used after Destroy, so the object must outlive
    // that call.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
