/*
 * Fills the weapon and item parts of a lobby screen from the shared hub and the weapon table, and
 * turns button names into actions on them. A purchase acts on the index stored by the last
 * selection, then selects it again to redraw counts and price. Balances, item counts and equipped
 * slots live in the hub, not here. Leaving destroys the screen, answers its opener, and may then
 * steer the menu to the weapons screen.
 */
#include "frontend/Weapon_Item_Lobby.h"

#include <utility>

#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/math/Color32.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/MAINMENU_UI_Script.h"
#include "frontend/Widget_Helpers.h"

using namespace widgets;

namespace {
constexpr uint8_t kRankBackAlpha = 114;
}  // namespace

void Weapon_Item_Lobby::Weapon_Slot_View(int weapon) {
    Link_Script* hub = Link_Script::i();
    Show(Slot_Tap_1_Select_Img_OJ, weapon == hub->User_Weapon_Slot_1_Index);
    // With the same weapon in both slots, slot 1 alone is marked.
    Show(Slot_Tap_2_Select_Img_OJ,
         weapon != hub->User_Weapon_Slot_1_Index && weapon == hub->User_Weapon_Slot_2_Index);
    Sprite_From(Slot_Weapon_Img, hub->Sprite_Card_Img, "weapons_" + std::to_string(weapon), true);
    auto row = ALLDATA::WEAPON_DATA.find(weapon);
    if (row == ALLDATA::WEAPON_DATA.end()) {
        // By now the marks and picture have changed, while name, ammunition and rank still show
        // the previous weapon.
        engine::Log::Warning("lobby: no weapon row " + std::to_string(weapon));
        return;
    }
    const ALLDATA::WEAPON_DATA_CLASS& data = row->second;
    Set_Text(Slot_Weapon_Name_Text, data.Weapon_Name);
    int total = 0;
    if (auto card = INVENTORY_Script::W.find(weapon); card != INVENTORY_Script::W.end())
        total = card->second.Totoal_Bullet;
    const int m = data.Magazine_MAX;
    // Splits the total into one loaded magazine and the reserve: magazine 30 and total 100 give
    // "30/70", total 20 gives "20/0".
    Set_Text(Slot_Weapon_Bullet_Text,
             m < total ? std::to_string(m) + "/" + std::to_string(total - m) : std::to_string(total) + "/0");
    // BulletType counts from 1 and the icons from 0, so type 1 lights icon 0.
    for (int i = 0; i < static_cast<int>(Slot_Bullet_Type_OJ.size()); ++i)
        Show(Slot_Bullet_Type_OJ[i], i == data.BulletType - 1);
    Sprite_From(Slot_Weapon_Rank, hub->Sprite_Card_Img, "weapon_grade_" + data.Weapon_Rank, false);
    if (auto colour = ALLDATA::Rank_Color.find(data.Weapon_Rank); colour != ALLDATA::Rank_Color.end()) {
        const ALLDATA::Color32& c = colour->second;
        Tint(Slot_Weapon_Rank_Back, engine::Color32(c.r, c.g, c.b, c.a));
        Tint(Slot_Weapon_Rank_Back_Alpha, engine::Color32(c.r, c.g, c.b, kRankBackAlpha));
    }
}

void Weapon_Item_Lobby::Item_Select(int item) {
    // Keeps the old selection on a bad index, and guards the price array below.
    if (item < 0 || item >= kItems) return;
    Link_Script* hub = Link_Script::i();
    Now_Select_Item_Index = item;
    for (int i = 0; i < static_cast<int>(Item_Check_Img_OJ.size()); ++i)
        Show(Item_Check_Img_OJ[i], i == item);
    // Text ids step by ten per item: item 2 reads 1070 for its title and 1071 for its description.
    Set_Text(Item_Title_text, hub->Text_Data(1050 + 10 * item));
    Set_Text(Item_Info_text, hub->Text_Data(1051 + 10 * item));
    for (int j = 0; j < static_cast<int>(Item_Count_Text.size()) && j < kItems; ++j)
        Set_Text(Item_Count_Text[j], "x" + std::to_string(hub->User_Item_Count[j]));
    Sprite_From(Item_Gold_Coin_Img, hub->Sprite_UI_Img, item == kCoinItem ? "icon_coin" : "icon_gold", false);
    Set_Text(Item_Buy_Price_Text, std::to_string(Item_Buy_Price[item]));
}

