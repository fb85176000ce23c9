/*
 * Runs the weapons screen: the list of weapons, the detail view of the selected one, its purchases
 * and upgrades, and the panel that puts it in a slot. Weapon_UI_Init opens the screen by building
 * the rows and then selecting a weapon; Now_Select_Index carries that choice into the handlers and
 * per-frame steps. Purchases check the card's state, then the balance, charge, change the card and
 * finish in After_Purchase, which saves and redraws. Update animates stars, gauges, sale countdown
 * and scrolling while the menu is in its WEAPON state.
 */
#include "frontend/WEAPON_UI_Script.h"

#include <cmath>
#include <string>

#include "core/ALLDATA.h"
#include "core/Button_Script.h"
#include "core/Control_Name.h"
#include "core/DateTime.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/REAL_TIME_Script.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "frontend/Auto_Scroll_List.h"
#include "frontend/Goods_Empty_Shop.h"
#include "frontend/List_Row_Factory.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/Text_Format.h"
#include "frontend/WEAPON_LIST_ITEM_Script.h"
#include "services/FIREBASE_SDK_Script.h"

GRIMHOLD_COMPONENT(WEAPON_UI_Script, "WEAPON_UI_Script",
                   t.Field("Weapon_List_Scroll", &WEAPON_UI_Script::Weapon_List_Scroll)
                       .Field("Weapon_List_Content", &WEAPON_UI_Script::Weapon_List_Content)
                       .Field("Weapon_List_Grid", &WEAPON_UI_Script::Weapon_List_Grid)
                       .Field("Unlock_Text", &WEAPON_UI_Script::Unlock_Text)
                       .Field("Magazine_Text", &WEAPON_UI_Script::Magazine_Text)
                       .Field("Bullet_Now_Text", &WEAPON_UI_Script::Bullet_Now_Text)
                       .Field("Bullet_Total_Text", &WEAPON_UI_Script::Bullet_Total_Text)
                       .Field("Bullet_Price_Text", &WEAPON_UI_Script::Bullet_Price_Text)
                       .Field("Info_Text", &WEAPON_UI_Script::Info_Text)
                       .Field("Name_Text", &WEAPON_UI_Script::Name_Text)
                       .Field("Rank_Icon_Img", &WEAPON_UI_Script::Rank_Icon_Img)
                       .Field("Bullet_Icon_Parent", &WEAPON_UI_Script::Bullet_Icon_Parent)
                       .Field("Gauge_Now_Img", &WEAPON_UI_Script::Gauge_Now_Img)
                       .Field("Gauge_Upgrade_Img", &WEAPON_UI_Script::Gauge_Upgrade_Img)
                       .Field("Gauge_Point_Text", &WEAPON_UI_Script::Gauge_Point_Text)
                       .Field("DC_Time_Text", &WEAPON_UI_Script::DC_Time_Text)
                       .Field("DC_Price_Text", &WEAPON_UI_Script::DC_Price_Text)
                       .Field("Gold_Price_Text", &WEAPON_UI_Script::Gold_Price_Text)
                       .Field("Coin_Price_Text", &WEAPON_UI_Script::Coin_Price_Text)
                       .Field("Upgrade_Price_Text", &WEAPON_UI_Script::Upgrade_Price_Text)
                       .Field("Buy_Gold_Button_OJ", &WEAPON_UI_Script::Buy_Gold_Button_OJ)
                       .Field("Buy_Coin_Button_OJ", &WEAPON_UI_Script::Buy_Coin_Button_OJ)
                       .Field("Upurade_Button_OJ", &WEAPON_UI_Script::Upurade_Button_OJ)
                       .Field("Equip_Button_OJ", &WEAPON_UI_Script::Equip_Button_OJ)
                       .Field("InApp_Buy_Button_OJ", &WEAPON_UI_Script::InApp_Buy_Button_OJ)
                       .Field("Weapon_Bullet_Buy_Button", &WEAPON_UI_Script::Weapon_Bullet_Buy_Button)
                       .Field("DisCount_Set_OJ", &WEAPON_UI_Script::DisCount_Set_OJ)
                       .Field("Weapon_Change_Panel_OJ", &WEAPON_UI_Script::Weapon_Change_Panel_OJ)
                       .Field("Weapon_Level_Icon", &WEAPON_UI_Script::Weapon_Level_Icon)
                       .Field("Weapon_Level_Icon_Set_OJ", &WEAPON_UI_Script::Weapon_Level_Icon_Set_OJ)
                       .Field("Slot_Weapon_Img", &WEAPON_UI_Script::Slot_Weapon_Img)
                       .Field("Slot_Name_Text", &WEAPON_UI_Script::Slot_Name_Text)
                       .Field("Slot_Bullet_Parent", &WEAPON_UI_Script::Slot_Bullet_Parent)
                       .Field("Slot_Rank_Icon", &WEAPON_UI_Script::Slot_Rank_Icon)
                       .Field("Slot_Rank_Back", &WEAPON_UI_Script::Slot_Rank_Back)
                       .Field("Slot_Rank_Back_Alpha", &WEAPON_UI_Script::Slot_Rank_Back_Alpha))

