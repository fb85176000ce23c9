/*
 * Runs a menu of gear upgrades and consumable items that share one index, gear first and items
 * from Gear_Count on. Gear_Menu_UI_Init lays out the buttons for the mode and selects entry 0; a
 * button release then either changes the selection or buys the selected entry. Levels, stocks and
 * money live in the hub, so a purchase changes them there, saves, and redraws from them.
 * Gear_Item_List_Index carries the selection from the drawing code to Buy.
 */
#include "frontend/GEAR_MENU_UI_Script.h"

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/Frontend_Names.h"
#include "frontend/Goods_Empty_Shop.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/Text_Format.h"
#include "services/FIREBASE_SDK_Script.h"

GRIMHOLD_COMPONENT(GEAR_MENU_UI_Script, "GEAR_MENU_UI_Script",
                   t.Field("Gear_Button_OJ", &GEAR_MENU_UI_Script::Gear_Button_OJ)
                       .Field("Position_UI_OJ", &GEAR_MENU_UI_Script::Position_UI_OJ)
                       .Field("Active_Img_OJ", &GEAR_MENU_UI_Script::Active_Img_OJ)
                       .Field("Gear_Item_Num_Text", &GEAR_MENU_UI_Script::Gear_Item_Num_Text)
                       .Field("Gear_Item_Check_Img", &GEAR_MENU_UI_Script::Gear_Item_Check_Img)
                       .Field("Info_Title_Text", &GEAR_MENU_UI_Script::Info_Title_Text)
                       .Field("Info_Note_Text", &GEAR_MENU_UI_Script::Info_Note_Text)
                       .Field("Upgrade_Button_OJ", &GEAR_MENU_UI_Script::Upgrade_Button_OJ)
                       .Field("Upgrade_Button_Icon_Img", &GEAR_MENU_UI_Script::Upgrade_Button_Icon_Img)
                       .Field("Upgrade_Button_Note_Text", &GEAR_MENU_UI_Script::Upgrade_Button_Note_Text)
                       .Field("Upgrade_Button_Price_Text", &GEAR_MENU_UI_Script::Upgrade_Button_Price_Text)
                       .Field("Gear_Reload_Img", &GEAR_MENU_UI_Script::Gear_Reload_Img))

namespace {

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int n) {
    // An index outside the list, including the -1 used for hidden entries, gives nullptr just like
    // an empty reference, so callers need only one check.
    return n >= 0 && n < static_cast<int>(list.size()) ? list[n].Get() : nullptr;
}

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

void Write(engine::Text* text, std::string value) {
    if (text) text->set_text(std::move(value));
}

float Gear_Grow(int slot) {
    // Rows are keyed from 1, so slot 0 reads row 1. A missing row gives a growth of 0.
    auto row = ALLDATA::GEAR_DATA.find(slot + 1);
    return row == ALLDATA::GEAR_DATA.end() ? 0.0f : row->second.Gear_Grow;
}

void UI_Sprite(engine::Image* image, const char* name) {
    if (!image) return;
    const auto& sprites = Link_Script::i()->Sprite_UI_Img;
    auto sprite = sprites.find(name);
    // An unknown name leaves the previous sprite and size in place.
    if (sprite == sprites.end()) return;
    image->set_sprite(sprite->second);
    image->SetNativeSize();
}

}  // namespace

void GEAR_MENU_UI_Script::Gear_Menu_UI_Init(GEAR_UI_KIND kind, MAINMENU_Script* menu,
                                            MAINMENU_Top_UI_Script* top) {
    MainMenu_Script = menu;
    MainMenu_Top_UI_Script = top;
    Gear_UI_Kind = kind;
    const bool survival = kind == GEAR_UI_KIND::SURVIVAL;
    // The survival lobby has no grenade power and attack: the rest close up.
    constexpr int kSurvivalPlace[Entry_Count] = {0, -1, 1, 2, -1, 3, 4, 5, 6};
    for (int n = 0; n < Entry_Count; ++n) {
        engine::GameObject* button = At(Gear_Button_OJ, n);
        if (!button) continue;
        // In survival, entry 1 is hidden, entry 2 moves to place 1, entry 4 is hidden and entry 8
        // moves to place 6. Other modes keep each entry at its own place.
        const int place = survival ? kSurvivalPlace[n] : n;
        Show(button, place >= 0);
        if (engine::GameObject* spot = At(Position_UI_OJ, place))
            button->transform().set_position(spot->transform().position());
    }
    Gear_Item_List_Init(0);
    // Called directly so the upgrade markers are right at once, without waiting for the next
    // frame.
    Update();
}

