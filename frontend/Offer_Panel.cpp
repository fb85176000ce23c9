/*
 * Shared steps for the store offer panels: the price label, the completion note and the back key.
 * The helpers keep no state of their own; the caller passes in its panel, its purchase driver and
 * its note. Note_Show opens the note when a purchase ends, and Back_Key_Step later reads that
 * note's active state to choose which control the key stands for.
 */
#include "frontend/Offer_Panel.h"

#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "services/IN_APP_PURCHASE_Script.h"

namespace {

constexpr int kReceivedText = 71;
constexpr int kFailedText = 72;

}  // namespace

std::string Offer_Panel::Price_Text(int Product_Index, std::string_view before) {
    const IN_APP_PURCHASE_Script* iap = IN_APP_PURCHASE_Script::i();
    // Until the store has reported its prices the list is empty (or holds empty entries).
    const bool listed = Product_Index >= 0 && Product_Index < static_cast<int>(iap->Product_Price.size()) &&
                        !iap->Product_Price[Product_Index].empty();
    // Outside the device build, or with no listed price, `before` is dropped as well and the label
    // is the bare word.
    if (DEFINE_Script::Define_DEVICE != DEFINE_DEVICE::DEVICE || !listed) return "BUY";
    return std::string(before) + iap->Product_Price[Product_Index];
}

bool Offer_Panel::Note_Show(const IN_APP_PURCHASE_Driver::Buy_Result& result, int Goods_Text,
                            const engine::Ref<engine::GameObject>& note,
                            const engine::Ref<engine::Text>& label) {
    using OUTCOME = IN_APP_PURCHASE_Driver::BUY_OUTCOME;
    Link_Script* hub = Link_Script::i();
    if (result.Outcome == OUTCOME::SUCCESS || result.Outcome == OUTCOME::RESTORED)
        Note_Show(hub->Text_Data(Goods_Text) + " " + hub->Text_Data(kReceivedText), note, label);
    else if (result.Outcome == OUTCOME::FAIL)
        Note_Show(hub->Text_Data(kFailedText), note, label);
    else
        return false;
    // RESTORED shares the success note. For an outcome not handled above the note stays as it was,
    // so a caller may pass in a result on every frame.
    return true;
}

void Offer_Panel::Note_Show(const std::string& text, const engine::Ref<engine::GameObject>& note,
                            const engine::Ref<engine::Text>& label) {
    if (engine::Text* line = label.Get()) line->set_text(text);
    if (engine::GameObject* go = note.Get()) go->SetActive(true);
}

void Offer_Panel::Back_Key_Step(Button_Relay_Panel& panel, const IN_APP_PURCHASE_Driver& purchase,
                                const engine::Ref<engine::GameObject>& note, const char* exit) {
    if (purchase.Buy_Waiting() || Link_Script::i()->Loading_Rotate_Check()) return;
    if (!OBJECT_SIBLING_Script::i()->ESC_Key_Event(&panel.gameObject())) return;
    const engine::GameObject* shown = note.Get();
    // The key goes through the panel's own button handler, so it follows the same rules as a touch
    // on that control.
    panel.Button_Up_Event(shown && shown->activeSelf() ? "Complete_OK_Button" : exit);
}
