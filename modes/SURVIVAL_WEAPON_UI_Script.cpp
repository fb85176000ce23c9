/*
 * Runs the survival armoury: a list of weapon rows, a detail pane for the selected weapon, and the
 * buttons that buy, upgrade, equip or open a special offer. UI_Init builds the list before it
 * selects a weapon. Select_Weapon_UI_Init then redraws the pane and stores the index, upgrade type
 * and prices that the buttons act on later. A purchase changes the card first, then saves, then
 * redraws through that same method. Update moves the gauges towards the targets left by
 * Gauges_Draw and does nothing until UI_Init has set Operation_Check.
 */
#include "modes/SURVIVAL_WEAPON_UI_Script.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "core/Button_Script.h"
#include "core/Control_Name.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/TWEEN_Effect_Script.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "frontend/Auto_Scroll_List.h"
#include "frontend/Goods_Empty_Shop.h"
#include "frontend/List_Row_Factory.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/Text_Format.h"
#include "modes/SURVIVAL_PACKAGE_UI_Script.h"
#include "modes/SURVIVAL_WEAPON_OJ_Script.h"
#include "modes/SURVIVAL_WEAPON_UI_ITEM_Script.h"
#include "modes/Survival_Card_Art.h"
#include "modes/Survival_Weapon_Stats.h"
#include "services/FIREBASE_SDK_Script.h"

using S = SURVIVAL_WEAPON_UI_Script;
GRIMHOLD_COMPONENT(SURVIVAL_WEAPON_UI_Script, "SURVIVAL_WEAPON_UI_Script",
                   t.Field("Lock_UI_OJ", &S::Lock_UI_OJ)
                       .Field("Lock_Weapon_Name_Text", &S::Lock_Weapon_Name_Text)
                       .Field("Lock_Weapon_Unlock_Text", &S::Lock_Weapon_Unlock_Text)
                       .Field("Lock_Rank_Icon_Img", &S::Lock_Rank_Icon_Img)
                       .Field("UnLock_UI_OJ", &S::UnLock_UI_OJ)
                       .Field("UnLock_Weapon_Name_Text", &S::UnLock_Weapon_Name_Text)
                       .Field("UnLock_Rank_Icon_Img", &S::UnLock_Rank_Icon_Img)
                       .Field("Atk_UI_Button_OJ", &S::Atk_UI_Button_OJ)
                       .Field("Atk_Note_Text", &S::Atk_Note_Text)
                       .Field("Atk_Level_Text", &S::Atk_Level_Text)
                       .Field("Atk_Select_Img_OJ", &S::Atk_Select_Img_OJ)
                       .Field("Atk_UI_Gauge_Button_OJ", &S::Atk_UI_Gauge_Button_OJ)
                       .Field("Speed_UI_Button_OJ", &S::Speed_UI_Button_OJ)
                       .Field("Speed_Note_Text", &S::Speed_Note_Text)
                       .Field("Speed_Level_Text", &S::Speed_Level_Text)
                       .Field("Speed_Select_Img_OJ", &S::Speed_Select_Img_OJ)
                       .Field("Speed_UI_Gauge_Button_OJ", &S::Speed_UI_Gauge_Button_OJ)
                       .Field("Critical_UI_Button_OJ", &S::Critical_UI_Button_OJ)
                       .Field("Critical_Note_Text", &S::Critical_Note_Text)
                       .Field("Critical_Level_Text", &S::Critical_Level_Text)
                       .Field("Critical_Select_Img_OJ", &S::Critical_Select_Img_OJ)
                       .Field("Critical_UI_Gauge_Button_OJ", &S::Critical_UI_Gauge_Button_OJ)
                       .Field("ALL_UI_Button_OJ", &S::ALL_UI_Button_OJ)
                       .Field("ALL_Note_Text", &S::ALL_Note_Text)
                       .Field("ALL_Level_Text", &S::ALL_Level_Text)
                       .Field("ALL_Select_Img_OJ", &S::ALL_Select_Img_OJ)
                       .Field("Weapon_Info_Text", &S::Weapon_Info_Text)
                       .Field("Gauge_Now_Img", &S::Gauge_Now_Img)
                       .Field("Gauge_Upgrade_Img", &S::Gauge_Upgrade_Img)
                       .Field("Gauge_Point_Text", &S::Gauge_Point_Text)
                       .Field("Gauge_Particle_OJ", &S::Gauge_Particle_OJ)
                       .Field("Gauge_Point_Text_Tween", &S::Gauge_Point_Text_Tween)
                       .Field("Buy_Gold_Button_OJ", &S::Buy_Gold_Button_OJ)
                       .Field("Gold_Buy_Price_Text", &S::Gold_Buy_Price_Text)
                       .Field("Buy_Coin_Button_OJ", &S::Buy_Coin_Button_OJ)
                       .Field("Coin_Buy_Price_Text", &S::Coin_Buy_Price_Text)
                       .Field("Upurade_Button_OJ", &S::Upurade_Button_OJ)
                       .Field("Coin_Upgrade_Price_Text", &S::Coin_Upgrade_Price_Text)
                       .Field("Upgrade_Gold_Icon_Img_OJ", &S::Upgrade_Gold_Icon_Img_OJ)
                       .Field("Upgrade_Coin_Icon_Img_OJ", &S::Upgrade_Coin_Icon_Img_OJ)
                       .Field("Equip_Button_OJ", &S::Equip_Button_OJ)
                       .Field("InApp_Buy_Button_OJ", &S::InApp_Buy_Button_OJ)
                       .Field("Upgrade_Complete_Panel_OJ", &S::Upgrade_Complete_Panel_OJ)
                       .Field("ScrollList_ScrollRect", &S::ScrollList_ScrollRect)
                       .Field("ScrollList_Content", &S::ScrollList_Content)
                       .Field("ScrollList_GridLayoutGroup", &S::ScrollList_GridLayoutGroup)
                       .Field("MainMenu_Top_UI_Script", &S::MainMenu_Top_UI_Script))

