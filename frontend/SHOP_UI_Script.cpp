/*
 * Draws the two shop tabs from the SHOP_DATA table, turns button names into tab switches and
 * purchases, and polls a running payment every frame. UI_Init comes first, since it stores the
 * exit callback and picks the tab. A coin row is settled at once against the hub's balance, while
 * a gold row only starts the purchase driver, whose outcome Update collects through
 * Purchase_Watch. A completed buy of either kind ends in the same note panel. Balances are re-read
 * from the hub each frame, so code that changes them need not refresh the labels.
 */
#include "frontend/SHOP_UI_Script.h"

#include <utility>

#include "core/ALLDATA.h"
#include "core/DEFINE_Script.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/Offerwall_Request.h"
#include "frontend/Text_Format.h"
#include "services/IN_APP_PURCHASE_Script.h"

GRIMHOLD_COMPONENT(SHOP_UI_Script, "SHOP_UI_Script",
                   t.Field("Gold_List_Item", &SHOP_UI_Script::Gold_List_Item)
                       .Field("Coin_List_Item", &SHOP_UI_Script::Coin_List_Item)
                       .Field("Gold_Slot_Select", &SHOP_UI_Script::Gold_Slot_Select)
                       .Field("Coin_Slot_Select", &SHOP_UI_Script::Coin_Slot_Select)
                       .Field("Gold_List_Set_OJ", &SHOP_UI_Script::Gold_List_Set_OJ)
                       .Field("Coin_List_Set_OJ", &SHOP_UI_Script::Coin_List_Set_OJ)
                       .Field("Top_UI_Coin_Text", &SHOP_UI_Script::Top_UI_Coin_Text)
                       .Field("Top_UI_Gold_Text", &SHOP_UI_Script::Top_UI_Gold_Text)
                       .Field("Gold_Free_UI_OJ", &SHOP_UI_Script::Gold_Free_UI_OJ)
                       .Field("AD_Now_Get_Reword_Text", &SHOP_UI_Script::AD_Now_Get_Reword_Text)
                       .Field("AD_Continue_Count_Text", &SHOP_UI_Script::AD_Continue_Count_Text)
                       .Field("AD_Reword_Gold_Icon_Img_OJ", &SHOP_UI_Script::AD_Reword_Gold_Icon_Img_OJ)
                       .Field("AD_Reword_Coin_Icon_Img_OJ", &SHOP_UI_Script::AD_Reword_Coin_Icon_Img_OJ)
                       .Field("Retraction_OJ", &SHOP_UI_Script::Retraction_OJ)
                       .Field("Complete_Panel_OJ", &SHOP_UI_Script::Complete_Panel_OJ)
                       .Field("Complete_Note_Text", &SHOP_UI_Script::Complete_Note_Text))

namespace {

constexpr int kFreeGoldText = 5;
constexpr int kCoinText = 13;
constexpr int kGoldText = 14;
constexpr int kReceivedText = 71;
constexpr int kFailedText = 72;
constexpr int kKoreanLanguage = 1;
// A row button's name is one of these prefixes followed by the row number, which Row_Of reads
// back.
constexpr const char* kGoldBuy = "Gold_Buy_Button_";
constexpr const char* kCoinBuy = "Coin_Buy_Button_";

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

std::string Comma(int value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_COMMA, value);
}

// Value_Main + Value_Bonus of a shop row; false when the table has no such row.
bool Row_Amount(int key, int& amount, int* price = nullptr) {
    // On a missing key both outputs stay untouched, so callers set them beforehand. With
    // Value_Main 100 and Value_Bonus 20 the amount is 120; price is written only when a pointer is
    // given.
    auto row = ALLDATA::SHOP_DATA.find(key);
    if (row == ALLDATA::SHOP_DATA.end()) return false;
    amount = row->second.Value_Main + row->second.Value_Bonus;
    if (price) *price = row->second.Price_Value;
    return true;
}

// The row number after a control's prefix; -1 when the name is not that control.
int Row_Of(const std::string& name, std::string_view prefix) {
    // A name equal to the bare prefix is refused too, as it carries no row number.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int row = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // The limit is tested before the next digit is added, so row never exceeds 10009 and
        // cannot overflow. "Gold_Buy_Button_12" goes 0, 1, 12, while a letter anywhere after the
        // prefix gives -1.
        if (name[i] < '0' || name[i] > '9' || row > 1000) return -1;
        row = row * 10 + (name[i] - '0');
    }
    return row;
}

}  // namespace

void SHOP_UI_Script::UI_Init(SHOP_TYPE type, Delegate_Void exit) {
    Link_Script* hub = Link_Script::i();
    UI_Exit_Del = std::move(exit);
    Shop_Type = type;
    Balances_Show();
    Shop_UI_Init(type);
    Show(Retraction_OJ, hub->Option_Language == kKoreanLanguage);
    Show(Complete_Panel_OJ, false);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
    if (hub->First_InApp_Check_Load() == 0) hub->Package_UI_Panel_View(false, nullptr);
}