// Selects an entry and redraws the whole panel from the hub, so it also serves as the refresh
// after a purchase. An index out of range changes nothing.
void GEAR_MENU_UI_Script::Gear_Item_List_Init(int index) {
    if (index < 0 || index >= Entry_Count) return;
    Link_Script* hub = Link_Script::i();
    Gear_Item_List_Index = index;
    for (int n = 0; n < Entry_Count; ++n) Show(At(Gear_Item_Check_Img, n), n == index);
    // Text ids go in steps of ten per entry, with the note one above the title: entry 3 uses 1030
    // and 1031.
    Write(Info_Title_Text.Get(), hub->Text_Data(1000 + 10 * index));
    if (index >= Gear_Count) {
        Write(Info_Note_Text.Get(), hub->Text_Data(1001 + 10 * index));
        Write(Upgrade_Button_Note_Text.Get(), hub->Text_Data(12));
        UI_Sprite(Upgrade_Button_Icon_Img.Get(), index == Quick_Reload_Entry ? "icon_coin" : "icon_gold");
        Write(Upgrade_Button_Price_Text.Get(), std::to_string(Item_Buy_Price[index - Gear_Count]));
    } else {
        const int level = hub->User_Gear_Level[index];
        // The effect grows evenly with the level: a growth of 2.5 at level 4 shows as 10.
        const float effect = Gear_Grow(index) * static_cast<float>(level);
        Write(Info_Note_Text.Get(),
              Text_Format::With(hub->Text_Data(1001 + 10 * index),
                                hub->String_Format(STRING_FORMAT::INTEGER_COMMA, effect)));
        Write(Upgrade_Button_Note_Text.Get(), hub->Text_Data(11));
        UI_Sprite(Upgrade_Button_Icon_Img.Get(), "icon_coin");
        // Priced from the current level, the same figure Buy charges for the next one.
        Write(Upgrade_Button_Price_Text.Get(),
              hub->String_Format(STRING_FORMAT::INTEGER_COMMA, Gear_Price(level)));
    }
    for (int n = 0; n < Gear_Count; ++n) {
        const bool blank = n == 4 && Gear_UI_Kind == GEAR_UI_KIND::SURVIVAL;
        Write(At(Gear_Item_Num_Text, n), blank ? "" : std::to_string(hub->User_Gear_Level[n]));
    }
    for (int n = 0; n < 4; ++n)
        Write(At(Gear_Item_Num_Text, Gear_Count + n), "x" + std::to_string(hub->User_Item_Count[n]));
    // The quick reload count and its image share this colour: red when the stock is empty, white
    // otherwise.
    const engine::Color reload =
        hub->User_Item_Count[2] > 0 ? engine::Color::white() : engine::Color{1, 0, 0, 1};
    if (engine::Text* text = At(Gear_Item_Num_Text, Quick_Reload_Entry)) text->set_color(reload);
    if (engine::Image* image = Gear_Reload_Img.Get()) image->set_color(reload);
    // Only gear at the level cap hides the button; items have no cap here.
    Show(Upgrade_Button_OJ.Get(),
         !(index < Gear_Count && hub->User_Gear_Level[index] >= hub->Gear_MAX_LEVEL));
}

void GEAR_MENU_UI_Script::Button_Down_Event(const std::string&) {}

void GEAR_MENU_UI_Script::Button_Up_Event(const std::string& name) {
    if (name == "Upgrade_Button") {
        Buy();
        return;
    }
    const std::string gear = "_Gear_Button", item = "_Item_Button";
    // A name is one digit and the suffix, as in "3_Gear_Button". The exact length test means that
    // the first character is the whole index.
    if (name.size() == 1 + gear.size() && name.compare(1, gear.size(), gear) == 0 && name[0] >= '0' &&
        name[0] <= '4') {
        const int slot = name[0] - '0';
        // This entry is hidden in survival, so its name must not select it either.
        if (slot == 4 && Gear_UI_Kind == GEAR_UI_KIND::SURVIVAL) return;
        Gear_Item_List_Init(slot);
    } else if (name.size() == 1 + item.size() && name.compare(1, item.size(), item) == 0 && name[0] >= '0' &&
               name[0] <= '3') {
        // Items follow the gear in the shared index, so "2_Item_Button" selects Gear_Count + 2.
        Gear_Item_List_Init(Gear_Count + (name[0] - '0'));
    }
}