namespace {

using TYPE = ALLDATA::SW_UPGADE_LEVEL_TYPE;

constexpr const char* kRowTemplate = "4_New_Survival_Prefab/Survival_Weapon_UI_Item";
constexpr const char* kPackageFolder = "4_New_Survival_Prefab/";
constexpr const char* kPackageTemplate = "Survival_Package_UI_Panel";
// Logged when a weapon has no upgrade row for its current level.
constexpr const char* kMissingRow = "무기 업그레이드 데이터가 없다.";
constexpr int kUnlockWaveText = 1000126;
constexpr int kAllGradeText = 1000128;
// In the same order as kStatTypes, since Stat_Texts_Draw reads both with one index.
constexpr int kStatGradeText[3] = {1000116, 1000117, 1000118};
// Added to the weapon index to get the id of its description text; companion weapons use the other
// base.
constexpr int kPlayerInfoText = 999119;
constexpr int kAIInfoText = 998123;
constexpr TYPE kStatTypes[3] = {TYPE::ATK_TYPE, TYPE::ATKSPEED_TYPE, TYPE::CRITICALCHANCE_TYPE};

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t n) {
    // An index past the end gives null just as an empty reference does, so callers need a single
    // test and a template with fewer entries only loses those widgets.
    return n < list.size() ? list[n].Get() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

void Set_Text(engine::Text* text, std::string value) {
    if (text) text->set_text(std::move(value));
}

void Set_Text(const engine::Ref<engine::Text>& text, std::string value) {
    Set_Text(text.Get(), std::move(value));
}

const ALLDATA::SURVIVAL_WEAPON_DATA_CLASS* Row_Of(int index) {
    auto row = ALLDATA::SURVIVAL_WEAPON_DATA.find(index);
    return row == ALLDATA::SURVIVAL_WEAPON_DATA.end() ? nullptr : &row->second;
}

// Points into the inventory itself, so a change to Lock_State or a level through it is the change
// that gets saved.
INVENTORY_Script::SURVIVAL_WEAPON_CARD_CLASS* Card_Of(int index) {
    auto card = INVENTORY_Script::S.find(index);
    return card == INVENTORY_Script::S.end() ? nullptr : &card->second;
}

bool Is_AI_Weapon(int index) {
    return index >= ALLDATA::AI_Weapon_Start_Index;
}

bool Is_Special(int index) {
    const Link_Script* hub = Link_Script::i();
    return index == hub->Survival_Special_P_Weapon || index == hub->Survival_Special_A_Weapon;
}

// The card level a stat's upgrade row is read at; all at once reads the attack level.
int Level_Of(const INVENTORY_Script::SURVIVAL_WEAPON_CARD_CLASS& card, TYPE type) {
    switch (type) {
        case TYPE::ATKSPEED_TYPE:
            return card.Speed_Fire_Level;
        case TYPE::CRITICALCHANCE_TYPE:
            return card.Critical_Level;
        case TYPE::ATK_TYPE:
        case TYPE::ALL_TYPE:
            break;
    }
    // An ALL_TYPE upgrade raises the three levels together, so the attack level can stand for the
    // set as long as they started equal.
    return card.Atk_Level;
}

std::string Comma(int value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_COMMA, value);
}

// Level 7 gives "Lv.7", and "Lv.7(MAX)" when no further level exists.
std::string Level_Label(int level, bool max) {
    return "Lv." + std::to_string(level) + (max ? "(MAX)" : "");
}

}  // namespace

// The upgrade type a weapon starts with when selected: all at once for weapons that upgrade that
// way, otherwise attack.
SURVIVAL_WEAPON_UI_Script::UPGRADE_TYPE SURVIVAL_WEAPON_UI_Script::Type_By_Kind(int index) {
    return ALLDATA::All_Type_Check(index) ? TYPE::ALL_TYPE : TYPE::ATK_TYPE;
}

// The one place that decides how a weapon can be bought. Both the buttons drawn and the presses
// accepted depend on it, so a new rule belongs here.
SURVIVAL_WEAPON_UI_Script::BUY_OFFER SURVIVAL_WEAPON_UI_Script::Buy_Offer(int index) {
    const auto* row = Row_Of(index);
    const auto* card = Card_Of(index);
    // Special weapons are never sold for gold or coins; their way in is the package panel.
    if (!row || !card || Is_Special(index)) return BUY_OFFER::NONE;
    switch (static_cast<LOCK_STATE>(card->Lock_State)) {
        case LOCK_STATE::UNLOCK:
            return BUY_OFFER::COIN;
        case LOCK_STATE::LOCK:
            // A gold price wins over the wave condition. With gold 500 and wave 10 the offer is
            // GOLD; with gold 0 and wave 10 it is NONE; with gold 0, wave 0 and coin 30 it is
            // COIN.
            if (row->Unlock_Gold_Price >= 1) return BUY_OFFER::GOLD;
            // Otherwise it waits for its wave, unless it has none and a coin price.
            if (row->Unlock_Wave_Value == 0 && row->Unlock_Coin_Price >= 1) return BUY_OFFER::COIN;
            return BUY_OFFER::NONE;
        // UPGRADE means the weapon is already owned, so there is nothing left to buy.
        case LOCK_STATE::UPGRADE:
            break;
    }
    return BUY_OFFER::NONE;
}