void Weapon_Item_Lobby::Item_Buy() {
    Link_Script* hub = Link_Script::i();
    const int item = Now_Select_Item_Index;
    if (item < 0 || item >= kItems) return;
    const bool coin = item == kCoinItem;
    // A reference, so the subtraction below changes the hub's own balance.
    int& balance = coin ? hub->User_Coin : hub->User_Gold;
    const int price = Item_Buy_Price[item];
    if (balance < price) {
        // Captures the currency flag alone and fetches the hub again, so the answer does not
        // depend on this panel still existing.
        hub->GOODS_EMPTY_Panel([coin](bool yes) {
            if (yes) Link_Script::i()->Shop_UI_Panel_View(coin ? SHOP_TYPE::COIN : SHOP_TYPE::GOLD, nullptr);
        });
        return;
    }
    balance -= price;
    hub->User_Item_Count[item] += coin ? kCoinItemLot : 1;
    // Saved after both changes, so payment and goods are stored together.
    hub->Player_Data_Save();
    if (MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get()) top->Top_UI_Update();
    Item_Select(item);
}

bool Weapon_Item_Lobby::Weapon_Item_Control(const std::string& name) {
    Link_Script* hub = Link_Script::i();
    if (name == "Slot_Tap_1_Button") {
        Weapon_Slot_View(hub->User_Weapon_Slot_1_Index);
    } else if (name == "Slot_Tap_2_Button") {
        Weapon_Slot_View(hub->User_Weapon_Slot_2_Index);
    } else if (name.size() == 13 && name.ends_with("_Item_Button") && name[0] >= '0' &&
               name[0] < '0' + kItems) {
        Item_Select(name[0] - '0');
    } else if (name == "Upgrade_Button") {
        Item_Buy();
    } else {
        return false;
    }
    return true;
}

void Weapon_Item_Lobby::Lobby_Exit(bool weapon_change, WEAPON_SHOP_RETURN_CHECK back) {
    Link_Script* hub = Link_Script::i();
    Closing = true;
    // The shown weapon's name picks the slot the weapons screen opens on.
    int start_weapon = hub->User_Weapon_Slot_2_Index;
    // No field remembers the shown slot, so the label is compared with slot 1's name; a missing
    // label or row falls back to slot 2.
    if (weapon_change) {
        auto slot_1 = ALLDATA::WEAPON_DATA.find(hub->User_Weapon_Slot_1_Index);
        engine::Text* shown = Slot_Weapon_Name_Text.Get();
        if (slot_1 != ALLDATA::WEAPON_DATA.end() && shown && shown->text() == slot_1->second.Weapon_Name)
            start_weapon = hub->User_Weapon_Slot_1_Index;
    }
    // Members are still read below, so this object must outlive the call.
    engine::Destroy(&gameObject());
    Delegate_Bool callback = std::move(UI_Exit_Bool);
    // Cleared before the call, so the answer cannot be sent twice.
    UI_Exit_Bool = nullptr;
    if (callback) callback(false);
    if (!weapon_change) return;
    // After the callback: its menu return is overwritten by the weapons screen.
    if (MAINMENU_Script* menu = MainMenu_Script.Get()) {
        menu->Weapon_List_Start_Index = start_weapon;
        menu->Weapon_Shop_Back_MainMenu_Check = back;
        if (MAINMENU_UI_Script* screen = menu->MainMenu_UI_Script.Get()) Show(screen->BG_Image_OJ, false);
        menu->MainMenu_State = MAINMENU_STATE::WEAPON_INIT;
    }
}

void Weapon_Item_Lobby::Top_Bar_Lobby_View() {
    if (MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get()) {
        top->Option_Button_View(false);
        top->AD_Continue_Free_Button_View(false);  // the offerwall button with it
    }
}