namespace {

constexpr const char* kRowTemplate = "0_MainMenu_Prefab/Weapon_List_Item";
// Weapons marked "hot" in the list.
constexpr int kHotWeapons[] = {14000, 12100, 15100, 16000};
// Out of 255, so the second rank backing is drawn at an alpha of about 0.45.
constexpr std::uint8_t kRankBackAlpha = 114;
constexpr float kGaugeEase = 5.0f;
// The fixed caption in front of a locked weapon's condition.
constexpr const char* kUnlockCaption = "Unlock: ";

// Gives null both for a place past the end and for an empty reference, so callers test one
// pointer. A negative place becomes a huge unsigned number and lands in the same null result.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t n) {
    return n < list.size() ? list[n].Get() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

void Set_Text(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->set_text(std::move(value));
}

void Set_Text(engine::Text* text, std::string value) {
    if (text) text->set_text(std::move(value));
}

// Gives null for an index the table lacks; a lookup with operator[] would insert an empty row
// instead.
const ALLDATA::WEAPON_DATA_CLASS* Row_Of(int index) {
    auto row = ALLDATA::WEAPON_DATA.find(index);
    return row == ALLDATA::WEAPON_DATA.end() ? nullptr : &row->second;
}

// Points at the live inventory card, so a handler that writes through it changes the player's
// weapon itself, ready for After_Purchase to save.
INVENTORY_Script::WEAPON_CARD_CLASS* Card_Of(int index) {
    auto card = INVENTORY_Script::W.find(index);
    return card == INVENTORY_Script::W.end() ? nullptr : &card->second;
}

// The rank's colour; alpha < 0 keeps the table's own.
engine::Color Rank_Colour(const std::string& rank, int alpha) {
    auto colour = ALLDATA::Rank_Color.find(rank);
    // A rank the table lacks is drawn plain white, and the alpha argument is not applied.
    if (colour == ALLDATA::Rank_Color.end()) return engine::Color::white();
    const ALLDATA::Color32& c = colour->second;
    // The table holds channels from 0 to 255 while the engine colour takes 0 to 1, so 114 becomes
    // about 0.447.
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, (alpha < 0 ? c.a : alpha) / 255.0f};
}

// An unknown name is logged and leaves the image with the picture it had. After a change the image
// is resized to the new sprite, as card pictures may differ in size.
void Card_Sprite(engine::Image* image, const std::string& name) {
    if (!image) return;
    const auto& sprites = Link_Script::i()->Sprite_Card_Img;
    auto sprite = sprites.find(name);
    if (sprite == sprites.end()) {
        engine::Log::Warning("weapons screen: no card sprite \"" + name + "\"");
        return;
    }
    image->set_sprite(sprite->second);
    image->SetNativeSize();
}

// Both backings take the same rank colour and differ in alpha alone. Each image may be null, so a
// row or slot with fewer parts can still be drawn.
void Rank_Draw(engine::Image* icon, engine::Image* back, engine::Image* backAlpha, const std::string& rank) {
    Card_Sprite(icon, "weapon_grade_" + rank);
    if (back) back->set_color(Rank_Colour(rank, -1));
    if (backAlpha) backAlpha->set_color(Rank_Colour(rank, kRankBackAlpha));
}

// Both purchases leave the card in the UPGRADE state, so that state stands for owned; LOCK and
// UNLOCK are the two states still to be bought from.
bool Is_Owned(const INVENTORY_Script::WEAPON_CARD_CLASS& card) {
    return card.Lock_State == static_cast<int>(LOCK_STATE::UPGRADE);
}

// Counts by Max_Level, not by the number in the name, so the unlock progress follows that
// constant. Each comparison adds 0 or 1.
int Cards_At_Level_9() {
    int n = 0;
    for (const auto& [index, card] : INVENTORY_Script::W) n += card.Level >= WEAPON_UI_Script::Max_Level;
    return n;
}

// The comparison is strict: passing 4 counts gears at level 5 or higher, and 59 counts those at 60
// or higher.
int Gear_Slots_Above(int level) {
    int n = 0;
    for (int gear : Link_Script::i()->User_Gear_Level) n += gear > level;
    return n;
}

// Whether the hub's tutorial overlay is up (it takes the back key then).
bool Tutorial_Showing() {
    // The overlay is reached through its object id and used as a plain component, since just its
    // game object matters here. An id that resolves to nothing counts as not showing.
    auto* overlay =
        dynamic_cast<engine::Component*>(engine::Object::Resolve(Link_Script::i()->Tutorial_UI_Script.Id()));
    return overlay && overlay->gameObject().activeInHierarchy();
}

std::string Progress(int current, int target) {
    return "(" + std::to_string(current) + "/" + std::to_string(target) + ")";
}

}  // namespace

// ---- Prices and captions -------------------------------------------------------------------

int WEAPON_UI_Script::Gold_Price(int Unlock_Gold_Price, bool sale) {
    // Buy_Gold and the detail view both come through here, so the amount shown and the amount
    // charged cannot drift apart. Without a sale the table price is used unchanged.
    if (!sale) return Unlock_Gold_Price;
    const float discounted = static_cast<float>(Unlock_Gold_Price) * 0.7f;
    // Halves go to the even number, in the price shown and the price charged alike.
    const float low = std::floor(discounted);
    // The fraction decides the rounding. A price of 5 gives 3.5, and since 3 is odd it goes up to
    // 4; a price of 15 gives 10.5 and stays at the even 10.
    const float rest = discounted - low;
    int whole = static_cast<int>(low);
    if (rest > 0.5f || (rest == 0.5f && whole % 2 != 0)) ++whole;
    return whole;
}

// Each level above the first adds a tenth of the base price, and the sum is cut to a whole number.
// A base of 100 costs 100 at level 1 and 120 at level 3; a base of 55 at level 2 gives 60.5 and
// costs 60.
int WEAPON_UI_Script::Upgrade_Price(int Upgrade_Coin_Price, int level) {
    const float step = static_cast<float>(Upgrade_Coin_Price * (level - 1)) * 0.1f;
    return static_cast<int>(step + static_cast<float>(Upgrade_Coin_Price));
}