// Any type other than GOLD opens the coin tab. Each call refills the rows, so this also serves as
// a redraw.
void SHOP_UI_Script::Shop_UI_Init(SHOP_TYPE type) {
    Shop_Type = type;
    if (type == SHOP_TYPE::GOLD)
        Gold_Tab_Init();
    else
        Coin_Tab_Init();
}

void SHOP_UI_Script::Gold_Tab_Init() {
    Link_Script* hub = Link_Script::i();
    IN_APP_PURCHASE_Script* iap = IN_APP_PURCHASE_Script::i();
    iap->InApp_Purchaser_Init(hub->Debug_Check);
    Show(Gold_Slot_Select, true);
    Show(Coin_Slot_Select, false);
    Show(Gold_List_Set_OJ, true);
    Show(Coin_List_Set_OJ, false);
    // Store prices are used only on a device, with a loaded price list and a connection; otherwise
    // each row filled below reads "BUY". This is decided when the tab is drawn, so prices that
    // arrive later appear at the next opening.
    const bool priced = DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::DEVICE &&
                        !iap->Product_Price.empty() && hub->Network_Connect_Check();
    // One index ties together the list item, the table row and the store product: item 3 shows the
    // amount of row 50003 and Product_Price[3]. Reordering one of them alone would label a pack
    // with another pack's price.
    for (int j = 0; j < static_cast<int>(Gold_List_Item.size()); ++j) {
        SHOP_LIST_ITEM_Script* item = Gold_List_Item[j].Get();
        int amount = 0;
        if (!item || !Row_Amount(Gold_Row_Key + j, amount)) continue;
        std::string price = "BUY";
        // The store list may be shorter than the item list; rows beyond its end keep "BUY".
        if (priced && j < static_cast<int>(iap->Product_Price.size())) {
            price = " " + iap->Product_Price[j];
            engine::Log::Debug("[IAP] 가격 설정 : " + iap->Product_Price[j]);
        }
        item->Row_Set("x" + Comma(amount), price);
    }
    InApp_List_Index = 0;
    Gold_Free_UI_Init();
}

void SHOP_UI_Script::Coin_Tab_Init() {
    Show(Gold_Slot_Select, false);
    Show(Coin_Slot_Select, true);
    Show(Gold_List_Set_OJ, false);
    Show(Coin_List_Set_OJ, true);
    for (int i = 0; i < static_cast<int>(Coin_List_Item.size()); ++i) {
        SHOP_LIST_ITEM_Script* item = Coin_List_Item[i].Get();
        int amount = 0, price = 0;
        if (item && Row_Amount(Coin_Row_Key + i, amount, &price))
            item->Row_Set("x" + Comma(amount), " " + Comma(price));
    }
}

// Also run after an advert has been watched, so the panel disappears as soon as AD_Count reaches
// the maximum.
void SHOP_UI_Script::Gold_Free_UI_Init() {
    Link_Script* hub = Link_Script::i();
    if (hub->AD_Count >= ALLDATA::AD_CONTINUE_MAX) {
        Show(Gold_Free_UI_OJ, false);
        return;
    }
    Show(Gold_Free_UI_OJ, true);
    int sum = 0;
    // The label offers the total of the whole advert series, not the next step: rewards of 10, 20
    // and 30 would read 60.
    for (int reward : ALLDATA::AD_Continue_Reward_Value) sum += reward;
    if (engine::Text* note = AD_Now_Get_Reword_Text.Get())
        note->set_text(Text_Format::With(hub->Text_Data(kFreeGoldText), std::to_string(sum)));
    Show(AD_Reword_Gold_Icon_Img_OJ, true);
    Show(AD_Reword_Coin_Icon_Img_OJ, false);
    if (engine::Text* count = AD_Continue_Count_Text.Get()) count->set_text("");
}

void SHOP_UI_Script::Button_Down_Event(const std::string&) {}

void SHOP_UI_Script::Button_Up_Event(const std::string& name) {
    // Once Exit has begun, further names are dropped, so the exit callback cannot be started
    // twice.
    if (Closing) return;
    Link_Script* hub = Link_Script::i();
    // Nothing but the note's OK while a purchase is being watched: the busy
    // indicator stands in front of the shop.
    if (Purchase.Buy_Waiting()) return;
    if (name == "Back_Button") {
        Exit();
    } else if (name == "Gold_Slot_Button") {
        Shop_UI_Init(SHOP_TYPE::GOLD);
    } else if (name == "Coin_Slot_Button") {
        Shop_UI_Init(SHOP_TYPE::COIN);
    } else if (name == "AD_Tapjoy_Shop_Button") {
        Offerwall_Request::Open(&gameObject());
    } else if (name == "Gold_Free_Button") {
        // The callback may run after the shop has closed, so it holds a Ref and looks the shop up
        // again instead of capturing this.
        engine::Ref<SHOP_UI_Script> self(this);
        hub->AD_Watch_UI_Panel([self] {
            if (SHOP_UI_Script* shop = self.Get()) shop->Gold_Free_UI_Init();
        });
    } else if (name == "Complete_OK_Button") {
        if (Package_UI_Panel_Complete_Check) {
            // Cleared before the package panel opens, so a later OK on another note does not bring
            // it up again.
            Package_UI_Panel_Complete_Check = false;
            hub->Package_UI_Panel_View(true, nullptr);
        }
        Show(Complete_Panel_OJ, false);
    } else if (name == "Retraction_Button") {
        const std::string page = Game_Settings::Text("refund_policy_url");
        if (!page.empty()) hub->Open_URL(page);
    } else if (int row = Row_Of(name, kGoldBuy); row >= 0) {
        // The number comes from the button's name, so it is checked against the list: with seven
        // items, row 7 is ignored.
        if (row < static_cast<int>(Gold_List_Item.size())) Gold_Buy(row);
    } else if (int coin = Row_Of(name, kCoinBuy); coin >= 0) {
        if (coin < static_cast<int>(Coin_List_Item.size())) Coin_Buy(coin);
    }
}