// Call this after the money and the level or stock have changed, since it saves the hub's data as
// it stands and then redraws the same selection with its new price and count.
void GEAR_MENU_UI_Script::Redraw_After_Buy() {
    Link_Script::i()->Player_Data_Save();
    if (MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get()) top->Top_UI_Update();
    Gear_Item_List_Init(Gear_Item_List_Index);
}

// Every refusal returns before anything is deducted, so a failed purchase leaves money, levels and
// stock as they were.
void GEAR_MENU_UI_Script::Buy() {
    Link_Script* hub = Link_Script::i();
    const int index = Gear_Item_List_Index;
    if (index < Gear_Count) {
        // A reference into the hub's array, so the increment below changes the stored level
        // itself.
        int& level = hub->User_Gear_Level[index];
        // Gear may reach the player's level but not pass it: at player level 10, gear goes from 9
        // to 10 and the next try opens the warning. As this is tested before the cap, gear at both
        // limits gets the warning.
        if (level >= hub->User_Level) {
            if (!hub->Prefab_Load(Frontend_Names::MainMenu_Prefab, "GEAR_WARRING_UI_Panel"))
                engine::Log::Warning("gear menu: the warning panel could not be placed");
            return;
        }
        if (level >= hub->Gear_MAX_LEVEL) return;
        // Read before the level is raised; read afterwards, it would charge for the following
        // step.
        const int price = Gear_Price(level);
        if (hub->User_Coin < price) {
            Goods_Empty_Shop::Open_Hub_Shop(SHOP_TYPE::COIN);
            return;
        }
        hub->User_Coin_Plus(-price);
        ++level;
        Redraw_After_Buy();
        hub->Quest_Count_Check(QUEST_INDEX::D_100000, 1, true);
        // One upgrade adds 1 to each id in this range, both ends included.
        for (int id = 120007; id <= 120014; ++id)
            hub->Quest_Count_Check(static_cast<QUEST_INDEX>(id), 1, true);
        for (ACHIVMENT_INDEX a :
             {ACHIVMENT_INDEX::INDEX_5, ACHIVMENT_INDEX::INDEX_10, ACHIVMENT_INDEX::INDEX_11})
            hub->Achievement_Record(a, 1);
        return;
    }
    // Turns the shared index back into an item slot, which indexes both the price table and the
    // hub's stock.
    const int slot = index - Gear_Count;
    const int price = Item_Buy_Price[slot];
    if (index == Quick_Reload_Entry) {
        if (hub->User_Coin < price) {
            Goods_Empty_Shop::Open_Hub_Shop(SHOP_TYPE::COIN);
            return;
        }
        hub->User_Coin_Plus(-price);
        // One purchase of quick reload adds a whole pack, while the other items are paid in gold
        // and come singly.
        hub->User_Item_Count[slot] += Quick_Reload_Pieces;
    } else {
        if (hub->User_Gold < price) {
            Goods_Empty_Shop::Open_Hub_Shop(SHOP_TYPE::GOLD);
            return;
        }
        hub->User_Gold_Plus(-price);
        hub->User_Item_Count[slot] += 1;
    }
    Redraw_After_Buy();
    FIREBASE_SDK_Script::i()->Firebase_LogEvent("sr_Item_Buy_" + std::to_string(slot));
}

void GEAR_MENU_UI_Script::Update() {
    // The markers are polled each frame, so they follow the menu's answer without being told of
    // changes. With no menu they are all hidden.
    MAINMENU_Script* menu = MainMenu_Script.Get();
    for (int n = 0; n < Gear_Count; ++n) Show(At(Active_Img_OJ, n), menu && menu->Gear_Upgrade_Check(n));
}
