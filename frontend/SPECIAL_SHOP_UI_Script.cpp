/*
 * Runs the special shop's list of offers from filling the rows to buying and closing. UI_Init
 * registers the rows and puts the list at its start; from then on Update polls the purchase, steps
 * the scrolling and handles the back key, while button releases arrive by name in Button_Up_Event.
 * A row's release becomes a product number for the purchase driver, and the outcome comes back
 * through Purchase_Watch, which brings up the note panel. OK on that panel runs Stage_Scroll_Init
 * again, so the marks follow what the inventory then holds.
 */
#include "frontend/SPECIAL_SHOP_UI_Script.h"

#include <utility>

#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "frontend/Auto_Scroll_List.h"
#include "frontend/List_Row_Factory.h"
#include "frontend/Offer_Panel.h"

GRIMHOLD_COMPONENT(SPECIAL_SHOP_UI_Script, "SPECIAL_SHOP_UI_Script",
                   t.Field("List_Item_Script", &SPECIAL_SHOP_UI_Script::List_Item_Script)
                       .Field("List_Scroll", &SPECIAL_SHOP_UI_Script::List_Scroll)
                       .Field("List_Content", &SPECIAL_SHOP_UI_Script::List_Content)
                       .Field("List_Grid", &SPECIAL_SHOP_UI_Script::List_Grid)
                       .Field("Complete_Panel_OJ", &SPECIAL_SHOP_UI_Script::Complete_Panel_OJ)
                       .Field("Complete_Note_Text", &SPECIAL_SHOP_UI_Script::Complete_Note_Text))

namespace {

constexpr int kPackageText = 500022;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

// An index with no entry counts as not owned; an entry counts as owned in any lock state other
// than LOCK.
bool Weapon_Owned(int index) {
    auto card = INVENTORY_Script::W.find(index);
    return card != INVENTORY_Script::W.end() && card->second.Lock_State != static_cast<int>(LOCK_STATE::LOCK);
}

bool Survival_Weapon_Owned(int index) {
    auto card = INVENTORY_Script::S.find(index);
    return card != INVENTORY_Script::S.end() && card->second.Lock_State != static_cast<int>(LOCK_STATE::LOCK);
}

// The row number a control name stands for; -1 when it is not one ("0" to "6").
int Row_Of(const std::string& name) {
    // The length test comes first, so an empty name is never indexed and "10" is not taken for row
    // 1.
    if (name.size() != 1 || name[0] < '0' || name[0] > '6') return -1;
    return name[0] - '0';
}

}  // namespace

void SPECIAL_SHOP_UI_Script::UI_Init(Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    Now_Select_Index = 0;
    Stage_Scroll_Init();
    if (engine::RectTransform* content = List_Content.Get())
        content->transform().set_localPosition({0, 0, 0});
    if (engine::ScrollRect* scroll = List_Scroll.Get()) scroll->StopMovement();
    ScrillList_Move_Check = true;
    First_InApp_Check = false;
    Show(Complete_Panel_OJ, false);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void SPECIAL_SHOP_UI_Script::Stage_Scroll_Init() {
    // Rows already in the map are skipped, so a repeat call after a purchase does not bind them
    // twice. An empty slot is not registered and is tried again on the next call.
    for (int k = 0; k < static_cast<int>(List_Item_Script.size()); ++k) {
        SPECIAL_SHOP_ITEM_Script* item = List_Item_Script[k].Get();
        if (!item || Weapon_Package_List_Item.contains(k)) continue;
        item->Index = k;
        if (Button_Script* button = item->Button_Event_Script.Get())
            List_Row_Factory::Bind(&button->gameObject(), k, &gameObject());
        // A row past the product table, from key 7 on, has no product to price and shows a plain
        // "BUY".
        if (engine::Text* price = item->Price_Text.Get())
            price->set_text(k < static_cast<int>(Package_Price_Index.size())
                                ? Offer_Panel::Price_Text(Package_Price_Index[k])
                                : std::string("BUY"));
        Weapon_Package_List_Item.emplace(k, List_Item_Script[k]);
    }
    const Link_Script* hub = Link_Script::i();
    const bool special = Weapon_Owned(hub->Special_Package_Weapon_Index);
    const bool flame = Weapon_Owned(hub->FlameThrower_Weapon_Index);
    const bool player = Survival_Weapon_Owned(hub->Survival_Special_P_Weapon);
    const bool companion = Survival_Weapon_Owned(hub->Survival_Special_A_Weapon);
    // Listed in row order. A bundle is sold only once all its parts are owned: with the special
    // and player weapons owned, rows 0 and 3 are marked and the other five stay open.
    const std::array<bool, 7> sold = {special,
                                      flame,
                                      special && flame,
                                      player,
                                      companion,
                                      player && companion,
                                      special && flame && player && companion};
    // Marks only ever go on: nothing sold can become unsold while the shop is open.
    for (auto& [k, row] : Weapon_Package_List_Item) {
        SPECIAL_SHOP_ITEM_Script* item = row.Get();
        if (item && k < static_cast<int>(sold.size()) && sold[k]) Show(item->Sold_Out_Img_OJ, true);
    }
}

void SPECIAL_SHOP_UI_Script::Button_Down_Event(const std::string&) {}

void SPECIAL_SHOP_UI_Script::Button_Up_Event(const std::string& name) {
    // The purchase driver is a member of this panel, so closing during a pending purchase would
    // lose its result; all controls wait until it is settled.
    if (Closing || Purchase.Buy_Waiting()) return;
    if (name == "Exit_Button") {
        Exit();
    } else if (name == "Complete_OK_Button") {
        Show(Complete_Panel_OJ, false);
        Stage_Scroll_Init();
        // Cleared before the package panel opens, so a later OK does not open it again.
        if (First_InApp_Check) {
            First_InApp_Check = false;
            Link_Script::i()->Package_UI_Panel_View(true, nullptr);
        }
    } else if (int row = Row_Of(name); row >= 0) {
        Row_Buy(row);
    }
}

void SPECIAL_SHOP_UI_Script::Row_Buy(int row) {
    Now_Select_Index = row;
    auto item = Weapon_Package_List_Item.find(row);
    if (item == Weapon_Package_List_Item.end() || !item->second.Get() || item->second.Get()->Sold_Out())
        return;
    // Row_Of has limited the row to 0 to 6, which keeps this index inside the table; row 2 buys
    // product 16.
    Purchase.Buy_Start(Package_Price_Index[row]);
}

void SPECIAL_SHOP_UI_Script::Purchase_Watch() {
    const IN_APP_PURCHASE_Driver::Buy_Result result = Purchase.Buy_Watch();
    if (!Offer_Panel::Note_Show(result, kPackageText, Complete_Panel_OJ, Complete_Note_Text)) return;
    // Only remembered here: the package panel waits until the player has confirmed the note.
    if (result.First_Package_Granted) First_InApp_Check = true;
}

void SPECIAL_SHOP_UI_Script::Update() {
    // Polled before the back key step, so a note panel opened in this frame is already up when the
    // back key is handled.
    Purchase_Watch();
    Auto_Scroll_List::Step(ScrillList_Move_Check, List_Scroll.Get(), List_Content.Get(), List_Grid.Get(),
                           Now_Select_Index, engine::Time::deltaTime());
    Offer_Panel::Back_Key_Step(*this, Purchase, Complete_Panel_OJ, "Exit_Button");
}

void SPECIAL_SHOP_UI_Script::Exit() {
    Closing = true;
    engine::Destroy(&gameObject());
    // Moved out and cleared before the call, so the exit callback can run only once, even if it
    // leads back into this panel.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