// The row doubles as the product index. Nothing is granted or shown here; the outcome arrives
// through Purchase_Watch.
void SHOP_UI_Script::Gold_Buy(int row) {
    InApp_List_Index = row;
    Purchase.Buy_Start(row);
}

void SHOP_UI_Script::Coin_Buy(int row) {
    Link_Script* hub = Link_Script::i();
    int amount = 0, price = 0;
    if (!Row_Amount(Coin_Row_Key + row, amount, &price)) {
        engine::Log::Error("shop: no coin row " + std::to_string(Coin_Row_Key + row));
        return;
    }
    // A balance equal to the price is enough: 100 gold buys a row priced 100 and leaves 0. On a
    // refusal nothing has been deducted yet, and a yes in the panel leads to the gold tab.
    if (hub->User_Gold < price) {
        engine::Ref<SHOP_UI_Script> self(this);
        hub->GOODS_EMPTY_Panel([self](bool yes) {
            if (SHOP_UI_Script* shop = self.Get(); shop && yes) shop->Shop_UI_Init(SHOP_TYPE::GOLD);
        });
        return;
    }
    // Both balances change before the save, so the stored data never holds the payment without the
    // coin.
    hub->User_Gold -= price;
    hub->User_Coin_Plus(amount);
    hub->Player_Data_Save();
    Note_Show(hub->Text_Data(kCoinText) + " x" + Comma(amount) + " " + hub->Text_Data(kReceivedText));
}

// Outcomes other than SUCCESS and FAIL change nothing on screen. The row comes from the result's
// Product_Index, not from InApp_List_Index, which drawing the gold tab resets to 0.
void SHOP_UI_Script::Purchase_Watch() {
    const IN_APP_PURCHASE_Driver::Buy_Result result = Purchase.Buy_Watch();
    Link_Script* hub = Link_Script::i();
    using OUTCOME = IN_APP_PURCHASE_Driver::BUY_OUTCOME;
    if (result.Outcome == OUTCOME::SUCCESS) {
        int amount = 0;
        Row_Amount(Gold_Row_Key + result.Product_Index, amount);
        Note_Show(hub->Text_Data(kGoldText) + " x" + Comma(amount) + " " + hub->Text_Data(kReceivedText));
        // Only remembered here; the package panel waits until the player confirms the note.
        if (result.First_Package_Granted) Package_UI_Panel_Complete_Check = true;
    } else if (result.Outcome == OUTCOME::FAIL) {
        Note_Show(hub->Text_Data(kFailedText));
    }
}

void SHOP_UI_Script::Note_Show(const std::string& text) {
    if (engine::Text* note = Complete_Note_Text.Get()) note->set_text(text);
    Show(Complete_Panel_OJ, true);
}

void SHOP_UI_Script::Balances_Show() {
    Link_Script* hub = Link_Script::i();
    if (engine::Text* coin = Top_UI_Coin_Text.Get()) coin->set_text(Comma(hub->User_Coin));
    if (engine::Text* gold = Top_UI_Gold_Text.Get()) gold->set_text(Comma(hub->User_Gold));
}

// The purchase is polled first, so a payment that ends in this frame has its note up before ESC is
// looked at. ESC then confirms an open note and leaves the shop only when none is showing. It is
// ignored while a purchase or the loading indicator is active.
void SHOP_UI_Script::Update() {
    Purchase_Watch();
    Balances_Show();
    if (Purchase.Buy_Waiting() || Link_Script::i()->Loading_Rotate_Check()) return;
    if (!OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) return;
    engine::GameObject* note = Complete_Panel_OJ.Get();
    Button_Up_Event(note && note->activeSelf() ? "Complete_OK_Button" : "Back_Button");
}

void SHOP_UI_Script::Exit() {
    Closing = true;
    engine::Destroy(&gameObject());
    // The callback is moved to a local and the member cleared before the call, so nothing is left
    // to run a second time. UI_Exit_Del is still read after Destroy, so the object has to outlive
    // that call.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
