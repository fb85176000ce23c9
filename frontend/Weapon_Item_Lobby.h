#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MAINMENU_Script;
class MAINMENU_Top_UI_Script;

// What stage selection and the player-versus-player lobby show alike: the
// weapon of either equipped slot, the four consumable items with their
// purchase, and the way out to the weapons screen. Each screen's template
// carries these fields under the same names.
class Weapon_Item_Lobby : public Button_Relay_Panel {
  public:
    static constexpr int kItems = 4;
    // Item 2 (quick reloads) is bought with coin, five at a time; the others with gold, one at a time.
    static constexpr int kCoinItem = 2;
    static constexpr int kCoinItemLot = 5;

    // ---- Template fields ------------------------------------------------------------
    engine::Ref<engine::GameObject> Slot_Tap_1_Select_Img_OJ;
    engine::Ref<engine::GameObject> Slot_Tap_2_Select_Img_OJ;
    engine::Ref<engine::Image> Slot_Weapon_Img;
    engine::Ref<engine::Text> Slot_Weapon_Name_Text;
    engine::Ref<engine::Text> Slot_Weapon_Bullet_Text;
    engine::Ref<engine::Image> Slot_Weapon_Rank;
    engine::Ref<engine::Image> Slot_Weapon_Rank_Back;
    engine::Ref<engine::Image> Slot_Weapon_Rank_Back_Alpha;
    std::vector<engine::Ref<engine::GameObject>> Slot_Bullet_Type_OJ;
    std::vector<engine::Ref<engine::GameObject>> Item_Check_Img_OJ;
    std::vector<engine::Ref<engine::Text>> Item_Count_Text;
    engine::Ref<engine::Text> Item_Title_text;
    engine::Ref<engine::Text> Item_Info_text;
    engine::Ref<engine::Image> Item_Gold_Coin_Img;
    engine::Ref<engine::Text> Item_Buy_Price_Text;
    engine::Ref<engine::GameObject> GameStart_Button_OJ;
    engine::Ref<MAINMENU_Top_UI_Script> MainMenu_Top_UI_Script;

    // ---- Given when opened -------------------------------------------------------------
    engine::Ref<MAINMENU_Script> MainMenu_Script;
    Delegate_Bool UI_Exit_Bool;

    int Now_Select_Item_Index = 0;
    std::array<int, kItems> Item_Buy_Price{10, 1, 1500, 5};

    // Shows `weapon` with the mark of the slot that holds it.
    void Weapon_Slot_View(int weapon);
    // Selects an item: its mark, title, description, price, and every count.
    void Item_Select(int item);
    // Buys the selected item when the balance covers it; otherwise the
    // not-enough-goods notice, whose yes opens the shop on that currency's tab.
    void Item_Buy();

    // Registers the fields above on a screen's component type.
    template <typename T>
    static engine::ComponentTypeBuilder<T>& Lobby_Fields(engine::ComponentTypeBuilder<T>& t);

  protected:
    // The slot tabs, the four item buttons and the purchase; false for any other name.
    bool Weapon_Item_Control(const std::string& name);
    // Closes with a false answer. With `weapon_change` the menu then goes to the
    // weapons screen on the shown slot's weapon, returning to `back` (this
    // replaces the state the answer set).
    void Lobby_Exit(bool weapon_change, WEAPON_SHOP_RETURN_CHECK back);
    // Hides the top bar's options, free-gold and offerwall buttons.
    void Top_Bar_Lobby_View();
    bool Closing = false;
};

template <typename T>
engine::ComponentTypeBuilder<T>& Weapon_Item_Lobby::Lobby_Fields(engine::ComponentTypeBuilder<T>& t) {
    return t.Field("Slot_Tap_1_Select_Img_OJ", &Weapon_Item_Lobby::Slot_Tap_1_Select_Img_OJ)
        .Field("Slot_Tap_2_Select_Img_OJ", &Weapon_Item_Lobby::Slot_Tap_2_Select_Img_OJ)
        .Field("Slot_Weapon_Img", &Weapon_Item_Lobby::Slot_Weapon_Img)
        .Field("Slot_Weapon_Name_Text", &Weapon_Item_Lobby::Slot_Weapon_Name_Text)
        .Field("Slot_Weapon_Bullet_Text", &Weapon_Item_Lobby::Slot_Weapon_Bullet_Text)
        .Field("Slot_Weapon_Rank", &Weapon_Item_Lobby::Slot_Weapon_Rank)
        .Field("Slot_Weapon_Rank_Back", &Weapon_Item_Lobby::Slot_Weapon_Rank_Back)
        .Field("Slot_Weapon_Rank_Back_Alpha", &Weapon_Item_Lobby::Slot_Weapon_Rank_Back_Alpha)
        .Field("Slot_Bullet_Type_OJ", &Weapon_Item_Lobby::Slot_Bullet_Type_OJ)
        .Field("Item_Check_Img_OJ", &Weapon_Item_Lobby::Item_Check_Img_OJ)
        .Field("Item_Count_Text", &Weapon_Item_Lobby::Item_Count_Text)
        .Field("Item_Title_text", &Weapon_Item_Lobby::Item_Title_text)
        .Field("Item_Info_text", &Weapon_Item_Lobby::Item_Info_text)
        .Field("Item_Gold_Coin_Img", &Weapon_Item_Lobby::Item_Gold_Coin_Img)
        .Field("Item_Buy_Price_Text", &Weapon_Item_Lobby::Item_Buy_Price_Text)
        .Field("GameStart_Button_OJ", &Weapon_Item_Lobby::GameStart_Button_OJ)
        .Field("MainMenu_Top_UI_Script", &Weapon_Item_Lobby::MainMenu_Top_UI_Script);
}