// Gives the "(current/target)" part of a locked weapon's condition, picked by weapon index.
// Weapons listed without a counter give an empty string, and an index not listed gives "(Empty)".
// The current value is not capped, so it can read higher than the target.
std::string WEAPON_UI_Script::Unlock_Progress_Text(int index) {
    const Link_Script* hub = Link_Script::i();
    switch (index) {
        case 11000:
            return Progress(Gear_Slots_Above(4), 5);
        case 12000:
        case 18000:
        case 19002:
            return "";
        case 12100:
            return Progress(hub->New_Survival_Best_Wave, ALLDATA::Weapon_Unlock_12100_Value);
        case 13100: {
            int open = 0;
            while (open < 3 && Link_Script::Area_Open(open + 1)) ++open;
            // Areas are counted from 1 and the count stops at the first closed one or at 3. With
            // areas 1 and 2 open the text is "(2/3)"; with area 1 closed it is "(Empty)", whatever
            // the later areas are.
            return open == 0 ? "(Empty)" : Progress(open, 3);
        }
        case 13200:
            return Progress(Cards_At_Level_9(), 3);
        case 13300:
            return Progress(Cards_At_Level_9(), 5);
        case 14000:
            return Progress(hub->Free_Gold_Count, 50);
        case 14100:
            return Progress(hub->New_Survival_Best_Wave, ALLDATA::Weapon_Unlock_14100_Value);
        case 15000:
            return Progress(hub->Attend_Date_Count, 2);
        case 15100: {
            int owned = 0;
            for (const auto& [i, card] : INVENTORY_Script::W) owned += Is_Owned(card);
            return Progress(owned, 10);
        }
        case 15200:
            return Progress(Cards_At_Level_9(), 10);
        case 16000:
            return Progress(hub->User_Level, 100);
        case 17000:
            return Progress(Gear_Slots_Above(59), 5);
        default:
            return "(Empty)";
    }
}

// ---- Opening -------------------------------------------------------------------------------

void WEAPON_UI_Script::Awake() {
    // If the menu object is not found, MainMenu stays empty and Update returns at once.
    if (engine::GameObject* go = engine::GameObject::Find("MainMenu_Script_OJ"))
        MainMenu = go->GetComponent<MAINMENU_Script>();
}

MAINMENU_Script* WEAPON_UI_Script::Menu() const {
    return MainMenu.Get();
}

void WEAPON_UI_Script::Panel_View(bool show) {
    gameObject().SetActive(show);
}