// ---- Opening and the list --------------------------------------------------------------------

void SURVIVAL_WEAPON_UI_Script::UI_Init(bool Player_Weapon_Check, SURVIVAL_WEAPON_OJ_Script* turntable,
                                        Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    Survival_Weapon_OJ_Script = turntable;
    const Link_Script* hub = Link_Script::i();
    const int index =
        Player_Weapon_Check ? hub->New_Survival_Main_Weapon_Index : hub->New_Survival_Sub_Weapon_Index;
    if (turntable) turntable->Weapon_OJ_View(index);
    // The rows must exist before the selection and the equip marks are drawn, because both look
    // them up in Survival_Weapon_List_Item.
    Weapon_Scroll_Init();
    Select_Weapon_UI_Init(index, Type_By_Kind(index));
    Equip_UI_Init();
    Show(Upgrade_Complete_Panel_OJ, false);
    if (engine::RectTransform* content = ScrollList_Content.Get())
        content->transform().set_localPosition({0, 0, 0});
    if (engine::ScrollRect* scroll = ScrollList_ScrollRect.Get()) scroll->StopMovement();
    // Lets Update scroll the list to the selected weapon; picking a row by hand clears it.
    ScrillList_Move_Check = true;
    // Update returns at once until this is set, so no frame runs on a half-built pane.
    Operation_Check = true;
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

// Makes the rows in List_Order by going through the whole inventory once for each place. Cards
// with orders 2, 1 and 3 are handled as 1, 2, 3. Two cards with the same order both get a row,
// while an order below 1 or above the number of cards gets none.
void SURVIVAL_WEAPON_UI_Script::Weapon_Scroll_Init() {
    const int count = static_cast<int>(INVENTORY_Script::S.size());
    for (int p = 1; p <= count; ++p) {
        for (const auto& [index, card] : INVENTORY_Script::S) {
            const auto* row = Row_Of(index);
            if (!row || row->List_Order != p) continue;
            // The lookup adds an empty entry for a new index, and a row that already exists is
            // kept and only redrawn.
            if (!Survival_Weapon_List_Item[index].Get()) Scroll_List_Item_Make(index);
            // If the row could not be made, its empty entry is removed again. The loop runs over
            // the inventory and not over this map, so erasing here does not disturb it.
            if (SURVIVAL_WEAPON_UI_ITEM_Script* item = Survival_Weapon_List_Item[index].Get())
                Row_Draw(*item, index);
            else
                Survival_Weapon_List_Item.erase(index);
        }
    }
}

void SURVIVAL_WEAPON_UI_Script::Scroll_List_Item_Make(int index) {
    engine::GameObject* content =
        ScrollList_Content.Get() ? &ScrollList_Content.Get()->gameObject() : nullptr;
    auto item =
        List_Row_Factory::Make<SURVIVAL_WEAPON_UI_ITEM_Script>(kRowTemplate, content, index, &gameObject());
    if (SURVIVAL_WEAPON_UI_ITEM_Script* row = item.Get()) row->Index = index;
    // Stored even when the making failed; Weapon_Scroll_Init checks the entry and drops it.
    Survival_Weapon_List_Item[index] = item;
}

// Draws what belongs to the weapon and switches the selection and equip marks off.
// Select_Weapon_UI_Init and Equip_UI_Init have to run afterwards to put them back.
void SURVIVAL_WEAPON_UI_Script::Row_Draw(SURVIVAL_WEAPON_UI_ITEM_Script& row, int index) {
    const auto* data = Row_Of(index);
    const auto* card = Card_Of(index);
    if (!data || !card) return;
    if (engine::Image* back = At(row.Rank_BG_Img, 0))
        back->set_color(Survival_Card_Art::Rank_Colour(data->Weapon_Rank, -1));
    if (engine::Image* back = At(row.Rank_BG_Img, 1))
        back->set_color(Survival_Card_Art::Rank_Colour(data->Weapon_Rank, Rank_BG_Alpha));
    Show(row.Weapon_Select_Img, false);
    Survival_Card_Art::Card_Sprite(row.Weapon_Img.Get(), "weapons_" + std::to_string(index), true);
    Set_Text(row.Weapon_Name_Text, data->Weapon_Name);
    Show(row.Lock_Img, card->Lock_State == static_cast<int>(LOCK_STATE::LOCK));
    Survival_Card_Art::Card_Sprite(row.Rank_Icon_Img.Get(), "weapon_grade_" + data->Weapon_Rank, false);
    Show(row.Equip_UI_OJ, false);
    // Bullet types count from 1 and the marks from 0: type 2 shows entry 1 and hides the others,
    // and type 0 shows none.
    for (size_t k = 0; k < row.Bullet_Type_Img_OJ.size(); ++k)
        Show(row.Bullet_Type_Img_OJ[k], static_cast<int>(k) == data->Bullet_Type - 1);
}

// Sets the mark on each row both ways, so the weapon equipped before loses it in the same pass.
// The player's and the companion's weapon can be marked at the same time.
void SURVIVAL_WEAPON_UI_Script::Equip_UI_Init() {
    const Link_Script* hub = Link_Script::i();
    for (const auto& [index, item] : Survival_Weapon_List_Item)
        if (SURVIVAL_WEAPON_UI_ITEM_Script* row = item.Get())
            Show(row->Equip_UI_OJ,
                 index == hub->New_Survival_Main_Weapon_Index || index == hub->New_Survival_Sub_Weapon_Index);
}

// ---- Selection -------------------------------------------------------------------------------

void SURVIVAL_WEAPON_UI_Script::Select_Weapon_UI_Init(int index, UPGRADE_TYPE type) {
    const auto* data = Row_Of(index);
    const auto* card = Card_Of(index);
    // An unknown weapon leaves the earlier selection as it was. The drawing methods called below
    // dereference the same two lookups without a test and rely on this one.
    if (!data || !card) {
        engine::Log::Error("survival armoury: no survival weapon " + std::to_string(index));
        return;
    }
    // The old mark goes off before the new one goes on. After an upgrade both are the same row,
    // and the other order would leave it unmarked.
    if (auto old = Survival_Weapon_List_Item.find(Now_Select_Index); old != Survival_Weapon_List_Item.end())
        if (SURVIVAL_WEAPON_UI_ITEM_Script* row = old->second.Get()) Show(row->Weapon_Select_Img, false);
    if (auto now = Survival_Weapon_List_Item.find(index); now != Survival_Weapon_List_Item.end())
        if (SURVIVAL_WEAPON_UI_ITEM_Script* row = now->second.Get()) Show(row->Weapon_Select_Img, true);
    Now_Select_Index = index;
    Upgrade_Type = type;

    const bool owned = card->Lock_State == static_cast<int>(LOCK_STATE::UPGRADE);
    Show(Lock_UI_OJ, !owned);
    Show(UnLock_UI_OJ, owned);
    // Hidden for every weapon first; Stat_Texts_Draw shows them again for an owned weapon whose
    // stats upgrade separately.
    for (auto* gauge : {&Atk_UI_Gauge_Button_OJ, &Speed_UI_Gauge_Button_OJ, &Critical_UI_Gauge_Button_OJ})
        Show(*gauge, false);
    const std::string grade = "weapon_grade_" + data->Weapon_Rank;
    if (!owned) {
        Set_Text(Lock_Weapon_Name_Text, data->Weapon_Name);
        Survival_Card_Art::Card_Sprite(Lock_Rank_Icon_Img.Get(), grade, false);
        // The wave note is for a card still in LOCK that has a wave to reach. A card already in
        // UNLOCK shows no note even if its row names a wave.
        const bool waits =
            card->Lock_State == static_cast<int>(LOCK_STATE::LOCK) && data->Unlock_Wave_Value != 0;
        Show(Lock_Weapon_Unlock_Text.Get() ? &Lock_Weapon_Unlock_Text.Get()->gameObject() : nullptr, waits);
        if (waits)
            Set_Text(Lock_Weapon_Unlock_Text, Text_Format::With(Link_Script::i()->Text_Data(kUnlockWaveText),
                                                                std::to_string(data->Unlock_Wave_Value)));
    } else {
        Set_Text(UnLock_Weapon_Name_Text, data->Weapon_Name);
        Survival_Card_Art::Card_Sprite(UnLock_Rank_Icon_Img.Get(), grade, false);
        Stat_Texts_Draw(index, type);
    }
    // The text id is the weapon index plus a base: a player weapon 1001 reads 999119 + 1001 =
    // 1000120.
    Set_Text(Weapon_Info_Text,
             Link_Script::i()->Text_Data(index + (Is_AI_Weapon(index) ? kAIInfoText : kPlayerInfoText)));
    Gauges_Draw(index);

    // Everything optional is hidden here, and the calls below show only what applies. Without
    // this, buttons of the weapon selected before would stay visible.
    Show(Buy_Gold_Button_OJ, false);
    Show(Buy_Coin_Button_OJ, false);
    Show(Upurade_Button_OJ, false);
    for (const auto& particle : Gauge_Particle_OJ) Show(particle, false);
    Show(Atk_Select_Img_OJ, false);
    Show(Speed_Select_Img_OJ, false);
    Show(Critical_Select_Img_OJ, false);
    // Cleared before the prices are worked out, so a weapon without an upgrade cannot be upgraded
    // at the price left by the last one.
    Upgrade_Offered = false;
    if (owned) Upgrade_Price_Draw(index, type);
    Buy_Buttons_Draw(index);
    // A special weapon can be bought only while its card is in LOCK, so the button goes away once
    // the state has changed.
    Show(InApp_Buy_Button_OJ, Is_Special(index) && card->Lock_State == static_cast<int>(LOCK_STATE::LOCK));
    Show(Equip_Button_OJ, owned);
}

// Needs a weapon that has a card. Shows either the single button for all stats or the three
// separate ones, with the grade and level of each.
void SURVIVAL_WEAPON_UI_Script::Stat_Texts_Draw(int index, UPGRADE_TYPE type) {
    const auto& card = *Card_Of(index);
    for (auto* button : {&Atk_UI_Button_OJ, &Speed_UI_Button_OJ, &Critical_UI_Button_OJ, &ALL_UI_Button_OJ})
        Show(*button, false);
    if (type == TYPE::ALL_TYPE) {
        Show(ALL_UI_Button_OJ, true);
        const auto u = Survival_Weapon_Stats::Of(index, TYPE::ALL_TYPE, card.Atk_Level);
        if (!u.Found) {
            engine::Log::Error(kMissingRow);
            return;
        }
        Set_Text(ALL_Note_Text, Survival_Weapon_Stats::Rank_Label(u.Row, kAllGradeText));
        // The maximum is not a stored number: a level counts as the last when the upgrade table
        // has no next row for it.
        Set_Text(ALL_Level_Text, Level_Label(card.Atk_Level, !Survival_Weapon_Stats::Has_Next(
                                                                 index, TYPE::ALL_TYPE, card.Atk_Level)));
        return;
    }
    for (auto* button : {&Atk_UI_Button_OJ, &Speed_UI_Button_OJ, &Critical_UI_Button_OJ,
                         &Atk_UI_Gauge_Button_OJ, &Speed_UI_Gauge_Button_OJ, &Critical_UI_Gauge_Button_OJ})
        Show(*button, true);
    const engine::Ref<engine::Text>* notes[3] = {&Atk_Note_Text, &Speed_Note_Text, &Critical_Note_Text};
    const engine::Ref<engine::Text>* levels[3] = {&Atk_Level_Text, &Speed_Level_Text, &Critical_Level_Text};
    Survival_Weapon_Stats rows[3];
    // The three rows are looked up in one loop and written in the next, so a missing critical row
    // is noticed before the attack text has changed.
    for (int n = 0; n < 3; ++n) {
        rows[n] = Survival_Weapon_Stats::Of(index, kStatTypes[n], Level_Of(card, kStatTypes[n]));
        if (!rows[n].Found) {
            // One line per drawing; the texts keep what they showed.
            engine::Log::Error(kMissingRow);
            return;
        }
    }
    for (int n = 0; n < 3; ++n) {
        const int level = Level_Of(card, kStatTypes[n]);
        Set_Text(*notes[n], Survival_Weapon_Stats::Rank_Label(rows[n].Row, kStatGradeText[n]));
        Set_Text(*levels[n],
                 Level_Label(level, !Survival_Weapon_Stats::Has_Next(index, kStatTypes[n], level)));
    }
}

// Works out the targets only; Gauge_Step moves the images and writes the numbers. The base value
// is measured against a fixed scale for the weapon's kind, and the bonus against the most that
// upgrades can add.
void SURVIVAL_WEAPON_UI_Script::Gauges_Draw(int index) {
    const auto& data = *Row_Of(index);
    const auto& card = *Card_Of(index);
    const std::array<float, 3>& scale = Is_AI_Weapon(index) ? AI_Gauge_Scale : Player_Gauge_Scale;
    const std::array<float, 3> base{data.Atk, data.Fire_Speed, data.Critical};
    std::array<float, 3> bonus{};
    std::array<float, 3> most{};
    // Here one upgrade row holds all three bonuses and their limits. Otherwise each stat has its
    // own row, read at its own level.
    if (ALLDATA::All_Type_Check(index)) {
        const auto u = Survival_Weapon_Stats::Of(index, TYPE::ALL_TYPE, card.Atk_Level).Row;
        bonus = {u.Add_Atk, u.Add_Fire_Speed, u.Add_Critical};
        most = {u.ALLType_Atk_Max_Value, u.ALLType_FireSpeed_Max_Value, u.ALLType_Critical_Max_Value};
    } else {
        const auto atk = Survival_Weapon_Stats::Of(index, TYPE::ATK_TYPE, card.Atk_Level).Row;
        const auto speed = Survival_Weapon_Stats::Of(index, TYPE::ATKSPEED_TYPE, card.Speed_Fire_Level).Row;
        const auto crit =
            Survival_Weapon_Stats::Of(index, TYPE::CRITICALCHANCE_TYPE, card.Critical_Level).Row;
        bonus = {atk.Add_Atk, speed.Add_Fire_Speed, crit.Add_Critical};
        most = {atk.Max_Upgrade_Value, speed.Max_Upgrade_Value, crit.Max_Upgrade_Value};
    }
    for (size_t n = 0; n < 3; ++n) {
        Gauge_Now_UI_Num[n] = Survival_Weapon_Stats::Fill(base[n], scale[n]);
        Gauge_Upgrade_UI_Num[n] = Survival_Weapon_Stats::Fill(bonus[n], most[n]);
        // The number shown is the total and not the bonus alone: base 40 with bonus 15 gives 55.
        Gauge_Point_UI_Num[n] = base[n] + bonus[n];
    }
    // Starts one second of easing again, at opening as well as after each selection or upgrade.
    Gauge_Ani_Time = 1;
}

// Runs after Select_Weapon_UI_Init has hidden the upgrade widgets and cleared Upgrade_Offered,
// because an early return here leaves them just so.
void SURVIVAL_WEAPON_UI_Script::Upgrade_Price_Draw(int index, UPGRADE_TYPE type) {
    const auto& card = *Card_Of(index);
    // The chosen stat is marked before the check for a next level, so it stays marked at the
    // maximum too.
    if (type == TYPE::ATK_TYPE) Show(Atk_Select_Img_OJ, true);
    if (type == TYPE::ATKSPEED_TYPE) Show(Speed_Select_Img_OJ, true);
    if (type == TYPE::CRITICALCHANCE_TYPE) Show(Critical_Select_Img_OJ, true);
    const int level = Level_Of(card, type);
    const auto now = Survival_Weapon_Stats::Of(index, type, level);
    // Without the current row its price is unknown: no upgrade is offered
    // rather than one for nothing.
    if (!now.Found || !Survival_Weapon_Stats::Has_Next(index, type, level)) return;
    Show(Upurade_Button_OJ, true);
    Show(Upgrade_Gold_Icon_Img_OJ, false);
    Show(Upgrade_Coin_Icon_Img_OJ, false);
    // Both prices are reset, since Upgrade_Button_Event picks the currency by testing whether the
    // gold price is above zero.
    Upgrade_Gold_Price = 0;
    Upgrade_Coin_Price = 0;
    // Gold comes first: a row costing 1200 gold and 5 coins is offered for 1200 gold only, and the
    // coin price stays 0.
    if (now.Row.Cost_Gold > 0) {
        Show(Upgrade_Gold_Icon_Img_OJ, true);
        Upgrade_Gold_Price = now.Row.Cost_Gold;
    } else if (now.Row.Cost_Coin > 0) {
        Show(Upgrade_Coin_Icon_Img_OJ, true);
        Upgrade_Coin_Price = now.Row.Cost_Coin;
    }
    Set_Text(Coin_Upgrade_Price_Text,
             Comma(Upgrade_Gold_Price > 0 ? Upgrade_Gold_Price : Upgrade_Coin_Price));
    // From here on a press of the upgrade button is accepted, with the prices stored above.
    Upgrade_Offered = true;
    // The upgrade type also serves as the index into Gauge_Particle_OJ, so the list has to keep
    // the order of the enum.
    if (type == TYPE::ALL_TYPE) {
        for (const auto& particle : Gauge_Particle_OJ) Show(particle, true);
    } else if (engine::GameObject* particle = At(Gauge_Particle_OJ, static_cast<size_t>(type))) {
        particle->SetActive(true);
    }
}

// Shows at most one buy button, chosen by the same Buy_Offer that the button events ask again
// before they spend anything.
void SURVIVAL_WEAPON_UI_Script::Buy_Buttons_Draw(int index) {
    const auto& data = *Row_Of(index);
    switch (Buy_Offer(index)) {
        case BUY_OFFER::GOLD:
            Show(Buy_Gold_Button_OJ, true);
            Set_Text(Gold_Buy_Price_Text, Comma(data.Unlock_Gold_Price));
            break;
        case BUY_OFFER::COIN:
            Show(Buy_Coin_Button_OJ, true);
            Set_Text(Coin_Buy_Price_Text, Comma(data.Unlock_Coin_Price));
            break;
        case BUY_OFFER::NONE:
            break;
    }
}

// ---- Controls --------------------------------------------------------------------------------

void SURVIVAL_WEAPON_UI_Script::Button_Down_Event(const std::string&) {}

void SURVIVAL_WEAPON_UI_Script::Button_Up_Event(const std::string& name) {
    // The object may still receive presses after Exit() has asked for its destruction; they are
    // dropped here.
    if (Closing) return;
    if (name == "Exit_Button") {
        Exit();
    } else if (name == "Buy_Gold_Button") {
        Buy_Gold_Button_Event();
    } else if (name == "Buy_Coin_Button") {
        Buy_Coin_Button_Event();
    } else if (name == "Upgrade_Button") {
        Upgrade_Button_Event();
    } else if (name == "Equip_Button") {
        const auto* card = Card_Of(Now_Select_Index);
        // Only an owned weapon can be equipped.
        if (!card || card->Lock_State != static_cast<int>(LOCK_STATE::UPGRADE)) return;
        // The two slots are separate: a companion weapon replaces only the companion's, and a
        // player weapon only the player's. The choice is saved at once.
        Link_Script* hub = Link_Script::i();
        (Is_AI_Weapon(Now_Select_Index) ? hub->New_Survival_Sub_Weapon_Index
                                        : hub->New_Survival_Main_Weapon_Index) = Now_Select_Index;
        hub->Player_Data_Save();
        Equip_UI_Init();
    } else if (name == "Atk_UI_Button" || name == "Atk_UI_Gauge_Button") {
        // Selecting the same weapon again with another stat redraws the pane with that stat's
        // price.
        Select_Weapon_UI_Init(Now_Select_Index, TYPE::ATK_TYPE);
    } else if (name == "Speed_UI_Button" || name == "Speed_UI_Gauge_Button") {
        Select_Weapon_UI_Init(Now_Select_Index, TYPE::ATKSPEED_TYPE);
    } else if (name == "Critical_UI_Button" || name == "Critical_UI_Gauge_Button") {
        Select_Weapon_UI_Init(Now_Select_Index, TYPE::CRITICALCHANCE_TYPE);
    } else if (name == "ALL_UI_Button") {
        Select_Weapon_UI_Init(Now_Select_Index, TYPE::ALL_TYPE);
    } else if (name == "InApp_Buy_Button") {
        Package_Open();
    } else {
        // Any other name is taken as a list row named with its weapon index, and a name without a
        // number is ignored.
        int index = 0;
        if (!Control_Name_Number(name, index)) return;
        auto row = Survival_Weapon_List_Item.find(index);
        // Pressing the row already selected does nothing, so the stat chosen for it is not set
        // back to the default.
        if (row == Survival_Weapon_List_Item.end() || !row->second.Get() || index == Now_Select_Index) return;
        Select_Weapon_UI_Init(index, Type_By_Kind(index));
        if (SURVIVAL_WEAPON_OJ_Script* turntable = Survival_Weapon_OJ_Script.Get())
            turntable->Weapon_OJ_View(index);
        // The player is now using the list by hand, so the automatic scroll to the selection is
        // turned off.
        ScrillList_Move_Check = false;
    }
}

void SURVIVAL_WEAPON_UI_Script::Buy_Gold_Button_Event() {
    // The offer is asked for again at the press, as Buy uses the card and the row without testing
    // them.
    if (Buy_Offer(Now_Select_Index) == BUY_OFFER::GOLD) Buy(BUY_OFFER::GOLD);
}

void SURVIVAL_WEAPON_UI_Script::Buy_Coin_Button_Event() {
    if (Buy_Offer(Now_Select_Index) == BUY_OFFER::COIN) Buy(BUY_OFFER::COIN);
}

// Expects an offer just confirmed by Buy_Offer. Nothing is changed when the balance is too low;
// otherwise the price is taken, and the weapon becomes owned and equipped in one go.
void SURVIVAL_WEAPON_UI_Script::Buy(BUY_OFFER offer) {
    Link_Script* hub = Link_Script::i();
    auto* card = Card_Of(Now_Select_Index);
    const auto& data = *Row_Of(Now_Select_Index);
    const bool gold = offer == BUY_OFFER::GOLD;
    const int price = gold ? data.Unlock_Gold_Price : data.Unlock_Coin_Price;
    const SHOP_TYPE tab =
        card->Lock_State == static_cast<int>(LOCK_STATE::LOCK) ? SHOP_TYPE::GOLD : SHOP_TYPE::COIN;
    // A balance equal to the price is enough: 500 gold buys a weapon at 500 and leaves 0.
    if ((gold ? hub->User_Gold : hub->User_Coin) < price) {
        Goods_Empty_Shop::Open_Hub_Shop(tab);
        return;
    }
    if (gold)
        hub->User_Gold_Plus(-price);
    else
        hub->User_Coin_Plus(-price);
    // The state and the equipped slot are set before After_Purchase, which writes both to the
    // saved data.
    card->Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
    (Is_AI_Weapon(Now_Select_Index) ? hub->New_Survival_Sub_Weapon_Index
                                    : hub->New_Survival_Main_Weapon_Index) = Now_Select_Index;
    After_Purchase();
    Select_Weapon_UI_Init(Now_Select_Index, Type_By_Kind(Now_Select_Index));
    // Select_Weapon_UI_Init redraws the pane but not the row's lock, so the lock is taken off
    // here.
    if (auto row = Survival_Weapon_List_Item.find(Now_Select_Index); row != Survival_Weapon_List_Item.end())
        if (SURVIVAL_WEAPON_UI_ITEM_Script* item = row->second.Get()) Show(item->Lock_Img, false);
    FIREBASE_SDK_Script::i()->Firebase_LogEvent((gold ? "NS_Weapon_Gold_Buy_" : "NS_Weapon_Coin_Buy_") +
                                                data.Weapon_Name);
}

void SURVIVAL_WEAPON_UI_Script::Upgrade_Button_Event() {
    auto* card = Card_Of(Now_Select_Index);
    // Upgrade_Offered is false at the last level and when the price is unknown, which stops the
    // press before anything is spent.
    if (!Upgrade_Offered || !card || card->Lock_State != static_cast<int>(LOCK_STATE::UPGRADE)) return;
    Link_Script* hub = Link_Script::i();
    // The same test that chose the price on the button, so the amount charged is the amount shown.
    const bool gold = Upgrade_Gold_Price > 0;
    const int price = gold ? Upgrade_Gold_Price : Upgrade_Coin_Price;
    if ((gold ? hub->User_Gold : hub->User_Coin) < price) {
        Goods_Empty_Shop::Open_Hub_Shop(SHOP_TYPE::COIN);
        return;
    }
    if (gold)
        hub->User_Gold_Plus(-price);
    else
        hub->User_Coin_Plus(-price);
    const TYPE type = Upgrade_Type;
    // ALL_TYPE passes all three tests and raises each level by one; a single stat passes just its
    // own.
    if (type == TYPE::ATK_TYPE || type == TYPE::ALL_TYPE) ++card->Atk_Level;
    if (type == TYPE::ATKSPEED_TYPE || type == TYPE::ALL_TYPE) ++card->Speed_Fire_Level;
    if (type == TYPE::CRITICALCHANCE_TYPE || type == TYPE::ALL_TYPE) ++card->Critical_Level;
    // Replays the text effect of the raised stats. The comparison needs the enum values 0, 1 and 2
    // to stand for attack, speed and critical, as in the gauge arrays.
    for (size_t n = 0; n < 3; ++n)
        if (type == TYPE::ALL_TYPE || static_cast<size_t>(type) == n)
            if (TWEEN_Effect_Script* tween = At(Gauge_Point_Text_Tween, n)) tween->TWEEN_Start();
    After_Purchase();
    // Keeps the same stat selected, and works out the price again for the new level or withdraws
    // the offer at the last one.
    Select_Weapon_UI_Init(Now_Select_Index, type);
    Show(Upgrade_Complete_Panel_OJ, true);
    StartCoroutine(Complete_Panel_Hide());
}

// Hides the completion panel after Complete_Panel_Time seconds without holding up the rest of the
// armoury.
engine::Routine SURVIVAL_WEAPON_UI_Script::Complete_Panel_Hide() {
    co_await engine::WaitForSeconds{Complete_Panel_Time};
    Show(Upgrade_Complete_Panel_OJ, false);
}

// Call it after the card, the equipped slot and the balance have changed: it saves the card data
// and the player data as they stand, then refreshes the equip marks and the top bar.
void SURVIVAL_WEAPON_UI_Script::After_Purchase() {
    Link_Script* hub = Link_Script::i();
    hub->Survival_Weapon_Data_Save();
    hub->Player_Data_Save();
    Equip_UI_Init();
    if (MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get()) top->Top_UI_Update();
}

void SURVIVAL_WEAPON_UI_Script::Package_Open() {
    const Link_Script* hub = Link_Script::i();
    // The offer follows the weapon, whatever its upgrade kind.
    SURVIVAL_PACKAGE_UI_TYPE kind;
    if (Now_Select_Index == hub->Survival_Special_P_Weapon)
        kind = SURVIVAL_PACKAGE_UI_TYPE::PLAYER_WEAPON;
    else if (Now_Select_Index == hub->Survival_Special_A_Weapon)
        kind = SURVIVAL_PACKAGE_UI_TYPE::AI_WEAPON;
    else
        return;
    engine::GameObject* go = Link_Script::i()->Prefab_Load(kPackageFolder, kPackageTemplate);
    auto* offer = go ? go->GetComponent<SURVIVAL_PACKAGE_UI_Script>() : nullptr;
    if (!offer) {
        engine::Log::Error("survival armoury: the package panel could not be placed");
        // An object that was placed but lacks the panel component is removed, or it would stay in
        // the scene with nothing to close it.
        if (go) engine::Destroy(go);
        return;
    }
    // The weapon is kept by value, because the lock to refresh later belongs to the weapon the
    // offer was opened for, even if the selection has moved on.
    const int weapon = Now_Select_Index;
    // The offer can outlive the armoury, so the callback holds a reference it can test and not a
    // bare pointer.
    engine::Ref<SURVIVAL_WEAPON_UI_Script> self(this);
    offer->UI_Init(kind, [self, weapon] {
        SURVIVAL_WEAPON_UI_Script* armoury = self.Get();
        if (!armoury || armoury->Closing) return;
        // Redraws whatever is selected now; if the purchase changed the card, the pane switches
        // from the locked to the owned view.
        armoury->Select_Weapon_UI_Init(armoury->Now_Select_Index, Type_By_Kind(armoury->Now_Select_Index));
        if (auto row = armoury->Survival_Weapon_List_Item.find(weapon);
            row != armoury->Survival_Weapon_List_Item.end())
            if (SURVIVAL_WEAPON_UI_ITEM_Script* item = row->second.Get())
                if (const auto* card = Card_Of(weapon))
                    Show(item->Lock_Img, card->Lock_State == static_cast<int>(LOCK_STATE::LOCK));
        // The equipped weapons may have changed while the offer was open, so the marks are read
        // again.
        armoury->Equip_UI_Init();
    });
}

void SURVIVAL_WEAPON_UI_Script::Exit() {
    // Set before the callback runs, so nothing it triggers can press a button here or leave a
    // second time.
    Closing = true;
    Operation_Check = false;
    engine::Destroy(&gameObject());
    // Taken out of the member first, so the call no longer depends on this object and cannot be
    // repeated.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}

// ---- Per frame -------------------------------------------------------------------------------

void SURVIVAL_WEAPON_UI_Script::Gauge_Step(float dt) {
    // Read before the time is reduced, so the frame that uses up the rest still eases. With 0.01
    // seconds left and a 0.02 second frame the time is held at 0, and the next frame sets the
    // exact target.
    const bool easing = Gauge_Ani_Time > 0;
    if (easing) Gauge_Ani_Time = std::max(0.0f, Gauge_Ani_Time - dt);
    // Easing covers a part of the remaining distance each frame and so may stop short of the
    // target; the plain assignment afterwards closes the gap.
    auto move = [&](engine::Image* gauge, float target) {
        if (gauge)
            gauge->set_fillAmount(easing ? engine::Mathf::Lerp(gauge->fillAmount(), target, Gauge_Ease * dt)
                                         : target);
    };
    for (size_t n = 0; n < 3; ++n) {
        move(At(Gauge_Now_Img, n), Gauge_Now_UI_Num[n]);
        move(At(Gauge_Upgrade_Img, n), Gauge_Upgrade_UI_Num[n]);
    }
    const Link_Script* hub = Link_Script::i();
    // The numbers are not eased: they show the new total at once while the bars are still moving.
    // Attack is formatted as a whole number, speed and critical with two decimals, and critical
    // gets a percent sign.
    Set_Text(At(Gauge_Point_Text, 0),
             "+" + hub->String_Format(STRING_FORMAT::INTEGER_COMMA, Gauge_Point_UI_Num[0]));
    Set_Text(At(Gauge_Point_Text, 1),
             "+" + hub->String_Format(STRING_FORMAT::FLOAT_2, Gauge_Point_UI_Num[1]));
    Set_Text(At(Gauge_Point_Text, 2),
             "+" + hub->String_Format(STRING_FORMAT::FLOAT_2, Gauge_Point_UI_Num[2]) + "%");
    for (const auto& particle : Gauge_Particle_OJ) {
        engine::GameObject* go = particle.Get();
        // Only the particles that Upgrade_Price_Draw has switched on are turned.
        if (!go || !go->activeSelf()) continue;
        engine::Transform& tr = go->transform();
        // The step is multiplied in front of the current rotation, which turns the object about
        // the world's z axis, and it is scaled by the frame time.
        tr.set_rotation(engine::Quaternion::AngleAxis(Particle_Turn_Speed * dt, {0, 0, 1}) * tr.rotation());
    }
}

void SURVIVAL_WEAPON_UI_Script::Update() {
    if (!Operation_Check) return;
    const float dt = engine::Time::deltaTime();
    Gauge_Step(dt);
    // The row is looked up each frame because the selection can change; without one there is no
    // place in the list to scroll to.
    if (const auto* row = Row_Of(Now_Select_Index))
        Auto_Scroll_List::Step(ScrillList_Move_Check, ScrollList_ScrollRect.Get(), ScrollList_Content.Get(),
                               ScrollList_GridLayoutGroup.Get(), row->List_Order, dt);
    // Goes through the same path as the exit button, so the Closing test covers the key as well.
    // It comes last because Exit() destroys the object.
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("Exit_Button");
}