void WEAPON_UI_Script::Weapon_UI_Init(int index) {
    // Done before Now_Select_Index changes, because Select_Weapon_UI_Init hides the icon of
    // whatever index is current and by then that is already the new weapon.
    if (const auto* row = Row_Of(Now_Select_Index)) m_bulletIconDic.Hide(row->BulletType);
    Now_Select_Index = index;
    // Must come before the selection: drawing a row clears its selection mark, and
    // Select_Weapon_UI_Init then sets it on the chosen row.
    Weapon_Scroll_Init();
    if (engine::RectTransform* content = Weapon_List_Content.Get())
        content->transform().set_localPosition({0, 0, 0});
    // Lets Scroll_Step bring the selected row into view by itself; a tap on a row turns this off
    // again.
    ScrillList_Move_Check = true;
    if (engine::ScrollRect* scroll = Weapon_List_Scroll.Get()) scroll->StopMovement();
    Select_Weapon_UI_Init(index, true);
    // State 0 makes Star_Step clear the stars and light them one after another.
    Star_Icon_Ani_State = 0;
    Show(Weapon_Change_Panel_OJ, false);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

// Walks the positions from 0 up and, for each, looks for the weapons whose List_Order matches, so
// new rows are created in list order and not in index order. A weapon whose List_Order lies
// outside 0 to count - 1 gets no row. Rows that already exist are redrawn, not made again, which
// lets Slot_Select call this to refresh the marks.
void WEAPON_UI_Script::Weapon_Scroll_Init() {
    const int count = static_cast<int>(INVENTORY_Script::W.size());
    for (int p = 0; p < count; ++p) {
        for (const auto& [index, card] : INVENTORY_Script::W) {
            const auto* row = Row_Of(index);
            if (!row || row->List_Order != p) continue;
            // This lookup adds an empty entry for a new weapon, and the row made below is stored
            // straight into it.
            engine::Ref<WEAPON_LIST_ITEM_Script>& item = Weapon_List_Item[index];
            if (!item.Get()) {
                item = List_Row_Factory::Make<WEAPON_LIST_ITEM_Script>(
                    kRowTemplate,
                    Weapon_List_Content.Get() ? &Weapon_List_Content.Get()->gameObject() : nullptr, index,
                    &gameObject());
                if (!item.Get()) {
                    // Drops the empty entry again, so a failed row is tried anew on the next call.
                    // The item reference is dead after this, hence the jump to the next weapon.
                    Weapon_List_Item.erase(index);
                    continue;
                }
                item.Get()->Index = index;
            }
            Row_Draw(*item.Get(), index);
        }
    }
}

// Brings one row in line with the table, the inventory and the equipped slots. A weapon missing
// from either the table or the inventory leaves the row untouched.
void WEAPON_UI_Script::Row_Draw(WEAPON_LIST_ITEM_Script& row, int index) {
    const auto* data = Row_Of(index);
    const auto* card = Card_Of(index);
    if (!data || !card) return;
    const Link_Script* hub = Link_Script::i();
    Card_Sprite(row.Weapon_Img.Get(), "weapons_" + std::to_string(index));
    Rank_Draw(row.m_rankIcon.Get(), At(row.m_rankBack, 0), At(row.m_rankBack, 1), data->Weapon_Rank);
    Set_Text(row.Weapon_Name_Text, data->Weapon_Name);
    row.SetBulletType(data->BulletType);
    Show(row.Lock_Img, card->Lock_State == static_cast<int>(LOCK_STATE::LOCK));
    const bool slot1 = hub->User_Weapon_Slot_1_Index == index;
    Show(row.Slot_1_Equip_Img, slot1);
    // A weapon named by both slots shows the first slot's mark alone.
    Show(row.Slot_2_Equip_Img, !slot1 && hub->User_Weapon_Slot_2_Index == index);
    // The stored order counts from 0 and the label from 1, so order 0 reads "1".
    Set_Text(row.List_Item_Order_Text, std::to_string(card->List_Order + 1));
    // Clears the mark on each redraw; the caller has to set it again on the selected row.
    Show(row.Weapon_Select_Img, false);
    bool hot = false;
    for (int h : kHotWeapons) hot = hot || h == index;
    Show(row.Hot_Img_OJ, hot);
}

// ---- Detail view ---------------------------------------------------------------------------

void WEAPON_UI_Script::Unlock_Text_Init(int index, int lockState) {
    const bool locked = lockState == static_cast<int>(LOCK_STATE::LOCK);
    Show(Weapon_Level_Icon_Set_OJ, !locked);
    for (auto& star : Weapon_Level_Icon) Show(star, !locked);
    // Weapon 18001 shows no condition even while it is locked.
    if (!locked || index == 18001) {
        Set_Text(Unlock_Text, "");
        return;
    }
    const Link_Script* hub = Link_Script::i();
    std::string condition;
    std::string progress;
    if (index == 14100 || index == 12100) {
        const int waves =
            index == 14100 ? ALLDATA::Weapon_Unlock_14100_Value : ALLDATA::Weapon_Unlock_12100_Value;
        // These two conditions name a number of waves, which is put in place of "{0}" in the
        // language text. The same constant is the target in the progress text, so the two agree.
        condition = Text_Format::With(hub->Text_Data(index), std::to_string(waves));
        progress = Unlock_Progress_Text(index);
    } else if (index == 18002) {
        // Weapon 18002 borrows the condition text and progress of 18000.
        condition = hub->Text_Data(18000);
        progress = Unlock_Progress_Text(18000);
    } else {
        condition = hub->Text_Data(index);
        progress = Unlock_Progress_Text(index);
    }
    Set_Text(Unlock_Text, std::string(kUnlockCaption) + condition + " " + progress);
}

// Moves the selection to a weapon and redraws the whole detail view from its table row and card.
// An index without both is logged and changes nothing. It is also the redraw after a purchase and
// at the end of a sale, so it must work when index is already the selected weapon; showModel false
// leaves the 3D model alone.
void WEAPON_UI_Script::Select_Weapon_UI_Init(int index, bool showModel) {
    const auto* data = Row_Of(index);
    INVENTORY_Script::WEAPON_CARD_CLASS* card = Card_Of(index);
    if (!data || !card) {
        engine::Log::Error("weapons screen: no weapon " + std::to_string(index));
        return;
    }
    Link_Script* hub = Link_Script::i();
    // The old weapon's icon and mark are cleared while Now_Select_Index still names it. Clearing
    // comes before setting, so selecting the same weapon again ends with its mark on.
    if (const auto* old = Row_Of(Now_Select_Index)) m_bulletIconDic.Hide(old->BulletType);
    if (auto old = Weapon_List_Item.find(Now_Select_Index);
        old != Weapon_List_Item.end() && old->second.Get())
        Show(old->second.Get()->Weapon_Select_Img, false);
    if (auto row = Weapon_List_Item.find(index); row != Weapon_List_Item.end() && row->second.Get())
        Show(row->second.Get()->Weapon_Select_Img, true);
    Now_Select_Index = index;

    Unlock_Text_Init(index, card->Lock_State);
    Set_Text(Magazine_Text, std::to_string(data->Magazine_MAX));
    Card_Sprite(Rank_Icon_Img.Get(), "weapon_grade_" + data->Weapon_Rank);
    // Splits the bullets into one loaded magazine and the rest. With a magazine of 30, a total of
    // 130 shows 30 and 100, while a total of 20 shows 20 and 0.
    if (card->Totoal_Bullet > data->Magazine_MAX) {
        Set_Text(Bullet_Now_Text, std::to_string(data->Magazine_MAX));
        Set_Text(Bullet_Total_Text, std::to_string(card->Totoal_Bullet - data->Magazine_MAX));
    } else {
        Set_Text(Bullet_Now_Text, std::to_string(card->Totoal_Bullet));
        Set_Text(Bullet_Total_Text, "0");
    }
    const bool owned = Is_Owned(*card);
    Show(Weapon_Bullet_Buy_Button, owned);
    if (owned)
        Set_Text(Bullet_Price_Text, hub->String_Format(STRING_FORMAT::INTEGER_COMMA, data->Bullet_Coin));
    m_bulletIconDic.Show(data->BulletType, Bullet_Icon_Parent.Get());
    // The description is stored 10000 above the weapon's index, while the unlock condition uses
    // the index itself: weapon 12000 reads texts 22000 and 12000.
    Set_Text(Info_Text, hub->Text_Data(index + 10000));
    Set_Text(Name_Text, data->Weapon_Name);

    // Each level above the first adds a tenth of the base value, so an attack of 50 at level 3
    // becomes 60.
    const float level = static_cast<float>(card->Level - 1);
    const float atk = data->Atk + data->Atk * level * 0.1f;
    const float crit = data->Critical + data->Critical * level * 0.1f;
    // Gauges are fractions of a full bar: 200 for attack, 20 for critical and 100 for both speeds.
    // An attack of 50 fills 0.25, and its upgraded value of 60 fills 0.3.
    Gauge_Now_Target = {data->Atk / 200.0f, data->Critical / 20.0f, data->Fake_Fire_Speed / 100.0f,
                        data->Fake_Reload_Speed / 100.0f};
    Gauge_Upgrade_Target = {atk / 200.0f, crit / 20.0f};
    Gauge_Point_Target = {atk, crit};
    // Gives Gauge_Step one second to slide from the values now shown to the new targets.
    Gauge_Ani_Time = 1;

    if (showModel)
        if (MAINMENU_Script* menu = Menu()) menu->Weapon_3D_OJ_Init(index);

    // A date other than 0 means a sale is running. The discount set shows the full price, while
    // the gold button below gets the reduced one.
    const bool sale = card->DC_Date != 0;
    Show(DisCount_Set_OJ, sale);
    if (sale)
        Set_Text(DC_Price_Text, hub->String_Format(STRING_FORMAT::INTEGER_COMMA, data->Unlock_Gold_Price));

    // All three buttons go off first, so the switch turns on at most the one that fits the card's
    // state.
    Show(Buy_Gold_Button_OJ, false);
    Show(Buy_Coin_Button_OJ, false);
    Show(Upurade_Button_OJ, false);
    switch (static_cast<LOCK_STATE>(card->Lock_State)) {
        case LOCK_STATE::LOCK:
            Show(Buy_Gold_Button_OJ, true);
            Set_Text(Gold_Price_Text, hub->String_Format(STRING_FORMAT::INTEGER_COMMA,
                                                         Gold_Price(data->Unlock_Gold_Price, sale)));
            break;
        case LOCK_STATE::UNLOCK:
            Show(Buy_Coin_Button_OJ, true);
            Set_Text(Coin_Price_Text,
                     hub->String_Format(STRING_FORMAT::INTEGER_COMMA, data->Unlock_Coin_Price));
            break;
        case LOCK_STATE::UPGRADE:
            // Matches the guard in Upgrade: at Max_Level no upgrade button appears.
            if (card->Level <= Max_Level - 1) {
                Show(Upurade_Button_OJ, true);
                Set_Text(Upgrade_Price_Text,
                         hub->String_Format(STRING_FORMAT::INTEGER_COMMA,
                                            Upgrade_Price(data->Upgrade_Coin_Price, card->Level)));
            }
            break;
    }
    const bool offer = index == hub->Special_Package_Weapon_Index || index == hub->FlameThrower_Weapon_Index;
    // Has to follow the switch, which may just have turned on a gold or coin button. The two
    // package weapons are offered through the in-app button instead, and while locked only.
    if (offer) {
        Show(Buy_Gold_Button_OJ, false);
        Show(Buy_Coin_Button_OJ, false);
    }
    Show(InApp_Buy_Button_OJ, offer && card->Lock_State == static_cast<int>(LOCK_STATE::LOCK));
    Show(Equip_Button_OJ, owned);
}

// ---- Controls ------------------------------------------------------------------------------

void WEAPON_UI_Script::Button_Down_Event(const std::string&) {}

// Handles the screen's own buttons by name; any other name is tried as a weapon index from a list
// row.
void WEAPON_UI_Script::Button_Up_Event(const std::string& name) {
    MAINMENU_Script* menu = Menu();
    if (name == "Back_Button") {
        Panel_View(false);
        if (!menu) return;
        menu->Weapon_3D_OJ_Init(-1);
        // Back leads to where the shop was opened from: the stage or PvP mode, or else the main
        // menu's initial state.
        switch (menu->Weapon_Shop_Back_MainMenu_Check) {
            case WEAPON_SHOP_RETURN_CHECK::STAGE:
                menu->GamePlay_Mode_Select(GAMEPLAY_MODE::STAGE);
                break;
            case WEAPON_SHOP_RETURN_CHECK::PVP:
                menu->GamePlay_Mode_Select(GAMEPLAY_MODE::PVP);
                break;
            case WEAPON_SHOP_RETURN_CHECK::NONE:
                menu->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
                break;
        }
    } else if (name == "Buy_Gold_Button") {
        Buy_Gold();
    } else if (name == "Buy_Coin_Button") {
        Buy_Coin();
    } else if (name == "Upgrade_Button") {
        Upgrade();
    } else if (name == "Weapon_Bullet_Buy_Button") {
        Buy_Bullet();
    } else if (name == "Equip_Button") {
        Slot_Panel_Open();
    } else if (name == "Slot_1_Button") {
        Slot_Select(1);
    } else if (name == "Slot_2_Button") {
        Slot_Select(2);
    } else if (name == "Panel_Back_Button") {
        Show(Weapon_Change_Panel_OJ, false);
    } else if (name == "InApp_Buy_Button") {
        Link_Script* hub = Link_Script::i();
        const int shown = Now_Select_Index;
        // The offer panel may call back later, when this screen could be gone. The callback
        // therefore holds a reference it checks, plus the index shown at the time of the press.
        engine::Ref<WEAPON_UI_Script> self(this);
        auto redraw = [self, shown] {
            if (WEAPON_UI_Script* screen = self.Get()) screen->Select_Weapon_UI_Init(shown, true);
        };
        if (shown == hub->Special_Package_Weapon_Index)
            hub->Special_Weapon_1_UI_Panel(redraw);
        else if (shown == hub->FlameThrower_Weapon_Index)
            hub->Special_Weapon_2_UI_Panel(redraw);
    } else {
        int index = 0;
        if (!Control_Name_Number(name, index)) return;
        auto row = Weapon_List_Item.find(index);
        // Rows that do not exist are ignored, and so is a tap on the selected weapon, which would
        // otherwise restart its animations.
        if (row == Weapon_List_Item.end() || !row->second.Get() || index == Now_Select_Index) return;
        Select_Weapon_UI_Init(index, true);
        // The player has just touched the list, so automatic scrolling must not pull it away.
        ScrillList_Move_Check = false;
        Star_Icon_Ani_State = 0;
    }
}

// Opens the shop for the missing currency. LOCK stands for gold; the other states, including the
// UPGRADE that Buy_Bullet passes, lead to coins.
void WEAPON_UI_Script::Goods_Empty(LOCK_STATE state) {
    Goods_Empty_Shop::Open(state == LOCK_STATE::LOCK ? SHOP_TYPE::GOLD : SHOP_TYPE::COIN, Menu());
}

// Counts one bought weapon towards four quests and one achievement. Both ways of buying a weapon
// end here, but upgrades and bullets do not.
void WEAPON_UI_Script::Purchase_Missions() {
    Link_Script* hub = Link_Script::i();
    for (QUEST_INDEX id :
         {QUEST_INDEX::A_120015, QUEST_INDEX::A_120016, QUEST_INDEX::A_120017, QUEST_INDEX::A_120018})
        hub->Quest_Count_Check(id, 1, true);
    hub->Achievement_Record(ACHIVMENT_INDEX::INDEX_1, 1);
}

// Common end of each purchase, called once the charge and the card change are both made.
void WEAPON_UI_Script::After_Purchase(bool showModel) {
    Link_Script* hub = Link_Script::i();
    // The card and the balance are saved separately, so both saves are needed to keep a purchase
    // and its cost together.
    hub->Weapon_Data_Save();
    hub->Player_Data_Save();
    if (MAINMENU_Script* menu = Menu())
        if (MAINMENU_Top_UI_Script* top = menu->MainMenu_Top_UI_Script.Get()) top->Top_UI_Update();
    // Redraws the detail view but not the list rows, so a row mark that changes has to be updated
    // by the caller.
    Select_Weapon_UI_Init(Now_Select_Index, showModel);
}

// Buys a locked weapon with gold and makes it owned at once, passing over the UNLOCK state.
// Package weapons and cards in another state are refused before anything is charged.
void WEAPON_UI_Script::Buy_Gold() {
    Link_Script* hub = Link_Script::i();
    if (Now_Select_Index == hub->Special_Package_Weapon_Index ||
        Now_Select_Index == hub->FlameThrower_Weapon_Index)
        return;
    INVENTORY_Script::WEAPON_CARD_CLASS* card = Card_Of(Now_Select_Index);
    const auto* data = Row_Of(Now_Select_Index);
    if (!card || !data || card->Lock_State != static_cast<int>(LOCK_STATE::LOCK)) return;
    // Read before the date is cleared below, since the price, the event name and the end of the
    // trial all depend on it.
    const bool sale = card->DC_Date != 0;
    const int price = Gold_Price(data->Unlock_Gold_Price, sale);
    if (hub->User_Gold < price) {
        Goods_Empty(LOCK_STATE::LOCK);
        return;
    }
    hub->User_Gold_Plus(-price);
    FIREBASE_SDK_Script::i()->Firebase_LogEvent((sale ? "Weapon_Gold_DC_Buy_" : "Weapon_Gold_Buy_") +
                                                data->Weapon_Name);
    if (sale)
        if (MAINMENU_Script* menu = Menu()) menu->Weapon_Trial_Wait_Init(true);
    card->Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
    // With no date left, Sale_Step no longer counts down for this weapon and the redraw drops the
    // discount.
    card->DC_Date = 0;
    After_Purchase(true);
    // After_Purchase does not touch the list, so the row's lock is taken off here.
    if (auto row = Weapon_List_Item.find(Now_Select_Index);
        row != Weapon_List_Item.end() && row->second.Get())
        Show(row->second.Get()->Lock_Img, false);
    Purchase_Missions();
}

// Buys a weapon in the UNLOCK state with coins. The sale does not lower this price, and the row
// needs no update because its lock is drawn for LOCK alone.
void WEAPON_UI_Script::Buy_Coin() {
    Link_Script* hub = Link_Script::i();
    INVENTORY_Script::WEAPON_CARD_CLASS* card = Card_Of(Now_Select_Index);
    const auto* data = Row_Of(Now_Select_Index);
    if (!card || !data || card->Lock_State != static_cast<int>(LOCK_STATE::UNLOCK)) return;
    if (hub->User_Coin < data->Unlock_Coin_Price) {
        Goods_Empty(LOCK_STATE::UNLOCK);
        return;
    }
    hub->User_Coin_Plus(-data->Unlock_Coin_Price);
    card->Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
    card->DC_Date = 0;
    After_Purchase(true);
    Purchase_Missions();
}

// Raises an owned weapon by one level at the price of its current level. The price is therefore
// worked out before the level goes up, the same figure the button shows.
void WEAPON_UI_Script::Upgrade() {
    Link_Script* hub = Link_Script::i();
    INVENTORY_Script::WEAPON_CARD_CLASS* card = Card_Of(Now_Select_Index);
    const auto* data = Row_Of(Now_Select_Index);
    if (!card || !data || !Is_Owned(*card) || card->Level > Max_Level - 1) return;
    const int price = Upgrade_Price(data->Upgrade_Coin_Price, card->Level);
    if (hub->User_Coin < price) {
        Goods_Empty(LOCK_STATE::UPGRADE);
        return;
    }
    hub->User_Coin_Plus(-price);
    ++card->Level;
    // The model stays as it is, since the weapon is the same; the redraw sets new gauge targets
    // and the next level's price.
    After_Purchase(false);
    Star_Blink(card->Level);
    hub->Quest_Count_Check(QUEST_INDEX::D_100001, 1, true);
    // Max_Level can be reached by one upgrade per weapon, because the guard above refuses further
    // ones, so these quests count each weapon once.
    if (card->Level == Max_Level) {
        for (QUEST_INDEX id :
             {QUEST_INDEX::A_120019, QUEST_INDEX::A_120020, QUEST_INDEX::A_120021, QUEST_INDEX::A_120022})
            hub->Quest_Count_Check(id, 1, true);
        hub->Achievement_Record(ACHIVMENT_INDEX::INDEX_9, 1);
        FIREBASE_SDK_Script::i()->Firebase_LogEvent("Weapon_Max_Level_" + data->Weapon_Name);
    }
}

// Sells one magazine of bullets for an owned weapon.
void WEAPON_UI_Script::Buy_Bullet() {
    Link_Script* hub = Link_Script::i();
    INVENTORY_Script::WEAPON_CARD_CLASS* card = Card_Of(Now_Select_Index);
    const auto* data = Row_Of(Now_Select_Index);
    if (!card || !data || !Is_Owned(*card)) return;
    if (hub->User_Coin < data->Bullet_Coin) {
        Goods_Empty(LOCK_STATE::UPGRADE);
        return;
    }
    hub->User_Coin_Plus(-data->Bullet_Coin);
    // With a magazine of 30, a total of 45 becomes 75. No upper limit is applied.
    card->Totoal_Bullet += data->Magazine_MAX;
    After_Purchase(false);
    hub->Quest_Count_Check(QUEST_INDEX::D_100007, 1, true);
}

// ---- Slot panel ----------------------------------------------------------------------------

void WEAPON_UI_Script::Slot_Place_Draw(int place, int index, Bullet_Type_Icon& icons) {
    // An index without a table row, such as a slot with no known weapon, leaves the place as it
    // was last drawn.
    const auto* data = Row_Of(index);
    if (!data) return;
    Card_Sprite(At(Slot_Weapon_Img, place), "weapons_" + std::to_string(index));
    Set_Text(At(Slot_Name_Text, place), data->Weapon_Name);
    // The place may have shown a weapon of another bullet type at the last opening, so its icons
    // are hidden first.
    icons.Hide_All();
    icons.Show(data->BulletType, At(Slot_Bullet_Parent, place));
    Rank_Draw(At(Slot_Rank_Icon, place), At(Slot_Rank_Back, place), At(Slot_Rank_Back_Alpha, place),
              data->Weapon_Rank);
}

// Opens for owned weapons only. Places 0 and 1 show what the two slots hold now, and place 2 shows
// the weapon about to be put in; each has its own set of icons.
void WEAPON_UI_Script::Slot_Panel_Open() {
    const INVENTORY_Script::WEAPON_CARD_CLASS* card = Card_Of(Now_Select_Index);
    if (!card || !Is_Owned(*card)) return;
    const Link_Script* hub = Link_Script::i();
    Show(Weapon_Change_Panel_OJ, true);
    Slot_Place_Draw(0, hub->User_Weapon_Slot_1_Index, m_slot1BulletIconDic);
    Slot_Place_Draw(1, hub->User_Weapon_Slot_2_Index, m_slot2BulletIconDic);
    Slot_Place_Draw(2, Now_Select_Index, m_selectBulleIconDic);
}

void WEAPON_UI_Script::Slot_Select(int slot) {
    engine::GameObject* panel = Weapon_Change_Panel_OJ.Get();
    // Slot presses count only while the panel is open, which Slot_Panel_Open allows for an owned
    // weapon.
    if (!panel || !panel->activeSelf()) return;
    Link_Script* hub = Link_Script::i();
    // References into the hub, so the assignments below change the equipped slots directly and the
    // rest need not ask which slot was chosen.
    int& mine = slot == 1 ? hub->User_Weapon_Slot_1_Index : hub->User_Weapon_Slot_2_Index;
    int& other = slot == 1 ? hub->User_Weapon_Slot_2_Index : hub->User_Weapon_Slot_1_Index;
    // Choosing a slot for the weapon that holds the other one swaps the two.
    if (other == Now_Select_Index) other = mine;
    // With A in slot 1 and B in slot 2, choosing slot 1 for B first moves A to slot 2 and then
    // puts B here. Writing this slot first would lose A.
    mine = Now_Select_Index;
    hub->Player_Data_Save();
    // Redraws the rows so that the slot marks move to their new weapons.
    Weapon_Scroll_Init();
    // The redraw has cleared the selection marks, so the current one is set again.
    if (auto row = Weapon_List_Item.find(Now_Select_Index);
        row != Weapon_List_Item.end() && row->second.Get())
        Show(row->second.Get()->Weapon_Select_Img, true);
    Show(Weapon_Change_Panel_OJ, false);
}

// ---- Per frame -----------------------------------------------------------------------------

void WEAPON_UI_Script::Star_Blink(int n) {
    // Levels count from 1 and the icons from 0, so level 4 uses icon 3. A number without an icon
    // does nothing.
    if (engine::GameObject* star = At(Weapon_Level_Icon, static_cast<size_t>(n - 1))) {
        // Switching off first gives a star that is already on a fresh activation.
        star->SetActive(false);
        star->SetActive(true);
    }
}

// Lights the stars one by one. State -1 is idle, 0 clears them, and a higher state is the number
// of the next star. For a level 3 weapon, states 1 to 3 each light a star and state 4 ends the
// run.
void WEAPON_UI_Script::Star_Step() {
    if (Star_Icon_Ani_State < 0) return;
    if (Star_Icon_Ani_State == 0) {
        for (auto& star : Weapon_Level_Icon) Show(star, false);
        Star_Icon_Ani_State = 1;
        // With no time left to wait, the first star comes on in the next frame.
        Star_Icon_Ani_Time = 0;
        return;
    }
    if (Star_Icon_Ani_Time > 0) {
        Star_Icon_Ani_Time -= engine::Time::deltaTime();
        if (Star_Icon_Ani_Time > 0) return;
    }
    const INVENTORY_Script::WEAPON_CARD_CLASS* card = Card_Of(Now_Select_Index);
    const bool locked = card && card->Lock_State == static_cast<int>(LOCK_STATE::LOCK);
    // Ends the run when the card is missing or locked, or when its level has been passed; this
    // also covers a change of weapon during the run.
    if (!card || locked || card->Level < Star_Icon_Ani_State) {
        Star_Icon_Ani_State = -1;
        return;
    }
    Star_Blink(Star_Icon_Ani_State);
    Star_Icon_Ani_Time = Star_Step_Time;
    ++Star_Icon_Ani_State;
}

// Moves the shown numbers towards the targets and writes them to the gauges and texts. It starts
// from what is on screen, so changing weapons slides from the old values.
void WEAPON_UI_Script::Gauge_Step(float dt) {
    if (Gauge_Ani_Time > 0) {
        Gauge_Ani_Time -= dt;
        // The share of the remaining distance covered in this frame: at 60 frames a second about
        // 0.083, so the movement is fast at first and slows near the target.
        const float t = kGaugeEase * dt;
        for (size_t n = 0; n < Gauge_Now_UI_Num.size(); ++n)
            Gauge_Now_UI_Num[n] = engine::Mathf::Lerp(Gauge_Now_UI_Num[n], Gauge_Now_Target[n], t);
        for (size_t n = 0; n < 2; ++n) {
            Gauge_Upgrade_UI_Num[n] =
                engine::Mathf::Lerp(Gauge_Upgrade_UI_Num[n], Gauge_Upgrade_Target[n], t);
            Gauge_Point_UI_Num[n] = engine::Mathf::Lerp(Gauge_Point_UI_Num[n], Gauge_Point_Target[n], t);
        }
    } else {
        // Easing by shares does not quite arrive, so once the second is over the exact targets are
        // taken.
        Gauge_Now_UI_Num = Gauge_Now_Target;
        Gauge_Upgrade_UI_Num = Gauge_Upgrade_Target;
        Gauge_Point_UI_Num = Gauge_Point_Target;
    }
    for (size_t n = 0; n < Gauge_Now_UI_Num.size(); ++n)
        if (engine::Image* gauge = At(Gauge_Now_Img, n)) gauge->set_fillAmount(Gauge_Now_UI_Num[n]);
    for (size_t n = 0; n < 2; ++n)
        if (engine::Image* gauge = At(Gauge_Upgrade_Img, n)) gauge->set_fillAmount(Gauge_Upgrade_UI_Num[n]);
    const Link_Script* hub = Link_Script::i();
    // Attack is shown as a whole number and critical with one decimal and a percent sign; both
    // follow the sliding values.
    Set_Text(At(Gauge_Point_Text, 0),
             "+" + hub->String_Format(STRING_FORMAT::INTEGER_COMMA, Gauge_Point_UI_Num[0]));
    Set_Text(At(Gauge_Point_Text, 1),
             "+" + hub->String_Format(STRING_FORMAT::FLOAT_1, Gauge_Point_UI_Num[1]) + "%");
}

// Counts down the selected weapon's sale and ends it when no time is left. A sale on another card
// waits until that weapon is selected.
void WEAPON_UI_Script::Sale_Step() {
    const INVENTORY_Script::WEAPON_CARD_CLASS* card = Card_Of(Now_Select_Index);
    if (!card || card->DC_Date == 0) return;
    const int64_t left = MAINMENU_Script::Stamp_Left(card->DC_Date);
    if (left <= 0) {
        // The sale belongs to the trial weapon; a stale date on another card ends
        // with it, so the expiry is handled once and not again every frame.
        if (INVENTORY_Script::WEAPON_CARD_CLASS* still = Card_Of(Now_Select_Index)) still->DC_Date = 0;
        if (MAINMENU_Script* menu = Menu()) menu->Weapon_Trial_Wait_Init(false);
        // The date is already 0 here, so the redraw hides the discount and puts the full price
        // back on the button.
        Select_Weapon_UI_Init(Now_Select_Index, true);
        return;
    }
    Set_Text(DC_Time_Text, MAINMENU_Script::Countdown_Text(left));
}

// Hands the list position of the selected weapon to the shared scroller, which works on the flag
// that opening sets and a row tap clears.
void WEAPON_UI_Script::Scroll_Step(float dt) {
    const INVENTORY_Script::WEAPON_CARD_CLASS* card = Card_Of(Now_Select_Index);
    if (!card) return;
    Auto_Scroll_List::Step(ScrillList_Move_Check, Weapon_List_Scroll.Get(), Weapon_List_Content.Get(),
                           Weapon_List_Grid.Get(), card->List_Order, dt);
}

void WEAPON_UI_Script::Update() {
    MAINMENU_Script* menu = Menu();
    // The component can stay active while the menu is in another state; then neither the
    // animations nor the back key run here.
    if (!menu || menu->MainMenu_State != MAINMENU_STATE::WEAPON) return;
    auto row = Weapon_List_Item.find(Now_Select_Index);
    // Waits until the selected weapon has a row, so nothing below runs before the list is built.
    if (row == Weapon_List_Item.end() || !row->second.Get()) return;
    const float dt = engine::Time::deltaTime();
    // Turns the weapon's model about the vertical axis. The new turn is multiplied from the left,
    // which keeps that axis the world's and not the model's own, and scaling by the frame time
    // keeps the speed even.
    if (auto model = menu->Weapon_3D_OJ_Class.find(Now_Select_Index); model != menu->Weapon_3D_OJ_Class.end())
        if (engine::GameObject* object = model->second.Weapon_OJ.Get())
            object->transform().set_rotation(engine::Quaternion::AngleAxis(Model_Turn_Speed * dt, {0, 1, 0}) *
                                             object->transform().rotation());
    Star_Step();
    Gauge_Step(dt);
    Sale_Step();
    Scroll_Step(dt);
    // While the tutorial overlay is up the key does nothing on this screen.
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject()) && !Tutorial_Showing()) {
        engine::GameObject* panel = Weapon_Change_Panel_OJ.Get();
        // The key closes the slot panel first if it is open, and a further press leaves the
        // screen. Both go through the button handler, so key and touch act alike.
        Button_Up_Event(panel && panel->activeSelf() ? "Panel_Back_Button" : "Back_Button");
    }
}
